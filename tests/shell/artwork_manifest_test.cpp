// The artwork manifest, the Data folder the build draws and the program's lookups agree: the
// generator writes exactly the listed files, every command's button picture is listed, and
// every data file the program asks for while it starts (splash, icon, hover sound, bars,
// pointers, busy clip, skins) is a listed file.
#include "artwork_manifest.h"
#include "command_table.h"
#include "lumetta_app.h"
#include "main_frame.h"
#include "picture_button.h"
#include "shell_test_support.h"
#include "skins.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QLoggingCategory>
#include <QSet>

#include <gtest/gtest.h>

namespace {

// Compares the list in datafile::kAllFiles with three things: the files found in the artwork
// folder, the paths the lookup functions return for buttons and backgrounds, and the paths a real
// start of the program asks for. The list holds names relative to the Data folder while the
// lookups return paths that begin with "Data/", so isListed bridges the two forms. For the start,
// LookupRecorder listens to the log while the application runs, and the recorded paths are then
// checked one by one.
QSet<QString> listedFiles() {
    QSet<QString> files;
    for (const char* file : datafile::kAllFiles) {
        files.insert(QString::fromLatin1(file));
    }
    return files;
}

// A path such as "Data/Buttons/32871_normal.png" is searched for as "Buttons/32871_normal.png". A
// path without the prefix, an empty one included, counts as not listed, so a failed picture lookup
// shows up as a failure.
bool isListed(const QString& relativePath) {
    const QString prefix = QStringLiteral("Data/");
    return relativePath.startsWith(prefix) &&
           listedFiles().contains(relativePath.mid(prefix.size()));
}

// Collects the paths DataFolders::locate is asked for while it lives, from the lumetta.datafiles
// trace.
class LookupRecorder final {
public:
    // The message handler is a plain function without an object, so it finds the recorder through
    // the static pointer, which is set before the handler is installed. One recorder may live at a
    // time, since a second would take over the pointer.
    LookupRecorder() {
        recorder_ = this;
        QLoggingCategory::setFilterRules(QStringLiteral("lumetta.datafiles.debug=true"));
        previous_ = qInstallMessageHandler(&LookupRecorder::handle);
    }
    // The previous handler goes back in before the pointer is cleared, so messages logged from
    // then on reach it directly.
    ~LookupRecorder() {
        qInstallMessageHandler(previous_);
        QLoggingCategory::setFilterRules(QString());
        recorder_ = nullptr;
    }
    LookupRecorder(const LookupRecorder&) = delete;
    LookupRecorder& operator=(const LookupRecorder&) = delete;

    const QStringList& lookups() const { return lookups_; }

private:
    // Lookup messages are kept and swallowed; other messages go on to the handler that was
    // installed before, so warnings still appear during the test.
    static void handle(QtMsgType type, const QMessageLogContext& context, const QString& text) {
        const QString prefix = QStringLiteral("looking up ");
        if (recorder_ != nullptr && type == QtDebugMsg &&
            qstrcmp(context.category, "lumetta.datafiles") == 0 && text.startsWith(prefix)) {
            recorder_->lookups_.append(text.mid(prefix.size()));
            return;
        }
        if (recorder_ != nullptr && recorder_->previous_ != nullptr) {
            recorder_->previous_(type, context, text);
        }
    }

    static inline LookupRecorder* recorder_ = nullptr;
    QtMessageHandler previous_ = nullptr;
    QStringList lookups_;
};

TEST(ArtworkManifest, TheGeneratorWritesExactlyTheListedFiles) {
    const QSet<QString> listed = listedFiles();
    // Duplicates collapse in the set, so a name listed twice makes it smaller than the array.
    EXPECT_EQ(listed.size(), static_cast<qsizetype>(std::size(datafile::kAllFiles)))
        << "a file is listed twice";
    const QDir data(ShellEnvironment::artworkFolder());
    QSet<QString> written;
    QDirIterator it(data.path(), QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        written.insert(data.relativeFilePath(it.next()));
    }
    // The two differences are checked separately, so a failure names the files at fault and says
    // on which side they are missing.
    EXPECT_EQ(written - listed, QSet<QString>()) << "written but not listed";
    EXPECT_EQ(listed - written, QSet<QString>()) << "listed but not written";
}

TEST(ArtworkManifest, EveryCommandPictureIsAListedButton) {
    // Counts the commands with a picture, because a table without pictures would skip the whole
    // loop body and pass.
    int pictures = 0;
    for (const Command& command : commandTable()) {
        if (command.picture == nullptr) {
            continue;
        }
        ++pictures;
        SCOPED_TRACE(command.name);
        const datafile::ButtonPicture* entry = datafile::findButtonPicture(command.picture);
        ASSERT_NE(entry, nullptr) << command.picture;
        for (const PictureRole role : {PictureRole::Normal, PictureRole::Pressed,
                                       PictureRole::Focused, PictureRole::Disabled}) {
            EXPECT_TRUE(isListed(buttonPictureFile(command.id, role)))
                << buttonPictureFile(command.id, role).toStdString();
        }
    }
    EXPECT_GT(pictures, 0);
    for (const char* dialogButton : {"OK", "Cancel", "SET"}) {
        EXPECT_TRUE(isListed(buttonPictureFile(dialogButton, PictureRole::Pressed)))
            << dialogButton;
    }
    // An unknown name gives an empty path rather than one built from the name.
    EXPECT_EQ(buttonPictureFile("NoSuchButton", PictureRole::Normal), QString());
}

TEST(ArtworkManifest, AButtonIsSizedAsTheManifestSaysWhenItsPicturesAreMissing) {
    // The 1x1 fallback differs from the expected sizes, so a match shows that the size came from
    // the manifest. An unknown or null name returns the caller's fallback unchanged.
    EXPECT_EQ(buttonPictureSize("32871", QSize(1, 1)), QSize(48, 40));
    EXPECT_EQ(buttonPictureSize("32829", QSize(1, 1)), QSize(40, 44));
    EXPECT_EQ(buttonPictureSize("OK", QSize(1, 1)), QSize(64, 28));
    EXPECT_EQ(buttonPictureSize("NoSuchButton", QSize(7, 9)), QSize(7, 9));
    EXPECT_EQ(buttonPictureSize(nullptr, QSize(7, 9)), QSize(7, 9));
}

TEST(ArtworkManifest, EveryBackgroundNumberNamesAListedFile) {
    for (int number = 0; number < kBackgroundCount; ++number) {
        EXPECT_TRUE(isListed(backgroundPath(number))) << number;
    }
}

class ArtworkManifestStart : public ShellTest {};

TEST_F(ArtworkManifestStart, EveryFileTheProgramLooksUpWhileStartingIsListed) {
    // Declared outside the block because the recorder and its own list are gone when the checks
    // run.
    QStringList lookups;
    {
        // Built before the application so that it hears the first lookups, and destroyed after it.
        LookupRecorder recorder;
        CLumettaApp app;
        ASSERT_TRUE(app.InitInstance(CommandLine{}));
        // What the first window does not show (the animated pointers) is read once the event
        // loop runs.
        QCoreApplication::processEvents();
        app.mainFrame()->close();
        lookups = recorder.lookups();
    }
    for (const QString& lookup : lookups) {
        EXPECT_TRUE(isListed(lookup)) << lookup.toStdString();
    }
    // The start reads every kind of data file; a lookup that stopped being traced would leave
    // these out.
    for (const char* file :
         {datafile::kSplash, datafile::kHoverSound, datafile::kBusyClip, datafile::kLeftPointer,
          datafile::kTopPointer, datafile::kFrameLandscape, datafile::kFramePortraitSelected,
          datafile::kIcons[0].file, datafile::kButtonPictures[0].files[0]}) {
        EXPECT_TRUE(lookups.contains(dataFilePath(file))) << file;
    }
}

} // namespace
