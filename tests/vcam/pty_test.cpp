// The camera's line and process: the device it prints, the link it places, hosts that close
// and open the line again, and the ways it stops.
#include "vcam_harness.h"
#include "wire_format.h"

#include <gtest/gtest.h>

#include <csignal>
#include <fstream>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace vcamtest {
namespace {

// The answer to a ping, written out in bytes so that the comparison does not lean on the encoder
// in wire_format.h.
const Bytes kAckFrame = {0xFF, 0xF1, 0x0F};

// Empty when the path is missing or is no link. readlink writes no closing zero, so the string is
// built from the returned length; a target over 256 bytes would be cut.
std::string linkTarget(const std::string& path) {
    char buffer[256];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

// Waits up to 10 s for the camera to log the text.
bool waitForLog(const VcamProcess& camera, const std::string& text) {
    for (int i = 0; i < 1000; ++i) {
        if (camera.errorText().find(text) != std::string::npos) {
            return true;
        }
        ::usleep(10000);
    }
    return false;
}

// Waits up to 10 s until the host's end of the line holds at least n unread bytes.
bool hostHolds(const HostLine& host, int n) {
    // A thousand rounds with a 10 ms sleep in each make up the 10 s.
    for (int i = 0; i < 1000; ++i) {
        int queued = 0;
        // FIONREAD counts the waiting bytes without taking them, so they are still unread when the
        // caller closes the line.
        if (::ioctl(host.fd(), FIONREAD, &queued) == 0 && queued >= n) {
            return true;
        }
        ::usleep(10000);
    }
    return false;
}

// lstat looks at the link itself. stat would follow it and report a leftover link as missing once
// the camera's device is gone.
bool exists(const std::string& path) {
    struct stat info {};
    return ::lstat(path.c_str(), &info) == 0;
}

TEST(Pty, PrintsItsDeviceFirstAndAnswersThere) {
    VcamProcess camera;
    ASSERT_TRUE(camera.start({"--no-pace"}));
    // rfind with start position 0 can match only at the very beginning, so this tests for a
    // prefix.
    EXPECT_EQ(camera.device().rfind("/dev/pts/", 0), 0u) << camera.device();
    struct stat info {};
    ASSERT_EQ(::stat(camera.device().c_str(), &info), 0);
    EXPECT_TRUE(S_ISCHR(info.st_mode));
    HostLine host;
    ASSERT_TRUE(host.open(camera.device()));
    host.sendCode(wire::CMD_PING);
    EXPECT_EQ(host.readExactly(3), kAckFrame);
    host.close();
    EXPECT_EQ(camera.stop(SIGTERM), 0);
}

TEST(Pty, LinkPointsAtTheDeviceAndGoesAwayOnEveryStopSignal) {
    // Each signal gets its own folder and its own camera, so the second round cannot profit from
    // the first one's clean-up.
    for (const int signal : {SIGTERM, SIGINT}) {
        SCOPED_TRACE(signal);
        TempFolder folder;
        const std::string link = folder.file("camera");
        // A link left behind by an earlier run is replaced.
        ASSERT_EQ(::symlink("/dev/pts/nonexistent", link.c_str()), 0);
        VcamProcess camera;
        ASSERT_TRUE(camera.start({"--no-pace", "--link", link}));
        EXPECT_EQ(linkTarget(link), camera.device());
        HostLine host;
        ASSERT_TRUE(host.open(link));
        host.sendCode(wire::CMD_PING);
        EXPECT_EQ(host.readExactly(3), kAckFrame);
        host.close();
        EXPECT_EQ(camera.stop(signal), 0);
        EXPECT_FALSE(exists(link));
    }
}

TEST(Pty, LinkRefusesToReplaceAFileThatIsNoLink) {
    TempFolder folder;
    const std::string path = folder.file("camera");
    {
        // The inner scope closes the stream, which puts the text on disk before the camera looks
        // at the path.
        std::ofstream file(path);
        file << "precious";
    }
    std::string output;
    // A refused link ends with status 1, unlike the status 2 of a bad command line.
    EXPECT_EQ(VcamProcess::runToEnd({"--no-pace", "--link", path}, output), 1);
    EXPECT_NE(output.find("not a symbolic link"), std::string::npos) << output;
    EXPECT_EQ(readFile(path), (Bytes{'p', 'r', 'e', 'c', 'i', 'o', 'u', 's'}));
}

TEST(Pty, SurvivesTheHostClosingAndOpeningTheLineManyTimes) {
    VcamProcess camera;
    ASSERT_TRUE(camera.start({"--no-pace"}));
    for (int i = 0; i < 50; ++i) {
        // The destructor closes the line at the end of each round, so the camera sees 50 separate
        // visits.
        HostLine host;
        ASSERT_TRUE(host.open(camera.device())) << i;
        host.sendCode(wire::CMD_PING);
        ASSERT_EQ(host.readExactly(3), kAckFrame) << i;
    }
    EXPECT_EQ(camera.stop(SIGTERM), 0);
}

TEST(Pty, WhatTheHostLeftUnreadIsGoneWhenItComesBack) {
    VcamProcess camera;
    ASSERT_TRUE(camera.start({"--no-pace", "--count", "1", "--verbose"}));
    {
        HostLine host;
        ASSERT_TRUE(host.open(camera.device()));
        host.sendCode(wire::CMD_GET_INDEX);
        ASSERT_EQ(host.readExactly(3), (Bytes{0xFF, 0x01, 0xFF}));
        // A size of at least one record shows that there is a block to send; the ACK after it asks
        // for the first packet.
        ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
        host.sendCode(wire::CMD_ACK);
        // The packet is waiting, unread, when the host goes away.
        ASSERT_TRUE(hostHolds(host, static_cast<int>(wire::kFullPacketBytes)));
    }
    ASSERT_TRUE(waitForLog(camera, "the host closed the line; the request is dropped"));
    HostLine host;
    ASSERT_TRUE(host.open(camera.device()));
    // The first bytes are the ping's answer, not the old packet; the block is forgotten.
    host.sendCode(wire::CMD_PING);
    // Asks for up to 300 bytes although three are expected: leftovers before or behind the answer
    // would then show up in the comparison, while readExactly(3) would miss those behind it.
    EXPECT_EQ(host.readBurst(300, milliseconds(3000)), kAckFrame);
    // Were the index block still pending, this ACK would bring its packet.
    host.sendCode(wire::CMD_ACK);
    EXPECT_TRUE(host.staysQuiet());
    host.close();
    EXPECT_EQ(camera.stop(SIGTERM), 0);
}

TEST(Pty, EraseSentJustBeforeTheHostClosesStillCounts) {
    VcamProcess camera;
    ASSERT_TRUE(camera.start({"--no-pace", "--verbose"}));
    {
        HostLine host;
        ASSERT_TRUE(host.open(camera.device()));
        // No answer is awaited; the host closes straight after writing.
        host.sendCode(wire::CMD_ERASE_ALL);
    }
    // The camera has seen the close before the next host opens the line.
    ASSERT_TRUE(waitForLog(camera, "the host closed the line"));
    HostLine host;
    ASSERT_TRUE(host.open(camera.device()));
    host.sendCode(wire::CMD_GET_INDEX);
    ASSERT_EQ(host.readExactly(3), (Bytes{0xFF, 0x01, 0xFF}));
    // A missing size frame gives an empty optional, which does not equal 0, so silence cannot pass
    // for an erased camera.
    EXPECT_EQ(host.querySize(), 0u);
    host.close();
    EXPECT_EQ(camera.stop(SIGTERM), 0);
}

TEST(Pty, ExitsWhenStandardInputClosesIfAsked) {
    TempFolder folder;
    const std::string link = folder.file("camera");
    VcamProcess camera;
    ASSERT_TRUE(camera.start({"--no-pace", "--exit-on-stdin-eof", "--link", link}));
    // The camera must still be running while its input is open; otherwise the exit below would
    // prove nothing about the closing.
    EXPECT_FALSE(camera.waitExit(milliseconds(200)).has_value());
    camera.closeStdin();
    // A time-out gives an empty optional and fails here just as a wrong exit status does.
    EXPECT_EQ(camera.waitExit(std::chrono::seconds(10)), 0);
    EXPECT_FALSE(exists(link));
}

TEST(Pty, StopsPromptlyInTheMiddleOfASlowPacket) {
    // At 300 baud a packet takes almost 7 seconds on the line; SIGTERM must not wait for it.
    VcamProcess camera;
    // Without --no-pace, so that the packet really takes its time on the line.
    ASSERT_TRUE(camera.start({"--baud", "300", "--count", "1"}));
    HostLine host;
    ASSERT_TRUE(host.open(camera.device()));
    host.sendCode(wire::CMD_GET_INDEX);
    ASSERT_EQ(host.readExactly(3), (Bytes{0xFF, 0x01, 0xFF}));
    ASSERT_EQ(host.querySize(), wire::kIndexRecordBytes);
    host.sendCode(wire::CMD_ACK);
    // One byte in hand proves that the packet has begun and that the signal falls in the middle of
    // it.
    ASSERT_FALSE(host.readExactly(1).empty());
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(camera.stop(SIGTERM), 0);
    // Five seconds is less than what remains of the packet after its first byte, so a camera that
    // finished sending first would fail.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(5));
}

TEST(Pty, BadCommandLinesStopWithAReason) {
    struct Case {
        std::vector<std::string> options;
        int status;
        const char* text;
    };
    // Usage errors end with 2 and help with 0. A count of 33 is one more than the 32 photos the
    // camera holds.
    const Case cases[] = {
        {{"--bogus"}, 2, "unknown option '--bogus'"},
        {{"--count", "33"}, 2, "--count"},
        {{"--photos", "/nonexistent/folder"}, 2, "no such folder"},
        {{"--size-zero", "--size-too-big"}, 2, "exclude each other"},
        {{"--help"}, 0, "--corrupt-packet LIST"},
    };
    for (const Case& c : cases) {
        // Names the case by its first option, so no case may have an empty list.
        SCOPED_TRACE(c.options[0]);
        std::string output;
        EXPECT_EQ(VcamProcess::runToEnd(c.options, output), c.status);
        EXPECT_NE(output.find(c.text), std::string::npos) << output;
    }
}

} // namespace
} // namespace vcamtest
