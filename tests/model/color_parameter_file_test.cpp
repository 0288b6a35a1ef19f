// TARN.CFG: created from the defaults, read over the defaults, written through a new file.
#include "color_parameter_file.h"

#include "model_test_support.h"

#include <QDir>
#include <csignal>
#include <cstring>
#include <gtest/gtest.h>
#include <sys/resource.h>

using namespace model_test;

namespace {

bool sameRecord(const ColorParameter& a, const ColorParameter& b) {
    return std::memcmp(&a, &b, sizeof(ColorParameter)) == 0;
}

class ColorParameterFileTest : public ::testing::Test {
protected:
    QTemporaryDir dir;
    QString file() const { return colorParameterFilePath(dir.path()); }
};

TEST_F(ColorParameterFileTest, AMissingFileIsCreatedFromTheDefaults) {
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_TRUE(sameRecord(params, kDefaultColorParameter));
    const QByteArray bytes = readAll(file());
    ASSERT_EQ(bytes.size(), 528);
    EXPECT_EQ(bytes.left(4), QByteArray("\xC3\xF5\x68\x3F", 4)); // 0.91f
    EXPECT_EQ(bytes.mid(0x34, 4), QByteArray("\x32\x00\x00\x00", 4)) << "noProcess 50";
    EXPECT_EQ(bytes.mid(0x6C, 4), QByteArray(4, '\0')) << "the gaps of a default record are 0";
    EXPECT_EQ(QFileInfo(file()).fileName(), QStringLiteral("TARN.CFG"));
}

TEST_F(ColorParameterFileTest, ReadsTheFileOverTheDefaults) {
    ColorParameter written = kDefaultColorParameter;
    written.gainG = 2.5f;
    written.sharpenCount = 3;
    written.hue[17] = -7.0;
    written.indexBackground = 24;
    ASSERT_TRUE(writeAll(file(), colorParameterFileBytes(written)));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_TRUE(sameRecord(params, written));
}

TEST_F(ColorParameterFileTest, AShortFileFillsOnlyTheStart) {
    QByteArray bytes(12, '\0');
    const float values[3] = {0.5f, 0.75f, 1.25f};
    std::memcpy(bytes.data(), values, sizeof values);
    ASSERT_TRUE(writeAll(file(), bytes));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_EQ(params.whiteBalance[WbF].blue, 0.5f);
    EXPECT_EQ(params.whiteBalance[WbF].red, 0.75f);
    EXPECT_EQ(params.whiteBalance[WbN].blue, 1.25f);
    ColorParameter expected = kDefaultColorParameter;
    expected.whiteBalance[WbF] = {0.5f, 0.75f};
    expected.whiteBalance[WbN].blue = 1.25f;
    EXPECT_TRUE(sameRecord(params, expected));
    EXPECT_EQ(readAll(file()), bytes) << "a short file is not rewritten when read";
}

TEST_F(ColorParameterFileTest, ALongerFileIsCutAndNeverSetsYPercent) {
    QByteArray bytes = colorParameterFileBytes(kDefaultColorParameter);
    const double bogus = 9.5;
    bytes.append(reinterpret_cast<const char*>(&bogus), sizeof bogus);
    bytes.append(QByteArray(64, '\x7F'));
    ASSERT_TRUE(writeAll(file(), bytes));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    EXPECT_EQ(params.yPercent, 0.04);
    EXPECT_TRUE(sameRecord(params, kDefaultColorParameter));
}

TEST_F(ColorParameterFileTest, TheUnusedGapsRoundTrip) {
    QByteArray bytes = colorParameterFileBytes(kDefaultColorParameter);
    for (int gap : {0x06C, 0x0AC, 0x20C}) {
        bytes.replace(gap, 4, QByteArray("\x11\x22\x33\x44", 4));
    }
    ASSERT_TRUE(writeAll(file(), bytes));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(dir.path(), params).ok());
    QTemporaryDir other;
    ASSERT_TRUE(saveColorParameters(other.path(), params).ok());
    EXPECT_EQ(readAll(colorParameterFilePath(other.path())), bytes);
}

TEST_F(ColorParameterFileTest, SaveWritesTheFirst528BytesAndReplacesTheOldFile) {
    ASSERT_TRUE(writeAll(file(), QByteArray(2000, 'x')));
    ColorParameter params = kDefaultColorParameter;
    params.gainR = 1.5f;
    params.yPercent = 0.5; // not part of the file
    ASSERT_TRUE(saveColorParameters(dir.path(), params).ok());
    const QByteArray bytes = readAll(file());
    EXPECT_EQ(bytes, colorParameterFileBytes(params));
    EXPECT_EQ(bytes.size(), 528);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TARN.CFG")});
}

TEST_F(ColorParameterFileTest, AFailedSaveLeavesTheOldFileWhole) {
    const QByteArray old = colorParameterFileBytes(kDefaultColorParameter);
    ASSERT_TRUE(writeAll(file(), old));
    ColorParameter params = kDefaultColorParameter;
    params.gainB = 3.0f;
    // Files of this process may not grow past 100 bytes, so the new file cannot be written
    // (file permissions would not stop a test that runs as root).
    const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    rlimit limited = saved;
    limited.rlim_cur = 100;
    setrlimit(RLIMIT_FSIZE, &limited);
    const FileResult result = saveColorParameters(dir.path(), params);
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(result.ok());
    EXPECT_TRUE(result.reason().contains(QStringLiteral("TARN.CFG")));
    EXPECT_EQ(readAll(file()), old);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("TARN.CFG")});
}

TEST_F(ColorParameterFileTest, AFolderThatCannotExistFailsBothWays) {
    ASSERT_TRUE(writeAll(dir.filePath(QStringLiteral("plain")), "a file, not a folder"));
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
    EXPECT_TRUE(sameRecord(params, kDefaultColorParameter));
    EXPECT_TRUE(QFileInfo(file()).isDir());
}

TEST_F(ColorParameterFileTest, LongFolderPathsWork) {
    QString folder = dir.path();
    for (int i = 0; i < 6; ++i) {
        folder += QStringLiteral("/a_rather_long_folder_name_to_pass_128_characters");
    }
    ASSERT_GT(folder.size(), 300);
    ASSERT_TRUE(QDir().mkpath(folder));
    ColorParameter params{};
    ASSERT_TRUE(loadColorParameters(folder, params).ok());
    EXPECT_EQ(readAll(colorParameterFilePath(folder)).size(), 528);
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
    EXPECT_EQ(bytes.mid(0x208, 4), QByteArray("\xC8\x00\x00\x00", 4));
    const ColorParameter back = colorParameterFromFileBytes(bytes);
    EXPECT_TRUE(sameRecord(back, params));
    EXPECT_TRUE(sameRecord(colorParameterFromFileBytes(QByteArray()), kDefaultColorParameter));
}

} // namespace
