// CLumettaApp, the application object: the command line, the framework's settings (the store
// of settings_identity.h, with its list of 4 recent files), the document and the main window
// with its first view, the title " LUMETTA " and the window shown.
// At the end the recent-files list is written back when it changed.
#ifndef LUMETTA_LUMETTA_APP_H
#define LUMETTA_LUMETTA_APP_H

#include "bar_sound.h"
#include "data_folders.h"
#include "qt_ui.h"
#include "recent_file_list.h"

#include <QStringList>

#include <memory>

class CMainFrame;

struct CommandLine {
    // False with --no-splash.
    bool showSplash = true;
    // --help (or -h): print the usage and end, without a display.
    bool help = false;
    // --version: print the program's name and version and end, without a display.
    bool version = false;
    // FILE: a BMP or JPEG picture opened at start as Open would open it (runLumetta makes it
    // absolute before anything else runs); empty for none.
    QString openFile;
    // Arguments that are not options of the program (and not Qt's, which Qt has taken), and
    // every FILE after the first: named in one line on standard error and ignored.
    QStringList unknown;
};

// Parses the program's arguments (the first is the program's name).
CommandLine parseCommandLine(const QStringList& arguments);
// The text --help prints.
QString usageText();
// The line --version prints: "lumetta <version>".
QString versionText();
// The one line that names the arguments left aside ("lumetta: ignoring --open two.bmp (see
// lumetta --help)"); empty when there are none.
QString ignoredArgumentsText(const QStringList& unknown);
// The one warning start-up prints when none of the data folders holds a Data folder (a build
// started from a folder without its artwork: the bars then show text buttons and the views white
// backgrounds), naming every Data folder looked for; empty when one exists.
QString missingDataFolderWarning(const DataFolders& folders);

class CLumettaApp {
public:
    CLumettaApp();
    ~CLumettaApp();
    CLumettaApp(const CLumettaApp&) = delete;
    CLumettaApp& operator=(const CLumettaApp&) = delete;

    // Program start: settings location and recent files, the library's message hook, the main
    // window (which loads TARN.CFG, builds its bars, pings and loads the skins), its title,
    // shown. False when the window could not be made.
    bool InitInstance(const CommandLine& commandLine);
    // A sentence the window shows on its status bar once it is up (why the start folder was
    // not taken as the working folder); empty for none. Set before InitInstance.
    void setStartNote(const QString& note) { startNote_ = note; }

    CMainFrame* mainFrame() const { return mainFrame_.get(); }
    RecentFileList& recentFiles() { return recentFiles_; }

private:
    QString startNote_;
    QtUi ui_;
    std::unique_ptr<QtBarSound> sound_;
    RecentFileList recentFiles_;
    std::unique_ptr<CMainFrame> mainFrame_;
};

// The whole program: the QApplication, the application object and the event loop. Returns the
// exit status.
int runLumetta(int argc, char** argv);

#endif
