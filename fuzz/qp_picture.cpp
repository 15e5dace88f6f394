// A picture opened as the viewer opens any file (the format chosen by the first
// bytes), turned as asked by the first byte, and saved as the wallpaper bitmap.
#include "qp/qp_picture.h"

#include "fuzz_support.h"
#include "platform/desktop/bitmap.h"

#include <QFileInfo>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size < 1)
        return 0;
    const qp::Rotation rotations[] = {qp::Rotation::None, qp::Rotation::Left, qp::Rotation::Right};
    const qp::Rotation rotation = rotations[data[0] % 3];
    const QString path
            = fuzz::writeScratchFile(QStringLiteral("picture"), fuzz::bytes(data + 1, size - 1));
    const QString bitmap = fuzz::scratchFolder() + QStringLiteral("/Qp_saved.bmp");
    QFile::remove(bitmap);

    qp::OpenPicture picture;
    QString error;
    if (!picture.open(path, rotation, &error)) {
        fuzz::check(!error.isEmpty() && !picture.isOpen(), "a refused picture without a reason");
        return 0;
    }
    // Large pictures cost time without reaching new code.
    if (qint64(picture.size().width()) * picture.size().height() > 512 * 512)
        return 0;
    if (!picture.save(bitmap, &error)) {
        fuzz::check(!error.isEmpty() && !QFileInfo::exists(bitmap), "a failed save left a bitmap");
        return 0;
    }
    const std::optional<platform::BmpHeader> header = platform::readBmpHeader(bitmap);
    fuzz::check(header && QSize(header->width, header->height) == picture.size(),
                "the bitmap is not the size of the picture");
    return 0;
}
