#pragma once

#include <QObject>
#include <cstdint>
#include <functional>

class QAction;
class QComboBox;
class QPushButton;

namespace core {
struct MainState;
}

namespace list {

class DirListBox;
class DriveListBox;
class FileListBox;

// The file browser pane beside the list: drive, folder and file boxes and the
// pattern box, tied together by their event handlers.
class FilePane : public QObject
{
    Q_OBJECT
public:
    struct Controls
    {
        DriveListBox *Drive1 = nullptr; // "ドライブ"
        DirListBox *Dir1 = nullptr; // "フォルダ"
        FileListBox *File1 = nullptr; // "ファイル"
        QComboBox *Combo2 = nullptr; // "ファイルの種類": the file box's pattern
        QPushButton *Command1 = nullptr; // "追加(&A)": works only with the pane
        QPushButton *Command6 = nullptr; // "ﾌｧｲﾙ(&F)": shows or hides the pane
        QPushButton *Command7 = nullptr; // "検索してﾘｽﾄに追加"
        QAction *ManyFileAddToList = nullptr; // the list menu's search entry
    };

    FilePane(core::MainState &state, const Controls &controls);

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
    // The file box's range FileSelFirst..FileSelLast (-1: none), owned here.
    void setFileRange(int16_t first, int16_t last);
    // FILEVISIBLE of the settings, before applyVisibility shows or hides the pane.
    void setFileBoxVisible(bool visible);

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
    Controls controls_;
    std::function<void()> show_;
    std::function<void()> layout_;
};

} // namespace list
