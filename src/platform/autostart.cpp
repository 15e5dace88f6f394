#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

QString autostartFile()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/autostart/kaleidon.desktop");
}

std::optional<QString> desktopExecArgument(const QString &argument)
{
    static const QString reserved = QStringLiteral(" \t\n\r\"'\\><~|&;$*?#()`");
    static const QString escaped = QStringLiteral("\t\n\r");
    bool quote = argument.isEmpty();
    for (const QChar c : argument) {
        if (c.category() == QChar::Other_Control && !escaped.contains(c))
            return std::nullopt;
        quote = quote || reserved.contains(c);
    }
    QString exec;
    if (quote) {
        exec = QStringLiteral("\"");
        for (const QChar c : argument) {
            if (c == QLatin1Char('"') || c == QLatin1Char('`') || c == QLatin1Char('$')
                || c == QLatin1Char('\\'))
                exec += QLatin1Char('\\');
            exec += c;
        }
        exec += QLatin1Char('"');
    } else {
        exec = argument;
    }
    QString value;
    for (const QChar c : exec) {
        if (c == QLatin1Char('\\'))
            value += QStringLiteral("\\\\");
        else if (c == QLatin1Char('%'))
            value += QStringLiteral("%%");
        else if (c == QLatin1Char('\n'))
            value += QStringLiteral("\\n");
        else if (c == QLatin1Char('\t'))
            value += QStringLiteral("\\t");
        else if (c == QLatin1Char('\r'))
            value += QStringLiteral("\\r");
        else
            value += c;
    }
    return value;
}

std::optional<QString> autostartEntry(const QString &program)
{
    const std::optional<QString> exec = desktopExecArgument(program);
    if (!exec)
        return std::nullopt;
    return QStringLiteral("[Desktop Entry]\n"
                          "Type=Application\n"
                          "Name=Kaleidon\n"
                          "Name[ja]=Kaleidon 壁紙チェンジャー\n"
                          "Comment=Changes the desktop wallpaper from a list of pictures\n"
                          "Comment[ja]=壁紙リストの画像でデスクトップの壁紙を切り替えます\n"
                          "Icon=kaleidon\n"
                          "Exec=%1 --user-folder\n"
                          "Terminal=false\n"
                          "X-GNOME-Autostart-enabled=true\n")
            .arg(*exec);
}

bool autostartEnabled()
{
    return QFileInfo::exists(autostartFile());
}

bool setAutostart(bool on, const QString &program, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString file = autostartFile();
    if (!on) {
        if (!QFileInfo::exists(file) || QFile::remove(file))
            return true;
        return fail(QStringLiteral("cannot remove %1").arg(file));
    }
    const std::optional<QString> entry = autostartEntry(program);
    if (!entry)
        return fail(QStringLiteral("the program's path %1 holds a control character, which "
                                   "an autostart entry cannot hold")
                            .arg(program));
    if (!QDir().mkpath(QFileInfo(file).path()))
        return fail(QStringLiteral("cannot create %1").arg(QFileInfo(file).path()));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(entry->toUtf8()) < 0 || !out.commit())
        return fail(QStringLiteral("cannot write %1: %2").arg(file, out.errorString()));
    return true;
}

} // namespace platform
