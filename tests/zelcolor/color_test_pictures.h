// Deterministic test pictures for the colour pipeline's tests: pure noise, which reaches every
// byte value and every branch of the neighbourhood steps, and photo-like planes (smooth
// shading, a few bright and dark shapes, a little noise), which reach the steps that depend on
// the picture's levels and mean.
#ifndef ZELCOLOR_TESTS_COLOR_TEST_PICTURES_H
#define ZELCOLOR_TESTS_COLOR_TEST_PICTURES_H

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace pictures {

using Plane = std::vector<unsigned char>;

inline Plane noise(std::size_t n, std::uint32_t seed, int low = 0, int high = 255) {
    std::mt19937 random(seed);
    std::uniform_int_distribution<int> value(low, high);
    Plane plane(n);
    for (unsigned char& s : plane) {
        s = static_cast<unsigned char>(value(random));
    }
    return plane;
}

// A smooth plane around `level` with shapes and noise; `contrast` scales the variation.
inline Plane photo(int width, int height, std::uint32_t seed, double level, double contrast) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::normal_distribution<double> grain(0.0, 4.0);
    const double phaseX = unit(random) * 6.28;
    const double phaseY = unit(random) * 6.28;
    const double cx = unit(random) * width;
    const double cy = unit(random) * height;
    const double radius = (0.1 + 0.2 * unit(random)) * width;
    Plane plane(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    for (int row = 0; row < height; ++row) {
        for (int col = 0; col < width; ++col) {
            double v = level + contrast * 40.0 * std::sin(col * 0.05 + phaseX) *
                                   std::cos(row * 0.04 + phaseY);
            const double dx = col - cx;
            const double dy = row - cy;
            if (dx * dx + dy * dy < radius * radius) {
                v += contrast * 70.0; // a bright disc with a hard edge
            }
            if (col > width / 2 && col < width / 2 + width / 8) {
                v -= contrast * 60.0; // a dark bar with two vertical edges
            }
            v += grain(random);
            plane[static_cast<std::size_t>(row) * static_cast<std::size_t>(width) +
                  static_cast<std::size_t>(col)] =
                static_cast<unsigned char>(v < 0 ? 0 : (v > 255 ? 255 : v));
        }
    }
    return plane;
}

} // namespace pictures

#endif
