// One camera transfer as the window sees it. Wraps the window's transfer host for the length of
// a transfer: while it lives, the main window's transferDispatching flag is set, so that no
// camera command starts from inside one of the transfer's event dispatches; while a photo
// block arrives, the block's packets move the progress bar through that block's step; and
// from the window's start on the bar never moves back.
#ifndef LUMETTA_TRANSFER_SESSION_H
#define LUMETTA_TRANSFER_SESSION_H

#include "main_window_state.h"
#include "transfer_host.h"

#include <cstddef>
#include <cstdint>

class TransferSession final : public TransferHost {
public:
    // Sets state.transferDispatching; the destructor puts back the value it had.
    TransferSession(TransferHost& window, MainWindowState& state);
    ~TransferSession() override;
    TransferSession(const TransferSession&) = delete;
    TransferSession& operator=(const TransferSession&) = delete;

    // From now on each packet of the block moves the bar from `from` toward `to` (never
    // reaching it): position = from + (to - from) x received / size, rounded down and kept
    // below `to`. The window is told a position only when it changes. The time left it is told
    // also counts the blocks still to come, expected to hold followingShare times this block's
    // size in all (a photo's green half-plane is followed by two quarter-planes of half its
    // size: 1; the red quarter-plane by the blue one: 1; the last block: 0).
    void setBlockSpan(int from, int to, double followingShare = 0.0);
    // Packets no longer move the bar (they still report rate and time left).
    void clearBlockSpan();

    // Forwarded to the window's host.
    void dispatchPending() override;
    bool cancelRequested() const override;
    void clearCancel() override;
    void progressStart() override;
    // Shows the position unless the bar already stands higher: through one opening of the
    // window the bar holds its highest value.
    void progressSet(int position) override;
    void progressBlockNumber(int block, int blocks) override;
    // Forwards the rate and time left, and moves the bar inside the block's span.
    void progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                       double secondsLeft) override;
    void progressClose() override;
    void startBusy() override;
    void stopBusy() override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    std::uint64_t tickCount() const override;

private:
    TransferHost& window_;
    MainWindowState& state_;
    bool previousDispatching_;
    bool spanSet_ = false;
    int spanFrom_ = 0;
    int spanTo_ = 0;
    double followingShare_ = 0.0;
    int lastPosition_ = -1;
};

#endif
