// The camera's command line.
#include "program.h"

#include <gtest/gtest.h>

namespace vcam {
namespace {

// For command lines that must be accepted. A refusal is recorded as a failure with the parser's
// message, but EXPECT does not stop the test, so default options are returned in place of reading
// an empty optional.
Options parsed(const std::vector<std::string>& arguments) {
    const ParsedOptions result = parseOptions(arguments);
    EXPECT_TRUE(result.options.has_value()) << result.message;
    return result.options.value_or(Options{});
}

TEST(Options, DefaultsAreAPacedCameraOfSixScenes) {
    const Options options = parsed({});
    EXPECT_TRUE(options.pace);
    EXPECT_EQ(options.baud, 115200);
    // The count stays empty when nothing sets it, so "not given" can be told apart from a given
    // number, including the permitted 0.
    EXPECT_FALSE(options.count.has_value());
    EXPECT_EQ(options.gains.red, 102);
    EXPECT_FALSE(options.faults.silent);
    // Minus one means that the fault is off. Zero could not serve here, because hanging up after 0
    // packets is a valid request.
    EXPECT_EQ(options.faults.hangupAfterPackets, -1);
    EXPECT_EQ(options.faults.pauseAfterPacket, -1);
    EXPECT_FALSE(options.faults.doubleNak);
}

TEST(Options, ValuesAreRead) {
    // Values are given in both accepted forms, as the next argument and after an equals sign.
    // Options that depend on another one come with it: --hangup-close with --hangup-after-packets,
    // --pause-at-byte with --pause-after-packet. Without their partner the whole line would be
    // refused.
    const Options options = parsed({"--link",
                                    "/tmp/cam",
                                    "--count=4",
                                    "--modes",
                                    "0,20,255",
                                    "--gains",
                                    "1,0.5,1.25",
                                    "--baud",
                                    "9600",
                                    "--no-pace",
                                    "--dump",
                                    "/tmp/d",
                                    "--corrupt-packet",
                                    "1,3",
                                    "--corrupt-packet",
                                    "9",
                                    "--drop-packet=2",
                                    "--hangup-after-packets",
                                    "0",
                                    "--hangup-close",
                                    "--pause-after-packet",
                                    "7",
                                    "--pause-ms=350",
                                    "--pause-at-byte",
                                    "60",
                                    "--double-nak",
                                    "--faults-on",
                                    "photo",
                                    "--refuse-index",
                                    "36",
                                    "--refuse-photo=12",
                                    "--size-too-big",
                                    "--bad-gains",
                                    "--silent",
                                    "--exit-on-stdin-eof",
                                    "--verbose"});
    EXPECT_EQ(options.linkPath, "/tmp/cam");
    EXPECT_EQ(options.count, 4);
    EXPECT_EQ(options.modes, (std::vector<int>{0, 20, 255}));
    // The list is read as green, red, blue and stored in hundredths: "1,0.5,1.25" gives 100, 50
    // and 125, so a missing decimal place counts as zero.
    EXPECT_EQ(options.gains.green, 100);
    EXPECT_EQ(options.gains.red, 50);
    EXPECT_EQ(options.gains.blue, 125);
    EXPECT_EQ(options.baud, 9600);
    EXPECT_FALSE(options.pace);
    EXPECT_EQ(options.dumpDir, "/tmp/d");
    // A repeated option adds to the set and does not replace it: "1,3" followed by "9" leaves all
    // three numbers.
    EXPECT_EQ(options.faults.corruptPackets, (std::set<int>{1, 3, 9}));
    EXPECT_EQ(options.faults.dropPackets, (std::set<int>{2}));
    EXPECT_EQ(options.faults.hangupAfterPackets, 0);
    EXPECT_TRUE(options.faults.hangupClose);
    EXPECT_EQ(options.faults.pauseAfterPacket, 7);
    EXPECT_EQ(options.faults.pauseMs, 350);
    EXPECT_EQ(options.faults.pauseAtByte, 60);
    EXPECT_TRUE(options.faults.doubleNak);
    EXPECT_EQ(options.faults.scope, FaultScope::Photo);
    EXPECT_EQ(options.faults.refuseIndex, 36);
    EXPECT_EQ(options.faults.refusePhoto, 12);
    EXPECT_TRUE(options.faults.sizeTooBig);
    EXPECT_TRUE(options.faults.badGains);
    EXPECT_TRUE(options.faults.silent);
    EXPECT_TRUE(options.exitOnStdinEof);
    EXPECT_TRUE(options.verbose);
}

// Three modes give a count of 3, but an explicit --count 8 wins over the length of the list. With
// --photos the list no longer sets a count, and the field stays empty.
TEST(Options, AModeListAloneSetsTheNumberOfScenes) {
    EXPECT_EQ(parsed({"--modes", "4,20,7"}).count, 3);
    EXPECT_EQ(parsed({"--modes", "4,20,7", "--count", "8"}).count, 8);
    EXPECT_FALSE(parsed({"--modes", "4", "--photos", "/tmp"}).count.has_value());
}

// A refusal has three parts: no options, exit status 2 and a message naming the reason. The reason
// is matched as a substring, so the wording around it may change freely.
TEST(Options, BadCommandLinesAreRefusedWithAReason) {
    struct Case {
        std::vector<std::string> arguments;
        const char* reason;
    };
    // Many rows sit just outside a limit, such as 33 for a count of 0 to 32 or 299 for a lowest
    // baud rate of 300. Gains take one digit before the point and two after it, which rules out
    // both 10 and 1.234. The row with byte 201 also passes --pause-after-packet, so that the range
    // is what fails; the last row leaves it out to reach the dependency check.
    const Case cases[] = {
        {{"--nope"}, "unknown option"},
        {{"--count"}, "needs a value"},
        {{"--count", "33"}, "0 to 32"},
        {{"--count", "-1"}, "0 to 32"},
        {{"--count", "two"}, "0 to 32"},
        {{"--modes", "0,,4"}, "mode bytes"},
        {{"--modes", "256"}, "mode bytes"},
        {{"--gains", "1,1"}, "three gains"},
        {{"--gains", "1.234,1,1"}, "three gains"},
        {{"--gains", "10,1,1"}, "three gains"},
        {{"--baud", "299"}, "300 to 4000000"},
        {{"--corrupt-packet", "0"}, "packet numbers from 1"},
        {{"--faults-on", "some"}, "all, index or photo"},
        {{"--silent=yes"}, "takes no value"},
        {{"--size-zero", "--size-too-big"}, "exclude each other"},
        {{"--hangup-close"}, "needs --hangup-after-packets"},
        {{"--pause-after-packet", "0"}, "a packet number from 1"},
        {{"--pause-ms", "0"}, "1 to 60000 ms"},
        {{"--pause-ms", "60001"}, "1 to 60000 ms"},
        {{"--pause-after-packet", "3", "--pause-at-byte", "201"}, "1 to 200"},
        {{"--pause-at-byte", "5"}, "needs --pause-after-packet"},
    };
    for (const Case& c : cases) {
        // Several rows begin with the same option, so the trace alone may not identify the row;
        // the message printed on a mismatch helps to tell them apart.
        SCOPED_TRACE(c.arguments[0]);
        const ParsedOptions result = parseOptions(c.arguments);
        EXPECT_FALSE(result.options.has_value());
        EXPECT_EQ(result.exitStatus, 2);
        EXPECT_NE(result.message.find(c.reason), std::string::npos) << result.message;
    }
}

// Help returns no options, just as a refusal does, so only the exit status of 0 against 2
// separates the two outcomes.
TEST(Options, HelpDescribesEveryOptionAndHowPacketsAreCounted) {
    const ParsedOptions result = parseOptions({"--help"});
    EXPECT_FALSE(result.options.has_value());
    EXPECT_EQ(result.exitStatus, 0);
    for (const char* option : {"--link",
                               "--exit-on-stdin-eof",
                               "--photos",
                               "--count",
                               "--modes",
                               "--gains",
                               "--baud",
                               "--no-pace",
                               "--dump",
                               "--corrupt-packet",
                               "--drop-packet",
                               "--hangup-after-packets",
                               "--hangup-close",
                               "--faults-on",
                               "--silent",
                               "--refuse-index",
                               "--refuse-photo",
                               "--size-zero",
                               "--size-too-big",
                               "--bad-gains",
                               "--pause-after-packet",
                               "--pause-ms",
                               "--pause-at-byte",
                               "--double-nak"}) {
        EXPECT_NE(result.message.find(option), std::string::npos) << option;
    }
    // Packet numbers count transmissions, not distinct packets. A packet that is dropped as number
    // 3 uses up that number, and sending it again takes a later one, which matters when choosing
    // numbers for several faults in one run.
    EXPECT_NE(result.message.find("resends and dropped packets included"), std::string::npos);
}

} // namespace
} // namespace vcam
