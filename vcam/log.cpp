// The camera's log: one line per event on standard error.
#include "program.h"

#include <cstdio>

namespace vcam {

void logLine(const std::string& line) {
    std::fprintf(stderr, "lumetta-vcam: %s\n", line.c_str());
    std::fflush(stderr);
}

} // namespace vcam
