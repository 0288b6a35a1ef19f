// Line errors (framing, parity, overrun, break) as the driver counts them: each counter that
// moves makes the packet it hit bad, the block's last short packet (which has no check byte)
// included. A pseudo-terminal keeps no counters, so the link reads them from a test's source.
#include "camera_private.h"
#include "czel_comm.h"
#include "image_block.h"
#include "pty_pair.h"
#include "recording_host.h"
#include "scripted_link.h"
#include "transfer_errors.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

struct CounterCase {
    const char* name;
    int LineErrorCounts::*counter;
    std::uint32_t bit;
};

void PrintTo(const CounterCase& c, std::ostream* os) {
    *os << c.name;
}

const CounterCase kCounters[] = {
    {"Framing", &LineErrorCounts::frame, kStatusFraming},
    {"Parity", &LineErrorCounts::parity, kStatusParity},
    {"Overrun", &LineErrorCounts::overrun, kStatusOverrun},
    {"Break", &LineErrorCounts::brk, kStatusBreak},
};

LineErrorCounts knownCounts() {
    LineErrorCounts counts;
    counts.known = true;
    counts.frame = 3;
    counts.parity = 5;
    counts.overrun = 7;
    counts.brk = 11;
    return counts;
}

class EachCounter : public ::testing::TestWithParam<CounterCase> {};

TEST_P(EachCounter, AMoveSetsItsBitAndOnlyIt) {
    const CounterCase& c = GetParam();
    const LineErrorCounts before = knownCounts();
    LineErrorCounts after = before;
    after.*c.counter += 1;
    EXPECT_EQ(lineErrorStatus(before, after), c.bit);
    EXPECT_EQ(lineErrorStatus(before, before), 0u);
    // A driver that keeps no counters, before or after, tells nothing.
    LineErrorCounts unknown = after;
    unknown.known = false;
    EXPECT_EQ(lineErrorStatus(before, unknown), 0u);
    EXPECT_EQ(lineErrorStatus(unknown, after), 0u);
}

// The link on a pseudo-terminal, its counters read from `counts`, which the test moves.
class CountedLink : public ::testing::TestWithParam<CounterCase> {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(link.SetComm(pty.path(), 115200));
        link.setLineCounterSource([this] { return counts; });
    }

    std::uint32_t packetStatus(std::uint32_t expecting, std::uint32_t& count) {
        std::uint32_t status = 0;
        std::uint8_t buffer[kPacketBufferBytes];
        link.GetPacketExpecting(count, status, buffer, expecting);
        return status;
    }

    PtyPair pty;
    CZelComm link;
    LineErrorCounts counts = knownCounts();
};

TEST_P(CountedLink, ACounterMovedSinceTheLastReadMakesTheNextPacketBad) {
    const CounterCase& c = GetParam();
    link.SendCmd(wire::CMD_ACK);
    // The bytes arrive, and the driver counts an error in them, before the host reads them.
    pty.write(Bytes(wire::kFullPacketBytes, 0x21));
    counts.*c.counter += 1;
    std::uint32_t count = 0;
    EXPECT_EQ(packetStatus(wire::kFullPacketBytes, count), c.bit);
    EXPECT_EQ(count, wire::kFullPacketBytes);
    // The next packet comes clean.
    link.SendCmd(wire::CMD_ACK);
    pty.write(Bytes(wire::kFullPacketBytes, 0x22));
    EXPECT_EQ(packetStatus(wire::kFullPacketBytes, count), 0u);
}

TEST_P(CountedLink, TheLastShortPacketIsBadToo) {
    const CounterCase& c = GetParam();
    link.SendCmd(wire::CMD_ACK);
    pty.write(Bytes(50, 0x31));
    counts.*c.counter += 2;
    std::uint32_t count = 0;
    EXPECT_EQ(packetStatus(50, count), c.bit);
    EXPECT_EQ(count, 50u);
}

TEST_P(CountedLink, ErrorsInWhatAClearingThrewAwayAreNotCharged) {
    const CounterCase& c = GetParam();
    link.SendCmd(wire::CMD_ACK);
    pty.write(Bytes(30, 0x41));
    counts.*c.counter += 1;
    link.clearLineErrors();
    link.purgeQueues();
    link.SendCmd(wire::CMD_NAK);
    pty.write(Bytes(50, 0x42));
    std::uint32_t count = 0;
    EXPECT_EQ(packetStatus(50, count), 0u);
    EXPECT_EQ(count, 50u);
}

TEST_P(CountedLink, ReplyAndSizeFramesWithAnErrorAreNotTaken) {
    const CounterCase& c = GetParam();
    link.SendCmd(wire::CMD_PING);
    Bytes reply(wire::kCodeFrameBytes);
    wire::encodeCodeFrame(wire::CMD_ACK, reply.data());
    pty.write(reply);
    counts.*c.counter += 1;
    EXPECT_EQ(link.ReadCmd(), 0);

    link.SendCmd(wire::CMD_SEND_SIZE);
    Bytes size(wire::kSizeFrameBytes);
    wire::encodeSizeFrame(450, size.data());
    pty.write(size);
    counts.*c.counter += 1;
    std::uint32_t reported = 0;
    std::uint32_t status = 0;
    EXPECT_FALSE(link.GetIMGSize(reported, status));
    EXPECT_EQ(status, c.bit);
}

INSTANTIATE_TEST_SUITE_P(LineErrors, EachCounter, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.name); });
INSTANTIATE_TEST_SUITE_P(LineErrors, CountedLink, ::testing::ValuesIn(kCounters),
                         [](const auto& info) { return std::string(info.param.name); });

// The whole block over the pseudo-terminal: an overrun while the block's last short packet
// arrives (its bytes look whole, and there is no check byte to catch them) has it asked for
// again, and the resend is taken.
TEST(LineErrors, OverrunInTheLastShortPacketHasItAskedForAgain) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    CZelComm link;
    ASSERT_TRUE(link.SetComm(pty.path(), 115200));
    std::atomic<int> overruns{0};
    link.setLineCounterSource([&overruns] {
        LineErrorCounts counts = knownCounts();
        counts.overrun = overruns.load();
        return counts;
    });

    const Bytes data = blockBytes(250, 9);
    const auto packets = packetsFor(data); // 200 bytes and their check byte, then 50 alone
    std::vector<std::uint16_t> commands;
    std::thread camera([&] {
        const auto next = [&] {
            const Bytes frame = pty.read(wire::kCodeFrameBytes, 3000);
            std::uint16_t code = 0;
            if (frame.size() != wire::kCodeFrameBytes ||
                !wire::decodeCodeFrame(frame.data(), code)) {
                return std::uint16_t{0};
            }
            commands.push_back(code);
            return code;
        };
        if (next() != wire::CMD_SEND_SIZE) {
            return;
        }
        Bytes size(wire::kSizeFrameBytes);
        wire::encodeSizeFrame(250, size.data());
        pty.write(size);
        if (next() != wire::CMD_ACK) {
            return;
        }
        pty.write(packets[0].bytes);
        if (next() != wire::CMD_ACK) {
            return;
        }
        ++overruns; // the driver lost a byte of the last piece; what came looks whole
        pty.write(packets[1].bytes);
        if (next() != wire::CMD_NAK) {
            return;
        }
        pty.write(packets[1].bytes);
    });

    RecordingHost host;
    std::uint32_t size = 0;
    std::uint32_t error = 0;
    const std::unique_ptr<std::uint8_t[]> block = ReceiveImageBlock(link, host, size, error);
    camera.join();

    ASSERT_NE(block, nullptr) << "error " << std::hex << error;
    EXPECT_EQ(Bytes(block.get(), block.get() + size), data);
    EXPECT_EQ(commands, (std::vector<std::uint16_t>{wire::CMD_SEND_SIZE, wire::CMD_ACK,
                                                    wire::CMD_ACK, wire::CMD_NAK}));
}

} // namespace
