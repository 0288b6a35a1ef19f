// Times the photo development the download runs (photo_develop.h) on a 640 x 480 frame:
// decoding the three DPCM blocks, FixG, the three interpolations, ColorProcess with the default
// parameter set (mode N), the mirroring and the interleaving into blue, green, red, both as a
// whole (the module's own run) and stage by stage, and the main steps inside ColorProcess. Every
// benchmark reports megapixels of the photo per second.
//
// The DPCM blocks are made by a small encoder of the camera's code: it codes a synthetic
// sensor mosaic with the difference nearest to each sample, so the blocks hold every code a
// photo needs and decode to a plausible picture.
#include "color_parameter.h"
#include "color_reference.h"
#include "color_steps.h"
#include "photo_develop.h"
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <random>
#include <vector>

namespace {

constexpr int kWidth = 640;
constexpr int kHeight = 480;
constexpr std::size_t kPixels = static_cast<std::size_t>(kWidth) * kHeight;

using Bytes = std::vector<unsigned char>;

// ---- A DPCM encoder for the camera's code ---------------------------------------------------

struct Code {
    int difference;
    unsigned bits;
    int length;
};

// The camera's 14 codes (bits in reading order).
constexpr Code kCodes[] = {
    {-2, 0b00, 2},
    {6, 0b01, 2},
    {2, 0b10, 2},
    {-6, 0b110, 3},
    {11, 0b1110, 4},
    {-11, 0b11110, 5},
    {20, 0b111110, 6},
    {-20, 0b1111110, 7},
    {45, 0b11111110, 8},
    {-45, 0b111111110, 9},
    {90, 0b1111111110, 10},
    {-90, 0b11111111110, 11},
    {180, 0b111111111110, 12},
    {-180, 0b111111111111, 12},
};

class BitWriter {
public:
    void put(unsigned bits, int length) {
        for (int i = length - 1; i >= 0; --i) {
            current_ = static_cast<unsigned char>(current_ << 1 | ((bits >> i) & 1u));
            if (++filled_ == 8) {
                bytes_.push_back(current_);
                current_ = 0;
                filled_ = 0;
            }
        }
    }
    Bytes finish() {
        if (filled_ > 0) {
            bytes_.push_back(static_cast<unsigned char>(current_ << (8 - filled_)));
        }
        bytes_.insert(bytes_.end(), 8, 0); // slack for a decoder that reads ahead
        return bytes_;
    }

private:
    Bytes bytes_;
    unsigned char current_ = 0;
    int filled_ = 0;
};

// Codes a plane with the decoder's own prediction (left neighbour in the first row, the
// sample above at the start of a row, else the mean of above-right-of-left and left), always
// choosing the difference that comes nearest to the sample.
Bytes encodeDpcm(const Bytes& plane, int width, int height) {
    BitWriter writer;
    std::vector<int> previous(static_cast<std::size_t>(width)), current(previous.size());
    int p = 0;
    for (int row = 0; row < height; ++row) {
        for (int c = 0; c < width; ++c) {
            const int target = plane[static_cast<std::size_t>(row) * width + c];
            const Code* best = &kCodes[0];
            for (const Code& code : kCodes) {
                if (std::abs(p + code.difference - target) <
                    std::abs(p + best->difference - target)) {
                    best = &code;
                }
            }
            writer.put(best->bits, best->length);
            const int v = p + best->difference;
            current[static_cast<std::size_t>(c)] = v;
            if (c == width - 1) {
                previous.swap(current);
                std::fill(current.begin(), current.end(), 0);
                p = previous[0];
            } else if (row == 0) {
                p = v;
            } else {
                p = static_cast<int>(0.5f * static_cast<float>(previous[c + 1]) +
                                     0.5f * static_cast<float>(v));
            }
        }
    }
    return writer.finish();
}

// A smooth synthetic scene with edges, sampled through the sensor mosaic into the green
// half-plane and the red and blue quarter-planes.
struct RawPhoto {
    Bytes green, red, blue; // the three sample sets
    Bytes greenBlock, redBlock, blueBlock;
};

double scene(int channel, int row, int col) {
    const double shade = 110 + 60 * std::sin(col * 0.013 + channel) * std::cos(row * 0.017);
    const bool disc = (col - 400) * (col - 400) + (row - 200) * (row - 200) < 90 * 90;
    return shade + (disc ? 50 + 20 * channel : 0) + ((col / 40 + row / 40) % 2) * 8;
}

RawPhoto makeRawPhoto() {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> grain(-3, 3);
    const auto sample = [&](int channel, int row, int col) {
        return zelcolor::storeByte(scene(channel, row, col) + grain(random));
    };
    const int half = kWidth / 2;
    RawPhoto raw;
    raw.green.resize(static_cast<std::size_t>(half) * kHeight);
    raw.red.resize(static_cast<std::size_t>(half) * (kHeight / 2));
    raw.blue.resize(raw.red.size());
    for (int r = 0; r < kHeight; ++r) {
        for (int j = 0; j < half; ++j) {
            raw.green[static_cast<std::size_t>(r) * half + j] =
                sample(1, r, r % 2 == 0 ? 2 * j : 2 * j + 1);
        }
    }
    for (int k = 0; k < kHeight / 2; ++k) {
        for (int j = 0; j < half; ++j) {
            raw.red[static_cast<std::size_t>(k) * half + j] = sample(0, 2 * k + 1, 2 * j);
            raw.blue[static_cast<std::size_t>(k) * half + j] = sample(2, 2 * k, 2 * j + 1);
        }
    }
    raw.greenBlock = encodeDpcm(raw.green, half, kHeight);
    raw.redBlock = encodeDpcm(raw.red, half, kHeight / 2);
    raw.blueBlock = encodeDpcm(raw.blue, half, kHeight / 2);
    return raw;
}

const RawPhoto& rawPhoto() {
    static const RawPhoto raw = makeRawPhoto();
    return raw;
}

// ---- The pipeline's stages ------------------------------------------------------------------

// The photo development the download runs, on the blocks above in mode 0 (DPCM, the N pair).
const develop::PhotoShape kShape{kWidth, kHeight, 0, {}};

develop::PhotoBlocks blocks() {
    const RawPhoto& raw = rawPhoto();
    develop::PhotoBlocks b;
    const Bytes* coded[3] = {&raw.greenBlock, &raw.redBlock, &raw.blueBlock};
    for (int k = 0; k < 3; ++k) {
        b.data[k] = coded[k]->data();
        b.size[k] = coded[k]->size();
    }
    return b;
}

// The six work planes of one photo, P0 to P5, as large as the download's, and the picture.
struct WorkPlanes {
    develop::WorkPlanes planes;
    std::uint8_t* p[6];
    Bytes result;
    WorkPlanes() : result(develop::pictureRowBytes(kWidth) * kHeight) {
        if (!planes.allocate(1024 * 768)) {
            std::abort();
        }
        for (int k = 0; k < 6; ++k) {
            p[k] = planes.plane(k);
            std::memset(p[k], 0, 1024 * 768);
        }
    }
    WorkPlanes(const WorkPlanes& other) : WorkPlanes() {
        for (int k = 0; k < 6; ++k) {
            std::memcpy(p[k], other.p[k], 1024 * 768);
        }
    }
    WorkPlanes& operator=(const WorkPlanes&) = delete;
    std::uint8_t* const* low() const { return p; }
    std::uint8_t* const* high() const { return p + 3; }
};

void decode(WorkPlanes& w) {
    const develop::PhotoBlocks b = blocks();
    for (int k = 0; k < 3; ++k) {
        develop::decodeDpcmBlock(b.data[k], b.size[k], w.p[k], kWidth / 2,
                                 develop::blockRows(k, kHeight));
    }
}

void interpolate(WorkPlanes& w, const ColorParameter& cp) {
    develop::interpolateMosaic(w.low(), w.high(), kWidth, kHeight, cp);
}

void colour(WorkPlanes& w, const ColorParameter& cp) {
    develop::colourProcess(w.high(), w.low(), kWidth, kHeight, cp,
                           develop::modeChoice(cp, kShape.lightMode));
}

// Every photo is mirrored left to right unless the user has set flipH: P0..P2 into P3..P5.
void orient(WorkPlanes& w) {
    std::uint8_t* current[3] = {w.p[0], w.p[1], w.p[2]};
    std::uint8_t* spare[3] = {w.p[3], w.p[4], w.p[5]};
    int width = kWidth;
    int height = kHeight;
    develop::orientPlanes(current, spare, width, height, kShape.orientation);
}

// Blue, green, red per pixel from the oriented planes (green P3, red P4, blue P5).
void assemble(WorkPlanes& w) {
    develop::interleaveBgr(w.high(), kWidth, kHeight, w.result.data());
}

void countPixels(benchmark::State& state) {
    state.counters["MP/s"] = benchmark::Counter(static_cast<double>(kPixels) / 1e6,
                                                benchmark::Counter::kIsIterationInvariantRate);
}

// ---- Benchmarks -----------------------------------------------------------------------------

// threads:0 is the download's development (the module's worker threads while the machine has
// cores to spare), threads:1 always on the workers, threads:2 on the calling thread alone. Real
// time: a threaded run's work is spread over threads.
void BM_WholePipeline(benchmark::State& state) {
    WorkPlanes w;
    const develop::PhotoBlocks b = blocks();
    const develop::DevelopOptions options{static_cast<develop::DevelopThreads>(state.range(0))};
    for (auto _ : state) {
        const develop::DevelopResult developed = develop::developPhoto(
            b, kShape, kDefaultColorParameter, w.planes, w.result.data(), nullptr, options);
        if (!developed.ok()) {
            state.SkipWithError("the photo did not develop");
            break;
        }
        benchmark::DoNotOptimize(w.result.data());
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_WholePipeline)
    ->ArgName("threads")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

void BM_Decode(benchmark::State& state) {
    WorkPlanes w;
    for (auto _ : state) {
        decode(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Decode)->Unit(benchmark::kMillisecond);

void BM_Interpolate(benchmark::State& state) {
    WorkPlanes w;
    decode(w);
    const WorkPlanes decoded = w;
    for (auto _ : state) {
        state.PauseTiming();
        std::memcpy(w.p[0], decoded.p[0], kPixels / 2); // FixG works in place
        state.ResumeTiming();
        interpolate(w, kDefaultColorParameter);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Interpolate)->Unit(benchmark::kMillisecond);

// ColorProcess uses its inputs as working space: each run starts again from the same
// interpolated planes.
template <typename Run> void timeColourStage(benchmark::State& state, Run run) {
    WorkPlanes w;
    decode(w);
    interpolate(w, kDefaultColorParameter);
    const WorkPlanes interpolated = w;
    for (auto _ : state) {
        state.PauseTiming();
        for (int k = 3; k < 6; ++k) {
            std::memcpy(w.p[k], interpolated.p[k], kPixels);
        }
        state.ResumeTiming();
        run(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}

void BM_Colour(benchmark::State& state) {
    timeColourStage(state, [](WorkPlanes& w) { colour(w, kDefaultColorParameter); });
}
BENCHMARK(BM_Colour)->Unit(benchmark::kMillisecond);

// The same step on the plain pipeline the tests hold the library against: formula by
// formula, without curves, pair table or histogram search.
void BM_ColourPlain(benchmark::State& state) {
    timeColourStage(state, [](WorkPlanes& w) {
        reference::colorProcess(w.p[3], w.p[4], w.p[5], w.p[0], w.p[1], w.p[2], kWidth, kHeight,
                                reference::Settings{});
    });
}
BENCHMARK(BM_ColourPlain)->Unit(benchmark::kMillisecond);

void BM_Orient(benchmark::State& state) {
    WorkPlanes w;
    for (auto _ : state) {
        orient(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Orient)->Unit(benchmark::kMicrosecond);

void BM_Assemble(benchmark::State& state) {
    WorkPlanes w;
    for (auto _ : state) {
        assemble(w);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Assemble)->Unit(benchmark::kMicrosecond);

// ---- Inside ColorProcess --------------------------------------------------------------------

// Three colour planes of the interpolated photo, and a Y, Cr, Cb conversion of them.
struct ColourPlanes {
    Bytes g, r, b, y, cr, cb, spare;
    ColourPlanes() {
        WorkPlanes w;
        decode(w);
        interpolate(w, kDefaultColorParameter);
        g.assign(w.p[3], w.p[3] + kPixels);
        r.assign(w.p[4], w.p[4] + kPixels);
        b.assign(w.p[5], w.p[5] + kPixels);
        y.resize(kPixels);
        cr.resize(kPixels);
        cb.resize(kPixels);
        spare.resize(kPixels);
        zelcolor::RgbToYcc(r.data(), g.data(), b.data(), y.data(), cr.data(), cb.data(), kPixels);
    }
};

void BM_Step_RgbToYcc(benchmark::State& state) {
    ColourPlanes c;
    for (auto _ : state) {
        benchmark::DoNotOptimize(zelcolor::RgbToYcc(c.r.data(), c.g.data(), c.b.data(), c.y.data(),
                                                    c.cr.data(), c.cb.data(), kPixels));
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_RgbToYcc)->Unit(benchmark::kMicrosecond);

void BM_Step_YccToRgb(benchmark::State& state) {
    ColourPlanes c;
    for (auto _ : state) {
        zelcolor::YccToRgb(c.cr.data(), c.y.data(), c.cb.data(), c.r.data(), c.spare.data(),
                           c.b.data(), kPixels);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_YccToRgb)->Unit(benchmark::kMicrosecond);

void BM_Step_EdgeEnhance(benchmark::State& state) {
    ColourPlanes c;
    const ColorParameter& p = kDefaultColorParameter;
    for (auto _ : state) {
        zelcolor::EdgeEnhance(c.y.data(), c.spare.data(), kWidth, kHeight,
                              {p.edgeThreshold, p.edgeFactor, p.edgeAddUp, p.edgeTPara});
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_EdgeEnhance)->Unit(benchmark::kMicrosecond);

void BM_Step_SmoothChroma(benchmark::State& state) {
    ColourPlanes c;
    for (auto _ : state) {
        zelcolor::SmoothChroma(c.cr.data(), c.spare.data(), kWidth, kHeight);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_SmoothChroma)->Unit(benchmark::kMicrosecond);

void BM_Step_HueSaturation(benchmark::State& state) {
    ColourPlanes c;
    Bytes cr = c.cr, cb = c.cb;
    for (auto _ : state) {
        state.PauseTiming();
        cr = c.cr;
        cb = c.cb;
        state.ResumeTiming();
        zelcolor::HueSaturation(cr.data(), cb.data(), kPixels, kDefaultColorParameter.hue,
                                kDefaultColorParameter.saturation);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_HueSaturation)->Unit(benchmark::kMicrosecond);

void BM_Step_HueSaturationPlain(benchmark::State& state) {
    ColourPlanes c;
    Bytes cr = c.cr, cb = c.cb;
    for (auto _ : state) {
        state.PauseTiming();
        cr = c.cr;
        cb = c.cb;
        state.ResumeTiming();
        reference::hueSaturation(cr.data(), cb.data(), kPixels, kDefaultColorParameter.hue,
                                 kDefaultColorParameter.saturation);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_HueSaturationPlain)->Unit(benchmark::kMicrosecond);

void BM_Step_SharpenPass(benchmark::State& state) {
    ColourPlanes c;
    const ColorParameter& p = kDefaultColorParameter;
    for (auto _ : state) {
        zelcolor::SharpenPass(c.y.data(), c.spare.data(), kWidth, kHeight,
                              {p.sharpenThreshold, p.sharpenFactor, p.sharpenAddUp});
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_SharpenPass)->Unit(benchmark::kMicrosecond);

void BM_Step_LiftTowardBase(benchmark::State& state) {
    ColourPlanes c;
    const ColorParameter& p = kDefaultColorParameter;
    // A strong lift, so that the search takes many tries.
    const zelcolor::LiftSettings lift{220.0, 1.0, p.yUp, p.yPercent};
    double mean = 0;
    for (unsigned char s : c.y) {
        mean += s;
    }
    mean /= kPixels;
    for (auto _ : state) {
        state.PauseTiming();
        c.spare = c.y;
        state.ResumeTiming();
        zelcolor::LiftTowardBase(c.spare.data(), kPixels, mean, lift);
        benchmark::ClobberMemory();
    }
    countPixels(state);
}
BENCHMARK(BM_Step_LiftTowardBase)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
