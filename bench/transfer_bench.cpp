// The line: photos and the index from the virtual camera through the real link at a paced
// 115200 baud, each reported as a ratio to the payload limit of the line, 11,462.7 bytes a
// second (11,520 bytes a second at 10 bit times a byte, of which a full packet carries 200 in
// every 201). The camera's packets, its replies and the host's acknowledges all take their
// time on the line, so stop-and-wait with a 3-byte CMD_ACK per packet can reach at most
// 201 / 204 = 98.5 % of it; whatever the two sides add in turnaround shows as the rest.
//
// Each row also reports the share of that turnaround which is the pseudo-terminal's own
// delivery, measured in the same run on a second pseudo-terminal (pty_round_trip.h):
//
//   pty_round_trip_us  the median round trip of 23 bytes one way and 3 back on a bare
//                      pseudo-terminal, both ends blocking in poll()
//   turnarounds        how often per run the host sent something and then read the camera's
//                      answer (each packet's acknowledge, each command), counted on the link
//   ratio_without_pty  payload / (seconds - turnarounds x pty_round_trip) / 11,462.7: the
//                      figure if every turnaround were shorter by the pseudo-terminal's round
//                      trip, as on a serial line that hands its bytes over without that delay
//
// ratio_to_limit stays the measured figure; ratio_without_pty only shows what part of the gap
// to the limit the pseudo-terminal itself accounts for.
//
//   BM_DpcmPhotoDownload    one DPCM-coded photo: the request and its three blocks
//   BM_PackedPhotoDownload  one 6-bit packed photo (mode 16) likewise
//   BM_IndexOf32Records     Load Index as the command runs it: ping, colour gains, the index
//                           block of 32 records and their thumbnails
#include "camera_commands.h"
#include "camera_window.h"
#include "czel_comm.h"
#include "data_request.h"
#include "image_block.h"
#include "index_download.h"
#include "main_window_state.h"
#include "photo_store.h"
#include "pty_round_trip.h"
#include "quiet_camera_side.h"
#include "run_benchmarks.h"
#include "transfer_host.h"
#include "turnaround_count.h"
#include "unattended_ui.h"
#include "vcam_process.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>
#include <optional>

namespace {

constexpr int kBaud = 115200;
// The payload a full packet line carries: 11,520 bytes a second, 200 of every 201 of them.
constexpr double kPayloadLimit = kBaud / 10.0 * 200.0 / 201.0; // 11,462.7 bytes a second
constexpr int kIndexRecords = 32;
constexpr std::uint8_t kDpcmPosition = 0;   // mode 0
constexpr std::uint8_t kPackedPosition = 1; // mode 16

// Answers every question with No or Cancel and shows nothing: the benchmark times the line.
class QuietUi final : public UnattendedUi {
public:
    int messages = 0;
    void message(const QString&, const QString&) override { ++messages; }
};

// The rates of the whole run, and the pseudo-terminal's share measured right after it.
void reportRate(benchmark::State& state, double bytes, double seconds, std::uint64_t turnarounds) {
    const double runs = double(state.iterations());
    state.counters["payload_bytes"] = bytes / runs;
    state.counters["bytes_per_second"] = bytes / seconds;
    state.counters["ratio_to_limit"] = bytes / seconds / kPayloadLimit;
    state.counters["turnarounds"] = double(turnarounds) / runs;
    const auto roundTrip = bench::measurePtyRoundTrip();
    if (!roundTrip) {
        state.SkipWithError("no second pseudo-terminal for the round trip");
        return;
    }
    const double tripSeconds = std::chrono::duration<double>(*roundTrip).count();
    state.counters["pty_round_trip_us"] = tripSeconds * 1e6;
    state.counters["ratio_without_pty"] =
        bytes / (seconds - double(turnarounds) * tripSeconds) / kPayloadLimit;
}

// Each benchmark runs lumetta-vcam on a pseudo-terminal, paced like a real line, for its life:
// 32 photos, the first DPCM-coded (mode 0), the second packed (mode 16).
void photoDownload(benchmark::State& state, std::uint8_t position) {
    const test_support::VcamProcess camera(
        {QStringLiteral("--baud"), QString::number(kBaud), QStringLiteral("--count"),
         QString::number(kIndexRecords), QStringLiteral("--modes"), QStringLiteral("0,16")});
    CZelComm port;
    bench::TurnaroundCountingLink link(port);
    if (!camera.started() || !link.SetComm(camera.path(), kBaud)) {
        state.SkipWithError("the virtual camera did not start");
        return;
    }
    test_support::QuietHost host;
    double bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!RequestPhoto(link, position)) {
            state.SkipWithError("the camera refused the photo");
            return;
        }
        for (int k = 0; k < 3; ++k) {
            const ReceivedBlock block = ReceiveImageBlock(link, host);
            if (!block.data) {
                state.SkipWithError("a block was lost");
                return;
            }
            benchmark::DoNotOptimize(block.data.get());
            bytes += block.size;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    reportRate(state, bytes, seconds, link.takeTurnarounds());
}

void BM_DpcmPhotoDownload(benchmark::State& state) {
    photoDownload(state, kDpcmPosition);
}

void BM_PackedPhotoDownload(benchmark::State& state) {
    photoDownload(state, kPackedPosition);
}

void BM_IndexOf32Records(benchmark::State& state) {
    const test_support::VcamProcess camera(
        {QStringLiteral("--baud"), QString::number(kBaud), QStringLiteral("--count"),
         QString::number(kIndexRecords), QStringLiteral("--modes"), QStringLiteral("0,16")});
    if (!camera.started()) {
        state.SkipWithError("the virtual camera did not start");
        return;
    }
    qputenv("LUMETTA_COM1", camera.path().toLocal8Bit());
    CZelComm port;
    bench::TurnaroundCountingLink link(port);
    PhotoStore store;
    MainWindowState windowState;
    ColorParameter params = kDefaultColorParameter;
    QuietUi ui;
    test_support::QuietHost host;
    test_support::QuietWindow window;
    CameraCommands commands{link, store, windowState, params, ui, host, window};
    commands.setPingPorts({1});
    onMainWindowCreated(windowState, false);
    double bytes = 0;
    double seconds = 0;
    std::uint64_t turnarounds = 0;
    for (auto _ : state) {
        link.takeTurnarounds(); // what happened outside the command is not timed
        const auto start = std::chrono::steady_clock::now();
        const CommandReport report = commands.OnLoadIndex();
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        turnarounds += link.takeTurnarounds();
        if (report.end != CommandEnd::Done || store.photoCount != kIndexRecords) {
            state.SkipWithError("the index did not arrive whole");
            return;
        }
        bytes += double(kIndexRecords) * kIndexRecordBytes;
    }
    reportRate(state, bytes, seconds, turnarounds);
}

BENCHMARK(BM_DpcmPhotoDownload)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_PackedPhotoDownload)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BM_IndexOf32Records)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The link and the camera's process want the application object, though no event loop
    // runs: the transfer is synchronous, as inside a command.
    QCoreApplication app(argc, argv);
    return bench::runBenchmarks(argc, argv);
}
