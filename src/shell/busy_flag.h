#pragma once

namespace core {
struct MainState;
}

namespace shell {

// Busy, owned here: BeginBusy raises it and EndBusy lowers it. Code that changes the
// controls itself raises it too, so that their change handlers do nothing meanwhile.
void setBusy(core::MainState &state, bool busy);

// Busy set to a value for a scope, then put back as it was.
class BusyHold
{
public:
    BusyHold(core::MainState &state, bool busy);
    ~BusyHold();
    BusyHold(const BusyHold &) = delete;
    BusyHold &operator=(const BusyHold &) = delete;

private:
    core::MainState &state_;
    bool old_;
};

} // namespace shell
