// SIGTERM, SIGINT and SIGHUP close the main window, or end start-up.
#include "termination_signals.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSocketNotifier>
#include <QWidget>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <unistd.h>
#include <utility>

namespace {

int g_signalPipe[2] = {-1, -1};
bool g_requested = false;
QSocketNotifier* g_notifier = nullptr;
QPointer<QWidget> g_window;
std::function<void()> g_closeWindow;

void onTerminationSignal(int) {
    const char byte = 1;
    // Nothing else is safe in a signal handler; a full pipe already holds a request.
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

void onRequest() {
    char bytes[16];
    while (::read(g_signalPipe[0], bytes, sizeof bytes) > 0) {
    }
    g_requested = true;
    if (g_window != nullptr) {
        if (g_closeWindow) {
            g_closeWindow();
        } else {
            g_window->close();
        }
        return;
    }
    // Start-up: every running event loop (a message box's) ends, and so does every one started
    // before the main loop would begin; start-up then sees terminationRequested().
    QCoreApplication::exit(0);
}

} // namespace

bool watchTerminationSignals() {
    if (g_notifier != nullptr) {
        return true;
    }
    if (g_signalPipe[0] < 0) {
        if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) {
            g_signalPipe[0] = g_signalPipe[1] = -1;
            return false;
        }
    }
    g_notifier =
        new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(g_notifier, &QSocketNotifier::activated, g_notifier, onRequest);
    QObject::connect(g_notifier, &QObject::destroyed, [] { g_notifier = nullptr; });
    struct sigaction action = {};
    action.sa_handler = onTerminationSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    bool ok = true;
    for (int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ok = ::sigaction(signal, &action, nullptr) == 0 && ok;
    }
    return ok;
}

bool closeOnTerminationSignals(QWidget* window, std::function<void()> closeWindow) {
    g_window = window;
    g_closeWindow = std::move(closeWindow);
    return watchTerminationSignals();
}

bool terminationRequested() {
    return g_requested;
}
