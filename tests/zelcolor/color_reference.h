// The colour pipeline written the plain way, formula by formula and plane by plane, with no
// tables, no fused passes and no shortcuts. The tests hold the library's fast forms against it.
#ifndef ZELCOLOR_TESTS_COLOR_REFERENCE_H
#define ZELCOLOR_TESTS_COLOR_REFERENCE_H

#include "color_parameter.h"
#include "zelcolor_program.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace reference {

using Plane = std::vector<unsigned char>;

// The byte rule: above 255 gives 255, below 0 gives 0, anything else truncated toward zero.
inline unsigned char store(double v) {
    if (v > 255.0) {
        return 255;
    }
    if (v < 0.0) {
        return 0;
    }
    return static_cast<unsigned char>(static_cast<int>(v));
}

// The single-precision twin of store: values reach it already rounded to float, which can move a
// truncated result by one level, so the two are not interchangeable. The value must not be NaN,
// because both comparisons would be false and the conversion to int undefined.
inline unsigned char storeFloat(float v) {
    if (v > 255.0f) {
        return 255;
    }
    if (v < 0.0f) {
        return 0;
    }
    return static_cast<unsigned char>(static_cast<int>(v));
}

// "0 when r <= 0, 255 when r >= 255, else truncated", the rule of the neighbourhood steps.
inline unsigned char storeFloatClosed(float r) {
    if (r <= 0.0f) {
        return 0;
    }
    if (r >= 255.0f) {
        return 255;
    }
    return static_cast<unsigned char>(static_cast<int>(r));
}

// Works in place and truncates to a byte on every call, so two gains in a row are not one gain
// with their product: 101 times 0.5 is stored as 50, and 50 times 2 gives 100, not 101.
inline void whiteBalance(unsigned char* p, std::size_t n, float gain) {
    for (std::size_t i = 0; i < n; ++i) {
        p[i] = storeFloat(static_cast<float>(p[i]) * gain);
    }
}

inline void gamma(unsigned char* p, std::size_t n, double x) {
    // An exponent of 1 skips the loop, because scaling down and up again could land just under a
    // whole number and lose a level to truncation.
    if (x == 1.0) {
        return;
    }
    for (std::size_t i = 0; i < n; ++i) {
        // The byte is scaled to 0..1, raised to x and scaled back, so exponents below 1 brighten:
        // with x = 0.5, 64 becomes 255 x 0.50098 = 127.7, stored as 127.
        p[i] = store(255.0 * std::pow(p[i] * 0.00392156862745098, x));
    }
}

// Returns the mean of the luminance plane along with filling the three outputs; n must not be 0,
// since the sum is divided by it. The outputs come as y, cr, cb, while yccToRgb takes its inputs
// as cr, y, cb.
inline double rgbToYcc(const unsigned char* r, const unsigned char* g, const unsigned char* b,
                       unsigned char* y, unsigned char* cr, unsigned char* cb, std::size_t n) {
    double sum = 0;
    for (std::size_t i = 0; i < n; ++i) {
        const double R = r[i], G = g[i], B = b[i];
        const double Y = 0.299 * R + 0.587 * G + 0.114 * B;
        // Chroma is centred on 128, the level of a grey. Pure red (255, 0, 0) gives Y = 76.2, Cb =
        // 85.2 and Cr = 255.5, stored as 76, 85 and 255.
        const double Cb = 0.5 * B - (0.331 * G + 0.168 * R) + 128;
        const double Cr = 0.5 * R - 0.419 * G - 0.081 * B + 128;
        y[i] = store(Y);
        cr[i] = store(Cr);
        cb[i] = store(Cb);
        // The mean is taken over the stored bytes, not the exact Y values, so it includes the
        // truncation; the gamma exponent and the lift derived from it depend on that.
        sum += y[i];
    }
    return sum / static_cast<double>(n);
}

inline void yccToRgb(const unsigned char* cr, const unsigned char* y, const unsigned char* cb,
                     unsigned char* r, unsigned char* g, unsigned char* b, std::size_t n) {
    for (std::size_t i = 0; i < n; ++i) {
        const double Y = y[i];
        // Y is copied first, so an output may share the y plane. But r is written before cr is
        // read again for green, and g before cb is read for blue, so r must not share a plane with
        // cr, nor g with cb. Going back from 76, 255 and 85 gives 254, 0 and 0.
        r[i] = store(Y + 1.402 * (cr[i] - 128));
        g[i] = store(Y - 0.344 * (cb[i] - 128) - 0.714 * (cr[i] - 128));
        b[i] = store(Y + 1.772 * (cb[i] - 128));
    }
}

// Sample (row, col), or `outside` when it lies outside the plane.
inline int at(const unsigned char* p, int w, int h, int row, int col, int outside) {
    if (row < 0 || row >= h || col < 0 || col >= w) {
        return outside;
    }
    return p[row * w + col];
}

// Adds a limited Laplacian response to samples lying on an edge in one direction only. Neighbours
// outside the plane take the centre's value, so the border adds no response of its own. in and out
// must be different planes, because neighbours are read after earlier samples are written.
inline void edgeEnhance(const unsigned char* in, unsigned char* out, int w, int h, float a, float b,
                        float c, float T) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int v = in[row * w + col];
            const int up = at(in, w, h, row - 1, col, v);
            const int down = at(in, w, h, row + 1, col, v);
            const int left = at(in, w, h, row, col - 1, v);
            const int right = at(in, w, h, row, col + 1, v);
            const float fv = static_cast<float>(v);
            const float sum = static_cast<float>(up + left + right + down);
            const float l = 4.0f * b * fv - b * sum;
            const float dH = static_cast<float>(std::abs(left - right));
            const float dV = static_cast<float>(std::abs(up - down));
            const float t = std::fabs(T);
            float r = fv;
            // Exactly one of the two differences must exceed t and the other stay below it. A
            // difference equal to t fails both forms, so such a sample is left as it is, as is one
            // with strong differences both ways.
            if (((dH < t && dV > t) || (dH > t && dV < t)) && std::fabs(l) >= std::fabs(a)) {
                float adj;
                // With a = 10 and c = 16, the limit is 26: l = 20 adds 20 - 10 = 10, while l = 30
                // adds only c - a = 6 and l = -30 subtracts 6. The gain therefore drops at the
                // limit instead of levelling off.
                if (std::fabs(l) >= std::fabs(a + c)) {
                    adj = a >= c ? 0.0f : (l > 0 ? c - a : -(c - a));
                } else {
                    adj = l > 0 ? std::fabs(l) - a : -(std::fabs(l) - a);
                }
                r = fv + adj;
            }
            out[row * w + col] = storeFloatClosed(r);
        }
    }
}

inline void suppressChroma(const unsigned char* yp, unsigned char* cr, unsigned char* cb,
                           std::size_t n, int lo1, int hi1, int lo2, int hi2) {
    // An empty or reversed band is replaced by a fixed one, 0..50 here and 200..255 below, which
    // also keeps the divisors hi1 - lo1 and hi2 - lo2 above 0.
    if (hi1 <= lo1) {
        lo1 = 0;
        hi1 = 50;
    }
    if (hi2 <= lo2) {
        lo2 = 200;
        hi2 = 255;
    }
    for (std::size_t i = 0; i < n; ++i) {
        const int y = yp[i];
        unsigned char* planes[2] = {cr + i, cb + i};
        for (unsigned char* v : planes) {
            if (y < lo1) {
                *v = 128;
            } else if (y <= hi1) {
                // The factor rises from 0 at lo1 to 1 at hi1. With the band 0..50 and y = 25 it is
                // 0.5, so a chroma of 200 becomes 72 x 0.5 + 128 = 164.
                const double f = static_cast<double>(y - lo1) / (hi1 - lo1);
                *v = store((*v - 128) * f + 128);
            }
            // This is a second test rather than an else: where the bands overlap, a sample is
            // faded twice, the second time from the byte the first fade stored.
            if (y >= lo2) {
                if (y > hi2) {
                    *v = 128;
                } else {
                    const double f = static_cast<double>(hi2 - y) / (hi2 - lo2);
                    *v = store((*v - 128) * f + 128);
                }
            }
        }
    }
}

inline void smoothChroma(const unsigned char* in, unsigned char* out, int w, int h) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int v = in[row * w + col];
            int sum = 0;
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr != 0 || dc != 0) {
                        sum += at(in, w, h, row + dr, col + dc, v) - 128;
                    }
                }
            }
            // The weights 0.112 and eight times 0.111 add up to 1, so a flat plane keeps its
            // level. A centre of 128 among eight neighbours of 138 gives 0.111 x 80 + 128 =
            // 136.88, stored as 136.
            const double r = 0.112 * (v - 128) + 0.111 * sum + 128;
            out[row * w + col] = r <= 0 ? 0 : (r >= 255 ? 255 : static_cast<unsigned char>(r));
        }
    }
}

// Treats each chroma pair as a point around (128, 128), with Cr along the x axis, then turns it by
// a hue offset in degrees and scales its radius. A grey has radius 0 and stays at 128 whatever the
// tables hold.
inline void hueSaturation(unsigned char* cr, unsigned char* cb, std::size_t n, const double* hue,
                          const double* sat) {
    for (std::size_t i = 0; i < n; ++i) {
        const double x = cr[i] - 128;
        const double y = cb[i] - 128;
        const double radius = std::sqrt(x * x + y * y);
        double angle = std::atan2(y, x) * 57.29578;
        if (y < 0) {
            angle += 360;
        }
        int k = 0;
        // Counts the boundaries the angle has reached, 17 in all, so k runs from 0 to 17 and both
        // tables need 18 entries. An angle of 90 passes 20, 40, 60 and 80 and picks entry 4.
        for (int th = 20; th <= 340; th += 20) {
            if (angle >= th) {
                ++k;
            }
        }
        double A = angle + hue[k];
        if (A < 0) {
            A += 360;
        }
        if (A > 360) {
            A -= 360;
        }
        const double nr = radius * sat[k];
        cr[i] = store(nr * std::cos(A * 0.01745329237161969) + 128);
        cb[i] = store(nr * std::sin(A * 0.01745329237161969) + 128);
    }
}

// Only green is measured: its histogram sets the low and high levels, and the same shift and scale
// are then applied to all three planes.
inline void stretchLevels(unsigned char* g, unsigned char* r, unsigned char* b, std::size_t n,
                          float maxLimit, float minLimit, float tranLimit, int noProcess) {
    long hist[256] = {};
    for (std::size_t i = 0; i < n; ++i) {
        ++hist[g[i]];
    }
    int bins = 0;
    for (long c : hist) {
        bins += c != 0;
    }
    if (bins < noProcess) {
        return;
    }
    int low = 256;
    long sum = 0;
    for (int level = 0; level <= 255; ++level) {
        sum += hist[level];
        // low is the first level at which the share of samples at or below it reaches minLimit.
        // With a limit of 0.01 and 1000 samples, that takes 10 samples.
        if (static_cast<double>(sum) / static_cast<double>(n) >= minLimit) {
            low = level;
            break;
        }
    }
    int high = 0;
    sum = 0;
    for (int level = 255; level >= 1; --level) {
        sum += hist[level];
        if (static_cast<double>(sum) / static_cast<double>(n) >= 1.0 - maxLimit) {
            high = level;
            break;
        }
    }
    // Narrow ranges are left alone. With a tranLimit of 0 or more this also rules out high == low,
    // which would make the division below fail.
    if (!(std::abs(high - low) > tranLimit)) {
        return;
    }
    if (low == 0 && high == 255) {
        return;
    }
    const float scale = 255.0f / static_cast<float>(high - low);
    for (std::size_t i = 0; i < n; ++i) {
        // With low = 20 and high = 220 the scale is 1.275, so 120 becomes 127.5, stored as 127,
        // and 230 is clamped to 255.
        g[i] = store(static_cast<double>(g[i] - low) * scale);
        r[i] = r[i] < low ? 0 : store(static_cast<double>(r[i] - low) * scale);
        b[i] = b[i] < low ? 0 : store(static_cast<double>(b[i] - low) * scale);
    }
}

inline void liftPlane(const unsigned char* in, unsigned char* out, std::size_t n, double u) {
    for (std::size_t i = 0; i < n; ++i) {
        // A positive u scales and also adds an offset, so black rises too: with u = 0.1, 100
        // becomes 110 + 25.5, stored as 135, and 0 becomes 25. A negative u only scales down.
        if (u > 0) {
            out[i] = store(in[i] * (1 + u) + 255 * u);
        } else if (u < 0) {
            out[i] = store(in[i] * (1 + u));
        } else {
            out[i] = in[i];
        }
    }
}

// Step 12 as a plain loop over a temporary plane, for settings with which it ends.
inline void liftTowardBase(unsigned char* y, std::size_t n, double m2, double yBase,
                           double yMaxGain, int yUp, double yPercent) {
    if (!(m2 < yBase)) {
        return;
    }
    if (m2 == 0) {
        m2 = 1;
    }
    // The gain is capped at yMaxGain + 1. With yBase = 120 and yMaxGain = 0.3, a mean of 100 gives
    // u = 0.2, while a mean of 60 would double the picture and is held to u = 0.3.
    double u = std::fmin(yBase / m2, yMaxGain + 1) - 1;
    Plane temp(n);
    // Each round starts again from the untouched y, so the lifts do not pile up. u may fall below
    // 0; at -1 every sample is 0, so the loop ends at the latest there if yUp and yPercent are not
    // negative.
    for (;;) {
        liftPlane(y, temp.data(), n, u);
        std::size_t count = 0;
        for (unsigned char s : temp) {
            count += s > yUp;
        }
        if (static_cast<double>(count) / static_cast<double>(n) <= yPercent) {
            break;
        }
        u = u - 0.02;
    }
    std::memcpy(y, temp.data(), n);
}

inline void sharpenPass(const unsigned char* in, unsigned char* out, int w, int h, float t, float f,
                        float m) {
    for (int row = 0; row < h; ++row) {
        for (int col = 0; col < w; ++col) {
            const int v = in[row * w + col];
            const int sum = at(in, w, h, row - 1, col, 0) + at(in, w, h, row, col - 1, 0) +
                            at(in, w, h, row, col + 1, 0) + at(in, w, h, row + 1, col, 0);
            const float fv = static_cast<float>(v);
            const float r = 4.0f * f * fv - f * static_cast<float>(sum);
            float o;
            // The lower limit is tested first, so it wins when |t| is larger than |m|. Both limits
            // count by magnitude, and a negative setting acts like its positive twin.
            if (std::fabs(r) < std::fabs(t)) {
                o = fv;
            } else if (std::fabs(r) < std::fabs(m)) {
                o = fv + r;
            } else {
                o = fv + (r > 0 ? std::fabs(m) : -std::fabs(m));
            }
            out[row * w + col] = storeFloatClosed(o);
        }
    }
}

// Every setting ColorProcess takes, starting as the program's defaults: those of the default
// colour parameter record in light mode N (white balance 1 and 1, target aveBright), which a
// case then changes field by field. The hue and saturation tables stay the record's unless a
// case points them at tables of its own.
struct Settings : zelcolor::ColourSettings {
    Settings()
        : zelcolor::ColourSettings(zelcolor::colourSettings(
              kDefaultColorParameter, kDefaultColorParameter.whiteBalance[WbN],
              kDefaultColorParameter.aveBright)) {}
};

// The fifteen steps, each on whole planes, with the planes in the roles the pipeline gives
// them.
inline void colorProcess(unsigned char* gin, unsigned char* rin, unsigned char* bin,
                         unsigned char* gout, unsigned char* rout, unsigned char* bout, int w,
                         int h, const zelcolor::ColourSettings& s) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    whiteBalance(gin, n, s.gainG);
    whiteBalance(rin, n, s.gainR);
    whiteBalance(bin, n, s.gainB);
    whiteBalance(rin, n, s.wbRed);
    whiteBalance(bin, n, s.wbBlue);
    gamma(gin, n, s.gammaG);
    gamma(rin, n, s.gammaR);
    gamma(bin, n, s.gammaB);
    const double m1 = rgbToYcc(rin, gin, bin, gout, rout, bout, n);
    // The exponent maps a level equal to the mean onto the target: for a mean of 100 and a target
    // of 150 it is about 0.567. A mean of 0 is excluded because its logarithm is not finite.
    if (m1 < s.targetMean && m1 != 0) {
        gamma(gout, n, std::log(s.targetMean / 255) / std::log(m1 / 255));
    }
    edgeEnhance(gout, gin, w, h, s.edgeThreshold, s.edgeFactor, s.edgeAddUp, s.edgeTPara);
    suppressChroma(gin, rout, bout, n, s.yLow1, s.yHigh1, s.yLow2, s.yHigh2);
    unsigned char* cr = rout;
    unsigned char* cb = bout;
    unsigned char* red = rin;
    unsigned char* blue = bin;
    // Smoothing needs separate output planes, so chroma moves to rin and bin, and rout and bout
    // become free for red and blue. Without it the roles are the other way round.
    if (s.smooth == 1) {
        smoothChroma(rout, rin, w, h);
        smoothChroma(bout, bin, w, h);
        cr = rin;
        cb = bin;
        red = rout;
        blue = bout;
    }
    hueSaturation(cr, cb, n, s.hue, s.saturation);
    yccToRgb(cr, gin, cb, red, gout, blue, n);
    stretchLevels(gout, red, blue, n, s.maxLimit, s.minLimit, s.tranLimit, s.noProcess);
    const double m2 = rgbToYcc(red, gout, blue, gin, cr, cb, n);
    liftTowardBase(gin, n, m2, s.yBase, s.yMaxGain, s.yUp, s.yPercent);
    unsigned char* y = gin;
    unsigned char* other = gout;
    // The passes alternate between gin and gout. y follows the latest result and other names the
    // plane free to receive green, so after an odd count green ends in gin and has to be copied.
    for (int pass = 0; pass < s.sharpenCount; ++pass) {
        if (pass % 2 == 0) {
            sharpenPass(gin, gout, w, h, s.sharpenThreshold, s.sharpenFactor, s.sharpenAddUp);
            y = gout;
            other = gin;
        } else {
            sharpenPass(gout, gin, w, h, s.sharpenThreshold, s.sharpenFactor, s.sharpenAddUp);
            y = gin;
            other = gout;
        }
    }
    yccToRgb(cr, y, cb, red, other, blue, n);
    // The comparison keeps memcpy from being given the same plane as source and destination, which
    // it does not allow.
    if (other != gout) {
        std::memcpy(gout, other, n);
    }
    if (red != rout) {
        std::memcpy(rout, red, n);
    }
    if (blue != bout) {
        std::memcpy(bout, blue, n);
    }
}

} // namespace reference

#endif
