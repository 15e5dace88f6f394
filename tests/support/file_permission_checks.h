#pragma once

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace testing_support {

// While alive, the calling thread obeys file modes even when it runs as root (tests
// run as root in CI): the capabilities that override them leave its effective set.
// They stay permitted, so the destructor takes them back.
class ScopedFilePermissionChecks
{
public:
    ScopedFilePermissionChecks()
    {
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        if (syscall(SYS_capget, &header_, saved_) != 0)
            return;
        __user_cap_data_struct reduced[2] = {saved_[0], saved_[1]};
        for (const int capability : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[CAP_TO_INDEX(capability)].effective &= ~CAP_TO_MASK(capability);
        active_ = syscall(SYS_capset, &header_, reduced) == 0;
    }
    ~ScopedFilePermissionChecks()
    {
        if (active_)
            syscall(SYS_capset, &header_, saved_);
    }
    ScopedFilePermissionChecks(const ScopedFilePermissionChecks &) = delete;
    ScopedFilePermissionChecks &operator=(const ScopedFilePermissionChecks &) = delete;

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool active_ = false;
};

} // namespace testing_support
