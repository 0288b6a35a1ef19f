// Watches the heap while armed: the largest single allocation made in that time. Lets a test
// show that a reader refuses a lying header before it allocates what the header claims.
#ifndef LUMETTA_ALLOCATION_PROBE_H
#define LUMETTA_ALLOCATION_PROBE_H

#include <cstddef>

namespace model_test {

class AllocationProbe {
public:
    AllocationProbe();
    ~AllocationProbe();
    AllocationProbe(const AllocationProbe&) = delete;
    AllocationProbe& operator=(const AllocationProbe&) = delete;

    // The largest block asked for since the probe was made.
    std::size_t largest() const;
};

} // namespace model_test

#endif
