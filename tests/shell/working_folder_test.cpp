// The working folder at start: a folder with the program's files keeps them, any other gives
// way to the per-user folder under the XDG data folder, made when missing.
#include "working_folder.h"

#include "../support/other_user.h"
#include "../support/scoped_env.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Opening with WriteOnly creates the file or cuts an existing one to zero length, and the local
// QFile closes it on return. The result is false when the open fails, for example in a missing
// folder, so callers wrap it in ASSERT_TRUE.
bool touch(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly);
}

// What the start folder holds, and where the program works.
TEST(WorkingFolder, StartFolderWithTheProgramsFilesStaysElseThePerUserFolder) {
    struct Case {
        const char* what;
        bool dataFolder;
        bool dataFile;
        bool settingsFile;
        bool staysInStart;
    };
    // No case sets both dataFolder and dataFile, because the two would claim the same name inside
    // the start folder and the second could not be made.
    const Case cases[] = {
        {"an empty folder (a desktop's home folder)", false, false, false, false},
        {"a Data folder (scripts/run's first start)", true, false, false, true},
        {"TARN.CFG alone", false, false, true, true},
        {"a Data folder and TARN.CFG (run/)", true, false, true, true},
        {"a file named Data is no Data folder", false, true, false, false},
    };
    for (const Case& c : cases) {
        // A fresh folder for each case keeps the entries of one case out of the next.
        // QTemporaryDir makes it for the current user alone, so what it holds is what decides
        // here, not its permissions.
        QTemporaryDir start;
        ASSERT_TRUE(start.isValid());
        if (c.dataFolder) {
            ASSERT_TRUE(QDir(start.path()).mkdir(QStringLiteral("Data")));
        }
        if (c.dataFile) {
            ASSERT_TRUE(touch(start.filePath(QStringLiteral("Data"))));
        }
        if (c.settingsFile) {
            ASSERT_TRUE(touch(start.filePath(QStringLiteral("TARN.CFG"))));
        }
        // This path is only compared as text, so it need not exist on the machine that runs the
        // test.
        const QString perUser = QStringLiteral("/home/someone/.local/share/lumetta");
        const WorkingFolderChoice choice = chooseWorkingFolder(start.path(), perUser);
        EXPECT_EQ(choice.folder, c.staysInStart ? start.path() : perUser) << c.what;
        EXPECT_EQ(choice.perUser, !c.staysInStart) << c.what;
    }
}

// A start folder with the program's files is taken only when it is the user's own and no one
// else can write to it; otherwise the per-user folder, with a note that says why.
TEST(WorkingFolder, AStartFolderOthersCanWriteIsNotTaken) {
    struct Case {
        mode_t mode;
        bool staysInStart;
    };
    // The expected answer follows the write bits of group and others, mode & 022: 0750 gives 0 and
    // stays, 0770 gives 020 and is refused. In 01777 the sticky bit does not make up for the write
    // bits. The owner keeps full access in each mode, so the test can still work in the folder.
    const Case cases[] = {
        {0700, true},  {0750, true},  {0755, true},   {0770, false},
        {0775, false}, {0777, false}, {01777, false}, {0722, false},
    };
    const QString perUser = QStringLiteral("/home/someone/.local/share/lumetta");
    for (const Case& c : cases) {
        // The trace prints the mode in decimal, so a failure for 0755 shows as 493.
        SCOPED_TRACE(c.mode);
        QTemporaryDir start;
        // Both the Data folder and TARN.CFG are present, so the contents speak for staying in
        // every case and only the mode can turn the folder down.
        ASSERT_TRUE(QDir(start.path()).mkdir(QStringLiteral("Data")));
        ASSERT_TRUE(touch(start.filePath(QStringLiteral("TARN.CFG"))));
        // chmod sets the bits exactly as given, while a mode passed when a folder is made would
        // first be cut down by the umask.
        ASSERT_EQ(::chmod(QFile::encodeName(start.path()).constData(), c.mode), 0);
        const WorkingFolderChoice choice = chooseWorkingFolder(start.path(), perUser);
        EXPECT_EQ(choice.folder, c.staysInStart ? start.path() : perUser);
        EXPECT_EQ(choice.perUser, !c.staysInStart);
        if (c.staysInStart) {
            EXPECT_TRUE(choice.note.isEmpty()) << choice.note.toStdString();
        } else {
            // The whole text is compared, so a change to the program's wording has to be made here
            // too. The two-argument arg() fills both places in one pass, so a path that happens to
            // contain %2 is not filled in again.
            EXPECT_EQ(choice.note,
                      QStringLiteral("Not working in %1, as others can write to it; working in "
                                     "%2 instead")
                          .arg(start.path(), perUser));
        }
        ::chmod(QFile::encodeName(start.path()).constData(), 0700);
    }
}

// The folder is open to everyone but holds neither Data nor TARN.CFG, so it would give way
// whatever its mode. The note is reserved for a folder that would otherwise have been taken.
TEST(WorkingFolder, AnUntrustedStartFolderWithoutProgramFilesGivesWaySilently) {
    QTemporaryDir start;
    ASSERT_EQ(::chmod(QFile::encodeName(start.path()).constData(), 0777), 0);
    const WorkingFolderChoice choice = chooseWorkingFolder(start.path(), QStringLiteral("/u"));
    EXPECT_EQ(choice.folder, QStringLiteral("/u"));
    EXPECT_TRUE(choice.note.isEmpty()) << "nothing was turned down";
    ::chmod(QFile::encodeName(start.path()).constData(), 0700);
}

TEST(WorkingFolder, AStartFolderOfAnotherUserIsNotTaken) {
    const auto other = test_support::otherUser();
    if (!other) {
        GTEST_SKIP() << "giving a folder to another user needs root";
    }
    QTemporaryDir start;
    // TARN.CFG makes the folder a candidate. Without it the folder would give way with an empty
    // note, and the last check would fail.
    ASSERT_TRUE(touch(start.filePath(QStringLiteral("TARN.CFG"))));
    ASSERT_TRUE(test_support::giveToOtherUser(*other, start.path()));
    // The reason is checked on its own first, then as part of the note, which ties the two texts
    // together.
    EXPECT_EQ(untrustedFolderReason(start.path()), QStringLiteral("it belongs to another user"));
    const WorkingFolderChoice choice = chooseWorkingFolder(start.path(), QStringLiteral("/u"));
    EXPECT_EQ(choice.folder, QStringLiteral("/u"));
    EXPECT_TRUE(choice.note.contains(QStringLiteral("it belongs to another user")));
}

// The start folder is empty, which would normally send the program to the per-user folder. A null
// QString stands for having none, and then the start folder is kept, with perUser false to match.
TEST(WorkingFolder, WithoutAPerUserFolderTheStartFolderStays) {
    QTemporaryDir start;
    const WorkingFolderChoice choice = chooseWorkingFolder(start.path(), QString());
    EXPECT_EQ(choice.folder, start.path());
    EXPECT_FALSE(choice.perUser);
}

TEST(WorkingFolder, PerUserFolderIsLumettaInTheXdgDataFolder) {
    QTemporaryDir home;
    {
        const test_support::ScopedEnv data("XDG_DATA_HOME", home.filePath("data").toUtf8());
        EXPECT_EQ(perUserWorkingFolder(), home.filePath(QStringLiteral("data/lumetta")));
    }
    {
        // Unset, the XDG default ~/.local/share.
        const test_support::ScopedEnv homeVariable("HOME", home.path().toUtf8());
        const test_support::ScopedEnv data("XDG_DATA_HOME", QByteArray());
        // An empty variable and a missing one are different states of the environment. The
        // explicit unset makes sure this block tests the missing one, whatever the guard above
        // does with an empty value.
        qunsetenv("XDG_DATA_HOME");
        EXPECT_EQ(perUserWorkingFolder(), home.filePath(QStringLiteral(".local/share/lumetta")));
    }
}

// Enters the folder and puts the old current folder back at the end.
class EnterWorkingFolder : public ::testing::Test {
protected:
    // GoogleTest runs TearDown even after a failed ASSERT has left the test body early, so the
    // process-wide current folder does not leak into later tests.
    void TearDown() override { QDir::setCurrent(previous_); }
    // Read when the fixture is constructed, which happens anew for each test and before its body
    // can change the current folder.
    QString previous_ = QDir::currentPath();
};

// Neither .local nor .local/share exists in the new home, so making only the last folder would not
// be enough. The returned path, the process's current folder and the disk are checked separately,
// since each could be wrong alone.
TEST_F(EnterWorkingFolder, MakesTheMissingPerUserFolderWithItsParentsAndEntersIt) {
    QTemporaryDir home;
    const QString perUser = home.filePath(QStringLiteral(".local/share/lumetta"));
    QString error;
    const QString entered = enterWorkingFolder(WorkingFolderChoice{perUser, true}, &error);
    EXPECT_TRUE(error.isEmpty()) << error.toStdString();
    EXPECT_EQ(entered, perUser);
    EXPECT_EQ(QDir::currentPath(), perUser);
    EXPECT_TRUE(QDir(perUser).exists());
}

// A regular file blocks the way rather than missing permissions, because a path below a file
// cannot be made even by root, so the test gives the same result for every user.
TEST_F(EnterWorkingFolder, AFolderThatCannotBeMadeLeavesTheCurrentFolderAndSaysWhy) {
    QTemporaryDir home;
    // A file stands where the folder's parent would be.
    ASSERT_TRUE(touch(home.filePath(QStringLiteral("share"))));
    // Entering a known folder first gives "unchanged" a definite value to compare with. The
    // function is expected to return that folder, not the one it failed to make.
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    QString error;
    const QString entered =
        enterWorkingFolder(WorkingFolderChoice{home.filePath("share/lumetta"), true}, &error);
    EXPECT_EQ(entered, home.path());
    EXPECT_EQ(QDir::currentPath(), home.path());
    EXPECT_TRUE(error.contains(QStringLiteral("share/lumetta"))) << error.toStdString();
}

// The Data folder makes the choice fall on the start folder. The last check shows that the
// per-user path that was passed over is not created as a side effect.
TEST_F(EnterWorkingFolder, TheStartFolderIsEnteredAsItIs) {
    QTemporaryDir start;
    ASSERT_TRUE(QDir(start.path()).mkdir(QStringLiteral("Data")));
    QString error;
    EXPECT_EQ(
        enterWorkingFolder(chooseWorkingFolder(start.path(), QStringLiteral("/nowhere")), &error),
        start.path());
    EXPECT_TRUE(error.isEmpty());
    EXPECT_FALSE(QDir(QStringLiteral("/nowhere")).exists());
}

// Where saved photos go: the Pictures folder's Lumetta while the program works in the per-user
// folder, however that folder is named; any other working folder keeps them.
TEST(SavedPhotoFolder, ThePerUserFolderSendsPhotosToThePicturesFolder) {
    QTemporaryDir home;
    const QString perUser = home.filePath(QStringLiteral(".local/share/lumetta"));
    const QString own = home.filePath(QStringLiteral("run"));
    ASSERT_TRUE(QDir().mkpath(perUser));
    ASSERT_TRUE(QDir().mkpath(own));
    // QFile::link makes a symbolic link, so this path differs from perUser in text but leads to
    // the same folder.
    ASSERT_TRUE(QFile::link(perUser, home.filePath(QStringLiteral("link"))));
    const QString pictures = home.filePath(QStringLiteral("Pictures"));
    const QString lumetta = pictures + QStringLiteral("/Lumetta");
    struct Case {
        const char* what;
        QString working;
        QString perUser;
        QString pictures;
        QString expected;
    };
    // The result turns on whether both paths lead to the same existing folder, not on their
    // spelling: a trailing slash or a link still counts as the per-user folder. The "gone" case
    // passes one missing path twice and gets it back, so equal text alone is not enough. With
    // either of the other two paths unknown, the working folder is also returned.
    const Case cases[] = {
        {"the per-user folder", perUser, perUser, pictures, lumetta},
        {"the per-user folder with a trailing /", perUser + QLatin1Char('/'), perUser, pictures,
         lumetta},
        {"the per-user folder through a link", home.filePath(QStringLiteral("link")), perUser,
         pictures, lumetta},
        {"a folder of the user's own (run/)", own, perUser, pictures, own},
        {"a per-user folder that does not exist", home.filePath(QStringLiteral("gone")),
         home.filePath(QStringLiteral("gone")), pictures, home.filePath(QStringLiteral("gone"))},
        {"no Pictures folder known", perUser, perUser, QString(), perUser},
        {"no per-user folder known", perUser, QString(), pictures, perUser},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(photoFolderFor(c.working, c.perUser, c.pictures), c.expected) << c.what;
    }
}

// The Pictures folder is the desktop's: XDG_PICTURES_DIR of user-dirs.dirs (a localised name),
// else ~/Pictures.
TEST(SavedPhotoFolder, ThePicturesFolderIsTheDesktopsOwn) {
    QTemporaryDir home;
    const QString previous = QDir::currentPath();
    // The guards are declared after `home`, so they are destroyed before the folder their values
    // point into is removed.
    const test_support::ScopedEnv homeVariable("HOME", home.path().toUtf8());
    const test_support::ScopedEnv data("XDG_DATA_HOME", home.filePath("data").toUtf8());
    const test_support::ScopedEnv config("XDG_CONFIG_HOME", home.filePath("config").toUtf8());
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("data/lumetta"))));
    ASSERT_TRUE(QDir().mkpath(home.filePath(QStringLiteral("config"))));
    // photoFolder() takes no arguments and goes by the current folder, so the test has to stand in
    // the per-user folder to get the Pictures answer.
    ASSERT_TRUE(QDir::setCurrent(home.filePath(QStringLiteral("data/lumetta"))));
    EXPECT_EQ(photoFolder(), home.filePath(QStringLiteral("Pictures/Lumetta")));
    {
        // The inner block closes the file, and so flushes it, before photoFolder() has to read it.
        // The earlier call found no such file, so the second one passes only if the setting is
        // looked up afresh.
        QFile dirs(home.filePath(QStringLiteral("config/user-dirs.dirs")));
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    }
    EXPECT_EQ(photoFolder(), home.filePath(QStringLiteral("Bilder/Lumetta")));
    // Outside the per-user folder the working folder keeps its photos.
    ASSERT_TRUE(QDir::setCurrent(home.path()));
    EXPECT_EQ(photoFolder(), QDir::currentPath());
    // Steps out of the temporary folder before `home` removes it.
    QDir::setCurrent(previous);
}

} // namespace
