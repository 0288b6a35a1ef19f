// TARN.CFG: created from the defaults, read over the defaults, written through a new file.
#include "color_parameter_file.h"

#include "color_parameter_check.h"
#include "model_test_support.h"
#include "photo_develop.h"
#include "print_settings.h"
#include "zelcolor.h"

#include <QDir>
#include <climits>
#include <cmath>
#include <csignal>
#include <cstring>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <ostream>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

using namespace model_test;

namespace {

// Compares raw bytes, so the gaps and unused fields count as well as the named ones. A NaN equals
// itself here when the bits match, which == on the fields would deny, while 0.0 and -0.0 differ.
bool sameRecord(const ColorParameter& a, const ColorParameter& b) {
    return std::memcmp(&a, &b, sizeof(ColorParameter)) == 0;
}

class ColorParameterFileTest : public ::testing::Test {
protected:
    // A new temporary folder for each test, removed together with the fixture, so a TARN.CFG left
    // by one test is never seen by another.
    QTemporaryDir dir;
    QString file() const { return colorParameterFilePath(dir.path()); }
};

TEST_F(ColorParameterFileTest, AMissingFileIsCreatedFromTheDefaults) {
    // Starts as zeros rather than defaults, so the comparison after the load can succeed only if
    // the load itself filled the record in.
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_TRUE(sameRecord(params, kDefaultColorParameter));
    const QByteArray bytes = readFile(file());
    // The file holds the first 528 bytes of the record, not the whole of it: yPercent is left out.
    ASSERT_EQ(bytes.size(), 528);
    // Floats are stored with the low byte first: 0.91f has the bits 0x3F68F5C3, which gives C3 F5
    // 68 3F on disk.
    EXPECT_EQ(bytes.left(4), QByteArray("\xC3\xF5\x68\x3F", 4)); // 0.91f
    EXPECT_EQ(bytes.mid(0x34, 4), QByteArray("\x32\x00\x00\x00", 4)) << "noProcess 50";
    EXPECT_EQ(bytes.mid(0x6C, 4), QByteArray(4, '\0')) << "the gaps of a default record are 0";
    EXPECT_EQ(QFileInfo(file()).fileName(), QStringLiteral("TARN.CFG"));
}

TEST_F(ColorParameterFileTest, ReadsTheFileOverTheDefaults) {
    ColorParameter written = kDefaultColorParameter;
    // The changed values are a float, two integers and a double in different parts of the record.
    // They must stay in the usable range, because the load replaces unusable values and the
    // comparison would then fail.
    written.gainG = 2.5f;
    written.sharpenCount = 3;
    written.hue[17] = -7.0;
    written.indexBackground = 24;
    ASSERT_TRUE(writeFile(file(), colorParameterFileBytes(written)));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_TRUE(sameRecord(params, written));
}

TEST_F(ColorParameterFileTest, AShortFileFillsOnlyTheStart) {
    // Twelve bytes hold three floats, so the file ends in the middle of the whiteBalance[WbN]
    // pair: its blue comes from the file and its red must stay at the default.
    QByteArray bytes(12, '\0');
    const float values[3] = {0.5f, 0.75f, 1.25f};
    std::memcpy(bytes.data(), values, sizeof values);
    ASSERT_TRUE(writeFile(file(), bytes));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_EQ(params.whiteBalance[WbF].blue, 0.5f);
    EXPECT_EQ(params.whiteBalance[WbF].red, 0.75f);
    EXPECT_EQ(params.whiteBalance[WbN].blue, 1.25f);
    ColorParameter expected = kDefaultColorParameter;
    expected.whiteBalance[WbF] = {0.5f, 0.75f};
    expected.whiteBalance[WbN].blue = 1.25f;
    // Comparing the whole record also proves that nothing behind byte 12 was cleared or filled
    // with leftovers.
    EXPECT_TRUE(sameRecord(params, expected));
    EXPECT_EQ(readFile(file()), bytes) << "a short file is not rewritten when read";
}

TEST_F(ColorParameterFileTest, ALongerFileIsCutAndNeverSetsYPercent) {
    QByteArray bytes = colorParameterFileBytes(kDefaultColorParameter);
    const double bogus = 9.5;
    // The 9.5 lands directly behind the 528 bytes of the file part. A reader that copied as many
    // bytes as the record can take would carry it into yPercent, which must keep its default of
    // 0.04.
    bytes.append(reinterpret_cast<const char*>(&bogus), sizeof bogus);
    bytes.append(QByteArray(64, '\x7F'));
    ASSERT_TRUE(writeFile(file(), bytes));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_EQ(params.yPercent, 0.04);
    EXPECT_TRUE(sameRecord(params, kDefaultColorParameter));
}

TEST_F(ColorParameterFileTest, TheUnusedGapsRoundTrip) {
    QByteArray bytes = colorParameterFileBytes(kDefaultColorParameter);
    // Four-byte gaps that hold no parameter. The one at 0x06C ends where gammaG begins at 0x70,
    // and the one at 0x20C is the last four bytes of the file, since 0x20C + 4 = 528. Loading or
    // saving field by field would lose their contents.
    for (int gap : {0x06C, 0x0AC, 0x20C}) {
        bytes.replace(gap, 4, QByteArray("\x11\x22\x33\x44", 4));
    }
    ASSERT_TRUE(writeFile(file(), bytes));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    // Saving into a second folder makes sure the bytes compared are the ones the save wrote, not
    // the ones this test put into the first folder.
    QTemporaryDir other;
    ASSERT_TRUE(saveColorParameters(other.path(), params).ok());
    EXPECT_EQ(readFile(colorParameterFilePath(other.path())), bytes);
}

TEST_F(ColorParameterFileTest, SaveWritesTheFirst528BytesAndReplacesTheOldFile) {
    // The old file is longer than the new one, so writing over it in place without cutting it
    // would leave a tail of x bytes behind byte 528.
    ASSERT_TRUE(writeFile(file(), QByteArray(2000, 'x')));
    ColorParameter params = kDefaultColorParameter;
    params.gainR = 1.5f;
    params.yPercent = 0.5; // not part of the file
    ASSERT_TRUE(saveColorParameters(dir.path(), params).ok());
    const QByteArray bytes = readFile(file());
    EXPECT_EQ(bytes, colorParameterFileBytes(params));
    EXPECT_EQ(bytes.size(), 528);
    // TARN.CFG must be the single file left, so a helper file used while saving has to be gone by
    // the time the save returns.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TARN.CFG")});
}

TEST_F(ColorParameterFileTest, AFailedSaveLeavesTheOldFileWhole) {
    const QByteArray old = colorParameterFileBytes(kDefaultColorParameter);
    ASSERT_TRUE(writeFile(file(), old));
    ColorParameter params = kDefaultColorParameter;
    params.gainB = 3.0f;
    // Files of this process may not grow past 100 bytes, so the new file cannot be written
    // (file permissions would not stop a test that runs as root).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    // Just the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards without special rights.
    limited.rlim_cur = 100;
    // With SIGXFSZ ignored, a write past the limit fails with an error that the save can report;
    // by default the signal would end the whole test program.
    setrlimit(RLIMIT_FSIZE, &limited);
    const FileResult result = saveColorParameters(dir.path(), params);
    // The limit goes back up before the signal handler is restored and before any check runs.
    // Otherwise a failure message written to a log file, or a file made by a later test, could hit
    // the 100-byte limit.
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.reason().contains(QStringLiteral("TARN.CFG")));
    // The old content must survive to the last byte, which rules out truncating or overwriting
    // TARN.CFG before the new content is completely written.
    EXPECT_EQ(readFile(file()), old);
    // The half-written new file must be cleaned up too, not just kept apart from the old one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TARN.CFG")});
}

TEST_F(ColorParameterFileTest, AFolderThatCannotExistFailsBothWays) {
    // A regular file stands where a parent folder is needed, so no folder can be made beneath it,
    // not even by root.
    ASSERT_TRUE(writeFile(dir.filePath(QStringLiteral("plain")), "a file, not a folder"));
    const QString folder = dir.filePath(QStringLiteral("plain/inside"));
    ColorParameter params{};
    EXPECT_FALSE(loadColorParameters(folder, params).ok());
    EXPECT_TRUE(sameRecord(params, kDefaultColorParameter)) << "the defaults are used";
    EXPECT_FALSE(saveColorParameters(folder, kDefaultColorParameter).ok());
}

TEST_F(ColorParameterFileTest, AnUnreadableFileIsReportedAndLeftAlone) {
    // A folder named TARN.CFG exists but cannot be read as the file; it must not be replaced.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TARN.CFG")));
    ColorParameter params{};
    EXPECT_FALSE(loadColorParameters(dir.path(), params).ok());
    // A failed load still hands back a complete record, so a caller that goes on after the error
    // works with the defaults and not with the zeros passed in.
    EXPECT_TRUE(sameRecord(params, kDefaultColorParameter));
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

TEST_F(ColorParameterFileTest, LongFolderPathsWork) {
    QString folder = dir.path();
    for (int i = 0; i < 6; ++i) {
        // Each round adds 49 characters, so six rounds add 294, and the path of the temporary
        // folder brings the total over 300.
        folder += QStringLiteral("/a_rather_long_folder_name_to_pass_128_characters");
    }
    ASSERT_GT(folder.size(), 300);
    ASSERT_TRUE(QDir().mkpath(folder));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(folder, params).ok());
    EXPECT_EQ(readFile(colorParameterFilePath(folder)).size(), 528);
    // Changing one value before saving shows that the second load reads the saved file and does
    // not merely fall back to the defaults.
    params.aveBright = 99.0;
    ASSERT_TRUE(saveColorParameters(folder, params).ok());
    ColorParameter again{};
    ASSERT_TRUE(loadColorParameters(folder, again).ok());
    EXPECT_EQ(again.aveBright, 99.0);
}

TEST(ColorParameterFileBytes, ConvertBothWays) {
    ColorParameter params = kDefaultColorParameter;
    params.yUp = 200;
    const QByteArray bytes = colorParameterFileBytes(params);
    ASSERT_EQ(bytes.size(), 528);
    // 200 is 0xC8, stored with the low byte first. Offset 0x208 is 520, so yUp is the last value
    // in the file, followed by the four-byte gap at 0x20C.
    EXPECT_EQ(bytes.mid(0x208, 4), QByteArray("\xC8\x00\x00\x00", 4));
    const ColorParameter back = colorParameterFromFileBytes(bytes);
    EXPECT_TRUE(sameRecord(back, params));
    // No bytes at all is the extreme case of a short file: nothing is laid over the defaults, so
    // they come back whole.
    EXPECT_TRUE(sameRecord(colorParameterFromFileBytes(QByteArray()), kDefaultColorParameter));
}

// ---- Damaged files --------------------------------------------------------------------------

// A valid file that is not the defaults, gaps included.
QByteArray tunedFile() {
    ColorParameter params = kDefaultColorParameter;
    // The values set here must all be usable, because the Valid case expects an empty list of
    // replacements and an unchanged round trip.
    params.gainG = 0.95f;
    params.sharpenCount = 4;
    params.hue[3] = 12.5;
    params.indexBackground = 24;
    // The print values are taken out of the record, changed and stored back through the same
    // helpers that other code can use, so this test needs no knowledge of how the record holds
    // them.
    PrintSettings print = printSettingsOf(params);
    print.printPaperMode = PaperA6;
    print.printPosition = 6;
    storePrintSettings(params, print);
    // A nonzero pattern in the gap makes a lost or cleared gap visible when the file is compared
    // after the round trip.
    std::memset(params.unused2, 0x5A, sizeof params.unused2);
    return colorParameterFileBytes(params);
}

// Returns a default file with the raw bytes of one value laid over it at the offset. Nothing
// checks the range, so offset + size must stay within 528 and the size must match the width of the
// field in the file.
QByteArray withField(std::size_t offset, const void* value, std::size_t size) {
    QByteArray bytes = colorParameterFileBytes(kDefaultColorParameter);
    std::memcpy(bytes.data() + offset, value, size);
    return bytes;
}

// Develops a small picture with the record as the photo download passes it; returns when
// the pipeline has run its course.
void developPicture(const ColorParameter& p) {
    constexpr int kWidth = 32;
    constexpr int kHeight = 24;
    constexpr std::size_t kSamples = kWidth * kHeight;
    // Planes 0 to 2 are the input and 3 to 5 the output. They are separate buffers, so the
    // processing never reads a sample it has already overwritten.
    std::vector<unsigned char> planes[6];
    for (int k = 0; k < 6; ++k) {
        planes[k].resize(kSamples);
        for (std::size_t i = 0; i < kSamples; ++i) {
            // The factor k + 3 makes the planes differ, so the picture is not plain grey: sample
            // 100 is 300 % 251 = 49 in the first plane and 400 % 251 = 149 in the second.
            planes[k][i] = static_cast<unsigned char>((i * (k + 3)) % 251);
        }
    }
    std::uint8_t* const in[3] = {planes[0].data(), planes[1].data(), planes[2].data()};
    std::uint8_t* const out[3] = {planes[3].data(), planes[4].data(), planes[5].data()};
    develop::colourProcess(in, out, kWidth, kHeight, p, {p.whiteBalance[WbN], p.aveBright});
    std::vector<unsigned char> thumbnail(64 * 48, 40);
    IndexGamma(thumbnail.data(), 64, 48, p.indexGamma);
    // Works on the same buffer as the call before, so the second gamma is applied to the output of
    // the first. No result is compared; the point is that both calls return.
    IndexGamma(thumbnail.data(), 64, 48, p.bulbIdxGamma);
}

// Says what the test puts at the path of the parameter file: a regular file with given bytes, a
// named pipe or a folder.
enum class Kind { Bytes, Fifo, Folder };

struct DamagedCase {
    // Also used as the name of the test case, so it must be unique and consist of letters, digits
    // or underscores, as GoogleTest requires.
    const char* what;
    Kind kind;
    // A function, so the content is built when the test runs and not while the tests are
    // registered. It is null for the Fifo and Folder cases and must not be called there.
    std::function<QByteArray()> bytes;
    // The fields the load replaces; "*" any (at least one).
    QStringList replaced;
    // A usable file: written back, its 528 bytes come out unchanged.
    bool roundTrips;
};

// GoogleTest finds this overload by the parameter type and prints the short name; without it, a
// failure would dump the raw bytes of the struct.
void PrintTo(const DamagedCase& c, std::ostream* os) {
    *os << c.what;
}

class DamagedColorParameterFile : public ::testing::TestWithParam<DamagedCase> {
protected:
    QTemporaryDir dir;
};

// Every damaged file gives a usable parameter set and a warning naming what was replaced, or a
// clear failure; none makes the load or the development hang.
TEST_P(DamagedColorParameterFile, GivesUsableParametersOrAClearFailure) {
    const DamagedCase& c = GetParam();
    const QString path = colorParameterFilePath(dir.path());
    QByteArray written;
    switch (c.kind) {
    case Kind::Bytes:
        written = c.bytes();
        ASSERT_TRUE(writeFile(path, written));
        break;
    case Kind::Fifo:
        // Opening a pipe for reading normally waits until someone opens it for writing, so a
        // loader that opened the path before checking what it is would hang here.
        ASSERT_EQ(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        break;
    case Kind::Folder:
        ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("TARN.CFG")));
        break;
    }

    ColorParameter params{};
    // Filled with a marker so that a load which leaves the list untouched is noticed: the list
    // must be emptied even when the load fails.
    QStringList replaced{QStringLiteral("not set")};
    const FileResult loaded = loadColorParameters(dir.path(), params, &replaced);
    if (c.kind != Kind::Bytes) {
        ASSERT_FALSE(loaded.ok());
        EXPECT_TRUE(loaded.reason().contains(QStringLiteral("not a regular file")))
            << loaded.reason().toStdString();
        EXPECT_TRUE(sameRecord(params, kDefaultColorParameter));
        EXPECT_TRUE(replaced.isEmpty());
        // Nor is it written over at shut-down (a FIFO would wait for a reader).
        EXPECT_FALSE(saveColorParameters(dir.path(), params).ok());
        struct stat info {};
        // lstat looks at the entry itself and does not follow a link, and it does not open the
        // pipe, so this check cannot block.
        ASSERT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
        EXPECT_EQ(c.kind == Kind::Fifo, S_ISFIFO(info.st_mode) != 0);
        EXPECT_EQ(c.kind == Kind::Folder, S_ISDIR(info.st_mode) != 0);
        return;
    }

    ASSERT_TRUE(loaded.ok()) << loaded.reason().toStdString();
    // The star stands for a case whose replaced fields are not spelled out; the load must merely
    // have replaced something.
    if (c.replaced == QStringList{QStringLiteral("*")}) {
        EXPECT_FALSE(replaced.isEmpty());
    } else {
        EXPECT_EQ(replaced, c.replaced);
    }
    // Works on a copy because the check repairs the record it is given. An empty result means that
    // the replacement values themselves pass the check, so repairing a second time changes
    // nothing.
    ColorParameter again = params;
    EXPECT_TRUE(replaceUnusableColorParameters(again).isEmpty()) << "every value is usable";
    EXPECT_EQ(readFile(path), written) << "loading never rewrites the file";
    developPicture(params);

    QTemporaryDir other;
    ASSERT_TRUE(saveColorParameters(other.path(), params).ok());
    if (c.roundTrips) {
        // Cutting the original to 528 bytes matters for the ten-kilobyte case, whose tail is
        // ignored by the load and not written back.
        EXPECT_EQ(readFile(colorParameterFilePath(other.path())), written.left(528));
    }
}

// Named objects and not literals, because withField copies from an address; at namespace scope the
// lambdas below can use them without a capture.
const double kNaNValue = std::numeric_limits<double>::quiet_NaN();
const std::int32_t kEndless = INT_MAX;
const std::int32_t kNinetyNine = 99;
const std::int32_t kSeven = 7;

// With zeros throughout, just the three gammas are replaced, so zero is usable in the other
// fields. The truncated file needs no replacement, since the part behind byte 300 comes from the
// defaults, but it cannot round-trip because a save writes 528 bytes.
INSTANTIATE_TEST_SUITE_P(
    Files, DamagedColorParameterFile,
    ::testing::Values(
        DamagedCase{"Valid", Kind::Bytes, tunedFile, {}, true},
        DamagedCase{"AllZero",
                    Kind::Bytes,
                    [] { return QByteArray(528, '\0'); },
                    {QStringLiteral("gammaG"), QStringLiteral("gammaR"), QStringLiteral("gammaB")},
                    false},
        DamagedCase{"RandomBytes",
                    Kind::Bytes,
                    [] {
                        // The seed is fixed and the output of mt19937 is laid down by the C++
                        // standard, so the same damaged file is tested on each run and a failure
                        // can be repeated.
                        std::mt19937 random(20261224);
                        QByteArray bytes(528, '\0');
                        for (char& b : bytes) {
                            b = static_cast<char>(random() & 0xFF);
                        }
                        return bytes;
                    },
                    {QStringLiteral("*")},
                    false},
        DamagedCase{"NaNGamma",
                    Kind::Bytes,
                    [] { return withField(0x70, &kNaNValue, sizeof kNaNValue); },
                    {QStringLiteral("gammaG")},
                    false},
        DamagedCase{"SharpeningThatNeverSettles",
                    Kind::Bytes,
                    [] {
                        // Threshold 0 and factor 1: every pass changes the picture again.
                        QByteArray bytes = withField(0x204, &kEndless, sizeof kEndless);
                        // Both values are usable by themselves, so they stay in the record and
                        // only the count is replaced; a bounded count is enough to end the passes.
                        const float zero = 0.0f;
                        const float one = 1.0f;
                        std::memcpy(bytes.data() + 0x1FC, &zero, sizeof zero);
                        std::memcpy(bytes.data() + 0x1F8, &one, sizeof one);
                        return bytes;
                    },
                    {QStringLiteral("sharpenCount")},
                    false},
        DamagedCase{"Background99",
                    Kind::Bytes,
                    [] { return withField(0x1E4, &kNinetyNine, sizeof kNinetyNine); },
                    {QStringLiteral("indexBackground")},
                    false},
        DamagedCase{"PrintMode7",
                    Kind::Bytes,
                    [] { return withField(0x1D8, &kSeven, sizeof kSeven); },
                    {QStringLiteral("printPaperMode")},
                    false},
        DamagedCase{"Truncated", Kind::Bytes, [] { return tunedFile().left(300); }, {}, false},
        DamagedCase{"TenKilobytesLong",
                    Kind::Bytes,
                    [] { return tunedFile() + QByteArray(10 * 1024 - 528, '\xFF'); },
                    {},
                    true},
        DamagedCase{"Fifo", Kind::Fifo, nullptr, {}, false},
        DamagedCase{"Folder", Kind::Folder, nullptr, {}, false}),
    [](const auto& info) { return std::string(info.param.what); });

} // namespace
