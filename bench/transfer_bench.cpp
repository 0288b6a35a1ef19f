// One photo from the virtual camera through the real link at a paced 115200 baud: the request
// and its three blocks (green half-plane, red and blue quarter-planes of a 640 x 480 photo),
// reported as the share of the line's limit (11,520 bytes a second) that reached the program.
// Stop-and-wait costs a command frame per packet and the turn-around of both sides; a link
// that waited out its read interval after every packet would show here at once.
#include "czel_comm.h"
#include "data_request.h"
#include "image_block.h"
#include "transfer_host.h"
#include "vcam_process.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdint>

namespace {

constexpr int kBaud = 115200;
constexpr double kLineBytesPerSecond = kBaud / 10.0; // 10 bit times a byte: 11,520

// No window: nothing to dispatch, never cancelled.
class QuietHost : public TransferHost {
public:
    void dispatchPending() override {}
    bool cancelRequested() const override { return false; }
    void clearCancel() override {}
    void progressStart() override {}
    void progressSet(int) override {}
    void progressClose() override {}
};

void BM_PhotoTransferAt115200(benchmark::State& state) {
    // The virtual camera paced like a real line, for the benchmark's life.
    test_support::VcamProcess camera({QStringLiteral("--baud"), QString::number(kBaud),
                                      QStringLiteral("--count"), QStringLiteral("1")});
    CZelComm link;
    if (!camera.started() || !link.SetComm(camera.path(), kBaud)) {
        state.SkipWithError("the virtual camera did not start");
        return;
    }
    QuietHost host;
    double bytes = 0;
    double seconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::uint32_t error = 0;
        if (!RequestPhoto(link, 0, error)) {
            state.SkipWithError("the camera refused the photo");
            return;
        }
        for (int k = 0; k < 3; ++k) {
            std::uint32_t size = 0;
            const auto block = ReceiveImageBlock(link, host, size, error);
            if (!block) {
                state.SkipWithError("a block was lost");
                return;
            }
            benchmark::DoNotOptimize(block.get());
            bytes += size;
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["photo_bytes"] = bytes / double(state.iterations());
    state.counters["bytes_per_second"] = bytes / seconds;
    state.counters["share_of_line"] = bytes / seconds / kLineBytesPerSecond;
}

BENCHMARK(BM_PhotoTransferAt115200)->Iterations(2)->Unit(benchmark::kSecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    // The link and the camera's process want the application object, though no event loop
    // runs: the transfer is synchronous, as inside a command.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
