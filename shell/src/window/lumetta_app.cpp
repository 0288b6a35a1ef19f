// The application object and the program's entry.
#include "lumetta_app.h"

#include "artwork_manifest.h"
#include "desktop_bus_notices.h"
#include "library_messages.h"
#include "main_frame.h"
#include "native_file_name.h"
#include "settings_identity.h"
#include "string_table.h"
#include "temp_folder.h"
#include "termination_signals.h"
#include "working_folder.h"

#include <QApplication>
#include <QDir>
#include <QTextStream>

#include <optional>

CommandLine parseCommandLine(const QStringList& arguments) {
    CommandLine commandLine;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--no-splash")) {
            commandLine.showSplash = false;
        } else if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            commandLine.help = true;
        } else if (argument == QLatin1String("--version")) {
            commandLine.version = true;
        } else if (!argument.startsWith(QLatin1Char('-')) && commandLine.openFile.isEmpty()) {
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
        "       lumetta --help | --version\n"
        "Lumetta talks to the camera on COM1 or COM2 and shows its photos.\n"
        "\n"
        "  FILE         a BMP or JPEG picture to open at start, as File > Open would\n"
        "  --no-splash  start without the splash picture\n"
        "  --help       show this text\n"
        "  --version    show the program's version\n"
        "\n"
        "The working folder holds TARN.CFG and the IMG folder: the current folder when it\n"
        "has a Data folder or TARN.CFG, else $XDG_DATA_HOME/lumetta (~/.local/share/lumetta),\n"
        "made when missing. Data files missing there are taken from the installed data\n"
        "folder. COM1 to COM4 stand for the devices named by LUMETTA_COM1 ... LUMETTA_COM4,\n"
        "else by the setting Ports/COM1 ..., else /dev/ttyUSB0, /dev/ttyUSB1, /dev/ttyS0,\n"
        "/dev/ttyS1.\n");
}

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

QString versionText() {
    return QStringLiteral("lumetta %1\n").arg(QLatin1String(LUMETTA_VERSION));
}

QString ignoredArgumentsText(const QStringList& unknown) {
    if (unknown.isEmpty()) {
        return QString();
    }
    return QStringLiteral("lumetta: ignoring %1 (see lumetta --help)\n")
        .arg(unknown.join(QLatin1Char(' ')));
}

namespace {

// The arguments as the system gave them: a FILE whose name is not valid UTF-8 keeps its bytes
// (the framework's own list would turn them into U+FFFD, the name of another file).
QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 0; i < argc; ++i) {
        arguments.append(fileNameFromNative(QByteArray(argv[i])));
    }
    return arguments;
}

// --help and --version answer before any display is needed: they are looked for in the raw
// arguments, ahead of the framework, which would stop the program without a display.
std::optional<QString> answerWithoutDisplay(int argc, char** argv) {
    const CommandLine commandLine = parseCommandLine(argumentsOf(argc, argv));
    if (commandLine.help) {
        return usageText();
    }
    if (commandLine.version) {
        return versionText();
    }
    return std::nullopt;
}

} // namespace

CLumettaApp::CLumettaApp() = default;

CLumettaApp::~CLumettaApp() {
    mainFrame_.reset();
    installLibraryMessageHook(nullptr);
    // The framework writes its recent-files list at the end.
    recentFiles_.save();
}

bool CLumettaApp::InitInstance(const CommandLine& commandLine) {
    QCoreApplication::setOrganizationName(QString::fromLatin1(kSettingsOrganisation));
    QCoreApplication::setApplicationName(QString::fromLatin1(kSettingsApplication));
    recentFiles_.load();
    installLibraryMessageHook(&ui_);

    MainFrameOptions options;
    options.showSplash = commandLine.showSplash;
    if (const QString missing = missingDataFolderWarning(options.dataFolders); !missing.isEmpty()) {
        QTextStream(stderr) << "lumetta: " << missing << '\n';
    }
    options.startNote = startNote_;
    options.desktopNotices = std::make_shared<DesktopBusNotices>();
    sound_ = std::make_unique<QtBarSound>(
        options.dataFolders.locate(dataFilePath(datafile::kHoverSound)));
    mainFrame_ = std::make_unique<CMainFrame>(ui_, *sound_, options);
    ui_.setParent(mainFrame_.get());
    mainFrame_->setWindowTitle(QString::fromLatin1(strings::kMainWindowTitle));
    mainFrame_->show();
    mainFrame_->update();
    if (!commandLine.openFile.isEmpty()) {
        mainFrame_->openFile(commandLine.openFile);
    }
    return true;
}

int runLumetta(int argc, char** argv) {
    if (const std::optional<QString> answer = answerWithoutDisplay(argc, argv)) {
        QTextStream(stdout) << *answer;
        return 0;
    }
    QApplication application(argc, argv);
    // The desktop entry this program's windows belong to (the launcher's icon and name).
    QGuiApplication::setDesktopFileName(QStringLiteral("org.lumetta.Lumetta"));
    // What the framework left of the arguments once it took its own options out of them.
    CommandLine commandLine = parseCommandLine(argumentsOf(argc, argv));
    // FILE names a file from the folder the program was started in, not from the working
    // folder start-up enters below.
    // Joined by hand: QFileInfo would pass the name through the framework's encoding, which
    // loses bytes that are not UTF-8.
    if (!commandLine.openFile.isEmpty() && QDir::isRelativePath(commandLine.openFile)) {
        commandLine.openFile =
            QDir::cleanPath(QDir::currentPath() + QLatin1Char('/') + commandLine.openFile);
    }
    // An argument the program does not know is named in one line and left aside; the window
    // starts all the same.
    QTextStream(stderr) << ignoredArgumentsText(commandLine.unknown);
    QString error;
    const WorkingFolderChoice choice =
        chooseWorkingFolder(QDir::currentPath(), perUserWorkingFolder());
    // Why the start folder was not taken: said once, here and on the status bar.
    if (!choice.note.isEmpty()) {
        QTextStream(stderr) << "lumetta: " << choice.note << '\n';
    }
    enterWorkingFolder(choice, &error);
    if (!error.isEmpty()) {
        QTextStream(stderr) << "lumetta: " << error << ", working in " << QDir::currentPath()
                            << '\n';
    }
    // A signal during start-up (while a message box is open, say) ends it as cleanly as one
    // during the main loop.
    watchTerminationSignals();
    CLumettaApp app;
    app.setStartNote(choice.note);
    if (!app.InitInstance(commandLine)) {
        return 1;
    }
    CMainFrame* frame = app.mainFrame();
    closeOnTerminationSignals(frame, [frame] { frame->closeWithoutQuestion(); });
    int status = 0;
    if (terminationRequested()) {
        frame->closeWithoutQuestion();
    } else {
        status = application.exec();
    }
    // The window has shut down: its temp folder goes with it.
    removeProgramTempFolder();
    return status;
}
