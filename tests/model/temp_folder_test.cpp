// The private temporary folder: where it lies, how it is made, which folders it refuses, the
// program's own folder inside it, and the no-link opening of its files.
#include "temp_folder.h"

#include "model_test_support.h"

#include <QDir>
#include <QFile>
#include <ctime>
#include <fcntl.h>
#include <functional>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace model_test;

namespace {

// Exercises the temporary folders against real files, modes and locks on disk, with a throwaway
// runtime directory for each test. The first group asks privateTempFolder() for its folder, in
// several tests after planting something unsuitable at expected(), and then tries the opening and
// target checks inside it. The second group builds on the same fixture for programTempFolder(),
// whose folder is remembered by the process until removeProgramTempFolder() drops it. Because of
// that shared state, a test that changes the environment or spoils the parent has to drop the
// program's folder before asking again.
class TempFolderTest : public ::testing::Test {
protected:
    QTemporaryDir runtime;
    // Must stay below runtime: members are built in declaration order, and this one reads the
    // directory's path. Destruction runs the other way, so this object goes before the directory
    // is deleted.
    ScopedEnv env{"XDG_RUNTIME_DIR", QFile::encodeName(runtime.path())};
    QString expected() const { return runtime.filePath(QStringLiteral("lumetta")); }
};

// Uses lstat, so a link at the path would report its own mode and not its target's. The mask drops
// the file type and keeps the permissions with the setuid, setgid and sticky bits, so comparing
// with 0700 also catches a stray special bit. If lstat fails, the failure is recorded and the
// zeroed struct gives 0.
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
    // Hides the fixture's runtime directory for this test, which leaves TMPDIR to decide the
    // place.
    ScopedEnv noRuntime{"XDG_RUNTIME_DIR", QByteArray()};
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(systemTemp.path())};
    const TempFolder folder = privateTempFolder();
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    // The system temp folder is shared between users, so the effective user id keeps their folders
    // apart: user 1000 gets lumetta-1000.
    EXPECT_EQ(folder.path, systemTemp.filePath(QStringLiteral("lumetta-%1").arg(::geteuid())));
    EXPECT_EQ(modeOf(folder.path), 0700u);
}

TEST_F(TempFolderTest, RefusesASymbolicLink) {
    QTemporaryDir elsewhere;
    // The link leads to a real private directory of this same user, so a check that followed it
    // would find nothing to refuse.
    ASSERT_TRUE(QFile::link(elsewhere.path(), expected()));
    const TempFolder folder = privateTempFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("symbolic link")));
    // A refused folder gives an empty path and not "/P01N", which would be a name in the root
    // directory.
    EXPECT_TRUE(folder.filePath(QStringLiteral("P01N")).isEmpty());
}

TEST_F(TempFolderTest, RefusesAFolderOthersCanWrite) {
    ASSERT_TRUE(QDir().mkdir(expected()));
    // mkdir's mode passes through the umask, so the wide mode is set explicitly. Write access for
    // others means refusal, while mere read access is tightened, as the 0755 case below shows.
    ASSERT_EQ(::chmod(QFile::encodeName(expected()).constData(), 0777), 0);
    const TempFolder folder = privateTempFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("written by others")));
}

TEST_F(TempFolderTest, RefusesAFolderOfAnotherUser) {
    ASSERT_TRUE(QDir().mkdir(expected()));
    // Giving a folder away takes privileges, so an ordinary run ends in the skip. The group
    // argument -1 leaves the group unchanged.
    if (::chown(QFile::encodeName(expected()).constData(), ::geteuid() + 1, -1) != 0) {
        GTEST_SKIP() << "changing the owner needs privileges this run lacks";
    }
    const TempFolder folder = privateTempFolder();
    EXPECT_FALSE(folder.ok());
    EXPECT_TRUE(folder.error.contains(QStringLiteral("another user")));
}

TEST_F(TempFolderTest, RefusesAFileInItsPlace) {
    ASSERT_TRUE(writeFile(expected(), "x"));
    EXPECT_FALSE(privateTempFolder().ok());
}

TEST_F(TempFolderTest, MakesAReadableFolderOfOursPrivate) {
    // Readable by everyone, and readable by the group only.
    for (const mode_t start : {mode_t{0755}, mode_t{0750}}) {
        SCOPED_TRACE(start);
        // Clears what the previous pass left, since mkdir fails on a name that exists.
        QDir(expected()).removeRecursively();
        ASSERT_TRUE(QDir().mkdir(expected()));
        ASSERT_EQ(::chmod(QFile::encodeName(expected()).constData(), start), 0);
        // Confirms the starting mode first, so that 0700 at the end can only come from
        // privateTempFolder().
        ASSERT_EQ(modeOf(expected()), start);
        ASSERT_TRUE(privateTempFolder().ok());
        EXPECT_EQ(modeOf(expected()), 0700u);
    }
}

TEST_F(TempFolderTest, OpensRegularFilesButNotLinksOrFolders) {
    const TempFolder folder = privateTempFolder();
    ASSERT_TRUE(folder.ok());
    const QString real = folder.filePath(QStringLiteral("P01N"));
    ASSERT_TRUE(writeFile(real, "photo"));
    QString error;
    const auto file = openNoFollowForReading(real, &error);
    ASSERT_NE(file, nullptr) << error.toStdString();
    EXPECT_EQ(file->readAll(), QByteArray("photo"));

    const QString link = folder.filePath(QStringLiteral("P02N"));
    ASSERT_TRUE(QFile::link(real, link));
    // The link's target is the file that was just read successfully, so the refusal can only be
    // about the link.
    EXPECT_EQ(openNoFollowForReading(link, &error), nullptr);
    EXPECT_TRUE(error.contains(QStringLiteral("symbolic link")));
    // The system lets a directory be opened for reading, so refusing links alone would not cover
    // this case. A missing file and an empty name give nullptr as well.
    EXPECT_EQ(openNoFollowForReading(folder.path, &error), nullptr);
    EXPECT_EQ(openNoFollowForReading(folder.filePath(QStringLiteral("P03N")), &error), nullptr);
    EXPECT_EQ(openNoFollowForReading(QString(), &error), nullptr);
}

TEST_F(TempFolderTest, WritableTargetIsAbsentOrARegularFile) {
    const TempFolder folder = privateTempFolder();
    ASSERT_TRUE(folder.ok());
    const QString real = folder.filePath(QStringLiteral("P01N"));
    // An absent target has to pass, because a first save creates the file.
    EXPECT_TRUE(checkWritableTarget(real).ok()) << "nothing there yet";
    ASSERT_TRUE(writeFile(real, "photo"));
    EXPECT_TRUE(checkWritableTarget(real).ok());
    const QString link = folder.filePath(QStringLiteral("P02N"));
    // The target is an existing regular file, so a check that followed the link would accept it.
    ASSERT_TRUE(QFile::link(QStringLiteral("/etc/passwd"), link));
    EXPECT_FALSE(checkWritableTarget(link).ok());
    EXPECT_FALSE(checkWritableTarget(folder.path).ok());
    EXPECT_FALSE(checkWritableTarget(QString()).ok());
}

} // namespace

// ---- This program's own folder ---------------------------------------------------------------

namespace {

// Sets a folder's times back, as if it had last changed `seconds` ago.
void ageFolder(const QString& path, int seconds) {
    // The first entry is the access time and the second the modification time. With seconds at
    // 3600 both lie an hour back.
    const timespec old[2] = {{::time(nullptr) - seconds, 0}, {::time(nullptr) - seconds, 0}};
    // A failed ASSERT leaves only this helper; the calling test carries on.
    ASSERT_EQ(::utimensat(AT_FDCWD, QFile::encodeName(path).constData(), old, 0), 0);
}

// Drops the remembered folder after each test, so the next one does not inherit it. TearDown runs
// before the members are destroyed, while the runtime directory still exists.
class ProgramTempFolderTest : public TempFolderTest {
protected:
    void TearDown() override { removeProgramTempFolder(); }
};

TEST_F(ProgramTempFolderTest, IsAPrivateFolderOfItsOwnInsideThePrivateFolder) {
    const TempFolder folder = programTempFolder();
    ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
    const QFileInfo info(folder.path);
    EXPECT_EQ(info.absolutePath(), expected());
    EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("run-%1-").arg(::getpid())))
        << folder.path.toStdString();
    EXPECT_EQ(modeOf(folder.path), 0700u);
    EXPECT_EQ(programTempFolder().path, folder.path) << "the same folder for the whole run";
}

// A "%1" in the runtime or temp folder's name is part of the name, not a place for the pid.
TEST_F(ProgramTempFolderTest, APercentSignInTheParentsNameIsKeptAsItIs) {
    // If this path were joined to a pattern before the pid was filled in, QString::arg would
    // replace its "%1" and the result would name a different folder.
    const QString odd = runtime.filePath(QStringLiteral("a%1b%2"));
    ASSERT_TRUE(QDir().mkdir(odd));
    struct Case {
        const char* what;
        // Only null or not null counts: null selects the odd runtime directory, anything else
        // passes an empty value so that TMPDIR is used.
        const char* runtimeDir;
        QString parent;
    };
    QTemporaryDir systemTemp;
    const QString oddTemp = systemTemp.filePath(QStringLiteral("t%1"));
    ASSERT_TRUE(QDir().mkdir(oddTemp));
    // In the second row arg() applies to the literal alone, before the + joins it, so the "%1"
    // inside oddTemp survives.
    const Case cases[] = {
        {"XDG_RUNTIME_DIR", nullptr, odd + QStringLiteral("/lumetta")},
        {"TMPDIR", "", oddTemp + QStringLiteral("/lumetta-%1").arg(::geteuid())},
    };
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(oddTemp)};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ScopedEnv runtimeDir{"XDG_RUNTIME_DIR",
                             c.runtimeDir == nullptr ? QFile::encodeName(odd) : QByteArray()};
        // Without this the second case would be handed the first case's folder again.
        removeProgramTempFolder();
        const TempFolder folder = programTempFolder();
        ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
        EXPECT_EQ(QFileInfo(folder.path).absolutePath(), c.parent);
        EXPECT_TRUE(QFileInfo(folder.path).fileName().contains(QString::number(::getpid())))
            << folder.path.toStdString();
        EXPECT_TRUE(QFileInfo(folder.path).isDir());
    }
}

TEST_F(ProgramTempFolderTest, IsRemovedWithItsFilesAndMadeAfreshWhenGone) {
    const QString first = programTempFolder().path;
    ASSERT_TRUE(writeFile(first + QStringLiteral("/P01N"), "photo"));
    ASSERT_TRUE(QDir().mkdir(first + QStringLiteral("/inside")));
    ASSERT_TRUE(writeFile(first + QStringLiteral("/inside/x"), "x"));
    // A link in the folder is removed as a name; what it points to stays.
    QTemporaryDir elsewhere;
    const QString victim = elsewhere.filePath(QStringLiteral("keep"));
    ASSERT_TRUE(writeFile(victim, "keep"));
    // The link leads to a directory, so a recursive removal that followed it would delete the file
    // "keep".
    ASSERT_TRUE(QFile::link(elsewhere.path(), first + QStringLiteral("/link")));

    removeProgramTempFolder();
    EXPECT_FALSE(QFileInfo::exists(first));
    EXPECT_EQ(readFile(victim), QByteArray("keep"));

    const QString second = programTempFolder().path;
    // The process id is the same for both, so the difference must come from the rest of the name.
    EXPECT_NE(second, first);
    EXPECT_TRUE(QFileInfo(second).isDir());
    // Removed behind the program's back: noticed at the next use.
    ASSERT_TRUE(QDir(second).removeRecursively());
    const TempFolder third = programTempFolder();
    ASSERT_TRUE(third.ok());
    EXPECT_TRUE(QFileInfo(third.path).isDir());
}

// The private folder is unusable: the program's folder is made afresh in the system temp
// folder instead of failing.
TEST_F(ProgramTempFolderTest, FallsBackToAFreshFolderWhenThePrivateOneIsRefused) {
    QTemporaryDir systemTemp;
    ScopedEnv tmpdir{"TMPDIR", QFile::encodeName(systemTemp.path())};
    struct Case {
        const char* what;
        std::function<void()> spoil;
    };
    QTemporaryDir elsewhere;
    const Case cases[] = {
        {"a link", [&] { ASSERT_TRUE(QFile::link(elsewhere.path(), expected())); }},
        {"writable by others",
         [&] {
             ASSERT_TRUE(QDir().mkdir(expected()));
             ASSERT_EQ(::chmod(QFile::encodeName(expected()).constData(), 0777), 0);
         }},
        {"a file", [&] { ASSERT_TRUE(writeFile(expected(), "x")); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The link or file goes first, as a name. Were the link still there, the recursive removal
        // on the next line would work on the contents of elsewhere.
        QFile::remove(expected());
        QDir(expected()).removeRecursively();
        c.spoil();
        removeProgramTempFolder();
        const TempFolder folder = programTempFolder();
        ASSERT_TRUE(folder.ok()) << folder.error.toStdString();
        const QFileInfo info(folder.path);
        EXPECT_EQ(info.absolutePath(), QFileInfo(systemTemp.path()).absoluteFilePath());
        // Placed directly in the shared temp folder, the name carries both the user id and the run
        // mark: lumetta-1000-run- for user 1000.
        EXPECT_TRUE(info.fileName().startsWith(QStringLiteral("lumetta-%1-run-").arg(::geteuid())))
            << folder.path.toStdString();
        EXPECT_FALSE(info.isSymLink());
        EXPECT_EQ(modeOf(folder.path), 0700u);
        EXPECT_TRUE(QDir(elsewhere.path()).isEmpty()) << "nothing went through the link";
        removeProgramTempFolder();
        EXPECT_FALSE(QFileInfo::exists(folder.path));
    }
    QFile::remove(expected());
    QDir(expected()).removeRecursively();
}

TEST_F(ProgramTempFolderTest, RemovesOnlyTheFoldersOfDeadPrograms) {
    ASSERT_TRUE(privateTempFolder().ok());
    const QString base = expected();
    // Process 1 exists on a running system, yet this folder has to go: the number in the name does
    // not prove that its program lives.
    const QString dead = base + QStringLiteral("/run-1-dead00");
    const QString held = base + QStringLiteral("/run-2-held00");
    const QString fresh = base + QStringLiteral("/run-3-fresh0");
    const QString other = base + QStringLiteral("/not-a-run");
    const QString link = base + QStringLiteral("/run-4-link00");
    for (const QString& folder : {dead, held, fresh, other}) {
        ASSERT_TRUE(QDir().mkdir(folder));
    }
    ASSERT_TRUE(writeFile(dead + QStringLiteral("/P01N"), "old photo"));
    QTemporaryDir elsewhere;
    ASSERT_TRUE(writeFile(elsewhere.filePath(QStringLiteral("keep")), "keep"));
    ASSERT_TRUE(QFile::link(elsewhere.path(), link));
    // A running program holds its folder's lock.
    const int holder = ::open(QFile::encodeName(held).constData(), O_RDONLY | O_DIRECTORY);
    ASSERT_GE(holder, 0);
    // The lock belongs to this open description, so another open of the folder conflicts with it
    // even within one process. It lasts until holder is closed.
    ASSERT_EQ(::flock(holder, LOCK_EX | LOCK_NB), 0);
    // Ageing follows the writing of files, because a new entry renews a folder's modification
    // time. Held and other are aged too, so that youth cannot be what saves them.
    for (const QString& folder : {dead, held, other}) {
        ageFolder(folder, 3600);
    }

    // Dead, held and other are past the limit of 10, but held is locked and other lacks the
    // prefix, which leaves a count of 1.
    EXPECT_EQ(removeStaleProgramFolders(base, QStringLiteral("run-"), 10), 1);
    EXPECT_FALSE(QFileInfo::exists(dead));
    EXPECT_TRUE(QFileInfo(held).isDir()) << "its program runs";
    EXPECT_TRUE(QFileInfo(fresh).isDir()) << "just made: its program may not hold it yet";
    EXPECT_TRUE(QFileInfo(other).isDir()) << "not a program folder";
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(QFileInfo::exists(elsewhere.filePath(QStringLiteral("keep"))));
    ::close(holder);

    // Making this program's folder is when the dead are cleared.
    ageFolder(held, 3600);
    ASSERT_TRUE(programTempFolder().ok());
    EXPECT_FALSE(QFileInfo::exists(held)) << "its holder is gone";
}

} // namespace
