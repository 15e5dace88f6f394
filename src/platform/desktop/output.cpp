#include "platform/desktop/output.h"

#include "platform/desktop/monitors.h"
#include "platform/desktop/scene.h"
#include "platform/desktop/wallpaper.h"
#include "platform/registry_store.h"
#include "platform/windows_directory.h"

#include <QDir>
#include <QImageWriter>
#include <QProcess>
#include <QSaveFile>
#include <QtDebug>

namespace platform {

namespace {

// A configured command gets this long to take the picture.
constexpr int kCommandTimeoutMs = 30000;

class FileBackend : public DesktopBackend
{
public:
    explicit FileBackend(std::optional<QString> command) : command_(std::move(command)) { }

    std::optional<DesktopSetting> keep() override { return std::nullopt; }

    bool show(DesktopScene &scene) override
    {
        const std::vector<DesktopMonitor> monitors = screenMonitors();
        QImage picture;
        if (monitors.empty() || !scene.compose(spanningRect(monitors), monitors, picture))
            return false;
        const QString file = desktopPicturePath();
        if (!writeDesktopPicture(picture, file))
            return false;
        return !command_ || runDesktopCommand(*command_, file, kCommandTimeoutMs);
    }

    bool showsKaleidon() override { return true; }
    bool giveBack(const DesktopSetting &) override { return false; }

private:
    std::optional<QString> command_;
};

} // namespace

std::unique_ptr<DesktopBackend> makeFileBackend(const RegistryStore &)
{
    return std::make_unique<FileBackend>(std::nullopt);
}

std::unique_ptr<DesktopBackend> makeCommandBackend(const RegistryStore &store)
{
    return std::make_unique<FileBackend>(
            store.value(QString::fromLatin1(kPlatformKey), QStringLiteral("DesktopCommand"))
                    .value_or(QString()));
}

QString desktopPicturePath()
{
    return QDir(windowsDirectory()).filePath(QStringLiteral("desktop.png"));
}

bool writeDesktopPicture(const QImage &picture, const QString &filePath)
{
    QSaveFile file(filePath);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QImageWriter writer(&file, "png");
    if (!writer.write(picture)) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

std::optional<QStringList> splitCommandWords(const QString &commandLine)
{
    QStringList words;
    QString word;
    bool inWord = false;
    enum class Quote { None, Single, Double } quote = Quote::None;
    for (qsizetype i = 0; i < commandLine.size(); ++i) {
        const QChar c = commandLine[i];
        if (quote == Quote::Single) {
            if (c == QLatin1Char('\''))
                quote = Quote::None;
            else
                word += c;
        } else if (quote == Quote::Double) {
            if (c == QLatin1Char('"')) {
                quote = Quote::None;
            } else if (c == QLatin1Char('\\') && i + 1 < commandLine.size()
                       && QStringLiteral("\"\\$`").contains(commandLine[i + 1])) {
                word += commandLine[++i];
            } else {
                word += c;
            }
        } else if (c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')) {
            if (inWord)
                words.append(word);
            word.clear();
            inWord = false;
        } else {
            inWord = true;
            if (c == QLatin1Char('\'')) {
                quote = Quote::Single;
            } else if (c == QLatin1Char('"')) {
                quote = Quote::Double;
            } else if (c == QLatin1Char('\\')) {
                if (++i == commandLine.size())
                    return std::nullopt;
                word += commandLine[i];
            } else {
                word += c;
            }
        }
    }
    if (quote != Quote::None)
        return std::nullopt;
    if (inWord)
        words.append(word);
    return words;
}

bool runDesktopCommand(const QString &commandLine, const QString &picturePath, int timeoutMs)
{
    const auto words = splitCommandWords(commandLine);
    if (!words || words->isEmpty()) {
        qWarning("DesktopCommand is empty or not closed: %s", qPrintable(commandLine));
        return false;
    }
    QStringList arguments;
    for (qsizetype i = 1; i < words->size(); ++i)
        arguments.append(QString(words->at(i)).replace(QLatin1String("%1"), picturePath));
    QProcess process;
    process.setProcessChannelMode(QProcess::ForwardedChannels);
    process.start(QString(words->first()).replace(QLatin1String("%1"), picturePath), arguments);
    if (!process.waitForStarted(timeoutMs))
        return false;
    if (!process.waitForFinished(timeoutMs)) {
        qWarning("DesktopCommand did not finish in time: %s", qPrintable(commandLine));
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

} // namespace platform
