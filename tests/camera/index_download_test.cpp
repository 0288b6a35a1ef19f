// The index download on a scripted link, for the index blocks a camera cannot be made to send:
// more records than the store holds, trailing bytes, less than one record.
#include "camera_commands.h"
#include "index_download.h"
#include "quiet_camera_side.h"
#include "recording_host.h"
#include "scripted_link.h"
#include "transfer_errors.h"
#include "wire_format.h"

#include "../support/scripted_ui.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

namespace {

using SilentUi = test_support::ScriptedUi;

// Record i: mode byte i % 21, samples 140 + x + i % 4 in column x. The mean is above every
// default target, so IndexGamma leaves the samples alone and only the mirroring shows.
std::vector<std::uint8_t> indexBlock(std::uint32_t records, std::uint32_t trailing) {
    std::vector<std::uint8_t> block;
    for (std::uint32_t i = 0; i < records; ++i) {
        block.push_back(static_cast<std::uint8_t>(i % 21));
        for (int y = 0; y < kThumbnailHeight; ++y) {
            for (int x = 0; x < kThumbnailWidth; ++x) {
                block.push_back(static_cast<std::uint8_t>(140 + x + i % 4));
            }
        }
    }
    block.insert(block.end(), trailing, 0x5A);
    return block;
}

struct Rig {
    ScriptedLink link;
    PhotoStore store;
    MainWindowState state;
    ColorParameter params = kDefaultColorParameter;
    SilentUi ui;
    RecordingHost host;
    test_support::QuietWindow window;
    CameraCommands commands{link, store, state, params, ui, host, window};

    // The camera accepts the index request and sends `block`.
    void sendIndex(const std::vector<std::uint8_t>& block) {
        link.replies.push_back(wire::RPL_ACCEPTED);
        link.sizes.push_back({true, static_cast<std::uint32_t>(block.size()), 0});
        for (const auto& packet : packetsFor(block)) {
            link.packets.push_back(packet);
        }
    }
};

struct IndexCase {
    const char* what;
    std::uint32_t records;
    std::uint32_t trailing;
    std::uint32_t kept;
};

// Test names and failure output show the case by its name.
void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.what;
}

class IndexBlockTest : public ::testing::TestWithParam<IndexCase> {};

TEST_P(IndexBlockTest, KeepsWholeRecordsUpToTheStoresCapacity) {
    const IndexCase& c = GetParam();
    Rig rig;
    rig.sendIndex(indexBlock(c.records, c.trailing));

    const TransferResult loaded = rig.commands.LoadIndexImages();
    ASSERT_TRUE(loaded.ok());
    EXPECT_EQ(loaded.code(), 0u);
    ASSERT_EQ(rig.store.photoCount, c.kept);
    for (std::uint32_t i = 0; i < c.kept; ++i) {
        SCOPED_TRACE(i);
        const PhotoRecord& record = rig.store.records[i];
        EXPECT_EQ(record.tempName, tempNameFor(static_cast<int>(i + 1), static_cast<int>(i % 21)));
        EXPECT_EQ(rig.commands.indexModeByte(i), static_cast<int>(i % 21));
        ASSERT_TRUE(record.hasThumbnail);
        // Mirrored: thumbnail column x holds sample column 63 - x, all three bytes equal.
        const std::uint8_t* pixels = record.thumbnail->bits;
        for (int x = 0; x < kThumbnailWidth; ++x) {
            const int expected = 140 + (kThumbnailWidth - 1 - x) + static_cast<int>(i % 4);
            ASSERT_EQ(pixels[3 * x], expected) << "column " << x;
            ASSERT_EQ(pixels[3 * x + 1], expected);
            ASSERT_EQ(pixels[3 * x + 2], expected);
        }
    }
    EXPECT_EQ(rig.store.records[0].selected, c.kept > 0);
    if (c.kept < kPhotoStoreCapacity) {
        EXPECT_FALSE(rig.store.records[c.kept].hasThumbnail) << "nothing past the kept records";
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, IndexBlockTest,
                         ::testing::Values(IndexCase{"ThreeAndTrailingBytes", 3, 100, 3},
                                           IndexCase{"ExactlyThirtyTwo", 32, 0, 32},
                                           IndexCase{"ThirtyFiveKeepsThirtyTwo", 35, 0, 32},
                                           IndexCase{"LessThanOneRecord", 0, 3072, 0}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(LoadIndexCommand, AnIndexShorterThanOneRecordIsAnEmptyListingWithBothScrollButtons) {
    Rig rig;
    rig.link.openable[QStringLiteral("COM1")] = true;
    rig.link.replies.push_back(wire::CMD_ACK); // the ping
    // The gains reply, then the index.
    rig.link.packets.push_back({{0xFF, 0, 9, 5, 1, 0, 2, 1, 1, 0}, 0});
    rig.sendIndex(std::vector<std::uint8_t>(3072, 7));
    onMainWindowCreated(rig.state, false);

    const CommandReport report = rig.commands.OnLoadIndex();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_TRUE(rig.ui.messages.isEmpty());
    EXPECT_EQ(rig.store.photoCount, 0u);
    EXPECT_FLOAT_EQ(rig.params.gainR, 1.02f);
    // No rows at all, on row 0: PREVIOUS and Next both enabled.
    EXPECT_EQ(rig.state.enableMask[NavBar] & 24u, 24u);
}

TEST(LoadIndexCommand, CancelledIndexShowsNoErrorMessage) {
    Rig rig;
    rig.link.openable[QStringLiteral("COM1")] = true;
    rig.link.replies.push_back(wire::CMD_ACK); // the ping
    rig.link.packets.push_back({{0xFF, 0, 9, 5, 1, 0, 2, 1, 1, 0}, 0});
    rig.sendIndex(indexBlock(2, 0));
    rig.host.cancelAtDispatch = 1; // Cancel during the first packet's dispatch
    onMainWindowCreated(rig.state, false);

    const CommandReport report = rig.commands.OnLoadIndex();

    EXPECT_EQ(report.end, CommandEnd::Cancelled);
    EXPECT_EQ(report.outcome.code(), ERR_CANCELLED);
    EXPECT_TRUE(rig.ui.messages.isEmpty()) << rig.ui.messages.join(',').toStdString();
    EXPECT_EQ(rig.store.photoCount, 0u);
}

// A link whose open flag drops right after the ping has been answered.
class LinkLostAfterPing : public ScriptedLink {
public:
    std::uint16_t ReadCmd() override {
        const std::uint16_t code = ScriptedLink::ReadCmd();
        open = false;
        return code;
    }
};

TEST(LoadIndexCommand, APortClosedAfterThePingSaysComPortErrorAndAsksNothingMore) {
    LinkLostAfterPing link;
    PhotoStore store;
    MainWindowState state;
    ColorParameter params = kDefaultColorParameter;
    SilentUi ui;
    RecordingHost host;
    test_support::QuietWindow window;
    CameraCommands commands{link, store, state, params, ui, host, window};
    link.openable[QStringLiteral("COM1")] = true;
    link.replies.push_back(wire::CMD_ACK); // the ping
    link.packets.push_back({{0xFF, 0, 9, 5, 1, 0, 2, 1, 1, 0}, 0});
    onMainWindowCreated(state, false);
    params.gainG = 0.7f;

    const CommandReport report = commands.OnLoadIndex();

    EXPECT_EQ(report.end, CommandEnd::PortError);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Com Port Error !")});
    // The ping answered, so Load Index and Bulb Mode were enabled before the port was looked at.
    EXPECT_EQ(state.enableMask[CameraBar], 1u | 2u);
    EXPECT_EQ(store.photoCount, 0u);
    // Neither the gains nor the index were asked for.
    EXPECT_EQ(link.sentCodes(), std::vector<std::uint16_t>{wire::CMD_PING});
    EXPECT_FLOAT_EQ(params.gainG, 0.7f);
}

} // namespace
