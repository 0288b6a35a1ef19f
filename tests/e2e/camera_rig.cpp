// The recording stand-ins and the rig around the virtual camera.
#include "camera_rig.h"

#include "temp_folder.h"

#include <QDir>
#include <QFile>
#include <QLoggingCategory>
#include <QMutex>
#include <QMutexLocker>

#include <sys/stat.h>

// Counts before calling the hook, so the hook sees the number of the dispatch it runs in.
void RecordingHost::dispatchPending() {
    ++dispatches;
    if (onDispatch) {
        onDispatch();
    }
}

// Opens a fresh list for this run and resets the block tracking, so its first packet counts as
// block 1.
void RecordingHost::progressStart() {
    ++starts;
    positions.emplace_back();
    blockNumbers.emplace_back();
    block_ = 0;
    lastReceived_ = 0;
}

void RecordingHost::progressSet(int position) {
    // back() on an empty vector is undefined, so a position reported before any start gets a list
    // of its own.
    if (positions.empty()) {
        positions.emplace_back();
    }
    positions.back().push_back(position);
    if (onProgress) {
        onProgress(position);
    }
}

void RecordingHost::progressBlockNumber(int block, int blocks) {
    if (blockNumbers.empty()) {
        blockNumbers.emplace_back();
    }
    blockNumbers.back().push_back(std::to_string(block) + "/" + std::to_string(blocks));
}

void RecordingHost::progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                                  double secondsLeft) {
    // A block starts over from its first packet.
    if (block_ == 0 || received <= lastReceived_) {
        ++block_;
        packetsInBlock_ = 0;
    }
    lastReceived_ = received;
    ++packetsInBlock_;
    // Packets belong to a photo only while a progress run is open: with 2 starts and 1 close it is
    // photo 2, with 2 closes it is 0.
    const int photo = starts > closes ? starts : 0;
    packets.push_back({photo, block_, received, size, bytesPerSecond, secondsLeft});
    // Cancels at one exact packet of one block of one photo. A cancelPhoto of 0 turns this off.
    if (cancelPhoto != 0 && photo == cancelPhoto && block_ == cancelBlock &&
        packetsInBlock_ == cancelAfterPackets) {
        cancel = true;
    }
}

namespace {

// Qt may call a message handler from any thread, so the collected lines are reached only under
// this mutex.
QMutex traceMutex;
QStringList traceLines;
QtMessageHandler previousHandler = nullptr;

// Keeps the transfer category's lines to itself and passes the rest to the handler that was there
// before.
void collectTrace(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (context.category != nullptr && qstrcmp(context.category, "lumetta.transfer") == 0) {
        QMutexLocker lock(&traceMutex);
        traceLines << text;
        return;
    }
    if (previousHandler != nullptr) {
        previousHandler(type, context, text);
    }
}

} // namespace

// The lines and the previous handler are shared by all instances, so traces must not overlap: a
// second one would clear the first one's lines and save collectTrace as its own previous handler,
// which would then call itself.
TransferTrace::TransferTrace() {
    QMutexLocker lock(&traceMutex);
    traceLines.clear();
    QLoggingCategory::setFilterRules(QStringLiteral("lumetta.transfer.debug=true"));
    previousHandler = qInstallMessageHandler(collectTrace);
}

TransferTrace::~TransferTrace() {
    qInstallMessageHandler(previousHandler);
    QLoggingCategory::setFilterRules(QString());
}

QStringList TransferTrace::lines() const {
    QMutexLocker lock(&traceMutex);
    return traceLines;
}

// Works on the copy that lines() returns, so the mutex is not held during the search.
QStringList TransferTrace::exits() const {
    QStringList exits;
    for (const QString& line : lines()) {
        if (line.startsWith(QLatin1String("Exit "))) {
            exits << line;
        }
    }
    return exits;
}

CameraRig::CameraRig(const QStringList& vcamOptions, bool camera) {
    if (!dir_.isValid()) {
        failure_ = QStringLiteral("no test folder");
        return;
    }
    // The private temp folder of the photos: $XDG_RUNTIME_DIR/lumetta.
    const QString runtime = dir_.filePath(QStringLiteral("run"));
    // The runtime directory is for its owner alone, as the XDG rules demand, hence mode 0700
    // whatever the umask.
    if (!QDir().mkpath(runtime) || ::chmod(QFile::encodeName(runtime).constData(), 0700) != 0) {
        failure_ = QStringLiteral("cannot make ") + runtime;
        return;
    }
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));
    // Both ports first name paths with nothing behind them, so a rig without a camera finds none.
    // COM1 is pointed at the virtual camera only after it has started.
    qputenv("LUMETTA_COM2", QFile::encodeName(dir_.filePath(QStringLiteral("no-port-2"))));
    qputenv("LUMETTA_COM1", QFile::encodeName(dir_.filePath(QStringLiteral("no-port-1"))));
    onMainWindowCreated(state, false);
    if (!camera) {
        return;
    }

    const QString dump = dir_.filePath(QStringLiteral("dump"));
    // Unpaced, and ending with the test even when the test does not end cleanly.
    vcam = std::make_unique<test_support::VcamProcess>(
        QStringList{QStringLiteral("--exit-on-stdin-eof"), QStringLiteral("--no-pace"),
                    QStringLiteral("--dump"), dump} +
        vcamOptions);
    if (!vcam->started()) {
        failure_ = vcam->failure();
        return;
    }
    qputenv("LUMETTA_COM1", QFile::encodeName(vcam->path()));
}

// The body runs before any member is destroyed, so the port is closed while the camera process is
// still there.
CameraRig::~CameraRig() {
    link.CloseComm();
}

bool CameraRig::ready() const {
    return failure_.isEmpty();
}

QString CameraRig::failure() const {
    return failure_;
}

std::vector<std::uint8_t> CameraRig::dumped(const QString& name) const {
    QFile file(dir_.filePath(QStringLiteral("dump/") + name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

QString CameraRig::tempFolder() const {
    return programTempFolder().path;
}

std::unique_ptr<CDibImage> CameraRig::readTempFile(std::uint32_t i) const {
    QFile file(store.tempPath(i));
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto image = std::make_unique<CDibImage>(file);
    // Gives null for an empty image just as for a file that cannot be opened. The move is needed
    // because a unique_ptr cannot be copied out of the conditional.
    return image->isEmpty() ? nullptr : std::move(image);
}
