#pragma once

#include <QSize>
#include <QString>
#include <QtGui/qrgb.h>
#include <cstdint>
#include <memory>
#include <optional>

namespace platform {

// What a BMP file's headers say, read without touching the pixels.
struct BmpHeader
{
    int width = 0;
    int height = 0; // absolute value; topDown tells the row order
    bool topDown = false;
    int bitCount = 0;
    uint32_t compression = 0;
    uint32_t headerSize = 0;
    qint64 dataOffset = 0;
};

// The headers of a BMP file (BITMAPCOREHEADER, BITMAPINFOHEADER and its later
// versions); nullopt when the file is no readable BMP or its size makes no sense.
std::optional<BmpHeader> readBmpHeader(const QString &path);

// Whether every row of an uncompressed bitmap with these headers lies inside a file of
// fileSize bytes (rows padded to 4 bytes). Holds for any header: no product overflows.
bool bmpRowsFit(const BmpHeader &header, qint64 fileSize);

// A picture that gives out its pixels a row span at a time, so the desktop copies
// only what the screen shows. An uncompressed BMP is read straight from the file;
// anything else the image plugins read is decoded once.
class BitmapRows
{
public:
    virtual ~BitmapRows() = default;

    // nullptr when the file cannot be read as a picture.
    static std::unique_ptr<BitmapRows> open(const QString &path);

    QSize size() const { return size_; }

    // Pixels [x, x + count) of row y (rows counted from the top) as opaque 0xffRRGGBB.
    // False on a read error.
    virtual bool readSpan(int y, int x, int count, QRgb *out) = 0;

protected:
    explicit BitmapRows(QSize size) : size_(size) { }

private:
    QSize size_;
};

} // namespace platform
