#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core

namespace list {

// The file browser pane beside the list: drive, folder and file boxes and the
// pattern box, tied together by their event handlers.
class FilePane : public QObject
{
    Q_OBJECT
public:
    FilePane(core::MainState &state, core::Form1Controls &controls);

    // Connects the pane's controls and opens the start folder.
    void attach(const QString &startFolder);
    // What a double-click or Enter in the file box runs (the show command).
    void setShowCommand(std::function<void()> show) { show_ = std::move(show); }
    // Lays the main window out again after the pane is shown or hidden.
    void setLayout(std::function<void()> layout) { layout_ = std::move(layout); }

    // The folder of the folder box, ending in "/".
    QString GetDirPath() const;
    // That folder and the file box's current file, or "" when there is none.
    QString GetFileBoxPath() const;
    void SetFile1SelectedIndex();

    void Drive1_Change();
    void Dir1_Change();
    void Combo2_Change();
    void Combo2_Enter();
    void File1_Click();
    void File1_DblClick();
    void File1_KeyDown(int key);
    void Command6_Click();

    // Shows or hides the pane with the controls that only work with it.
    void applyVisibility();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    core::MainState &state_;
    core::Form1Controls &controls_;
    std::function<void()> show_;
    std::function<void()> layout_;
};

} // namespace list
