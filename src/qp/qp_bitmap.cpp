#include "qp/qp_bitmap.h"

#include <QFileInfo>
#include <QTemporaryFile>
#include <QtEndian>
#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

namespace qp {

namespace {

constexpr int kHeaderBytes = 14 + 40;

QByteArray bitmapHeader(int width, int height, quint32 imageBytes)
{
    QByteArray header(kHeaderBytes, '\0');
    char *h = header.data();
    const auto put32 = [h](int at, quint32 v) {
        qToLittleEndian<quint32>(v, h + at);
    };
    const auto put16 = [h](int at, quint16 v) {
        qToLittleEndian<quint16>(v, h + at);
    };
    h[0] = 'B';
    h[1] = 'M';
    put32(2, kHeaderBytes + imageBytes);
    put32(10, kHeaderBytes);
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

} // namespace

bool saveBitmap(const QImage &picture, const QString &path, QString *error)
{
    const auto fail = [&](const QString &why) {
        *error = QStringLiteral("%1: %2").arg(path, why);
        return false;
    };
    if (picture.isNull())
        return fail(QStringLiteral("no picture is open"));
    const QImage source
            = picture.format() == QImage::Format_RGB32 || picture.format() == QImage::Format_ARGB32
            ? picture
            : picture.convertToFormat(QImage::Format_RGB32);
    const int width = source.width();
    const int height = source.height();
    const qint64 stride = (qint64(width) * 3 + 3) / 4 * 4;
    const qint64 imageBytes = stride * height;
    if (imageBytes + kHeaderBytes > 0xffffffffLL)
        return fail(QStringLiteral("picture too large for a bitmap"));

    // Not QSaveFile: its fsync of every bitmap costs more than the rest of the save, and
    // this working file is written again at the next change. The rename keeps it whole.
    QTemporaryFile file(QFileInfo(path).absoluteFilePath() + QStringLiteral(".XXXXXX"));
    if (!file.open())
        return fail(file.errorString());
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                        | QFileDevice::ReadOther);
    const QByteArray header = bitmapHeader(width, height, static_cast<quint32>(imageBytes));
    if (file.write(header) != header.size())
        return fail(file.errorString());
    // Rows go out in chunks of about 1 MiB, converted to BGR on the way.
    const int rowsPerChunk = static_cast<int>(std::max<qint64>(1, (1 << 20) / stride));
    QByteArray chunk;
    for (int y = height - 1; y >= 0;) {
        const int rows = std::min(rowsPerChunk, y + 1);
        chunk.fill('\0', stride * rows);
        auto *out = reinterpret_cast<uchar *>(chunk.data());
        for (int r = 0; r < rows; ++r, --y) {
            const auto *in = reinterpret_cast<const QRgb *>(source.constScanLine(y));
            uchar *line = out + r * stride;
            for (int x = 0; x < width; ++x) {
                line[3 * x] = static_cast<uchar>(qBlue(in[x]));
                line[3 * x + 1] = static_cast<uchar>(qGreen(in[x]));
                line[3 * x + 2] = static_cast<uchar>(qRed(in[x]));
            }
        }
        if (file.write(chunk) != chunk.size())
            return fail(file.errorString());
    }
    if (!file.flush())
        return fail(file.errorString());
    if (std::rename(QFile::encodeName(file.fileName()).constData(),
                    QFile::encodeName(path).constData())
        != 0)
        return fail(QString::fromLocal8Bit(std::strerror(errno)));
    file.setAutoRemove(false);
    return true;
}

} // namespace qp
