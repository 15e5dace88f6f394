#pragma once

#include <QList>
#include <QRgb>
#include <QString>

namespace testing_support {

// The running viewers, by the process ids in their socket names, oldest first
// (process ids grow in start order within a test).
QList<qint64> runningViewers();

// The centre pixel of the picture that one viewer has open: the viewer saves it as
// a bitmap at savePath over its own socket. 0 when it has none or does not answer.
QRgb viewerPictureCentre(qint64 pid, const QString &savePath);

} // namespace testing_support
