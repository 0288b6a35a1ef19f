// Ctrl+C as the transfer's Cancel button.
#include "cli_internal.h"

#include <csignal>
#include <unistd.h>

namespace cli {

namespace {

volatile std::sig_atomic_t interruptFlag = 0;

void onInterrupt(int) {
    interruptFlag = 1;
    static const char kNote[] = "\nlumetta-cli: cancelling (Ctrl+C again to quit at once)\n";
    const ssize_t written = write(STDERR_FILENO, kNote, sizeof kNote - 1);
    (void)written;
    // The next Ctrl+C ends the program the ordinary way.
    std::signal(SIGINT, SIG_DFL);
}

} // namespace

void installInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    sigaction(SIGINT, &action, nullptr);
}

bool interrupted() {
    return interruptFlag != 0;
}

} // namespace cli
