#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <cstddef>
#include <cstdint>

// What the fuzz targets share: the input as Qt bytes, a scratch file to hand to readers
// that take a path, and a check that ends the run the way a sanitizer report does.
namespace fuzz {

inline QByteArrayView bytes(const uint8_t *data, size_t size)
{
    return QByteArrayView(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size));
}

// A folder of this process, removed at exit.
QString scratchFolder();
// Writes the bytes to name in the scratch folder (replacing it) and gives its path.
QString writeScratchFile(const QString &name, QByteArrayView content);

// Aborts with the message when the condition does not hold: a broken promise of the
// code under test counts as a crash.
void check(bool condition, const char *what);

} // namespace fuzz
