#include "platform/dde_frame.h"

#include <QStringDecoder>
#include <algorithm>

namespace platform {

std::optional<QByteArray> encodeDdeFrame(const QString &message)
{
    const QByteArray body = message.toUtf8();
    if (body.size() > kDdeMaxFrameBytes)
        return std::nullopt;
    const auto length = static_cast<quint32>(body.size());
    QByteArray frame;
    frame.reserve(4 + body.size());
    frame.append(static_cast<char>((length >> 24) & 0xff));
    frame.append(static_cast<char>((length >> 16) & 0xff));
    frame.append(static_cast<char>((length >> 8) & 0xff));
    frame.append(static_cast<char>(length & 0xff));
    frame.append(body);
    return frame;
}

namespace {

// A buffer that has held more than this keeps no spare room once it is empty again.
constexpr qsizetype kSpareBytes = qsizetype{64} * 1024;

quint32 frameLength(const QByteArray &buffer)
{
    const auto byte = [&buffer](int i) {
        return static_cast<quint32>(static_cast<uchar>(buffer[i]));
    };
    return (byte(0) << 24) | (byte(1) << 16) | (byte(2) << 8) | byte(3);
}

} // namespace

void DdeFrameReader::append(const QByteArray &bytes)
{
    // A large frame under way gets its room at once rather than in doublings, so what
    // a connection holds stays near the frame limit.
    if (buffer_.size() >= 4 && buffer_.size() + bytes.size() > kSpareBytes) {
        const quint32 length = frameLength(buffer_);
        if (length <= static_cast<quint32>(kDdeMaxFrameBytes))
            buffer_.reserve(std::max(buffer_.size() + bytes.size(), 4 + qsizetype{length}));
    }
    buffer_.append(bytes);
}

DdeFrameReader::Status DdeFrameReader::next(QString *message)
{
    if (!error_.isEmpty())
        return Status::Invalid;
    if (buffer_.size() < 4)
        return Status::NeedMore;
    const quint32 length = frameLength(buffer_);
    if (length > static_cast<quint32>(kDdeMaxFrameBytes)) {
        error_ = QStringLiteral("frame of %1 bytes is over the limit").arg(length);
        buffer_.clear();
        return Status::Invalid;
    }
    if (buffer_.size() < 4 + static_cast<qsizetype>(length))
        return Status::NeedMore;
    // A byte order mark that begins the message is a character of it, kept as sent.
    QStringDecoder decoder(QStringDecoder::Utf8,
                           QStringDecoder::Flag::Stateless
                                   | QStringDecoder::Flag::ConvertInitialBom);
    QString text = decoder(QByteArrayView(buffer_).sliced(4, length));
    if (decoder.hasError()) {
        error_ = QStringLiteral("frame is not UTF-8");
        buffer_.clear();
        return Status::Invalid;
    }
    buffer_.remove(0, 4 + length);
    if (buffer_.isEmpty() && buffer_.capacity() > kSpareBytes)
        buffer_ = QByteArray();
    *message = std::move(text);
    return Status::Message;
}

DdeMessage splitDdeMessage(const QString &message)
{
    const qsizetype space = message.indexOf(QLatin1Char(' '));
    if (space < 0)
        return {message, {}};
    return {message.left(space), message.mid(space + 1)};
}

} // namespace platform
