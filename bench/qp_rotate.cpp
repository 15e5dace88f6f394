// Open + rotate 90° + save as BMP through a running qp over the link, beside ImageMagick's
// convert on the same file, and qp's peak memory against the decoded picture.
#include "platform/dde_client.h"
#include "qp/qp_commands.h"
#include "qp/qp_picture.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>
#include <QTransform>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kRuns = 3;

QString quoted(const QString &path)
{
    return QLatin1Char('"') + QString(path).replace(QLatin1Char('"'), QLatin1String("\"\""))
            + QLatin1Char('"');
}

// A photo-like picture: gradients and shapes, so the JPEG is of a realistic size.
bool makeJpeg(const QString &path, int width, int height)
{
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter painter(&picture);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, QColor(30, 60, 200));
    gradient.setColorAt(1, QColor(240, 180, 40));
    painter.fillRect(picture.rect(), gradient);
    for (int i = 0; i < 400; ++i) {
        painter.setBrush(QColor::fromHsv((i * 37) % 360, 200, 200));
        painter.drawEllipse((i * 7919) % width, (i * 104729) % height, 20 + i % 200, 20 + i % 150);
    }
    painter.end();
    QImageWriter writer(path, "jpeg");
    writer.setQuality(90);
    return writer.write(picture);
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

    bool start(const QString &qp)
    {
        process.setProgram(qp);
        process.setArguments({QStringLiteral("/DDE")});
        process.start();
        if (!process.waitForStarted(10000))
            return false;
        platform::DdeClient probe;
        probe.setLinkTopic(QStringLiteral("QP|System"));
        const QDeadlineTimer deadline(20000);
        while (!deadline.hasExpired()) {
            if (probe.setLinkMode(platform::LinkMode::Automatic) == 0)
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
    const QString convert = QStringLiteral("/usr/bin/convert");
    const bool haveConvert = QFileInfo(convert).isExecutable();

    std::printf("qp rotate bench: open + rotate 90° + save 24-bit BMP, median of %d runs\n", kRuns);
    std::printf("%-10s %9s %12s %12s %10s %10s %10s %8s\n", "picture", "jpeg KiB", "qp ms",
                "convert ms", "decoded", "qp HWM", "HWM-idle", "ratio");
    const QSize sizes[] = {{1920, 1080}, {6000, 4000}};
    for (const QSize size : sizes) {
        const QString jpeg = dir.filePath(
                QStringLiteral("photo_%1x%2.jpg").arg(size.width()).arg(size.height()));
        if (!makeJpeg(jpeg, size.width(), size.height())) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(jpeg));
            return 1;
        }
        // A fresh viewer per picture, so its high-water mark belongs to this picture.
        Viewer viewer;
        if (!viewer.start(qp)) {
            std::fprintf(stderr, "qp did not start: %s\n", qPrintable(qp));
            return 1;
        }
        const qint64 pid = viewer.process.processId();
        const qint64 idleKiB = statusKiB(pid, "VmHWM:");
        platform::DdeClient client;
        client.setLinkTopic(QStringLiteral("QP|System"));
        client.setLinkItem(QStringLiteral("WindowRect"));
        if (client.setLinkMode(platform::LinkMode::Automatic) != 0) {
            std::fprintf(stderr, "no link: %s\n", qPrintable(client.errorReason()));
            return 1;
        }
        const QString bmp = dir.filePath(QStringLiteral("Qp_saved.bmp"));
        const QString command
                = QStringLiteral("[IconQP(ON)][FileOpenEx(%1,R)][FileSaveEx(%2,ON,ON)]")
                          .arg(quoted(jpeg), quoted(bmp));
        std::vector<double> qpTimes;
        std::vector<double> convertTimes;
        for (int run = 0; run < kRuns; ++run) {
            QElapsedTimer timer;
            timer.start();
            if (client.linkExecute(command) != 0) {
                std::fprintf(stderr, "qp failed: %s\n", qPrintable(client.errorReason()));
                return 1;
            }
            qpTimes.push_back(timer.nsecsElapsed() / 1e6);
            if (haveConvert) {
                timer.start();
                QProcess::execute(
                        convert,
                        {jpeg, QStringLiteral("-rotate"), QStringLiteral("90"),
                         QStringLiteral("bmp3:") + dir.filePath(QStringLiteral("convert.bmp"))});
                convertTimes.push_back(timer.nsecsElapsed() / 1e6);
            }
        }
        const qint64 hwmKiB = statusKiB(pid, "VmHWM:");
        const double decodedMiB = double(size.width()) * size.height() * 4 / (1024 * 1024);
        std::printf("%4dx%-5d %9lld %12.1f %12s %7.1f MiB %6.1f MiB %6.1f MiB %7.2fx\n",
                    size.width(), size.height(), QFileInfo(jpeg).size() / 1024, median(qpTimes),
                    haveConvert ? qPrintable(QString::number(median(convertTimes), 'f', 1)) : "n/a",
                    decodedMiB, hwmKiB / 1024.0, (hwmKiB - idleKiB) / 1024.0,
                    (hwmKiB - idleKiB) / 1024.0 / decodedMiB);
    }

    // The turn alone, in this process: the direct copy against QImage::transformed.
    const QImage big
            = qp::loadPicture(dir.filePath(QStringLiteral("photo_6000x4000.jpg")), nullptr);
    std::vector<double> directMs;
    std::vector<double> transformedMs;
    bool same = true;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        const QImage direct = qp::rotatePicture(big, qp::Rotation::Right);
        directMs.push_back(timer.nsecsElapsed() / 1e6);
        timer.start();
        const QImage transformed = big.transformed(QTransform().rotate(90));
        transformedMs.push_back(timer.nsecsElapsed() / 1e6);
        same = same && direct == transformed;
    }
    std::printf("turn 6000x4000 alone, median: direct copy %.1f ms, QImage::transformed %.1f ms, "
                "same pixels: %s\n",
                median(directMs), median(transformedMs), same ? "yes" : "no");
    std::printf("ratio = (qp's VmHWM - its VmHWM when idle) / decoded RGB32 size\n");
    return 0;
}
