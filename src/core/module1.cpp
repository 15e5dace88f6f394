#include "core/module1.h"

#include "core/settings_file.h"
#include "platform/registry_store.h"
#include "platform/text_file.h"

#include <QFileInfo>
#include <QLocale>
#include <cmath>

namespace core {

namespace {

// RegQueryValueExA's buffer, its terminating NUL included.
constexpr qsizetype kRegBufferBytes = 1024;

bool isBlank(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n';
}

bool isDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

} // namespace

QString DirPart(const QString &path)
{
    return path.left(path.lastIndexOf(u'/') + 1);
}

QString FilePart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'/') + 1);
}

QString WithSlash(const QString &folder)
{
    return folder.endsWith(u'/') ? folder : folder + u'/';
}

QString ExtPart(const QString &path)
{
    return path.mid(path.lastIndexOf(u'.') + 1);
}

QString StripExt(const QString &path)
{
    const QString file = FilePart(path);
    const qsizetype dot = file.lastIndexOf(u'.');
    if (dot < 0)
        return path;
    return DirPart(path) + file.left(dot);
}

QString TrimmedOf(const QString &text, bool (*blank)(QChar))
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && blank(text.at(begin)))
        ++begin;
    while (end > begin && blank(text.at(end - 1)))
        --end;
    return text.sliced(begin, end - begin);
}

double Val(const QString &text)
{
    // Collect the characters of the number with the blanks left out, then convert.
    QString number;
    qsizetype i = 0;
    const auto skipBlanks = [&] {
        while (i < text.size() && isBlank(text.at(i)))
            ++i;
    };
    const auto takeDigits = [&] {
        bool any = false;
        for (skipBlanks(); i < text.size() && isDigit(text.at(i)); skipBlanks()) {
            number += text.at(i++);
            any = true;
        }
        return any;
    };

    skipBlanks();
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
        number += text.at(i++);
    bool mantissa = takeDigits();
    if (i < text.size() && text.at(i) == u'.') {
        ++i;
        number += u'.';
        mantissa = takeDigits() || mantissa;
    }
    if (!mantissa)
        return 0;
    if (i < text.size() && (text.at(i) == u'e' || text.at(i) == u'E')) {
        const qsizetype mark = i;
        const qsizetype length = number.size();
        ++i;
        number += u'e';
        skipBlanks();
        if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-'))
            number += text.at(i++);
        if (!takeDigits()) {
            i = mark;
            number.truncate(length);
        }
    }
    bool ok = false;
    const double value = QLocale::c().toDouble(number, &ok);
    if (ok || std::isinf(value))
        return value;
    return 0; // underflow
}

int16_t ToInt16(double value)
{
    if (std::isnan(value))
        return 0;
    if (value <= -32768.0)
        return -32768;
    if (value >= 32767.0)
        return 32767;
    return static_cast<int16_t>(std::nearbyint(value));
}

int16_t ReadCount(const QString &file)
{
    if (!QFileInfo(file).isFile())
        return 0;
    platform::TextFileReader reader;
    if (!reader.open(file, kSettingsFileBytes))
        return 0;
    return ToInt16(Val(reader.readLine()));
}

int16_t WriteCount(const QString &file, int16_t n)
{
    platform::writeTextFile(file, {QString::number(n)});
    return n;
}

QString RegReadString(uint32_t root, const QString &key, const QString &name)
{
    if (root != platform::HKEY_CURRENT_USER)
        return {};
    const std::optional<QString> value = platform::RegistryStore().value(key, name);
    if (!value || value->toUtf8().size() >= kRegBufferBytes)
        return {};
    // The buffer's text ends at its first NUL.
    const qsizetype nul = value->indexOf(QChar(0));
    return nul < 0 ? *value : value->left(nul);
}

bool RegWriteString(uint32_t root, const QString &key, const QString &name, const QString &text)
{
    if (root != platform::HKEY_CURRENT_USER)
        return false;
    return platform::RegistryStore().setValue(key, name, text);
}

} // namespace core
