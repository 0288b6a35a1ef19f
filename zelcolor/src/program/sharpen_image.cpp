// SharpenImage: one sharpening pass over the luminance of an interleaved picture (blue, green,
// red), with the chroma carried through the conversion round trip.
//
// The picture's own pixels stay untouched until a row is converted back, so its chroma need not
// be kept: Cr and Cb are computed again from each pixel (the same kernels, the same bytes) as
// the row is converted back. The work is then the luminance plane and one row of sharpened
// luminance a band, reused from pass to pass by sharpenImageTimes; the conversions run on
// chunks of a row staged in small planes on the stack, so that they are the pipeline's
// whole-plane kernels and vectorise as those do.
#include "color_steps.h"
#include "zelcolor_internal.h"
#include "zelcolor_program.h"

#include <algorithm>
#include <cstdlib>

using namespace zelcolor;

namespace {

// Pixels converted at a time (six staging planes of this many bytes on the stack).
constexpr std::size_t kChunk = 2048;

// Runs the sweep's tasks in order on the calling thread.
class InOrder final : public SweepRunner {
public:
    void run(int count, const SweepTask& task) override {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
    }
};

// Y of `count` pixels into `luma`.
void lumaOf(const unsigned char* pixels, std::size_t count, unsigned char* luma) {
    unsigned char b[kChunk], g[kChunk], r[kChunk], cr[kChunk], cb[kChunk];
    for (std::size_t i = 0; i < count; i += kChunk) {
        const std::size_t m = std::min(kChunk, count - i);
        splitPlanes(pixels + 3 * i, m, b, g, r);
        (void)RgbToYccSum(r, g, b, luma + i, cr, cb, m);
    }
}

// `count` pixels converted back with the sharpened Y `sharpened`, their Cr and Cb computed
// again from the pixels themselves.
void convertBack(unsigned char* pixels, std::size_t count, const unsigned char* sharpened) {
    unsigned char b[kChunk], g[kChunk], r[kChunk], y[kChunk], cr[kChunk], cb[kChunk];
    for (std::size_t i = 0; i < count; i += kChunk) {
        const std::size_t m = std::min(kChunk, count - i);
        splitPlanes(pixels + 3 * i, m, b, g, r);
        (void)RgbToYccSum(r, g, b, y, cr, cb, m);
        YccToRgb(cr, sharpened + i, cb, r, g, b, m);
        mergePlanes(b, g, r, m, pixels + 3 * i);
    }
}

} // namespace

namespace zelcolor {

int sharpenImageTimes(unsigned char* pixels, int width, int height, float threshold, float factor,
                      float addUp, int times, SweepRunner* sweeps) {
    const std::size_t n = planeSize(width, height);
    if (n == 0 || times <= 0) {
        return 1;
    }
    if (pixels == nullptr) {
        return 0;
    }
    InOrder inOrder;
    SweepRunner& runner = sweeps != nullptr ? *sweeps : inOrder;
    const std::size_t w = static_cast<std::size_t>(width);
    const int bands = std::min(height, kMaxColourBands);
    // The luminance plane, then one row of sharpened luminance for each band.
    auto* work = static_cast<unsigned char*>(std::malloc(n + static_cast<std::size_t>(bands) * w));
    if (work == nullptr) {
        return 0;
    }
    unsigned char* luma = work;
    const SharpenSettings settings{threshold, factor, addUp};
    const auto edge = [&](int k) {
        return static_cast<int>(static_cast<long long>(height) * k / bands);
    };
    for (int pass = 0; pass < times; ++pass) {
        runner.run(bands, [&](int k) {
            const std::size_t first = static_cast<std::size_t>(edge(k)) * w;
            const std::size_t end = static_cast<std::size_t>(edge(k + 1)) * w;
            lumaOf(pixels + 3 * first, end - first, luma + first);
        });
        runner.run(bands, [&](int k) {
            unsigned char* row = work + n + static_cast<std::size_t>(k) * w;
            for (int y = edge(k); y < edge(k + 1); ++y) {
                SharpenPassBand(luma, row, width, height, y, y + 1, settings);
                convertBack(pixels + 3 * static_cast<std::size_t>(y) * w, w, row);
            }
        });
    }
    std::free(work);
    return 1;
}

} // namespace zelcolor

extern "C" int SharpenImage(unsigned char* pixels, int width, int height, float threshold,
                            float factor, float addUp) {
    return zelcolor::sharpenImageTimes(pixels, width, height, threshold, factor, addUp, 1);
}
