// The whole download as a user waits for it: Load Index and then every photo, from the virtual
// camera on a pseudo-terminal paced like a 115200-baud line, through the program's own command
// paths, against the same transfers made by calling the photo request directly, in the same run.
//
//   BM_TransfersOnly       the index command (CameraCommands::OnLoadIndex, as transfer_bench's
//                          index row), then RequestPhoto and the three ReceiveImageBlock calls
//                          of every photo: the line's share of the download, with no
//                          development, no files and no window
//   BM_CliDownloadAll      `lumetta-cli download --all --out DIR` as a user runs it: the
//                          program started, the index, every photo developed, written to its
//                          temp file and exported to DIR, the program ended
//   BM_WindowLoadAll       the main window (offscreen) running Load Index and Load All Images as
//                          its menu items do: the progress window, the bar, the thumbnails,
//                          the temp files and the photo view shown at the end
//   BM_AllThreeAtOnce      the three side by side, each with a camera of its own, so that all
//                          three see the machine of the same minutes; `cli_behind_points` and
//                          `window_behind_points` are how far each command's ratio stays
//                          behind the bare transfers', in points; `floor_s` is the payload's
//                          time at the limit, `transfers_s`, `cli_s` and `window_s` each one's
//                          own time
//
//   BM_WindowSaveAll       File, Save All of the window's photos (format 0 BMP, 1 JPG), after a
//                          Load Index and Load All Images from a camera that does not pace its
//                          line; each iteration then writes the files it saved again, from
//                          memory, by the same file-replace rule into another empty folder:
//                          `floor_ms`, and `floor_ratio` the Save All's time over it
//
// Each download row reports `ratio_to_limit`: the payload (the index records and every photo's
// three blocks) per second over 11,462.7 B/s, the payload a 115200-baud line carries in full
// packets, so the three rows compare directly. The photo count is this program's own argument,
// --photos=N (default 8, at most 32); a 32-photo row takes about four minutes. The side-by-side row
// is the one to compare the commands with the transfers by:
//
//   download_bench --photos=32 --benchmark_filter=AllThreeAtOnce
#include "bar_sound.h"
#include "camera_commands.h"
#include "command_ids.h"
#include "czel_comm.h"
#include "data_request.h"
#include "image_block.h"
#include "index_download.h"
#include "main_frame.h"
#include "main_window_state.h"
#include "photo_store.h"
#include "quiet_camera_side.h"
#include "run_benchmarks.h"
#include "save_all_record.h"
#include "save_file.h"
#include "unattended_ui.h"
#include "vcam_process.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr int kBaud = 115200;
constexpr double kPayloadLimit = kBaud / 10.0 * 200.0 / 201.0; // 11,462.7 bytes a second
int gPhotos = 8;

// Answers every question with No or Cancel and shows nothing.
class QuietUi final : public UnattendedUi {
public:
    int messages = 0;
    void message(const QString&, const QString&) override { ++messages; }
};

// Answers the Save All dialog with `record` and every other question as QuietUi does.
class SaveAllUi final : public UnattendedUi {
public:
    SaveAllRecord record;
    int messages = 0;
    void message(const QString&, const QString&) override { ++messages; }
    DialogResult<SaveAllRecord> saveAllDialog(const SaveAllRecord&) override { return record; }
};

class SilentSound final : public BarSound {
public:
    void beep() override {}
    void playWave() override {}
};

QStringList cameraOptions(bool paced) {
    QStringList options{QStringLiteral("--count"), QString::number(gPhotos),
                        QStringLiteral("--modes"), QStringLiteral("0")};
    if (paced) {
        options << QStringLiteral("--baud") << QString::number(kBaud);
    } else {
        options << QStringLiteral("--no-pace");
    }
    return options;
}

// The private folders of a run: the working folder (TARN.CFG, the CLI's output, the window's
// Data link), the settings and the temp photo folder, none of them the user's.
class RunFolders {
public:
    RunFolders() {
        ok_ = working_.isValid() && runtime_.isValid() && settings_.isValid() &&
              QFile::link(QStringLiteral(LUMETTA_ARTWORK_ROOT "/Data"),
                          working_.filePath(QStringLiteral("Data")));
        qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
        QDir::setCurrent(working_.path());
    }
    bool ok() const { return ok_; }
    QString filePath(const QString& name) const { return working_.filePath(name); }

private:
    QTemporaryDir working_;
    QTemporaryDir runtime_;
    QTemporaryDir settings_;
    bool ok_ = false;
};

// What one download carries: the index records and every photo's blocks, taken once from a
// camera that does not pace its line (the same scenes as the paced one's).
double payloadBytes() {
    static double bytes = -1.0;
    if (bytes >= 0.0) {
        return bytes;
    }
    const test_support::VcamProcess camera(cameraOptions(false));
    CZelComm link;
    if (!camera.started() || !link.SetComm(camera.path(), kBaud)) {
        return 0.0;
    }
    test_support::QuietHost host;
    double total = double(gPhotos) * kIndexRecordBytes;
    for (int i = 0; i < gPhotos; ++i) {
        if (!RequestPhoto(link, static_cast<std::uint8_t>(i))) {
            return 0.0;
        }
        for (int k = 0; k < 3; ++k) {
            const ReceivedBlock block = ReceiveImageBlock(link, host);
            if (!block.result) {
                return 0.0;
            }
            total += block.size;
        }
    }
    bytes = total;
    return bytes;
}

// Runs `download` (true when every photo arrived) once per iteration against a paced camera and
// reports the payload rate; `prepare` runs first, untimed, once the camera is up, and `finish`
// last, while the run's folders are still there.
template <typename Prepare, typename Download, typename Finish>
void timeDownload(benchmark::State& state, const Prepare& prepare, const Download& download,
                  const Finish& finish) {
    const double payload = payloadBytes();
    RunFolders folders;
    const test_support::VcamProcess camera(cameraOptions(true));
    if (payload <= 0.0 || !folders.ok() || !camera.started()) {
        state.SkipWithError("the virtual camera or the run's folders did not start");
        return;
    }
    qputenv("LUMETTA_COM1", camera.path().toLocal8Bit());
    prepare();
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        const bool whole = download(camera.path(), folders);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!whole) {
            state.SkipWithError("the download did not end with every photo");
            finish();
            return;
        }
    }
    finish();
    const double bytes = payload * double(state.iterations());
    state.counters["photos"] = gPhotos;
    state.counters["payload_bytes"] = payload;
    state.counters["seconds_per_photo"] = seconds / double(state.iterations()) / gPhotos;
    state.counters["ratio_to_limit"] = bytes / seconds / kPayloadLimit;
}

void nothingToPrepare() {}

// Load Index and every photo's transfers by the photo request itself, on the link of port
// `port` (LUMETTA_COM<port>), with no development, no files and no window.
bool transfersOnly(int port) {
    CZelComm link;
    PhotoStore store;
    MainWindowState windowState;
    ColorParameter params = kDefaultColorParameter;
    QuietUi ui;
    test_support::QuietHost host;
    test_support::QuietWindow window;
    CameraCommands commands{link, store, windowState, params, ui, host, window};
    commands.setPingPorts({port});
    onMainWindowCreated(windowState, false);
    if (commands.OnLoadIndex().end != CommandEnd::Done ||
        store.photoCount != std::uint32_t(gPhotos)) {
        return false;
    }
    for (int i = 0; i < gPhotos; ++i) {
        if (!RequestPhoto(link, static_cast<std::uint8_t>(i))) {
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            const ReceivedBlock block = ReceiveImageBlock(link, host);
            benchmark::DoNotOptimize(block.data.get());
            if (!block.result) {
                return false;
            }
        }
    }
    return true;
}

// `lumetta-cli download --all` against the camera on `device`, into `out` (emptied first).
bool cliDownload(const QString& device, const RunFolders& folders, const QString& outName) {
    const QString out = folders.filePath(outName);
    QDir(out).removeRecursively();
    QProcess cli;
    cli.setStandardOutputFile(QProcess::nullDevice());
    cli.setStandardErrorFile(QProcess::nullDevice());
    cli.start(QStringLiteral(LUMETTA_CLI_PATH),
              {QStringLiteral("--port"), device, QStringLiteral("--config"),
               folders.filePath(QString()), QStringLiteral("download"), QStringLiteral("--all"),
               QStringLiteral("--out"), out});
    if (!cli.waitForFinished(-1) || cli.exitStatus() != QProcess::NormalExit ||
        cli.exitCode() != 0) {
        return false;
    }
    return QDir(out).entryList(QDir::Files).size() == gPhotos;
}

// The main window's Load Index and Load All Images, as its menu items run them.
bool windowDownload(CMainFrame& frame, const QuietUi& ui) {
    frame.runCommand(CmdLoadIndex);
    if (frame.store().photoCount != std::uint32_t(gPhotos)) {
        return false;
    }
    frame.runCommand(CmdLoadAllImages);
    for (int i = 0; i < gPhotos; ++i) {
        if (!frame.store().records[i].downloaded) {
            return false;
        }
    }
    return ui.messages == 0;
}

// The window is made once, before the timing (its start-up ping included); every download is
// then a Load Index and a Load All Images in it, as a user's.
std::unique_ptr<CMainFrame> makeWindow(Ui& ui, SilentSound& sound) {
    MainFrameOptions options;
    options.showSplash = false;
    auto frame = std::make_unique<CMainFrame>(ui, sound, options);
    frame->show();
    return frame;
}

void BM_TransfersOnly(benchmark::State& state) {
    timeDownload(
        state, nothingToPrepare, [](const QString&, const RunFolders&) { return transfersOnly(1); },
        nothingToPrepare);
}

void BM_CliDownloadAll(benchmark::State& state) {
    timeDownload(
        state, nothingToPrepare,
        [](const QString& device, const RunFolders& folders) {
            return cliDownload(device, folders, QStringLiteral("out"));
        },
        nothingToPrepare);
}

void BM_WindowLoadAll(benchmark::State& state) {
    QuietUi ui;
    SilentSound sound;
    std::unique_ptr<CMainFrame> frame;
    timeDownload(
        state, [&] { frame = makeWindow(ui, sound); },
        [&](const QString&, const RunFolders&) { return windowDownload(*frame, ui); },
        [&] { frame.reset(); });
}

// The three at once, each with a camera of its own: the bare transfers on a thread, the CLI in
// its process, the window on the main thread. Run side by side, they see the same machine over
// the same minutes, so their ratios compare more closely than runs one after another on a
// shared machine, whose speed moves by a point or more from one minute to the next.
void BM_AllThreeAtOnce(benchmark::State& state) {
    const double payload = payloadBytes();
    RunFolders folders;
    const test_support::VcamProcess windowCamera(cameraOptions(true));
    const test_support::VcamProcess bareCamera(cameraOptions(true));
    const test_support::VcamProcess cliCamera(cameraOptions(true));
    if (payload <= 0.0 || !folders.ok() || !windowCamera.started() || !bareCamera.started() ||
        !cliCamera.started()) {
        state.SkipWithError("the virtual cameras or the run's folders did not start");
        return;
    }
    qputenv("LUMETTA_COM1", windowCamera.path().toLocal8Bit());
    qputenv("LUMETTA_COM2", bareCamera.path().toLocal8Bit());
    QuietUi ui;
    SilentSound sound;
    std::unique_ptr<CMainFrame> frame = makeWindow(ui, sound);
    using Clock = std::chrono::steady_clock;
    double bare = 0.0;
    double cli = 0.0;
    double window = 0.0;
    for (auto _ : state) {
        bool bareWhole = false;
        bool cliWhole = false;
        double bareSeconds = 0.0;
        double cliSeconds = 0.0;
        const auto start = Clock::now();
        std::thread bareRun([&] {
            bareWhole = transfersOnly(2);
            bareSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        });
        std::thread cliRun([&] {
            cliWhole = cliDownload(cliCamera.path(), folders, QStringLiteral("together"));
            cliSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        });
        const bool windowWhole = windowDownload(*frame, ui);
        const double windowSeconds = std::chrono::duration<double>(Clock::now() - start).count();
        bareRun.join();
        cliRun.join();
        if (!bareWhole || !cliWhole || !windowWhole) {
            state.SkipWithError("a download did not end with every photo");
            frame.reset();
            return;
        }
        bare += bareSeconds;
        cli += cliSeconds;
        window += windowSeconds;
    }
    frame.reset();
    const double bytes = payload * double(state.iterations());
    state.counters["photos"] = gPhotos;
    state.counters["payload_bytes"] = payload;
    state.counters["floor_s"] = payload / kPayloadLimit;
    state.counters["transfers_s"] = bare / double(state.iterations());
    state.counters["cli_s"] = cli / double(state.iterations());
    state.counters["window_s"] = window / double(state.iterations());
    state.counters["transfers_ratio"] = bytes / bare / kPayloadLimit;
    state.counters["cli_ratio"] = bytes / cli / kPayloadLimit;
    state.counters["window_ratio"] = bytes / window / kPayloadLimit;
    state.counters["cli_behind_points"] = 100.0 * (bytes / bare - bytes / cli) / kPayloadLimit;
    state.counters["window_behind_points"] =
        100.0 * (bytes / bare - bytes / window) / kPayloadLimit;
}

// Save All of gPhotos photos in the window, against writing the same files again from memory by
// the same replace rule.
void BM_WindowSaveAll(benchmark::State& state) {
    RunFolders folders;
    const test_support::VcamProcess camera(cameraOptions(false));
    if (!folders.ok() || !camera.started()) {
        state.SkipWithError("the virtual camera or the run's folders did not start");
        return;
    }
    qputenv("LUMETTA_COM1", camera.path().toLocal8Bit());
    SaveAllUi ui;
    SilentSound sound;
    const std::unique_ptr<CMainFrame> window = makeWindow(ui, sound);
    CMainFrame& frame = *window;
    frame.runCommand(CmdLoadIndex);
    frame.runCommand(CmdLoadAllImages);
    for (int i = 0; i < gPhotos; ++i) {
        if (ui.messages != 0 || frame.store().photoCount != std::uint32_t(gPhotos) ||
            !frame.store().records[i].downloaded) {
            state.SkipWithError("the download before Save All did not end with every photo");
            return;
        }
    }
    // Save All is offered in the index view, as a user returns to it from the last photo.
    frame.runCommand(CmdReturnToIndex);
    const QString saved = folders.filePath(QStringLiteral("saved"));
    const QString again = folders.filePath(QStringLiteral("again"));
    ui.record.savePath = saved + QLatin1Char('/');
    ui.record.savePrefix = QStringLiteral("s_");
    ui.record.saveFormat = state.range(0) == 0 ? QStringLiteral("BMP") : QStringLiteral("JPG");
    using Clock = std::chrono::steady_clock;
    Clock::duration saves{};
    Clock::duration floors{};
    double bytes = 0;
    for (auto _ : state) {
        QDir(saved).removeRecursively();
        ui.messages = 0;
        const auto start = Clock::now();
        frame.runCommand(CmdSaveAll);
        const auto middle = Clock::now();
        const QStringList files = QDir(saved).entryList(QDir::Files, QDir::Name);
        // Every photo written, and only the closing count shown.
        if (files.size() != gPhotos || ui.messages != 1) {
            state.SkipWithError("Save All did not write every photo");
            return;
        }
        std::vector<QByteArray> contents;
        for (const QString& name : files) {
            QFile file(QDir(saved).filePath(name));
            contents.push_back(file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray());
        }
        // Into an empty folder, as Save All's own.
        QDir(again).removeRecursively();
        QDir().mkpath(again);
        const auto floorStart = Clock::now();
        bytes = 0;
        for (int i = 0; i < files.size(); ++i) {
            if (!replaceFileContents(QDir(again).filePath(files[i]), contents[i])) {
                state.SkipWithError("the floor's write failed");
                return;
            }
            bytes += double(contents[i].size());
        }
        const auto floorEnd = Clock::now();
        saves += middle - start;
        floors += floorEnd - floorStart;
        state.SetIterationTime(std::chrono::duration<double>(middle - start).count());
    }
    const double iterations = double(state.iterations());
    state.counters["photos"] = gPhotos;
    state.counters["bytes"] = bytes;
    state.counters["save_all_ms"] =
        std::chrono::duration<double, std::milli>(saves).count() / iterations;
    state.counters["floor_ms"] =
        std::chrono::duration<double, std::milli>(floors).count() / iterations;
    state.counters["floor_ratio"] = std::chrono::duration<double>(saves).count() /
                                    std::chrono::duration<double>(floors).count();
}

BENCHMARK(BM_TransfersOnly)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_CliDownloadAll)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WindowLoadAll)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_AllThreeAtOnce)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_WindowSaveAll)
    ->ArgName("format")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Takes --photos=N out of the arguments before the benchmark library sees them.
bool takePhotoCount(int& argc, char** argv) {
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], "--photos=", 9) == 0) {
            char* end = nullptr;
            const long n = std::strtol(argv[i] + 9, &end, 10);
            if (*end != '\0' || n < 1 || n > 32) {
                return false;
            }
            gPhotos = static_cast<int>(n);
        } else {
            argv[kept++] = argv[i];
        }
    }
    argc = kept;
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (!takePhotoCount(argc, argv)) {
        std::fprintf(stderr, "download_bench: --photos=N takes 1 to 32\n");
        return 1;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
