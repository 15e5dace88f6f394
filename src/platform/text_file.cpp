#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <iconv.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace platform {

namespace {

constexpr char kUtf8Bom[] = "\xEF\xBB\xBF";
constexpr qsizetype kUtf8BomSize = 3;
// How much of a file one read takes.
constexpr qsizetype kReadPiece = qsizetype{64} * 1024;
constexpr qint64 kMebibyte = qint64{1024} * 1024;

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

// What stands at a name that is no regular file, in words for the user ("フォルダ"…);
// empty for a regular file.
QString kindOf(mode_t mode)
{
    if (S_ISREG(mode))
        return {};
    if (S_ISDIR(mode))
        return QStringLiteral("フォルダ");
    if (S_ISFIFO(mode))
        return QStringLiteral("名前付きパイプ");
    if (S_ISSOCK(mode))
        return QStringLiteral("ソケット");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QStringLiteral("デバイス");
    return QStringLiteral("通常のファイルではないもの");
}

// Why a file of this kind and size is not read as text, in words for the user; empty
// when it may be read.
QString refusalOf(const struct stat &st, const QString &name, qint64 limit)
{
    if (const QString kind = kindOf(st.st_mode); !kind.isEmpty())
        return QStringLiteral("「%1」は%2なので、ファイルとして読み込めません。").arg(name, kind);
    if (st.st_size > limit)
        return QStringLiteral("「%1」は大きすぎるため読み込めません（%2 MB を超えています）。")
                .arg(name)
                .arg(static_cast<double>(limit) / kMebibyte);
    return {};
}

// Why a write could not start, in words for the user; empty when nothing stands in the way.
// Only a regular file is replaced (links followed): a save would put a file in the place
// of a pipe or a device, or, through a link, of /dev/zero itself.
QString reasonBeforeWriting(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("保存するファイルの名前がありません。");
    struct stat st
    {
    };
    if (::stat(QFile::encodeName(path).constData(), &st) == 0)
        if (const QString kind = kindOf(st.st_mode); !kind.isEmpty())
            return QStringLiteral("「%1」は%2なので、ファイルとして保存できません。")
                    .arg(QDir::toNativeSeparators(path), kind);
    const QFileInfo target(path);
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

// Why a file of this kind and size is not read as text, in words for the user; empty
// when it may be read.
} // namespace

QString decodeText(const QByteArray &bytes)
{
    QByteArrayView view(bytes);
    if (startsWithBom(bytes))
        view = view.sliced(kUtf8BomSize);
    return decodeWith(view, isValidUtf8(view));
}

TextFileReader::~TextFileReader()
{
    close();
}

void TextFileReader::close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
}

bool TextFileReader::open(const QString &path, qint64 limit)
{
    close();
    limit_ = std::max<qint64>(limit, 0);
    size_ = start_ = read_ = pos_ = 0;
    ended_ = true;
    buffer_.clear();
    bufferPos_ = 0;
    codePage_ = CodePage::Undecided;
    refused_ = false;
    error_.clear();
    const auto fail = [this](const QString &reason, bool refusal) {
        close();
        error_ = reason;
        refused_ = refusal;
        return false;
    };
    name_ = QDir::toNativeSeparators(path);
    const QString &name = name_;
    const auto cannotOpen = [&name](int error) {
        return QStringLiteral("「%1」を開けません（%2）。").arg(name, qt_error_string(error));
    };
    if (path.isEmpty())
        return fail(cannotOpen(ENOENT), false);

    // Looked at before it is opened, so that no device is opened at all; what was opened
    // is looked at again, in case the name has changed hands in between.
    const QByteArray native = QFile::encodeName(path);
    struct stat st
    {
    };
    if (::stat(native.constData(), &st) != 0)
        return fail(cannotOpen(errno), false);
    if (const QString refusal = refusalOf(st, name, limit_); !refusal.isEmpty())
        return fail(refusal, true);
    do {
        fd_ = ::open(native.constData(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    } while (fd_ < 0 && errno == EINTR);
    if (fd_ < 0)
        return fail(cannotOpen(errno), false);
    if (::fstat(fd_, &st) != 0)
        return fail(cannotOpen(errno), false);
    if (const QString refusal = refusalOf(st, name, limit_); !refusal.isEmpty())
        return fail(refusal, true);

    size_ = st.st_size;
    ended_ = false;
    while (buffer_.size() < kUtf8BomSize && fill()) { }
    if (!error_.isEmpty())
        return fail(error_, false);
    if (startsWithBom(buffer_))
        start_ = pos_ = bufferPos_ = kUtf8BomSize;
    return true;
}

// Appends the next piece of the file to the buffer; false at the end, at the limit or
// on a read error (error_ says why).
bool TextFileReader::fill()
{
    if (ended_)
        return false;
    const qint64 room = std::min<qint64>(kReadPiece, limit_ - read_);
    if (room <= 0) {
        ended_ = true;
        return false;
    }
    if (bufferPos_ > 0) {
        buffer_.remove(0, bufferPos_);
        bufferPos_ = 0;
    }
    const qsizetype had = buffer_.size();
    buffer_.resize(had + static_cast<qsizetype>(room));
    ssize_t got = 0;
    do {
        got = ::read(fd_, buffer_.data() + had, static_cast<size_t>(room));
    } while (got < 0 && errno == EINTR);
    if (got < 0)
        error_ = QStringLiteral("「%1」を読み込めません（%2）。")
                         .arg(name_, qt_error_string(errno));
    buffer_.resize(had + std::max<qsizetype>(got, 0));
    if (got <= 0) {
        ended_ = true;
        return false;
    }
    read_ += got;
    return true;
}

bool TextFileReader::atEnd() const
{
    return bufferPos_ >= buffer_.size() && ended_;
}

QByteArray TextFileReader::nextLine()
{
    qsizetype end = -1;
    for (;;) {
        end = buffer_.indexOf('\n', bufferPos_);
        if (end >= 0 || !fill())
            break;
    }
    const qsizetype next = end < 0 ? buffer_.size() : end + 1;
    if (end < 0)
        end = buffer_.size();
    if (end > bufferPos_ && buffer_.at(end - 1) == '\r')
        --end;
    QByteArray line = buffer_.sliced(bufferPos_, end - bufferPos_);
    pos_ += next - bufferPos_;
    bufferPos_ = next;
    // The buffer is kept filled, so that atEnd knows whether a line follows.
    if (bufferPos_ >= buffer_.size())
        fill();
    return line;
}

TextFileReader::CodePage TextFileReader::wholeFileCodePage() const
{
    // Decoded piece by piece; a sequence cut off by the end of the text is no UTF-8,
    // which the line end given after the last piece brings out.
    QStringDecoder decoder(QStringConverter::Utf8);
    QByteArray piece(kReadPiece, Qt::Uninitialized);
    for (qint64 at = start_; at < limit_;) {
        const auto want = static_cast<size_t>(std::min<qint64>(kReadPiece, limit_ - at));
        const ssize_t got = ::pread(fd_, piece.data(), want, at);
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        const QString text = decoder.decode(QByteArrayView(piece.constData(), got));
        Q_UNUSED(text);
        at += got;
    }
    const QString text = decoder.decode(QByteArrayView("\n"));
    Q_UNUSED(text);
    return decoder.hasError() ? CodePage::Cp932 : CodePage::Utf8;
}

QString TextFileReader::readLine()
{
    if (atEnd())
        return {};
    const QByteArray line = nextLine();
    const bool ascii = std::all_of(line.cbegin(), line.cend(),
                                   [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    if (ascii)
        return QString::fromLatin1(line);
    if (codePage_ == CodePage::Undecided)
        codePage_ = wholeFileCodePage();
    return decodeWith(line, codePage_ == CodePage::Utf8);
}

bool TextFileReader::readLineIs(QLatin1StringView text)
{
    if (atEnd())
        return false;
    return nextLine() == QByteArrayView(text.data(), text.size());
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
