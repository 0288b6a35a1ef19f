// ReceiveImageBlock against a scripted link: the exact commands it sends for each packet the
// camera gives, and the error each failure ends in.
#include "image_block.h"

#include "recording_host.h"
#include "scripted_link.h"
#include "transfer_errors.h"
#include "wire_format.h"

#include <QLoggingCategory>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <deque>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace {

using Packet = ScriptedLink::PacketAnswer;
using Packets = std::vector<Packet>;
using Codes = std::vector<std::uint16_t>;

// In the link's trace these three appear as FFF0, FFF1 and FFF3. An ACK asks for the next packet
// and a NAK asks for the same one again.
constexpr std::uint16_t SIZE = wire::CMD_SEND_SIZE;
constexpr std::uint16_t ACK = wire::CMD_ACK;
constexpr std::uint16_t NAK = wire::CMD_NAK;

// Works on its own copy, so the caller's packet stays good for the resend. XOR with a nonzero
// value changes the last byte whatever it was, so on a full packet the check byte can no longer
// match. The packet must not be empty.
Packet withBadCheckByte(Packet packet) {
    packet.bytes.back() ^= 0x5A;
    return packet;
}

// The bytes stay right and only the status reports trouble, so a NAK for such a packet can come
// from nothing but the status.
Packet withStatus(Packet packet, std::uint32_t status) {
    packet.status = status;
    return packet;
}

// A padded last packet: the block's remaining bytes, then junk, then a right check byte.
Packet paddedLastPacket(const std::vector<std::uint8_t>& data, std::size_t offset) {
    Packet packet;
    // The whole packet is filled first and the data is copied over its start, so what the data
    // does not reach stays junk. With 450 bytes and offset 400, bytes 0 to 49 are data and 50 to
    // 199 are 0xAA. At most kPacketDataBytes may remain after the offset, or the copy would run
    // into the check byte.
    packet.bytes.assign(wire::kFullPacketBytes, 0xAA);
    std::copy(data.begin() + offset, data.end(), packet.bytes.begin());
    // Computed last because it covers the padding as well as the data.
    packet.bytes[wire::kPacketDataBytes] =
        wire::checkByte(packet.bytes.data(), wire::kPacketDataBytes);
    return packet;
}

Packets repeat(const Packet& packet, int times) {
    return Packets(times, packet);
}

// Joins two scripts, so that a table cell can read as a sum such as fifteen empty reads + the good
// packets. The left side is taken by value and extended; neither operand changes.
Packets operator+(Packets a, const Packets& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Codes operator+(Codes a, const Codes& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Codes repeatCode(std::uint16_t code, int times) {
    // Parentheses choose the constructor that takes a count and a value; braces would ask for a
    // list of two codes.
    return Codes(times, code);
}

// Gathers the returned block and the two output arguments, so a test can check all three after one
// call. Both numbers start at 0, so a failure has to set the error itself to be seen.
struct Received {
    std::unique_ptr<std::uint8_t[]> block;
    std::uint32_t size = 0;
    std::uint32_t error = 0;
};

Received receive(ScriptedLink& link, RecordingHost& host) {
    ReceivedBlock received = ReceiveImageBlock(link, host);
    Received result;
    result.block = std::move(received.data);
    result.size = received.size;
    result.error = received.result.code();
    return result;
}

// ---- blocks that arrive -------------------------------------------------------------------

struct GoodCase {
    const char* name;
    std::uint32_t size;
    std::function<Packets(const std::vector<std::uint8_t>&)> camera;
    Codes codes;    // every command sent, in order
    int dispatches; // one after every accepted packet and every empty read
};

// Test names show the case's name, not its bytes.
void PrintTo(const GoodCase& c, std::ostream* os) {
    *os << c.name;
}

const GoodCase kGoodCases[] = {
    {"TwoFullPacketsAckTwice",
     400,
     [](const auto& d) { return packetsFor(d); },
     {SIZE, ACK, ACK},
     2},
    {"ShortLastPacketWithoutCheckByte",
     450,
     [](const auto& d) { return packetsFor(d); },
     {SIZE, ACK, ACK, ACK},
     3},
    {"FullLastPacketGivesItsFirstBytes",
     450,
     [](const auto& d) {
         // The last packet arrives at full length although only 50 bytes are still needed. Its
         // check byte is right, so it is accepted, and the 150 junk bytes must not reach the
         // block.
         return Packets{fullPacket(d, 0), fullPacket(d, 200), paddedLastPacket(d, 400)};
     },
     {SIZE, ACK, ACK, ACK},
     3},
    {"WrongCheckByteNakThenResentAccepted",
     400,
     [](const auto& d) {
         // The NAK brings packet 0 again, and the ACK after it accepts the resend and asks for the
         // packet at 200.
         return Packets{withBadCheckByte(fullPacket(d, 0)), fullPacket(d, 0), fullPacket(d, 200)};
     },
     {SIZE, ACK, NAK, ACK},
     2},
    {"LineErrorOnFullPacketNak",
     400,
     [](const auto& d) {
         return Packets{withStatus(fullPacket(d, 0), kStatusParity), fullPacket(d, 0),
                        fullPacket(d, 200)};
     },
     {SIZE, ACK, NAK, ACK},
     2},
    {"ShortPacketOfWrongLengthNak",
     450,
     [](const auto& d) {
         // At offset 400 exactly 50 bytes remain. A short packet has no check byte, so its length
         // must match the remainder: 49 bytes are refused and 50 are taken.
         return Packets{fullPacket(d, 0), fullPacket(d, 200), shortPacket(d, 400, 49),
                        shortPacket(d, 400, 50)};
     },
     {SIZE, ACK, ACK, ACK, NAK},
     3},
    {"ShortLastPacketWithLineErrorNak",
     250,
     [](const auto& d) {
         // Here the length is right, so the status is the only sign that the bytes are damaged.
         return Packets{fullPacket(d, 0), withStatus(shortPacket(d, 200, 50), kStatusFraming),
                        shortPacket(d, 200, 50)};
     },
     {SIZE, ACK, ACK, NAK},
     2},
    {"ShortPacketBeforeTheEndNak",
     400,
     [](const auto& d) {
         // Part of a transmission: the resend is taken once the line is quiet after it.
         return Packets{shortPacket(d, 0, 150), fullPacket(d, 0), nothing(), fullPacket(d, 200)};
     },
     {SIZE, ACK, NAK, ACK},
     2},
    {"EmptyReadNakThenPacket",
     400,
     [](const auto& d) { return Packets{nothing()} + packetsFor(d); },
     {SIZE, ACK, NAK, ACK},
     3},
    {"FifteenEmptyReadsStillRecover", 200,
     [](const auto& d) { return repeat(nothing(), 15) + packetsFor(d); },
     Codes{SIZE, ACK} + repeatCode(NAK, 15), 16},
    {"BadPacketRestartsEmptyCountAtOne", 200,
     [](const auto& d) {
         // A bad packet sets the count of empty reads to one, not to zero. The 14 empty reads
         // after it bring the count to 15, one below the limit of 16, and the good packet then
         // ends the block. That makes 15 + 1 + 14 = 30 NAKs in all.
         return repeat(nothing(), 15) + Packets{withBadCheckByte(fullPacket(d, 0))} +
                repeat(nothing(), 14) + packetsFor(d);
     },
     Codes{SIZE, ACK} + repeatCode(NAK, 15) + Codes{NAK} + repeatCode(NAK, 14), 30},
    {"ExactlyOneFullPacketNoAckAfterIt",
     200,
     [](const auto& d) { return packetsFor(d); },
     {SIZE, ACK},
     1},
    {"OneByteBlock", 1, [](const auto& d) { return packetsFor(d); }, {SIZE, ACK}, 1},
    {"OneByteAfterFullPackets",
     401,
     [](const auto& d) { return packetsFor(d); },
     {SIZE, ACK, ACK, ACK},
     3},
};

class GoodBlock : public ::testing::TestWithParam<GoodCase> {};

TEST_P(GoodBlock, SendsExactlyTheseCommandsAndReturnsTheData) {
    const GoodCase& c = GetParam();
    const std::vector<std::uint8_t> data = blockBytes(c.size, c.size);
    ScriptedLink link;
    link.sizes.push_back({true, c.size, 0});
    for (const Packet& p : c.camera(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;

    const Received r = receive(link, host);

    ASSERT_NE(r.block, nullptr);
    EXPECT_EQ(r.error, 0u);
    EXPECT_EQ(r.size, c.size);
    EXPECT_EQ(std::vector<std::uint8_t>(r.block.get(), r.block.get() + r.size), data);
    EXPECT_EQ(link.sentCodes(), c.codes);
    EXPECT_TRUE(link.packets.empty()) << "every scripted packet is read";
    EXPECT_EQ(host.dispatches, c.dispatches);
    // Every NAK, after an empty read or a bad packet, follows a clear and a purge, and nothing
    // else clears the line.
    const int naks = static_cast<int>(std::count(c.codes.begin(), c.codes.end(), NAK));
    EXPECT_EQ(link.count("clear"), naks);
    EXPECT_EQ(link.count("purge"), naks);
    for (std::size_t i = 0; i < link.trace.size(); ++i) {
        if (link.trace[i] == cmdLine(NAK)) {
            ASSERT_GE(i, 2u);
            EXPECT_EQ(link.trace[i - 2], "clear");
            EXPECT_EQ(link.trace[i - 1], "purge");
        }
    }
}

// Each case's name becomes part of the test's name, so names in the table have to be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(ReceiveImageBlock, GoodBlock, ::testing::ValuesIn(kGoodCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiveImageBlock, FourHundredBytesIsThisExactExchange) {
    const auto data = blockBytes(400);
    ScriptedLink link;
    link.sizes.push_back({true, 400, 0});
    for (const Packet& p : packetsFor(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;
    ASSERT_NE(receive(link, host).block, nullptr);
    // Each command is followed by its own read, a clean exchange has no clear or purge, and
    // nothing is sent after the last packet.
    EXPECT_EQ(link.trace, (std::vector<std::string>{"cmd FFF0", "size", "cmd FFF1", "packet",
                                                    "cmd FFF1", "packet"}));
}

TEST(ReceiveImageBlock, EmptyReadClearsAndPurgesBeforeTheNak) {
    const auto data = blockBytes(200);
    ScriptedLink link;
    link.sizes.push_back({true, 200, 0});
    link.packets = {nothing(), fullPacket(data, 0)};
    RecordingHost host;
    ASSERT_NE(receive(link, host).block, nullptr);
    // The packet after a NAK that completes the block is taken once the line is quiet: the
    // copies that answer the first request would otherwise stand in front of the next size.
    EXPECT_EQ(link.trace,
              (std::vector<std::string>{"cmd FFF0", "size", "cmd FFF1", "packet", "clear", "purge",
                                        "cmd FFF3", "packet", "packet"}));
}

TEST(ReceiveImageBlock, SizeQueryIsRetriedUpToTenTimes) {
    const auto data = blockBytes(200);
    ScriptedLink link;
    // Nine failures and then an answer use up all ten tries. A tenth failure would end the block,
    // as the table of failing blocks shows.
    for (int i = 0; i < 9; ++i) {
        link.sizes.push_back({false, 0, kStatusTimeout});
    }
    link.sizes.push_back({true, 200, 0});
    link.packets = {fullPacket(data, 0)};
    RecordingHost host;
    const Received r = receive(link, host);
    ASSERT_NE(r.block, nullptr);
    EXPECT_EQ(link.sentCodes(), repeatCode(SIZE, 10) + Codes{ACK});
}

// A camera slower than the size query's time-out: its answer to the first query comes only
// after the second query has gone out, so it answers twice and one size frame is left on the
// line ahead of packet 0. The host reads that packet out of step, finds it bad, clears the
// line (the packet's tail with it) before its NAK, and reads the resend from its first byte.
TEST(ReceiveImageBlock, DoubleSizeAnswerStillCompletesTheBlock) {
    const auto data = blockBytes(450);
    const Packets packets = packetsFor(data);
    ScriptedLink link;
    int queries = 0;
    std::size_t next = 0; // the packet the next CMD_ACK asks for
    std::size_t last = 0; // the packet a CMD_NAK asks for again
    const auto send = [&](std::size_t k) {
        link.line.insert(link.line.end(), packets[k].bytes.begin(), packets[k].bytes.end());
        last = k;
    };
    link.camera = [&](std::uint16_t code) {
        if (code == SIZE) {
            ++queries;
            if (queries >= 2) {
                std::uint8_t frame[wire::kSizeFrameBytes];
                wire::encodeSizeFrame(450, frame);
                // The late answer to the first query, then the answer to this one.
                link.line.insert(link.line.end(), frame, frame + sizeof frame);
                link.line.insert(link.line.end(), frame, frame + sizeof frame);
            }
        } else if (code == ACK && next < packets.size()) {
            send(next++);
        } else if (code == NAK) {
            send(last);
        }
    };
    RecordingHost host;
    host.useFakeClock = true;
    link.onGetPacket = [&] { host.now += 20; };

    const Received r = receive(link, host);

    ASSERT_NE(r.block, nullptr) << "error " << std::hex << r.error;
    EXPECT_EQ(r.error, 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(r.block.get(), r.block.get() + r.size), data);
    EXPECT_EQ(link.sentCodes(), (Codes{SIZE, SIZE, ACK, NAK, ACK, ACK}));
    // The line is cleared before the second query and before the NAK. The clearing took the
    // tail of a packet, so the resend is taken only after a read of the quiet line.
    EXPECT_EQ(link.trace, (std::vector<std::string>{
                              "cmd FFF0", "size", "clear", "purge", "cmd FFF0", "size", "cmd FFF1",
                              "packet", "clear", "purge", "cmd FFF3", "packet", "packet",
                              "cmd FFF1", "packet", "cmd FFF1", "packet"}));
}

TEST(ReceiveImageBlock, BadPacketClearsTheLineBeforeTheNak) {
    const auto data = blockBytes(200);
    ScriptedLink link;
    link.sizes.push_back({true, 200, 0});
    link.packets = {withBadCheckByte(fullPacket(data, 0)), fullPacket(data, 0)};
    RecordingHost host;
    ASSERT_NE(receive(link, host).block, nullptr);
    EXPECT_EQ(link.trace,
              (std::vector<std::string>{"cmd FFF0", "size", "cmd FFF1", "packet", "clear", "purge",
                                        "cmd FFF3", "packet", "packet"}));
}

// ---- blocks that fail ---------------------------------------------------------------------

// Lets a table cell add two size scripts.
std::vector<ScriptedLink::SizeAnswer> operator+(std::vector<ScriptedLink::SizeAnswer> a,
                                                const std::vector<ScriptedLink::SizeAnswer>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// A block that must fail: what the camera answers to the size queries, the packets it sends if a
// size gets through, the error expected and every command sent up to the end.
struct BadCase {
    const char* name;
    std::vector<ScriptedLink::SizeAnswer> sizes;
    Packets packets;
    std::uint32_t error;
    Codes codes;
};

// Test names show the case's name, not its bytes.
void PrintTo(const BadCase& c, std::ostream* os) {
    *os << c.name;
}

// Lengths 0 and from 0x240000 up fail after one query, since asking again is only for queries that
// got no answer. After ten failed queries the error is the last one's status, or ERR_TIMEOUT if
// that status is 0, so a missing block never comes with error 0. The sixteenth empty read in a row
// ends the block, after its own NAK has gone out. A bad packet counts as the first of a new row: 1
// + 15 more empty reads reach 16 again.
const BadCase kBadCases[] = {
    {"LengthZeroIsNoImageAfterOneQuery", {{true, 0, 0}}, {}, ERR_NO_IMAGE, {SIZE}},
    {"Length0x240000IsTooBig", {{true, 0x240000, 0}}, {}, ERR_TOO_BIG, {SIZE}},
    {"Length0x240001IsTooBig", {{true, 0x240001, 0}}, {}, ERR_TOO_BIG, {SIZE}},
    {"LargestLengthIsTooBig", {{true, 0xFFFFFFFF, 0}}, {}, ERR_TOO_BIG, {SIZE}},
    {"FailedSizeQueryGivesTheStatus",
     std::vector<ScriptedLink::SizeAnswer>(10, {false, 0, kStatusTimeout}),
     {},
     kStatusTimeout,
     repeatCode(SIZE, 10)},
    {"FailedSizeQueryGivesTheLastStatus",
     std::vector<ScriptedLink::SizeAnswer>(9, {false, 0, kStatusTimeout}) +
         std::vector<ScriptedLink::SizeAnswer>{{false, 0, kStatusBadFrame | kStatusParity}},
     {},
     kStatusBadFrame | kStatusParity,
     repeatCode(SIZE, 10)},
    {"FailedSizeQueryWithoutStatusIsStillAnError",
     std::vector<ScriptedLink::SizeAnswer>(10, {false, 0, 0}),
     {},
     ERR_TIMEOUT,
     repeatCode(SIZE, 10)},
    {"SixteenEmptyReadsTimeOut",
     {{true, 400, 0}},
     repeat(nothing(), 16),
     ERR_TIMEOUT,
     Codes{SIZE, ACK} + repeatCode(NAK, 16)},
    {"EmptyCountRestartsAtOneAfterABadPacketButRunsOut",
     {{true, 400, 0}},
     repeat(nothing(), 15) + Packets{withBadCheckByte(fullPacket(blockBytes(400), 0))} +
         repeat(nothing(), 15),
     ERR_TIMEOUT,
     Codes{SIZE, ACK} + repeatCode(NAK, 15) + Codes{NAK} + repeatCode(NAK, 15)},
    {"SixteenEmptyReadsAfterAGoodPacket",
     {{true, 400, 0}},
     Packets{fullPacket(blockBytes(400), 0)} + repeat(nothing(), 16),
     ERR_TIMEOUT,
     Codes{SIZE, ACK, ACK} + repeatCode(NAK, 16)},
};

class BadBlock : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadBlock, EndsWithTheErrorAndNoBlock) {
    const BadCase& c = GetParam();
    ScriptedLink link;
    link.sizes.assign(c.sizes.begin(), c.sizes.end());
    link.packets.assign(c.packets.begin(), c.packets.end());
    RecordingHost host;

    const Received r = receive(link, host);

    EXPECT_EQ(r.block, nullptr);
    EXPECT_EQ(r.error, c.error);
    // The full list also shows that nothing more is sent once the block has failed, and no ACK at
    // all if the size was refused.
    EXPECT_EQ(link.sentCodes(), c.codes);
    EXPECT_TRUE(link.packets.empty()) << "the block ends on the last scripted read";
}

INSTANTIATE_TEST_SUITE_P(ReceiveImageBlock, BadBlock, ::testing::ValuesIn(kBadCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReceiveImageBlock, OverlongReadIsABadPacket) {
    // A broken link that reports more than a full packet, even exactly the bytes the block
    // still needs, is refused rather than copied.
    const auto data = blockBytes(250);
    ScriptedLink link;
    link.clampToFullPacket = false;
    link.sizes.push_back({true, 250, 0});
    link.packets = {shortPacket(data, 0, 250), fullPacket(data, 0), nothing(),
                    shortPacket(data, 200, 50)};
    RecordingHost host;
    const Received r = receive(link, host);
    ASSERT_NE(r.block, nullptr);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), r.block.get()));
    EXPECT_EQ(link.sentCodes(), (Codes{SIZE, ACK, NAK, ACK}));
}

TEST(ReceiveImageBlock, LargestValidLengthIsAccepted) {
    // The limit itself is already too big, so this is the last length that passes: 2359295 bytes,
    // or 11796 full packets and a short one of 95.
    constexpr std::uint32_t size = wire::kBlockLimit - 1; // 0x23FFFF
    const auto data = blockBytes(size, 7);
    ScriptedLink link;
    link.sizes.push_back({true, size, 0});
    for (const Packet& p : packetsFor(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;
    const Received r = receive(link, host);
    ASSERT_NE(r.block, nullptr);
    EXPECT_EQ(r.error, 0u);
    EXPECT_EQ(r.size, size);
    EXPECT_TRUE(std::equal(data.begin(), data.end(), r.block.get()));
    // One ACK to start and one after each full packet but the last; the short one needs none.
    EXPECT_EQ(link.count(cmdLine(ACK)), 1 + int(size / 200));
}

// ---- the watchdogs, with a clock the link moves -------------------------------------------

TEST(ReceiveImageBlock, ThirtySecondsWithoutBytesTimesOutBeforeSixteenEmptyReads) {
    ScriptedLink link;
    // No packets are scripted, so every packet read comes back empty.
    link.sizes.push_back({true, 400, 0});
    RecordingHost host;
    host.useFakeClock = true;
    // Each empty read takes as long as a real one: 50 + 10 x 201 ms.
    link.onGetPacket = [&host] { host.now += 2060; };
    const Received r = receive(link, host);
    EXPECT_EQ(r.block, nullptr);
    EXPECT_EQ(r.error, ERR_TIMEOUT);
    // 15 x 2060 = 30900 ms > 30 s: the fifteenth empty read ends the block before its NAK.
    EXPECT_EQ(link.count("packet"), 15);
    EXPECT_EQ(link.count(cmdLine(NAK)), 14);
}

TEST(ReceiveImageBlock, WatchdogCountsFromTheLastPacketWithBytes) {
    const auto data = blockBytes(400);
    ScriptedLink link;
    link.sizes.push_back({true, 400, 0});
    // There are 14 empty reads in the whole block, too few for the limit of 16, so only the clock
    // could end it.
    link.packets = {nothing(), nothing(), fullPacket(data, 0)};
    for (int i = 0; i < 12; ++i) {
        link.packets.push_back(nothing());
    }
    link.packets.push_back(fullPacket(data, 200));
    RecordingHost host;
    host.useFakeClock = true;
    // 2 x 10 s, then 12 x 2.4 s = 28.8 s after the packet: still within 30 s of it.
    int reads = 0;
    // The counter goes up before it is compared, so reads 1 and 2 take 10 s and all later ones 2.4
    // s. By the last empty read 20000 + 13 x 2400 = 51200 ms have passed since the start, so a
    // watchdog that did not restart at the good packet would have ended the block.
    link.onGetPacket = [&] { host.now += ++reads <= 2 ? 10000 : 2400; };
    const Received r = receive(link, host);
    ASSERT_NE(r.block, nullptr) << "error " << r.error;
    EXPECT_EQ(r.error, 0u);
}

TEST(ReceiveImageBlock, LineOfNothingButBadPacketsEndsThirtySecondsAfterTheLastGoodOne) {
    const auto data = blockBytes(400);
    ScriptedLink link;
    link.sizes.push_back({true, 400, 0});
    link.packets = {fullPacket(data, 0)};
    // Supplies a bad packet for every read after the scripted one, without end. Each bad packet
    // sets the empty count back to one, so that limit is never reached, and as bad packets do not
    // restart the watchdog either, it is what stops the loop.
    link.packetSource = [&data] { return withBadCheckByte(fullPacket(data, 200)); };
    RecordingHost host;
    host.useFakeClock = true;
    link.onGetPacket = [&host] { host.now += 1000; };
    const Received r = receive(link, host);
    EXPECT_EQ(r.block, nullptr);
    EXPECT_EQ(r.error, ERR_TIMEOUT);
    // One second a read: the good packet comes 1 s after the start, bad ones at 2 s ... 31 s
    // (each answered with a NAK); the one at 32 s is more than 30 s after the good one.
    EXPECT_EQ(link.count("packet"), 32);
    // Of 32 reads, the first is good and gets an ACK, and the last ends the block before its NAK,
    // which leaves 30. The packet at 31 s still gets one because exactly 30 s is not yet too long.
    EXPECT_EQ(link.count(cmdLine(NAK)), 30);
}

// ---- cancel, progress and the trace line --------------------------------------------------

TEST(ReceiveImageBlock, CancelAfterAPacketEndsTheBlock) {
    const auto data = blockBytes(600);
    ScriptedLink link;
    link.sizes.push_back({true, 600, 0});
    for (const Packet& p : packetsFor(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;
    // The cancel comes at the first dispatch, which follows packet 0 of three; the other two must
    // stay unread.
    host.cancelAtDispatch = 1;
    const Received r = receive(link, host);
    EXPECT_EQ(r.block, nullptr);
    EXPECT_EQ(r.error, ERR_CANCELLED);
    EXPECT_EQ(host.dispatches, 1);
    EXPECT_EQ(link.count("packet"), 1) << "no packet is read after the cancel";
    EXPECT_EQ(link.packets.size(), 2u);
}

TEST(ReceiveImageBlock, CancelWithTheLastPacketStillCancels) {
    const auto data = blockBytes(400);
    ScriptedLink link;
    link.sizes.push_back({true, 400, 0});
    for (const Packet& p : packetsFor(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;
    // The second dispatch follows the last packet, when all 400 bytes have arrived. The cancel
    // still wins, and the complete data is not returned.
    host.cancelAtDispatch = 2;
    const Received r = receive(link, host);
    EXPECT_EQ(r.block, nullptr);
    EXPECT_EQ(r.error, ERR_CANCELLED);
}

TEST(ReceiveImageBlock, BadPacketsAreNotDispatchPoints) {
    const auto data = blockBytes(200);
    ScriptedLink link;
    link.sizes.push_back({true, 200, 0});
    link.packets = {withBadCheckByte(fullPacket(data, 0)), withBadCheckByte(fullPacket(data, 0)),
                    fullPacket(data, 0)};
    RecordingHost host;
    host.cancelAtDispatch = 1;
    const Received r = receive(link, host);
    EXPECT_EQ(host.dispatches, 1);
    EXPECT_EQ(r.error, ERR_CANCELLED) << "the only dispatch follows the accepted packet";
}

TEST(ReceiveImageBlock, AStalledCameraLeavesTheWindowItsEventsAndACancelThereEndsTheBlock) {
    // The camera says nothing for several reads: the window's events go on between them, and
    // a Cancel pressed during the stall ends the block without waiting for the camera.
    const auto data = blockBytes(400);
    ScriptedLink link;
    link.sizes.push_back({true, 400, 0});
    for (const Packet& p : repeat(nothing(), 6) + packetsFor(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;
    host.cancelAtDispatch = 3;
    const Received r = receive(link, host);
    EXPECT_EQ(r.block, nullptr);
    EXPECT_EQ(r.error, ERR_CANCELLED);
    EXPECT_EQ(host.dispatches, 3);
    EXPECT_EQ(link.count("packet"), 3) << "no read after the cancel";
    EXPECT_EQ(link.sentCodes(), (Codes{SIZE, ACK, NAK, NAK, NAK}));
}

TEST(ReceiveImageBlock, ReportsProgressWithRateAndTimeLeft) {
    const auto data = blockBytes(450);
    ScriptedLink link;
    link.sizes.push_back({true, 450, 0});
    for (const Packet& p : packetsFor(data)) {
        link.packets.push_back(p);
    }
    RecordingHost host;
    host.useFakeClock = true;
    link.onGetPacket = [&host] { host.now += 100; }; // 200 bytes per 100 ms
    ASSERT_NE(receive(link, host).block, nullptr);
    // Fatal, because the lines below index three reports. There is one report for each accepted
    // packet, the short last one included.
    ASSERT_EQ(host.progress.size(), 3u);
    EXPECT_EQ(host.progress[0].received, 200u);
    EXPECT_EQ(host.progress[1].received, 400u);
    EXPECT_EQ(host.progress[2].received, 450u);
    for (const auto& p : host.progress) {
        EXPECT_EQ(p.size, 450u);
    }
    // 200 bytes in 0.1 s is 2000 bytes per second, so the 250 bytes still to come need 0.125 s.
    // After the second packet 400 bytes in 0.2 s give the same rate, and after the third nothing
    // is left to wait for.
    EXPECT_DOUBLE_EQ(host.progress[0].bytesPerSecond, 2000.0);
    EXPECT_DOUBLE_EQ(host.progress[0].secondsLeft, 250.0 / 2000.0);
    EXPECT_DOUBLE_EQ(host.progress[1].bytesPerSecond, 2000.0);
    EXPECT_DOUBLE_EQ(host.progress[2].secondsLeft, 0.0);
}

// Qt takes a plain function as its message handler, which cannot capture a local list, so the list
// is reached through this pointer. It is set only while the trace test collects; when null,
// messages are dropped.
QStringList* g_messages = nullptr;

void collectMessages(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (g_messages != nullptr) {
        // The category goes in front of the text, so the test checks which category wrote the line
        // as well as what it says.
        g_messages->append(QString::fromLatin1(context.category) + ": " + text);
    }
}

TEST(ReceiveImageBlock, LostBlockWritesTheTraceLine) {
    QStringList messages;
    g_messages = &messages;
    // Turns on debug output for this one category, so the line reaches the handler whatever the
    // default setting is.
    QLoggingCategory::setFilterRules(QStringLiteral("lumetta.transfer.debug=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collectMessages);

    ScriptedLink link;
    link.sizes.push_back({true, 400, 0});
    RecordingHost host;
    // No packet is scripted, so the block is lost to empty reads.
    const Received lost = receive(link, host);

    const auto data = blockBytes(200);
    ScriptedLink good;
    good.sizes.push_back({true, 200, 0});
    good.packets = {fullPacket(data, 0)};
    // A block that succeeds is received under the same handler, to show that it adds no line of
    // its own.
    const Received kept = receive(good, host);

    // All of this is undone before the checks below: a fatal check leaves the test at once, and
    // the handler would then stay installed with a pointer to a list that no longer exists.
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    g_messages = nullptr;

    EXPECT_EQ(lost.block, nullptr);
    ASSERT_NE(kept.block, nullptr);
    // The list must hold exactly this one line, written for the lost block and in this spelling.
    EXPECT_EQ(messages, QStringList{QStringLiteral("lumetta.transfer: Char Sum no Enough !")});
}

} // namespace

// ---- a camera that stalls -----------------------------------------------------------------

// A camera on a line of bytes that answers every CMD_ACK with the next packet and every
// CMD_NAK with the last one again, and stops once: after transmission `stallAfter` (or after
// its first `cutAt` bytes), for as long as `stallReads` of the host's packet reads find nothing
// new (the read that takes what it sent before stopping does not count). The commands that
// arrive meanwhile are answered when it runs again, one transmission each (two for a NAK when
// `doubleNak`), right behind the rest of the cut one.
class StallingCamera {
public:
    StallingCamera(ScriptedLink& link, const std::vector<std::uint8_t>& data)
        : link_(link), packets_(packetsFor(data)), size_(static_cast<std::uint32_t>(data.size())) {
        link_.camera = [this](std::uint16_t code) {
            if (stopped_) {
                queued_.push_back(code);
            } else {
                answer(code);
            }
        };
        link_.onGetPacket = [this] {
            if (stopped_ && readsLeft_-- == 0) {
                resume();
            }
        };
    }

    int stallAfter = 0;
    int stallReads = 0;
    std::size_t cutAt = 0;
    bool doubleNak = false;
    std::set<int> corrupt; // transmissions sent with a wrong check byte (or one byte too many)

    int transmissions() const { return transmissions_; }

private:
    void answer(std::uint16_t code) {
        if (code == SIZE) {
            std::uint8_t frame[wire::kSizeFrameBytes];
            wire::encodeSizeFrame(size_, frame);
            link_.line.insert(link_.line.end(), frame, frame + sizeof frame);
        } else if (code == ACK && next_ < packets_.size()) {
            send(next_++);
        } else if (code == NAK && next_ > 0) {
            send(next_ - 1);
            if (doubleNak) {
                send(next_ - 1);
            }
        }
    }

    void send(std::size_t k) {
        std::vector<std::uint8_t> bytes = packets_[k].bytes;
        if (corrupt.count(++transmissions_) != 0) {
            if (bytes.size() == wire::kFullPacketBytes) {
                bytes.back() ^= 0x5A;
            } else {
                bytes.push_back(0x5A);
            }
        }
        std::size_t keep = bytes.size();
        if (transmissions_ == stallAfter) {
            stopped_ = true;
            readsLeft_ = stallReads + 1;
            if (cutAt > 0 && cutAt < bytes.size()) {
                keep = cutAt;
            }
            heldTail_.assign(bytes.begin() + static_cast<std::ptrdiff_t>(keep), bytes.end());
        }
        link_.line.insert(link_.line.end(), bytes.begin(),
                          bytes.begin() + static_cast<std::ptrdiff_t>(keep));
    }

    void resume() {
        stopped_ = false;
        link_.line.insert(link_.line.end(), heldTail_.begin(), heldTail_.end());
        heldTail_.clear();
        std::deque<std::uint16_t> queued;
        queued.swap(queued_);
        for (const std::uint16_t code : queued) {
            answer(code);
        }
    }

    ScriptedLink& link_;
    std::vector<Packet> packets_;
    std::uint32_t size_;
    std::size_t next_ = 0;
    int transmissions_ = 0;
    bool stopped_ = false;
    int readsLeft_ = 0;
    std::vector<std::uint8_t> heldTail_;
    std::deque<std::uint16_t> queued_;
};

struct StallCase {
    const char* name;
    std::uint32_t size;
    int stallAfter;
    int stallReads;
    std::size_t cutAt;
    bool doubleNak;
    std::set<int> corrupt;
};

void PrintTo(const StallCase& c, std::ostream* os) {
    *os << c.name;
}

// 1050 bytes: five full packets, then 50 bytes alone.
const StallCase kStallCases[] = {
    // The line: two NAKs while the camera is stopped, both answered with the packet.
    {"TwoNaksWhileStoppedBetweenPackets", 1050, 2, 2, 0, false, {}},
    {"OneNakWhileStoppedBetweenPackets", 1050, 2, 1, 0, false, {}},
    {"FiveNaksWhileStoppedBetweenPackets", 1050, 3, 5, 0, false, {}},
    // Stopped half-way through a packet: its tail comes ahead of the resends.
    {"StoppedInsideAPacketForOneRead", 1050, 2, 1, 46, false, {}},
    {"StoppedInsideAPacketForTwoReads", 1050, 2, 2, 46, false, {}},
    {"StoppedAfterOneByteOfAPacket", 1050, 1, 2, 1, false, {}},
    {"StoppedOneByteBeforeTheCheckByte", 1050, 4, 2, 200, false, {}},
    // Around the block's end: the copies of the packet before the last piece, of the last
    // piece itself, and a last piece cut short.
    {"StoppedAfterThePacketBeforeTheLastPiece", 1050, 5, 2, 0, false, {}},
    {"StoppedInsideTheLastPiece", 1050, 6, 2, 20, false, {}},
    {"StoppedAfterAWrongLastPiece", 1050, 6, 1, 0, false, {6}},
    {"StoppedInsideTheLastPieceOfABlockOfFullPackets", 800, 4, 2, 120, false, {}},
    // A camera that answers a NAK twice.
    {"DoubleNakAfterAWrongCheckByte", 1050, 0, 0, 0, true, {2}},
    {"DoubleNakAfterAWrongLastPiece", 1050, 0, 0, 0, true, {6}},
    {"DoubleNakWhileStopped", 1050, 3, 2, 0, true, {}},
    {"DoubleNakWhileStoppedInsideAPacket", 1050, 3, 2, 77, true, {}},
};

class StalledBlock : public ::testing::TestWithParam<StallCase> {};

TEST_P(StalledBlock, GivesTheBlockByteForByte) {
    const StallCase& c = GetParam();
    const std::vector<std::uint8_t> data = blockBytes(c.size, c.size + 3);
    ScriptedLink link;
    StallingCamera camera(link, data);
    camera.stallAfter = c.stallAfter;
    camera.stallReads = c.stallReads;
    camera.cutAt = c.cutAt;
    camera.doubleNak = c.doubleNak;
    camera.corrupt = c.corrupt;
    RecordingHost host;

    const Received r = receive(link, host);

    ASSERT_NE(r.block, nullptr) << "error " << std::hex << r.error;
    EXPECT_EQ(r.error, 0u);
    EXPECT_EQ(std::vector<std::uint8_t>(r.block.get(), r.block.get() + r.size), data);
    EXPECT_GT(link.count(cmdLine(NAK)), 0) << "the case makes the host ask again";
    // Nothing the camera sent for this block is left to stand in front of the next size.
    EXPECT_TRUE(link.line.empty()) << link.line.size() << " bytes left on the line";
}

INSTANTIATE_TEST_SUITE_P(ReceiveImageBlock, StalledBlock, ::testing::ValuesIn(kStallCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Packets that repeat byte for byte (a flat part of a photo) after a stall: the copies are
// passed over, and the packet that is really the next one, though equal, is still taken.
TEST(ReceiveImageBlock, EqualPacketsAfterAStallAreAllTaken) {
    std::vector<std::uint8_t> data(1000, 0x11);
    ScriptedLink link;
    StallingCamera camera(link, data);
    camera.stallAfter = 2;
    camera.stallReads = 2;
    RecordingHost host;
    const Received r = receive(link, host);
    ASSERT_NE(r.block, nullptr) << "error " << std::hex << r.error;
    EXPECT_EQ(std::vector<std::uint8_t>(r.block.get(), r.block.get() + r.size), data);
    EXPECT_TRUE(link.line.empty());
}

// The stalled line pinned: the camera stops after packet 2, the host's ACK for packet 3 and
// its two NAKs wait, and then three copies of packet 3 come. Taken as packets 3, 4 ..., the
// copies would shift the rest of the block by a packet.
TEST(ReceiveImageBlock, CopiesAnsweringEarlierNaksAreNotTakenAsTheNextPacket) {
    const auto data = blockBytes(1000, 5);
    ScriptedLink link;
    StallingCamera camera(link, data);
    camera.stallAfter = 3; // packet 2
    camera.stallReads = 2;
    RecordingHost host;
    const Received r = receive(link, host);
    ASSERT_NE(r.block, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(r.block.get(), r.block.get() + r.size), data);
    // Packet 4 was asked for once with an ACK, and taken after the two copies of packet 3.
    const std::vector<std::uint16_t> codes = link.sentCodes();
    EXPECT_EQ(std::count(codes.begin(), codes.end(), ACK), 5) << "start, then after 0, 1, 2, 3";
    // Two empty reads while stopped, each answered with a NAK, and one copy per request.
    EXPECT_EQ(link.count(cmdLine(NAK)), 2);
    EXPECT_EQ(camera.transmissions(), 5 + 2);
}
