// TransferSession: the window's transfer host with the transfer flag held, the packet
// progress mapped into the block's step of the bar, and the bar held at its highest value.
#include "transfer_session.h"

TransferSession::TransferSession(TransferHost& window, MainWindowState& state)
    : window_(window), state_(state), previousDispatching_(state.transferDispatching) {
    // The previous value was saved first, so a session opened while the flag is already set puts
    // it back as set when it ends.
    state_.transferDispatching = true;
}

TransferSession::~TransferSession() {
    state_.transferDispatching = previousDispatching_;
}

void TransferSession::setBlockSpan(int from, int to, double followingShare) {
    // An empty or reversed range counts as no span, which lets progressBlock cast the difference
    // to an unsigned type.
    spanSet_ = to > from;
    spanFrom_ = from;
    spanTo_ = to;
    followingShare_ = followingShare > 0.0 ? followingShare : 0.0;
}

void TransferSession::clearBlockSpan() {
    spanSet_ = false;
    followingShare_ = 0.0;
}

void TransferSession::dispatchPending() {
    window_.dispatchPending();
}

bool TransferSession::cancelRequested() const {
    return window_.cancelRequested();
}

void TransferSession::clearCancel() {
    window_.clearCancel();
}

void TransferSession::progressStart() {
    // Starting below zero lets position 0 through; otherwise a new run would stay held at the last
    // run's highest value.
    lastPosition_ = -1;
    window_.progressStart();
}

void TransferSession::progressSet(int position) {
    // A step's fixed value may lie below where the packets of a block already moved the bar.
    if (position < lastPosition_) {
        return;
    }
    lastPosition_ = position;
    window_.progressSet(position);
}

void TransferSession::progressBlockNumber(int block, int blocks) {
    window_.progressBlockNumber(block, blocks);
}

void TransferSession::progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                                    double secondsLeft) {
    // Adds the time for data still to follow this block: a share of 0.5, 1000 bytes and 100 bytes
    // per second add 5 seconds. A zero rate would divide by zero.
    if (bytesPerSecond > 0.0) {
        secondsLeft += followingShare_ * static_cast<double>(size) / bytesPerSecond;
    }
    window_.progressBlock(received, size, bytesPerSecond, secondsLeft);
    if (!spanSet_ || size == 0) {
        return;
    }
    const std::size_t span = static_cast<std::size_t>(spanTo_ - spanFrom_);
    const std::size_t done = received < size ? received : size;
    // Multiplying before dividing keeps the fraction: span 20 to 60 with 100 of 200 bytes gives 20
    // + 40 * 100 / 200 = 40.
    int position = spanFrom_ + static_cast<int>(span * done / size);
    // A complete block stops one short of the span's end, here 59.
    if (position >= spanTo_) {
        position = spanTo_ - 1;
    }
    // Packets that don't advance the bar by a whole position cause no window call.
    if (position > lastPosition_) {
        progressSet(position);
    }
}

void TransferSession::progressClose() {
    window_.progressClose();
}

void TransferSession::startBusy() {
    window_.startBusy();
}

void TransferSession::stopBusy() {
    window_.stopBusy();
}

void TransferSession::beginWaitCursor() {
    window_.beginWaitCursor();
}

void TransferSession::endWaitCursor() {
    window_.endWaitCursor();
}

std::uint64_t TransferSession::tickCount() const {
    return window_.tickCount();
}
