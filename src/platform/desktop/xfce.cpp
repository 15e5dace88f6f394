#include "platform/desktop/xfce.h"

#include "platform/desktop/files.h"
#include "platform/desktop/monitors.h"
#include "platform/desktop/process.h"
#include "platform/desktop/scene.h"

#include <QMap>
#include <QRegularExpression>

namespace platform {

namespace {

constexpr char kChannel[] = "xfce4-desktop";
// xfdesktop's "Centered".
constexpr char kCentred[] = "1";

const QString kImage = QStringLiteral("/last-image");
const QString kStyle = QStringLiteral("/image-style");

ProgramResult xfconf(QStringList arguments)
{
    arguments.prepend(QString::fromLatin1(kChannel));
    arguments.prepend(QStringLiteral("-c"));
    return runProgram(QStringLiteral("xfconf-query"), arguments);
}

std::optional<QString> property(const QString &name)
{
    const ProgramResult got = xfconf({QStringLiteral("-p"), name});
    if (!got.ok)
        return std::nullopt;
    QString value = QString::fromUtf8(got.output);
    if (value.endsWith(QLatin1Char('\n')))
        value.chop(1);
    return value;
}

// Every last-image property, without its last part.
QStringList pictureProperties()
{
    const ProgramResult listed = xfconf({QStringLiteral("-l")});
    QStringList prefixes;
    if (!listed.ok)
        return prefixes;
    for (const QString &line : QString::fromUtf8(listed.output).split(QLatin1Char('\n'))) {
        const QString name = line.trimmed();
        if (xfceMonitorOfProperty(name))
            prefixes.append(name.chopped(kImage.size()));
    }
    return prefixes;
}

bool setProperty(const QString &name, const char *type, const QString &value)
{
    return xfconf({QStringLiteral("-p"), name, QStringLiteral("-n"), QStringLiteral("-t"),
                   QLatin1String(type), QStringLiteral("-s"), value})
            .ok;
}

class XfceBackend : public DesktopBackend
{
public:
    std::optional<DesktopSetting> keep() override
    {
        const QStringList prefixes = pictureProperties();
        if (prefixes.isEmpty())
            return std::nullopt;
        DesktopSetting setting;
        for (const QString &prefix : prefixes) {
            setting.emplace_back(prefix + kStyle, property(prefix + kStyle));
            setting.emplace_back(prefix + kImage, property(prefix + kImage));
        }
        return setting;
    }

    bool show(DesktopScene &scene) override
    {
        const QStringList prefixes = pictureProperties();
        const std::vector<DesktopMonitor> monitors = screenMonitors();
        if (prefixes.isEmpty() || monitors.empty())
            return false;
        QMap<QString, QString> pictureOfMonitor;
        bool ok = true;
        for (const QString &prefix : prefixes) {
            const QString monitor = *xfceMonitorOfProperty(prefix + kImage);
            if (!pictureOfMonitor.contains(monitor)) {
                const QString path = writePicture(scene, monitors, monitor);
                if (path.isEmpty())
                    return false;
                pictureOfMonitor.insert(monitor, path);
            }
            ok = setProperty(prefix + kStyle, "int", QLatin1String(kCentred))
                    && setProperty(prefix + kImage, "string", pictureOfMonitor.value(monitor))
                    && ok;
        }
        return ok;
    }

    bool showsKaleidon() override
    {
        for (const QString &prefix : pictureProperties()) {
            const auto image = property(prefix + kImage);
            if (image && isDesktopPictureFile(*image))
                return true;
        }
        return false;
    }

    bool giveBack(const DesktopSetting &setting) override
    {
        bool ok = true;
        for (const auto &[name, value] : setting) {
            if (!value)
                ok = xfconf({QStringLiteral("-p"), name, QStringLiteral("-r")}).ok && ok;
            else
                ok = xfconf({QStringLiteral("-p"), name, QStringLiteral("-s"), *value}).ok && ok;
        }
        return ok;
    }

private:
    // The monitor's own picture; a name no screen has (xfdesktop's "screen" on a display
    // without monitor names) gets the picture of the whole desktop.
    static QString writePicture(DesktopScene &scene, const std::vector<DesktopMonitor> &monitors,
                                const QString &monitor)
    {
        QImage picture;
        bool composed = false;
        for (const DesktopMonitor &m : monitors)
            if (m.name == monitor)
                composed = scene.composeMonitor(m, picture);
        if (picture.isNull())
            composed = scene.compose(spanningRect(monitors), monitors, picture);
        return composed ? scene.files().write(picture) : QString();
    }
};

} // namespace

std::optional<QString> xfceMonitorOfProperty(const QString &property)
{
    static const QRegularExpression pattern(
            QStringLiteral("^/backdrop/screen\\d+/monitor(.+)/workspace\\d+/last-image$"));
    const QRegularExpressionMatch match = pattern.match(property);
    if (!match.hasMatch())
        return std::nullopt;
    return match.captured(1);
}

std::unique_ptr<DesktopBackend> makeXfceBackend(const RegistryStore &)
{
    return std::make_unique<XfceBackend>();
}

} // namespace platform
