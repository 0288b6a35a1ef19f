// Test support: for the life of the object, the calling thread loses root's power to ignore
// file permissions (CAP_DAC_OVERRIDE and CAP_DAC_READ_SEARCH leave its effective capabilities),
// so a folder without write permission or a file without read permission stops it as it stops
// any user. They come back when the object goes. Nothing changes for a process that is not
// root, which file permissions stop already.
#ifndef LUMETTA_TESTS_NO_FILE_OVERRIDE_H
#define LUMETTA_TESTS_NO_FILE_OVERRIDE_H

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace test_support {

class ScopedNoFileOverride {
public:
    ScopedNoFileOverride() {
        if (::geteuid() != 0) {
            active_ = true;
            return;
        }
        header_.version = _LINUX_CAPABILITY_VERSION_3;
        header_.pid = 0;
        if (::syscall(SYS_capget, &header_, saved_) != 0) {
            return;
        }
        __user_cap_data_struct lowered[2] = {saved_[0], saved_[1]};
        lowered[0].effective &= ~((1u << CAP_DAC_OVERRIDE) | (1u << CAP_DAC_READ_SEARCH));
        changed_ = ::syscall(SYS_capset, &header_, lowered) == 0;
        active_ = changed_;
    }
    ~ScopedNoFileOverride() {
        if (changed_) {
            ::syscall(SYS_capset, &header_, saved_);
        }
    }
    ScopedNoFileOverride(const ScopedNoFileOverride&) = delete;
    ScopedNoFileOverride& operator=(const ScopedNoFileOverride&) = delete;

    // Whether file permissions now stop this thread.
    bool active() const { return active_; }

private:
    __user_cap_header_struct header_{};
    __user_cap_data_struct saved_[2]{};
    bool changed_ = false;
    bool active_ = false;
};

// The command that runs a program the same way: setpriv with the two capabilities dropped from
// the bounding and inheritable sets (empty for a process that is not root).
inline const char* const kNoFileOverrideCommand[] = {
    "setpriv", "--bounding-set=-dac_override,-dac_read_search",
    "--inh-caps=-dac_override,-dac_read_search"};

} // namespace test_support

#endif
