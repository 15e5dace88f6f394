#include "position/position_command.h"

#include "changer/wallpaper_application.h"
#include "core/main_state.h"
#include "core/module1.h"
#include "list/wallpaper_list_model.h"
#include "platform/desktop/compose.h"
#include "platform/dialogs.h"
#include "platform/registry_store.h"
#include "platform/screen_metrics.h"
#include "position/form3.h"

#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>

namespace position {

namespace {

// Twips left free at the screen's bottom (the task bar's place).
constexpr int kBottomStrip = 500;

// The desktop's colour; black when the value is missing or unreadable.
QColor desktopBackground()
{
    const QString text = core::RegReadString(platform::HKEY_CURRENT_USER,
                                             QString::fromLatin1(platform::kColorsKey),
                                             QStringLiteral("Background"));
    return QColor(platform::parseBackgroundColour(text).value_or(qRgb(0, 0, 0)));
}

} // namespace

PositionCommand::PositionCommand(core::MainState &state, const Controls &controls,
                                 changer::WallpaperApplication &wallpaper)
    : state_(state), controls_(controls), wallpaper_(wallpaper)
{ }

void PositionCommand::Load()
{
    if (!form3_)
        form3_ = new Form3(controls_.Form1);
}

std::optional<PositionValues> PositionCommand::ask(const PositionValues &values)
{
    Load();
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const QSize screen(m.widthPixels, m.heightPixels);
    // The image box keeps the size of the bitmap last measured, in pixels.
    form3_->setUp({values, screen, controls_.Image1->size(), desktopBackground()});
    // Up and to the left of the button "位置", frame included. Before its first showing
    // the dialog has no frame yet: the main window's, from the same window manager, is
    // taken for it.
    QSize frame = form3_->frameGeometry().size() - form3_->size();
    if (frame.isEmpty())
        frame = controls_.Form1->frameGeometry().size() - controls_.Form1->size();
    form3_->move(besideButton(form3_->size() + frame,
                              controls_.Command11->mapToGlobal(QPoint(0, 0)), screen,
                              m.toPixelsY(kBottomStrip)));
    if (controls_.dialogs->exec(*form3_) != QDialog::Accepted)
        return std::nullopt;
    return form3_->answer();
}

void PositionCommand::setStoredPosition(const PositionValues &values)
{
    state_.PosModeX = values.modeX;
    state_.PosX = values.posX;
    state_.PosModeY = values.modeY;
    state_.PosY = values.posY;
}

void PositionCommand::Command11_Click()
{
    core::MainState &s = state_;
    if (s.Busy || controls_.listModel->rowCount() == 0)
        return;
    const std::optional<PositionValues> answer = ask({s.PosModeX, s.PosX, s.PosModeY, s.PosY});
    if (!answer)
        return;
    // As a click: the selected entries get the mode word "指定".
    controls_.Option1[2]->click();
    setStoredPosition(*answer);
    wallpaper_.MoveCurrentWallpaper();
}

} // namespace position
