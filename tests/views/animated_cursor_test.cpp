/*
 * Checks the reader of animated pointer files and the object that plays them on widgets. The
 * reader tests parse either the generated wren files or small files built in memory, where one
 * well-formed pointer is the base and each damaged case alters a part of it. The player tests load
 * a file, apply it to widgets and run the event loop, because the frames advance only while events
 * are processed.
 */
#include "animated_cursor.h"

#include "riff_fixtures.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPixmap>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace fixtures;

namespace {

std::optional<AniCursorData> parse(const QByteArray& bytes, QString* reason = nullptr) {
    // An exact copy, so that AddressSanitizer reports any read past the end.
    const std::vector<std::uint8_t> exact(bytes.begin(), bytes.end());
    return readAniCursor(exact, reason);
}

// Brings both sides of a comparison to one pixel format, since the way through a QPixmap may
// change it.
QImage premultiplied(const QImage& image) {
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

// Processes events until condition holds or two seconds pass.
template <class Condition> bool waitFor(Condition condition) {
    QElapsedTimer clock;
    clock.start();
    while (!condition() && clock.elapsed() < 2000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    // Asked once more after the loop, so a condition that came true in the last round still
    // counts.
    return condition();
}

// The length is given because the entries contain zero bytes, at which a plain C string would end.
// Each entry is blue, green, red and an unused byte, so entry 0 reads as red 0x30, green 0x20,
// blue 0x10.
const QByteArray kPalette = QByteArray("\x10\x20\x30\x00\x40\x80\xC0\x00", 8);

// A well-formed two-frame pointer of 8 x 8 indexed pictures: frame 0 in palette colour 0,
// frame 1 in colour 1, the top two rows transparent, tip at (3, 5).
AniParts twoFramePointer() {
    AniParts parts;
    parts.frames = 2;
    // Three steps over two frames: the sequence shows frame 1 twice, so step numbers and frame
    // numbers differ.
    parts.steps = 3;
    parts.icons = {cursorFile(indexedPicture(8, kPalette, 0, 2), 3, 5),
                   cursorFile(indexedPicture(8, kPalette, 1, 2), 3, 5)};
    parts.sequence = {0, 1, 1};
    // In units of 1/60 s: 6 lasts 100 ms and 12 lasts 200 ms, while 0 exercises the shortest
    // duration.
    parts.rates = {6, 12, 0};
    return parts;
}

TEST(AniReader, ReadsTheGeneratedWrenPointers) {
    struct Expected {
        const char* file;
        QPoint tip;
    };
    for (const Expected& expected : {Expected{"Cursor/RWren.ani", QPoint(31, 13)},
                                     Expected{"Cursor/LWren.ani", QPoint(0, 13)}}) {
        SCOPED_TRACE(expected.file);
        QString reason;
        const auto cursor = parse(readFile(artworkPath(QLatin1String(expected.file))), &reason);
        ASSERT_TRUE(cursor) << reason.toStdString();
        ASSERT_EQ(cursor->frames.size(), 6U);
        for (const AniFrame& frame : cursor->frames) {
            EXPECT_EQ(frame.image.size(), QSize(32, 32));
            EXPECT_EQ(frame.hotspot, expected.tip);
            EXPECT_EQ(qAlpha(frame.image.pixel(16, 19)), 255) << "the body is opaque";
        }
        std::vector<int> order;
        for (const AniStep& step : cursor->steps) {
            order.push_back(step.frame);
        }
        // The wing goes forth and back: six steps up and four down, with neither end shown twice
        // when the cycle starts again.
        EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4, 5, 4, 3, 2, 1}));
        // Whole milliseconds, rounded down: 8/60 s is 133 and 5/60 s is 83.
        EXPECT_EQ(cursor->steps[0].durationMs, 8 * 1000 / 60);
        EXPECT_EQ(cursor->steps[1].durationMs, 5 * 1000 / 60);
        EXPECT_NE(cursor->frames[0].image, cursor->frames[5].image) << "the wing moves";
    }
}

TEST(AniReader, LeftWrenIsTheRightWrenMirrored) {
    const auto left = parse(readFile(artworkPath(QStringLiteral("Cursor/LWren.ani"))));
    const auto right = parse(readFile(artworkPath(QStringLiteral("Cursor/RWren.ani"))));
    ASSERT_TRUE(left && right);
    // Both files have six frames, as the test above asserts, so one index serves both lists.
    for (std::size_t i = 0; i < left->frames.size(); ++i) {
        // Mirrored left to right only. The tips agree with this: column 31 of a 32-pixel picture
        // becomes column 0.
        EXPECT_EQ(left->frames[i].image, right->frames[i].image.mirrored(true, false));
    }
    // Facing right, the beak is at the right edge and the space behind the tail is empty.
    EXPECT_EQ(qAlpha(right->frames[0].image.pixel(31, 31)), 0);
}

TEST(AniReader, ReadsIndexedPicturesWithTheirMaskSequenceAndRates) {
    QString reason;
    const auto cursor = parse(aniFile(twoFramePointer()), &reason);
    ASSERT_TRUE(cursor) << reason.toStdString();
    ASSERT_EQ(cursor->frames.size(), 2U);
    const QImage& first = cursor->frames[0].image;
    EXPECT_EQ(first.size(), QSize(8, 8));
    // The file's blue-first bytes 10 20 30 come out as red 0x30 and blue 0x10.
    EXPECT_EQ(first.pixel(4, 4), qRgba(0x30, 0x20, 0x10, 255)) << "palette entry 0, opaque";
    EXPECT_EQ(qAlpha(first.pixel(4, 1)), 0) << "the mask's top rows are transparent";
    EXPECT_EQ(cursor->frames[1].image.pixel(4, 4), qRgba(0xC0, 0x80, 0x40, 255));
    EXPECT_EQ(cursor->frames[0].hotspot, QPoint(3, 5));
    ASSERT_EQ(cursor->steps.size(), 3U);
    EXPECT_EQ(cursor->steps[1].frame, 1);
    EXPECT_EQ(cursor->steps[0].durationMs, 100);
    EXPECT_EQ(cursor->steps[1].durationMs, 200);
    EXPECT_EQ(cursor->steps[2].durationMs, 16) << "a zero rate still lasts one 1/60 s";
}

TEST(AniReader, WithoutRateOrSequenceFramesPlayInOrderAtTheDisplayRate) {
    AniParts parts = twoFramePointer();
    // A step count of 0 together with no sequence makes one step per frame, here two.
    parts.steps = 0;
    parts.sequence.clear();
    parts.rates.clear();
    parts.displayRate = 30;
    const auto cursor = parse(aniFile(parts));
    ASSERT_TRUE(cursor);
    ASSERT_EQ(cursor->steps.size(), 2U);
    EXPECT_EQ(cursor->steps[0].frame, 0);
    EXPECT_EQ(cursor->steps[1].frame, 1);
    // Without rates each step lasts the display rate: 30 * 1000 / 60 = 500 ms.
    EXPECT_EQ(cursor->steps[1].durationMs, 500);
}

TEST(AniReader, ReadsPngPicturesAndIconsAndKeepsTheTipInsideThePicture) {
    // Width and height differ, so swapping them would be noticed.
    QImage square(6, 4, QImage::Format_ARGB32);
    square.fill(qRgba(10, 200, 30, 255));
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(square.save(&buffer, "PNG"));

    AniParts parts;
    parts.frames = 2;
    // The tip at 40 lies outside the 6-pixel width and is pulled to the last column, 5; row 2
    // already fits. The closing 1 marks the second file as an icon, so its 7, 7 is not taken as a
    // tip.
    parts.icons = {cursorFile(png, 40, 2), cursorFile(indexedPicture(8, kPalette, 0, 0), 7, 7, 1)};
    const auto cursor = parse(aniFile(parts));
    ASSERT_TRUE(cursor);
    EXPECT_EQ(cursor->frames[0].image.size(), QSize(6, 4));
    EXPECT_EQ(cursor->frames[0].image.pixel(0, 0), qRgba(10, 200, 30, 255));
    EXPECT_EQ(cursor->frames[0].hotspot, QPoint(5, 2)) << "a tip past the edge is pulled in";
    EXPECT_EQ(cursor->frames[1].hotspot, QPoint(0, 0)) << "an icon has no tip of its own";
}

TEST(AniReader, RefusesDamagedPointers) {
    // Builds a fresh well-formed pointer for each case and changes only what the case names; the
    // damage cannot carry over into the next one.
    const auto variant = [](auto change) {
        AniParts parts = twoFramePointer();
        change(parts);
        return aniFile(parts);
    };
    QByteArray picture = indexedPicture(8, kPalette, 0, 2);
    // The header's first field says 36 bytes but only 8 are there. A frame list follows, so the
    // file is not simply cut off after the header.
    QByteArray shortHeader =
        list("RIFF", "ACON",
             chunk("anih", le32(36) + le32(1)) +
                 list("LIST", "fram", chunk("icon", cursorFile(picture, 0, 0))));
    // An icon's info header counts the colour rows and the mask rows together, so 600 stands for a
    // picture 300 rows high. At four bytes a pixel its colours take 360000 bytes.
    QByteArray oversized = cursorFile(infoHeader(300, 600, 32), 0, 0);
    oversized.append(QByteArray(300 * 300 * 4, '\0'));

    struct Case {
        const char* name;
        QByteArray bytes;
    };
    const std::vector<Case> cases = {
        {"empty file", {}},
        {"not a RIFF file", QByteArray("GIF89a and then some more bytes")},
        {"another RIFF form", list("RIFF", "AVI ", chunk("anih", QByteArray(36, '\0')))},
        {"header cut short", shortHeader},
        {"no frame list", list("RIFF", "ACON", chunk("anih", QByteArray(36, '\0')))},
        {"frames are not pointer pictures", variant([](AniParts& p) { p.flags = 0; })},
        {"no frames", variant([](AniParts& p) { p.frames = 0; })},
        {"fewer pictures than frames", variant([](AniParts& p) { p.frames = 3; })},
        {"sequence names a missing frame", variant([](AniParts& p) {
             // With two frames the valid numbers are 0 and 1.
             p.sequence = {0, 1, 2};
         })},
        {"sequence shorter than the steps", variant([](AniParts& p) {
             // Two entries for three steps.
             p.sequence = {0, 1};
         })},
        {"rates shorter than the steps", variant([](AniParts& p) { p.rates = {6}; })},
        {"more steps than frames, no sequence", variant([](AniParts& p) { p.sequence.clear(); })},
        {"picture size past its chunk", variant([&](AniParts& p) {
             QByteArray icon = cursorFile(picture, 0, 0);
             // The picture's size field: 6 bytes of file header, then 8 bytes into the first
             // directory entry.
             icon.replace(14, 4, le32(100000));
             p.icons[1] = icon;
         })},
        {"picture offset past its chunk", variant([&](AniParts& p) {
             QByteArray icon = cursorFile(picture, 0, 0);
             // The offset field follows the size, at byte 18. The value is so near the 32-bit
             // limit that adding a size can wrap round: 0xFFFFFFF0 + 0x20 gives 0x10, which would
             // pass a careless range check.
             icon.replace(18, 4, le32(0xFFFFFFF0U));
             p.icons[0] = icon;
         })},
        {"info header claims more than the picture", variant([&](AniParts& p) {
             QByteArray damaged = picture;
             // The info header begins with its own length, normally 40.
             damaged.replace(0, 4, le32(5000));
             p.icons[0] = cursorFile(damaged, 0, 0);
         })},
        {"colour rows cut short", variant([&](AniParts& p) {
             // Keeps the 40-byte header, the palette of 256 four-byte entries and 20 bytes of the
             // colour rows.
             p.icons[0] = cursorFile(picture.left(40 + 1024 + 20), 0, 0);
         })},
        {"mask cut short", variant([&](AniParts& p) {
             // Mask rows are padded to four bytes, so exactly the last row is missing.
             p.icons[0] = cursorFile(picture.left(picture.size() - 4), 0, 0);
         })},
        {"picture larger than a pointer", variant([&](AniParts& p) { p.icons[0] = oversized; })},
        {"not an icon or cursor", variant([&](AniParts& p) { p.icons[0] = QByteArray(40, 'x'); })},
        {"frame list size lies",
         [&] {
             QByteArray bytes = aniFile(twoFramePointer());
             // A list's size stands directly before its type name, hence four bytes back from
             // "fram".
             const qsizetype at = bytes.indexOf("fram") - 4;
             bytes.replace(at, 4, le32(0x7FFFFFF0U));
             return bytes;
         }()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QString reason;
        EXPECT_FALSE(parse(c.bytes, &reason));
        // A refusal has to explain itself as well.
        EXPECT_FALSE(reason.isEmpty());
    }
}

TEST(AniReader, EveryTruncationOfTheGeneratedPointerIsRefused) {
    const QByteArray whole = readFile(artworkPath(QStringLiteral("Cursor/RWren.ani")));
    // A file that failed to load would be empty and leave the loop below nothing to check; the
    // parse after it shows that the refusals come from the cutting alone.
    ASSERT_GT(whole.size(), 1000);
    ASSERT_TRUE(parse(whole));
    // Steps of 53 bytes keep the number of parses small, and being odd they cut at changing
    // alignments. The loop starts with the empty file.
    for (qsizetype length = 0; length < whole.size(); length += 53) {
        EXPECT_FALSE(parse(whole.left(length))) << "cut to " << length << " bytes";
    }
    // The smallest possible cut, which the steps above may jump over.
    EXPECT_FALSE(parse(whole.left(whole.size() - 1)));
}

TEST(AnimatedCursor, AMissingOrDamagedFileShowsNothing) {
    const QString damaged = QDir::temp().filePath(QStringLiteral("lumetta_damaged_test.ani"));
    // The first 100 bytes of a good file: it exists and starts correctly but ends too early.
    ASSERT_TRUE(writeFile(damaged, aniFile(twoFramePointer()).left(100)));
    for (const QString& path : {QStringLiteral("/nonexistent/Data/Cursor/LWren.ani"), damaged}) {
        AnimatedCursor cursor;
        EXPECT_FALSE(cursor.load(path));
        EXPECT_TRUE(cursor.isNull());
        QWidget window;
        QWidget widget(&window);
        // Applying a pointer that failed to load must leave the widget as it was.
        cursor.applyTo(&widget);
        EXPECT_FALSE(widget.testAttribute(Qt::WA_SetCursor)) << "the widget keeps its pointer";
        EXPECT_EQ(cursor.currentCursor().shape(), Qt::ArrowCursor);
    }
    QFile::remove(damaged);
}

TEST(AnimatedCursor, ShowsTheFramesOnTheWidgetsItIsAppliedTo) {
    AnimatedCursor cursor;
    ASSERT_TRUE(cursor.load(artworkPath(QStringLiteral("Cursor/RWren.ani"))));
    const AniCursorData& data = cursor.data();
    // Child widgets: a top-level window keeps its pointer attribute when the pointer is unset.
    QWidget window;
    // On the heap, so that it can be destroyed before its parent; Qt then takes it off the
    // parent's list of children.
    auto first = std::make_unique<QWidget>(&window);
    // Declared after the window and so destroyed before it. The other way round, the parent would
    // delete a child that lives on the stack.
    QWidget second(&window);
    cursor.applyTo(first.get());
    cursor.applyTo(&second);
    ASSERT_TRUE(second.testAttribute(Qt::WA_SetCursor));
    EXPECT_EQ(second.cursor().hotSpot(), QPoint(31, 13));
    // No events have run since the pointer was applied, so the first frame is still showing.
    EXPECT_EQ(premultiplied(second.cursor().pixmap().toImage()),
              premultiplied(data.frames[0].image));

    // A widget that goes away is dropped; the others go on animating.
    first.reset();
    int steps = 0;
    QObject::connect(&cursor, &AnimatedCursor::stepChanged, [&](int) { ++steps; });
    // The first two steps last 133 and 83 ms, well within the two seconds.
    ASSERT_TRUE(waitFor([&] { return steps >= 2; }));
    // Events are not processed between here and the comparison, so the step and the widget's
    // picture belong together. The frame is looked up through the step, since the sequence may
    // repeat frames.
    const int step = cursor.currentStep();
    EXPECT_EQ(premultiplied(second.cursor().pixmap().toImage()),
              premultiplied(data.frames[static_cast<std::size_t>(data.steps[step].frame)].image));

    // Taking the pointer away must also clear the attribute, so that the widget shows its parent's
    // pointer again.
    cursor.removeFrom(&second);
    EXPECT_FALSE(second.testAttribute(Qt::WA_SetCursor));
}

} // namespace
