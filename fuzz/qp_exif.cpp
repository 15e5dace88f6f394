// The EXIF orientation of a JPEG's APP1 block.
#include "qp/qp_exif.h"

#include "fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const int orientation = qp::exifOrientation(fuzz::bytes(data, size));
    fuzz::check(orientation >= 1 && orientation <= 8, "an orientation out of range");
    return 0;
}
