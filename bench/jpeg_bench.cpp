// The imaging layer's JPEG encoding and decoding of a 640 x 480 photo, each beside TurboJPEG's
// own call on the same buffer with the same settings. The *Ratio benchmarks run the layer's call
// and the bare TurboJPEG call alternately in one loop and report their time ratio as the counter
// "layer_over_turbojpeg" (1.00 = no cost added by the layer).
#include "imaging.h"

#include <turbojpeg.h>

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Both the layer's calls and the bare TurboJPEG calls take the picture size from these constants,
// so the two sides always work on the same 307,200 pixels.
constexpr int kWidth = 640;
constexpr int kHeight = 480;

// A photo-like picture: gradients in every channel, a ripple and fine texture, bottom row first
// as the program holds photos.
imaging::ImagingBitmap makePhoto() {
    const qsizetype rowBytes = CDibImage::RowBytes(kWidth, 24);
    auto* pixels =
        static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(rowBytes * kHeight)));
    // The fixed seed gives the same texture in every run, so the coded size and the work stay
    // comparable. The unsigned arithmetic wraps modulo 2^32 by design.
    std::uint32_t noise = 12345;
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            noise = noise * 1103515245u + 12345u;
            const double ripple = 40.0 * std::sin(x / 23.0) * std::cos(y / 17.0);
            // Bits 16 to 19 are used because the lowest bits of such a generator repeat after a
            // few steps. Grain runs from -7.5 to 7.5, centred on zero.
            const double grain = static_cast<double>((noise >> 16) & 15) - 7.5;
            std::uint8_t* p = pixels + y * rowBytes + 3 * x;
            // Bytes are stored blue, green, red, the order TJPF_BGR names below. The clamp matters
            // because converting an out-of-range double to a byte is undefined: near the last row
            // green can reach about 60 + 150 + 40 + 7.5 = 257.
            p[0] = static_cast<std::uint8_t>(
                std::fmin(255.0, std::fmax(0.0, 40.0 + 170.0 * x / kWidth + ripple + grain)));
            p[1] = static_cast<std::uint8_t>(
                std::fmin(255.0, std::fmax(0.0, 60.0 + 150.0 * y / kHeight - ripple + grain)));
            p[2] = static_cast<std::uint8_t>(std::fmin(
                255.0, std::fmax(0.0, 200.0 - 120.0 * (x + y) / (kWidth + kHeight) + grain)));
        }
    }
    imaging::ImagingBitmap bitmap;
    // The malloc'd buffer is handed over here and not freed in this function. Row y = 0 of the
    // loop is the bottom row of the picture.
    bitmap.adopt(pixels, kWidth, kHeight, 24, imaging::RowOrder::BottomRowFirst);
    return bitmap;
}

const imaging::ImagingBitmap& photo() {
    static const imaging::ImagingBitmap bitmap = makePhoto();
    return bitmap;
}

// Coded once on first use and then kept, so both decoders read identical bytes.
const QByteArray& photoJpeg() {
    static const QByteArray jpeg = [] {
        QByteArray bytes;
        if (!imaging::encodeJpeg(photo(), bytes).ok()) {
            std::abort();
        }
        return bytes;
    }();
    return jpeg;
}

// Quality and subsampling for the bare call come from the layer's own save values, so a change
// there reaches both sides of the comparison.
imaging::JpegEncoderSettings settings() {
    imaging::JpegEncoderSettings s;
    if (!imaging::jpegEncoderSettings(imaging::kJpegSaveValues, s)) {
        std::abort();
    }
    return s;
}

// TurboJPEG's own calls, with one handle kept for the whole run.
struct TurboJpeg {
    tjhandle compressor = tjInitCompress();
    tjhandle decompressor = tjInitDecompress();
    // Holds 640 * 3 * 480 = 921,600 bytes in rows without padding, and is reused by every decode.
    std::uint8_t* decoded =
        static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(kWidth) * 3 * kHeight));
    ~TurboJpeg() {
        tjDestroy(compressor);
        tjDestroy(decompressor);
        std::free(decoded);
    }

    void encode(const imaging::JpegEncoderSettings& s) {
        const imaging::ImagingBitmap& bitmap = photo();
        // A null pointer with size 0 makes TurboJPEG allocate the output itself, which is why it
        // must go back through tjFree.
        unsigned char* out = nullptr;
        unsigned long size = 0;
        const int subsampling =
            s.subsampling == imaging::ChromaSubsampling::None444 ? TJSAMP_444 : TJSAMP_420;
        // TJFLAG_BOTTOMUP matches the photo's row order; without it the picture would be coded
        // upside down.
        if (tjCompress2(compressor, bitmap.pixels(), kWidth, static_cast<int>(bitmap.rowBytes()),
                        kHeight, TJPF_BGR, &out, &size, subsampling, s.quality,
                        TJFLAG_BOTTOMUP) != 0) {
            std::abort();
        }
        benchmark::DoNotOptimize(out);
        tjFree(out);
    }
    void decode() {
        const QByteArray& jpeg = photoJpeg();
        // Flags of 0 write the top row first, the same order layerDecode asks for.
        if (tjDecompress2(decompressor, reinterpret_cast<const unsigned char*>(jpeg.constData()),
                          static_cast<unsigned long>(jpeg.size()), decoded, kWidth, kWidth * 3,
                          kHeight, TJPF_BGR, 0) != 0) {
            std::abort();
        }
        benchmark::DoNotOptimize(decoded);
    }
};

// The output array is new on every call, so its allocation counts towards the layer's time, as
// TurboJPEG's own allocation does in encode.
void layerEncode() {
    QByteArray jpeg;
    if (!imaging::encodeJpeg(photo(), jpeg).ok()) {
        std::abort();
    }
    benchmark::DoNotOptimize(jpeg.constData());
}

void layerDecode() {
    imaging::ImagingBitmap bitmap;
    if (!imaging::decodeJpeg(photoJpeg(), bitmap, imaging::RowOrder::TopRowFirst,
                             QStringLiteral("photo"))
             .ok()) {
        std::abort();
    }
    benchmark::DoNotOptimize(bitmap.pixels());
}

using Clock = std::chrono::steady_clock;

// One clock reading ends the layer's interval and starts the bare call's, and alternating them
// spreads machine load over both sums. The benchmark's own reported time covers both calls
// together.
template <typename Layer, typename Own>
void runRatio(benchmark::State& state, Layer layer, Own own) {
    double layerSeconds = 0.0;
    double ownSeconds = 0.0;
    for (auto _ : state) {
        const auto t0 = Clock::now();
        layer();
        const auto t1 = Clock::now();
        own();
        const auto t2 = Clock::now();
        layerSeconds += std::chrono::duration<double>(t1 - t0).count();
        ownSeconds += std::chrono::duration<double>(t2 - t1).count();
    }
    // This is a ratio of totals, not a mean of ratios: layer times of 2 and 6 ms against 1 and 6
    // ms give 8 / 7 = 1.14, so one short outlier weighs little.
    state.counters["layer_over_turbojpeg"] = layerSeconds / ownSeconds;
    state.counters["layer_ms"] = 1e3 * layerSeconds / static_cast<double>(state.iterations());
    state.counters["turbojpeg_ms"] = 1e3 * ownSeconds / static_cast<double>(state.iterations());
}

void BM_JpegEncodeRatio(benchmark::State& state) {
    // The handles are created before the loop and destroyed after it, so neither step is timed.
    TurboJpeg own;
    const imaging::JpegEncoderSettings s = settings();
    runRatio(state, layerEncode, [&] { own.encode(s); });
}
BENCHMARK(BM_JpegEncodeRatio)->Unit(benchmark::kMillisecond);

void BM_JpegDecodeRatio(benchmark::State& state) {
    TurboJpeg own;
    runRatio(state, layerDecode, [&] { own.decode(); });
}
BENCHMARK(BM_JpegDecodeRatio)->Unit(benchmark::kMillisecond);

void BM_JpegEncodeLayer(benchmark::State& state) {
    for (auto _ : state) {
        layerEncode();
    }
    // An item is one pixel, so the reported rate is pixels per second.
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_JpegEncodeLayer)->Unit(benchmark::kMillisecond);

void BM_JpegDecodeLayer(benchmark::State& state) {
    for (auto _ : state) {
        layerDecode();
    }
    state.SetItemsProcessed(state.iterations() * kWidth * kHeight);
}
BENCHMARK(BM_JpegDecodeLayer)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
