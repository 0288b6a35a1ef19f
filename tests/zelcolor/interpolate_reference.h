// The mosaic interpolations written formula by formula: FixG, TranGG, TranRR and TranBB. The
// library's forms are held against them.
#ifndef ZELCOLOR_TESTS_INTERPOLATE_REFERENCE_H
#define ZELCOLOR_TESTS_INTERPOLATE_REFERENCE_H

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace reference {

using Plane = std::vector<unsigned char>;

// FixG as described: the even rows' sum against the odd rows', the absolute difference over
// the samples of one kind, plus 0.5 and truncated, added with saturation to the rows with the
// smaller sum (the even rows when equal).
inline int fixG(unsigned char* half, int width, int height) {
    if (width <= 0 || height < 2) {
        return 0;
    }
    long long even = 0;
    long long odd = 0;
    for (int r = 0; r < height; ++r) {
        for (int j = 0; j < width; ++j) {
            (r % 2 == 0 ? even : odd) += half[static_cast<std::size_t>(r) * width + j];
        }
    }
    const double perKind = static_cast<double>(width) * (height / 2);
    const int correction =
        static_cast<int>(static_cast<double>(std::llabs(even - odd)) / perKind + 0.5);
    const int first = odd < even ? 1 : 0;
    for (int r = first; r < height; r += 2) {
        for (int j = 0; j < width; ++j) {
            unsigned char& s = half[static_cast<std::size_t>(r) * width + j];
            s = static_cast<unsigned char>(s + correction > 255 ? 255 : s + correction);
        }
    }
    return correction;
}

// The green interpolation as written: neighbours outside the half-plane are 0, the averages
// are computed in double precision and stored by the byte rule.
inline Plane oracleTranGG(const Plane& half, int width, int height, float threshold) {
    const int hw = width / 2;
    auto g = [&](int r, int j) -> int {
        if (r < 0 || r >= height || j < 0 || j >= hw) {
            return 0;
        }
        return half[static_cast<std::size_t>(r) * hw + j];
    };
    auto interpolate = [&](int l, int r, int u, int d) {
        double a = (l + r + u + d) / 4.0;
        const int dH = std::abs(l - r);
        const int dV = std::abs(u - d);
        if (dH < threshold && dV > threshold) {
            a = (l + r) / 2.0;
        }
        if (dV < threshold && dH > threshold) {
            a = (u + d) / 2.0;
        }
        return static_cast<unsigned char>(a > 255 ? 255 : (a < 0 ? 0 : a));
    };
    Plane out(static_cast<std::size_t>(width) * height, 0);
    auto at = [&](int r, int c) -> unsigned char& {
        return out[static_cast<std::size_t>(r) * width + c];
    };
    for (int r = 0; r + 1 < height; r += 2) {
        for (int j = 0; j < hw; ++j) {
            at(r, 2 * j) = g(r, j);
            at(r, 2 * j + 1) = interpolate(g(r, j), g(r, j + 1), g(r - 1, j), g(r + 1, j));
            at(r + 1, 2 * j + 1) = g(r + 1, j);
            at(r + 1, 2 * j) = interpolate(g(r + 1, j - 1), g(r + 1, j), g(r, j), g(r + 2, j));
        }
    }
    return out;
}

// The red and blue interpolation as written, block by block, with every substitute spelled out:
// single-precision divisor greens raised to 1, single-precision ratios summed in the order
// written, the product formed in double precision, rounded to single precision, then the
// byte rule.
struct Mosaic {
    int width;
    int height;
    const Plane& quarter;
    const Plane& green;

    int sample(int k, int j) const {
        return quarter[static_cast<std::size_t>(k) * (width / 2) + j];
    }
    int g(int r, int c) const { return green[static_cast<std::size_t>(r) * width + c]; }
};

inline float divisor(int green) {
    return green <= 1 ? 1.0f : static_cast<float>(green);
}

inline unsigned char storeRatio(float v) {
    return static_cast<unsigned char>(v > 255.0f ? 255.0f : (v < 0.0f ? 0.0f : v));
}

inline Plane oracleTranRR(const Mosaic& m) {
    Plane out(static_cast<std::size_t>(m.width) * m.height, 0);
    auto at = [&](int r, int c) -> unsigned char& {
        return out[static_cast<std::size_t>(r) * m.width + c];
    };
    // Red sits at (2k + 1, 2j).
    auto red = [&](int r, int c) { return m.sample((r - 1) / 2, c / 2); };
    for (int k = 0; k < m.height / 2; ++k) {
        for (int j = 0; j < m.width / 2; ++j) {
            at(2 * k + 1, 2 * j) = static_cast<unsigned char>(m.sample(k, j));
        }
    }
    for (int i = 0; i < m.height; i += 2) {
        for (int c = 0; c < m.width; c += 2) {
            const bool lastColumn = c == m.width - 2;
            const bool firstRow = i == 0;
            const int a = red(i + 1, c);
            const int b = lastColumn ? a : red(i + 1, c + 2);
            const int d = firstRow ? a : red(i - 1, c);
            const int e = firstRow || lastColumn ? a : red(i - 1, c + 2);
            const float ga = divisor(m.g(i + 1, c));
            const float gb = divisor(lastColumn ? m.g(i + 1, c + 1) : m.g(i + 1, c + 2));
            const float gd = divisor(firstRow ? m.g(i, c) : m.g(i - 1, c));
            const float ge = divisor(firstRow || lastColumn ? m.g(i, c + 1) : m.g(i - 1, c + 2));
            const float right = static_cast<float>(0.5 * m.g(i + 1, c + 1) * (a / ga + b / gb));
            const float top = static_cast<float>(0.5 * m.g(i, c) * (d / gd + a / ga));
            const float diagonal =
                static_cast<float>(0.25 * m.g(i, c + 1) * (e / ge + d / gd + b / gb + a / ga));
            at(i + 1, c + 1) = storeRatio(right);
            at(i, c) = storeRatio(top);
            at(i, c + 1) = storeRatio(diagonal);
        }
    }
    return out;
}

inline Plane oracleTranBB(const Mosaic& m) {
    Plane out(static_cast<std::size_t>(m.width) * m.height, 0);
    auto at = [&](int r, int c) -> unsigned char& {
        return out[static_cast<std::size_t>(r) * m.width + c];
    };
    // Blue sits at (2k, 2j + 1).
    auto blue = [&](int r, int c) { return m.sample(r / 2, (c - 1) / 2); };
    for (int k = 0; k < m.height / 2; ++k) {
        for (int j = 0; j < m.width / 2; ++j) {
            at(2 * k, 2 * j + 1) = static_cast<unsigned char>(m.sample(k, j));
        }
    }
    for (int i = 0; i < m.height; i += 2) {
        for (int c = 0; c < m.width; c += 2) {
            const bool firstColumn = c == 0;
            const bool lastRow = i == m.height - 2;
            const int p = blue(i, c + 1);
            const int q = firstColumn ? p : blue(i, c - 1);
            const int s = lastRow ? p : blue(i + 2, c + 1);
            const int t = lastRow || firstColumn ? p : blue(i + 2, c - 1);
            const float gp = divisor(m.g(i, c + 1));
            const float gq = divisor(firstColumn ? m.g(i, c) : m.g(i, c - 1));
            const float gs = divisor(lastRow ? m.g(i + 1, c + 1) : m.g(i + 2, c + 1));
            const float gt = divisor(lastRow || firstColumn ? m.g(i + 1, c) : m.g(i + 2, c - 1));
            const float left = static_cast<float>(0.5 * m.g(i, c) * (q / gq + p / gp));
            const float below = static_cast<float>(0.5 * m.g(i + 1, c + 1) * (s / gs + p / gp));
            const float diagonal =
                static_cast<float>(0.25 * m.g(i + 1, c) * (t / gt + s / gs + q / gq + p / gp));
            at(i, c) = storeRatio(left);
            at(i + 1, c + 1) = storeRatio(below);
            at(i + 1, c) = storeRatio(diagonal);
        }
    }
    return out;
}

} // namespace reference

#endif
