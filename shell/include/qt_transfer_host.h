// The main window's side of a camera transfer: pending events dispatched with a small time
// bound (so the Cancel button and the window keep working), the transfer-progress window, the
// busy animation of the CAMERA bar and the wait cursor.
#ifndef LUMETTA_QT_TRANSFER_HOST_H
#define LUMETTA_QT_TRANSFER_HOST_H

#include "transfer_host.h"
#include "transfer_progress.h"

#include <functional>

class QtTransferHost final : public TransferHost {
public:
    // The longest one dispatch may take, in milliseconds.
    static constexpr int kDispatchBoundMs = 5;

    // progressParent owns the transfer-progress window; busy is called with true by startBusy
    // and false by stopBusy.
    QtTransferHost(QWidget* progressParent, std::function<void(bool)> busy);
    ~QtTransferHost() override;
    QtTransferHost(const QtTransferHost&) = delete;
    QtTransferHost& operator=(const QtTransferHost&) = delete;

    void dispatchPending() override;
    bool cancelRequested() const override;
    void clearCancel() override;
    void progressStart() override;
    void progressSet(int position) override;
    void progressPhotoNumber(int photo, int photos) override;
    void progressBlockNumber(int block, int blocks) override;
    void progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                       double secondsLeft) override;
    void progressClose() override;
    void startBusy() override;
    void stopBusy() override;
    void beginWaitCursor() override;
    void endWaitCursor() override;

    // Called before every dispatch, so the window can show the camera commands disabled while
    // the transfer runs.
    void setBeforeDispatch(std::function<void()> hook) { beforeDispatch_ = std::move(hook); }
    // Called with every position the bar is set to, with the photo of how many it belongs to
    // (0 of 0 outside Load Images and Load All Images): the taskbar's progress follows it.
    void setProgressHook(std::function<void(int photo, int photos, int position)> hook) {
        progressHook_ = std::move(hook);
    }

    // Sets the cancel request, as the Cancel button does (used when the window is closed
    // during a transfer).
    void requestCancel();
    CTransferProgress* progressWindow() const { return progress_; }
    // How many wait cursors are shown (begin minus end, never below 0).
    int waitCursorDepth() const { return waitDepth_; }

private:
    CTransferProgress* progress_;
    std::function<void(bool)> busy_;
    std::function<void()> beforeDispatch_;
    std::function<void(int, int, int)> progressHook_;
    int photo_ = 0;
    int photos_ = 0;
    bool cancel_ = false;
    int waitDepth_ = 0;
};

#endif
