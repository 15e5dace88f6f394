#include "platform/desktop/gsettings.h"

#include "platform/desktop/files.h"
#include "platform/desktop/monitors.h"
#include "platform/desktop/process.h"
#include "platform/desktop/scene.h"

#include <QUrl>

namespace platform {

namespace {

struct Schema
{
    const char *id;
    const char *pictureKey; // the picture, the first key set and checked
    const char *darkKey; // nullptr when the schema has none
    bool uri; // the picture as a file: URI, else as a path
};

constexpr Schema kGnome{"org.gnome.desktop.background", "picture-uri", "picture-uri-dark", true};
constexpr Schema kCinnamon{"org.cinnamon.desktop.background", "picture-uri", nullptr, true};
constexpr Schema kMate{"org.mate.background", "picture-filename", nullptr, false};
constexpr char kOptionsKey[] = "picture-options";

class GSettingsBackend : public DesktopBackend
{
public:
    explicit GSettingsBackend(const Schema &schema) : schema_(schema) { }

    std::optional<DesktopSetting> keep() override
    {
        const QStringList keys = existingKeys();
        if (keys.isEmpty())
            return std::nullopt;
        DesktopSetting setting;
        for (const QString &key : keys) {
            const ProgramResult got = gsettings({QStringLiteral("get"), id(), key});
            if (!got.ok)
                return std::nullopt;
            setting.emplace_back(key, QString::fromUtf8(got.output).trimmed());
        }
        return setting;
    }

    bool show(DesktopScene &scene) override
    {
        const std::vector<DesktopMonitor> monitors = screenMonitors();
        QImage picture;
        if (monitors.empty() || !scene.compose(spanningRect(monitors), monitors, picture))
            return false;
        const QString path = scene.files().write(picture);
        if (path.isEmpty())
            return false;
        const QString text
                = schema_.uri ? QUrl::fromLocalFile(path).toString(QUrl::FullyEncoded) : path;
        const QString value = gvariantString(text);
        // The options first, so the new picture is drawn once, already one to one.
        if (!set(QString::fromLatin1(kOptionsKey), gvariantString(QStringLiteral("spanned"))))
            return false;
        const QStringList keys = existingKeys();
        for (const QString &key : keys) {
            if (key != QLatin1String(kOptionsKey) && !set(key, value))
                return false;
        }
        // A settings backend that keeps nothing (no dconf, no bus) echoes nothing back.
        return parseGVariantString(current()) == text;
    }

    bool showsKaleidon() override
    {
        const auto value = parseGVariantString(current());
        return value && isDesktopPictureFile(*value);
    }

    bool giveBack(const DesktopSetting &setting) override
    {
        bool ok = true;
        for (const auto &[key, value] : setting)
            ok = value && set(key, *value) && ok;
        return ok;
    }

private:
    QString id() const { return QString::fromLatin1(schema_.id); }

    static ProgramResult gsettings(const QStringList &arguments)
    {
        return runProgram(QStringLiteral("gsettings"), arguments);
    }

    // The keys this backend sets that the installed schema has; none when the schema
    // is not installed.
    QStringList existingKeys() const
    {
        const ProgramResult listed = gsettings({QStringLiteral("list-keys"), id()});
        if (!listed.ok)
            return {};
        const QStringList all = QString::fromUtf8(listed.output).split(QLatin1Char('\n'));
        QStringList keys;
        for (const char *key : {schema_.pictureKey, schema_.darkKey, kOptionsKey})
            if (key && all.contains(QLatin1String(key)))
                keys.append(QLatin1String(key));
        if (!keys.contains(QLatin1String(schema_.pictureKey)))
            return {};
        return keys;
    }

    bool set(const QString &key, const QString &value) const
    {
        return gsettings({QStringLiteral("set"), id(), key, value}).ok;
    }

    QString current() const
    {
        const ProgramResult got
                = gsettings({QStringLiteral("get"), id(), QLatin1String(schema_.pictureKey)});
        return got.ok ? QString::fromUtf8(got.output).trimmed() : QString();
    }

    Schema schema_;
};

} // namespace

QString gvariantString(const QString &text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char('\''), QLatin1String("\\'"));
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

std::optional<QString> parseGVariantString(const QString &literal)
{
    const QString t = literal.trimmed();
    if (t.size() < 2 || t.front() != t.back()
        || (t.front() != QLatin1Char('\'') && t.front() != QLatin1Char('"')))
        return std::nullopt;
    QString text;
    for (qsizetype i = 1; i + 1 < t.size(); ++i) {
        if (t[i] == QLatin1Char('\\') && i + 2 < t.size())
            ++i;
        text += t[i];
    }
    return text;
}

std::unique_ptr<DesktopBackend> makeGnomeBackend(const RegistryStore &)
{
    return std::make_unique<GSettingsBackend>(kGnome);
}

std::unique_ptr<DesktopBackend> makeCinnamonBackend(const RegistryStore &)
{
    return std::make_unique<GSettingsBackend>(kCinnamon);
}

std::unique_ptr<DesktopBackend> makeMateBackend(const RegistryStore &)
{
    return std::make_unique<GSettingsBackend>(kMate);
}

} // namespace platform
