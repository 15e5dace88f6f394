// The saved bitmap as the wallpaper step measures it, and as the desktop reads its rows.
#include "changer/write_placement.h"
#include "fuzz_support.h"
#include "platform/desktop/bitmap.h"

#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString path
            = fuzz::writeScratchFile(QStringLiteral("Qp_saved.bmp"), fuzz::bytes(data, size));
    if (const std::optional<QSize> measured = changer::readBitmapSize(path))
        fuzz::check(measured->width() > 0 && measured->height() > 0, "a size without pixels");

    const std::unique_ptr<platform::BitmapRows> rows = platform::BitmapRows::open(path);
    if (!rows)
        return 0;
    const QSize picture = rows->size();
    fuzz::check(picture.width() > 0 && picture.height() > 0, "rows of a picture without pixels");
    // The first and last rows, and a span in the middle, as the desktop asks for them.
    const int count = std::min(picture.width(), 4096);
    std::vector<QRgb> span(static_cast<size_t>(count));
    rows->readSpan(0, 0, count, span.data());
    rows->readSpan(picture.height() - 1, picture.width() - count, count, span.data());
    rows->readSpan(picture.height() / 2, picture.width() / 3,
                   std::min(count, picture.width() - picture.width() / 3), span.data());
    return 0;
}
