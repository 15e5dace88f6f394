#include "platform/desktop/pcmanfm.h"

#include "platform/desktop/files.h"
#include "platform/desktop/monitors.h"
#include "platform/desktop/process.h"
#include "platform/desktop/scene.h"

#include <QSettings>
#include <QStandardPaths>

namespace platform {

namespace {

struct FileManager
{
    const char *program;
    const char *config; // below the user's configuration folder
    const char *imageKey; // in the file's settings, group included
    const char *modeKey;
    const char *mode; // how Kaleidon's picture is shown
    bool spanning; // one picture over all monitors, else the primary monitor's
    // pcmanfm-qt leaves a mode given back to its stored one undrawn (the picture changes,
    // the mode stays Kaleidon's): the give-back steps through another mode first.
    bool modeStep;
};

constexpr FileManager kLxqt{"pcmanfm-qt",
                            "pcmanfm-qt/lxqt/settings.conf",
                            "Desktop/Wallpaper",
                            "Desktop/WallpaperMode",
                            "center",
                            false,
                            true};
constexpr FileManager kLxde{"pcmanfm",     "pcmanfm/LXDE/desktop-items-0.conf",
                            "*/wallpaper", "*/wallpaper_mode",
                            "screen",      true,
                            false};

class PcmanfmBackend : public DesktopBackend
{
public:
    explicit PcmanfmBackend(const FileManager &manager) : manager_(manager) { }

    std::optional<DesktopSetting> keep() override
    {
        const QString path = QStandardPaths::locate(QStandardPaths::GenericConfigLocation,
                                                    QLatin1String(manager_.config));
        if (path.isEmpty())
            return std::nullopt;
        const QSettings settings(path, QSettings::IniFormat);
        const QString image = settings.value(QLatin1String(manager_.imageKey)).toString();
        const QString mode = settings.value(QLatin1String(manager_.modeKey)).toString();
        if (image.isEmpty() || mode.isEmpty())
            return std::nullopt;
        return DesktopSetting{{QStringLiteral("wallpaper"), image}, {QStringLiteral("mode"), mode}};
    }

    bool show(DesktopScene &scene) override
    {
        const std::vector<DesktopMonitor> monitors = screenMonitors();
        const DesktopMonitor *primary = primaryMonitor(monitors);
        QImage picture;
        if (!primary
            || !(manager_.spanning ? scene.compose(spanningRect(monitors), monitors, picture)
                                   : scene.composeMonitor(*primary, picture)))
            return false;
        const QString path = scene.files().write(picture);
        return !path.isEmpty() && set(path, QLatin1String(manager_.mode));
    }

    // The file manager writes its settings when it likes: a desktop changed in this run
    // counts as showing Kaleidon's picture.
    bool showsKaleidon() override { return true; }

    bool giveBack(const DesktopSetting &setting) override
    {
        QString image;
        QString mode;
        for (const auto &[name, value] : setting)
            (name == QLatin1String("mode") ? mode : image) = value.value_or(QString());
        if (image.isEmpty() || mode.isEmpty())
            return false;
        if (manager_.modeStep) {
            const QString step = mode == QLatin1String("tile") ? QStringLiteral("fit")
                                                               : QStringLiteral("tile");
            if (!set(image, step))
                return false;
        }
        return set(image, mode);
    }

private:
    bool set(const QString &image, const QString &mode) const
    {
        // One word each, so a name that starts with "-" stays a value.
        return runProgram(QLatin1String(manager_.program),
                          {QStringLiteral("--set-wallpaper=") + image,
                           QStringLiteral("--wallpaper-mode=") + mode})
                .ok;
    }

    FileManager manager_;
};

} // namespace

std::unique_ptr<DesktopBackend> makeLxqtBackend(const RegistryStore &)
{
    return std::make_unique<PcmanfmBackend>(kLxqt);
}

std::unique_ptr<DesktopBackend> makeLxdeBackend(const RegistryStore &)
{
    return std::make_unique<PcmanfmBackend>(kLxde);
}

} // namespace platform
