#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QList>
#include <QProcess>
#include <QString>

namespace testing_support {

// Corner colours of cornerPicture(): each quarter of the picture is one flat colour,
// so they survive lossy formats.
inline const QColor kTopLeft(255, 0, 0);
inline const QColor kTopRight(0, 255, 0);
inline const QColor kBottomLeft(0, 0, 255);
inline const QColor kBottomRight(255, 255, 0);

QImage cornerPicture(int width, int height);
// Whether two colours match within a tolerance (for lossy formats).
bool near(QColor a, QColor b, int tolerance = 40);
// The colours near the corners of a picture (two pixels in), as top-left, top-right,
// bottom-left, bottom-right.
QList<QColor> corners(const QImage &image);
// Whether each colour is near the expected one at its place.
bool nearAll(const QList<QColor> &actual, const QList<QColor> &expected);
// The picture as GIF bytes (Qt reads GIF but does not write it); at most 256 colours.
QByteArray gifBytes(const QImage &picture);
// Writes the picture in a format ("bmp", "gif", "jpeg", "png", "tiff", "webp").
bool writePicture(const QImage &picture, const QString &path, const QByteArray &format);
// Writes a bitmap of one colour where a change leaves it (Qp_saved.bmp in the Windows
// directory), as if the viewer had saved it.
bool writeSavedBitmap(QColor colour);

// A real "qp" child process, stopped when this goes.
class QpProcess
{
public:
    QpProcess() = default;
    ~QpProcess();
    QpProcess(const QpProcess &) = delete;
    QpProcess &operator=(const QpProcess &) = delete;

    // Starts "qp /DDE" and waits until its socket is published.
    bool start();
    qint64 pid() const { return process_.processId(); }
    QString socketPath() const;
    bool isRunning();
    // True once the viewer has ended, also when it had ended before the call (waitForFinished
    // alone says false then, and a busy machine lets the event loop notice the exit first).
    bool waitForExit(int ms = 10000);
    void kill();

private:
    QProcess process_;
};

} // namespace testing_support
