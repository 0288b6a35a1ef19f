// The artwork the build draws into Data: every file is there, in the format its reader takes,
// and two runs of the generator write the same bytes.
#include "artwork_images.h"
#include "riff_fixtures.h"
#include "riff_reader.h"

#include <QDir>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace fixtures;
using namespace artwork;

namespace {

// One picture button: the name is the first part of its file names, and all four state pictures
// share the size.
struct Button {
    const char* name;
    QSize size;
};

const QSize kTop(48, 40);
const QSize kLeft(40, 44);
const QSize kDialog(64, 28);

// Every bar button by command id, bar by bar, and the dialogs' picture buttons by caption.
const std::vector<Button> kButtons = {
    {"57665", kTop},     {"32821", kTop},  {"32824", kTop}, {"32822", kTop}, {"57607", kTop},
    {"57609", kTop},     {"32827", kTop},  {"57670", kTop}, {"32823", kTop}, {"32871", kTop},
    {"32870", kTop},     {"32772", kTop},  {"32771", kTop}, {"32773", kTop}, {"32828", kTop},
    {"32882", kTop},     {"32783", kTop},  {"32900", kTop}, {"32901", kTop}, {"32902", kTop},
    {"32903", kTop},     {"32904", kTop},  {"57634", kTop}, {"32878", kTop}, {"32829", kLeft},
    {"32830", kLeft},    {"32831", kLeft}, {"1001", kLeft}, {"1000", kLeft}, {"OK", kDialog},
    {"Cancel", kDialog}, {"SET", kDialog},
};
// These words are the endings of the file names as well as the keys under which the button test
// keeps the file contents.
const char* const kStates[] = {"normal", "pressed", "focused", "disabled"};

QString buttonPath(const char* name, const char* state) {
    return artworkPath(
        QStringLiteral("Buttons/%1_%2.png").arg(QLatin1String(name), QLatin1String(state)));
}

// The number is padded to two digits: 5 gives BK05.bmp and 24 gives BK24.bmp.
QString background(int n) {
    return artworkPath(QStringLiteral("BK%1.bmp").arg(n, 2, 10, QLatin1Char('0')));
}

TEST(Artwork, EveryButtonHasItsFourPictures) {
    for (const Button& button : kButtons) {
        SCOPED_TRACE(button.name);
        // Filled for all four states before anything is compared, since the assertion in the loop
        // leaves the test when a picture is missing. The lookups below therefore never add an
        // empty entry that would match another empty one.
        std::map<std::string, QByteArray> files;
        for (const char* state : kStates) {
            const QImage picture(buttonPath(button.name, state));
            ASSERT_FALSE(picture.isNull()) << state;
            EXPECT_EQ(picture.size(), button.size) << state;
            files[state] = readFile(buttonPath(button.name, state));
        }
        const std::string name = button.name;
        // Three rules apply. Ping Port must look the same disabled as normal, and its pressed
        // picture is left unchecked; the bar switches share one picture for normal, pressed and
        // disabled; every other button needs three different ones. The focused picture has to
        // differ from the normal one in all three cases.
        const bool pingPort = name == "32823";
        const bool barSwitch = name == "32829" || name == "32830" || name == "32831";
        if (pingPort) {
            EXPECT_EQ(files["disabled"], files["normal"]) << "Ping Port: one picture for both";
        } else if (barSwitch) {
            EXPECT_EQ(files["pressed"], files["normal"]);
            EXPECT_EQ(files["disabled"], files["normal"]) << "bar switches: only focus shows";
        } else {
            EXPECT_NE(files["pressed"], files["normal"]);
            EXPECT_NE(files["disabled"], files["normal"]);
            EXPECT_NE(files["disabled"], files["pressed"]);
        }
        EXPECT_NE(files["focused"], files["normal"]);
    }
}

TEST(Artwork, ButtonsOfDifferentCommandsLookDifferent) {
    std::map<QByteArray, std::string> seen;
    for (const Button& button : kButtons) {
        const QByteArray picture = readFile(buttonPath(button.name, "normal"));
        // emplace() refuses a key that is already there and keeps the old value, so on a failure
        // seen[picture] names the earlier button with the same file contents.
        EXPECT_TRUE(seen.emplace(picture, button.name).second)
            << button.name << " looks like " << seen[picture];
    }
}

TEST(Artwork, CellFramesAreRawPixelBlocksWithTheThumbnailWindowInPlace) {
    // QRect takes left, top, width and height: this window covers columns 10 to 73 and rows 16 to
    // 63. The portrait one covers columns 18 to 65 and rows 9 to 72.
    const QRect landscape(10, 16, 64, 48);
    const QRect portrait(18, 9, 48, 64);
    const QRgb window = qRgb(40, 40, 48);
    struct Frame {
        const char* file;
        QRect thumbnail;
        QPoint outside; // inside the other orientation's window, outside this one
    };
    // The outside points tell the two layouts apart. Row 70 lies below the landscape window, which
    // ends at row 63, but inside the portrait one; column 12 lies left of the portrait window,
    // which starts at 18, but inside the landscape one. A frame drawn with the wrong orientation
    // fails here.
    const Frame frames[] = {
        {"hn.dat", landscape, {20, 70}},
        {"hs.dat", landscape, {20, 70}},
        {"vn.dat", portrait, {12, 40}},
        {"vs.dat", portrait, {12, 40}},
    };
    std::map<std::string, QImage> images;
    for (const Frame& frame : frames) {
        SCOPED_TRACE(frame.file);
        const QByteArray bytes = readFile(artworkPath(QLatin1String(frame.file)));
        // 84 pixels of 3 bytes make 252 bytes a row, already a multiple of four, and 110 rows make
        // 27720. There is no header, so the size is the only check on the format, and frameImage()
        // returns a null picture for any other.
        ASSERT_EQ(bytes.size(), 27720);
        const QImage image = frameImage(bytes);
        // bottom() and right() are the last row and column inside the rectangle, not one past it,
        // so both loops include them.
        for (int y = frame.thumbnail.top(); y <= frame.thumbnail.bottom(); ++y) {
            for (int x = frame.thumbnail.left(); x <= frame.thumbnail.right(); ++x) {
                ASSERT_EQ(image.pixel(x, y), window) << x << "," << y;
            }
        }
        // The window's edges are the thumbnail's: just outside it is frame, not window.
        for (const QPoint edge : {frame.thumbnail.topLeft() - QPoint(1, 1),
                                  frame.thumbnail.bottomRight() + QPoint(1, 1), frame.outside}) {
            EXPECT_NE(image.pixel(edge), window) << edge.x() << "," << edge.y();
        }
        images[frame.file] = image;
    }
    // The mean runs over the whole picture, and the window, 3072 of its 9240 pixels, is the same
    // in both. The frame around it must therefore differ by about 30 levels per channel on average
    // to bring the total above 20.
    EXPECT_GT(meanDifference(images["hn.dat"], images["hs.dat"]), 20.0)
        << "a selected frame is plainly different";
    EXPECT_GT(meanDifference(images["vn.dat"], images["vs.dat"]), 20.0);
}

TEST(Artwork, BackgroundsAreTwentyFiveBitmapsInTheProgramsLayout) {
    for (int n = 0; n < 25; ++n) {
        SCOPED_TRACE(n);
        const QByteArray file = readFile(background(n));
        // A bitmap file begins with a 14-byte file header and a 40-byte info header. This check
        // comes first because the fields below are read straight from the bytes, up to offset 33.
        ASSERT_GT(file.size(), 54);
        const auto bytes = bytesOf(file);
        // Header fields are little-endian, lowest byte first: the bytes 36 00 00 00 read as 54.
        const auto le32 = [&](int at) {
            return static_cast<std::uint32_t>(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 |
                                              bytes[at + 3] << 24);
        };
        // Read a second time through the program's own class, so that the raw header fields and
        // what CDibImage makes of them are both checked.
        const auto image = readBitmap(background(n));
        ASSERT_TRUE(image && !image->isEmpty()) << "CDibImage reads it";
        EXPECT_EQ(file.left(2), "BM");
        EXPECT_EQ(le32(2), static_cast<std::uint32_t>(file.size()));
        EXPECT_EQ(le32(10), 54U) << "pixels straight after the two headers";
        EXPECT_EQ(le32(14), 40U);
        EXPECT_EQ(image->bitCount(), 24);
        EXPECT_GT(image->height(), 0) << "bottom-up";
        EXPECT_EQ(le32(30), 0U) << "uncompressed";
        // RowBytes() includes the padding of each row, so this also shows that no bytes follow the
        // pixels.
        EXPECT_EQ(file.size(), 54 + image->RowBytes() * image->height());
    }
}

TEST(Artwork, BackgroundsAreAllDifferent) {
    std::vector<QImage> images;
    for (int n = 0; n < 25; ++n) {
        // The bitmap read here lives only to the end of this statement. That is enough, because
        // imageOf() returns a flipped and converted copy and not a view of its pixels.
        images.push_back(imageOf(*readBitmap(background(n))));
        // A null picture has no area, and meanDifference() gives 0 for that, so a bitmap that
        // could not be converted would otherwise be reported below as a duplicate.
        ASSERT_FALSE(images.back().isNull());
    }
    for (int a = 0; a < 25; ++a) {
        // Starts after `a`, so each of the 300 pairs is compared once and no picture with itself.
        for (int b = a + 1; b < 25; ++b) {
            EXPECT_GT(meanDifference(images[a], images[b]), 10.0) << "BK" << a << " and BK" << b;
        }
    }
}

// Mean difference between two columns (or rows) of a picture, per colour channel.
double lineDifference(const QImage& image, bool columns, int a, int b) {
    // A column is as long as the picture is high and a row as long as it is wide. `a` and `b` are
    // x positions for columns and y positions for rows.
    const int length = columns ? image.height() : image.width();
    double sum = 0;
    for (int i = 0; i < length; ++i) {
        const QRgb p = columns ? image.pixel(a, i) : image.pixel(i, a);
        const QRgb q = columns ? image.pixel(b, i) : image.pixel(i, b);
        sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) +
               std::abs(qBlue(p) - qBlue(q));
    }
    return sum / (3.0 * length);
}

// Tileable: laid side by side, the step from the last column to the first is no larger than
// the largest step between neighbouring columns inside the picture; the same for rows.
TEST(Artwork, BackgroundsTileWithoutASeam) {
    for (int n = 0; n < 25; ++n) {
        SCOPED_TRACE(n);
        const QImage image = imageOf(*readBitmap(background(n)));
        for (const bool columns : {true, false}) {
            const int count = columns ? image.width() : image.height();
            // The largest step between neighbouring lines is the picture's own measure of what
            // looks natural: a busy texture allows a larger step at the edge than a smooth one. A
            // single fixed limit would not suit both.
            double inside = 0;
            for (int i = 0; i + 1 < count; ++i) {
                inside = std::max(inside, lineDifference(image, columns, i, i + 1));
            }
            // The last line against the first is the step that appears where two tiles meet. An
            // equal step is accepted, so a plain picture, with 0 on both sides, passes.
            EXPECT_LE(lineDifference(image, columns, count - 1, 0), inside)
                << (columns ? "left and right edges" : "top and bottom edges");
        }
    }
}

TEST(Artwork, TheDefaultBackgroundsSuitTheirViews) {
    // Average brightness from 0, black, to 255, white. qGray() weights green most and blue least,
    // roughly as the eye does.
    const auto meanLevel = [](const QImage& image) {
        double sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                sum += qGray(image.pixel(x, y));
            }
        }
        return sum / (image.width() * image.height());
    };
    EXPECT_GT(meanLevel(imageOf(*readBitmap(background(8)))), 170) << "light behind the index";
    EXPECT_LT(meanLevel(imageOf(*readBitmap(background(5)))), 80) << "dark around the photo";
}

TEST(Artwork, TheHoverSoundIsAShortPcmWave) {
    const QByteArray file = readFile(artworkPath(QStringLiteral("WAV/B_wop.wav")));
    RiffChunk form;
    ASSERT_TRUE(openRiffForm(bytesOf(file), fourCC("WAVE"), form));
    RiffChunk format;
    RiffChunk data;
    ASSERT_TRUE(findChunk(form.body, fourCC("fmt "), 0, format));
    ASSERT_TRUE(findChunk(form.body, fourCC("data"), 0, data));
    // Sixteen bytes hold the basic format fields; the last one read below is at offset 14 and ends
    // with byte 15.
    ASSERT_GE(format.body.size(), 16U);
    const auto le16 = [](std::span<const std::uint8_t> b, std::size_t at) {
        // The result runs from 0 to 65535. That suits the header fields, but samples are signed
        // and need the further cast to int16_t: FF FF reads as 65535 here and becomes -1.
        return static_cast<int>(b[at] | b[at + 1] << 8);
    };
    EXPECT_EQ(le16(format.body, 0), 1) << "PCM";
    EXPECT_EQ(le16(format.body, 2), 1) << "mono";
    // The sample rate is a 32-bit field, put together from its low half at offset 4 and its high
    // half at offset 6.
    EXPECT_EQ(le16(format.body, 4) | le16(format.body, 6) << 16, 22050);
    EXPECT_EQ(le16(format.body, 12), 2);
    EXPECT_EQ(le16(format.body, 14), 16);
    // Mono at 16 bits is two bytes per sample, so an odd length would leave half a sample at the
    // end.
    ASSERT_EQ(data.body.size() % 2, 0U);
    const std::size_t samples = data.body.size() / 2;
    // At 22050 samples a second, the limits below allow from 1103 to 6614 samples.
    const double ms = 1000.0 * static_cast<double>(samples) / 22050;
    EXPECT_GT(ms, 50);
    EXPECT_LT(ms, 300);
    int peak = 0;
    // Sample i begins at byte 2 * i. The value is widened to int before abs(), because 32768, the
    // size of the lowest sample, does not fit in 16 bits.
    for (std::size_t i = 0; i < samples; ++i) {
        peak = std::max(
            peak, std::abs(static_cast<int>(static_cast<std::int16_t>(le16(data.body, 2 * i)))));
    }
    EXPECT_GT(peak, 8000) << "audible";
    const auto sample = [&](std::size_t i) {
        return std::abs(static_cast<int>(static_cast<std::int16_t>(le16(data.body, 2 * i))));
    };
    // The levels at both ends are held under 200 out of 32768, since a wave that starts or stops
    // with a jump is heard as a click.
    EXPECT_LT(sample(0), 200) << "starts at silence";
    EXPECT_LT(sample(samples - 1), 200) << "ends at silence";
}

TEST(Artwork, SplashAndIconArePictures) {
    const QImage splash(artworkPath(QStringLiteral("Splash.png")));
    // A file that is missing or unreadable gives a null picture of size 0 x 0, so this also
    // catches that before any pixel is read.
    ASSERT_EQ(splash.size(), QSize(400, 250));
    EXPECT_NE(splash.pixel(10, 240), splash.pixel(300, 160)) << "not a blank picture";
    for (const int size : {16, 32, 48, 64, 128}) {
        SCOPED_TRACE(size);
        const QImage icon(artworkPath(QStringLiteral("Icon/lumetta_%1.png").arg(size)));
        ASSERT_EQ(icon.size(), QSize(size, size));
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << "rounded corners";
        EXPECT_EQ(qAlpha(icon.pixel(size / 2, size / 2)), 255);
    }
}

// Files are keyed by their path below the root, so trees in different folders can be compared with
// ==, which checks names and contents together. Folders without files leave no trace in the
// result.
std::map<QString, QByteArray> filesUnder(const QString& root) {
    std::map<QString, QByteArray> files;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files[QDir(root).relativeFilePath(path)] = readFile(path);
    }
    return files;
}

// True only for a run that started, ended within two minutes and returned 0. The exit status is
// checked as well because the exit code means nothing after a crash.
bool runGenerator(const QString& folder) {
    QProcess generator;
    generator.start(QStringLiteral(LUMETTA_ARTWORK_GENERATOR), {folder});
    return generator.waitForFinished(120000) && generator.exitStatus() == QProcess::NormalExit &&
           generator.exitCode() == 0;
}

TEST(Artwork, TwoRunsWriteTheSameBytes) {
    QTemporaryDir first;
    QTemporaryDir second;
    ASSERT_TRUE(runGenerator(first.path()));
    ASSERT_TRUE(runGenerator(second.path()));
    const auto a = filesUnder(first.path());
    const auto b = filesUnder(second.path());
    const auto built = filesUnder(QStringLiteral(LUMETTA_ARTWORK_ROOT "/Data"));
    // Two empty folders would also be equal, so the number of files is checked. 128 button
    // pictures, 25 backgrounds, 4 cell frames, the sound, the splash and 5 icons already make 164.
    EXPECT_GT(a.size(), 160U);
    EXPECT_TRUE(a == b) << "two runs differ";
    // Ties the fresh runs to the files the other tests read: a Data folder with an outdated, extra
    // or absent file fails here.
    EXPECT_TRUE(a == built) << "a run differs from the build's Data";
}

TEST(Artwork, TheGeneratorFailsWhenItCannotWrite) {
    QTemporaryDir folder;
    const QString blocked = QDir(folder.path()).filePath(QStringLiteral("file"));
    // An ordinary file stands where the output folder should go. This stops even a user who may
    // write anywhere, which taking away write permission would not.
    ASSERT_TRUE(writeFile(blocked, "a file where the folder should be"));
    // runGenerator() is false for a program that cannot be started too; the test above is what
    // shows that it does run.
    EXPECT_FALSE(runGenerator(blocked));
}

} // namespace
