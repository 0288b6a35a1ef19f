// The camera's command set as the host meets it: lumetta-vcam on its pseudo-terminal, spoken
// to in raw wire bytes.
#include "blocks.h"
#include "camera_session.h"
#include "photo_develop.h"
#include "vcam_harness.h"
#include "wire_format.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <csignal>

namespace vcamtest {
namespace {

using vcam::buildIndexBlock;
using vcam::buildPhotoBlocks;
using vcam::builtinPhotos;

// Talks to a real camera process over its terminal and compares the bytes that come back. The
// fixture starts the camera unpaced and opens the line; tests then send a command, read the
// accepted frame where a block is to follow, and fetch blocks through size queries, ACK and NAK,
// by hand or with receiveBlock. Expected blocks are built in the test from builtinPhotos with the
// same count and modes, so the options given to start() and those arguments must agree.
const Bytes kAckFrame = {0xFF, 0xF1, 0x0F};
// In all three frames the last two bytes add up to 0x100, here 0xF3 + 0x0D.
const Bytes kNakFrame = {0xFF, 0xF3, 0x0D};
const Bytes kAcceptedFrame = {0xFF, 0x01, 0xFF};

// The size test comes first, so back() is never called on an empty packet. A short final packet
// carries no check byte and is false here by design.
bool checks(const Bytes& packet) {
    return packet.size() == wire::kFullPacketBytes &&
           wire::checkByte(packet.data(), wire::kPacketDataBytes) == packet.back();
}

class CameraOnLine : public ::testing::Test {
protected:
    // Starts the camera unpaced with these options and opens its line.
    void start(std::vector<std::string> options) {
        // The options are taken by value, so this leaves the caller's list unchanged.
        options.push_back("--no-pace");
        ASSERT_TRUE(camera.start(options));
        ASSERT_TRUE(host.open(camera.device()));
    }
    // Some tests also call this by hand between two cameras. The automatic call after the test
    // then finds pid() at -1 and skips the stop, which would return -1 for a camera no longer
    // running.
    void TearDown() override {
        host.close();
        if (camera.pid() > 0) {
            // A status of 0 means the camera caught SIGTERM and ended in order; an end by the
            // signal itself would give -1.
            EXPECT_EQ(camera.stop(SIGTERM), 0);
        }
    }
    void requestIndex() {
        host.sendCode(wire::CMD_GET_INDEX);
        ASSERT_EQ(host.readExactly(3), kAcceptedFrame);
    }
    // The accepted frame must be read here, or its 3 bytes would stand in front of the first size
    // reply.
    void requestPhoto(std::uint8_t position) {
        host.sendCode(wire::CMD_GET_PHOTO);
        host.sendParam(position);
        ASSERT_EQ(host.readExactly(3), kAcceptedFrame);
    }

    VcamProcess camera;
    HostLine host;
};

TEST_F(CameraOnLine, AnswersPingWithAck) {
    start({});
    host.sendCode(wire::CMD_PING);
    EXPECT_EQ(host.readExactly(3), kAckFrame);
}

TEST_F(CameraOnLine, IndexBlockHoldsAModeByteAndThumbnailPerPhoto) {
    start({});
    requestIndex();
    const HostLine::Block block = host.receiveBlock();
    ASSERT_TRUE(block.ok) << block.failure;

    // Six photos by default, a mix of modes with and without a letter, DPCM and packed.
    ASSERT_EQ(block.size, 6 * wire::kIndexRecordBytes);
    const std::vector<vcam::Photo> photos = builtinPhotos(6, {});
    const int modes[6] = {0, 20, 4, 7, 16, 1};
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        const auto record = block.data.begin() + i * std::ptrdiff_t(wire::kIndexRecordBytes);
        EXPECT_EQ(record[0], modes[i]);
        EXPECT_EQ(Bytes(record + 1, record + wire::kIndexRecordBytes), photos[i].thumbnail);
    }
    // 18438 bytes: 92 full packets, each with a right check byte, then 38 bytes alone.
    ASSERT_EQ(block.packets.size(), 93u);
    // The last packet is left out because checks() is false for a short one.
    for (std::size_t i = 0; i + 1 < block.packets.size(); ++i) {
        EXPECT_TRUE(checks(block.packets[i])) << i;
    }
    EXPECT_EQ(block.packets.back().size(), 38u);
    EXPECT_EQ(block.naks, 0);
}

TEST_F(CameraOnLine, PhotoBlocksAreDpcmCodedBelowMode16AndPackedFrom16) {
    // 15 and 16 are the two sides of the coding limit, and the order alternates between DPCM and
    // packed photos.
    start({"--modes", "0,20,15,16"});
    // The camera exposes its scenes for the program's development before coding them.
    std::vector<vcam::Photo> photos = builtinPhotos(4, {0, 20, 15, 16});
    for (vcam::Photo& photo : photos) {
        vcam::exposeForDevelopment(photo, vcam::kDefaultGains);
    }
    // Blocks come in the order green, red, blue; green has twice the rows of the others.
    const int heights[3] = {480, 240, 240};
    for (std::uint8_t position = 0; position < 4; ++position) {
        SCOPED_TRACE(int(position));
        requestPhoto(position);
        const vcam::Photo& photo = photos[position];
        const Bytes* planes[3] = {&photo.green, &photo.red, &photo.blue};
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(k);
            const HostLine::Block block = host.receiveBlock();
            ASSERT_TRUE(block.ok) << block.failure;
            Bytes plane(std::size_t(320) * heights[k]);
            if (photo.mode >= 16) {
                // 320 x 480 x 6 / 8 = 115200 bytes for green, 57600 for red and blue.
                ASSERT_EQ(block.size, std::size_t(320) * heights[k] * 6 / 8);
                ASSERT_TRUE(develop::unpackBlock(block.data.data(), block.data.size(), plane.data(),
                                                 320, heights[k]));
                for (std::size_t i = 0; i < plane.size(); ++i) {
                    // Packing keeps the upper six bits of a sample, so the lowest two come back as
                    // 0: 0xB7 returns as 0xB4.
                    ASSERT_EQ(plane[i], (*planes[k])[i] & 0xFC) << i;
                }
            } else {
                ASSERT_TRUE(develop::decodeDpcmBlock(block.data.data(), block.data.size(),
                                                     plane.data(), 320, heights[k]));
                // The comparison is with the coder's own decoded plane, not the original, because
                // the DPCM coding need not give back the exact samples.
                EXPECT_EQ(plane, vcam::dpcmCompress(planes[k]->data(), 320, heights[k]).decoded);
            }
        }
        // A fourth size query has nothing left to report.
        EXPECT_EQ(host.querySize(), 0u);
    }
}

TEST_F(CameraOnLine, NakResendsTheLastPacketAndBeforeAnyPacketTheFirst) {
    start({"--count", "1"});
    requestIndex();
    ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
    // A retried size query before the first ACK reports the same block again.
    ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
    const Bytes block = buildIndexBlock(builtinPhotos(1, {}));

    host.sendCode(wire::CMD_NAK);
    const Bytes first = host.readBurst(201);
    EXPECT_EQ(first, vcam::buildPacket(block, 0));
    // A second NAK must not move on: it brings packet 0 again.
    host.sendCode(wire::CMD_NAK);
    EXPECT_EQ(host.readBurst(201), first);
    // Packet 0 went out in answer to a NAK, yet it counts as sent, so this ACK asks for packet 1.
    host.sendCode(wire::CMD_ACK);
    const Bytes second = host.readBurst(201);
    EXPECT_EQ(second, vcam::buildPacket(block, 1));
    host.sendCode(wire::CMD_NAK);
    EXPECT_EQ(host.readBurst(201), second);
}

TEST_F(CameraOnLine, SizeQueryInTheMiddleOfABlockStartsItOver) {
    start({"--count", "1"});
    requestIndex();
    const Bytes block = buildIndexBlock(builtinPhotos(1, {}));
    ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
    host.sendCode(wire::CMD_ACK);
    ASSERT_EQ(host.readBurst(201), vcam::buildPacket(block, 0));
    host.sendCode(wire::CMD_ACK);
    ASSERT_EQ(host.readBurst(201), vcam::buildPacket(block, 1));
    // Packets 0 and 1 are out by now. After this query an ACK brings packet 0, where without it
    // packet 2 would be due.
    ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
    host.sendCode(wire::CMD_ACK);
    EXPECT_EQ(host.readBurst(201), vcam::buildPacket(block, 0));
}

TEST_F(CameraOnLine, NewRequestReplacesTheOneUnderWay) {
    start({"--count", "2", "--modes", "20"});
    requestPhoto(1);
    // 115200 bytes is the packed green block, so the single packet read below leaves the photo far
    // from finished.
    ASSERT_EQ(host.querySize(), 115200u);
    host.sendCode(wire::CMD_ACK);
    ASSERT_EQ(host.readBurst(201).size(), 201u);
    requestIndex();
    const HostLine::Block index = host.receiveBlock();
    ASSERT_TRUE(index.ok);
    EXPECT_EQ(index.data, buildIndexBlock(builtinPhotos(2, {20})));
    EXPECT_EQ(host.querySize(), 0u); // the photo's blocks are gone with its request
}

TEST_F(CameraOnLine, PacketThatCompletesABlockIsFollowedByTheNextBlocksSize) {
    start({"--modes", "20"});
    requestPhoto(0);
    ASSERT_TRUE(host.receiveBlock().ok);
    // The host sends no ACK after the last packet; a stray one asks for nothing.
    host.sendCode(wire::CMD_ACK);
    EXPECT_TRUE(host.staysQuiet());
    // receiveBlock begins with a new size query, and that query, not the stray ACK, moves the
    // camera on to red.
    const HostLine::Block red = host.receiveBlock();
    ASSERT_TRUE(red.ok);
    EXPECT_EQ(red.size, 57600u);
    // 57600 / 200 is exactly 288, so this block ends on a full packet with no short one after it.
    EXPECT_EQ(red.packets.size(), 288u);
}

TEST_F(CameraOnLine, GainsRecordCarriesTheConfiguredDigits) {
    struct Case {
        std::vector<std::string> options;
        Bytes record;
    };
    // After 0xFF each gain takes three digits, units, tenths and hundredths: 0, 9, 5 is 0.95 and
    // 1, 0, 2 is 1.02. Red is the second gain.
    const Case cases[] = {
        {{}, {0xFF, 0, 9, 5, 1, 0, 2, 1, 1, 0}},
        {{"--gains", "1.5,0.5,1"}, {0xFF, 1, 5, 0, 0, 5, 0, 1, 0, 0}},
        {{"--bad-gains"}, {0xFF, 0, 9, 5, 1, 5, 1, 1, 1, 0}}, // red 1.51
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options.empty() ? "default" : c.options[0]);
        start(c.options);
        host.sendCode(wire::CMD_GET_GAINS);
        EXPECT_EQ(host.readBurst(400), c.record);
        // Ends this camera, with its exit status checked, before the next case starts one with
        // other options.
        TearDown();
    }
}

TEST_F(CameraOnLine, ExposureAcceptsLevelsOneToNineAndRemembersTheLast) {
    start({});
    struct Case {
        int level;
        const Bytes& reply;
    };
    // 0 and 10 are the nearest levels outside the range, and the final 5 shows that a refusal does
    // not block later settings.
    const Case cases[] = {
        {1, kAckFrame}, {9, kAckFrame}, {0, kNakFrame}, {10, kNakFrame}, {5, kAckFrame}};
    for (const Case& c : cases) {
        host.sendCode(wire::CMD_SET_EXPOSURE);
        host.sendParam(static_cast<std::uint8_t>(c.level));
        EXPECT_EQ(host.readExactly(3), c.reply) << c.level;
    }
    // A parameter frame whose complement does not match is refused.
    host.sendCode(wire::CMD_SET_EXPOSURE);
    // sendParam would add a matching complement; sending the raw pair is the way to get a wrong
    // one.
    host.send({5, 5});
    EXPECT_EQ(host.readExactly(3), kNakFrame);
    // The ping shows that the bad parameter was used up and the camera reads commands again.
    host.sendCode(wire::CMD_PING);
    EXPECT_EQ(host.readExactly(3), kAckFrame);
    EXPECT_NE(camera.errorText().find("exposure level 9"), std::string::npos);
    EXPECT_NE(camera.errorText().find("exposure level 5"), std::string::npos);
}

TEST_F(CameraOnLine, EraseEmptiesTheIndexAndRefusesPhotos) {
    start({});
    host.sendCode(wire::CMD_ERASE_ALL);
    // Erasing has no reply frame, so silence is the expected answer.
    EXPECT_TRUE(host.staysQuiet());
    // The index request is still accepted after the erase; only its length tells that there are no
    // photos.
    requestIndex();
    EXPECT_EQ(host.querySize(), 0u); // a camera with no photos reports length 0
    host.sendCode(wire::CMD_GET_PHOTO);
    host.sendParam(0);
    EXPECT_EQ(host.readExactly(3), kNakFrame);
}

TEST_F(CameraOnLine, PhotoPositionPastTheIndexIsRefused) {
    start({"--count", "3"});
    // With three photos the positions are 0 to 2, so 3 is the first one refused and 255 the
    // largest a parameter byte can hold.
    for (const std::uint8_t position : {3, 31, 255}) {
        host.sendCode(wire::CMD_GET_PHOTO);
        host.sendParam(position);
        EXPECT_EQ(host.readExactly(3), kNakFrame) << int(position);
    }
    // The last valid position is accepted, which fixes the limit from the other side.
    requestPhoto(2);
}

TEST_F(CameraOnLine, FindsFramesAgainAfterNoiseAndIgnoresUnknownCommands) {
    start({});
    // The doubled 0xFF matters: the first one is noise, and the search for a frame must still take
    // the second as the start of 0xFF 0x08 0xF8.
    host.send({0x00, 0x13, 0xFF, 0xFF, 0x08, 0xF8}); // noise, then a ping
    EXPECT_EQ(host.readExactly(3), kAckFrame);
    // An unknown command gets no reply at all, not even a NAK.
    host.sendCode(0xFF55);
    EXPECT_TRUE(host.staysQuiet());
    host.sendCode(wire::CMD_PING);
    EXPECT_EQ(host.readExactly(3), kAckFrame);
}

TEST_F(CameraOnLine, DropsACommandWhoseParameterNeverComes) {
    start({});
    host.sendCode(wire::CMD_GET_PHOTO);
    EXPECT_TRUE(host.staysQuiet(milliseconds(400)));
    // The ping is read as a command, not as the photo request's parameter.
    host.sendCode(wire::CMD_PING);
    EXPECT_EQ(host.readExactly(3), kAckFrame);
}

TEST_F(CameraOnLine, RefusesRequestsTheGivenNumberOfTimes) {
    // Each command has its own count: the two index refusals leave all three photo refusals still
    // to come.
    start({"--refuse-index", "2", "--refuse-photo", "3"});
    for (int i = 0; i < 2; ++i) {
        host.sendCode(wire::CMD_GET_INDEX);
        EXPECT_EQ(host.readExactly(3), kNakFrame) << i;
    }
    requestIndex();
    for (int i = 0; i < 3; ++i) {
        host.sendCode(wire::CMD_GET_PHOTO);
        // Position 0 exists, so these NAKs can only come from the option.
        host.sendParam(0);
        EXPECT_EQ(host.readExactly(3), kNakFrame) << i;
    }
    requestPhoto(0);
}

TEST_F(CameraOnLine, ReportsFaultySizesAndStaysResponsive) {
    struct Case {
        const char* option;
        std::uint32_t size;
    };
    // The true index would be 6 x 3073 = 18438 bytes; 0x240000 is 2359296.
    for (const Case& c : {Case{"--size-zero", 0}, Case{"--size-too-big", 0x240000}}) {
        SCOPED_TRACE(c.option);
        start({c.option});
        // The request itself is still accepted; the fault lies only in the size reply.
        requestIndex();
        EXPECT_EQ(host.querySize(), c.size);
        // The host gives up without an ACK; the camera still answers.
        host.sendCode(wire::CMD_PING);
        EXPECT_EQ(host.readExactly(3), kAckFrame);
        TearDown();
    }
}

TEST_F(CameraOnLine, SilentCameraAnswersNothing) {
    // start() succeeds even so, because the device path arrives on standard output and not over
    // the line.
    start({"--silent"});
    for (const std::uint16_t code : {wire::CMD_PING, wire::CMD_GET_INDEX, wire::CMD_GET_GAINS}) {
        host.sendCode(code);
        EXPECT_TRUE(host.staysQuiet()) << code;
    }
}

TEST_F(CameraOnLine, CorruptedPacketIsRefusedAndItsResendIsGood) {
    start({"--count", "1", "--corrupt-packet", "2,16"});
    requestIndex();
    const HostLine::Block block = host.receiveBlock();
    ASSERT_TRUE(block.ok) << block.failure;
    const Bytes expected = buildIndexBlock(builtinPhotos(1, {}));
    EXPECT_EQ(block.data, expected);
    // 3073 bytes: 15 full packets and 73 bytes. Transmissions, resends counted: 1 packet 0,
    // 2 packet 1 with a wrong check byte, 3 packet 1 again, 4 to 15 packets 2 to 13, 16 packet
    // 14 with a wrong check byte, 17 packet 14 again, 18 the final 73 bytes.
    ASSERT_EQ(block.packets.size(), 18u);
    EXPECT_EQ(block.naks, 2);
    // packets also keeps the refused transmissions, so index 1 is transmission 2.
    EXPECT_FALSE(checks(block.packets[1]));
    EXPECT_EQ(block.packets[2], vcam::buildPacket(expected, 1));
    EXPECT_FALSE(checks(block.packets[15]));
    EXPECT_EQ(block.packets[16], vcam::buildPacket(expected, 14));
}

TEST_F(CameraOnLine, CorruptedFinalShortPacketHasAWrongLength) {
    // Packets 0 to 14 are full, which makes transmission 16 the final 73 bytes. With no check byte
    // to spoil, the fault shows as one byte too many, 74, and the resend brings the total to 17.
    start({"--count", "1", "--corrupt-packet", "16"});
    requestIndex();
    const HostLine::Block block = host.receiveBlock();
    ASSERT_TRUE(block.ok) << block.failure;
    ASSERT_EQ(block.packets.size(), 17u);
    EXPECT_EQ(block.packets[15].size(), 74u);
    EXPECT_EQ(block.packets[16].size(), 73u);
    EXPECT_EQ(block.data, buildIndexBlock(builtinPhotos(1, {})));
}

TEST_F(CameraOnLine, DroppedPacketComesAfterTheHostsNak) {
    start({"--count", "1", "--drop-packet", "3"});
    requestIndex();
    // Only the dropped packet may count as missing: the host waits as long as the program does
    // (about 2 s) before it asks again, so that a packet that is merely late on a loaded machine
    // is not taken for a lost one.
    const HostLine::Block block = host.receiveBlock(milliseconds(2000));
    ASSERT_TRUE(block.ok) << block.failure;
    EXPECT_EQ(block.naks, 1);
    // 15 full packets and the short one make 16 arrivals; the lost transmission would have been
    // the 17th.
    EXPECT_EQ(block.packets.size(), 16u); // the dropped one never arrived
    EXPECT_EQ(block.data, buildIndexBlock(builtinPhotos(1, {})));
}

TEST_F(CameraOnLine, PacketFaultsApplyOnlyToTheChosenBlocks) {
    // The very first transmission is the faulty one, so a fault applied to the index as well would
    // show as a NAK there.
    start({"--count", "1", "--modes", "20", "--corrupt-packet", "1", "--faults-on", "photo"});
    requestIndex();
    const HostLine::Block index = host.receiveBlock();
    ASSERT_TRUE(index.ok);
    EXPECT_EQ(index.naks, 0);
    requestPhoto(0);
    for (int k = 0; k < 3; ++k) {
        const HostLine::Block block = host.receiveBlock();
        ASSERT_TRUE(block.ok) << k;
        EXPECT_EQ(block.naks, 1) << k; // the count starts again in every block
    }
}

// The pause: the camera sends nothing for its length and reads nothing, then answers every
// command that came meanwhile, one packet each and in order.
TEST_F(CameraOnLine, PausesAfterTheGivenPacketAndThenAnswersWhatCameMeanwhile) {
    start({"--count", "1", "--pause-after-packet", "2", "--pause-ms", "600"});
    requestIndex();
    const Bytes expected = buildIndexBlock(builtinPhotos(1, {}));
    ASSERT_EQ(host.querySize(), expected.size());
    host.sendCode(wire::CMD_ACK);
    ASSERT_EQ(host.readExactly(201), vcam::buildPacket(expected, 0));
    host.sendCode(wire::CMD_ACK);
    ASSERT_EQ(host.readExactly(201), vcam::buildPacket(expected, 1));
    // Paused: the next ACK and two NAKs wait on the line.
    const auto start = std::chrono::steady_clock::now();
    host.sendCode(wire::CMD_ACK);
    EXPECT_TRUE(host.staysQuiet(milliseconds(250)));
    host.sendCode(wire::CMD_NAK);
    host.sendCode(wire::CMD_NAK);
    const Bytes three = host.readExactly(3 * 201);
    EXPECT_GE(std::chrono::steady_clock::now() - start, milliseconds(550));
    const Bytes packet2 = vcam::buildPacket(expected, 2);
    ASSERT_EQ(three.size(), 3 * 201u);
    for (int copy = 0; copy < 3; ++copy) {
        EXPECT_EQ(Bytes(three.begin() + copy * 201, three.begin() + (copy + 1) * 201), packet2)
            << copy;
    }
    EXPECT_TRUE(host.staysQuiet());
    // Once in the run: the rest of the block comes without a pause.
    host.sendCode(wire::CMD_ACK);
    EXPECT_EQ(host.readExactly(201, milliseconds(200)), vcam::buildPacket(expected, 3));
}

TEST_F(CameraOnLine, PauseInsideAPacketCutsItAfterTheGivenBytes) {
    start({"--count", "1", "--pause-after-packet", "1", "--pause-at-byte", "46", "--pause-ms",
           "500"});
    requestIndex();
    const Bytes expected = buildIndexBlock(builtinPhotos(1, {}));
    ASSERT_EQ(host.querySize(), expected.size());
    host.sendCode(wire::CMD_ACK);
    const Bytes packet0 = vcam::buildPacket(expected, 0);
    EXPECT_EQ(host.readBurst(201, milliseconds(3000), milliseconds(200)),
              Bytes(packet0.begin(), packet0.begin() + 46));
    host.sendCode(wire::CMD_NAK);
    // The rest of the packet, then its resend.
    const Bytes rest = host.readExactly(155 + 201);
    ASSERT_EQ(rest.size(), 356u);
    EXPECT_EQ(Bytes(rest.begin(), rest.begin() + 155), Bytes(packet0.begin() + 46, packet0.end()));
    EXPECT_EQ(Bytes(rest.begin() + 155, rest.end()), packet0);
}

TEST_F(CameraOnLine, DoubleNakAnswersEveryNakWithTwoCopies) {
    start({"--count", "1", "--double-nak"});
    requestIndex();
    const Bytes expected = buildIndexBlock(builtinPhotos(1, {}));
    ASSERT_EQ(host.querySize(), expected.size());
    host.sendCode(wire::CMD_ACK);
    const Bytes packet0 = vcam::buildPacket(expected, 0);
    ASSERT_EQ(host.readExactly(201), packet0);
    host.sendCode(wire::CMD_NAK);
    const Bytes two = host.readExactly(2 * 201);
    ASSERT_EQ(two.size(), 402u);
    EXPECT_EQ(Bytes(two.begin(), two.begin() + 201), packet0);
    EXPECT_EQ(Bytes(two.begin() + 201, two.end()), packet0);
    EXPECT_TRUE(host.staysQuiet());
    // An ACK still gets one packet: the next.
    host.sendCode(wire::CMD_ACK);
    EXPECT_EQ(host.readExactly(201), vcam::buildPacket(expected, 1));
    EXPECT_TRUE(host.staysQuiet());
}

TEST_F(CameraOnLine, HangsUpInTheMiddleOfABlock) {
    start({"--count", "1", "--hangup-after-packets", "3"});
    requestIndex();
    ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
    // Three ACKs bring packets 0 to 2 as usual; the silence begins only after the third.
    for (int i = 0; i < 3; ++i) {
        host.sendCode(wire::CMD_ACK);
        ASSERT_EQ(host.readBurst(201).size(), 201u) << i;
    }
    // Silent from then on, whatever the host asks.
    for (const std::uint16_t code : {wire::CMD_ACK, wire::CMD_NAK, wire::CMD_PING}) {
        host.sendCode(code);
        EXPECT_TRUE(host.staysQuiet()) << code;
    }
}

TEST_F(CameraOnLine, HangupCanCloseTheLine) {
    start({"--count", "1", "--hangup-after-packets", "2", "--hangup-close"});
    requestIndex();
    // The short wait lets the host give up soon on a line that stays dead.
    const HostLine::Block block = host.receiveBlock(milliseconds(60));
    EXPECT_FALSE(block.ok);
    // The camera must end by itself with status 0; no value after 10 seconds fails too. waitExit
    // also reaps it, so TearDown sends no signal.
    EXPECT_EQ(camera.waitExit(std::chrono::seconds(10)), 0);
}

TEST_F(CameraOnLine, DumpHoldsExactlyTheBlocksThatWentOverTheLine) {
    TempFolder dump;
    start({"--modes", "0,20", "--dump", dump.path()});
    requestIndex();
    const HostLine::Block index = host.receiveBlock();
    ASSERT_TRUE(index.ok);
    // The file is read as soon as the block has arrived, so the camera must have written it by
    // then.
    EXPECT_EQ(readFile(dump.file("index.bin")), index.data);
    for (int position = 0; position < 2; ++position) {
        requestPhoto(static_cast<std::uint8_t>(position));
        for (int k = 0; k < 3; ++k) {
            const HostLine::Block block = host.receiveBlock();
            ASSERT_TRUE(block.ok);
            // The number after "block" follows the sending order: 0 is green, 1 red and 2 blue.
            EXPECT_EQ(readFile(dump.file("photo-" + std::to_string(position) + "-block" +
                                         std::to_string(k) + ".bin")),
                      block.data)
                << position << " " << k;
        }
    }
}

} // namespace
} // namespace vcamtest
