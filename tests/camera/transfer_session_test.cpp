// TransferSession: the dispatching flag held for the session's life, and the packets of a
// block moving the bar through the block's step.
#include "transfer_session.h"

#include <gtest/gtest.h>

#include <ostream>

#include <vector>

namespace {

class PositionHost : public TransferHost {
public:
    std::vector<int> positions;
    int blockReports = 0;
    int dispatches = 0;
    const MainWindowState* state = nullptr;
    bool flagSeen = false;

    void dispatchPending() override {
        ++dispatches;
        flagSeen = state != nullptr && state->transferDispatching;
    }
    bool cancelRequested() const override { return false; }
    void clearCancel() override {}
    void progressStart() override { positions.push_back(0); }
    void progressSet(int position) override { positions.push_back(position); }
    void progressBlockNumber(int block, int blocks) override {
        blockNumbers.push_back(block * 10 + blocks);
    }
    std::vector<int> blockNumbers;
    void progressBlock(std::size_t, std::size_t, double, double left) override {
        ++blockReports;
        secondsLeft.push_back(left);
    }
    std::vector<double> secondsLeft;
    void progressClose() override {}
};

TEST(TransferSession, HoldsTheDispatchingFlagWhileItLives) {
    MainWindowState state;
    PositionHost host;
    host.state = &state;
    {
        TransferSession outer(host, state);
        EXPECT_TRUE(state.transferDispatching);
        {
            TransferSession inner(host, state);
            inner.dispatchPending();
        }
        EXPECT_TRUE(state.transferDispatching) << "an inner session puts back what it found";
    }
    EXPECT_FALSE(state.transferDispatching);
    EXPECT_EQ(host.dispatches, 1);
    EXPECT_TRUE(host.flagSeen);
}

struct SpanCase {
    const char* what;
    int from;
    int to;
    std::size_t size;
    std::vector<std::size_t> received;
    std::vector<int> positions;
};

// Test names and failure output show the case by its name.
void PrintTo(const SpanCase& c, std::ostream* os) {
    *os << c.what;
}

class TransferSessionSpan : public ::testing::TestWithParam<SpanCase> {};

TEST_P(TransferSessionSpan, MovesTheBarTowardTheEndOfTheStep) {
    const SpanCase& c = GetParam();
    MainWindowState state;
    PositionHost host;
    TransferSession session(host, state);
    session.setBlockSpan(c.from, c.to);
    for (const std::size_t received : c.received) {
        session.progressBlock(received, c.size, 1000.0, 1.0);
    }
    EXPECT_EQ(host.positions, c.positions);
    EXPECT_EQ(host.blockReports, static_cast<int>(c.received.size()))
        << "the rate and time left go through for every packet";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TransferSessionSpan,
    ::testing::Values(
        // Only changes are shown; the end of the step is never reached.
        SpanCase{"FirstBlock", 15, 25, 1000, {200, 400, 450, 600, 800, 1000}, {17, 19, 21, 23, 24}},
        SpanCase{"ThirdBlock", 35, 45, 115200, {200, 57600, 115200}, {35, 40, 44}},
        SpanCase{"NoSpan", 0, 0, 1000, {200, 1000}, {}}),
    [](const auto& info) { return std::string(info.param.what); });

TEST(TransferSession, TheTimeLeftCountsTheBlocksStillToCome) {
    MainWindowState state;
    PositionHost host;
    TransferSession session(host, state);
    // 1000 bytes a second; this block has 2 s left, the ones after it hold as much again as it.
    session.setBlockSpan(15, 25, 1.0);
    session.progressBlock(4000, 6000, 1000.0, 2.0);
    session.setBlockSpan(35, 45, 0.0);
    session.progressBlock(4000, 6000, 1000.0, 2.0);
    session.setBlockSpan(15, 25, 1.0);
    session.progressBlock(0, 6000, 0.0, 0.0); // no rate yet: nothing to add
    EXPECT_EQ(host.secondsLeft, (std::vector<double>{8.0, 2.0, 0.0}));
}

TEST(TransferSession, PacketsOutsideASpanOnlyReportTheRate) {
    MainWindowState state;
    PositionHost host;
    TransferSession session(host, state);
    session.setBlockSpan(15, 25);
    session.progressBlock(500, 1000, 1.0, 1.0);
    session.clearBlockSpan();
    session.progressBlock(1000, 1000, 1.0, 1.0);
    session.progressSet(25);
    EXPECT_EQ(host.positions, (std::vector<int>{20, 25}));
    EXPECT_EQ(host.blockReports, 2);
}

// Through one opening of the window the bar holds its highest value: a step's value below
// where a block's packets took the bar is not shown, and the next window starts again at 0.
TEST(TransferSession, TheBarNeverMovesBackUntilTheWindowOpensAgain) {
    MainWindowState state;
    PositionHost host;
    TransferSession session(host, state);
    session.progressStart();
    session.progressSet(15);
    session.setBlockSpan(15, 25, 1.0);
    session.progressBlockNumber(1, 3);
    session.progressBlock(1000, 1000, 1.0, 0.0);
    session.clearBlockSpan();
    session.progressSet(15); // the value set once the first block is in
    session.setBlockSpan(25, 35, 1.0);
    session.progressBlockNumber(2, 3);
    session.progressBlock(100, 1000, 1.0, 0.0);
    session.progressBlock(900, 1000, 1.0, 0.0);
    session.progressSet(25);
    session.progressSet(55);
    session.progressSet(55);
    session.progressStart();
    session.progressSet(10);
    EXPECT_EQ(host.positions, (std::vector<int>{0, 15, 24, 26, 34, 55, 55, 0, 10}));
    EXPECT_EQ(host.blockNumbers, (std::vector<int>{13, 23}));
}

} // namespace
