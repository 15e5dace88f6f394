#include "changer/wallpaper_application.h"

#include "changer/change_failure_notice.h"
#include "changer/decode_hint.h"
#include "changer/qp_link.h"
#include "changer/write_placement.h"
#include "core/main_state.h"
#include "core/module1.h"
#include "platform/desktop/compose.h"
#include "platform/desktop/monitors.h"
#include "platform/desktop/session.h"
#include "platform/desktop/wallpaper.h"
#include "platform/partial_bitmap.h"
#include "platform/registry_store.h"
#include "platform/screen_metrics.h"
#include "shell/status_help.h"

#include <QMainWindow>
#include <QRadioButton>
#include <QTimer>
#include <QWidget>
#include <climits>
#include <cmath>
#include <optional>

namespace changer {

namespace {

const QString kChangeWall = QStringLiteral("[ChangeWall]");

// A size in pixels as twips, rounded; nullopt when it does not fit PictureWidth's 32 bits.
std::optional<int32_t> toTwips(int pixels, double twipsPerPixel)
{
    const double twips = std::nearbyint(pixels * twipsPerPixel);
    if (!(twips >= INT32_MIN && twips <= INT32_MAX))
        return std::nullopt;
    return static_cast<int32_t>(twips);
}

} // namespace

std::optional<platform::ScaleMode> scaleModeOf(const QString &currentMode)
{
    if (currentMode == QLatin1String("FIT"))
        return platform::ScaleMode::Fit;
    if (currentMode == QLatin1String("FILL"))
        return platform::ScaleMode::Fill;
    return std::nullopt;
}

WallpaperApplication::WallpaperApplication(core::MainState &state, const Controls &controls,
                                           QpLink &link, shell::StatusHelp &help)
    : state_(state), controls_(controls), link_(link), help_(help)
{ }

QString WallpaperApplication::savedBitmapPath() const
{
    return changer::savedBitmapPath(state_.WindowsDir);
}

bool WallpaperApplication::measureSavedBitmap()
{
    // Only the header (and a trailer) is read: the size is all that is needed here.
    std::optional<QSize> size = readBitmapSize(savedBitmapPath());
    if (!size)
        return false;
    // A fit or fill the viewer scaled down: the picture's own size, as a position shows it.
    if (const std::optional<platform::PartialSource> source
        = platform::readPartialSource(savedBitmapPath());
        source && source->size.isValid())
        size = source->size;
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    const std::optional<int32_t> width = toTwips(size->width(), m.twipsPerPixelX);
    const std::optional<int32_t> height = toTwips(size->height(), m.twipsPerPixelY);
    if (!width || !height)
        return false;
    state_.PictureWidth = *width;
    state_.PictureHeight = *height;
    // The image box keeps the size of the picture last loaded; the position dialog reads it.
    controls_.Image1->resize(*size);
    return true;
}

QString pictureNotOpenedText(const QString &path, const QString &viewerReason)
{
    return path + QStringLiteral(" を開けませんでした。") + pictureTooLargeText(viewerReason);
}

bool WallpaperApplication::QPCommand(QString &QPCom)
{
    help_.message(core::StatusHelpId::Working);
    const qsizetype marker = QPCom.indexOf(kChangeWall);
    const bool changeWall = marker >= 0;
    if (changeWall)
        QPCom.remove(marker, kChangeWall.size());

    lastError_ = QPCom.isEmpty() ? 0 : link_.send(QPCom, changeWall ? decodeHint() : DecodeHint{});
    const bool done = lastError_ == 0;
    if (!done)
        lastFailure_ = link_.client().errorReason();

    if (controls_.Form1->isVisible())
        controls_.Timer1->stop();

    // A bitmap that is missing or cannot be measured leaves the desktop as it is.
    if (changeWall)
        desktopTookLastChange_ = false;
    // The bitmap of an earlier run, or of another placement, may show only part of
    // its picture.
    if (changeWall && QPCom.isEmpty())
        remakePartialBitmap(decodeHint());
    if (changeWall && measureSavedBitmap()) {
        WritePlacement();
        const std::optional<platform::ScaleMode> scale = scaleModeOf(state_.CurrentMode);
        core::RegWriteString(
                platform::HKEY_CURRENT_USER, state_.DesktopKey, QStringLiteral("TileWallpaper"),
                state_.CurrentMode == QLatin1String("CENTER") || scale ? QStringLiteral("0")
                                                                       : QStringLiteral("1"));
        writeWallpaperStyle(scale);
        desktopTookLastChange_ = showSavedBitmap();
    }
    // A failure is not reported as a shown picture.
    if (done)
        help_.message(core::StatusHelpId::PictureShown);
    return done;
}

DecodeHint WallpaperApplication::decodeHint() const
{
    using Placement = DecodeHintInput::Placement;
    if (const std::optional<platform::ScaleMode> scale = scaleModeOf(state_.CurrentMode))
        return decodeHint(*scale == platform::ScaleMode::Fit ? Placement::Fit : Placement::Fill);
    if (controls_.Option1[2]->isChecked())
        return decodeHint(Placement::Assigned);
    if (state_.CurrentMode == QLatin1String("CENTER"))
        return decodeHint(Placement::Centred);
    return decodeHint(Placement::Tiled);
}

DecodeHint WallpaperApplication::decodeHint(DecodeHintInput::Placement placement) const
{
    DecodeHintInput input;
    input.placement = placement;
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    input.primary = QSize(m.widthPixels, m.heightPixels);
    for (const platform::DesktopMonitor &monitor : platform::screenMonitors())
        input.monitors.push_back(monitor.rect.size());
    input.posModeX = state_.PosModeX;
    input.posModeY = state_.PosModeY;
    input.posX = state_.PosX;
    input.posY = state_.PosY;
    return decodeHintFor(input);
}

bool WallpaperApplication::remakePartialBitmap(const DecodeHint &hint)
{
    const std::optional<platform::PartialSource> source
            = platform::readPartialSource(savedBitmapPath());
    if (!source)
        return false;
    const QString command = wallpaperCommand(source->picture, source->rotation, state_.WindowsDir);
    const bool made = link_.send(command, hint) == 0;
    // A viewer started for this alone does not stay (as after a change in minute mode).
    if (link_.lastSendStartedViewer())
        link_.send(QStringLiteral("[ExitQP()]"));
    return made;
}

bool WallpaperApplication::MoveCurrentWallpaper()
{
    // A part made for the old place does not fill the new one, nor does a fit or fill
    // scaled down: made again for a position, whatever the entry's mode said before.
    remakePartialBitmap(decodeHint(DecodeHintInput::Placement::Assigned));
    // Measured again: after a restart the size of the bitmap is not known yet.
    if (!measureSavedBitmap())
        return false;
    WritePlacement();
    // A position places the picture at its own size: a fitted or filled one too.
    writeWallpaperStyle(std::nullopt);
    showSavedBitmap();
    return true;
}

void WallpaperApplication::writeWallpaperStyle(std::optional<platform::ScaleMode> scale)
{
    core::RegWriteString(platform::HKEY_CURRENT_USER, state_.DesktopKey,
                         QStringLiteral("WallpaperStyle"), platform::wallpaperStyleText(scale));
}

bool WallpaperApplication::showSavedBitmap()
{
    return showOnDesktop(savedBitmapPath());
}

bool WallpaperApplication::showOnDesktop(const QString &path)
{
    platform::DesktopSession *session = platform::DesktopSession::current();
    // Only what this call meets is its problem.
    if (session)
        session->takeRecentProblems();
    desktopSet_ = true;
    const bool shown = platform::SystemParametersInfoA(platform::SPI_SETDESKWALLPAPER, 0, path,
                                                       platform::SPIF_UPDATEINIFILE
                                                               | platform::SPIF_SENDCHANGE);
    const QStringList problems = session ? session->takeRecentProblems() : QStringList();
    desktopProblem_ = shown || problems.isEmpty() ? QString() : problems.last();
    return shown;
}

bool WallpaperApplication::ShowDesktopAgain()
{
    return showOnDesktop(core::RegReadString(platform::HKEY_CURRENT_USER, state_.DesktopKey,
                                             QStringLiteral("Wallpaper")));
}

void WallpaperApplication::WritePlacement()
{
    const platform::ScreenMetrics m = platform::ScreenMetrics::primary();
    PlacementInput input;
    input.screenWidthTwips = m.widthTwips();
    input.screenHeightTwips = m.heightTwips();
    input.twipsPerPixelX = m.twipsPerPixelX;
    input.twipsPerPixelY = m.twipsPerPixelY;
    input.pictureWidthTwips = state_.PictureWidth;
    input.pictureHeightTwips = state_.PictureHeight;
    input.assignedPosition = controls_.Option1[2]->isChecked();
    input.posModeX = state_.PosModeX;
    input.posModeY = state_.PosModeY;
    input.posX = state_.PosX;
    input.posY = state_.PosY;
    platform::RegistryStore store;
    writePlacementToRegistry(store, state_.DesktopKey, computePlacement(input));
}

void WallpaperApplication::RemoveWallPaper()
{
    showOnDesktop(QString());
}

} // namespace changer
