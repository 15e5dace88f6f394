#include "support/dde_wire.h"

#include "platform/dde_frame.h"

#include <QFile>
#include <algorithm>
#include <cstring>
#include <sys/socket.h>

namespace testing_support {

QByteArray frame(const QString &message)
{
    return platform::encodeDdeFrame(message).value();
}

sockaddr_un addressOf(const QString &path)
{
    sockaddr_un address = {};
    address.sun_family = AF_UNIX;
    const QByteArray native = QFile::encodeName(path);
    std::memcpy(address.sun_path, native.constData(),
                std::min(static_cast<size_t>(native.size()), sizeof address.sun_path - 1));
    return address;
}

} // namespace testing_support
