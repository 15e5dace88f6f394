// The registry store: a user.reg file of any content, read, then written through. A
// value written reads back as written, and the values already there stay as they were.
#include "platform/registry_store.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArrayView input = fuzz::bytes(data, size);
    const QString path = fuzz::writeScratchFile(QStringLiteral("user.reg"), input);
    platform::RegistryStore store(path);

    const QString desktop = QStringLiteral("Control Panel\\desktop");
    const std::optional<QString> wallpaper = store.value(desktop, QStringLiteral("Wallpaper"));
    store.keyExists(QStringLiteral("Control Panel"));

    // The last bytes of the input, as text with any character in it, are the new value.
    const QString written = QString::fromUtf8(input.last(std::min<qsizetype>(input.size(), 24)));
    const QString key = QStringLiteral("\\Software\\Kaleidon\\Fuzz\\");
    fuzz::check(store.setValue(key, QStringLiteral("A \"name\"\\"), written),
                "the store could not be written");
    fuzz::check(store.value(key, QStringLiteral("a \"NAME\"\\")) == written,
                "a written value reads back differently");
    fuzz::check(store.keyExists(QStringLiteral("software\\kaleidon")), "a written key is missing");
    fuzz::check(store.value(desktop, QStringLiteral("Wallpaper")) == wallpaper,
                "a write changed another value");
    return 0;
}
