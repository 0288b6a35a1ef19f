// Open of the picture files users have, through the program's Open path (FileCommands::openFile)
// on real files: every BMP variant common programs write, PNGs of every colour type and depth,
// JPEGs with each EXIF orientation. Each opens with the pixels a second reader (ImageMagick's
// convert) gives for the same file; each damaged BMP is refused with its reason, and leaves the
// photo listed before it as it was.
#include "file_commands.h"
#include "file_fixtures.h"
#include "picture_variants.h"
#include "scripted_ui.h"

#include <png.h>

#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <utility>
#include <vector>

using namespace picture_variants;

namespace {

// Writes picture files into a temporary folder, opens each through FileCommands::openFile and
// checks the photo that the store then lists. goodCases pairs each file with the difference it may
// show, and the pixels to compare with come from ImageMagick's convert or from the case's own
// truth. badCases damages valid BMPs byte by byte and names words that must turn up in the log or
// in the messages to the user. One store, one ui and one log list serve every case in turn, so
// messages are cleared between damaged files and LogCapture empties the log list each time it
// starts. The good files run first, then one plain photo is opened and must stay listed through
// all the damaged ones.
constexpr int kWidth = 40;
// The sides differ, so a picture with its axes swapped cannot pass the width and height checks.
// The damaged cases depend on these numbers: their RLE codes are counted against rows of 40
// pixels, and their expected reasons quote sizes such as "0 x 24" and "40 x 0".
constexpr int kHeight = 24;

// A main window with no display.
class NoWindow final : public FileWindow {
public:
    void closeMainWindow() override {}
    void switchToPhotoView() override {}
    void postStatus(int) override {}
};

// The warnings Open writes to the log while it runs (its reasons).
class LogCapture final {
public:
    LogCapture() {
        // The list is shared by all captures, so it is emptied before the handler goes in;
        // otherwise a reason logged for an earlier file could satisfy a later case.
        captured().clear();
        // qInstallMessageHandler takes a plain function pointer, so the lambda can capture nothing
        // and reaches the lines through the static list.
        previous_ = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&,
                                              const QString& text) { captured().append(text); });
    }
    // Puts back the handler that was in place before, also when a loop pass ends early by
    // continue.
    ~LogCapture() { qInstallMessageHandler(previous_); }
    static QStringList& captured() {
        static QStringList lines;
        return lines;
    }

private:
    QtMessageHandler previous_ = nullptr;
};

// ImageMagick's pixels of `path`, upright, 8-bit red, green, blue, transparency over white,
// turned by any EXIF orientation; an empty array when it cannot read the file.
QByteArray secondReaderPixels(const QString& path, bool alphaOverWhite) {
    // convert applies its options in the order given, so the file is named first, and the white
    // background is set before the alpha removal that uses it.
    QStringList arguments{path};
    arguments << QStringLiteral("-auto-orient");
    if (alphaOverWhite) {
        arguments << QStringLiteral("-background") << QStringLiteral("white")
                  << QStringLiteral("-alpha") << QStringLiteral("remove");
    }
    // Raw rgb output has no header, so a 40 x 24 picture arrives as exactly 40 * 24 * 3 = 2880
    // bytes.
    arguments << QStringLiteral("-alpha") << QStringLiteral("off") << QStringLiteral("-depth")
              << QStringLiteral("8") << QStringLiteral("rgb:-");
    QProcess convert;
    convert.start(QStringLiteral("convert"), arguments);
    // A convert that does not start, runs longer than 30 seconds or exits with an error gives the
    // empty array.
    if (!convert.waitForFinished(30000) || convert.exitCode() != 0) {
        return QByteArray();
    }
    return convert.readAllStandardOutput();
}

struct OpenCase {
    OpenCase(const char* name, QByteArray bytes, bool alphaOverWhite = false, int tolerance = 0,
             QByteArray truth = QByteArray())
        : name(name), bytes(std::move(bytes)), alphaOverWhite(alphaOverWhite), tolerance(tolerance),
          truth(std::move(truth)) {}
    // Only the pointer is kept, so the text must outlive the case; the tables pass string
    // literals.
    const char* name;
    QByteArray bytes;
    // PNG transparency is put over white by both readers; BMP alpha is ignored.
    bool alphaOverWhite = false;
    // The most a channel may differ from the second reader's: its rounding of 16-bit samples
    // (and of alpha over white) to 8 bits differs from ours by at most 1.
    int tolerance = 0;
    // The pixels the picture was made from, for the variants the second reader refuses.
    QByteArray truth;
};

std::vector<OpenCase> goodCases() {
    const auto bmp = [](BmpVariant v) { return makeBmp(v, kWidth, kHeight); };
    using H = BmpHeader;
    using C = BmpCoding;
    // Where a case has a truth, its variant is written twice, once for the bytes and once for
    // indexedTruth. Both must be changed together, or the file would be compared with the pixels
    // of another picture.
    std::vector<OpenCase> cases = {
        {"24 bits, 40-byte header (the program's own)", bmp({H::Info40, 24})},
        {"24 bits, top-down", bmp({H::Info40, 24, C::Plain, true})},
        {"OS/2 1.x core header, 24 bits", bmp({H::Core12, 24})},
        {"OS/2 1.x core header, 8 bits", bmp({H::Core12, 8})},
        {"OS/2 1.x core header, 4 bits, top-down", bmp({H::Core12, 4, C::Plain, true})},
        {"OS/2 1.x core header, 1 bit", bmp({H::Core12, 1})},
        {"1 bit", bmp({H::Info40, 1})},
        {"4 bits, full palette", bmp({H::Info40, 4})},
        {"4 bits, 9-colour palette", bmp({H::Info40, 4, C::Plain, false, 9})},
        {"8 bits, full palette", bmp({H::Info40, 8})},
        {"8 bits, 20-colour palette, top-down", bmp({H::Info40, 8, C::Plain, true, 20})},
        {"8 bits, 2-colour palette", bmp({H::Info40, 8, C::Plain, false, 2})},
        {"RLE8", bmp({H::Info40, 8, C::Rle, false, 30})},
        // ImageMagick refuses an end of the bitmap before its last row ("unexpected end of
        // file"); these two are compared with the pixels they were made from.
        {"RLE8 with a delta and an early end", bmp({H::Info40, 8, C::RleDeltas, false, 30}), false,
         0, indexedTruth({H::Info40, 8, C::RleDeltas, false, 30}, kWidth, kHeight)},
        {"RLE4", bmp({H::Info40, 4, C::Rle})},
        {"RLE4 with a delta and an early end", bmp({H::Info40, 4, C::RleDeltas, false, 11}), false,
         0, indexedTruth({H::Info40, 4, C::RleDeltas, false, 11}, kWidth, kHeight)},
        {"16 bits 5-5-5", bmp({H::Info40, 16})},
        {"16 bits 5-5-5 top-down", bmp({H::Info40, 16, C::Plain, true})},
        {"16 bits 5-5-5 BITFIELDS", bmp({H::Info40, 16, C::Bitfields})},
        {"16 bits 5-6-5 BITFIELDS", bmp({H::Info40, 16, C::Bitfields, false, 0, true})},
        {"16 bits 5-6-5, 52-byte header", bmp({H::V2_52, 16, C::Bitfields, false, 0, true})},
        {"16 bits 5-6-5, 56-byte header", bmp({H::V3_56, 16, C::Bitfields, false, 0, true})},
        {"16 bits 5-6-5, V4 header", bmp({H::V4_108, 16, C::Bitfields, false, 0, true})},
        {"32 bits", bmp({H::Info40, 32})},
        {"32 bits with alpha values", bmp({H::Info40, 32, C::Plain, false, 0, false, true})},
        {"32 bits BITFIELDS", bmp({H::Info40, 32, C::Bitfields})},
        {"32 bits BITFIELDS, 52-byte header", bmp({H::V2_52, 32, C::Bitfields})},
        {"32 bits BITFIELDS with alpha, 56-byte header",
         bmp({H::V3_56, 32, C::Bitfields, false, 0, false, true})},
        {"24 bits, 52-byte header", bmp({H::V2_52, 24})},
        {"8 bits, 56-byte header", bmp({H::V3_56, 8})},
        {"24 bits, V4 header", bmp({H::V4_108, 24})},
        {"8 bits, V4 header", bmp({H::V4_108, 8})},
        {"32 bits BITFIELDS with alpha, V4 header",
         bmp({H::V4_108, 32, C::Bitfields, false, 0, false, true})},
        {"24 bits, V5 header", bmp({H::V5_124, 24})},
        {"24 bits, V5 header, top-down", bmp({H::V5_124, 24, C::Plain, true})},
        {"8 bits RLE8, V5 header", bmp({H::V5_124, 8, C::Rle})},
        {"32 bits BITFIELDS with alpha, V5 header",
         bmp({H::V5_124, 32, C::Bitfields, false, 0, false, true})},
        {"24 bits, V5 header with an embedded profile", bmp({H::V5Profile, 24})},
        {"16 bits 5-6-5, V5 header with an embedded profile",
         bmp({H::V5Profile, 16, C::Bitfields, false, 0, true})},
    };
    struct Png {
        const char* name;
        int colorType;
        int depth;
        bool interlaced;
        // Not passed to makePng: it only tells the comparison that the picture has transparency,
        // so it has to agree with what makePng writes for that colour type.
        bool alpha;
    };
    const std::vector<Png> pngs = {
        {"PNG RGB 8-bit", PNG_COLOR_TYPE_RGB, 8, false, false},
        {"PNG RGB 16-bit", PNG_COLOR_TYPE_RGB, 16, false, false},
        {"PNG RGB 8-bit interlaced", PNG_COLOR_TYPE_RGB, 8, true, false},
        {"PNG RGBA 8-bit", PNG_COLOR_TYPE_RGB_ALPHA, 8, false, true},
        {"PNG RGBA 16-bit", PNG_COLOR_TYPE_RGB_ALPHA, 16, false, true},
        {"PNG RGBA 16-bit interlaced", PNG_COLOR_TYPE_RGB_ALPHA, 16, true, true},
        {"PNG grey 8-bit", PNG_COLOR_TYPE_GRAY, 8, false, false},
        {"PNG grey 16-bit", PNG_COLOR_TYPE_GRAY, 16, false, false},
        {"PNG grey 2-bit", PNG_COLOR_TYPE_GRAY, 2, false, false},
        {"PNG grey and alpha 8-bit", PNG_COLOR_TYPE_GRAY_ALPHA, 8, false, true},
        {"PNG grey and alpha 16-bit interlaced", PNG_COLOR_TYPE_GRAY_ALPHA, 16, true, true},
        {"PNG palette 8-bit with transparency", PNG_COLOR_TYPE_PALETTE, 8, false, true},
        {"PNG palette 4-bit with transparency, interlaced", PNG_COLOR_TYPE_PALETTE, 4, true, true},
    };
    for (const Png& p : pngs) {
        // Opaque 8-bit and smaller PNGs must match exactly, while alpha or 16-bit samples allow 1.
        // So "PNG grey 2-bit" gets 0, and "PNG RGB 16-bit" gets 1 though it has no alpha.
        cases.push_back({p.name, makePng(p.colorType, p.depth, kWidth, kHeight, p.interlaced),
                         p.alpha, p.alpha || p.depth == 16 ? 1 : 0, QByteArray()});
    }
    static const char* const orientations[] = {
        "JPEG EXIF orientation 1", "JPEG EXIF orientation 2", "JPEG EXIF orientation 3",
        "JPEG EXIF orientation 4", "JPEG EXIF orientation 5", "JPEG EXIF orientation 6",
        "JPEG EXIF orientation 7", "JPEG EXIF orientation 8"};
    for (int o = 1; o <= 8; ++o) {
        // Stored on its side for 5 to 8, so that it shows kWidth x kHeight upright.
        const bool swaps = o >= 5;
        // Orientation 6, for example, is stored 24 wide and 40 high and must open as 40 x 24. The
        // last argument of makeExifJpeg is true for even orientations and false for odd ones, so
        // both of its values are covered.
        cases.push_back(
            {orientations[o - 1],
             makeExifJpeg(swaps ? kHeight : kWidth, swaps ? kWidth : kHeight, o, o % 2 == 0), false,
             0, QByteArray()});
    }
    return cases;
}

// A damaged BMP and the words its refusal must contain.
struct BadCase {
    const char* name;
    QByteArray bytes;
    // Looked for as a part of what was said, with case counting, so a change to the program's
    // wording has to be followed here.
    const char* reason;
};

QByteArray patched32(QByteArray bytes, qsizetype at, std::uint32_t value) {
    // bytes is a copy, so the picture that several cases start from stays whole. The value is
    // written low byte first on any machine, as BMP fields are, and nothing checks that the four
    // bytes at `at` lie inside the array.
    qToLittleEndian<std::uint32_t>(value, bytes.data() + at);
    return bytes;
}
QByteArray patched16(QByteArray bytes, qsizetype at, std::uint16_t value) {
    qToLittleEndian<std::uint16_t>(value, bytes.data() + at);
    return bytes;
}

std::vector<BadCase> badCases() {
    using H = BmpHeader;
    using C = BmpCoding;
    // These sound files are the starting points; each case below damages its own copy, so a
    // refusal can be put down to that one change.
    const QByteArray plain24 = makeBmp({H::Info40, 24}, kWidth, kHeight);
    const QByteArray eight = makeBmp({H::Info40, 8, C::Plain, false, 20}, kWidth, kHeight);
    const QByteArray rle8 = makeBmp({H::Info40, 8, C::Rle, false, 30}, kWidth, kHeight);
    const QByteArray rle4 = makeBmp({H::Info40, 4, C::Rle}, kWidth, kHeight);
    // The pixel data follows the 14-byte file header, the 40-byte info header and 4 bytes per
    // palette entry: 14 + 40 + 80 = 134 here. The palette counts in these three sums must match
    // the variants made above, or the replaced codes would land in the palette or in the middle of
    // the data.
    const qsizetype eightPixels = 14 + 40 + 20 * 4;
    const qsizetype rle8Pixels = 14 + 40 + 30 * 4;
    const qsizetype rle4Pixels = 14 + 40 + 16 * 4;
    // RLE data whose first code is replaced.
    const auto rleStartingWith = [](QByteArray bytes, qsizetype at, QByteArray codes) {
        // Overwrites as many bytes as it puts in, so the file keeps its length and the headers
        // stay true. Codes holding a zero byte need a QByteArray with an explicit length, because
        // a plain literal would end at the first zero.
        bytes.replace(at, codes.size(), codes);
        return bytes;
    };
    // Each value just breaks a limit of the 40 x 24 picture. The byte 0x15 is index 21, where a
    // palette of 20 ends at 19. 0x05 0x40 is a run of 5 pixels of colour 64, and 0x30 and 0x29
    // start runs of 48 and 41 pixels in a row of 40. The absolute run of 0x2A asks for 42 pixels,
    // and the delta moves 5 right and 48 rows up in a picture of 24 rows.
    return {
        {"a palette index past the palette", rleStartingWith(eight, eightPixels, "\x15"),
         "colour 21 of a palette of 20"},
        {"an RLE8 index past the palette", rleStartingWith(rle8, rle8Pixels, "\x05\x40"),
         "colour 64 of a palette of 30"},
        {"an RLE8 run past its row", rleStartingWith(rle8, rle8Pixels, "\x30\x01"),
         "past the end of its row"},
        {"an RLE4 run past its row", rleStartingWith(rle4, rle4Pixels, "\x29\x11"),
         "past the end of its row"},
        {"an RLE8 absolute run past its row",
         rleStartingWith(rle8, rle8Pixels, QByteArray("\x00\x2A", 2)), "past the end of its row"},
        {"an RLE8 delta past the picture",
         rleStartingWith(rle8, rle8Pixels, QByteArray("\x00\x02\x05\x30", 4)), "past the picture"},
        {"RLE8 rows past the picture",
         [&] {
             QByteArray rows = rle8.left(rle8Pixels);
             // Writes 25 full rows for a picture of 24: 0x28 0x01 is 40 pixels of colour 1 and the
             // two zeros end the row. The first 24 are valid, so only the last can bring the
             // refusal.
             for (int y = 0; y < kHeight + 1; ++y) {
                 rows += QByteArray("\x28\x01\x00\x00", 4);
             }
             // The end-of-bitmap code closes the data properly, which leaves the extra row as the
             // only thing wrong.
             return rows + QByteArray("\x00\x01", 2);
         }(),
         "past the picture"},
        {"RLE8 cut short", rle8.left(rle8Pixels + 40), "cut short"},
        {"uncompressed pixels cut short", plain24.left(plain24.size() - 100), "cut short"},
        {"headers cut short", plain24.left(30), "cut short"},
        {"a bit count no BMP has", patched16(plain24, 28, 7), "7 bits per pixel"},
        {"a header size no BMP has", patched32(plain24, 14, 44), "info header of 44 bytes"},
        {"a width of 0", patched32(plain24, 18, 0), "0 x 24"},
        {"a height of 0", patched32(plain24, 22, 0), "40 x 0"},
        {"a negative width", patched32(plain24, 18, static_cast<std::uint32_t>(-40)), "-40 x 24"},
        {"pixels that would pass the file's end", patched32(plain24, 22, 2400), "cut short"},
        {"a size past the pixel limit", patched32(patched32(plain24, 18, 60000), 22, 60000),
         "more than can be opened"},
        {"pixels placed past the file's end", patched32(plain24, 10, 1 << 30), "outside the file"},
        {"RLE on 24 bits", patched32(plain24, 30, 1), "compressed in a way"},
        {"more palette entries than the bit count has", patched32(eight, 46, 300),
         "300 palette colours"},
        {"RLE rows stored top-down", patched32(rle8, 22, static_cast<std::uint32_t>(-kHeight)),
         "top row first"},
        {"overlapping BITFIELDS masks",
         patched32(makeBmp({H::Info40, 16, C::Bitfields, false, 0, true}, kWidth, kHeight), 58,
                   0xFFFF),
         "overlap"},
    };
}

class OpenVariants : public ::testing::Test {
protected:
    QString file(const QString& name, const QByteArray& bytes) const {
        const QString path = dir.filePath(name);
        // A file that could not be written is reported here, at its cause, and the test still goes
        // on to open the path.
        EXPECT_TRUE(test_support::writeFile(path, bytes));
        return path;
    }

    QTemporaryDir dir;
    CTarnDoc document;
    PhotoStore store;
    MainWindowState state;
    test_support::ScriptedUi ui;
    NoWindow window;
    // Built from the five members above it, so it must be declared after them; it is also
    // destroyed before them.
    FileCommands commands{document, store, state, ui, window};
};

// The photo's pixel (x, y from the top) as red, green, blue.
std::array<int, 3> photoRgb(const CDibImage& photo, int x, int y) {
    const std::uint8_t* p =
        photo.bits + static_cast<qsizetype>(photo.height() - 1 - y) * photo.RowBytes() + 3 * x;
    // The photo stores blue, green, red; turning them round makes channel k here the same as
    // sample k of the second reader's output.
    return {p[2], p[1], p[0]};
}

TEST_F(OpenVariants, EveryVariantOpensWithTheSecondReadersPixelsAndEveryDamagedBmpSaysWhy) {
    // Skipping leaves the whole test, so the damaged files are not tried either, although they do
    // not need convert.
    if (QStandardPaths::findExecutable(QStringLiteral("convert")).isEmpty()) {
        GTEST_SKIP() << "ImageMagick's convert is not installed (scripts/setup installs it)";
    }
    // Counts on through both loops, so each file name carries its own number.
    int index = 0;
    for (const OpenCase& c : goodCases()) {
        SCOPED_TRACE(c.name);
        // PNG and JPEG bytes get the .bmp ending too, so those cases pass only when the format is
        // recognised from the contents.
        const QString path = file(QStringLiteral("good%1.bmp").arg(index++), c.bytes);
        const QByteArray expected =
            c.truth.isEmpty() ? secondReaderPixels(path, c.alphaOverWhite) : c.truth;
        // Catches the empty array of a failed convert and any picture with another number of
        // samples, since the loops below index expected up to 2879 without a check. The failure is
        // recorded and the remaining cases still run.
        if (expected.size() != kWidth * kHeight * 3) {
            ADD_FAILURE() << "the second reader cannot read it";
            continue;
        }
        // Started only after the second reader has finished, so the captured lines belong to this
        // Open.
        LogCapture log;
        if (!commands.openFile(path)) {
            ADD_FAILURE() << "not opened: " << LogCapture::captured().join(' ').toStdString();
            continue;
        }
        EXPECT_TRUE(ui.messages.isEmpty());
        // Still 1 after many opens: each opened picture takes the place of the one before. The
        // assertion also guards the access to records[0] in the next line.
        ASSERT_EQ(store.photoCount, 1u);
        const CDibImage& photo = *store.records[0].photo;
        ASSERT_EQ(photo.width(), kWidth);
        ASSERT_EQ(photo.height(), kHeight);
        // photoRgb steps 3 bytes per pixel, so any other depth must stop the test before the
        // comparison.
        ASSERT_EQ(photo.bitCount(), 24);
        int worst = 0;
        int differing = 0;
        QString first;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                const std::array<int, 3> ours = photoRgb(photo, x, y);
                for (int k = 0; k < 3; ++k) {
                    // QByteArray holds char, which may be signed; without the cast a sample of 200
                    // could read as -56. The sample for x = 2, y = 1, channel 0 is at (40 + 2) * 3
                    // = 126.
                    const int theirs =
                        static_cast<std::uint8_t>(expected[(y * kWidth + x) * 3 + k]);
                    const int d = std::abs(ours[static_cast<std::size_t>(k)] - theirs);
                    // Compared before worst is raised below, so the text describes the first
                    // sample that shows the largest difference, not simply the first that differs.
                    if (d > worst) {
                        first = QStringLiteral("(%1, %2) channel %3: %4, the second reader %5")
                                    .arg(x)
                                    .arg(y)
                                    .arg(k)
                                    .arg(ours[static_cast<std::size_t>(k)])
                                    .arg(theirs);
                    }
                    worst = std::max(worst, d);
                    // Counts differences within the tolerance as well, so the failure message
                    // tells a few bad samples from a picture that is off everywhere.
                    differing += d > 0 ? 1 : 0;
                }
            }
        }
        EXPECT_LE(worst, c.tolerance)
            << differing << " samples differ, the most at " << first.toStdString();
    }

    // A photo listed before every damaged file: each refusal says why and leaves it listed.
    ASSERT_TRUE(commands.openFile(
        file(QStringLiteral("before.bmp"), makeBmp({BmpHeader::Info40, 24}, kWidth, kHeight))));
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.name);
        const QString path = file(QStringLiteral("bad%1.bmp").arg(index++), c.bytes);
        LogCapture log;
        EXPECT_FALSE(commands.openFile(path));
        // A reason may reach the log or the user, and either is accepted.
        const QString said = LogCapture::captured().join(' ') + ui.messages.join(' ');
        EXPECT_TRUE(said.contains(QString::fromLatin1(c.reason))) << "said: " << said.toStdString();
        ASSERT_EQ(store.photoCount, 1u);
        // The number of photos alone would not show a replacement, so the name is checked too: it
        // must still come from before.bmp and not from a bad file.
        EXPECT_TRUE(store.records[0].tempName.startsWith(QStringLiteral("before")));
        // ui lives for the whole test, so its messages must go now, or this refusal's words could
        // satisfy the next case.
        ui.messages.clear();
    }
}

} // namespace
