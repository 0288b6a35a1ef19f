// Ping Port's logic and the enable-all / disable-all commands: which ports are tried, and what
// the button masks become.
#include "ping_port.h"

#include "czel_comm.h"
#include "isolated_ports.h"
#include "main_window_state.h"
#include "pty_pair.h"
#include "scripted_link.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <ostream>

#include <array>
#include <string>
#include <vector>

namespace {

using Masks = std::array<std::uint32_t, 4>;
using Trace = std::vector<std::string>;

// One scripted situation and its expected outcome. A port missing from openable fails to open, and
// replies is a single queue used up one entry per read, whichever port is being tried. name also
// becomes part of the test's name, so it must be unique and hold only letters, digits and
// underscores.
struct PingCase {
    const char* name;
    std::map<QString, bool> openable;
    std::vector<std::uint16_t> replies;
    bool result;
    Trace trace;
};

// Test names show the case's name, not its bytes.
void PrintTo(const PingCase& c, std::ostream* os) {
    *os << c.name;
}

// A port that fails to open gets no close, while one that opens and stays silent is closed before
// the next is tried. In ComOneSilentCameraOnComTwo the first read takes the 0 and the second, on
// COM2, takes the acknowledgement.
const PingCase kPingCases[] = {
    {"CameraOnComOne",
     {{"COM1", true}, {"COM2", true}},
     {wire::CMD_ACK},
     true,
     {"open COM1 115200", "cmd FF08", "read"}},
    {"ComOneMissingCameraOnComTwo",
     {{"COM2", true}},
     {wire::CMD_ACK},
     true,
     {"open COM1 115200", "open COM2 115200", "cmd FF08", "read"}},
    {"ComOneSilentCameraOnComTwo",
     {{"COM1", true}, {"COM2", true}},
     {0, wire::CMD_ACK},
     true,
     {"open COM1 115200", "cmd FF08", "read", "close", "open COM2 115200", "cmd FF08", "read"}},
    {"CameraOnComThreeIsNeverFound",
     {{"COM3", true}},
     {wire::CMD_ACK},
     false,
     {"open COM1 115200", "open COM2 115200"}},
    {"NoCameraAnywhere",
     {{"COM1", true}, {"COM2", true}},
     {},
     false,
     {"open COM1 115200", "cmd FF08", "read", "close", "open COM2 115200", "cmd FF08", "read",
      "close"}},
};

class PingSequence : public ::testing::TestWithParam<PingCase> {};

TEST_P(PingSequence, TriesComOneThenComTwoAt115200) {
    const PingCase& c = GetParam();
    ScriptedLink link;
    // A ScriptedLink starts out open, so it is closed here to begin with no port held.
    link.open = false;
    link.openable = c.openable;
    link.replies.assign(c.replies.begin(), c.replies.end());
    EXPECT_EQ(PingCamera(link), c.result);
    // The whole trace is compared, so an extra retry, a missing close or a command sent after the
    // answer fails the test too.
    EXPECT_EQ(link.trace, c.trace);
    EXPECT_EQ(link.isOpen(), c.result);
}

INSTANTIATE_TEST_SUITE_P(PingCamera, PingSequence, ::testing::ValuesIn(kPingCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(OnPingPort, SuccessSetsLoadIndexAndBulbMode) {
    ScriptedLink link;
    link.openable = {{"COM1", true}};
    link.replies = {wire::CMD_ACK};
    MainWindowState state;
    state.enableMask = {0x11, 0x01, 0x22, 0x07};
    EXPECT_TRUE(OnPingPort(link, state));
    // The second mask gains bit 1, 0x01 becoming 0x03; the other three must come through
    // unchanged.
    EXPECT_EQ(state.enableMask, (Masks{0x11, 0x03, 0x22, 0x07}));
}

TEST(PingOrder, TheChosenPortFirstThenTheOthersInTheirOrder) {
    // With chosen 0 the list stays as it is. A chosen port already in the list moves to the front
    // and is not repeated, so {1, 2} with 2 gives {2, 1}; one outside it is added, so 3 gives {3,
    // 1, 2}.
    struct Case {
        std::vector<int> ports;
        int chosen;
        std::vector<int> order;
    };
    const Case cases[] = {
        {{1, 2}, 0, {1, 2}}, {{1, 2}, 3, {3, 1, 2}}, {{1, 2}, 4, {4, 1, 2}},
        {{1, 2}, 2, {2, 1}}, {{1, 2}, 1, {1, 2}},    {{4}, 3, {3, 4}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(pingOrder(c.ports, c.chosen), c.order) << c.chosen;
    }
}

TEST(OnPingPort, TriesThePortChosenInPreferenceFirst) {
    ScriptedLink link;
    link.open = false;
    // COM1 would open as well, so only the order of trying can make COM4 the first entry in the
    // trace.
    link.openable = {{"COM1", true}, {"COM4", true}};
    link.replies = {wire::CMD_ACK};
    MainWindowState state;
    state.chosenPort = 4;
    EXPECT_TRUE(OnPingPort(link, state));
    ASSERT_FALSE(link.trace.empty());
    EXPECT_EQ(link.trace.front(), "open COM4 115200");
    EXPECT_EQ(link.portName(), QStringLiteral("COM4"));
}

TEST(OnPingPort, FailureLeavesOnlyPingPortOnTheCameraBar) {
    // No port is openable and no reply is queued, so the ping must fail and cut the second mask
    // from 0x7F to 0x01.
    ScriptedLink link;
    MainWindowState state;
    state.enableMask = {0xFF, 0x7F, 0x1FF, 0x1F};
    EXPECT_FALSE(OnPingPort(link, state));
    EXPECT_EQ(state.enableMask, (Masks{0xFF, 0x01, 0x1FF, 0x1F}));
}

// What each port said, over real ports: a device that is not there, and a terminal where no
// camera answers.
TEST_F(IsolatedPorts, PingReportSaysWhyEachPortFailed) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qputenv("LUMETTA_COM1", "/dev/lumetta-no-such-port");
    qputenv("LUMETTA_COM2", pty.path().toLocal8Bit());
    CZelComm link;
    // The three ports fail at different stages: the first has no device, the second opens but gets
    // no answer, and 7 lies outside the known port names.
    const PingReport report = pingPorts(link, {1, 2, 7}, 115200);
    EXPECT_FALSE(report.answered);
    ASSERT_EQ(report.failures.size(), 3);
    EXPECT_EQ(report.failures[0], "COM1 (/dev/lumetta-no-such-port): no such device");
    EXPECT_EQ(report.failures[1], QStringLiteral("COM2 (%1): no camera answered").arg(pty.path()));
    EXPECT_EQ(report.failures[2], "COM7: not a port name (COM1 to COM4) nor a device path");
    EXPECT_EQ(noCameraNote(report),
              QStringLiteral("No camera found: COM1 (/dev/lumetta-no-such-port): no such device; "
                             "COM2 (%1): no camera answered; COM7: not a port name (COM1 to "
                             "COM4) nor a device path")
                  .arg(pty.path()));
}

TEST_F(IsolatedPorts, PingReportStopsAtTheFirstCameraThatAnswers) {
    ScriptedLink link;
    link.openable = {{"COM2", true}, {"COM3", true}};
    link.replies = {wire::CMD_ACK};
    const PingReport report = pingPorts(link, {1, 2, 3}, 57600);
    EXPECT_TRUE(report.answered);
    // A link that cannot tell why an open failed: the port is named without a reason.
    EXPECT_EQ(report.failures, QStringList{"COM1 (/dev/ttyUSB0): no camera answered"});
    // The search ends with COM2's answer: COM3 is never opened although it could be, and COM2 is
    // not closed.
    EXPECT_EQ(link.trace, (Trace{"open COM1 57600", "open COM2 57600", "cmd FF08", "read"}));
}

TEST(OnEnableAllButtons, GivesEveryBarAllItsButtons) {
    MainWindowState state;
    state.enableMask = {0, 0x40, 0, 0};
    OnEnableAllButtons(state);
    // These are the low 8, 7, 9 and 5 bits set, one full mask per bar.
    EXPECT_EQ(state.enableMask, (Masks{255, 127, 511, 31}));
}

TEST(OnDisableAllButtons, KeepsOnlyTheThreeBarSwitches) {
    MainWindowState state;
    state.enableMask = {255, 127, 511, 31};
    OnDisableAllButtons(state);
    // 7 keeps the low three bits of the fourth mask; the other masks go to zero.
    EXPECT_EQ(state.enableMask, (Masks{0, 0, 0, 7}));
}

} // namespace
