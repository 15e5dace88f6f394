#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <cerrno>
#include <iconv.h>
#include <memory>
#include <vector>

namespace platform {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype kUtf8BomSize = 3;

bool startsWithBom(const QByteArray &bytes)
{
    return bytes.startsWith(QByteArrayView(kUtf8Bom, kUtf8BomSize));
}

bool isValidUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString text = decoder.decode(bytes);
    Q_UNUSED(text);
    return !decoder.hasError();
}

struct IconvCloser
{
    void operator()(void *handle) const { iconv_close(static_cast<iconv_t>(handle)); }
};

// CP932 (not SHIFT_JIS, which maps 0x5C, ～ and － to other characters). A byte
// sequence that is not CP932 becomes U+FFFD and decoding goes on after it.
QString decodeCp932(QByteArrayView bytes)
{
    constexpr const char *utf16 = Q_BYTE_ORDER == Q_LITTLE_ENDIAN ? "UTF-16LE" : "UTF-16BE";
    const iconv_t raw = iconv_open(utf16, "CP932");
    // NOLINTNEXTLINE(performance-no-int-to-ptr): iconv_open's failure value is (iconv_t)-1.
    if (raw == reinterpret_cast<iconv_t>(-1))
        return QString::fromLatin1(bytes);
    const std::unique_ptr<void, IconvCloser> handle(raw);

    QString result;
    result.reserve(bytes.size());
    char16_t buffer[1024];
    char *in = const_cast<char *>(bytes.data());
    auto inLeft = static_cast<size_t>(bytes.size());
    while (inLeft > 0) {
        char *out = reinterpret_cast<char *>(buffer);
        size_t outLeft = sizeof(buffer);
        const size_t done = iconv(raw, &in, &inLeft, &out, &outLeft);
        const int failure = done == static_cast<size_t>(-1) ? errno : 0;
        result.append(QStringView(
                buffer, static_cast<qsizetype>((sizeof(buffer) - outLeft) / sizeof(char16_t))));
        if (failure == EILSEQ) {
            result.append(QChar::ReplacementCharacter);
            ++in;
            --inLeft;
        } else if (failure == EINVAL) {
            // A lead byte cut off by the end of the text.
            result.append(QChar::ReplacementCharacter);
            break;
        } else if (failure != 0 && failure != E2BIG) {
            break;
        }
    }
    return result;
}

// A byte order mark inside the text (a second one after the file's, or at the start
// of a line) is a character of it: QString::fromUtf8 would drop it.
QString decodeUtf8(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringConverter::Utf8,
                           QStringConverter::Flag::Stateless
                                   | QStringConverter::Flag::ConvertInitialBom);
    return decoder.decode(bytes);
}

QString decodeWith(QByteArrayView bytes, bool utf8)
{
    return utf8 ? decodeUtf8(bytes) : decodeCp932(bytes);
}

// Why a write could not start, in words for the user; empty when nothing stands in the way.
QString reasonBeforeWriting(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("保存するファイルの名前がありません。");
    const QFileInfo target(path);
    if (target.isDir())
        return QStringLiteral("「%1」はフォルダなので、ファイルとして保存できません。")
                .arg(QDir::toNativeSeparators(path));
    const QFileInfo folder(target.absolutePath());
    if (!folder.isDir())
        return QStringLiteral("保存先のフォルダ「%1」がありません。")
                .arg(QDir::toNativeSeparators(folder.filePath()));
    return {};
}

QString writeFailure(const QString &path, const QSaveFile &file, int systemError)
{
    const QString name = QDir::toNativeSeparators(path);
    switch (systemError) {
    case EACCES:
    case EPERM:
        return QStringLiteral("「%1」に書き込む権限がありません。").arg(name);
    case EROFS:
        return QStringLiteral("「%1」は読み取り専用の場所にあるため保存できません。").arg(name);
    case ENOSPC:
    case EDQUOT:
        return QStringLiteral("ディスクの空きが足りないため「%1」を保存できません。").arg(name);
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎるため「%1」を保存できません。").arg(name);
    default:
        return QStringLiteral("「%1」を保存できません（%2）。").arg(name, file.errorString());
    }
}

} // namespace

QString decodeText(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (startsWithBom(bytes))
        view = view.sliced(kUtf8BomSize);
    return decodeWith(view, isValidUtf8(view));
}

bool TextFileReader::open(const QString &path)
{
    bytes_.clear();
    pos_ = 0;
    utf8_ = true;
    error_.clear();
    QFile file(path);
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        error_ = QStringLiteral("「%1」を開けません（%2）。")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        return false;
    }
    bytes_ = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        error_ = QStringLiteral("「%1」を読み込めません（%2）。")
                         .arg(QDir::toNativeSeparators(path), file.errorString());
        bytes_.clear();
        return false;
    }
    if (startsWithBom(bytes_))
        pos_ = kUtf8BomSize;
    utf8_ = isValidUtf8(QByteArrayView(bytes_).sliced(pos_));
    return true;
}

bool TextFileReader::atEnd() const
{
    return pos_ >= bytes_.size();
}

QString TextFileReader::readLine()
{
    if (atEnd())
        return {};
    qsizetype end = bytes_.indexOf('\n', pos_);
    const qsizetype next = end < 0 ? bytes_.size() : end + 1;
    if (end < 0)
        end = bytes_.size();
    if (end > pos_ && bytes_.at(end - 1) == '\r')
        --end;
    QString line = decodeWith(QByteArrayView(bytes_).sliced(pos_, end - pos_), utf8_);
    pos_ = next;
    return line;
}

bool writeTextFile(const QString &path, const QStringList &lines, LineEnd lineEnd, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    if (const QString reason = reasonBeforeWriting(path); !reason.isEmpty())
        return fail(reason);

    const QByteArray end = lineEnd == LineEnd::CrLf ? QByteArray("\r\n") : QByteArray("\n");
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += end;
    }

    // Unbuffered, so a short write shows at once: a failed flush at commit would be
    // taken for success.
    QSaveFile file(path);
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered))
        return fail(writeFailure(path, file, errno));
    if (file.write(bytes) != bytes.size() || file.error() != QFileDevice::NoError) {
        const int systemError = errno;
        file.cancelWriting();
        return fail(writeFailure(path, file, systemError));
    }
    errno = 0;
    if (!file.commit())
        return fail(writeFailure(path, file, errno));
    if (error)
        error->clear();
    return true;
}

bool writeTextFiles(const QList<TextFileContent> &files, LineEnd lineEnd, QString *error)
{
    const auto fail = [error](const QString &reason) {
        if (error)
            *error = reason;
        return false;
    };
    for (const TextFileContent &content : files)
        if (const QString reason = reasonBeforeWriting(content.path); !reason.isEmpty())
            return fail(reason);

    const QByteArray end = lineEnd == LineEnd::CrLf ? QByteArray("\r\n") : QByteArray("\n");
    std::vector<std::unique_ptr<QSaveFile>> written;
    for (const TextFileContent &content : files) {
        QByteArray bytes;
        for (const QString &line : content.lines) {
            bytes += line.toUtf8();
            bytes += end;
        }
        auto file = std::make_unique<QSaveFile>(content.path);
        errno = 0;
        // Unbuffered, so a short write shows at once. The temporary files of those
        // already written are removed when the set is given up.
        if (!file->open(QIODevice::WriteOnly | QIODevice::Unbuffered))
            return fail(writeFailure(content.path, *file, errno));
        if (file->write(bytes) != bytes.size() || file->error() != QFileDevice::NoError) {
            const int systemError = errno;
            file->cancelWriting();
            return fail(writeFailure(content.path, *file, systemError));
        }
        if (content.executable) {
            const QFileDevice::Permissions p = file->permissions();
            QFileDevice::Permissions run;
            if (p & QFileDevice::ReadOwner)
                run |= QFileDevice::ExeOwner | QFileDevice::ExeUser;
            if (p & QFileDevice::ReadGroup)
                run |= QFileDevice::ExeGroup;
            if (p & QFileDevice::ReadOther)
                run |= QFileDevice::ExeOther;
            file->setPermissions(p | run);
        }
        written.push_back(std::move(file));
    }
    for (size_t i = 0; i < written.size(); ++i) {
        errno = 0;
        if (!written[i]->commit())
            return fail(writeFailure(files.at(static_cast<qsizetype>(i)).path, *written[i], errno));
    }
    if (error)
        error->clear();
    return true;
}

} // namespace platform
