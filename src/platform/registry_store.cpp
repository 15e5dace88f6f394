#include "platform/registry_store.h"

#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QList>
#include <QStandardPaths>
#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

namespace {

constexpr char kHeader[] = "REGEDIT4";
constexpr char kRoot[] = "HKEY_CURRENT_USER";

struct Value
{
    QString name;
    QString data;
};

struct Key
{
    QString name;
    QList<Value> values;
};

using Hive = QList<Key>;

bool sameName(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Key paths are relative to the root: no backslash at either end.
QString normalKey(const QString &key)
{
    qsizetype first = 0;
    qsizetype last = key.size();
    while (first < last && key.at(first) == u'\\')
        ++first;
    while (last > first && key.at(last - 1) == u'\\')
        --last;
    return key.mid(first, last - first);
}

// A key name must fit on its section line.
bool isStorableKey(const QString &key)
{
    return !key.contains(u'\n') && !key.contains(u'\r') && !key.contains(QChar(0));
}

// Finds by name without case, in a const or a changeable list of keys or values.
template<typename List>
auto findNamed(List &list, QStringView name) -> decltype(&*list.begin())
{
    for (auto &item : list) {
        if (sameName(item.name, name))
            return &item;
    }
    return nullptr;
}

void setIn(Hive &hive, const QString &keyName, const QString &name, const QString &data)
{
    Key *key = findNamed(hive, keyName);
    if (!key) {
        hive.append(Key{keyName, {}});
        key = &hive.last();
    }
    if (Value *value = findNamed(key->values, name))
        value->data = data;
    else
        key->values.append(Value{name, data});
}

Hive desktopDefaults()
{
    Hive hive;
    setIn(hive, QStringLiteral("Control Panel\\desktop"), QStringLiteral("Wallpaper"),
          QStringLiteral("(None)"));
    setIn(hive, QStringLiteral("Control Panel\\desktop"), QStringLiteral("TileWallpaper"),
          QStringLiteral("0"));
    setIn(hive, QStringLiteral("Control Panel\\Colors"), QStringLiteral("Background"),
          QStringLiteral("0 128 128"));
    return hive;
}

// Strings are quoted; backslash, quote, CR, LF and NUL are escaped so every
// string survives the line-based file.
QString quoted(const QString &text)
{
    QString out;
    out.reserve(text.size() + 2);
    out += u'"';
    for (const QChar c : text) {
        switch (c.unicode()) {
        case u'\\':
            out += QLatin1String("\\\\");
            break;
        case u'"':
            out += QLatin1String("\\\"");
            break;
        case u'\n':
            out += QLatin1String("\\n");
            break;
        case u'\r':
            out += QLatin1String("\\r");
            break;
        case 0:
            out += QLatin1String("\\0");
            break;
        default:
            out += c;
        }
    }
    out += u'"';
    return out;
}

// Reads a quoted string starting at line[pos]; pos ends after the closing quote.
bool readQuoted(QStringView line, qsizetype &pos, QString &out)
{
    if (pos >= line.size() || line.at(pos) != u'"')
        return false;
    out.clear();
    for (qsizetype i = pos + 1; i < line.size(); ++i) {
        const QChar c = line.at(i);
        if (c == u'"') {
            pos = i + 1;
            return true;
        }
        if (c != u'\\' || i + 1 == line.size()) {
            out += c;
            continue;
        }
        const QChar next = line.at(++i);
        switch (next.unicode()) {
        case u'\\':
        case u'"':
            out += next;
            break;
        case u'n':
            out += u'\n';
            break;
        case u'r':
            out += u'\r';
            break;
        case u'0':
            out += QChar(0);
            break;
        default:
            out += c;
            out += next;
        }
    }
    return false;
}

// A `"Name"="data"` or `@="data"` line; false for anything else.
bool parseValueLine(QStringView line, Value &value)
{
    qsizetype pos = 0;
    if (line.startsWith(u'@')) {
        value.name.clear();
        pos = 1;
    } else if (!readQuoted(line, pos, value.name)) {
        return false;
    }
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    if (pos >= line.size() || line.at(pos) != u'=')
        return false;
    ++pos;
    while (pos < line.size() && line.at(pos).isSpace())
        ++pos;
    if (!readQuoted(line, pos, value.data))
        return false;
    return line.sliced(pos).trimmed().isEmpty();
}

// The key of a section line of our root; nullopt for another root or a deletion.
std::optional<QString> parseSection(QStringView line)
{
    const QStringView inner = line.sliced(1, line.size() - 2);
    const QLatin1StringView root(kRoot);
    if (!inner.startsWith(root, Qt::CaseInsensitive))
        return std::nullopt;
    const QStringView rest = inner.sliced(root.size());
    if (rest.isEmpty())
        return QString();
    if (rest.at(0) != u'\\')
        return std::nullopt;
    return normalKey(rest.sliced(1).toString());
}

// Lines that cannot be read are skipped, so a damaged file still gives what it can.
Hive parse(const QByteArray &bytes)
{
    Hive hive;
    Key *current = nullptr;
    const QStringList lines = decodeText(bytes).split(u'\n');
    for (const QString &raw : lines) {
        const QStringView line = QStringView(raw).trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            current = nullptr;
            if (const std::optional<QString> name = parseSection(line)) {
                current = findNamed(hive, *name);
                if (!current) {
                    hive.append(Key{*name, {}});
                    current = &hive.last();
                }
            }
            continue;
        }
        Value value;
        if (current && parseValueLine(line, value)) {
            if (Value *existing = findNamed(current->values, value.name))
                existing->data = value.data;
            else
                current->values.append(value);
        }
    }
    return hive;
}

// The store's lines, each to be ended by CR LF as the registry editor writes them.
QStringList serialize(const Hive &hive)
{
    QStringList lines = {QLatin1String(kHeader), QString()};
    for (const Key &key : hive) {
        QString section = QStringLiteral("[") + QLatin1String(kRoot);
        if (!key.name.isEmpty())
            section += u'\\' + key.name;
        lines.append(section + u']');
        for (const Value &value : key.values) {
            const QString name = value.name.isEmpty() ? QStringLiteral("@") : quoted(value.name);
            lines.append(name + u'=' + quoted(value.data));
        }
        lines.append(QString());
    }
    return lines;
}

// An advisory lock on the file beside the store, held while the object lives.
class StoreLock
{
public:
    StoreLock(const QString &path, bool exclusive)
    {
        const QByteArray name = QFile::encodeName(path);
        fd_ = ::open(name.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
        if (fd_ < 0 && !exclusive)
            fd_ = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
        if (fd_ < 0)
            return;
        int result = 0;
        do {
            result = ::flock(fd_, exclusive ? LOCK_EX : LOCK_SH);
        } while (result != 0 && errno == EINTR);
        locked_ = result == 0;
    }
    ~StoreLock()
    {
        if (fd_ >= 0)
            ::close(fd_); // releases the lock
    }
    StoreLock(const StoreLock &) = delete;
    StoreLock &operator=(const StoreLock &) = delete;

    bool locked() const { return locked_; }

private:
    int fd_ = -1;
    bool locked_ = false;
};

QString lockPath(const QString &storePath)
{
    return storePath + QStringLiteral(".lock");
}

struct Loaded
{
    Hive hive;
    QByteArray bytes; // the file as read; empty when it was missing
    bool exists = false;
};

// A missing store holds the desktop's defaults; nullopt when the file cannot be read.
std::optional<Loaded> load(const QString &path)
{
    QFile file(path);
    if (!file.exists())
        return Loaded{desktopDefaults(), {}, false};
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    Loaded loaded;
    loaded.bytes = file.readAll();
    if (file.error() != QFileDevice::NoError)
        return std::nullopt;
    loaded.hive = parse(loaded.bytes);
    loaded.exists = true;
    return loaded;
}

// Reads the store under a shared lock (without one when the lock file cannot be
// opened: the store is only ever replaced whole, so a read never sees half a file).
Hive readShared(const QString &path)
{
    const StoreLock lock(lockPath(path), false);
    std::optional<Loaded> loaded = load(path);
    return loaded ? std::move(loaded->hive) : Hive();
}

} // namespace

RegistryStore::RegistryStore(QString filePath) : filePath_(std::move(filePath)) { }

QString RegistryStore::defaultPath()
{
    const QString config = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
    return QDir(config).filePath(QStringLiteral("kaleidon/user.reg"));
}

std::optional<QString> RegistryStore::value(const QString &key, const QString &name) const
{
    const Hive hive = readShared(filePath_);
    const Key *found = findNamed(hive, normalKey(key));
    if (!found)
        return std::nullopt;
    const Value *value = findNamed(found->values, name);
    return value ? std::optional<QString>(value->data) : std::nullopt;
}

bool RegistryStore::setValue(const QString &key, const QString &name, const QString &data)
{
    const QString keyName = normalKey(key);
    if (!isStorableKey(keyName) || filePath_.isEmpty())
        return false;
    if (!QDir().mkpath(QFileInfo(filePath_).absolutePath()))
        return false;
    const StoreLock lock(lockPath(filePath_), true);
    if (!lock.locked())
        return false;
    std::optional<Loaded> loaded = load(filePath_);
    if (!loaded)
        return false;
    setIn(loaded->hive, keyName, name, data);
    const QStringList lines = serialize(loaded->hive);
    if (loaded->exists
        && (lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n")).toUtf8() == loaded->bytes)
        return true;
    return writeTextFile(filePath_, lines, LineEnd::CrLf);
}

bool RegistryStore::keyExists(const QString &key) const
{
    const QString keyName = normalKey(key);
    if (keyName.isEmpty())
        return true;
    const QString parentOf = keyName + u'\\';
    const Hive hive = readShared(filePath_);
    for (const Key &stored : hive) {
        if (sameName(stored.name, keyName) || stored.name.startsWith(parentOf, Qt::CaseInsensitive))
            return true;
    }
    return false;
}

} // namespace platform
