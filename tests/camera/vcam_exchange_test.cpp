// The camera protocol end to end: the real CZelComm on the pseudo-terminal of the virtual
// camera, with its fault options, and no fake in between.
#include "camera_control.h"
#include "color_gains.h"
#include "czel_comm.h"
#include "data_request.h"
#include "image_block.h"
#include "ping_port.h"
#include "transfer_errors.h"
#include "wire_format.h"

#include "isolated_ports.h"
#include "recording_host.h"
#include "vcam_process.h"

#include <gtest/gtest.h>

#include <ostream>

#include <chrono>
#include <memory>
#include <string>

namespace {

using Bytes = std::vector<std::uint8_t>;

// For the tests on gains, exposure and ping, which load no photo. Tests that need a paced line
// leave --no-pace out and give --baud instead.
const QStringList kFast{"--no-pace"};

// Three photos of the built-in scenes: photo 0 is DPCM-coded (mode 0), photo 1 6-bit packed
// (mode 20). The index is 3 x 3073 = 9219 bytes: 46 full packets and a short one of 19.
const QStringList kThreePhotos{"--no-pace", "--count", "3"};

// Gives a test one camera process, one link and one recording host. A test that wants the link
// open calls start(); the ping tests call launch(), since opening the port is part of what they
// check.
class VirtualCameraLink : public IsolatedPorts {
protected:
    // Starts the camera with options, dumping every block it sends into its private folder.
    void launch(const QStringList& options) {
        camera = std::make_unique<test_support::VcamProcess>();
        camera->start(options + QStringList{QStringLiteral("--dump"), camera->dumpFolder()});
    }

    // Starts the camera and opens the link on it.
    void start(const QStringList& options) {
        // The assertions below return from this helper alone, not from the test that called it.
        // Callers therefore wrap start() in ASSERT_NO_FATAL_FAILURE, or they would go on with a
        // closed link.
        launch(options);
        ASSERT_TRUE(camera->started()) << camera->failure().toStdString();
        // The link opens at 115200 even when the camera is started with --baud 9600; the slow line
        // comes from the camera's pacing.
        ASSERT_TRUE(link.SetComm(camera->path(), 115200))
            << link.lastOpenError().text.toStdString();
    }

    // Gives an empty text before a launch, so it can go into a failure message without a null
    // check.
    std::string cameraLog() const { return camera ? camera->log().toStdString() : std::string(); }

    // Declared before the link on purpose or not, the order matters: members are destroyed in
    // reverse, so the link goes while the camera process still exists.
    std::unique_ptr<test_support::VcamProcess> camera;
    CZelComm link;
    RecordingHost host;
};

// A received block reduced to values a test can compare; it owns its bytes, so it outlives the
// ReceivedBlock it was made from.
struct Transfer {
    Bytes block;
    bool ok = false;
    std::uint32_t error = 0;
};

Transfer transferOf(const ReceivedBlock& received) {
    Transfer t;
    t.error = received.result.code();
    // Success is taken from the presence of data, not from the code, so a test that checks both ok
    // and error also checks that the two agree.
    t.ok = received.data != nullptr;
    if (received.data) {
        t.block.assign(received.data.get(), received.data.get() + received.size);
    }
    return t;
}

Transfer indexOf(CZelComm& link, RecordingHost& host) {
    return transferOf(RequestIndexData(link, host));
}

// Takes one block of a photo that RequestPhoto has already had accepted. A photo is three blocks,
// so a test calls this three times to read it whole, and the blocks come in order.
Transfer nextBlock(CZelComm& link, RecordingHost& host) {
    return transferOf(ReceiveImageBlock(link, host));
}

// ---- the index, with the camera's faults --------------------------------------------------

struct IndexCase {
    const char* name;
    QStringList options;
    // 0 means the transfer must succeed in spite of the fault; the received bytes are then
    // compared with the camera's dump as well.
    std::uint32_t error;
    const char* logged; // a line the camera must have logged, proving the fault happened
};

// Test names show the case's name, not its bytes.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

// The rows copy kThreePhotos during static initialization, which works because it is defined
// earlier in this same file. The refusal rows sit on both sides of the limit: 35 refusals still
// end in a transfer, 36 give ERR_NOT_ACCEPTED. Packet 47 is the short last one, since 46 packets
// of 200 bytes carry 9200 of the 9219.
const IndexCase kIndexCases[] = {
    {"Clean", kThreePhotos, 0, ""},
    {"PacedAt115200", {"--baud", "115200", "--count", "1"}, 0, "at 115200 baud"},
    {"WrongCheckByteIsResent", kThreePhotos + QStringList{"--corrupt-packet", "2,9"}, 0,
     "corrupting packet 9"},
    {"WrongLengthShortPacketIsResent", kThreePhotos + QStringList{"--corrupt-packet", "47"}, 0,
     "corrupting packet 47"},
    {"DroppedPacketIsResent", kThreePhotos + QStringList{"--drop-packet", "5"}, 0,
     "dropping packet 5"},
    {"RefusedThirtyFiveTimes", kThreePhotos + QStringList{"--refuse-index", "35"}, 0, "(35 of 35)"},
    {"RefusedThirtySixTimes", kThreePhotos + QStringList{"--refuse-index", "36"}, ERR_NOT_ACCEPTED,
     "(36 of 36)"},
    {"SizeZeroIsNoImage", kThreePhotos + QStringList{"--size-zero"}, ERR_NO_IMAGE, ""},
    {"Size0x240000IsTooBig", kThreePhotos + QStringList{"--size-too-big"}, ERR_TOO_BIG, ""},
    {"HangUpMidBlockTimesOut",
     kThreePhotos + QStringList{"--hangup-after-packets", "3", "--hangup-close"}, ERR_TIMEOUT,
     "hanging up after 3 packets"},
    {"SilentCameraNeverAccepts", kThreePhotos + QStringList{"--silent"}, ERR_NOT_ACCEPTED, ""},
};

// Adds the parameter through WithParamInterface because the fixture already brings in the test
// base class; TestWithParam would bring in a second one.
class IndexTransfer : public VirtualCameraLink, public ::testing::WithParamInterface<IndexCase> {};

TEST_P(IndexTransfer, EndsAsTheFaultDemands) {
    const IndexCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.options));
    const Transfer t = indexOf(link, host);
    EXPECT_EQ(t.error, c.error) << cameraLog();
    EXPECT_EQ(t.ok, c.error == 0);
    if (c.error == 0) {
        // A resent packet that was stored twice, or a lost one that was skipped, would shift the
        // bytes after it and show here.
        EXPECT_EQ(t.block, camera->dumped("index.bin")) << "the block arrives byte for byte";
    }
    EXPECT_TRUE(camera->log().contains(QString::fromLatin1(c.logged))) << cameraLog();
}

// GoogleTest accepts just letters, digits and underscores in these generated names and refuses
// duplicates, so the name of a new case must keep to that.
INSTANTIATE_TEST_SUITE_P(Vcam, IndexTransfer, ::testing::ValuesIn(kIndexCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualCameraLink, SilentHangUpEndsAtTheThirtySecondWatchdog) {
    // Without --hangup-close the camera goes quiet but leaves the terminal open, so the host has
    // to end the wait by its own clock.
    ASSERT_NO_FATAL_FAILURE(start(kThreePhotos + QStringList{"--hangup-after-packets", "3"}));
    // A host clock that runs 20 times fast: the first empty read (2 s of real time) is more
    // than 30 s of the watchdog's.
    struct FastClockHost : RecordingHost {
        std::chrono::steady_clock::time_point origin = std::chrono::steady_clock::now();
        std::uint64_t tickCount() const override {
            const auto elapsed = std::chrono::steady_clock::now() - origin;
            // Real milliseconds times 20: a 2000 ms wait reads as 40000, past the 30000 limit,
            // while 1499 ms would still read as 29980.
            return 20 * std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
        }
    } fastHost;
    const Transfer t = indexOf(link, fastHost);
    EXPECT_FALSE(t.ok);
    EXPECT_EQ(t.error, ERR_TIMEOUT);
    EXPECT_EQ(fastHost.dispatches, 3) << "three packets were taken before the line went quiet";
}

// ---- photos -------------------------------------------------------------------------------

TEST_F(VirtualCameraLink, PhotoArrivesAsThreeBlocksForEitherCoding) {
    ASSERT_NO_FATAL_FAILURE(start(kThreePhotos));
    for (std::uint8_t position : {0, 1}) {
        // The index is not read first; a photo can be requested by its position straight after the
        // link opens.
        const TransferResult requested = RequestPhoto(link, position);
        ASSERT_TRUE(requested.ok()) << cameraLog();
        EXPECT_EQ(requested.code(), 0u);
        for (int k = 0; k < 3; ++k) {
            const Transfer t = nextBlock(link, host);
            // The position is cast to int because a std::uint8_t would be streamed as a character.
            ASSERT_TRUE(t.ok) << "photo " << int(position) << " block " << k << " error " << t.error
                              << "\n"
                              << cameraLog();
            // The block received k-th is held against the dump numbered k, so blocks arriving in
            // the wrong order fail as well as damaged ones.
            EXPECT_EQ(t.block,
                      camera->dumped(QStringLiteral("photo-%1-block%2.bin").arg(position).arg(k)));
        }
    }
}

TEST_F(VirtualCameraLink, PhotoBlocksSurviveBadPacketsInEachBlock) {
    ASSERT_NO_FATAL_FAILURE(
        start(kThreePhotos + QStringList{"--faults-on", "photo", "--corrupt-packet", "1,3",
                                         "--drop-packet", "6"}));
    ASSERT_TRUE(RequestPhoto(link, 0).ok());
    for (int k = 0; k < 3; ++k) {
        const Transfer t = nextBlock(link, host);
        ASSERT_TRUE(t.ok) << "block " << k << " error " << t.error;
        EXPECT_EQ(t.block, camera->dumped(QStringLiteral("photo-0-block%1.bin").arg(k)));
    }
}

struct PhotoRequestCase {
    const char* name;
    QStringList options;
    // Counted from 0: with three photos, 2 is the last one there is and 3 the first past the end.
    std::uint8_t position;
    bool accepted;
};

// Test names show the case's name, not its bytes.
void PrintTo(const PhotoRequestCase& c, std::ostream* os) {
    *os << c.name;
}

// Eleven refusals leave the twelfth try to be accepted; twelve use up the tries. A position past
// the index ends with the same error as a camera that keeps refusing.
const PhotoRequestCase kPhotoRequests[] = {
    {"RefusedElevenTimes", kThreePhotos + QStringList{"--refuse-photo", "11"}, 2, true},
    {"RefusedTwelveTimes", kThreePhotos + QStringList{"--refuse-photo", "12"}, 2, false},
    {"PositionPastTheIndex", kThreePhotos, 3, false},
};

class VcamPhotoRequest : public VirtualCameraLink,
                         public ::testing::WithParamInterface<PhotoRequestCase> {};

TEST_P(VcamPhotoRequest, IsAcceptedWithinTwelveTries) {
    const PhotoRequestCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.options));
    const TransferResult requested = RequestPhoto(link, c.position);
    EXPECT_EQ(requested.ok(), c.accepted) << cameraLog();
    EXPECT_EQ(requested.code(), c.accepted ? 0u : ERR_NOT_ACCEPTED);
}

INSTANTIATE_TEST_SUITE_P(Vcam, VcamPhotoRequest, ::testing::ValuesIn(kPhotoRequests),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualCameraLink, CancelInTheSecondBlockEndsIt) {
    ASSERT_NO_FATAL_FAILURE(start(kThreePhotos));
    ASSERT_TRUE(RequestPhoto(link, 0).ok());
    const Transfer first = nextBlock(link, host);
    ASSERT_TRUE(first.ok);
    // The dispatch count runs on from the first block, so the cancel point is set relative to it.
    // If the first block left the count at 40, the cancel would come at 42, inside the second
    // block.
    host.cancelAtDispatch = host.dispatches + 2;
    const Transfer second = nextBlock(link, host);
    EXPECT_FALSE(second.ok);
    EXPECT_EQ(second.error, ERR_CANCELLED);
}

// A cancel leaves the block after a CMD_ACK: the camera still sends the packet it asked for,
// and on a slow line most of it comes after the host has moved on. At 9600 baud a packet takes
// about 210 ms, far longer than leaving the block and asking again, so its bytes would stand
// in front of the next reply unless the link takes them off the line first.
TEST_F(VirtualCameraLink, RequestRightAfterACancelOnASlowLineIsAnsweredCleanly) {
    ASSERT_NO_FATAL_FAILURE(start({"--baud", "9600", "--count", "1"}));
    ASSERT_TRUE(RequestPhoto(link, 0).ok()) << cameraLog();
    host.cancelAtDispatch = 1;
    const Transfer cancelled = nextBlock(link, host);
    ASSERT_EQ(cancelled.error, ERR_CANCELLED);
    host.cancel = false;

    // Succeeds if the camera's reply is what the link reads next; leftover bytes of the cancelled
    // packet would be taken for it.
    ASSERT_TRUE(RequestPhoto(link, 0).ok()) << cameraLog();
    // The first block again, from its length and its first packet on, byte for byte.
    const Bytes green = camera->dumped(QStringLiteral("photo-0-block0.bin"));
    // The block must be longer than one packet's data: that makes its first packet a full one and
    // keeps the range compared at the end inside the vector.
    ASSERT_GT(green.size(), std::size_t{wire::kPacketDataBytes});
    // From here the test speaks the protocol by hand, in the order the camera expects: ask for the
    // size, read it, then acknowledge to get the first packet.
    link.SendCmd(wire::CMD_SEND_SIZE);
    std::uint32_t size = 0;
    std::uint32_t status = 1;
    ASSERT_TRUE(link.GetIMGSize(size, status)) << "status " << status;
    EXPECT_EQ(size, green.size());
    link.SendCmd(wire::CMD_ACK);
    std::uint8_t packet[kPacketBufferBytes] = {};
    std::uint32_t count = 0;
    link.GetPacket(count, status, packet);
    // Checked before the checksum and the comparison, which both rely on a whole packet being in
    // the buffer.
    ASSERT_EQ(count, wire::kFullPacketBytes);
    EXPECT_TRUE(link.CheckSum(packet, count));
    // The data stand at the front of the packet, so the comparison stops after them and leaves the
    // rest to CheckSum.
    EXPECT_EQ(Bytes(packet, packet + wire::kPacketDataBytes),
              Bytes(green.begin(), green.begin() + wire::kPacketDataBytes));
}

// ---- gains, exposure, erase, ping ---------------------------------------------------------

struct GainsCase {
    const char* name;
    QStringList options;
    // In the order of the --gains option and of GetColorGains: "1.2,0.5,1.5" is green 1.2, red
    // 0.5, blue 1.5.
    float green, red, blue;
};

// Test names show the case's name, not its bytes.
void PrintTo(const GainsCase& c, std::ostream* os) {
    *os << c.name;
}

// The defaults differ from the camera's own gains in all three colours, so the last row cannot
// pass on values simply read from the camera.
const GainsCase kGainsCases[] = {
    {"CamerasOwnGains", kFast, 0.95f, 1.02f, 1.10f},
    {"ChosenGains", kFast + QStringList{"--gains", "1.2,0.5,1.5"}, 1.20f, 0.50f, 1.50f},
    {"ImplausibleGainsGiveDefaults", kFast + QStringList{"--bad-gains"}, 0.86f, 1.04f, 1.15f},
};

class VcamGains : public VirtualCameraLink, public ::testing::WithParamInterface<GainsCase> {};

TEST_P(VcamGains, AreReadFromTheCamera) {
    const GainsCase& c = GetParam();
    ASSERT_NO_FATAL_FAILURE(start(c.options));
    float green = 0, red = 0, blue = 0;
    // Expected to be true for the implausible gains too: falling back to the defaults counts as
    // success.
    ASSERT_TRUE(GetColorGains(link, green, red, blue));
    EXPECT_FLOAT_EQ(green, c.green);
    EXPECT_FLOAT_EQ(red, c.red);
    EXPECT_FLOAT_EQ(blue, c.blue);
}

INSTANTIATE_TEST_SUITE_P(Vcam, VcamGains, ::testing::ValuesIn(kGainsCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VirtualCameraLink, ExposureLevelsOneToNineAreSet) {
    ASSERT_NO_FATAL_FAILURE(start(kFast));
    EXPECT_TRUE(SetExposure(link, 1));
    EXPECT_TRUE(SetExposure(link, 9));
    // 0 and 10 are the nearest values outside the range, as 1 and 9 are its two ends.
    EXPECT_FALSE(SetExposure(link, 0));
    EXPECT_FALSE(SetExposure(link, 10));
    EXPECT_TRUE(camera->log().contains("exposure level 9")) << cameraLog();
}

TEST_F(VirtualCameraLink, EraseLeavesAnEmptyIndex) {
    ASSERT_NO_FATAL_FAILURE(start(kThreePhotos));
    // Shows that there were photos to erase; otherwise the empty index below would prove nothing.
    ASSERT_TRUE(indexOf(link, host).ok);
    EraseAllImages(link);
    const Transfer after = indexOf(link, host);
    EXPECT_FALSE(after.ok);
    EXPECT_EQ(after.error, ERR_NO_IMAGE);
}

TEST_F(VirtualCameraLink, PingFindsTheCameraOnComTwo) {
    launch(kFast);
    ASSERT_TRUE(camera->started());
    // COM1 names a device that does not exist, so the ping has to move on to COM2. The variables
    // must be set before OnPingPort is called.
    qputenv("LUMETTA_COM1", "/dev/lumetta-no-camera-here");
    qputenv("LUMETTA_COM2", camera->path().toLocal8Bit());
    MainWindowState state;
    state.enableMask[CameraBar] = 1;
    EXPECT_TRUE(OnPingPort(link, state));
    EXPECT_TRUE(link.isOpen());
    EXPECT_EQ(link.portName(), "COM2");
    EXPECT_EQ(link.baudRate(), 115200);
    // Finding the camera turns the mask from 1 into 3, that is, it adds the bit of value 2.
    EXPECT_EQ(state.enableMask[CameraBar], 3u);
}

TEST_F(VirtualCameraLink, PingIgnoresACameraOnComThree) {
    launch(kFast);
    ASSERT_TRUE(camera->started());
    qputenv("LUMETTA_COM1", "/dev/lumetta-no-camera-here");
    qputenv("LUMETTA_COM2", "/dev/lumetta-no-camera-here-either");
    qputenv("LUMETTA_COM3", camera->path().toLocal8Bit());
    MainWindowState state;
    // Starts with seven bits set so that the reset shows: a failed ping must bring the mask down
    // to 1, which a start at 1 could not prove.
    state.enableMask[CameraBar] = 127;
    EXPECT_FALSE(OnPingPort(link, state));
    EXPECT_FALSE(link.isOpen());
    EXPECT_EQ(state.enableMask[CameraBar], 1u);
}

TEST_F(VirtualCameraLink, SilentCameraFailsThePingAndClosesThePort) {
    launch(kFast + QStringList{"--silent"});
    ASSERT_TRUE(camera->started());
    // The terminal exists, so opening the port works and it is the unanswered ping that fails; the
    // port opened for it must then be closed again.
    qputenv("LUMETTA_COM1", camera->path().toLocal8Bit());
    EXPECT_FALSE(OpenAndPing(link, 1, 115200));
    EXPECT_FALSE(link.isOpen());
}

} // namespace
