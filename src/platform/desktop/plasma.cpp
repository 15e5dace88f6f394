#include "platform/desktop/plasma.h"

#include "platform/desktop/files.h"
#include "platform/desktop/monitors.h"
#include "platform/desktop/scene.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QUrl>
#include <QtDebug>

namespace platform {

namespace {

constexpr int kScriptTimeoutMs = 10000;
// The image plugin's "Centered".
constexpr int kCentred = 6;
// What the image plugin uses when the configuration names nothing.
constexpr char kDefaultFillMode[] = "2";
constexpr char kImagePlugin[] = "org.kde.image";

// A JavaScript string literal of any text: quotes, backslashes, controls and the two
// line separators JavaScript does not allow in a literal are escaped.
QString jsString(const QString &text)
{
    QString out = QStringLiteral("\"");
    for (const QChar c : text) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            out += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20 || c.unicode() == 0x7f || c.unicode() == 0x2028
                 || c.unicode() == 0x2029)
            out += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            out += c;
    }
    return out + QLatin1Char('"');
}

QString fileUri(const QString &path)
{
    return QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded);
}

QString geometryKey(const QRect &r)
{
    return QStringLiteral("%1,%2,%3,%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

// KConfig's escapes in a value.
QString unescapeConfigValue(const QString &raw)
{
    QString out;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        if (raw[i] != QLatin1Char('\\') || i + 1 == raw.size()) {
            out += raw[i];
            continue;
        }
        const QChar next = raw[++i];
        if (next == QLatin1Char('s'))
            out += QLatin1Char(' ');
        else if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            out += next;
    }
    return out;
}

QString configPath()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/plasma-org.kde.plasma.desktop-appletsrc");
}

bool evaluateScript(const QString &script)
{
    const QString address = qEnvironmentVariable("DBUS_SESSION_BUS_ADDRESS");
    if (address.isEmpty())
        return false;
    const QString name = QStringLiteral("kaleidon-plasma");
    bool ok = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        if (bus.isConnected()) {
            QDBusMessage call = QDBusMessage::createMethodCall(
                    QStringLiteral("org.kde.plasmashell"), QStringLiteral("/PlasmaShell"),
                    QStringLiteral("org.kde.PlasmaShell"), QStringLiteral("evaluateScript"));
            call << script;
            const QDBusMessage reply = bus.call(call, QDBus::Block, kScriptTimeoutMs);
            ok = reply.type() == QDBusMessage::ReplyMessage;
            if (!ok)
                qWarning("The Plasma shell refused the wallpaper script: %s",
                         qPrintable(reply.errorMessage()));
        }
    }
    QDBusConnection::disconnectFromBus(name);
    return ok;
}

class PlasmaBackend : public DesktopBackend
{
public:
    std::optional<DesktopSetting> keep() override
    {
        QFile file(configPath());
        if (!file.open(QIODevice::ReadOnly))
            return std::nullopt;
        DesktopSetting setting = readPlasmaWallpapers(QString::fromUtf8(file.readAll()));
        if (setting.empty())
            return std::nullopt;
        return setting;
    }

    bool show(DesktopScene &scene) override
    {
        const std::vector<DesktopMonitor> monitors = screenMonitors();
        const DesktopMonitor *primary = primaryMonitor(monitors);
        if (!primary)
            return false;
        PlasmaPictures pictures;
        for (const DesktopMonitor &monitor : monitors) {
            QImage picture;
            if (!scene.composeMonitor(monitor, picture))
                return false;
            const QString path = scene.files().write(picture);
            if (path.isEmpty())
                return false;
            pictures.byScreen.emplace_back(monitor.rect, path);
            if (&monitor == primary)
                pictures.fallback = path;
        }
        return evaluateScript(plasmaShowScript(pictures));
    }

    // The shell writes its configuration when it likes, so it cannot tell: a desktop
    // changed in this run counts as showing Kaleidon's picture.
    bool showsKaleidon() override { return true; }

    bool giveBack(const DesktopSetting &setting) override
    {
        return evaluateScript(plasmaGiveBackScript(setting));
    }
};

} // namespace

QString plasmaShowScript(const PlasmaPictures &pictures)
{
    QString script = QStringLiteral("var pictures = {");
    for (const auto &[rect, path] : pictures.byScreen)
        script += QStringLiteral("\n    %1: %2,")
                          .arg(jsString(geometryKey(rect)), jsString(fileUri(path)));
    script += QStringLiteral("\n};\nvar fallback = %1;\n")
                      .arg(jsString(fileUri(pictures.fallback)));
    script += QStringLiteral(
                      "var all = desktops();\n"
                      "for (var i = 0; i < all.length; ++i) {\n"
                      "    var d = all[i];\n"
                      "    var g = d.screen >= 0 ? screenGeometry(d.screen) : null;\n"
                      "    var key = g ? g.x + \",\" + g.y + \",\" + g.width + \",\" + g.height"
                      " : \"\";\n"
                      "    d.wallpaperPlugin = \"%1\";\n"
                      "    d.currentConfigGroup = [\"Wallpaper\", \"%1\", \"General\"];\n"
                      "    d.writeConfig(\"Image\", pictures[key] || fallback);\n"
                      "    d.writeConfig(\"FillMode\", %2);\n"
                      "}\n")
                      .arg(QLatin1String(kImagePlugin))
                      .arg(kCentred);
    return script;
}

QString plasmaGiveBackScript(const DesktopSetting &setting)
{
    // Containment id -> its three values.
    QMap<QString, QMap<QString, QString>> kept;
    for (const auto &[name, value] : setting) {
        const qsizetype slash = name.indexOf(QLatin1Char('/'));
        if (slash > 0)
            kept[name.left(slash)][name.mid(slash + 1)] = value.value_or(QString());
    }
    QString script = QStringLiteral("var kept = {");
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        const QString plugin = it->value(QStringLiteral("plugin"));
        const QString fill = it->value(QStringLiteral("FillMode"));
        script += QStringLiteral("\n    %1: {plugin: %2, image: %3, fill: %4},")
                          .arg(jsString(it.key()),
                               jsString(plugin.isEmpty() ? QLatin1String(kImagePlugin) : plugin),
                               jsString(it->value(QStringLiteral("Image"))),
                               jsString(fill.isEmpty() ? QLatin1String(kDefaultFillMode) : fill));
    }
    script += QStringLiteral("\n};\n"
                             "var all = desktops();\n"
                             "for (var i = 0; i < all.length; ++i) {\n"
                             "    var d = all[i];\n"
                             "    var k = kept[String(d.id)];\n"
                             "    if (!k)\n"
                             "        continue;\n"
                             "    d.wallpaperPlugin = k.plugin;\n"
                             "    d.currentConfigGroup = [\"Wallpaper\", \"%1\", \"General\"];\n"
                             "    d.writeConfig(\"Image\", k.image);\n"
                             "    d.writeConfig(\"FillMode\", k.fill);\n"
                             "}\n")
                      .arg(QLatin1String(kImagePlugin));
    return script;
}

DesktopSetting readPlasmaWallpapers(const QString &configText)
{
    static const QRegularExpression containment(QStringLiteral("^\\[Containments\\]\\[(\\d+)\\]$"));
    static const QRegularExpression image(QStringLiteral(
            "^\\[Containments\\]\\[(\\d+)\\]\\[Wallpaper\\]\\[org\\.kde\\.image\\]\\[General\\]$"));
    QMap<QString, QMap<QString, QString>> found;
    QString id;
    bool imageGroup = false;
    for (const QString &raw : configText.split(QLatin1Char('\n'))) {
        const QString line = raw.trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            const auto c = containment.match(line);
            const auto i = image.match(line);
            id = c.hasMatch() ? c.captured(1) : i.hasMatch() ? i.captured(1) : QString();
            imageGroup = i.hasMatch();
            continue;
        }
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        if (id.isEmpty() || equals <= 0)
            continue;
        // A key may carry flags such as [$e].
        QString key = line.left(equals).trimmed();
        key = key.left(key.indexOf(QLatin1Char('[')) < 0 ? key.size()
                                                         : key.indexOf(QLatin1Char('[')));
        const QString value = unescapeConfigValue(line.mid(equals + 1));
        if (!imageGroup && key == QLatin1String("wallpaperplugin"))
            found[id][QStringLiteral("plugin")] = value;
        else if (imageGroup && (key == QLatin1String("Image") || key == QLatin1String("FillMode")))
            found[id][key] = value;
    }
    DesktopSetting setting;
    for (auto it = found.cbegin(); it != found.cend(); ++it) {
        if (!it->contains(QStringLiteral("plugin")))
            continue;
        for (const char *name : {"plugin", "Image", "FillMode"}) {
            const QString key = QLatin1String(name);
            setting.emplace_back(it.key() + QLatin1Char('/') + key,
                                 it->contains(key) ? std::optional(it->value(key)) : std::nullopt);
        }
    }
    return setting;
}

std::unique_ptr<DesktopBackend> makePlasmaBackend(const RegistryStore &)
{
    return std::make_unique<PlasmaBackend>();
}

} // namespace platform
