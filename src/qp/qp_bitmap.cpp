#include "qp/qp_bitmap.h"

#include "qp/qp_memory.h"

#include <QFileInfo>
#include <QtEndian>
#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <thread>
#include <unistd.h>
#include <vector>

namespace qp {

namespace {

QByteArray bitmapHeader(int width, int height, quint32 imageBytes)
{
    QByteArray header(kBitmapHeaderBytes, '\0');
    char *h = header.data();
    const auto put32 = [h](int at, quint32 v) {
        qToLittleEndian<quint32>(v, h + at);
    };
    const auto put16 = [h](int at, quint16 v) {
        qToLittleEndian<quint16>(v, h + at);
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, kBitmapHeaderBytes + imageBytes);
    put32(10, kBitmapHeaderBytes);
    put32(14, 40);
    put32(18, static_cast<quint32>(width));
    put32(22, static_cast<quint32>(height)); // positive: rows bottom-up
    put16(26, 1);
    put16(28, 24);
    put32(30, 0); // BI_RGB
    put32(34, imageBytes);
    put32(38, 2835); // 72 dpi
    put32(42, 2835);
    return header;
}

QString systemError()
{
    return QString::fromLocal8Bit(std::strerror(errno));
}

bool writeAt(int fd, const uchar *data, qint64 bytes, qint64 offset)
{
    while (bytes > 0) {
        const ssize_t done = ::pwrite(fd, data, static_cast<size_t>(bytes), offset);
        if (done < 0 && errno == EINTR)
            continue;
        if (done <= 0)
            return false;
        data += done;
        bytes -= done;
        offset += done;
    }
    return true;
}

// Where pixel x starts in a row of 3-byte pixels (or an entry in a table of them).
constexpr qsizetype pixel24(qsizetype x)
{
    return 3 * x;
}

// 256 blue, green, red entries.
using BgrTable = std::array<uchar, std::size_t{256} * 3>;

// Readers of one pixel as blue, green, red, one per stored format: 8-bit indexed or grey, 24-bit
// either order, 32-bit. Other formats are converted once by the caller.
struct Bgr
{
    static void pixel(const uchar *row, qsizetype x, uchar *out)
    {
        std::memcpy(out, row + pixel24(x), 3);
    }
};
struct Rgb
{
    static void pixel(const uchar *row, qsizetype x, uchar *out)
    {
        const uchar *p = row + pixel24(x);
        out[0] = p[2];
        out[1] = p[1];
        out[2] = p[0];
    }
};
struct Xrgb
{
    static void pixel(const uchar *row, qsizetype x, uchar *out)
    {
        const QRgb p = reinterpret_cast<const QRgb *>(row)[x];
        out[0] = static_cast<uchar>(qBlue(p));
        out[1] = static_cast<uchar>(qGreen(p));
        out[2] = static_cast<uchar>(qRed(p));
    }
};
struct Table
{
    const BgrTable *bgr;
    void pixel(const uchar *row, qsizetype x, uchar *out) const
    {
        std::memcpy(out, bgr->data() + pixel24(row[x]), 3);
    }
};

// Fills the file-order rows of a band of result rows [top, bottom) from the source.
template<typename Reader>
void fillBand(const QImage &source, Transform t, int top, int bottom, uchar *band, qint64 stride,
              const Reader &reader)
{
    const QSize size = source.size();
    const int width = t.resultSize(size).width();
    const uchar *bits = source.constBits();
    const qsizetype bytesPerLine = source.bytesPerLine();
    const auto sourceRow = [&](int y) {
        return bits + y * bytesPerLine;
    };
    const auto out = [&](int y) {
        return band + (bottom - 1 - y) * stride;
    };
    if (!t.swap) {
        for (int y = top; y < bottom; ++y) {
            const uchar *row = sourceRow(t.flipY ? size.height() - 1 - y : y);
            uchar *line = out(y);
            if (t.flipX) {
                for (int x = 0; x < width; ++x)
                    reader.pixel(row, size.width() - 1 - x, line + pixel24(x));
            } else {
                for (int x = 0; x < width; ++x)
                    reader.pixel(row, x, line + pixel24(x));
            }
        }
        return;
    }
    // Result rows are source columns: tiles keep the rows read and written in cache.
    constexpr int tile = 64;
    for (int x0 = 0; x0 < width; x0 += tile) {
        const int x1 = std::min(width, x0 + tile);
        for (int x = x0; x < x1; ++x) {
            const uchar *row = sourceRow(t.flipY ? size.height() - 1 - x : x);
            for (int y = top; y < bottom; ++y) {
                const int column = t.flipX ? size.width() - 1 - y : y;
                reader.pixel(row, column, out(y) + pixel24(x));
            }
        }
    }
}

// Calls write(top, bottom, band) for every band of result rows, on both cores where
// there are two, each thread with its own band buffer. False when a write failed.
template<typename Reader>
bool writeBands(const QImage &source, Transform t, BitmapFile &file, const Reader &reader)
{
    const int height = file.size().height();
    const qint64 stride = file.stride();
    // A turned band reads 64 pixels of each source row it crosses, a cache line or three.
    const int bandRows
            = t.swap ? 64 : static_cast<int>(std::clamp<qint64>((1 << 18) / stride, 8, 64));
    const int bands = (height + bandRows - 1) / bandRows;
    const int threads = bands > 1 && std::thread::hardware_concurrency() > 1 ? 2 : 1;
    std::array<bool, 2> ok{true, true};
    const auto work = [&](int first) {
        std::vector<uchar> band(static_cast<size_t>(stride * bandRows), 0);
        for (int b = first; b < bands && ok[first]; b += threads) {
            const int top = b * bandRows;
            const int bottom = std::min(height, top + bandRows);
            fillBand(source, t, top, bottom, band.data(), stride, reader);
            ok[first] = file.writeRows(bottom - 1, bottom - top, band.data());
        }
    };
    if (threads == 2) {
        std::thread second(work, 1);
        work(0);
        second.join();
    } else {
        work(0);
    }
    return ok[0] && ok[1];
}

} // namespace

bool BitmapFile::fail(QString *error, const QString &why) const
{
    *error = QStringLiteral("%1: %2").arg(path_, why);
    return false;
}

bool BitmapFile::create(const QString &path, QSize size, QString *error)
{
    path_ = path;
    size_ = size;
    const qint64 imageBytes = stride() * size.height();
    if (size.isEmpty() || imageBytes + kBitmapHeaderBytes > 0xffffffffLL)
        return fail(error, QStringLiteral("picture too large for a bitmap"));
    // Not QSaveFile: its fsync of every bitmap costs more than the rest of the save, and
    // this working file is written again at the next change. The rename keeps it whole.
    file_ = std::make_unique<QTemporaryFile>(QFileInfo(path).absoluteFilePath()
                                             + QStringLiteral(".XXXXXX"));
    if (!file_->open())
        return fail(error, file_->errorString());
    file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                          | QFileDevice::ReadOther);
    fd_ = file_->handle();
    const QByteArray header
            = bitmapHeader(size.width(), size.height(), static_cast<quint32>(imageBytes));
    if (!writeAt(fd_, reinterpret_cast<const uchar *>(header.constData()), header.size(), 0))
        return fail(error, systemError());
    return true;
}

bool BitmapFile::writeRows(int lastRow, int count, const uchar *rows)
{
    const qint64 lowest = size_.height() - 1 - lastRow;
    return writeAt(fd_, rows, stride() * count, kBitmapHeaderBytes + lowest * stride());
}

bool BitmapFile::commit(QString *error)
{
    const qint64 end = kBitmapHeaderBytes + stride() * size_.height();
    if (::ftruncate(fd_, end) != 0)
        return fail(error, systemError());
    if (!trailer_.isEmpty()
        && !writeAt(fd_, reinterpret_cast<const uchar *>(trailer_.constData()), trailer_.size(),
                    end))
        return fail(error, systemError());
    if (std::rename(QFile::encodeName(file_->fileName()).constData(),
                    QFile::encodeName(path_).constData())
        != 0)
        return fail(error, systemError());
    file_->setAutoRemove(false);
    file_.reset();
    return true;
}

bool saveBitmap(const QImage &picture, Transform transform, const QString &path, QString *error,
                const QByteArray &trailer)
{
    if (picture.isNull()) {
        *error = QStringLiteral("%1: no picture is open").arg(path);
        return false;
    }
    BitmapFile file;
    if (!file.create(path, transform.resultSize(picture.size()), error))
        return false;
    file.setTrailer(trailer);
    bool written = false;
    switch (picture.format()) {
    case QImage::Format_BGR888:
        written = writeBands(picture, transform, file, Bgr{});
        break;
    case QImage::Format_RGB888:
        written = writeBands(picture, transform, file, Rgb{});
        break;
    case QImage::Format_RGB32:
    case QImage::Format_ARGB32:
        written = writeBands(picture, transform, file, Xrgb{});
        break;
    case QImage::Format_Indexed8:
    case QImage::Format_Grayscale8: {
        BgrTable bgr{};
        const QList<QRgb> colours = picture.colorTable();
        for (int i = 0; i < 256; ++i) {
            const QRgb c = picture.format() == QImage::Format_Grayscale8 ? qRgb(i, i, i)
                    : i < colours.size()                                 ? colours[i]
                                                                         : qRgb(0, 0, 0);
            uchar *entry = bgr.data() + pixel24(i);
            entry[0] = static_cast<uchar>(qBlue(c));
            entry[1] = static_cast<uchar>(qGreen(c));
            entry[2] = static_cast<uchar>(qRed(c));
        }
        written = writeBands(picture, transform, file, Table{&bgr});
        break;
    }
    default: {
        // Formats kept as decoded are converted above; any other goes through 24 bits.
        const QImage converted = picture.convertToFormat(QImage::Format_BGR888);
        if (converted.isNull()) {
            *error = QStringLiteral("%1: out of memory").arg(path);
            return false;
        }
        written = writeBands(converted, transform, file, Bgr{});
        break;
    }
    }
    if (!written) {
        *error = QStringLiteral("%1: %2").arg(path, systemError());
        return false;
    }
    return file.commit(error);
}

bool savePartialBitmap(const QImage &part, QPoint partOrigin, QSize stored, Transform transform,
                       const QRect &shown, const QByteArray &trailer, const QString &path,
                       QString *error)
{
    BitmapFile file;
    if (!file.create(path, transform.resultSize(stored), error))
        return false;
    file.setTrailer(trailer);
    // Whole rows, the columns that do not show black: one run of written rows keeps the
    // file in a few pieces, where a span per row would leave a hole in each (and the
    // file system takes seconds over a file of thousands of pieces).
    const qint64 stride = file.stride();
    constexpr int kBandRows = 64;
    std::vector<uchar> band(static_cast<size_t>(stride * kBandRows), 0);
    const bool straight = !transform.swap && !transform.flipX;
    for (int top = shown.top(); top <= shown.bottom(); top += kBandRows) {
        const int bottom = std::min(shown.bottom() + 1, top + kBandRows);
        for (int y = top; y < bottom; ++y) {
            // File order: the lowest row of the band first.
            uchar *line = band.data() + (bottom - 1 - y) * stride + pixel24(shown.left());
            if (straight) {
                const QPoint from = transform.sourceOf(shown.left(), y, stored) - partOrigin;
                std::memcpy(line, part.constScanLine(from.y()) + pixel24(from.x()),
                            static_cast<size_t>(pixel24(shown.width())));
                continue;
            }
            for (int x = shown.left(); x <= shown.right(); ++x) {
                const QPoint from = transform.sourceOf(x, y, stored) - partOrigin;
                std::memcpy(line + pixel24(x - shown.left()),
                            part.constScanLine(from.y()) + pixel24(from.x()), 3);
            }
        }
        if (!file.writeRows(bottom - 1, bottom - top, band.data())) {
            *error = QStringLiteral("%1: %2").arg(path, systemError());
            return false;
        }
    }
    return file.commit(error);
}

QImage transformedPicture(const QImage &picture, Transform transform)
{
    if (transform.isIdentity())
        return picture;
    const QSize size = picture.size();
    QImage result = largeImage(transform.resultSize(size), picture.format());
    if (result.isNull())
        return result;
    result.setColorTable(picture.colorTable());
    result.setDotsPerMeterX(transform.swap ? picture.dotsPerMeterY() : picture.dotsPerMeterX());
    result.setDotsPerMeterY(transform.swap ? picture.dotsPerMeterX() : picture.dotsPerMeterY());
    const int bytes = picture.depth() / 8;
    constexpr int tile = 64;
    for (int y0 = 0; y0 < result.height(); y0 += tile) {
        const int y1 = std::min(result.height(), y0 + tile);
        for (int x0 = 0; x0 < result.width(); x0 += tile) {
            const int x1 = std::min(result.width(), x0 + tile);
            for (int y = y0; y < y1; ++y) {
                uchar *line = result.scanLine(y);
                for (int x = x0; x < x1; ++x) {
                    const QPoint from = transform.sourceOf(x, y, size);
                    std::memcpy(line + qsizetype{x} * bytes,
                                picture.constScanLine(from.y()) + qsizetype{from.x()} * bytes,
                                static_cast<size_t>(bytes));
                }
            }
        }
    }
    return result;
}

} // namespace qp
