#include "qp/qp_library.h"

#include <dlfcn.h>

namespace qp {

namespace {

QString loaderError()
{
    const char *text = dlerror();
    return text ? QString::fromLocal8Bit(text) : QStringLiteral("unknown error");
}

} // namespace

SharedLibrary::SharedLibrary(const char *name) : handle_(dlopen(name, RTLD_NOW | RTLD_LOCAL))
{
    if (!handle_)
        problem_ = QStringLiteral("cannot load %1 (%2)")
                           .arg(QString::fromLatin1(name), loaderError());
}

void *SharedLibrary::address(const char *symbol)
{
    if (!handle_)
        return nullptr;
    void *found = dlsym(handle_, symbol);
    if (!found && problem_.isEmpty())
        problem_ = QStringLiteral("cannot use the decoding library (%1)").arg(loaderError());
    return found;
}

} // namespace qp
