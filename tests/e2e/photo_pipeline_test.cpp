// Photos end to end: what the virtual camera sent becomes a temp BMP file whose pixels equal
// the library run directly on the exact blocks, in every coding, orientation and light mode.
#include "camera_rig.h"
#include "reference_pipeline.h"
#include "status_texts.h"

#include <gtest/gtest.h>

#include <ostream>

#include <algorithm>
#include <string>

namespace {

std::array<std::vector<std::uint8_t>, 3> photoBlocks(const CameraRig& rig, int position) {
    std::array<std::vector<std::uint8_t>, 3> blocks;
    for (int k = 0; k < 3; ++k) {
        blocks[k] = rig.dumped(QStringLiteral("photo-%1-block%2.bin").arg(position).arg(k));
    }
    return blocks;
}

bool samePixels(const CDibImage& image, const ReferencePicture& picture) {
    return image.width() == picture.width && image.height() == picture.height &&
           image.bitCount() == 24 && image.bits != nullptr &&
           static_cast<std::size_t>(image.pixelBytes()) == picture.bits.size() &&
           std::equal(picture.bits.begin(), picture.bits.end(), image.bits);
}

QStringList oneCamera(int mode) {
    return {QStringLiteral("--count"), QStringLiteral("1"), QStringLiteral("--modes"),
            QString::number(mode)};
}

struct OrientationCase {
    const char* what;
    int mode;
    PhotoOrientation orientation;
    int width;
    int height;
};

// Test names and failure output show the case by its name.
void PrintTo(const OrientationCase& c, std::ostream* os) {
    *os << c.what;
}

class PhotoOrientationTest : public ::testing::TestWithParam<OrientationCase> {};

TEST_P(PhotoOrientationTest, TempFileEqualsThePipelineOnTheBlocksSent) {
    const OrientationCase& c = GetParam();
    CameraRig rig(oneCamera(c.mode));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    PhotoRecord& record = rig.store.records[0];
    record.flipH = c.orientation.flipH;
    record.flipV = c.orientation.flipV;
    record.quarterTurns = c.orientation.quarterTurns;

    const CommandReport report = rig.commands.OnLoadImages();

    EXPECT_EQ(report.end, CommandEnd::Done);
    EXPECT_EQ(report.downloaded, 1);
    EXPECT_TRUE(rig.ui.messages.isEmpty()) << rig.ui.messages.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(record.downloaded);
    // The record takes the size of the picture written.
    EXPECT_EQ(record.width, c.width);
    EXPECT_EQ(record.height, c.height);

    const std::unique_ptr<CDibImage> written = rig.readTempFile(0);
    ASSERT_NE(written, nullptr) << "no temp file " << rig.store.tempPath(0).toStdString();
    const ReferencePicture expected =
        referencePhoto(photoBlocks(rig, 0), 640, 480, c.mode >= 16, rig.params,
                       {rig.params.whiteBalance[WbN], rig.params.aveBright}, c.orientation);
    EXPECT_EQ(written->width(), c.width);
    EXPECT_EQ(written->height(), c.height);
    EXPECT_TRUE(samePixels(*written, expected));

    if (c.orientation.flipH) {
        // flipH set by the user: the photo is not mirrored, so the default would differ.
        PhotoOrientation mirrored = c.orientation;
        mirrored.flipH = false;
        EXPECT_FALSE(samePixels(
            *written,
            referencePhoto(photoBlocks(rig, 0), 640, 480, c.mode >= 16, rig.params,
                           {rig.params.whiteBalance[WbN], rig.params.aveBright}, mirrored)));
    }

    // The current photo is shown: loaded from its file, the photo view switched to.
    EXPECT_TRUE(record.photoInMemory);
    EXPECT_EQ(rig.state.activeView, ViewPhoto);
    EXPECT_EQ(rig.window.photoViewSwitches, 1);
    EXPECT_NE(std::find(rig.window.statuses.begin(), rig.window.statuses.end(), StatusReady),
              rig.window.statuses.end());
    EXPECT_EQ(rig.window.statuses.back(), StatusPhotoInfo);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhotoOrientationTest,
    ::testing::Values(OrientationCase{"Dpcm", 0, {}, 640, 480},
                      OrientationCase{"Packed", 16, {}, 640, 480},
                      OrientationCase{"DpcmTurnedRight", 0, {false, false, 1}, 480, 640},
                      OrientationCase{"PackedTurnedLeft", 16, {false, false, 3}, 480, 640},
                      OrientationCase{"DpcmFlippedByUser", 0, {true, false, 0}, 640, 480},
                      OrientationCase{
                          "PackedFlippedVerticallyAndHalfTurned", 16, {false, true, 2}, 640, 480}),
    [](const auto& info) { return std::string(info.param.what); });

// The white-balance pair and the brightness target each light mode uses.
struct ModeCase {
    const char* what;
    int mode;
    WhiteBalanceEntry balance;
    bool bulbTarget;
};

// Test names and failure output show the case by its name.
void PrintTo(const ModeCase& c, std::ostream* os) {
    *os << c.what;
}

class PhotoModeTest : public ::testing::TestWithParam<ModeCase> {};

TEST_P(PhotoModeTest, UsesTheBalanceAndTargetOfItsMode) {
    const ModeCase& c = GetParam();
    CameraRig rig(oneCamera(c.mode));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    // Every pair and both targets distinct, so that a wrong choice shows in the pixels.
    rig.params.whiteBalance[WbF] = {0.91f, 1.03f};
    rig.params.whiteBalance[WbN] = {1.15f, 0.85f};
    rig.params.whiteBalance[WbL] = {1.05f, 0.95f};
    rig.params.whiteBalance[WbH] = {0.95f, 1.08f};
    rig.params.whiteBalance[WbB] = {0.80f, 1.25f};
    rig.params.aveBright = 175.0;
    rig.params.bulbAveBright = 95.0;
    // A light mode left from an earlier listing: a mode byte without a letter keeps it, but
    // its photo is still coded and coloured by the mode byte the camera reported.
    rig.store.records[0].lightMode = 4;

    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    ASSERT_EQ(rig.commands.OnLoadImages().end, CommandEnd::Done);
    const std::unique_ptr<CDibImage> written = rig.readTempFile(0);
    ASSERT_NE(written, nullptr);

    const bool packed = c.mode >= 16;
    const auto blocks = photoBlocks(rig, 0);
    const double target = c.bulbTarget ? rig.params.bulbAveBright : rig.params.aveBright;
    EXPECT_TRUE(
        samePixels(*written, referencePhoto(blocks, 640, 480, packed, rig.params,
                                            {rig.params.whiteBalance[c.balance], target}, {})));
    // Neither the other target nor another pair gives this picture.
    const double otherTarget = c.bulbTarget ? rig.params.aveBright : rig.params.bulbAveBright;
    EXPECT_FALSE(samePixels(*written,
                            referencePhoto(blocks, 640, 480, packed, rig.params,
                                           {rig.params.whiteBalance[c.balance], otherTarget}, {})));
    const WhiteBalanceEntry otherPair = c.balance == WbN ? WbB : WbN;
    EXPECT_FALSE(
        samePixels(*written, referencePhoto(blocks, 640, 480, packed, rig.params,
                                            {rig.params.whiteBalance[otherPair], target}, {})));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PhotoModeTest,
    ::testing::Values(ModeCase{"Bulb4", 4, WbB, true}, ModeCase{"Bulb20", 20, WbB, false},
                      ModeCase{"F1", 1, WbF, false}, ModeCase{"H18", 18, WbH, false},
                      ModeCase{"L3", 3, WbL, false}, ModeCase{"NoLetter7", 7, WbN, false},
                      ModeCase{"NoLetter21", 21, WbN, false}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
