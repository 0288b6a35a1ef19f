// The line's pace: no byte reaches the host before a real line of the chosen baud rate could
// carry it, and a burst is handed over in chunks small enough to leave no gap the host would
// take for the end of a read.
#include "line.h"
#include "vcam_harness.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <csignal>

namespace vcam {
namespace {

using std::chrono::nanoseconds;

TEST(PaceSchedule, ChunksAndLineTimesFollowTheBaudRate) {
    struct Case {
        int baud;
        std::size_t chunk; // about 2 ms worth of bytes, at least 1
    };
    const Case cases[] = {{300, 1},    {9600, 1},    {19200, 3},
                          {57600, 11}, {115200, 23}, {4000000, 800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.baud);
        const PaceSchedule schedule(c.baud);
        EXPECT_EQ(schedule.chunkBytes(), c.chunk);
        // 10 bit times a byte, never rounded down.
        for (const std::size_t bytes : {std::size_t(1), std::size_t(201), std::size_t(115200)}) {
            const auto exact = static_cast<long double>(bytes) * 10 * 1e9L / c.baud;
            const long double time = static_cast<long double>(schedule.timeFor(bytes).count());
            EXPECT_GE(time, exact);
            EXPECT_LT(time, exact + 1);
        }
        // The time between two chunks of a burst stays far below the host's 50 ms gap.
        EXPECT_LT(schedule.timeFor(schedule.chunkBytes()), std::chrono::milliseconds(40));
    }
}

TEST(PaceSchedule, A201BytePacketAt115200BaudTakesItsLineTime) {
    EXPECT_EQ(PaceSchedule(115200).timeFor(201), nanoseconds(17447917));
}

TEST(PacedLine, APacketArrivesNoSoonerThanTheLineCarriesIt) {
    // 9600 baud: the 201 bytes of a full packet need 209.4 ms on the line.
    vcamtest::VcamProcess camera;
    ASSERT_TRUE(camera.start({"--baud", "9600", "--count", "1"}));
    vcamtest::HostLine host;
    ASSERT_TRUE(host.open(camera.device()));
    host.sendCode(wire::CMD_GET_INDEX);
    ASSERT_EQ(host.readExactly(3).size(), 3u);
    ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
    const auto start = std::chrono::steady_clock::now();
    host.sendCode(wire::CMD_ACK);
    const vcamtest::Bytes packet = host.readExactly(201, std::chrono::seconds(10));
    const auto took = std::chrono::steady_clock::now() - start;
    ASSERT_EQ(packet.size(), 201u);
    EXPECT_GE(took, PaceSchedule(9600).timeFor(201));
    host.close();
    EXPECT_EQ(camera.stop(SIGTERM), 0);
}

} // namespace
} // namespace vcam
