// SIGTERM, SIGINT and SIGHUP close the main window.
#include "termination_signals.h"

#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

namespace {

// Turns a termination signal into a window close on the event loop: the handler writes one byte to
// this pipe, and a socket notifier on the read end wakes the loop, which empties the pipe and
// closes the window. The pipe is made once and kept by later calls; -1 marks it as not made.
int g_signalPipe[2] = {-1, -1};

void onTerminationSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

} // namespace

bool closeOnTerminationSignals(QWidget* window, std::function<void()> closeWindow) {
    if (g_signalPipe[0] < 0) {
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            g_signalPipe[0] = g_signalPipe[1] = -1;
            return false;
        }
    }
    auto* notifier = new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, window);
    QPointer<QWidget> target(window);
    QObject::connect(notifier, &QSocketNotifier::activated, window,
                     [target, closeWindow = std::move(closeWindow)] {
                         char bytes[16];
                         // Reading until the non-blocking pipe is empty folds several signals into
                         // one close and keeps the notifier from firing again for old bytes.
                         while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
                         }
                         if (target == nullptr) {
                             return;
                         }
                         if (closeWindow) {
                             closeWindow();
                         } else {
                             target->close();
                         }
                     });
    // The handler goes in last, when the pipe it writes to exists.
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        // Calling sigaction before testing ok means one failure does not skip the remaining
        // signals.
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    }
    return ok;
}
