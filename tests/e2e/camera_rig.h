// The parts of a camera command's world, without a display: the virtual camera on a
// pseudo-terminal as COM1, the real link, the photo store and window state, the colour
// parameters, and recording stand-ins for the user (Ui), the window (CameraWindow) and the
// transfer host. The private temp folder lives in the test's own folder.
#ifndef LUMETTA_TESTS_E2E_CAMERA_RIG_H
#define LUMETTA_TESTS_E2E_CAMERA_RIG_H

#include "camera_commands.h"
#include "czel_comm.h"
#include "vcam_process.h"

#include "../support/scripted_ui.h"

#include <QStringList>
#include <QTemporaryDir>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

// The messages the user was shown, in order; questions and pickers answered from a script.
using RecordingUi = test_support::ScriptedUi;

// What the window was asked to do.
class RecordingWindow : public CameraWindow {
public:
    int repaints = 0;
    std::vector<std::uint32_t> invalidated;
    int photoViewSwitches = 0;
    int indexViewSwitches = 0;
    std::vector<int> statuses;

    void repaintMainWindow() override { ++repaints; }
    void invalidateThumbnail(std::uint32_t i) override { invalidated.push_back(i); }
    void switchToPhotoView() override { ++photoViewSwitches; }
    void switchToIndexView() override { ++indexViewSwitches; }
    void postStatus(int code) override { statuses.push_back(code); }
};

// A transfer host that records what the progress window is told and can press Cancel after a
// given number of packets of a given block of a given photo.
class RecordingHost : public TransferHost {
public:
    struct Packet {
        int photo; // 1-based, in progress-window order; 0 outside a progress window
        int block; // 1-based within the photo (or the index)
        std::size_t received;
        std::size_t size;
        double bytesPerSecond;
        double secondsLeft;
    };

    // The progress positions of each progress window, in order.
    std::vector<std::vector<int>> positions;
    // The block numbers each progress window is told, as "block/blocks".
    std::vector<std::vector<std::string>> blockNumbers;
    std::vector<Packet> packets;
    int starts = 0;
    int closes = 0;
    int dispatches = 0;
    int busyStarts = 0;
    int busyStops = 0;
    int cursorBegins = 0;
    int cursorEnds = 0;
    // Runs inside every dispatch, as a window event would.
    std::function<void()> onDispatch;
    // Runs whenever the progress window is given a position.
    std::function<void(int)> onProgress;

    // Press Cancel once packet `cancelAfterPackets` of block `cancelBlock` of photo
    // `cancelPhoto` has arrived (0: never).
    int cancelPhoto = 0;
    int cancelBlock = 0;
    int cancelAfterPackets = 0;
    bool cancel = false;

    void dispatchPending() override;
    bool cancelRequested() const override { return cancel; }
    void clearCancel() override { cancel = false; }
    void progressStart() override;
    void progressSet(int position) override;
    void progressBlockNumber(int block, int blocks) override;
    void progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                       double secondsLeft) override;
    void progressClose() override { ++closes; }
    void startBusy() override { ++busyStarts; }
    void stopBusy() override { ++busyStops; }
    void beginWaitCursor() override { ++cursorBegins; }
    void endWaitCursor() override { ++cursorEnds; }

private:
    int block_ = 0;
    int packetsInBlock_ = 0;
    std::size_t lastReceived_ = 0;
};

// Collects the lines written on the lumetta.transfer category while it lives.
class TransferTrace {
public:
    TransferTrace();
    ~TransferTrace();
    TransferTrace(const TransferTrace&) = delete;
    TransferTrace& operator=(const TransferTrace&) = delete;

    // The lines that start with "Exit ", in order.
    QStringList exits() const;
    QStringList lines() const;
};

class CameraRig {
public:
    // Starts lumetta-vcam unpaced with `vcamOptions` (plus --dump into the rig's folder) as COM1;
    // COM2 names nothing. With camera false no camera is started and COM1 names nothing either.
    explicit CameraRig(const QStringList& vcamOptions, bool camera = true);
    ~CameraRig();

    // True when the folder is usable and the camera (if asked for) started.
    bool ready() const;
    QString failure() const;

    // A block the camera sent, as it dumped it: "index.bin", "photo-0-block1.bin" ...
    std::vector<std::uint8_t> dumped(const QString& name) const;
    // The folder of the test, and the one the temp files go to.
    QString folder() const { return dir_.path(); }
    QString tempFolder() const;
    // The temp file of record i, read as a bitmap; null when it is missing or not a bitmap.
    std::unique_ptr<CDibImage> readTempFile(std::uint32_t i) const;

    std::unique_ptr<test_support::VcamProcess> vcam;
    CZelComm link;
    PhotoStore store;
    MainWindowState state;
    ColorParameter params = kDefaultColorParameter;
    RecordingUi ui;
    RecordingHost host;
    RecordingWindow window;
    CameraCommands commands{link, store, state, params, ui, host, window};

private:
    QTemporaryDir dir_;
    QString failure_;
};

#endif
