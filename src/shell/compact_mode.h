#pragma once

#include <QSize>
#include <functional>

namespace core {
struct MainState;
struct Form1Controls;
} // namespace core

namespace shell {

// Compact mode: the main window shrunk to its title and menu bar, which then holds
// "前の壁紙", "次の壁紙", "拡大" and, when there is a current entry, "ﾘｽﾄから削除".
class CompactMode
{
public:
    // Twips: the compact window's outer width (its height is its title and menu bars).
    static constexpr int kWidth = 4000;

    CompactMode(core::MainState &state, core::Form1Controls &controls,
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
    core::Form1Controls &controls_;
    std::function<void()> refreshRemoveMenu_;
    QSize compactSize_;
};

} // namespace shell
