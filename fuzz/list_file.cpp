// The wallpaper list file: lines of the text reader, each parsed as an entry; every
// entry read must be written back as a line that reads as the same entry.
#include "fuzz_support.h"
#include "list/list_entry.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path
            = fuzz::writeScratchFile(QStringLiteral("list.txt"), fuzz::bytes(data, size));
    platform::TextFileReader reader;
    fuzz::check(reader.open(path, list::kListFileBytes), "scratch list not readable");
    if (!reader.atEnd())
        reader.readLine(); // the magic line
    while (!reader.atEnd()) {
        fuzz::check(reader.position() <= reader.size(), "reader past the end");
        const std::optional<QString> entry = list::parseListLine(reader.readLine());
        if (!entry)
            continue;
        fuzz::check(!list::isMarked(*entry), "a read entry is marked");
        const QString path = list::entryPath(*entry);
        const QString line = list::entryToListLine(*entry);
        const std::optional<QString> again = list::parseListLine(line);
        fuzz::check(again.has_value(), "a written entry does not read back");
        fuzz::check(list::entryPath(*again) == path, "the path changed on the way back");
        fuzz::check(list::entryMode(*again) == list::entryMode(*entry), "the mode changed");
        fuzz::check(list::entryRotation(*again) == list::entryRotation(*entry),
                    "the rotation changed");
    }
    fuzz::check(reader.position() >= reader.size(), "lines left unread");
    return 0;
}
