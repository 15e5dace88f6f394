#include "platform/picture_extensions.h"

#include <QStringList>

namespace platform {

QString picturePattern()
{
    QStringList parts;
    for (const char *extension : kPictureExtensions)
        parts.append(QStringLiteral("*.") + QLatin1String(extension));
    return parts.join(u';');
}

} // namespace platform
