#include "platform/autostart.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

namespace platform {

namespace {

QString autostartFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
            + QStringLiteral("/autostart");
}

// Removes the file when it is there; false when it stays.
bool removeIfThere(const QString &file)
{
    return !QFileInfo::exists(file) || QFile::remove(file);
}

} // namespace

QString autostartFile()
{
    return autostartFolder() + QStringLiteral("/io.github.kaleidon.Kaleidon.desktop");
}

QString oldAutostartFile()
{
    return autostartFolder() + QStringLiteral("/kaleidon.desktop");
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
    return QFileInfo::exists(autostartFile()) || QFileInfo::exists(oldAutostartFile());
}

bool setAutostart(bool on, const QString &program, QString *error)
{
    const auto fail = [error](const QString &why) {
        if (error)
            *error = why;
        return false;
    };
    const QString file = autostartFile();
    const QString oldFile = oldAutostartFile();
    if (!on) {
        for (const QString &entry : {file, oldFile})
            if (!removeIfThere(entry))
                return fail(QStringLiteral("%1 を消せません。").arg(entry));
        return true;
    }
    const std::optional<QString> entry = autostartEntry(program);
    if (!entry)
        return fail(QStringLiteral("ﾌﾟﾛｸﾞﾗﾑのﾊﾟｽ %1 には制御文字があるため、自動起動の設定に"
                                   "書けません。")
                            .arg(program));
    if (!QDir().mkpath(QFileInfo(file).path()))
        return fail(QStringLiteral("ﾌｫﾙﾀﾞ %1 を作れません。").arg(QFileInfo(file).path()));
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(entry->toUtf8()) < 0 || !out.commit())
        return fail(QStringLiteral("%1 に書き込めません（%2）。").arg(file, out.errorString()));
    // The old entry would start a second Kaleidon at login.
    if (!removeIfThere(oldFile))
        return fail(QStringLiteral("古い %1 を消せません。").arg(oldFile));
    return true;
}

} // namespace platform
