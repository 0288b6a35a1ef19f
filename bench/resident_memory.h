// The process's resident memory as Linux reports it, for the benchmarks that measure what a
// command holds: the current and the peak figure of /proc/self/status, and a reset of the peak.
#ifndef LUMETTA_BENCH_RESIDENT_MEMORY_H
#define LUMETTA_BENCH_RESIDENT_MEMORY_H

#include <cstdlib>
#include <fstream>
#include <string>

namespace bench {

// A field of /proc/self/status in MB: "VmRSS" (resident now) or "VmHWM" (the peak); 0 when it
// cannot be read.
inline double statusMb(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string key = std::string(field) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(key, 0) == 0) {
            return std::strtod(line.c_str() + key.size(), nullptr) / 1024.0;
        }
    }
    return 0;
}

// Starts the peak (VmHWM) again from the memory resident now. False where the kernel refuses.
inline bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    clear << "5";
    clear.flush();
    return static_cast<bool>(clear);
}

} // namespace bench

#endif
