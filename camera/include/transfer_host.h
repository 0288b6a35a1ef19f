// What a camera transfer needs of the window it runs under: event dispatch, the cancel request,
// the transfer-progress window, the busy animation and the wait cursor. The Qt main window
// implements it; tests and the command-line front end implement it without a display.
#ifndef LUMETTA_TRANSFER_HOST_H
#define LUMETTA_TRANSFER_HOST_H

#include <chrono>
#include <cstddef>
#include <cstdint>

class TransferHost {
public:
    virtual ~TransferHost() = default;

    // Takes at most one pending window event and dispatches it.
    virtual void dispatchPending() = 0;

    // The cancel request of the transfer-progress window: set by its Cancel button, cleared
    // when a transfer starts, read by the transfer loops.
    virtual bool cancelRequested() const = 0;
    virtual void clearCancel() = 0;

    // The transfer-progress window ("Transfer  Progress", "Loading Image . . . . .", a bar from
    // 0 to 100 and Cancel). Opening it clears the cancel request.
    virtual void progressStart() = 0;
    // Stores the position (0..100) and shows it.
    virtual void progressSet(int position) = 0;
    // The photo about to be fetched, 1-based, of the `photos` that Load Images or Load All
    // Images fetches this time; set before the photo's progressStart.
    virtual void progressPhotoNumber(int photo, int photos) {
        (void)photo;
        (void)photos;
    }
    // The block now in transfer, 1-based, of the photo's `blocks`: what the bar's steps count.
    virtual void progressBlockNumber(int block, int blocks) {
        (void)block;
        (void)blocks;
    }
    // Within one block: bytes received so far of the block's size, and the measured rate with
    // the estimated time left, so that a long transfer never looks frozen.
    virtual void progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                               double secondsLeft) {
        (void)received;
        (void)size;
        (void)bytesPerSecond;
        (void)secondsLeft;
    }
    virtual void progressClose() = 0;

    // The busy animation of the camera bar and the wait cursor.
    virtual void startBusy() {}
    virtual void stopBusy() {}
    virtual void beginWaitCursor() {}
    virtual void endWaitCursor() {}

    // The millisecond tick counter the transfer watchdog reads.
    virtual std::uint64_t tickCount() const {
        using namespace std::chrono;
        return static_cast<std::uint64_t>(
            duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
    }
};

#endif
