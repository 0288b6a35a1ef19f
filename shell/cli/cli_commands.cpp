// The commands of lumetta-cli over the program's own camera commands: one session holds the
// link, the photo store, the window state and the colour parameters, as the main window does.
#include "cli_internal.h"

#include "camera_commands.h"
#include "camera_control.h"
#include "color_gains.h"
#include "color_parameter_file.h"
#include "czel_comm.h"
#include "native_file_name.h"
#include "string_table.h"
#include "transfer_errors.h"

#include <QDir>

#include <filesystem>
#include <system_error>

namespace cli {

// Carries out the commands of the command line, each a table row whose check turns the operands
// into options or an error text and whose run returns the exit status. run() builds one session,
// settles the folder and the port, and hands both session and options to the chosen row. The
// commands that read the index load the colour parameters first and save them afterwards, because
// reading the index updates them. In the session, commands is built from the members declared
// above it, so they must stay above it.
struct Session {
    CZelComm link;
    PhotoStore store;
    MainWindowState state;
    ColorParameter params = kDefaultColorParameter;
    TerminalUi ui;
    TerminalProgress host;
    HeadlessWindow window;
    CameraCommands commands{link, store, state, params, ui, host, window};
    QString configFolder;
    // False when TARN.CFG could not be loaded: it is then never written (settings that could not
    // be read are not replaced by the defaults), which the load's message says.
    bool saveConfig = true;
};

namespace {

// A port given on the command line is the only one tried; a device path stands in for COM1.
void choosePort(Session& session, const QString& port) {
    if (port.isEmpty()) {
        return; // COM1, then COM2
    }
    // A path such as /dev/ttyS4 goes into the environment as the device for port 1, and port 1
    // becomes the only one to ping. This has to happen before the port is first opened.
    if (port.startsWith(QLatin1Char('/'))) {
        qputenv("LUMETTA_COM1", port.toLocal8Bit());
        session.commands.setPingPorts({1});
        return;
    }
    // "COM2" loses its first three characters and leaves port 2. Text without a number there would
    // give 0, so the form must be settled before this call.
    session.commands.setPingPorts({port.mid(3).toInt()});
}

// The current folder by its bytes (QDir::currentPath() would turn bytes that are not UTF-8
// into U+FFFD).
QString currentFolder() {
    // The overload with an error code does not throw; if the folder cannot be determined, Qt's
    // answer is used instead.
    std::error_code error;
    const std::filesystem::path current = std::filesystem::current_path(error);
    return error ? QDir::currentPath()
                 : fileNameFromNative(QByteArray::fromStdString(current.string()));
}

// Every port the ping tried, with why each did not answer.
void explainNoCamera(const Session& session) {
    // A note left by the window goes first and replaces the other reasons.
    if (!session.window.portNote.isEmpty()) {
        printError(session.window.portNote);
        return;
    }
    const PortOpenError& why = session.link.lastOpenError();
    // A port that could not be opened has its own reason; without one, the port did open and the
    // camera stayed silent.
    if (why.reason != PortOpenFailure::None) {
        printError(why.text);
    } else {
        printError(QStringLiteral("no camera answered on %1 (%2)")
                       .arg(session.link.portName(), session.link.devicePath()));
    }
}

// The ping of the commands that need nothing more than an open port.
bool ping(Session& session) {
    if (session.commands.pingCamera()) {
        return true;
    }
    printError(QString::fromLatin1(strings::kNoConnection));
    explainNoCamera(session);
    return false;
}

// A failed load is reported but does not end the command, which goes on with whatever
// session.params then holds. Saving is switched off just for a file reported as unreadable; after
// another kind of failure it stays on.
void loadConfig(Session& session) {
    bool unreadable = false;
    const FileResult loaded =
        loadColorParameters(session.configFolder, session.params, nullptr, &unreadable);
    session.saveConfig = !unreadable;
    if (!loaded) {
        session.ui.message(QString::fromLatin1(strings::kColorParameterError),
                           QString::fromLatin1(strings::kProgramTitle));
        printError(loaded.reason());
    }
}

// The camera's gains were read into the parameters: they are kept, as the program keeps them.
bool saveConfig(Session& session) {
    if (!session.saveConfig) {
        // Said once, when it was loaded; the gains the command promises to store were not.
        return false;
    }
    const FileResult saved = saveColorParameters(session.configFolder, session.params);
    if (saved) {
        return true;
    }
    session.ui.message(QString::fromLatin1(strings::kColorParameterError),
                       QString::fromLatin1(strings::kProgramTitle));
    printError(saved.reason());
    return false;
}

// Load Index, with the exit status of its failures. An empty camera is no failure here.
int loadIndex(Session& session, bool& empty) {
    empty = false;
    const CommandReport report = session.commands.OnLoadIndex();
    switch (report.end) {
    case CommandEnd::Done:
        return kExitOk;
    case CommandEnd::NoConnection:
        explainNoCamera(session);
        return kExitFailed;
    case CommandEnd::Cancelled:
        printError(describeTransferError(ERR_CANCELLED));
        return interruptedExitStatus();
    case CommandEnd::Failed:
        // No photos counts as success, with empty set so that the caller can tell it from a filled
        // index.
        if (report.outcome.code() == ERR_NO_IMAGE) {
            empty = true;
            return kExitOk;
        }
        printError(
            QStringLiteral("the index could not be read: %1").arg(report.outcome.description()));
        return kExitFailed;
    // These are named instead of covered by a default, so that a compiler can warn when a new
    // CommandEnd value has no case.
    case CommandEnd::PortError:
    case CommandEnd::Busy:
        break;
    }
    return kExitFailed;
}

int runIndex(Session& session, const Options& options) {
    // The folder is prepared before the camera is asked, so a bad path fails without waiting for a
    // transfer.
    if (!options.thumbsFolder.isEmpty()) {
        const FileResult ready = prepareOutputFolder(options.thumbsFolder);
        if (!ready) {
            printError(ready.reason());
            return kExitFailed;
        }
    }
    bool empty = false;
    int status = loadIndex(session, empty);
    if (status != kExitOk) {
        return status;
    }
    // A failed save changes the exit status only; the index has been read and is still listed.
    if (!saveConfig(session)) {
        status = kExitFailed;
    }

    for (std::uint32_t i = 0; i < session.store.photoCount; ++i) {
        const PhotoRecord& record = session.store.records[i];
        printLine(QStringLiteral("%1\t%2\tmode %3")
                      .arg(record.number)
                      .arg(record.tempName)
                      .arg(session.commands.indexModeByte(i)));
        // The photo's line is already printed by now, so a photo without a thumbnail is listed all
        // the same.
        if (options.thumbsFolder.isEmpty() || !record.hasThumbnail) {
            continue;
        }
        const QString path =
            QDir(options.thumbsFolder).filePath(record.tempName + QStringLiteral(".bmp"));
        const FileResult saved = record.thumbnail->Save(path);
        // One picture that cannot be saved marks the run as failed, and the loop goes on to the
        // others.
        if (!saved) {
            printError(saved.reason());
            status = kExitFailed;
        }
    }
    return status;
}

int runDownload(Session& session, const Options& options) {
    const FileResult ready = prepareOutputFolder(options.outFolder);
    if (!ready) {
        printError(ready.reason());
        return kExitFailed;
    }
    bool empty = false;
    int status = loadIndex(session, empty);
    if (status != kExitOk) {
        return status;
    }
    PhotoStore& store = session.store;
    // Under --all there is nothing left to fetch, yet the gains just read are still stored. With
    // photo numbers the run goes on to the check below, which names the first number that is too
    // high.
    if (empty && options.all) {
        return saveConfig(session) ? kExitOk : kExitFailed;
    }
    // All numbers are checked before the first transfer, so one bad number means that nothing is
    // downloaded. The cast relies on checkDownload having refused numbers below 1.
    for (const int number : options.numbers) {
        if (static_cast<std::uint32_t>(number) > store.photoCount) {
            printError(QStringLiteral("there is no photo %1: the camera has %2")
                           .arg(number)
                           .arg(store.photoCount));
            return kExitFailed;
        }
    }

    // Each photo goes to the output folder as soon as it is in its temp file, so that an
    // interruption during a later photo keeps it. The copy runs beside the next photo's
    // transfer, and a photo's path is printed once its copy is whole. A copy that fails stops
    // the download, as a Cancel does, at the next photo's end: the photos already written stay,
    // and the photo fetched meanwhile is not written after the failure.
    ExportQueue exports(options.outFolder);
    bool exportFailed = false;
    // Copies that succeeded are printed even after another has failed, since those files are
    // there. Only the first failure is reported, and it stops the transfer through the host.
    const auto printCopies = [&](const std::vector<ExportQueue::Copied>& copies) {
        for (const ExportQueue::Copied& copied : copies) {
            if (copied.result) {
                printLine(copied.written);
            } else if (!exportFailed) {
                printError(copied.result.reason());
                exportFailed = true;
                session.host.stop();
            }
        }
    };
    session.window.onPhotoDownloaded = [&](std::uint32_t i) {
        // Finished copies are collected before the new photo is queued, so that a failure among
        // them already keeps this photo out.
        printCopies(exports.takeFinished());
        if (!exportFailed) {
            exports.add(store.tempPath(i), store.records[i].tempName);
        }
    };

    std::vector<std::uint32_t> wanted;
    CommandReport report;
    if (options.all) {
        for (std::uint32_t i = 0; i < store.photoCount; ++i) {
            wanted.push_back(i);
        }
        report = session.commands.OnLoadAllImages();
    } else {
        // OnLoadImages takes its photos from the selection in the store, so flags left from before
        // are cleared first.
        for (std::uint32_t i = 0; i < store.photoCount; ++i) {
            store.records[i].selected = false;
        }
        for (const int number : options.numbers) {
            // Photo numbers start at 1 and records at 0: photo 3 is records[2]. A number given
            // twice sets the same flag again.
            store.records[number - 1].selected = true;
            wanted.push_back(static_cast<std::uint32_t>(number - 1));
        }
        // front() needs at least one number, which checkDownload ensures when --all is absent.
        // With 32 as the highest number, the index is at most 31 and fits the byte.
        store.currentIndex = static_cast<std::uint8_t>(options.numbers.front() - 1);
        store.multiSelect = options.numbers.size() > 1;
        report = session.commands.OnLoadImages();
    }

    // The callback holds references to locals of this function, so it is removed before they go
    // out of scope.
    session.window.onPhotoDownloaded = nullptr;
    // The last copies are collected before exportFailed is tested, because the final photo's copy
    // can fail too.
    printCopies(exports.finish());

    // This is tested before the report: a failed copy stops the transfer itself, and the report
    // could then look like a cancel by the user.
    if (exportFailed) {
        printError(QStringLiteral("the download stopped: a photo could not be written into %1")
                       .arg(options.outFolder));
        status = kExitFailed;
    } else if (report.end == CommandEnd::Cancelled) {
        printError(describeTransferError(ERR_CANCELLED));
        status = interruptedExitStatus();
    } else if (report.end != CommandEnd::Done) {
        printError(QStringLiteral("the download failed: %1").arg(report.outcome.description()));
        status = kExitFailed;
    } else {
        // An end of Done is not taken as proof for each photo; the flag of every wanted record is
        // looked at, and each one missing is named.
        for (const std::uint32_t i : wanted) {
            if (!store.records[i].downloaded) {
                printError(QStringLiteral("%1 was not downloaded").arg(store.records[i].tempName));
                status = kExitFailed;
            }
        }
    }
    // saveConfig stands first in the condition so that it runs even after a failed or interrupted
    // download. Its failure replaces only kExitOk, so the status of an interrupt is kept.
    if (!saveConfig(session) && status == kExitOk) {
        status = kExitFailed;
    }
    return status;
}

int runGains(Session& session) {
    if (!ping(session)) {
        return kExitFailed;
    }
    float green = 0.0f;
    float red = 0.0f;
    float blue = 0.0f;
    // The order is green, red, blue. All three are floats, so the compiler would not notice a
    // swap.
    if (!GetColorGains(session.link, green, red, blue)) {
        printError(QString::fromLatin1(strings::kComPortError));
        return kExitFailed;
    }
    printLine(QStringLiteral("green %1").arg(double(green), 0, 'f', 2));
    printLine(QStringLiteral("red %1").arg(double(red), 0, 'f', 2));
    printLine(QStringLiteral("blue %1").arg(double(blue), 0, 'f', 2));
    return kExitOk;
}

int runExposure(Session& session, int level) {
    if (!ping(session)) {
        return kExitFailed;
    }
    // The cast to a byte loses nothing, as checkExposure lets through 1 to 9 only.
    if (!SetExposure(session.link, static_cast<std::uint8_t>(level))) {
        session.ui.message(QString::fromLatin1(strings::kExposureFailed),
                           QString::fromLatin1(strings::kProgramTitle));
        return kExitFailed;
    }
    printLine(QString::fromLatin1(strings::kExposureSet));
    return kExitOk;
}

int runErase(Session& session) {
    if (!ping(session)) {
        return kExitFailed;
    }
    // No result is taken from this call, so the line printed next says just that the erase was
    // sent.
    EraseAllImages(session.link);
    printLine(QStringLiteral("erase sent: the camera deletes every photo"));
    return kExitOk;
}

// Both bounds are included, and value is written only on success. With 1 to 9, the texts "0",
// "10", "5x" and "+5" are refused; toInt alone would accept the plus sign.
bool parseNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high || text.startsWith(QLatin1Char('+'))) {
        return false;
    }
    value = v;
    return true;
}

// ---- The checks of each command's operands ----

QString checkNoOperands(Options&, const QStringList& operands) {
    if (!operands.isEmpty()) {
        return QStringLiteral("unexpected '%1'").arg(operands.first());
    }
    return {};
}

QString checkDownload(Options& options, const QStringList& operands) {
    if (options.outFolder.isEmpty()) {
        return QStringLiteral("download needs --out DIR");
    }
    // The two sides are equal in both wrong cases: --all together with numbers (true and true),
    // and neither of them (false and false). Exactly one of the two passes.
    if (options.all == !operands.isEmpty()) {
        return QStringLiteral("download needs either --all or photo numbers");
    }
    for (const QString& operand : operands) {
        int number = 0;
        if (!parseNumber(operand, 1, 32, number)) {
            return QStringLiteral("bad photo number '%1': 1 to 32").arg(operand);
        }
        // Numbers are kept in the order typed, repeats included.
        options.numbers.push_back(number);
    }
    return {};
}

QString checkExposure(Options& options, const QStringList& operands) {
    if (operands.size() != 1) {
        return QStringLiteral("exposure needs one LEVEL, 1 to 9");
    }
    if (!parseNumber(operands.first(), 1, 9, options.exposureLevel)) {
        return QString::fromLatin1(strings::kExposureOutOfRange);
    }
    return {};
}

QString checkErase(Options& options, const QStringList& operands) {
    if (const QString error = checkNoOperands(options, operands); !error.isEmpty()) {
        return error;
    }
    // The confirmation is asked for here because runErase goes straight from the ping to the
    // erase.
    if (!options.confirmed) {
        return QStringLiteral("erase deletes every photo in the camera; add --yes to confirm");
    }
    return {};
}

// ---- The runs ----

int runPing(Session& session, const Options&) {
    if (!ping(session)) {
        return kExitFailed;
    }
    printLine(QStringLiteral("camera on %1 (%2)")
                  .arg(session.link.portName(), session.link.devicePath()));
    return kExitOk;
}

// The lambdas capture nothing, which lets them stand in a constexpr table; a capture would break
// that. The fields of a row must keep the order in which CliCommand declares them.
constexpr CliCommand kCommands[] = {
    {.name = "ping",
     .usage = "  ping                       look for the camera\n",
     .options = kNoCommandOptions,
     .signedOperand = false,
     .check = checkNoOperands,
     .run = runPing},
    {.name = "index",
     .usage =
         "  index [--thumbs DIR]       list the camera's photos (number, name, mode byte);\n"
         "                             with --thumbs, save each index picture as DIR/NAME.bmp\n",
     .options = kThumbsOption,
     .signedOperand = false,
     .check = checkNoOperands,
     .run =
         [](Session& session, const Options& options) {
             // The parameters start as defaults, and runIndex writes them back at its end. Without
             // this load, the save would put defaults over stored settings that the camera does
             // not supply.
             loadConfig(session);
             return runIndex(session, options);
         }},
    {.name = "download",
     .usage = "  download --all --out DIR   download every photo as DIR/NAME.bmp\n"
              "  download N... --out DIR    download the photos numbered N (1 is the first)\n",
     .options = kDownloadOptions,
     .signedOperand = false,
     .check = checkDownload,
     .run =
         [](Session& session, const Options& options) {
             // Loaded first for the same reason as in index: runDownload saves the parameters too.
             loadConfig(session);
             return runDownload(session, options);
         }},
    {.name = "gains",
     .usage = "  gains                      read the camera's colour gains\n",
     .options = kNoCommandOptions,
     .signedOperand = false,
     .check = checkNoOperands,
     .run = [](Session& session, const Options&) { return runGains(session); }},
    {.name = "exposure",
     .usage = "  exposure LEVEL             set the bulb exposure level, 1 to 9\n",
     .options = kNoCommandOptions,
     .signedOperand = true,
     .check = checkExposure,
     .run = [](Session& session,
               const Options& options) { return runExposure(session, options.exposureLevel); }},
    {.name = "erase",
     .usage = "  erase --yes                delete every photo in the camera\n",
     .options = kYesOption,
     .signedOperand = false,
     .check = checkErase,
     .run = [](Session& session, const Options&) { return runErase(session); }},
};

} // namespace

// The table has static storage, so the span stays valid for the whole run of the program.
std::span<const CliCommand> cliCommands() {
    return kCommands;
}

int run(const Options& options) {
    Session session;
    session.configFolder = options.configFolder.isEmpty() ? currentFolder() : options.configFolder;
    std::error_code error;
    // With the error code given, a folder that cannot be examined yields false instead of an
    // exception, and is reported like a missing one.
    if (!std::filesystem::is_directory(nativeFileName(session.configFolder).toStdString(), error)) {
        printError(QStringLiteral("there is no folder %1 for TARN.CFG").arg(session.configFolder));
        return kExitUsage;
    }
    // The port is chosen before the command runs, because its first ping already uses the choice.
    choosePort(session, options.port);
    installInterruptHandler();
    // options.command must point at a row of the table by now; it is not tested for null.
    return options.command->run(session, options);
}

} // namespace cli
