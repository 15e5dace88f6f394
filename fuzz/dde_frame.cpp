// The DDE frame reader: a byte stream from a peer cut into messages. However the
// stream arrives in pieces, the same messages come out; each message framed again
// reads back as itself.
#include "platform/dde_frame.h"

#include "fuzz_support.h"

#include <QStringList>

namespace {

struct Outcome
{
    QStringList messages;
    bool invalid = false;
};

// Feeds the stream in pieces of the given size (0: all at once).
Outcome readStream(QByteArrayView stream, qsizetype piece)
{
    Outcome outcome;
    platform::DdeFrameReader reader;
    qsizetype at = 0;
    while (!outcome.invalid) {
        const qsizetype take
                = piece == 0 ? stream.size() - at : std::min(piece, stream.size() - at);
        reader.append(stream.sliced(at, take).toByteArray());
        at += take;
        QString message;
        platform::DdeFrameReader::Status status;
        while ((status = reader.next(&message)) == platform::DdeFrameReader::Status::Message)
            outcome.messages << message;
        if (status == platform::DdeFrameReader::Status::Invalid) {
            fuzz::check(!reader.error().isEmpty(), "an invalid stream without a reason");
            outcome.invalid = true;
        }
        if (at == stream.size())
            break;
    }
    return outcome;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const QByteArrayView stream = fuzz::bytes(data + 1, size - 1);
    const Outcome whole = readStream(stream, 0);
    const Outcome pieces = readStream(stream, 1 + data[0] % 16);
    fuzz::check(whole.messages == pieces.messages, "pieces give other messages");
    fuzz::check(whole.invalid == pieces.invalid, "pieces give another verdict");

    for (const QString &message : whole.messages) {
        const platform::DdeMessage split = platform::splitDdeMessage(message);
        fuzz::check(message.startsWith(split.verb), "the verb is not the message's start");
        const std::optional<QByteArray> frame = platform::encodeDdeFrame(message);
        fuzz::check(frame.has_value(), "a message read does not fit a frame");
        // A byte order mark at the start of a frame is not part of the message.
        const Outcome back = readStream(*frame, 0);
        const QString expected
                = message.startsWith(QChar::ByteOrderMark) ? message.mid(1) : message;
        fuzz::check(!back.invalid && back.messages == QStringList{expected},
                    "a framed message reads back differently");
    }
    return 0;
}
