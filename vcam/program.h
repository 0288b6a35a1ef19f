// The virtual camera as a program: its command line, the serving loop and its log.
#ifndef LUMETTA_VCAM_PROGRAM_H
#define LUMETTA_VCAM_PROGRAM_H

#include "faults.h"
#include "photos.h"

#include <csignal>
#include <optional>
#include <string>
#include <vector>

namespace vcam {

class CameraSession;
class LineWriter;
class PseudoTerminal;

struct Options {
    std::string linkPath;
    bool exitOnStdinEof = false;
    std::string photosDir;
    bool chart = false; // the built-in scenes are all the colour-check chart
    std::optional<int> count;
    std::vector<int> modes;
    Gains gains = kDefaultGains;
    int baud = 115200;
    bool pace = true;
    std::string dumpDir;
    bool verbose = false;
    FaultPlan faults;
};

// The result of reading the command line: the options, or the text to print and the exit
// status when the program should stop at once (--help, or a usage error).
struct ParsedOptions {
    std::optional<Options> options;
    std::string message;
    int exitStatus = 0;
};
ParsedOptions parseOptions(const std::vector<std::string>& arguments);

// Serves the host until a signal sets `stop`, stdin closes (when asked to watch it) or a
// hang-up fault closes the line. wakeFd is a descriptor that becomes readable when a signal
// arrives. Result: the exit status.
struct ServeSetup {
    PseudoTerminal* terminal;
    CameraSession* session;
    LineWriter* writer;
    bool watchStdin;
    int wakeFd;
    const volatile std::sig_atomic_t* stop;
};
int serve(const ServeSetup& setup);

// Writes "lumetta-vcam: <line>" to standard error.
void logLine(const std::string& line);

} // namespace vcam

#endif
