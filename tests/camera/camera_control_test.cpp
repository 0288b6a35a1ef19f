// Ping, exposure and erase against a scripted link: the exact exchange of each.
#include "camera_control.h"

#include "scripted_link.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using Trace = std::vector<std::string>;

// Runs the camera control calls against a scripted link that hands out queued replies and records
// each operation as a line of text. Comparing the whole trace checks the order of the operations
// as well as their number, so an extra read, a retry or a missing close fails the test. Ping and
// exposure are driven by tables of cases, while single tests cover bad port numbers, the lack of a
// retry and the erase command.
TEST(OpenAndPing, PortNumbersOutsideOneToFourFailAtOnce) {
    for (int port : {-1, 0, 5, 9}) {
        ScriptedLink link;
        link.open = false;
        // The link would accept this port name, so the failure has to come from the check of the
        // number, before any open is tried.
        link.openable[QStringLiteral("COM%1").arg(port)] = true;
        EXPECT_FALSE(OpenAndPing(link, port, 115200)) << port;
        EXPECT_TRUE(link.trace.empty()) << port;
    }
}

// One scripted ping: whether the port opens, the codes the camera answers, and the result and
// trace expected from them.
struct PingCase {
    const char* name;
    bool opens;
    std::vector<std::uint16_t> replies;
    bool result;
    Trace trace;
};

// Test names show the case's name, not its bytes.
void PrintTo(const PingCase& c, std::ostream* os) {
    *os << c.name;
}

// Only CMD_ACK counts as a camera. Silence or another code closes the port again, while a port
// that never opened gets no close.
const PingCase kPingCases[] = {
    {"CameraAnswers", true, {wire::CMD_ACK}, true, {"open COM2 57600", "cmd FF08", "read"}},
    {"PortDoesNotOpen", false, {}, false, {"open COM2 57600"}},
    {"NoAnswerClosesThePort", true, {}, false, {"open COM2 57600", "cmd FF08", "read", "close"}},
    {"OtherAnswerClosesThePort",
     true,
     {wire::RPL_ACCEPTED},
     false,
     {"open COM2 57600", "cmd FF08", "read", "close"}},
};

class PingExchange : public ::testing::TestWithParam<PingCase> {};

TEST_P(PingExchange, OpensPingsAndClosesWhenNoCameraAnswers) {
    const PingCase& c = GetParam();
    ScriptedLink link;
    link.open = false;
    link.openable[QStringLiteral("COM2")] = c.opens;
    link.replies.assign(c.replies.begin(), c.replies.end());

    EXPECT_EQ(OpenAndPing(link, 2, 57600), c.result);
    EXPECT_EQ(link.trace, c.trace);
    // The port stays open exactly when the ping succeeded, so the caller can go on using the link.
    // Name and baud rate are kept even after a failure.
    EXPECT_EQ(link.isOpen(), c.result);
    EXPECT_EQ(link.portName(), QStringLiteral("COM2"));
    EXPECT_EQ(link.baudRate(), 57600);
}

INSTANTIATE_TEST_SUITE_P(OpenAndPing, PingExchange, ::testing::ValuesIn(kPingCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct ExposureCase {
    std::uint8_t level;
    std::vector<std::uint16_t> replies;
    bool result;
};

void PrintTo(const ExposureCase& c, std::ostream* os) {
    *os << "level " << int(c.level);
}

class Exposure : public ::testing::TestWithParam<ExposureCase> {};

TEST_P(Exposure, SendsTheLevelAndReadsOneReply) {
    const ExposureCase& c = GetParam();
    ScriptedLink link;
    link.replies.assign(c.replies.begin(), c.replies.end());
    EXPECT_EQ(SetExposure(link, c.level), c.result);
    char param[16];
    // Builds the expected trace line with two upper-case hex digits, so level 9 becomes "param
    // 09".
    std::snprintf(param, sizeof param, "param %02X", unsigned(c.level));
    EXPECT_EQ(link.trace, (Trace{"cmd FFA9", param, "read"}));
}

// Success needs CMD_ACK: a refusal, another valid code and silence all give false. The level is
// sent in each case.
INSTANTIATE_TEST_SUITE_P(SetExposure, Exposure,
                         ::testing::Values(ExposureCase{9, {wire::CMD_ACK}, true},
                                           ExposureCase{1, {wire::CMD_ACK}, true},
                                           ExposureCase{5, {wire::CMD_NAK}, false},
                                           ExposureCase{5, {wire::RPL_ACCEPTED}, false},
                                           ExposureCase{3, {}, false}));

TEST(SetExposure, DoesNotRetryNorLookAtTheOpenFlag) {
    ScriptedLink link;
    link.open = false;
    // The second reply would make a retry succeed, so the false result and the single read show
    // that the first refusal is final. The closed flag does not stop the sending either.
    link.replies = {wire::CMD_NAK, wire::CMD_ACK};
    EXPECT_FALSE(SetExposure(link, 4));
    EXPECT_EQ(link.trace, (Trace{"cmd FFA9", "param 04", "read"}));
}

TEST(EraseAllImages, SendsTheCommandAndReadsNothing) {
    ScriptedLink link;
    // This reply is queued only to show that it is still there afterwards.
    link.replies = {wire::CMD_ACK};
    EraseAllImages(link);
    EXPECT_EQ(link.trace, (Trace{"cmd FFA6"}));
    EXPECT_EQ(link.replies.size(), 1u);
}

} // namespace
