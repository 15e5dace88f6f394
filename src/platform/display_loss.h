#pragma once

#include <functional>

namespace platform {

// When the X server goes away, the toolkit ends the process on the spot (exit) from
// its event loop. While a guard lives, such an exit first calls the guard's handler,
// so the program can end as its own quit does: write what it keeps, let go of what
// it started. The handler must not run the event loop.
class DisplayLossGuard
{
public:
    explicit DisplayLossGuard(std::function<void()> handler);
    ~DisplayLossGuard();
    DisplayLossGuard(const DisplayLossGuard &) = delete;
    DisplayLossGuard &operator=(const DisplayLossGuard &) = delete;
};

} // namespace platform
