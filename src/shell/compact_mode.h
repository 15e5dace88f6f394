#pragma once

#include <QSize>
#include <functional>

class QAction;
class QMainWindow;
class QMenu;

namespace core {
struct MainState;
}

namespace shell {

// Compact mode: the main window shrunk to its title and menu bar, which then holds
// "前の壁紙", "次の壁紙", "拡大" and, when there is a current entry, "ﾘｽﾄから削除".
class CompactMode
{
public:
    // Twips: the compact window's outer width (its height is its title and menu bars).
    static constexpr int kWidth = 4000;

    // The window and the menu bar's entries that the two layouts show or hide.
    struct Controls
    {
        QMainWindow *Form1 = nullptr; // the main window
        QMenu *mnuCommand = nullptr; // "ﾌｧｲﾙ"
        QMenu *mnuCommandHighfun2 = nullptr; // "ﾘｽﾄ"
        QMenu *mnuOption = nullptr; // "ｵﾌﾟｼｮﾝ"
        QMenu *mnuHelp = nullptr; // "ﾍﾙﾌﾟ"
        QAction *mnuPreviousWallpaperButton = nullptr; // "前の壁紙"
        QAction *mnuNextWallpaperButton = nullptr; // "次の壁紙"
        QAction *mnuResizeButton = nullptr; // "縮小" / "拡大"
        QAction *mnuRemoveItemButton = nullptr; // "ﾘｽﾄから削除"
    };

    CompactMode(core::MainState &state, const Controls &controls,
                std::function<void()> refreshRemoveMenu);

    // "縮小" / "拡大": into compact mode or back to the size saved on the way in.
    void mnuResizeButton_Click();
    // After a resize in compact mode: the normal menu set and "縮小"; CompactMode stays,
    // so the next click restores the saved size.
    void showNormalMenus();
    // Whether a resize to this size is the compact move's own.
    bool isCompactMove(QSize size) const;

private:
    void enter();
    void leave();

    core::MainState &state_;
    Controls controls_;
    std::function<void()> refreshRemoveMenu_;
    QSize compactSize_;
};

} // namespace shell
