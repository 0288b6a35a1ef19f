/*
 * Checks two layers that share one file format: readAviClip, which turns AVI bytes into frames or
 * a refusal with a reason, and AnimationClip, the control that shows and plays such a clip. The
 * reader tests build small files in memory from AviParts, change one field or damage the finished
 * bytes, and go through parse(). The control tests open files on disk, the generated wren clip or
 * ones written to the temp folder. Playback advances only while events are processed, so those
 * tests connect to frameChanged before calling play() and then run the event loop through
 * waitFor().
 */
#include "animation_clip.h"

#include "riff_fixtures.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>

#include <gtest/gtest.h>

#include <set>
#include <vector>

using namespace fixtures;

namespace {

// Returns no value when the reader refuses the bytes; a caller that wants to know why passes
// `reason`. The buffer is gone once this returns, so tests that look at pixels afterwards also
// rely on the frames having storage of their own.
std::optional<AviClipData> parse(const QByteArray& bytes, QString* reason = nullptr) {
    // An exact copy, so that AddressSanitizer reports any read past the end.
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    return readAviClip(exact, reason);
}

// Polls the condition while running the event loop, for about three seconds at most. Without
// processEvents no timer would fire and playback would stand still. A false result means the time
// ran out.
template <class Condition> bool waitFor(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 3000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more, because the last batch of events may have met the condition just as the
    // time ran out.
    return condition();
}

// Three 4 x 2 frames in blue, green and red.
AviParts threeFrameClip() {
    AviParts parts;
    // The colour arguments go blue, green, red, the order in which a 24-bit bitmap stores them, so
    // 255, 0, 0 is blue. A row is 4 x 3 = 12 bytes and needs no padding, which makes each frame 24
    // bytes.
    parts.frames = {solidFrame24(4, 2, 255, 0, 0), solidFrame24(4, 2, 0, 255, 0),
                    solidFrame24(4, 2, 0, 0, 255)};
    return parts;
}

const QString kWrenFly = QStringLiteral("Avi/WrenFly.avi");

TEST(AviReader, ReadsTheGeneratedBusyClip) {
    QString reason;
    const auto clip = parse(readFile(artworkPath(kWrenFly)), &reason);
    ASSERT_TRUE(clip) << reason.toStdString();
    EXPECT_EQ(clip->frameSize, QSize(40, 40)) << "fits the bar's 46 x 46 control";
    EXPECT_EQ(clip->frames.size(), 8U);
    EXPECT_EQ(clip->frameIntervalMs, 100);
    // Holds the raw bytes of each frame, so frames that look alike collapse into one entry. At
    // least 7 entries out of 8 frames leaves room for one repeated pose.
    std::set<QByteArray> contents;
    for (const QImage& frame : clip->frames) {
        EXPECT_EQ(frame.size(), QSize(40, 40));
        // Drawn on the bar's colour, so that the clip blends into the camera bar.
        EXPECT_EQ(frame.pixel(0, 0), qRgb(240, 157, 124));
        contents.insert(
            QByteArray(reinterpret_cast<const char*>(frame.constBits()), frame.sizeInBytes()));
    }
    EXPECT_GE(contents.size(), 7U) << "the wren moves from frame to frame";
}

TEST(AviReader, DecodesBottomUpFramesTopRowFirst) {
    AviParts parts;
    // Two rows: the bottom one (stored first) black, the top one white.
    parts.width = 2;
    parts.height = 2;
    // One frame joined from two single-row blocks, in stored order. The same bytes are read twice
    // below; only the sign of the height decides which block ends up on top.
    parts.frames = {solidFrame24(2, 1, 0, 0, 0) + solidFrame24(2, 1, 255, 255, 255)};
    const auto clip = parse(aviFile(parts));
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->frames[0].pixel(0, 0), qRgb(255, 255, 255));
    EXPECT_EQ(clip->frames[0].pixel(1, 1), qRgb(0, 0, 0));

    parts.height = -2; // top-down: the first stored row is the top one
    const auto topDown = parse(aviFile(parts));
    ASSERT_TRUE(topDown);
    EXPECT_EQ(topDown->frames[0].pixel(0, 0), qRgb(0, 0, 0));
}

TEST(AviReader, ThirtyTwoBitFramesAreOpaque) {
    AviParts parts;
    parts.width = 1;
    parts.height = 1;
    parts.bitCount = 32;
    // The length is given because the data ends in a zero byte, which a plain C string would lose.
    parts.frames = {QByteArray("\x10\x20\x30\x00", 4)}; // the fourth byte is unused, not alpha
    const auto clip = parse(aviFile(parts));
    ASSERT_TRUE(clip);
    // Stored order is blue, green, red: 0x10 becomes the blue value and 0x30 the red one. Alpha
    // must come out as 255 although the stored byte is 0.
    EXPECT_EQ(clip->frames[0].pixel(0, 0), qRgba(0x30, 0x20, 0x10, 255));
}

TEST(AviReader, ReadsIndexedFramesAndRepeatsForEmptyFrameChunks) {
    AviParts parts;
    parts.bitCount = 8;
    // Palette entries are four bytes: blue, green, red and one unused. Entry 0 is therefore red
    // and entry 1 green; 254 black entries fill the table up to the 256 that 8-bit pixels can
    // address.
    parts.palette = QByteArray("\x00\x00\xFF\x00\x00\xFF\x00\x00", 8) + QByteArray(254 * 4, '\0');
    // At 8 bits a 4 x 2 frame takes 8 bytes, one index per pixel: all entry 0, then nothing, then
    // all entry 1. The empty chunk still counts as a frame, so three are expected. It needs a
    // frame before it; a clip that starts with one is refused, as a case further down shows.
    parts.frames = {QByteArray(8, '\x00'), QByteArray(), QByteArray(8, '\x01')};
    parts.rate = 0; // no stream rate: the main header's 50 ms per frame applies
    QString reason;
    const auto clip = parse(aviFile(parts), &reason);
    ASSERT_TRUE(clip) << reason.toStdString();
    ASSERT_EQ(clip->frames.size(), 3U);
    EXPECT_EQ(clip->frames[0].pixel(0, 0), qRgb(255, 0, 0));
    EXPECT_EQ(clip->frames[1], clip->frames[0]) << "an empty chunk repeats the frame before";
    EXPECT_EQ(clip->frames[2].pixel(3, 1), qRgb(0, 255, 0));
    EXPECT_EQ(clip->frameIntervalMs, 50);
}

TEST(AviReader, RefusesDamagedClips) {
    // Changes the parts before the file is built, so the damage lies in what the file describes.
    // `patched` instead overwrites bytes of a finished file, which leaves the rest of it,
    // including the other sizes, as it was.
    const auto variant = [](auto change) {
        AviParts parts = threeFrameClip();
        change(parts);
        return aviFile(parts);
    };
    // The offset counts from the first letter of the marker. In a RIFF chunk the four-letter name
    // is followed by its size at offset 4 and its contents at offset 8, so "strf" with 4 alters
    // the chunk's size and with 8 the first field inside it. The value replaces as many bytes as
    // it has, so nothing after it moves.
    const auto patched = [](QByteArray bytes, const char* marker, int offset, QByteArray value) {
        const qsizetype at = bytes.indexOf(marker);
        bytes.replace(at + offset, value.size(), value);
        return bytes;
    };
    const QByteArray good = aviFile(threeFrameClip());
    struct Case {
        const char* name;
        QByteArray bytes;
    };
    // Each case breaks one thing. Some sit on an edge: chopping one byte leaves 23 of the 24 a
    // frame needs, INT32_MIN has no positive counterpart in 32 bits, so a reader cannot simply
    // negate it, and a size of 0xFFFFFFF0 wraps round if it is added to an offset in 32 bits.
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"another RIFF form", list("RIFF", "WAVE", chunk("fmt ", QByteArray(16, '\0')))},
        {"no header list", list("RIFF", "AVI ", list("LIST", "movi", chunk("00db", "x")))},
        {"no video stream", patched(good, "vids", 0, "auds")},
        {"compressed frames", variant([](AviParts& p) { p.compression = 0x47504A4D; })},
        {"unsupported depth", variant([](AviParts& p) { p.bitCount = 16; })},
        {"frame cut short", variant([](AviParts& p) { p.frames[1].chop(1); })},
        {"first frame empty", variant([](AviParts& p) { p.frames[0].clear(); })},
        {"no frames", variant([](AviParts& p) { p.frames.clear(); })},
        {"frames of another stream only", variant([](AviParts& p) { p.frameId = "01db"; })},
        {"width of zero", variant([](AviParts& p) { p.width = 0; })},
        {"height beyond any frame", variant([](AviParts& p) { p.height = 0x7FFFFFFF; })},
        {"most negative height", variant([](AviParts& p) { p.height = INT32_MIN; })},
        {"colour table missing", variant([](AviParts& p) { p.bitCount = 8; })},
        {"frame format size lies", patched(good, "strf", 4, le32(0x00FFFFFF))},
        {"stream header size lies", patched(good, "strh", 4, le32(0x7FFFFFFF))},
        {"frame chunk size lies", patched(good, "00db", 4, le32(0xFFFFFFF0U))},
        {"info header size lies", patched(good, "strf", 8, le32(4000))},
        {"main header cut short", patched(good, "avih", 4, le32(10))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Fresh for each case, so a message left by the case before cannot pass for this one's.
        QString reason;
        EXPECT_FALSE(parse(c.bytes, &reason));
        EXPECT_FALSE(reason.isEmpty());
    }
}

TEST(AviReader, EveryTruncationOfTheGeneratedClipIsRefused) {
    const QByteArray whole = readFile(artworkPath(kWrenFly));
    ASSERT_TRUE(parse(whole));
    // Samples the lengths in steps of 61. As 61 leaves 1 when divided by 4, successive cuts fall
    // on all four alignments within a 32-bit field.
    for (qsizetype length = 0; length < whole.size(); length += 61) {
        EXPECT_FALSE(parse(whole.left(length))) << "cut to " << length << " bytes";
    }
    // The loop may step over this length: a single missing byte at the very end must be noticed
    // too.
    EXPECT_FALSE(parse(whole.left(whole.size() - 1)));
}

TEST(AnimationClip, OpensShowingTheFirstFrameCentred) {
    AnimationClip control;
    control.resize(46, 46);
    ASSERT_TRUE(control.open(artworkPath(kWrenFly)));
    EXPECT_TRUE(control.isOpen());
    EXPECT_EQ(control.frameCount(), 8);
    EXPECT_EQ(control.currentFrame(), 0);
    EXPECT_FALSE(control.isPlaying());
    const QImage shown = control.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& frame = control.clip().frames[0];
    for (const QPoint at : {QPoint(0, 0), QPoint(20, 20), QPoint(39, 39), QPoint(10, 30)}) {
        // A 40 x 40 frame centred in 46 x 46 leaves (46 - 40) / 2 = 3 pixels on each side, hence
        // the shift by 3, 3. The grabbed picture has no alpha of its own and reads as opaque, so
        // the frame's alpha is forced to 255 and only colours are compared.
        EXPECT_EQ(shown.pixel(at + QPoint(3, 3)), frame.pixel(at) | 0xFF000000U)
            << at.x() << "," << at.y();
    }
}

TEST(AnimationClip, BusyPlayStartsAtFrameOneAndLoopsBackToIt) {
    AnimationClip control;
    ASSERT_TRUE(control.open(artworkPath(kWrenFly)));
    std::vector<int> shown;
    // Connected before play() so that the start frame is recorded as well; the expected list
    // begins with it.
    QObject::connect(&control, &AnimationClip::frameChanged,
                     [&](int frame) { shown.push_back(frame); });
    // Starts at frame 1; the two -1 values stand for the last frame and for no limit on repeats,
    // as the expected list shows: 7 is followed by 1 again.
    ASSERT_TRUE(control.play(1, -1, -1));
    EXPECT_EQ(control.currentFrame(), 1);
    // Ten frames at 100 ms take about a second, well inside the limit of waitFor(). More than ten
    // may have arrived by then, so only the first ten are compared.
    ASSERT_TRUE(waitFor([&] { return shown.size() >= 10; }));
    control.stop();
    const int stoppedAt = control.currentFrame();
    EXPECT_FALSE(control.isPlaying());
    const std::vector<int> expected = {1, 2, 3, 4, 5, 6, 7, 1, 2, 3};
    EXPECT_EQ(std::vector<int>(shown.begin(), shown.begin() + 10), expected)
        << "frame 0 is never part of the loop";
    EXPECT_EQ(control.currentFrame(), stoppedAt) << "stop keeps the frame where it is";

    EXPECT_TRUE(control.seek(1));
    EXPECT_EQ(control.currentFrame(), 1);
    // The clip has frames 0 to 7, so 8 is the first index past the end.
    EXPECT_FALSE(control.seek(8));
    EXPECT_FALSE(control.seek(-1));
}

TEST(AnimationClip, PlaysAGivenNumberOfTimesThenStops) {
    AnimationClip control;
    const QString path = QDir::temp().filePath(QStringLiteral("lumetta_three_frames_test.avi"));
    AviParts parts = threeFrameClip();
    parts.rate = 100; // 10 ms a frame
    ASSERT_TRUE(writeFile(path, aviFile(parts)));
    ASSERT_TRUE(control.open(path));
    std::vector<int> shown;
    QObject::connect(&control, &AnimationClip::frameChanged,
                     [&](int frame) { shown.push_back(frame); });
    // Frames 0 to 1, twice over: four signals, after which playing ends by itself. The third frame
    // is outside the range and must not show up.
    ASSERT_TRUE(control.play(0, 1, 2));
    ASSERT_TRUE(waitFor([&] { return !control.isPlaying(); }));
    EXPECT_EQ(shown, (std::vector<int>{0, 1, 0, 1}));
    EXPECT_FALSE(control.play(0, 1, 0)) << "zero repeats play nothing";
    QFile::remove(path);
}

TEST(AnimationClip, AMissingOrDamagedClipShowsAndPlaysNothing) {
    const QString damaged = QDir::temp().filePath(QStringLiteral("lumetta_damaged_test.avi"));
    ASSERT_TRUE(writeFile(damaged, aviFile(threeFrameClip()).left(90)));
    for (const QString& path : {QStringLiteral("/nonexistent/Data/Avi/WrenFly.avi"), damaged}) {
        SCOPED_TRACE(path.toStdString());
        AnimationClip control;
        control.resize(46, 46);
        EXPECT_FALSE(control.open(path));
        EXPECT_FALSE(control.isOpen());
        EXPECT_FALSE(control.play(1, -1, -1));
        EXPECT_FALSE(control.isPlaying());
        EXPECT_TRUE(control.currentImage().isNull());
        // A bare widget of the same size gives the reference picture, so the check does not depend
        // on the background colour of the style in use.
        QWidget plain;
        plain.resize(46, 46);
        EXPECT_EQ(control.grab().toImage(), plain.grab().toImage()) << "nothing is painted";
    }
    QFile::remove(damaged);
}

} // namespace
