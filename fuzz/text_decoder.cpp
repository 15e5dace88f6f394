// The text decoder of every text file the program reads: UTF-8, else CP932.
#include "fuzz_support.h"
#include "platform/text_file.h"

#include <QStringDecoder>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size).toByteArray();
    const QString text = platform::decodeText(input);

    // Valid UTF-8 comes back byte for byte once written again (a leading BOM dropped).
    const QByteArrayView body = input.startsWith("\xEF\xBB\xBF") ? QByteArrayView(input).sliced(3)
                                                                 : QByteArrayView(input);
    QStringDecoder utf8(QStringConverter::Utf8, QStringConverter::Flag::Stateless);
    const QString asUtf8 = utf8.decode(body);
    if (!utf8.hasError())
        fuzz::check(text.toUtf8() == body, "valid UTF-8 does not round-trip");
    else
        // Legacy bytes never decode to less text than one character per two bytes.
        fuzz::check(text.size() * 2 >= body.size(), "CP932 text lost bytes");
    return 0;
}
