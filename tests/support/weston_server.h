// A Wayland compositor of the test's own: weston with its headless back end (no screen, no
// input devices), the seat module beside this file (a keyboard and a pointer, so that a window
// can be the active one and the clipboard works), its socket in a private runtime folder
// (0700, as XDG_RUNTIME_DIR must be). Made before the QApplication, which then connects to it
// through WAYLAND_DISPLAY. Stopped when the object goes; it also goes with the test when the
// test crashes.
#ifndef LUMETTA_TESTS_WESTON_SERVER_H
#define LUMETTA_TESTS_WESTON_SERVER_H

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

#include <sys/types.h>

namespace test_support {

class WestonServer {
public:
    enum class Start {
        // The compositor listens on display().
        Listening,
        // weston does not start here at all, with or without the seat module (not installed,
        // or no headless back end): failure() says why.
        Unavailable,
        // weston starts, but not with the seat module: failure() has its log.
        SeatModuleFailed,
    };

    WestonServer() = default;
    ~WestonServer();
    WestonServer(const WestonServer&) = delete;
    WestonServer& operator=(const WestonServer&) = delete;

    // Starts weston with the seat module at seatModule and waits until its socket is there.
    Start start(const QString& seatModule);
    // The socket's full path, the value for WAYLAND_DISPLAY (a client then needs no
    // XDG_RUNTIME_DIR of its own).
    QByteArray display() const { return display_; }
    // The private runtime folder the socket is in.
    QString runtimeFolder() const { return runtime_.path(); }
    QString failure() const { return failure_; }

private:
    // One try: true once the socket is there; false, with the log in failure_, when weston
    // ended first or took too long.
    bool launch(const QString& seatModule);
    void stop();

    QTemporaryDir runtime_;
    pid_t pid_ = -1;
    QByteArray display_;
    QString failure_;
};

} // namespace test_support

#endif
