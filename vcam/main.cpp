// lumetta-vcam: a virtual camera on a pseudo-terminal, answering on it as the camera does.
// Tests, the demo and the benchmarks use it as the program's real peer.
#include "blocks.h"
#include "camera_session.h"
#include "line.h"
#include "photos.h"
#include "program.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace {

volatile std::sig_atomic_t gStop = 0;
int gWakeWrite = -1;

void onStopSignal(int) {
    gStop = 1;
    if (gWakeWrite >= 0) {
        const char byte = 1;
        [[maybe_unused]] const ssize_t n = ::write(gWakeWrite, &byte, 1);
    }
}

bool installSignals(int& wakeRead, std::string& error) {
    int fds[2];
    if (::pipe2(fds, O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::string("cannot make a pipe: ") + std::strerror(errno);
        return false;
    }
    wakeRead = fds[0];
    gWakeWrite = fds[1];
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0; // no restart: a sleeping write wakes up and sees the stop
    for (const int signal : {SIGTERM, SIGINT, SIGHUP}) {
        ::sigaction(signal, &action, nullptr);
    }
    std::signal(SIGPIPE, SIG_IGN);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    using namespace vcam;
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const ParsedOptions parsed = parseOptions(arguments);
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitStatus == 0 ? stdout : stderr);
        return parsed.exitStatus;
    }
    const Options& options = *parsed.options;
    // Signals are caught from here on, so that a stop while the photos are being made, or
    // just after the link is placed, still ends cleanly and takes the link away.
    int wakeRead = -1;
    std::string error;
    if (!installSignals(wakeRead, error)) {
        logLine(error);
        return 1;
    }
    // Qt's image readers (JPEG is a plug-in) want the application object.
    QCoreApplication application(argc, argv);

    std::vector<Photo> photos;
    if (!options.photosDir.empty()) {
        FolderLoad load =
            loadPhotoFolder(options.photosDir, options.modes, options.count.value_or(kMaxPhotos));
        for (const std::string& note : load.notes) {
            logLine(note);
        }
        if (!load.ok) {
            logLine(load.error);
            return 2;
        }
        photos = std::move(load.photos);
    } else {
        photos =
            builtinPhotos(options.count.value_or(kDefaultPhotoCount), options.modes, options.chart);
    }
    // The raw data the program's development turns back into the scene's colours.
    for (Photo& photo : photos) {
        exposeForDevelopment(photo, options.gains);
    }

    if (!options.dumpDir.empty() && !prepareDumpFolder(options.dumpDir, error)) {
        logLine(error);
        return 2;
    }
    SessionConfig config;
    config.faults = options.faults;
    config.gains = options.gains;
    config.verbose = options.verbose;
    CameraSession::BlockObserver observer;
    if (!options.dumpDir.empty()) {
        observer = [folder = options.dumpDir](const std::string& name, const Bytes& block) {
            std::string reason;
            if (!writeBlockFile(folder, name, block, reason)) {
                logLine(reason);
            }
        };
    }
    CameraSession session(std::move(photos), config, std::move(observer));

    PseudoTerminal terminal;
    if (!terminal.open(error)) {
        logLine(error);
        return 1;
    }
    DeviceLink link;
    if (!options.linkPath.empty() && !link.place(terminal.slavePath(), options.linkPath, error)) {
        logLine(error);
        return 1;
    }
    std::printf("%s\n", terminal.slavePath().c_str());
    std::fflush(stdout);
    logLine("serving " + std::to_string(session.photoCount()) + " photos on " +
            terminal.slavePath() +
            (options.pace ? " at " + std::to_string(options.baud) + " baud" : ", unpaced"));

    LineWriter writer(terminal.masterFd(),
                      options.pace ? std::optional<int>(options.baud) : std::nullopt);
    const ServeSetup setup{&terminal, &session, &writer, options.exitOnStdinEof, wakeRead, &gStop};
    const int status = serve(setup);
    link.remove();
    return status;
}
