// Ctrl+C, SIGTERM and SIGHUP as the transfer's Cancel button.
#include "cli_internal.h"

#include <csignal>
#include <unistd.h>

namespace cli {

namespace {

volatile std::sig_atomic_t interruptSignal = 0;

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

void writeNote(int signal) {
    static const char kInterrupt[] = "\nlumetta-cli: cancelling (Ctrl+C again to quit at once)\n";
    static const char kTerminate[] = "\nlumetta-cli: cancelling: asked to stop\n";
    // After SIGHUP the terminal is gone; the write fails quietly.
    const char* note = signal == SIGINT ? kInterrupt : kTerminate;
    const std::size_t length = signal == SIGINT ? sizeof kInterrupt - 1 : sizeof kTerminate - 1;
    const ssize_t written = write(STDERR_FILENO, note, length);
    (void)written;
}

void onInterrupt(int signal) {
    if (interruptSignal == 0) {
        interruptSignal = signal;
    }
    writeNote(signal);
    // The next one of the same signal ends the program the ordinary way.
    std::signal(signal, SIG_DFL);
}

} // namespace

void installInterruptHandler() {
    struct sigaction action {};
    action.sa_handler = onInterrupt;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : kSignals) {
        sigaction(signal, &action, nullptr);
    }
}

bool interrupted() {
    return interruptSignal != 0;
}

int interruptedExitStatus() {
    return interruptSignal == 0 ? kExitCancelled : 128 + static_cast<int>(interruptSignal);
}

} // namespace cli
