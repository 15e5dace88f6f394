#pragma once

#include <QString>
#include <ostream>

namespace testing_support {

// What stands where a text file should: each kind a reader must refuse without blocking
// or filling the memory.
enum class HostileFile {
    NamedPipe, // a FIFO no one writes to
    DevZero, // /dev/zero itself, endless zero bytes
    LinkToDevice, // a symbolic link to a zero device (made beside it: root only)
    SparseGiB, // a regular file of 1 GiB (sparse: it costs no disk)
    Folder,
};

inline constexpr HostileFile kHostileFiles[]
        = {HostileFile::NamedPipe, HostileFile::DevZero, HostileFile::LinkToDevice,
           HostileFile::SparseGiB, HostileFile::Folder};

// Makes the kind at path and returns the name to read (/dev/zero for DevZero, which
// makes nothing); empty when it could not be made.
QString makeHostileFile(HostileFile kind, const QString &path);
// Whether /dev/zero is still the system's zero device (character device 1, 5): no save
// may have put a file in its place.
bool zeroDeviceIntact();
// Words the refusal's message holds for the kind.
QString hostileReason(HostileFile kind);
// The kind's name, for test names.
const char *hostileName(HostileFile kind);

inline void PrintTo(HostileFile kind, std::ostream *out)
{
    *out << hostileName(kind);
}

// The peak resident memory of this process so far, in bytes (VmHWM); -1 when unknown.
qint64 peakResidentBytes(qint64 pid = 0);

} // namespace testing_support
