#pragma once

#include <QImage>

namespace qp {

// A picture in freshly mapped memory that asks the kernel for huge pages: touching
// tens of megabytes of new small pages costs more than decoding into them. Null when
// memory runs out.
QImage largeImage(QSize size, QImage::Format format);

} // namespace qp
