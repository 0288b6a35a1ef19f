// What the files of lumetta-cli share: its options, the terminal's Ui and transfer host, the
// headless window, the Ctrl+C flag, the photo export and the commands.
#ifndef LUMETTA_CLI_INTERNAL_H
#define LUMETTA_CLI_INTERNAL_H

#include "camera_window.h"
#include "file_result.h"
#include "transfer_host.h"
#include "unattended_ui.h"

#include <QString>
#include <QStringList>

#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <mutex>
#include <optional>
#include <span>
#include <thread>
#include <vector>

namespace cli {

// Exit statuses.
inline constexpr int kExitOk = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;
inline constexpr int kExitCancelled = 130; // as a shell reports a program ended by Ctrl+C

// ---- Options ----------------------------------------------------------------------------------

struct CliCommand;

struct Options {
    const CliCommand* command = nullptr; // a row of cliCommands()
    // "COM1" to "COM4" or a device path; empty: COM1, then COM2.
    QString port;
    // The folder of TARN.CFG; empty: the current folder.
    QString configFolder;
    QString thumbsFolder;     // index --thumbs
    QString outFolder;        // download --out
    bool all = false;         // download --all
    std::vector<int> numbers; // download N..., 1-based
    int exposureLevel = 0;    // exposure LEVEL
    bool confirmed = false;   // erase --yes
};

// The command line, or the text to print and the exit status when the program should stop at
// once (--help, or a usage error).
struct ParsedOptions {
    std::optional<Options> options;
    QString message;
    int exitStatus = kExitOk;
};
ParsedOptions parseOptions(const QStringList& arguments);
QString usageText();

// ---- The terminal ---------------------------------------------------------------------------

// "lumetta-cli: <text>" on standard error. The text's bytes are nativeFileName's, so a file
// name in it is printed byte for byte.
void printError(const QString& text);
// A line on standard output, the same way.
void printLine(const QString& text);

// Messages go to standard error, each on its own line; the texts are kept for the caller. A
// terminal asks no questions: every question, picker and dialog is answered as UnattendedUi does.
class TerminalUi final : public UnattendedUi {
public:
    void message(const QString& text, const QString& caption) override;
    const QStringList& shown() const { return shown_; }

private:
    QStringList shown_;
};

// Ctrl+C (SIGINT), SIGTERM and SIGHUP (a closed terminal): the first sets the flag (the
// transfer then ends at its next cancel check, and what was finished is kept), a second of the
// same signal ends the program at once.
void installInterruptHandler();
bool interrupted();
// The exit status for the signal that interrupted the program, as a shell reports a program
// that signal ended: 130 for SIGINT, 143 for SIGTERM, 129 for SIGHUP.
int interruptedExitStatus();

// The transfer-progress window on a terminal, on standard error: a bar with the percentage,
// the rate and the time left, redrawn in place when standard error is a terminal; otherwise a
// plain line at every tenth of the way. Ctrl+C is the Cancel button; once pressed it stays
// pressed, so the remaining photos are not fetched either.
class TerminalProgress final : public TransferHost {
public:
    TerminalProgress();

    void dispatchPending() override {}
    bool cancelRequested() const override;
    // Ends the transfer at its next cancel check as Ctrl+C would, without a signal: the program
    // itself gives up (a photo could not be written into the output folder).
    void stop() { stopped_ = true; }
    bool stopped() const { return stopped_; }
    void clearCancel() override {}
    void progressStart() override;
    void progressSet(int position) override;
    void progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                       double secondsLeft) override;
    void progressClose() override;

private:
    void draw(int position);
    void endLine();

    bool tty_ = false;
    bool stopped_ = false;
    bool open_ = false;
    bool lineOpen_ = false;
    int photo_ = 0;
    int position_ = 0;
    int lastPrinted_ = -1;
    double rate_ = 0.0;
    double secondsLeft_ = 0.0;
};

// No window: nothing to repaint or switch. A finished photo goes to `onPhotoDownloaded`.
class HeadlessWindow final : public CameraWindow {
public:
    void repaintMainWindow() override {}
    void invalidateThumbnail(std::uint32_t) override {}
    void switchToPhotoView() override {}
    void switchToIndexView() override {}
    void postStatus(int) override {}
    // The last ping's note (the camera commands' only status note): every port tried and why
    // none answered.
    void showStatusNote(const QString& text) override { portNote = text; }
    void photoDownloaded(std::uint32_t i) override {
        if (onPhotoDownloaded) {
            onPhotoDownloaded(i);
        }
    }

    std::function<void(std::uint32_t)> onPhotoDownloaded;
    QString portNote;
};

// ---- Files ------------------------------------------------------------------------------------

// Paths here are byte names carried by native_file_name.h: a name that is not valid UTF-8 is
// used byte for byte.
//
// Makes `folder` with its missing parents and checks that a file can be written in it.
FileResult prepareOutputFolder(const QString& folder);
// Copies the temp file at `source` (never read through a symbolic link) to `folder`/`name`.bmp
// by the replace rule of save_file.h. The path written is returned in *written.
FileResult exportFile(const QString& source, const QString& folder, const QString& name,
                      QString* written);

// exportFile for the photos of a download, made one after another on a thread of its own while
// the caller goes on (with the next photo's transfer). A copy is reported only once it has
// ended: whole in the folder, or failed with the old file left as it was.
class ExportQueue {
public:
    struct Copied {
        FileResult result;
        QString written; // the path written, on success
    };

    explicit ExportQueue(QString folder);
    ~ExportQueue(); // waits for every copy
    ExportQueue(const ExportQueue&) = delete;
    ExportQueue& operator=(const ExportQueue&) = delete;

    // Copies the temp file at `source` to the folder as `name`.bmp, after the copies before it.
    void add(const QString& source, const QString& name);
    // The copies that have ended since the last call, in the order they were added.
    std::vector<Copied> takeFinished();
    // Waits for every copy to end, then takeFinished().
    std::vector<Copied> finish();

private:
    struct Job {
        QString source;
        QString name;
    };
    void work();

    const QString folder_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Job> waiting_;
    std::vector<Copied> finished_;
    bool closing_ = false;
    std::thread worker_;
};

// ---- Commands ---------------------------------------------------------------------------------

// What one run of a command works with: the link, the photo store, the colour parameters, the
// terminal. Defined with the commands.
struct Session;

// The options that belong to one command; any other command refuses them.
enum CommandOption : unsigned {
    kNoCommandOptions = 0,
    kThumbsOption = 1u << 0,    // --thumbs
    kDownloadOptions = 1u << 1, // --out, --all
    kYesOption = 1u << 2,       // --yes
};

// One command of lumetta-cli: its name on the command line, its lines in the usage text, the
// options it owns, whether a word like "-3" is its operand rather than an option, the check of
// its operands (which it reads into the options; the result is the usage error, empty when
// they are good) and the run (the result is the exit status).
struct CliCommand {
    const char* name;
    const char* usage;
    unsigned options;
    bool signedOperand;
    QString (*check)(Options& options, const QStringList& operands);
    int (*run)(Session& session, const Options& options);
};

// The commands, one row each, in the order the usage text lists them.
std::span<const CliCommand> cliCommands();

// Runs the command; the result is the exit status.
int run(const Options& options);

} // namespace cli

#endif
