// CZelComm on a real pseudo-terminal: opening and the reasons it fails, the frames it puts on
// the line, the frames it reads back and how its reads end.
#include "czel_comm.h"

#include "isolated_ports.h"
#include "other_user.h"
#include "pty_pair.h"
#include "wire_format.h"

#include <QFile>
#include <QLoggingCategory>
#include <QStringList>
#include <QTemporaryDir>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <ostream>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <thread>

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes codeFrame(std::uint16_t code) {
    Bytes frame(wire::kCodeFrameBytes);
    wire::encodeCodeFrame(code, frame.data());
    return frame;
}

Bytes sizeFrame(std::uint32_t size) {
    Bytes frame(wire::kSizeFrameBytes);
    wire::encodeSizeFrame(size, frame.data());
    return frame;
}

Bytes counting(std::size_t n, std::uint8_t first = 0) {
    Bytes bytes(n);
    for (std::size_t i = 0; i < n; ++i) {
        bytes[i] = static_cast<std::uint8_t>(first + i);
    }
    return bytes;
}

// Waits until the link's end of the terminal holds at least n unread bytes, that is until what
// the camera side wrote has reached the driver; false if that has not happened in 10 s.
bool lineHolds(const CZelComm& link, int n) {
    for (int i = 0; i < 10000; ++i) {
        int queued = 0;
        if (::ioctl(link.handle(), FIONREAD, &queued) == 0 && queued >= n) {
            return true;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
}

class CZelCommOnPty : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(pty.ok());
        ASSERT_TRUE(link.SetComm(pty.path(), 115200)) << link.lastOpenError().text.toStdString();
    }

    Bytes readPacket() {
        std::uint32_t count = 0;
        std::uint32_t status = 0;
        std::uint8_t buffer[kPacketBufferBytes];
        link.GetPacket(count, status, buffer);
        EXPECT_EQ(status, 0u);
        return Bytes(buffer, buffer + count);
    }

    PtyPair pty;
    CZelComm link;
};

TEST_F(CZelCommOnPty, OpensAndKeepsItsState) {
    EXPECT_TRUE(link.isOpen());
    EXPECT_GE(link.handle(), 0);
    EXPECT_EQ(link.portName(), pty.path());
    EXPECT_EQ(link.baudRate(), 115200);
    EXPECT_EQ(link.lastOpenError().reason, PortOpenFailure::None);
    link.CloseComm();
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.handle(), -1);
}

TEST_F(CZelCommOnPty, PseudoTerminalHasNoLowLatencyFlagAndSaysSo) {
    EXPECT_FALSE(link.lowLatency());
    EXPECT_TRUE(link.lowLatencyNote().contains("low-latency"))
        << link.lowLatencyNote().toStdString();
}

TEST_F(CZelCommOnPty, SendsCodeFramesAndParameterFrames) {
    link.SendCmd(wire::CMD_SEND_SIZE);
    link.SendCmd(wire::CMD_GET_PHOTO);
    link.SendParamA(5);
    EXPECT_EQ(pty.read(8), (Bytes{0xFF, 0xF0, 0x10, 0xFF, 0xA1, 0x5F, 0x05, 0xFA}));
}

struct ReplyCase {
    const char* name;
    Bytes line;
    std::uint16_t code;
};

// Test names show the case's name, not its bytes.
void PrintTo(const ReplyCase& c, std::ostream* os) {
    *os << c.name;
}

class ReadCmdOnPty : public CZelCommOnPty, public ::testing::WithParamInterface<ReplyCase> {};

TEST_P(ReadCmdOnPty, ReadsOneCodeFrame) {
    const ReplyCase& c = GetParam();
    pty.write(c.line);
    EXPECT_EQ(link.ReadCmd(), c.code);
}

const ReplyCase kReplyCases[] = {
    {"Accepted", {0xFF, 0x01, 0xFF}, 0xFF01},
    {"Ack", {0xFF, 0xF1, 0x0F}, 0xFFF1},
    {"StrayByteBeforeTheFrame", {0x42, 0xFF, 0x01, 0xFF}, 0xFF01},
    {"WrongCheckByte", {0xFF, 0xF1, 0x0E}, 0},
    {"TooShort", {0xFF, 0xF1}, 0},
    {"Silence", {}, 0},
};

INSTANTIATE_TEST_SUITE_P(CZelComm, ReadCmdOnPty, ::testing::ValuesIn(kReplyCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(CZelCommOnPty, ReadsTheBlockSize) {
    struct Case {
        Bytes line;
        bool ok;
        std::uint32_t size;
        std::uint32_t status;
    };
    Bytes corrupted = sizeFrame(1234);
    corrupted[4] ^= 1;
    const Case cases[] = {
        {sizeFrame(0x23FFFF), true, 0x23FFFF, 0},
        {sizeFrame(0), true, 0, 0},
        {corrupted, false, 77, kStatusBadFrame},
        {Bytes{0x10, 0x27, 0x00}, false, 77, kStatusTimeout},
    };
    for (const Case& c : cases) {
        pty.write(c.line);
        std::uint32_t size = 77;
        std::uint32_t status = 99;
        EXPECT_EQ(link.GetIMGSize(size, status), c.ok);
        EXPECT_EQ(size, c.size);
        EXPECT_EQ(status, c.status);
        link.purgeQueues();
    }
}

TEST_F(CZelCommOnPty, PacketReadStopsAtOneFullPacketAndKeepsTheRest) {
    const Bytes line = counting(201 + 7);
    pty.write(line);
    EXPECT_EQ(readPacket(), Bytes(line.begin(), line.begin() + 201));
    EXPECT_EQ(readPacket(), Bytes(line.begin() + 201, line.end()));
}

TEST_F(CZelCommOnPty, PacketReadEndsWhenTheLineGoesQuiet) {
    // 100 bytes, a pause well past the 50 ms interval, then 50 more: two reads.
    std::thread camera([this] {
        pty.write(counting(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        pty.write(counting(50, 100));
    });
    const Bytes first = readPacket();
    const Bytes second = readPacket();
    camera.join();
    EXPECT_EQ(first, counting(100));
    EXPECT_EQ(second, counting(50, 100));
}

// The block's last piece: the read ends once the bytes it expects are there and a short look
// found no more, but a camera that pads the piece to a full packet is read whole.
TEST_F(CZelCommOnPty, ExpectingReadTakesTheLastPieceAndAnyPaddingBehindIt) {
    struct Case {
        const char* what;
        std::size_t sent;
        std::size_t expected;
    };
    const Case cases[] = {
        {"exactly the piece", 50, 50},
        {"padded to a full packet", 201, 201},
        {"less than the piece (the line went quiet)", 30, 30},
    };
    for (const Case& c : cases) {
        pty.write(counting(c.sent));
        std::uint32_t count = 0;
        std::uint32_t status = 0;
        std::uint8_t buffer[kPacketBufferBytes];
        link.GetPacketExpecting(count, status, buffer, 50);
        EXPECT_EQ(status, 0u) << c.what;
        EXPECT_EQ(Bytes(buffer, buffer + count), counting(c.expected)) << c.what;
    }
    // What comes well after the piece is not part of it: it is the next read's.
    std::thread camera([this] {
        pty.write(counting(50));
        std::this_thread::sleep_for(std::chrono::milliseconds(30));
        pty.write(counting(3, 50));
    });
    std::uint32_t count = 0;
    std::uint32_t status = 0;
    std::uint8_t buffer[kPacketBufferBytes];
    link.GetPacketExpecting(count, status, buffer, 50);
    camera.join();
    EXPECT_EQ(Bytes(buffer, buffer + count), counting(50));
    EXPECT_EQ(readPacket(), counting(3, 50));
}

TEST_F(CZelCommOnPty, PacketReadGivesNothingWhenNothingCame) {
    link.SetReadTimeOut(50, 1, 20, 10, 5);
    EXPECT_TRUE(readPacket().empty());
}

TEST_F(CZelCommOnPty, PurgeDropsWhatTheLineHolds) {
    pty.write(counting(10));
    ASSERT_TRUE(lineHolds(link, 10));
    link.purgeQueues();
    link.SetReadTimeOut(50, 1, 20, 10, 5);
    EXPECT_TRUE(readPacket().empty());
    pty.write(counting(3, 9));
    EXPECT_EQ(readPacket(), counting(3, 9)) << "the port still works after the purge";
}

// The rest of a packet that is still on its way when the line is cleared is taken too: what
// the next command asks for is then read from its first byte.
TEST_F(CZelCommOnPty, PurgeTakesWhatIsStillArriving) {
    std::thread camera([this] {
        pty.write(counting(100));
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        pty.write(counting(101, 100));
    });
    ASSERT_TRUE(lineHolds(link, 100));
    link.purgeQueues();
    camera.join();
    link.SetReadTimeOut(50, 1, 20, 10, 5);
    EXPECT_TRUE(readPacket().empty()) << "the packet's tail was left on the line";
    pty.write(counting(5, 7));
    EXPECT_EQ(readPacket(), counting(5, 7));
}

// A full packet with the right check byte (201 bytes) or a wrong one.
Bytes fullPacket(bool good) {
    Bytes packet = counting(wire::kFullPacketBytes, 9);
    packet.back() = wire::checkByte(packet.data(), wire::kFullPacketBytes - 1);
    if (!good) {
        packet.back() ^= 0x5A;
    }
    return packet;
}

// After an exchange that may leave bytes on their way, the purge still waits for the line to go
// quiet: a late tail, sent once the purge has begun, is taken and never read as the next answer.
TEST_F(CZelCommOnPty, PurgeTakesALateTailAfterAnyAnswerThatMayNotBeWhole) {
    struct Case {
        const char* what;
        std::function<void()> exchange;
    };
    const Case cases[] = {
        {"a packet read that ended with a quiet line",
         [this] {
             pty.write(counting(100));
             EXPECT_EQ(readPacket().size(), 100u);
         }},
        {"a full packet whose check byte is wrong (read out of step)",
         [this] {
             pty.write(fullPacket(false));
             EXPECT_EQ(readPacket().size(), std::size_t(wire::kFullPacketBytes));
         }},
        {"a reply found only behind stray bytes",
         [this] {
             Bytes line = counting(2, 0xF0);
             const Bytes frame = codeFrame(wire::RPL_ACCEPTED);
             line.insert(line.end(), frame.begin(), frame.end());
             pty.write(line);
             EXPECT_EQ(link.ReadCmd(), wire::RPL_ACCEPTED);
         }},
        {"a command sent after a whole reply",
         [this] {
             pty.write(codeFrame(wire::RPL_ACCEPTED));
             EXPECT_EQ(link.ReadCmd(), wire::RPL_ACCEPTED);
             link.SendCmd(wire::CMD_SEND_SIZE);
             pty.read(wire::kCodeFrameBytes);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.exchange();
        // The purge watches for a quiet line long enough that a camera thread started late
        // on a busy machine still sends its tail inside the watch.
        link.SetReadTimeOut(500, 10, 50, 10, 5);
        std::thread camera([this] {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            pty.write(counting(7, 40));
        });
        link.purgeQueues();
        camera.join();
        link.SetReadTimeOut(50, 1, 20, 10, 5);
        EXPECT_TRUE(readPacket().empty()) << "the late tail was left on the line";
        link.SetReadTimeOut(50, 10, 50, 10, 5);
    }
}

// After an answer that arrived whole (a reply, a good packet, a block's last piece to the byte)
// the purge does not wait, yet bytes that did arrive unasked are still cleared.
TEST_F(CZelCommOnPty, PurgeAfterAWholeAnswerStillClearsWhatArrived) {
    struct Case {
        const char* what;
        std::function<void()> exchange;
    };
    const Case cases[] = {
        {"a reply",
         [this] {
             pty.write(codeFrame(wire::RPL_ACCEPTED));
             EXPECT_EQ(link.ReadCmd(), wire::RPL_ACCEPTED);
         }},
        {"a good full packet",
         [this] {
             pty.write(fullPacket(true));
             EXPECT_EQ(readPacket(), fullPacket(true));
         }},
        {"a block's last piece",
         [this] {
             pty.write(counting(50));
             std::uint32_t count = 0;
             std::uint32_t status = 0;
             std::uint8_t buffer[kPacketBufferBytes];
             link.GetPacketExpecting(count, status, buffer, 50);
             EXPECT_EQ(count, 50u);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        c.exchange();
        pty.write(counting(12, 70));
        ASSERT_TRUE(lineHolds(link, 12));
        link.purgeQueues();
        link.SetReadTimeOut(50, 1, 20, 10, 5);
        EXPECT_TRUE(readPacket().empty()) << "what had arrived was left on the line";
        pty.write(codeFrame(wire::RPL_ACCEPTED));
        EXPECT_EQ(link.ReadCmd(), wire::RPL_ACCEPTED) << "the next answer is read whole";
        link.SetReadTimeOut(50, 10, 50, 10, 5);
    }
}

// A host that was not run until its read's time was up (a loaded machine) still takes the reply
// that reached the driver in time: a zero time-out stands for that late look.
TEST_F(CZelCommOnPty, ReadWhoseTimeIsUpTakesWhatTheDriverHolds) {
    pty.write(codeFrame(wire::RPL_ACCEPTED));
    ASSERT_TRUE(lineHolds(link, 3));
    link.SetReadTimeOut(50, 0, 0, 10, 5);
    EXPECT_EQ(link.ReadCmd(), wire::RPL_ACCEPTED);
    // A packet read with no time at all takes what has come and waits for nothing more.
    pty.write(counting(20));
    ASSERT_TRUE(lineHolds(link, 20));
    EXPECT_EQ(readPacket(), counting(20));
}

// Likewise a command is handed to the driver even when its write's time is up before the first
// try.
TEST_F(CZelCommOnPty, WriteWhoseTimeIsUpStillGoesOut) {
    link.SetReadTimeOut(50, 10, 50, 0, 0);
    link.SendCmd(wire::CMD_PING);
    EXPECT_EQ(pty.read(3), codeFrame(wire::CMD_PING));
}

TEST_F(CZelCommOnPty, HangUpEndsTheReadWithTheGoneStatus) {
    pty.hangUp();
    std::uint32_t count = 99;
    std::uint32_t status = 0;
    std::uint8_t buffer[kPacketBufferBytes];
    link.GetPacket(count, status, buffer);
    EXPECT_EQ(count, 0u);
    EXPECT_NE(status & kStatusPortGone, 0u);
}

TEST(CZelComm, ClosedLinkReadsNothing) {
    CZelComm link;
    EXPECT_FALSE(link.isOpen());
    link.SendCmd(wire::CMD_PING);
    link.SendParamA(1);
    EXPECT_EQ(link.ReadCmd(), 0);
    std::uint32_t size = 5;
    std::uint32_t status = 0;
    EXPECT_FALSE(link.GetIMGSize(size, status));
    EXPECT_EQ(status, kStatusNotOpen);
    EXPECT_EQ(size, 5u);
    std::uint32_t count = 9;
    std::uint8_t buffer[kPacketBufferBytes];
    link.GetPacket(count, status, buffer);
    EXPECT_EQ(count, 0u);
    EXPECT_EQ(status, kStatusNotOpen);
}

TEST(CZelComm, CheckSumFollowsTheWireRule) {
    CZelComm link;
    Bytes packet = counting(201);
    packet[200] = wire::checkByte(packet.data(), 200);
    EXPECT_TRUE(link.CheckSum(packet.data(), 201));
    packet[17] ^= 0x80;
    EXPECT_FALSE(link.CheckSum(packet.data(), 201));
    EXPECT_FALSE(link.CheckSum(packet.data(), 0));
}

// ---- opening: device paths and the reasons a port cannot be opened ------------------------

TEST_F(IsolatedPorts, EnvironmentSendsComOneToThePseudoTerminal) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qputenv("LUMETTA_COM1", pty.path().toLocal8Bit());
    CZelComm link;
    ASSERT_TRUE(link.SetComm("COM1", 115200)) << link.lastOpenError().text.toStdString();
    EXPECT_EQ(link.devicePath(), pty.path());
    EXPECT_EQ(link.portName(), "COM1");
    link.SendCmd(wire::CMD_PING);
    EXPECT_EQ(pty.read(3), codeFrame(wire::CMD_PING));
}

TEST_F(IsolatedPorts, SettingSendsComTwoToThePseudoTerminal) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    setPortSetting(2, pty.path());
    CZelComm link;
    ASSERT_TRUE(link.SetComm("COM2", 57600)) << link.lastOpenError().text.toStdString();
    EXPECT_EQ(link.devicePath(), pty.path());
}

TEST_F(IsolatedPorts, MissingDeviceIsNoSuchDevice) {
    qputenv("LUMETTA_COM3", "/dev/lumetta-no-such-port");
    CZelComm link;
    EXPECT_FALSE(link.SetComm("COM3", 115200));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.lastOpenError().reason, PortOpenFailure::NoSuchDevice);
    EXPECT_EQ(link.lastOpenError().text, "COM3 (/dev/lumetta-no-such-port): no such device");
    EXPECT_EQ(link.portName(), "COM3") << "the name is kept for the port dialog";
    EXPECT_EQ(link.baudRate(), 115200);
}

TEST_F(IsolatedPorts, UnknownPortNameIsRefused) {
    CZelComm link;
    EXPECT_FALSE(link.SetComm("COM5", 115200));
    EXPECT_EQ(link.lastOpenError().reason, PortOpenFailure::UnknownPort);
    EXPECT_EQ(link.portName(), "COM5");
}

TEST_F(IsolatedPorts, PlainFileIsNoSerialPort) {
    QTemporaryFile file;
    ASSERT_TRUE(file.open());
    CZelComm link;
    EXPECT_FALSE(link.SetComm(file.fileName(), 115200));
    EXPECT_EQ(link.lastOpenError().reason, PortOpenFailure::NotSerialPort);
    EXPECT_TRUE(link.lastOpenError().text.endsWith("not a serial port"));
}

TEST_F(IsolatedPorts, PortOpenElsewhereIsInUse) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    qputenv("LUMETTA_COM1", pty.path().toLocal8Bit());
    CZelComm first;
    ASSERT_TRUE(first.SetComm("COM1", 115200));
    CZelComm second;
    EXPECT_FALSE(second.SetComm("COM1", 115200));
    EXPECT_EQ(second.lastOpenError().reason, PortOpenFailure::InUse);
    // The serial port layer's lock file names the holder, this test's own process.
    const QString lockFile =
        QStringLiteral("/run/lock/LCK..") + pty.path().mid(5).replace(QLatin1Char('/'), '_');
    EXPECT_EQ(second.lastOpenError().text.toStdString(),
              QStringLiteral("COM1 (%1): in use by another program (process %2, named in %3)")
                  .arg(pty.path(), QString::number(::getpid()), lockFile)
                  .toStdString());
    first.CloseComm();
    EXPECT_TRUE(second.SetComm("COM1", 115200)) << "closing lets the port go";
}

// A port named by a link (as the virtual camera's --link makes): the serial port layer names
// its lock file after the link's whole path, and that is where the holder is found.
TEST_F(IsolatedPorts, APortHeldThroughALinkNamesTheHoldersProcess) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QTemporaryDir folder;
    const QString link = folder.filePath(QStringLiteral("cam"));
    ASSERT_TRUE(QFile::link(pty.path(), link));
    CZelComm first;
    ASSERT_TRUE(first.SetComm(link, 115200)) << first.lastOpenError().text.toStdString();
    CZelComm second;
    EXPECT_FALSE(second.SetComm(link, 115200));
    EXPECT_EQ(second.lastOpenError().reason, PortOpenFailure::InUse);
    const QString lockFile =
        QStringLiteral("/run/lock/LCK..") + QString(link).replace(QLatin1Char('/'), '_');
    EXPECT_TRUE(second.lastOpenError().text.endsWith(
        QStringLiteral("(process %1, named in %2)").arg(QString::number(::getpid()), lockFile)))
        << second.lastOpenError().text.toStdString();
}

TEST_F(IsolatedPorts, PortLockedByAnotherTerminalProgramIsInUse) {
    // Terminal programs such as picocom take the port with flock() rather than a lock file.
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    const int other = ::open(pty.path().toLocal8Bit().constData(), O_RDWR | O_NOCTTY);
    ASSERT_GE(other, 0);
    ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
    CZelComm link;
    EXPECT_FALSE(link.SetComm(pty.path(), 115200));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(link.lastOpenError().reason, PortOpenFailure::InUse);
    ::close(other);
    EXPECT_TRUE(link.SetComm(pty.path(), 115200)) << link.lastOpenError().text.toStdString();
}

TEST_F(IsolatedPorts, DestroyedLinkLetsThePortGo) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    {
        CZelComm first;
        ASSERT_TRUE(first.SetComm(pty.path(), 115200));
    }
    CZelComm second;
    EXPECT_TRUE(second.SetComm(pty.path(), 115200));
}

TEST_F(IsolatedPorts, PortWithoutPermissionNamesTheDialoutGroup) {
    RUN_AS_AN_UNPRIVILEGED_USER_UNDER_ROOT();
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    ASSERT_EQ(::chmod(pty.path().toLocal8Bit().constData(), 0), 0);
    CZelComm link;
    EXPECT_FALSE(link.SetComm(pty.path(), 115200));
    EXPECT_EQ(link.lastOpenError().reason, PortOpenFailure::NoPermission);
    EXPECT_TRUE(link.lastOpenError().text.contains("dialout group"));
}

QStringList* g_serialLog = nullptr;

void collectSerialLog(QtMsgType, const QMessageLogContext& context, const QString& text) {
    if (g_serialLog != nullptr && QByteArray(context.category) == "lumetta.serial") {
        g_serialLog->append(text);
    }
}

// A camera that goes away in the middle of a block: the commands the transfer still tries
// bring one warning in all, not one each, and reads end at once.
TEST(CZelComm, PortThatGoesAwayIsSaidOnce) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    CZelComm link;
    ASSERT_TRUE(link.SetComm(pty.path(), 115200));
    QStringList log;
    g_serialLog = &log;
    const QtMessageHandler previous = qInstallMessageHandler(collectSerialLog);
    pty.hangUp();
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < 20; ++i) {
        link.SendCmd(wire::CMD_NAK);
        std::uint32_t count = 99;
        std::uint32_t status = 0;
        std::uint8_t buffer[kPacketBufferBytes];
        link.GetPacket(count, status, buffer);
        EXPECT_EQ(count, 0u);
        EXPECT_NE(status & kStatusPortGone, 0u);
        link.clearLineErrors();
        link.purgeQueues();
    }
    link.SendCmd(wire::CMD_SEND_SIZE);
    EXPECT_EQ(link.ReadCmd(), 0);
    const auto elapsed = std::chrono::steady_clock::now() - start;
    qInstallMessageHandler(previous);
    g_serialLog = nullptr;
    ASSERT_EQ(log.size(), 1) << log.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(log[0].contains(QStringLiteral("has gone away")));
    EXPECT_LT(elapsed, std::chrono::seconds(10)) << "reads waited on a port that is gone";
    // Opened again, the link works as before.
    PtyPair again;
    ASSERT_TRUE(again.ok());
    ASSERT_TRUE(link.SetComm(again.path(), 115200));
    link.SendCmd(wire::CMD_PING);
    EXPECT_EQ(again.read(3), codeFrame(wire::CMD_PING));
}

TEST(CZelComm, LogsTheMissingLowLatencyFlag) {
    PtyPair pty;
    ASSERT_TRUE(pty.ok());
    QStringList log;
    g_serialLog = &log;
    QLoggingCategory::setFilterRules(QStringLiteral("lumetta.serial.info=true"));
    const QtMessageHandler previous = qInstallMessageHandler(collectSerialLog);
    CZelComm link;
    const bool opened = link.SetComm(pty.path(), 115200);
    qInstallMessageHandler(previous);
    QLoggingCategory::setFilterRules(QString());
    g_serialLog = nullptr;
    ASSERT_TRUE(opened);
    ASSERT_EQ(log.size(), 1);
    EXPECT_TRUE(log[0].contains(pty.path()));
    EXPECT_TRUE(log[0].contains("without low latency"));
}

} // namespace
