// Test support shared by the layers' tests: a limit on the size of the files this process may
// write, for the life of the object, so that a write fails part way even for root (file
// permissions do not stop root). SIGXFSZ is ignored meanwhile, so the write fails with EFBIG
// instead of ending the process.
#ifndef LUMETTA_TESTS_FILE_SIZE_LIMIT_H
#define LUMETTA_TESTS_FILE_SIZE_LIMIT_H

#include <csignal>
#include <sys/resource.h>

namespace test_support {

class ScopedFileSizeLimit {
public:
    explicit ScopedFileSizeLimit(rlim_t bytes) {
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old_);
        rlimit limited = old_;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~ScopedFileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    ScopedFileSizeLimit(const ScopedFileSizeLimit&) = delete;
    ScopedFileSizeLimit& operator=(const ScopedFileSizeLimit&) = delete;

private:
    rlimit old_{};
    void (*oldHandler_)(int) = nullptr;
};

} // namespace test_support

#endif
