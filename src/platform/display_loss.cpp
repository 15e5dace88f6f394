#include "platform/display_loss.h"

#include <QGuiApplication>
#include <cstdlib>
#include <utility>
#include <xcb/xcb.h>

namespace platform {

namespace {

// The handler of the newest live guard; an exit handler can reach nothing else.
std::function<void()> lossHandler;
const DisplayLossGuard *lossOwner = nullptr;
bool exitHookInstalled = false;

bool displayConnectionBroken()
{
    auto *x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 && x11->connection() && xcb_connection_has_error(x11->connection()) != 0;
}

void atExit()
{
    if (!lossHandler || !displayConnectionBroken())
        return;
    // Once only, whatever the handler does.
    const std::function<void()> handler = std::exchange(lossHandler, nullptr);
    handler();
}

} // namespace

DisplayLossGuard::DisplayLossGuard(std::function<void()> handler)
{
    lossHandler = std::move(handler);
    lossOwner = this;
    if (!exitHookInstalled)
        exitHookInstalled = std::atexit(atExit) == 0;
}

DisplayLossGuard::~DisplayLossGuard()
{
    if (lossOwner != this)
        return;
    lossHandler = nullptr;
    lossOwner = nullptr;
}

} // namespace platform
