#include "shell/busy_flag.h"

#include "core/main_state.h"

namespace shell {

void setBusy(core::MainState &state, bool busy)
{
    state.Busy = busy;
}

BusyHold::BusyHold(core::MainState &state, bool busy) : state_(state), old_(state.Busy)
{
    state_.Busy = busy;
}

BusyHold::~BusyHold()
{
    state_.Busy = old_;
}

} // namespace shell
