#include "qp/qp_memory.h"

#include <sys/mman.h>

namespace qp {

namespace {

struct Mapping
{
    void *address;
    size_t bytes;
};

void unmap(void *info)
{
    const auto *mapping = static_cast<Mapping *>(info);
    ::munmap(mapping->address, mapping->bytes);
    delete mapping;
}

} // namespace

QImage largeImage(QSize size, QImage::Format format)
{
    if (size.isEmpty())
        return {};
    const QImage probe(1, 1, format);
    const qsizetype bytesPerLine = (qsizetype(size.width()) * probe.depth() + 31) / 32 * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(size.height());
    void *address
            = ::mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (address == MAP_FAILED)
        return {};
    ::madvise(address, bytes, MADV_HUGEPAGE);
    auto *mapping = new Mapping{address, bytes}; // owned by the picture's cleanup
    return QImage(static_cast<uchar *>(address), size.width(), size.height(), bytesPerLine, format,
                  unmap, mapping);
}

} // namespace qp
