#include "shell/compact_mode.h"

#include "core/main_state.h"
#include "platform/screen_metrics.h"

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <algorithm>

namespace shell {

CompactMode::CompactMode(core::MainState &state, const Controls &controls,
                         std::function<void()> refreshRemoveMenu)
    : state_(state), controls_(controls), refreshRemoveMenu_(std::move(refreshRemoveMenu))
{ }

void CompactMode::mnuResizeButton_Click()
{
    state_.CompactMode = static_cast<int16_t>(1 - state_.CompactMode);
    if (state_.CompactMode == 1)
        enter();
    else
        leave();
    if (refreshRemoveMenu_)
        refreshRemoveMenu_();
}

void CompactMode::enter()
{
    const Controls &c = controls_;
    QMainWindow *window = c.Form1;
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    c.mnuResizeButton->setText(QStringLiteral("拡大"));
    for (QMenu *menu : {c.mnuCommand, c.mnuCommandHighfun2, c.mnuOption, c.mnuHelp})
        menu->menuAction()->setVisible(false);
    c.mnuPreviousWallpaperButton->setVisible(true);
    c.mnuNextWallpaperButton->setVisible(true);
    c.mnuRemoveItemButton->setVisible(state_.RemoveMenuShown);

    const QRect g = window->geometry();
    state_.SavedWidth = m.toTwipsX(g.width());
    state_.SavedHeight = m.toTwipsY(g.height());
    // The window keeps its title bar, which the window manager adds, and its menu bar:
    // the outer width is the compact width, the client area below the menu bar is gone.
    const int frameWidth = window->frameGeometry().width() - g.width();
    const int width = std::max(m.toPixelsX(kWidth) - frameWidth, 1);
    compactSize_ = QSize(width,
                         std::max(window->menuBar()->heightForWidth(width),
                                  window->menuBar()->sizeHint().height()));
    // Neither laid out nor clamped to the screen.
    state_.ShowingWindow = 0;
    window->setGeometry(QRect(g.topLeft(), compactSize_));
    state_.ShowingWindow = 1;
}

void CompactMode::leave()
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    showNormalMenus();
    compactSize_ = QSize();
    QMainWindow *window = controls_.Form1;
    // The resize handler lays the window out and keeps it on the screen.
    window->setGeometry(
            QRect(window->geometry().topLeft(),
                  QSize(m.toPixelsX(state_.SavedWidth), m.toPixelsY(state_.SavedHeight))));
}

void CompactMode::showNormalMenus()
{
    const Controls &c = controls_;
    c.mnuResizeButton->setText(QStringLiteral("縮小"));
    for (QMenu *menu : {c.mnuCommand, c.mnuCommandHighfun2, c.mnuOption, c.mnuHelp})
        menu->menuAction()->setVisible(true);
    for (QAction *a :
         {c.mnuPreviousWallpaperButton, c.mnuNextWallpaperButton, c.mnuRemoveItemButton})
        a->setVisible(false);
}

bool CompactMode::isCompactMove(QSize size) const
{
    return state_.CompactMode == 1 && compactSize_.isValid() && size == compactSize_;
}

} // namespace shell
