// The private temporary folder: where it lies, how it is made, which folders it refuses, and
// the no-link opening of its files.
#include "temp_folder.h"

#include "model_test_support.h"

#include <QDir>
#include <QFile>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace model_test;

namespace {

class TempFolderTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    QString expected() const { return runtime.filePath(QStringLiteral("lumetta")); }
};

mode_t modeOf(const QString& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(QFile::encodeName(path).constData(), &info), 0);
    return info.st_mode & 07777;
}

TEST_F(TempFolderTest, LiesInTheRuntimeFolderAndIsCreatedPrivate) {
    const TempFolder folder = privateTempFolder();
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    EXPECT_EQ(folder.path, expected());
    EXPECT_TRUE(QFileInfo(expected()).isDir());
    EXPECT_EQ(modeOf(expected()), 0700u);
    EXPECT_EQ(folder.filePath(QStringLiteral("P05N")), expected() + QStringLiteral("/P05N"));
    // Asking again finds the same folder.
    EXPECT_EQ(privateTempFolder().path, expected());
}

TEST_F(TempFolderTest, FallsBackToTheSystemTempFolderWithTheUserId) {
    QTemporaryDir systemTemp;
    ScopedEnv noRuntime{"XDG_RUNTIME_DIR", QByteArray()};
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(systemTemp.path())};
    const TempFolder folder = privateTempFolder();
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    EXPECT_EQ(folder.path, systemTemp.filePath(QStringLiteral("lumetta-%1").arg(::geteuid())));
    EXPECT_EQ(modeOf(folder.path), 0700u);
}

TEST_F(TempFolderTest, RefusesASymbolicLink) {
    QTemporaryDir elsewhere;
    ASSERT_TRUE(QFile::link(elsewhere.path(), expected()));
    const TempFolder folder = privateTempFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("symbolic link")));
    EXPECT_TRUE(folder.filePath(QStringLiteral("P01N")).isEmpty());
}

TEST_F(TempFolderTest, RefusesAFolderOthersCanWrite) {
    ASSERT_TRUE(QDir().mkdir(expected()));
    ASSERT_EQ(::chmod(QFile::encodeName(expected()).constData(), 0777), 0);
    const TempFolder folder = privateTempFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("written by others")));
}

TEST_F(TempFolderTest, RefusesAFolderOfAnotherUser) {
    ASSERT_TRUE(QDir().mkdir(expected()));
    if (::chown(QFile::encodeName(expected()).constData(), ::geteuid() + 1, -1) != 0) {
        GTEST_SKIP() << "changing the owner needs privileges this run lacks";
    }
    const TempFolder folder = privateTempFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("another user")));
}

TEST_F(TempFolderTest, RefusesAFileInItsPlace) {
    ASSERT_TRUE(writeAll(expected(), "x"));
    EXPECT_FALSE(privateTempFolder().ok());
}

TEST_F(TempFolderTest, MakesAReadableFolderOfOursPrivate) {
    ASSERT_TRUE(QDir().mkdir(expected()));
    ASSERT_EQ(::chmod(QFile::encodeName(expected()).constData(), 0755), 0);
    ASSERT_TRUE(privateTempFolder().ok());
    EXPECT_EQ(modeOf(expected()), 0700u);
}

TEST_F(TempFolderTest, OpensRegularFilesButNotLinksOrFolders) {
    const TempFolder folder = privateTempFolder();
    ASSERT_TRUE(folder.ok());
    const QString real = folder.filePath(QStringLiteral("P01N"));
    ASSERT_TRUE(writeAll(real, "photo"));
    QString error;
    const auto file = openNoFollowForReading(real, &error);
    ASSERT_NE(file, nullptr) << error.toStdString();
    EXPECT_EQ(file->readAll(), QByteArray("photo"));

    const QString link = folder.filePath(QStringLiteral("P02N"));
    ASSERT_TRUE(QFile::link(real, link));
    EXPECT_EQ(openNoFollowForReading(link, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link")));
    EXPECT_EQ(openNoFollowForReading(folder.path, &error), nullptr);
    EXPECT_EQ(openNoFollowForReading(folder.filePath(QStringLiteral("P03N")), &error), nullptr);
    EXPECT_EQ(openNoFollowForReading(QString(), &error), nullptr);
}

TEST_F(TempFolderTest, WritableTargetIsAbsentOrARegularFile) {
    const TempFolder folder = privateTempFolder();
    ASSERT_TRUE(folder.ok());
    const QString real = folder.filePath(QStringLiteral("P01N"));
    EXPECT_TRUE(checkWritableTarget(real).ok()) << "nothing there yet";
    ASSERT_TRUE(writeAll(real, "photo"));
    EXPECT_TRUE(checkWritableTarget(real).ok());
    const QString link = folder.filePath(QStringLiteral("P02N"));
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), link));
    EXPECT_FALSE(checkWritableTarget(link).ok());
    EXPECT_FALSE(checkWritableTarget(folder.path).ok());
    EXPECT_FALSE(checkWritableTarget(QString()).ok());
}

} // namespace
