// The main window's side of a camera transfer.
#include "qt_transfer_host.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QEventLoop>

// Links a running transfer to the main window: progress goes to the progress window, the busy
// state to a callback, and a cancel is taken from either the window or requestCancel(). The
// transfer has to call dispatchPending() regularly for user input to be handled, and then ask
// cancelRequested().
QtTransferHost::QtTransferHost(QWidget* progressParent, std::function<void(bool)> busy)
    : progress_(new CTransferProgress(progressParent)), busy_(std::move(busy)) {}

QtTransferHost::~QtTransferHost() {
    // Qt's override cursors form a stack for the whole application, so each one still pushed here
    // must be popped.
    while (waitDepth_ > 0) {
        endWaitCursor();
    }
}

void QtTransferHost::dispatchPending() {
    if (beforeDispatch_) {
        beforeDispatch_();
    }
    QCoreApplication::processEvents(QEventLoop::AllEvents, kDispatchBoundMs);
}

bool QtTransferHost::cancelRequested() const {
    return cancel_ || progress_->cancelRequested();
}

void QtTransferHost::clearCancel() {
    cancel_ = false;
    progress_->clearCancel();
}

void QtTransferHost::progressStart() {
    // A cancel left from an earlier transfer would otherwise end this one at once.
    cancel_ = false;
    progress_->start();
}

void QtTransferHost::progressSet(int position) {
    progress_->setPosition(position);
    // The hook gets the position read back from the progress window, not the argument.
    if (progressHook_) {
        progressHook_(photo_, photos_, progress_->position());
    }
}

void QtTransferHost::progressPhotoNumber(int photo, int photos) {
    photo_ = photo;
    photos_ = photos;
    progress_->setPhotoNumber(photo, photos);
}

void QtTransferHost::progressBlockNumber(int block, int blocks) {
    progress_->setBlockNumber(block, blocks);
}

void QtTransferHost::progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                                   double secondsLeft) {
    progress_->setBlockProgress(received, size, bytesPerSecond, secondsLeft);
}

void QtTransferHost::progressClose() {
    // The photo number lasts as long as the window, as its line does.
    photo_ = 0;
    photos_ = 0;
    progress_->finish();
}

void QtTransferHost::startBusy() {
    if (busy_) {
        busy_(true);
    }
}

void QtTransferHost::stopBusy() {
    if (busy_) {
        busy_(false);
    }
}

void QtTransferHost::beginWaitCursor() {
    ++waitDepth_;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

void QtTransferHost::endWaitCursor() {
    // A surplus call must not pop a cursor that someone else has set.
    if (waitDepth_ == 0) {
        return;
    }
    --waitDepth_;
    QApplication::restoreOverrideCursor();
}

void QtTransferHost::requestCancel() {
    cancel_ = true;
}
