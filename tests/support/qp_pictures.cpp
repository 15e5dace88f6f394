#include "support/qp_pictures.h"

#include "platform/dde_folder.h"
#include "platform/windows_directory.h"
#include "support/test_environment.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QPainter>
#include <QThread>
#include <cstdlib>

namespace testing_support {

QImage cornerPicture(int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    const int halfW = width / 2;
    const int halfH = height / 2;
    painter.fillRect(0, 0, halfW, halfH, kTopLeft);
    painter.fillRect(halfW, 0, width - halfW, halfH, kTopRight);
    painter.fillRect(0, halfH, halfW, height - halfH, kBottomLeft);
    painter.fillRect(halfW, halfH, width - halfW, height - halfH, kBottomRight);
    return picture;
}

bool near(QColor a, QColor b, int tolerance)
{
    return std::abs(a.red() - b.red()) <= tolerance && std::abs(a.green() - b.green()) <= tolerance
            && std::abs(a.blue() - b.blue()) <= tolerance;
}

QList<QColor> corners(const QImage &image)
{
    const int r = image.width() - 3;
    const int b = image.height() - 3;
    return {image.pixelColor(2, 2), image.pixelColor(r, 2), image.pixelColor(2, b),
            image.pixelColor(r, b)};
}

bool nearAll(const QList<QColor> &actual, const QList<QColor> &expected)
{
    for (int i = 0; i < expected.size(); ++i) {
        if (!near(actual[i], expected[i]))
            return false;
    }
    return true;
}

QByteArray gifBytes(const QImage &picture)
{
    const QImage indexed = picture.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither);
    QByteArray out("GIF89a");
    const auto put16 = [&out](int v) {
        out.append(static_cast<char>(v & 0xff));
        out.append(static_cast<char>((v >> 8) & 0xff));
    };
    put16(indexed.width());
    put16(indexed.height());
    out.append(static_cast<char>(0xf7)); // global table of 256 colours
    out.append('\0');
    out.append('\0');
    const QList<QRgb> table = indexed.colorTable();
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < table.size() ? table[i] : 0;
        out.append(static_cast<char>(qRed(c)));
        out.append(static_cast<char>(qGreen(c)));
        out.append(static_cast<char>(qBlue(c)));
    }
    out.append(',');
    put16(0);
    put16(0);
    put16(indexed.width());
    put16(indexed.height());
    out.append('\0');
    out.append(static_cast<char>(8)); // LZW minimum code size
    // Every pixel as a literal 9-bit code, with a clear code often enough that the
    // code size never grows.
    QByteArray data;
    quint32 bits = 0;
    int count = 0;
    const auto putCode = [&](int code) {
        bits |= static_cast<quint32>(code) << count;
        count += 9;
        while (count >= 8) {
            data.append(static_cast<char>(bits & 0xff));
            bits >>= 8;
            count -= 8;
        }
    };
    int sinceClear = 0;
    putCode(256);
    for (int y = 0; y < indexed.height(); ++y) {
        for (int x = 0; x < indexed.width(); ++x) {
            if (sinceClear == 100) {
                putCode(256);
                sinceClear = 0;
            }
            putCode(indexed.pixelIndex(x, y));
            ++sinceClear;
        }
    }
    putCode(257);
    if (count > 0)
        data.append(static_cast<char>(bits & 0xff));
    for (qsizetype at = 0; at < data.size(); at += 255) {
        const QByteArray block = data.mid(at, 255);
        out.append(static_cast<char>(block.size()));
        out.append(block);
    }
    out.append('\0');
    out.append(';');
    return out;
}

bool writePicture(const QImage &picture, const QString &path, const QByteArray &format)
{
    if (format == "gif") {
        QFile file(path);
        return file.open(QIODevice::WriteOnly) && file.write(gifBytes(picture)) > 0;
    }
    QImageWriter writer(path, format);
    if (format == "jpeg")
        writer.setQuality(95);
    return writer.write(picture);
}

bool writeSavedBitmap(QColor colour)
{
    QImage bitmap(40, 30, QImage::Format_RGB888);
    bitmap.fill(colour);
    return bitmap.save(QDir(platform::windowsDirectory()).filePath(QStringLiteral("Qp_saved.bmp")),
                       "BMP");
}

QpProcess::~QpProcess()
{
    kill();
}

void QpProcess::kill()
{
    if (process_.state() == QProcess::NotRunning)
        return;
    process_.kill();
    process_.waitForFinished(10000);
}

bool QpProcess::waitForExit(int ms)
{
    process_.waitForFinished(ms);
    return process_.state() == QProcess::NotRunning;
}

bool QpProcess::isRunning()
{
    process_.waitForFinished(0); // notices an exit the event loop has not seen yet
    return process_.state() != QProcess::NotRunning;
}

QString QpProcess::socketPath() const
{
    return platform::ddeSocketPath(platform::ddeFolder(), QStringLiteral("QP"), pid());
}

bool QpProcess::start()
{
    process_.setProgram(binDir() + QStringLiteral("/qp"));
    process_.setArguments({QStringLiteral("/DDE")});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
    if (!process_.waitForStarted(10000))
        return false;
    const QDeadlineTimer deadline(20000);
    while (!deadline.hasExpired()) {
        if (QFileInfo::exists(socketPath()))
            return true;
        if (process_.state() == QProcess::NotRunning)
            return false;
        QThread::msleep(20);
    }
    return false;
}

} // namespace testing_support
