// The framework's recent-files list: 4 entries, newest first, kept under the settings name
// "Local AppWizard-Generated Applications", written only when it changed.
#include "recent_file_list.h"
#include "settings_identity.h"

#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Checks the recent-files list in memory and through the settings store. Before each test the
// fixture points the user's native settings at a fresh temporary folder, so that lists save and
// load there and the tests share no stored entries.
class RecentFileListTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(folder.isValid());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder.path());
    }
    // Opens a new object at each call, under the same names the list is expected to use.
    QSettings settings() const {
        return QSettings(QString::fromLatin1(kSettingsOrganisation),
                         QString::fromLatin1(kSettingsApplication));
    }
    QTemporaryDir folder;
};

TEST_F(RecentFileListTest, KeepsFourNewestFirstWithoutDuplicates) {
    RecentFileList list;
    EXPECT_EQ(list.size(), 4);
    // After "/e.bmp" the list is e, d, c, b, with a pushed out; adding c again moves it to the
    // front, giving c, e, d, b.
    for (const char* path : {"/a.bmp", "/b.bmp", "/c.jpg", "/d.bmp", "/e.bmp", "/c.jpg"}) {
        list.add(QString::fromLatin1(path));
    }
    EXPECT_EQ(list.files(), (QStringList{"/c.jpg", "/e.bmp", "/d.bmp", "/b.bmp"}));
    // An empty path is ignored and pushes nothing out.
    list.add(QString());
    EXPECT_EQ(list.files().size(), 4);
}

TEST_F(RecentFileListTest, SavesUnderTheFrameworksSettingsNameAndLoadsBack) {
    RecentFileList list;
    list.load();
    EXPECT_TRUE(list.files().isEmpty());
    list.add(QStringLiteral("/photos/one.bmp"));
    list.add(QStringLiteral("/photos/two.jpg"));
    ASSERT_TRUE(list.save());
    EXPECT_FALSE(list.changed());
    const QString file = settings().fileName();
    EXPECT_TRUE(file.contains(QStringLiteral("Local AppWizard-Generated Applications")));
    // File1 holds the newest entry, here the one added last.
    EXPECT_EQ(settings().value(QStringLiteral("Recent File List/File1")).toString(),
              QStringLiteral("/photos/two.jpg"));

    RecentFileList again;
    again.load();
    EXPECT_EQ(again.files(), (QStringList{"/photos/two.jpg", "/photos/one.bmp"}));
}

TEST_F(RecentFileListTest, AnUnchangedListWritesNothing) {
    RecentFileList list;
    list.load();
    // Having nothing to write counts as success.
    ASSERT_TRUE(list.save());
    EXPECT_FALSE(QFileInfo::exists(settings().fileName()));
}

TEST_F(RecentFileListTest, LoadSkipsEmptyEntriesAndKeepsAtMostFour) {
    {
        // The inner scope destroys this object, which flushes its values before the list loads
        // them.
        QSettings stored = settings();
        stored.setValue(QStringLiteral("Recent File List/File1"), QStringLiteral("/x.bmp"));
        stored.setValue(QStringLiteral("Recent File List/File2"), QString());
        stored.setValue(QStringLiteral("Recent File List/File3"), QStringLiteral("/y.bmp"));
        // Slot 5 lies past the four that are read, so it stays out although only two entries are
        // found.
        stored.setValue(QStringLiteral("Recent File List/File5"), QStringLiteral("/z.bmp"));
    }
    RecentFileList list;
    list.load();
    EXPECT_EQ(list.files(), (QStringList{"/x.bmp", "/y.bmp"}));
}

} // namespace
