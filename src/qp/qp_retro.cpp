#include "qp/qp_retro.h"

namespace qp {

RetroDecoder retroDecoderFor(QByteArrayView start)
{
    if (start.startsWith("MAKI02  "))
        return decodeMag;
    if (start.startsWith("PIC"))
        return decodePic;
    if (start.startsWith("Pi"))
        return decodePi;
    return nullptr;
}

} // namespace qp
