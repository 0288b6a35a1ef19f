// The window side of a camera command when there is no window (header-only; it needs camera/
// from the test): a transfer host with nothing to dispatch, nothing to show and no Cancel, and
// a main window that draws nothing and only keeps the status notifications it was sent.
#ifndef LUMETTA_TESTS_SUPPORT_QUIET_CAMERA_SIDE_H
#define LUMETTA_TESTS_SUPPORT_QUIET_CAMERA_SIDE_H

#include "camera_window.h"
#include "transfer_host.h"

#include <cstdint>
#include <vector>

namespace test_support {

class QuietHost final : public TransferHost {
public:
    void dispatchPending() override {}
    bool cancelRequested() const override { return false; }
    void clearCancel() override {}
    void progressStart() override {}
    void progressSet(int) override {}
    void progressClose() override {}
};

class QuietWindow final : public CameraWindow {
public:
    void repaintMainWindow() override {}
    void invalidateThumbnail(std::uint32_t) override {}
    void switchToPhotoView() override {}
    void switchToIndexView() override {}
    void postStatus(int code) override { statuses.push_back(code); }
    std::vector<int> statuses;
};

} // namespace test_support

#endif
