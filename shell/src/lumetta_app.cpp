// The application object and the program's entry.
#include "lumetta_app.h"

#include "artwork_manifest.h"
#include "library_messages.h"
#include "main_frame.h"
#include "settings_identity.h"
#include "string_table.h"
#include "temp_folder.h"
#include "termination_signals.h"
#include "working_folder.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>

// Takes the program from its arguments to its exit status. runLumetta parses the command line,
// enters the working folder, has CLumettaApp build the main window, and then runs the event loop.
// The order matters: a relative file name must be resolved before the working folder changes, and
// the message and sound objects must exist before the window that is given them. Wrong arguments
// end the program before any folder or window is touched, while a missing data folder or a working
// folder error only prints a warning.
CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine commandLine;
    // The first argument is the program's own name.
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--no-splash")) {
            commandLine.showSplash = false;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            commandLine.help = true;
        } else if (!argument.startsWith(QLatin1Char('-')) && commandLine.openFile.isEmpty()) {
            // Only the first name is taken: with "a.bmp b.bmp" the second goes to the unknown
            // arguments, which makes runLumetta stop with the usage text.
            commandLine.openFile = argument;
        } else {
            commandLine.unknown.append(argument);
        }
    }
    return commandLine;
}

QString usageText() {
    return QStringLiteral(
        "Usage: lumetta [--no-splash] [FILE]\n"
        "Lumetta talks to the camera on COM1 or COM2 and shows its photos.\n"
        "\n"
        "  FILE         a BMP or JPEG picture to open at start, as File > Open would\n"
        "  --no-splash  start without the splash picture\n"
        "  --help       show this text\n"
        "\n"
        "The working folder holds TARN.CFG and the IMG folder: the current folder when it\n"
        "has a Data folder or TARN.CFG, else $XDG_DATA_HOME/lumetta (~/.local/share/lumetta),\n"
        "made when missing. Data files missing there are taken from the installed data\n"
        "folder. COM1 to COM4 stand for the devices named by LUMETTA_COM1 ... LUMETTA_COM4,\n"
        "else by the setting Ports/COM1 ..., else /dev/ttyUSB0, /dev/ttyUSB1, /dev/ttyS0,\n"
        "/dev/ttyS1.\n");
}

// An empty result means that at least one root has the data folder. Otherwise the text names each
// place tried, once even if two roots lead to the same path.
QString missingDataFolderWarning(const DataFolders& folders) {
    QStringList places;
    for (const QString& root : folders.roots()) {
        const QString data = QDir(root).filePath(QLatin1String(datafile::kFolder));
        if (QFileInfo(data).isDir()) {
            return QString();
        }
        if (!places.contains(data)) {
            places << data;
        }
    }
    return QStringLiteral("no data folder at %1: the bars show text buttons and the views "
                          "white backgrounds")
        .arg(places.join(QStringLiteral(" or ")));
}

CLumettaApp::CLumettaApp() = default;

CLumettaApp::~CLumettaApp() {
    // The window goes first, while the sound and message objects it was built with still exist;
    // the hook is cleared only after that, so messages during its destruction still have a
    // receiver.
    mainFrame_.reset();
    installLibraryMessageHook(nullptr);
    // The framework writes its recent-files list at the end.
    recentFiles_.save();
}

bool CLumettaApp::InitInstance(const CommandLine& commandLine) {
    // Both names are set before the recent files are loaded, because Qt derives the default
    // settings location from them.
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsApplication));
    recentFiles_.load();
    installLibraryMessageHook(&ui_);

    MainFrameOptions options;
    options.showSplash = commandLine.showSplash;
    if (const QString missing = missingDataFolderWarning(options.dataFolders); !missing.isEmpty()) {
        QTextStream(stderr) << "lumetta: " << missing << '\n';
    }
    // Made before the window, which receives a reference to it and so must not outlive it.
    sound_ = std::make_unique<QtBarSound>(
        options.dataFolders.locate(dataFilePath(datafile::kHoverSound)));
    mainFrame_ = std::make_unique<CMainFrame>(ui_, *sound_, options);
    ui_.setParent(mainFrame_.get());
    mainFrame_->setWindowTitle(QString::fromLatin1(strings::kMainWindowTitle));
    mainFrame_->show();
    mainFrame_->update();
    // Opened after the window is shown, so a message about the picture appears over a visible
    // window.
    if (!commandLine.openFile.isEmpty()) {
        mainFrame_->openFile(commandLine.openFile);
    }
    return true;
}

int runLumetta(int argc, char** argv) {
    // Built before the arguments are parsed: Qt removes the options it handles itself, such as
    // -style, so they do not turn up as unknown.
    QApplication application(argc, argv);
    // The desktop entry this program's windows belong to (the launcher's icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumetta.Lumetta"));
    CommandLine commandLine = parseCommandLine(QCoreApplication::arguments());
    // FILE names a file from the folder the program was started in, not from the working
    // folder start-up enters below.
    if (!commandLine.openFile.isEmpty()) {
        // Started in /home/user with "a.bmp", this gives /home/user/a.bmp, which still holds after
        // the folder changes.
        commandLine.openFile = QFileInfo(commandLine.openFile).absoluteFilePath();
    }
    // Tested before the unknown arguments, so --help beside a misspelt option still prints the
    // text and returns 0.
    if (commandLine.help) {
        QTextStream(stdout) << usageText();
        return 0;
    }
    if (!commandLine.unknown.isEmpty()) {
        QTextStream(stderr) << "lumetta: unknown argument " << commandLine.unknown.first() << "\n\n"
                            << usageText();
        return 2;
    }
    QString error;
    // A failure is reported but does not end the program, which goes on in whatever folder is then
    // current.
    enterWorkingFolder(chooseWorkingFolder(QDir::currentPath(), perUserWorkingFolder()), &error);
    if (!error.isEmpty()) {
        QTextStream(stderr) << "lumetta: " << error << ", working in " << QDir::currentPath()
                            << '\n';
    }
    // Declared after the QApplication and therefore destroyed before it, as the widgets it owns
    // require.
    CLumettaApp app;
    if (!app.InitInstance(commandLine)) {
        return 1;
    }
    CMainFrame* frame = app.mainFrame();
    closeOnTerminationSignals(frame, [frame] { frame->closeWithoutQuestion(); });
    const int status = application.exec();
    // The window has shut down: its temp folder goes with it.
    removeProgramTempFolder();
    return status;
}
