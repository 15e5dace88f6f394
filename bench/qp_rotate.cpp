// Open + save as BMP through a running qp over the link, unturned and turned 90°, beside
// libjpeg-turbo's djpeg writing the same picture to a file (the floor: decode plus the
// write) and ImageMagick's convert turning it into a BMP, and qp's peak memory against
// the 24-bit picture; also a save for a fit into a 1920x1080 screen (SaveFor: decoded
// at the DCT scale it needs, then scaled), its time and peak. The largest case is the
// biggest picture the memory limit lets in, turned: how long the viewer works on it.
// Usage: bench_qp_rotate [WIDTHxHEIGHT ...]  (default 1920x1080 6000x4000 16000x16000)
#include "platform/dde_client.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QThread>
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>
// clang-format off
#include <jpeglib.h>
// clang-format on

namespace {

constexpr int kRuns = 3;

QString quoted(const QString &path)
{
    return QLatin1Char('"') + QString(path).replace(QLatin1Char('"'), QLatin1String("\"\""))
            + QLatin1Char('"');
}

// A photo-like JPEG of any size, written row by row (no full picture in memory):
// gradients, rings and some noise, so it compresses like a photo.
bool makeJpeg(const QString &path, int width, int height)
{
    std::FILE *file = std::fopen(QFile::encodeName(path).constData(), "wb");
    if (!file)
        return false;
    jpeg_compress_struct info{};
    jpeg_error_mgr errors{};
    info.err = jpeg_std_error(&errors);
    jpeg_create_compress(&info);
    jpeg_stdio_dest(&info, file);
    info.image_width = JDIMENSION(width);
    info.image_height = JDIMENSION(height);
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, 90, TRUE);
    jpeg_start_compress(&info, TRUE);
    std::vector<JSAMPLE> row(size_t(width) * 3);
    quint32 noise = 12345;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double r = std::hypot(x - width / 3.0, y - height / 2.0);
            const int ring = int(127 + 127 * std::sin(r / 37.0));
            const int n = int((noise >> 16) % 24);
            row[size_t(x) * 3] = JSAMPLE(std::min(255, x * 255 / width + n));
            row[size_t(x) * 3 + 1] = JSAMPLE(std::min(255, ring / 2 + y * 127 / height + n));
            row[size_t(x) * 3 + 2] = JSAMPLE(std::min(255, (ring + (x ^ y) % 64) / 2 + n));
        }
        JSAMPROW rows[] = {row.data()};
        jpeg_write_scanlines(&info, rows, 1);
    }
    jpeg_finish_compress(&info);
    jpeg_destroy_compress(&info);
    return std::fclose(file) == 0;
}

qint64 statusKiB(qint64 pid, const char *field)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(qstrlen(field)).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

double median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Viewer
{
    QProcess process;
    platform::DdeClient client;

    bool start(const QString &qp)
    {
        process.setProgram(qp);
        process.setArguments({QStringLiteral("/DDE")});
        process.start();
        if (!process.waitForStarted(10000))
            return false;
        client.setLinkTopic(QStringLiteral("QP|System"));
        client.setLinkItem(QStringLiteral("WindowRect"));
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (client.setLinkMode(platform::LinkMode::Automatic) == 0)
                return true;
            QThread::msleep(20);
        }
        return false;
    }
    ~Viewer()
    {
        process.kill();
        process.waitForFinished(10000);
    }
};

struct Figures
{
    double ms = -1;
    double peakMiB = -1; // VmHWM above idle
};

// A fresh viewer, so its high-water mark belongs to this picture and turn.
Figures qpSave(const QString &qp, const QString &jpeg, const QString &bmp, const char *turn,
               int runs, const QString &saveFor = {})
{
    Viewer viewer;
    if (!viewer.start(qp)) {
        std::fprintf(stderr, "qp did not start: %s\n", qPrintable(qp));
        return {};
    }
    const qint64 idle = statusKiB(viewer.process.processId(), "VmHWM:");
    const QString command
            = QStringLiteral("[IconQP(ON)]%1[FileOpenEx(%2,%3)][FileSaveEx(%4,ON,ON)]")
                      .arg(saveFor, quoted(jpeg), QLatin1String(turn), quoted(bmp));
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (viewer.client.linkExecute(command) != 0) {
            std::fprintf(stderr, "qp failed: %s\n", qPrintable(viewer.client.errorReason()));
            return {};
        }
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return {median(times), (statusKiB(viewer.process.processId(), "VmHWM:") - idle) / 1024.0};
}

// Median time of a program's runs; -1 when it is missing or fails.
double programMs(const QString &program, const QStringList &arguments, int runs)
{
    if (program.isEmpty())
        return -1;
    std::vector<double> times;
    for (int run = 0; run < runs; ++run) {
        QElapsedTimer timer;
        timer.start();
        if (QProcess::execute(program, arguments) != 0)
            return -1;
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    return median(times);
}

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(dir.filePath(QStringLiteral("runtime"))));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QDir(dir.path()).mkpath(QStringLiteral("runtime"));
    QFile::setPermissions(dir.filePath(QStringLiteral("runtime")),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QCoreApplication app(argc, argv);
    const QString qp = QStringLiteral(KALEIDON_BIN_DIR "/qp");
    const QString djpeg = QStandardPaths::findExecutable(QStringLiteral("djpeg"));
    const QString convert = QStandardPaths::findExecutable(QStringLiteral("convert"));
    QStringList sizes = app.arguments().mid(1);
    if (sizes.isEmpty())
        sizes = {QStringLiteral("1920x1080"), QStringLiteral("6000x4000"),
                 QStringLiteral("16000x16000")};

    std::printf("qp: open + save 24-bit BMP over the link, median of %d runs (1 for the "
                "largest); peak = qp's VmHWM above idle; djpeg = djpeg -outfile FILE;\n"
                "convert = convert -rotate 90 to BMP; fit = saved for a fit into 1920x1080\n",
                kRuns);
    std::printf("%-12s %9s %9s %9s %9s %7s %9s %9s %7s %10s %10s %7s %9s %10s\n", "picture",
                "jpeg KiB", "24-bit", "qp N ms", "djpeg ms", "N/dj", "qp R ms", "conv ms", "R/cv",
                "peak N", "peak R", "R/24b", "fit ms", "peak fit");
    for (const QString &size : sizes) {
        const QRegularExpressionMatch m
                = QRegularExpression(QStringLiteral("^(\\d+)x(\\d+)$")).match(size);
        if (!m.hasMatch()) {
            std::fprintf(stderr, "not a size: %s\n", qPrintable(size));
            return 1;
        }
        const int width = m.captured(1).toInt();
        const int height = m.captured(2).toInt();
        const QString jpeg = dir.filePath(size + QStringLiteral(".jpg"));
        if (!makeJpeg(jpeg, width, height)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(jpeg));
            return 1;
        }
        const int runs = qint64(width) * height > 100'000'000 ? 1 : kRuns;
        const QString bmp = dir.filePath(QStringLiteral("Qp_saved.bmp"));
        const Figures unturned = qpSave(qp, jpeg, bmp, "N", runs);
        const Figures turned = qpSave(qp, jpeg, bmp, "R", runs);
        QFile::remove(bmp);
        const Figures fit
                = qpSave(qp, jpeg, bmp, "N", runs, QStringLiteral("[SaveFor(FIT,1920,1080)]"));
        QFile::remove(bmp);
        const QString ppm = dir.filePath(QStringLiteral("djpeg.ppm"));
        const double floor = programMs(djpeg, {QStringLiteral("-outfile"), ppm, jpeg}, runs);
        QFile::remove(ppm);
        // The largest is left out: ImageMagick would take minutes over it.
        const QString turnedBmp = dir.filePath(QStringLiteral("convert.bmp"));
        const double turning = runs > 1
                ? programMs(convert,
                            {jpeg, QStringLiteral("-rotate"), QStringLiteral("90"), turnedBmp},
                            runs)
                : -1;
        QFile::remove(turnedBmp);
        const double mib24 = double(width) * height * 3 / (1024 * 1024);
        std::printf("%-12s %9lld %5.0f MiB %9.1f %9.1f %6.2fx %9.1f %9.1f %6.2fx %6.1f MiB %6.1f "
                    "MiB %6.2fx %9.1f %6.1f MiB\n",
                    qPrintable(size), QFileInfo(jpeg).size() / 1024, mib24, unturned.ms, floor,
                    floor > 0 ? unturned.ms / floor : 0.0, turned.ms, turning,
                    turning > 0 ? turned.ms / turning : 0.0, unturned.peakMiB, turned.peakMiB,
                    turned.peakMiB / mib24, fit.ms, fit.peakMiB);
        QFile::remove(jpeg);
    }
    std::printf("targets: N/dj <= 1.4 (6000x4000); peak N < 32 MiB; R/24b < 1.2; R/cv <= 0.5 "
                "(6000x4000); peak fit < %.1f MiB (1920x1080 at 24 bits + 32 MiB)\n",
                1920.0 * 1080 * 3 / (1024 * 1024) + 32);
    return 0;
}
