#pragma once

#include <QByteArray>
#include <QString>
#include <optional>

namespace platform {

// A DDE message on the wire: a 4-byte big-endian length, then that many bytes of UTF-8.
inline constexpr qsizetype kDdeMaxFrameBytes = qsizetype{1024} * 1024;

// The frame for a message; empty when the message is longer than a frame may be.
std::optional<QByteArray> encodeDdeFrame(const QString &message);

// Splits a byte stream into messages. A length over the limit or bytes that are not
// UTF-8 make the stream invalid for good: the connection must be closed.
class DdeFrameReader
{
public:
    enum class Status { NeedMore, Message, Invalid };

    void append(const QByteArray &bytes);
    // The next complete message, if any.
    Status next(QString *message);
    bool hasPartialFrame() const { return !buffer_.isEmpty(); }
    QString error() const { return error_; }

private:
    QByteArray buffer_;
    QString error_;
};

// Splits a message into its verb and the rest ("EXECUTE [a][b]" -> "EXECUTE", "[a][b]").
struct DdeMessage
{
    QString verb;
    QString argument;
};
DdeMessage splitDdeMessage(const QString &message);

} // namespace platform
