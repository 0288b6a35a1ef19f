// The allocation probe: with AddressSanitizer through its allocation hooks, otherwise by
// standing in for malloc in front of the C library's.
#include "allocation_probe.h"

#include <atomic>
#include <cstdlib>

#if defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMETTA_PROBE_ASAN 1
#endif
#endif
#if defined(__SANITIZE_ADDRESS__)
#define LUMETTA_PROBE_ASAN 1
#endif

namespace {
std::atomic<bool> armed{false};
std::atomic<std::size_t> largestSeen{0};

void record(std::size_t size) {
    if (!armed.load(std::memory_order_relaxed)) {
        return;
    }
    std::size_t seen = largestSeen.load(std::memory_order_relaxed);
    while (size > seen && !largestSeen.compare_exchange_weak(seen, size)) {
    }
}
} // namespace

#ifdef LUMETTA_PROBE_ASAN
#include <sanitizer/allocator_interface.h>

namespace {
void onMalloc(const volatile void*, std::size_t size) {
    record(size);
}
void onFree(const volatile void*) {}
[[maybe_unused]] const bool hooksInstalled =
    __sanitizer_install_malloc_and_free_hooks(onMalloc, onFree) != 0;
} // namespace
#else
extern "C" void* __libc_malloc(std::size_t size);

// Every malloc of the test program passes through here on its way to the C library.
extern "C" void* malloc(std::size_t size) {
    record(size);
    return __libc_malloc(size);
}
#endif

namespace model_test {

AllocationProbe::AllocationProbe() {
    largestSeen.store(0);
    armed.store(true);
}

AllocationProbe::~AllocationProbe() {
    armed.store(false);
}

std::size_t AllocationProbe::largest() const {
    return largestSeen.load();
}

} // namespace model_test
