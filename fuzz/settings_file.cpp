// The settings file: every line after the magic line applied to the record. What the
// record writes must read back as the same record.
#include "core/settings_file.h"

#include "fuzz_support.h"
#include "platform/text_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path
            = fuzz::writeScratchFile(QStringLiteral("Kaleidon.ini"), fuzz::bytes(data, size));
    platform::TextFileReader reader;
    fuzz::check(reader.open(path, core::kSettingsFileBytes), "scratch settings not readable");
    if (!reader.atEnd())
        reader.readLine(); // the magic line
    QStringList lines;
    while (!reader.atEnd())
        lines << reader.readLine();

    const core::Settings settings = core::parseSettings(lines);
    fuzz::check(settings.patterns.size() <= core::kMaxUserPatterns, "too many patterns");

    const QStringList written = core::settingsFileLines(settings);
    fuzz::check(!written.isEmpty() && written.first() == core::kSettingsMagic, "no magic line");
    const core::Settings again = core::parseSettings(written.mid(1));
    fuzz::check(core::settingsFileLines(again) == written, "written settings read differently");
    return 0;
}
