#include "platform/desktop/sway.h"

#include "platform/desktop/files.h"
#include "platform/desktop/monitors.h"
#include "platform/desktop/process.h"
#include "platform/desktop/scene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

const QRegularExpression &outputPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9_.:*-]+$"));
    return pattern;
}

const QRegularExpression &colourPattern()
{
    static const QRegularExpression pattern(QStringLiteral("^#[0-9A-Fa-f]{6}([0-9A-Fa-f]{2})?$"));
    return pattern;
}

const QRegularExpression &modePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^(stretch|fill|fit|center|tile)$"));
    return pattern;
}

struct SwaybgProcess
{
    pid_t pid = 0;
    QStringList arguments; // without the program name
};

// The sway of $SWAYSOCK ("sway-ipc.<uid>.<pid>.sock"); 0 when the name tells none.
pid_t swayProcess()
{
    const QStringList parts = QFileInfo(qEnvironmentVariable("SWAYSOCK")).fileName().split(u'.');
    return parts.size() == 4 ? static_cast<pid_t>(parts[2].toInt()) : 0;
}

// The user a process runs as; this process's when it cannot be told.
uid_t userOf(pid_t pid)
{
    struct stat info = {};
    if (pid == 0
        || ::stat(QStringLiteral("/proc/%1").arg(pid).toLocal8Bit().constData(), &info) != 0)
        return ::getuid();
    return info.st_uid;
}

// The swaybg processes that still run as the user of the given process (sway, which
// starts its swaybg in a process of its own), else as this one's.
std::vector<SwaybgProcess> swaybgProcesses(pid_t owner = 0)
{
    const uid_t user = userOf(owner);
    std::vector<SwaybgProcess> found;
    const QDir proc(QStringLiteral("/proc"));
    for (const QString &entry : proc.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        const QString folder = proc.filePath(entry);
        QFile comm(folder + QStringLiteral("/comm"));
        if (!comm.open(QIODevice::ReadOnly) || comm.readAll().trimmed() != "swaybg")
            continue;
        struct stat info = {};
        if (::stat(QFile::encodeName(folder).constData(), &info) != 0 || info.st_uid != user)
            continue;
        QFile cmdline(folder + QStringLiteral("/cmdline"));
        if (!cmdline.open(QIODevice::ReadOnly))
            continue;
        QList<QByteArray> words = cmdline.readAll().split('\0');
        // A process that has ended but not been collected has no command line.
        if (words.size() < 2)
            continue;
        words.removeLast();
        SwaybgProcess process{pid, {}};
        for (qsizetype i = 1; i < words.size(); ++i)
            process.arguments.append(QString::fromLocal8Bit(words[i]));
        found.push_back(process);
    }
    return found;
}

bool showsOurPicture(const SwaybgProcess &process)
{
    for (const QString &argument : process.arguments)
        if (isDesktopPictureFile(argument))
            return true;
    return false;
}

QString argumentsText(const QStringList &arguments)
{
    return QString::fromUtf8(
            QJsonDocument(QJsonArray::fromStringList(arguments)).toJson(QJsonDocument::Compact));
}

QStringList argumentsOfText(const QString &text)
{
    QStringList arguments;
    for (const QJsonValue v : QJsonDocument::fromJson(text.toUtf8()).array())
        arguments.append(v.toString());
    return arguments;
}

// The swaybg processes now running that are not Kaleidon's.
DesktopSetting othersSwaybg(pid_t owner = 0)
{
    DesktopSetting setting;
    for (const SwaybgProcess &process : swaybgProcesses(owner))
        if (!showsOurPicture(process))
            setting.emplace_back(QStringLiteral("swaybg"), argumentsText(process.arguments));
    return setting;
}

void endOurSwaybg(pid_t owner = 0)
{
    for (const SwaybgProcess &process : swaybgProcesses(owner))
        if (showsOurPicture(process))
            ::kill(process.pid, SIGTERM);
}

bool anySwaybgShowsOurs(pid_t owner = 0)
{
    for (const SwaybgProcess &process : swaybgProcesses(owner))
        if (showsOurPicture(process))
            return true;
    return false;
}

// Each monitor's picture in a file: (monitor name, path).
std::optional<std::vector<std::pair<QString, QString>>>
writeMonitorPictures(DesktopScene &scene, const std::vector<DesktopMonitor> &monitors)
{
    std::vector<std::pair<QString, QString>> pictures;
    for (const DesktopMonitor &monitor : monitors) {
        QImage picture;
        if (!scene.composeMonitor(monitor, picture))
            return std::nullopt;
        const QString path = scene.files().write(picture);
        if (path.isEmpty())
            return std::nullopt;
        pictures.emplace_back(monitor.name, path);
    }
    return pictures;
}

ProgramResult swaymsg(const QStringList &arguments)
{
    return runProgram(QStringLiteral("swaymsg"), arguments);
}

bool swayCommand(const QStringList &commands)
{
    return !commands.isEmpty() && swaymsg({commands.join(QStringLiteral("; "))}).ok;
}

// The active outputs as sway lays them out.
std::vector<DesktopMonitor> swayOutputs()
{
    std::vector<DesktopMonitor> outputs;
    const ProgramResult got
            = swaymsg({QStringLiteral("-r"), QStringLiteral("-t"), QStringLiteral("get_outputs")});
    if (!got.ok)
        return outputs;
    for (const QJsonValue v : QJsonDocument::fromJson(got.output).array()) {
        const QJsonObject output = v.toObject();
        const QJsonObject rect = output.value(QStringLiteral("rect")).toObject();
        if (!output.value(QStringLiteral("active")).toBool(true))
            continue;
        outputs.push_back({output.value(QStringLiteral("name")).toString(),
                           QRect(rect.value(QStringLiteral("x")).toInt(),
                                 rect.value(QStringLiteral("y")).toInt(),
                                 rect.value(QStringLiteral("width")).toInt(),
                                 rect.value(QStringLiteral("height")).toInt()),
                           output.value(QStringLiteral("primary")).toBool()});
    }
    return outputs;
}

class SwayBackend : public DesktopBackend
{
public:
    std::optional<DesktopSetting> keep() override
    {
        if (swayProcess() == 0
            || !swaymsg({QStringLiteral("-t"), QStringLiteral("get_version")}).ok)
            return std::nullopt;
        return othersSwaybg(swayProcess());
    }

    bool show(DesktopScene &scene) override
    {
        const std::vector<DesktopMonitor> outputs = swayOutputs();
        if (outputs.empty())
            return false;
        const auto pictures = writeMonitorPictures(scene, outputs);
        if (!pictures)
            return false;
        QStringList commands;
        for (const auto &[name, path] : *pictures) {
            const auto quoted = swayQuotedPath(path);
            const auto output = swayOutputName(name);
            if (!quoted || !output)
                return false;
            commands.append(QStringLiteral("output %1 bg %2 fill").arg(*output, *quoted));
        }
        return swayCommand(commands);
    }

    bool showsKaleidon() override { return anySwaybgShowsOurs(swayProcess()); }

    bool giveBack(const DesktopSetting &setting) override
    {
        // Sway showed no picture before: ending the swaybg that shows ours leaves its
        // own background colour, as it was.
        if (setting.empty()) {
            endOurSwaybg(swayProcess());
            return true;
        }
        bool ok = true;
        for (const auto &[name, value] : setting)
            ok = value && swayCommand(swayCommandsForSwaybg(argumentsOfText(*value))) && ok;
        return ok;
    }
};

class SwaybgBackend : public DesktopBackend
{
public:
    std::optional<DesktopSetting> keep() override { return othersSwaybg(); }

    bool show(DesktopScene &scene) override
    {
        const std::vector<DesktopMonitor> monitors = screenMonitors();
        if (monitors.empty())
            return false;
        const auto pictures = writeMonitorPictures(scene, monitors);
        if (!pictures)
            return false;
        // One monitor is every output, whatever the compositor calls it.
        QStringList arguments;
        for (const auto &[name, path] : *pictures)
            arguments << QStringLiteral("-o")
                      << (pictures->size() == 1 ? QStringLiteral("*") : name)
                      << QStringLiteral("-i") << path << QStringLiteral("-m")
                      << QStringLiteral("fill");
        qint64 pid = 0;
        if (!QProcess::startDetached(QStringLiteral("swaybg"), arguments, QString(), &pid))
            return false;
        // A background drawn later lies below the earlier ones: every other swaybg ends.
        for (const SwaybgProcess &process : swaybgProcesses())
            if (process.pid != pid)
                ::kill(process.pid, SIGTERM);
        return true;
    }

    bool showsKaleidon() override { return anySwaybgShowsOurs(); }

    bool giveBack(const DesktopSetting &setting) override
    {
        endOurSwaybg();
        bool ok = true;
        for (const auto &[name, value] : setting)
            ok = value && QProcess::startDetached(QStringLiteral("swaybg"), argumentsOfText(*value))
                    && ok;
        return ok;
    }
};

} // namespace

std::optional<QString> swayOutputName(const QString &name)
{
    if (!outputPattern().match(name).hasMatch())
        return std::nullopt;
    return name;
}

std::optional<QString> swayQuotedPath(const QString &path)
{
    for (const QChar c : path)
        if (c == QLatin1Char('\'') || c == QLatin1Char('"') || c == QLatin1Char('\n')
            || c == QLatin1Char('\r'))
            return std::nullopt;
    return QStringLiteral("\"'%1'\"").arg(path);
}

QStringList swayCommandsForSwaybg(const QStringList &arguments)
{
    struct Group
    {
        QString output, image, mode, colour;
    };
    std::vector<Group> groups;
    for (qsizetype i = 0; i + 1 < arguments.size(); i += 2) {
        const QString &option = arguments[i];
        const QString &value = arguments[i + 1];
        if (option == QLatin1String("-o") || option == QLatin1String("--output"))
            groups.push_back({value, {}, {}, {}});
        else if (groups.empty())
            return {};
        else if (option == QLatin1String("-i") || option == QLatin1String("--image"))
            groups.back().image = value;
        else if (option == QLatin1String("-m") || option == QLatin1String("--mode"))
            groups.back().mode = value;
        else if (option == QLatin1String("-c") || option == QLatin1String("--color"))
            groups.back().colour = value;
    }
    QStringList all;
    QStringList named;
    for (const Group &g : groups) {
        const auto output = swayOutputName(g.output);
        const QString mode = g.mode.isEmpty() ? QStringLiteral("fill") : g.mode;
        const bool colour = colourPattern().match(g.colour).hasMatch();
        QString command;
        if (!output || (!g.colour.isEmpty() && !colour))
            continue;
        if (!g.image.isEmpty()) {
            const auto image = swayQuotedPath(g.image);
            if (!image || !modePattern().match(mode).hasMatch())
                continue;
            command = QStringLiteral("output %1 bg %2 %3").arg(*output, *image, mode);
            if (colour)
                command += QLatin1Char(' ') + g.colour;
        } else if (colour) {
            command = QStringLiteral("output %1 bg %2 solid_color").arg(*output, g.colour);
        } else {
            continue;
        }
        (g.output == QLatin1String("*") ? all : named).append(command);
    }
    return all + named;
}

std::unique_ptr<DesktopBackend> makeSwayBackend(const RegistryStore &)
{
    return std::make_unique<SwayBackend>();
}

std::unique_ptr<DesktopBackend> makeSwaybgBackend(const RegistryStore &)
{
    return std::make_unique<SwaybgBackend>();
}

} // namespace platform
