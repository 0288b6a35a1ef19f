// A transfer host without a window: it counts dispatches, can press Cancel at a chosen
// dispatch, records the progress it is shown and offers a clock the test moves.
#ifndef LUMETTA_TESTS_RECORDING_HOST_H
#define LUMETTA_TESTS_RECORDING_HOST_H

#include "transfer_host.h"

#include <cstddef>
#include <cstdint>
#include <vector>

class RecordingHost : public TransferHost {
public:
    struct BlockProgress {
        std::size_t received;
        std::size_t size;
        double bytesPerSecond;
        double secondsLeft;
    };

    int dispatches = 0;
    // Press Cancel during this dispatch (1 = the first); 0 = never.
    int cancelAtDispatch = 0;
    bool cancel = false;
    std::vector<BlockProgress> progress;

    // With useFakeClock, tickCount reads now, which the test (or the link) moves.
    bool useFakeClock = false;
    std::uint64_t now = 1000;

    void dispatchPending() override {
        ++dispatches;
        if (cancelAtDispatch != 0 && dispatches == cancelAtDispatch) {
            cancel = true;
        }
    }
    bool cancelRequested() const override { return cancel; }
    void clearCancel() override { cancel = false; }
    void progressStart() override {}
    void progressSet(int) override {}
    void progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                       double secondsLeft) override {
        progress.push_back({received, size, bytesPerSecond, secondsLeft});
    }
    void progressClose() override {}
    std::uint64_t tickCount() const override {
        return useFakeClock ? now : TransferHost::tickCount();
    }
};

#endif
