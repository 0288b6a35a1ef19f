// The chroma steps of the pipeline: SuppressChroma (fading colour out in the darkest and
// brightest areas), SmoothChroma (a 3 x 3 blur of a colour difference plane) and
// HueSaturation (turning and scaling the colour point in 18 hue sectors).
#include "color_steps.h"
#include "zelcolor_internal.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace zelcolor {
namespace {

// ---- SuppressChroma ---------------------------------------------------------------------

// What one band does to the colour differences of a pixel with a given luminance.
enum class Fade : unsigned char { Keep, Neutral, Scale };

struct FadeRule {
    Fade fade = Fade::Keep;
    double factor = 1.0;
};

// f = (y - low) / (high - low), the differences taken without int overflow so that any pair
// the settings file holds is safe.
double bandFraction(long long numerator, long long denominator) {
    return static_cast<double>(numerator) / static_cast<double>(denominator);
}

// (value - 128) x f + 128, stored by the byte rule.
inline unsigned char fadeToward128(unsigned char value, double factor) {
    return storeByte((value - 128) * factor + 128.0);
}

inline unsigned char applyFade(unsigned char value, const FadeRule& rule) {
    switch (rule.fade) {
    case Fade::Keep:
        return value;
    case Fade::Neutral:
        return 128;
    case Fade::Scale:
        return fadeToward128(value, rule.factor);
    }
    return value;
}

// ---- SmoothChroma -----------------------------------------------------------------------

// 0.112 (v - 128) + 0.111 x neighbourSum + 128, where neighbourSum is the sum of n - 128 over
// the eight neighbours.
inline unsigned char smoothSample(int v, int neighbourSum) {
    return toByteBounded(0.112 * (v - 128) + 0.111 * neighbourSum + 128.0);
}

// The neighbour sum at (row, col) when some neighbours may lie outside the plane; those count
// as the centre sample itself.
int borderNeighbourSum(const unsigned char* in, int width, int height, int row, int col) {
    const int v = in[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                     static_cast<std::size_t>(col)];
    int sum = 0;
    for (int dr = -1; dr <= 1; ++dr) {
        for (int dc = -1; dc <= 1; ++dc) {
            if (dr == 0 && dc == 0) {
                continue;
            }
            const int r = row + dr;
            const int c = col + dc;
            int n = v;
            if (r >= 0 && r < height && c >= 0 && c < width) {
                n = in[static_cast<std::size_t>(r) * static_cast<std::size_t>(width) +
                       static_cast<std::size_t>(c)];
            }
            sum += n - 128;
        }
    }
    return sum;
}

// ---- HueSaturation ----------------------------------------------------------------------

// Degrees per radian and radians per degree as the colour correction has them. Neither is the
// double nearest 180 / pi or pi / 180, and the results depend on both, so they stay as they are.
constexpr double kDegreesPerRadian = 57.29578;
constexpr double kRadiansPerDegree = 0.01745329237161969;

// A computed entry of the pair table carries this bit, so that 0 means "not yet computed".
constexpr std::uint32_t kKnown = 0x10000;

} // namespace

void SuppressChroma(const unsigned char* luma, unsigned char* cr, unsigned char* cb, std::size_t n,
                    const ChromaBands& bands) {
    // An empty band is replaced by a fixed one: 0..50 for the dark fade, 200..255 for the
    // bright one.
    int low1 = bands.yLow1;
    int high1 = bands.yHigh1;
    if (high1 <= low1) {
        low1 = 0;
        high1 = 50;
    }
    int low2 = bands.yLow2;
    int high2 = bands.yHigh2;
    if (high2 <= low2) {
        low2 = 200;
        high2 = 255;
    }
    // The two fades depend on the luminance byte only: work them out for all 256 values.
    FadeRule dark[256];
    FadeRule bright[256];
    bool touched[256];
    for (int y = 0; y < 256; ++y) {
        if (y < low1) {
            dark[y].fade = Fade::Neutral;
        } else if (y <= high1) {
            dark[y].fade = Fade::Scale;
            dark[y].factor = bandFraction(static_cast<long long>(y) - low1,
                                          static_cast<long long>(high1) - low1);
        }
        if (y >= low2) {
            if (y > high2) {
                bright[y].fade = Fade::Neutral;
            } else {
                bright[y].fade = Fade::Scale;
                bright[y].factor = bandFraction(static_cast<long long>(high2) - y,
                                                static_cast<long long>(high2) - low2);
            }
        }
        touched[y] = dark[y].fade != Fade::Keep || bright[y].fade != Fade::Keep;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned char y = luma[i];
        if (!touched[y]) {
            continue;
        }
        // The dark fade is stored by the byte rule before the bright fade reads it.
        cr[i] = applyFade(applyFade(cr[i], dark[y]), bright[y]);
        cb[i] = applyFade(applyFade(cb[i], dark[y]), bright[y]);
    }
}

void SmoothChroma(const unsigned char* in, unsigned char* out, int width, int height) {
    SmoothChromaRows(in, out, width, height, 0, height);
}

ZELCOLOR_WIDE_KERNEL void SmoothChromaRows(const unsigned char* in, unsigned char* out, int width,
                                           int height, int rowBegin, int rowEnd) {
    if (width <= 0 || height <= 0) {
        return;
    }
    rowBegin = rowBegin < 0 ? 0 : rowBegin;
    rowEnd = rowEnd > height ? height : rowEnd;
    const std::size_t w = static_cast<std::size_t>(width);
    for (int row = rowBegin; row < rowEnd; ++row) {
        const std::size_t base = static_cast<std::size_t>(row) * w;
        const bool inner = row > 0 && row + 1 < height;
        if (!inner || width < 3) {
            for (int col = 0; col < width; ++col) {
                out[base + static_cast<std::size_t>(col)] =
                    smoothSample(in[base + static_cast<std::size_t>(col)],
                                 borderNeighbourSum(in, width, height, row, col));
            }
            continue;
        }
        out[base] = smoothSample(in[base], borderNeighbourSum(in, width, height, row, 0));
        const unsigned char* up = in + base - w;
        const unsigned char* cur = in + base;
        const unsigned char* down = in + base + w;
        for (std::size_t x = 1; x + 1 < w; ++x) {
            const int sum = up[x - 1] + up[x] + up[x + 1] + cur[x - 1] + cur[x + 1] + down[x - 1] +
                            down[x] + down[x + 1] - 8 * 128;
            out[base + x] = smoothSample(cur[x], sum);
        }
        out[base + w - 1] =
            smoothSample(in[base + w - 1], borderNeighbourSum(in, width, height, row, width - 1));
    }
}

unsigned hueSaturationOf(int cr, int cb, const double* hue, const double* saturation) {
    const int x = cr - 128;
    const int y = cb - 128;
    const double radius = std::sqrt(static_cast<double>(x * x + y * y));
    double angle = std::atan2(static_cast<double>(y), static_cast<double>(x)) * kDegreesPerRadian;
    if (y < 0) {
        angle += 360.0;
    }
    // The sector is the number of the thresholds 20, 40, ..., 340 the angle reaches, so an
    // angle of exactly 20 already lies in sector 1.
    int sector = 0;
    for (int threshold = 20; threshold <= 340; threshold += 20) {
        if (angle >= threshold) {
            ++sector;
        }
    }
    double turned = angle + hue[sector];
    if (turned < 0.0) {
        turned += 360.0;
    } else if (turned > 360.0) {
        turned -= 360.0;
    }
    const double scaled = radius * saturation[sector];
    const unsigned newCr = storeByte(scaled * std::cos(turned * kRadiansPerDegree) + 128.0);
    const unsigned newCb = storeByte(scaled * std::sin(turned * kRadiansPerDegree) + 128.0);
    return newCr << 8 | newCb;
}

namespace {

// The pair table of HueSaturation, kept from one call to the next while the hue and
// saturation tables stay the same: a series of photos developed with one parameter set then
// works out each (Cr, Cb) pair once in all, not once per photo.
//
// An entry is a pure function of its pair and of the 36 table values, so a table built for
// settings with the same bits gives the very bytes a fresh one would: the settings are
// compared bit for bit (so that a NaN or a signed zero never passes for another value), and
// any difference empties the table. Each thread keeps its own table, so callers on several
// threads never share one, and it is released when its thread ends.
struct PairTable {
    double hue[18];
    double saturation[18];
    std::uint32_t entries[65536];
};

thread_local std::unique_ptr<PairTable> pairTable;

// The calling thread's pair table, emptied unless it was built for these settings; null when
// no memory can be had for it.
PairTable* pairTableFor(const double* hue, const double* saturation) {
    if (!pairTable) {
        pairTable.reset(new (std::nothrow) PairTable);
        if (!pairTable) {
            return nullptr;
        }
        std::memcpy(pairTable->hue, hue, sizeof pairTable->hue);
        std::memcpy(pairTable->saturation, saturation, sizeof pairTable->saturation);
        std::memset(pairTable->entries, 0, sizeof pairTable->entries);
        return pairTable.get();
    }
    PairTable& table = *pairTable;
    if (std::memcmp(table.hue, hue, sizeof table.hue) != 0 ||
        std::memcmp(table.saturation, saturation, sizeof table.saturation) != 0) {
        std::memcpy(table.hue, hue, sizeof table.hue);
        std::memcpy(table.saturation, saturation, sizeof table.saturation);
        std::memset(table.entries, 0, sizeof table.entries);
    }
    return &table;
}

} // namespace

void HueSaturation(unsigned char* cr, unsigned char* cb, std::size_t n, const double* hue,
                   const double* saturation) {
    if (n == 0) {
        return;
    }
    // The result depends only on the pair (Cr, Cb). A photo holds far fewer distinct pairs
    // than pixels, so each pair is worked out once, the first time it occurs, and looked up
    // after that. Without the table every pixel is worked out on its own.
    PairTable* table = pairTableFor(hue, saturation);
    if (table == nullptr) {
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned pair = hueSaturationOf(cr[i], cb[i], hue, saturation);
            cr[i] = static_cast<unsigned char>(pair >> 8);
            cb[i] = static_cast<unsigned char>(pair & 0xFF);
        }
        return;
    }
    std::uint32_t* known = table->entries;
    for (std::size_t i = 0; i < n; ++i) {
        const unsigned key = static_cast<unsigned>(cr[i]) << 8 | cb[i];
        std::uint32_t entry = known[key];
        if (entry == 0) {
            entry = kKnown | hueSaturationOf(cr[i], cb[i], hue, saturation);
            known[key] = entry;
        }
        cr[i] = static_cast<unsigned char>(entry >> 8);
        cb[i] = static_cast<unsigned char>(entry & 0xFF);
    }
}

} // namespace zelcolor
