// The interpolation steps done in parts of row pairs, as a threaded development runs them:
// the parts, in any order, give the plane of the whole call, rows outside the pairs included.
#include "zelcolor.h"
#include "zelcolor_program.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

using Plane = std::vector<unsigned char>;
using PairStep = std::function<void(Plane& out, int begin, int end)>;

Plane randomPlane(std::size_t n, std::uint32_t seed) {
    std::mt19937 random(seed);
    Plane plane(n);
    for (unsigned char& v : plane) {
        v = static_cast<unsigned char>(random() & 0xFF);
    }
    return plane;
}

// Runs `step` over the pairs in `parts` parts, last part first, on a plane that starts as
// `start`.
Plane inParts(const PairStep& step, const Plane& start, int pairs, int parts) {
    Plane out = start;
    for (int k = parts - 1; k >= 0; --k) {
        step(out, pairs * k / parts, pairs * (k + 1) / parts);
    }
    return out;
}

TEST(InterpolationPairs, PartsInAnyOrderGiveTheWholeCall) {
    const int sizes[][2] = {{2, 2}, {4, 3}, {7, 9}, {64, 48}, {65, 31}};
    std::uint32_t seed = 40;
    for (const auto& size : sizes) {
        const int w = size[0];
        const int h = size[1];
        const std::size_t n = static_cast<std::size_t>(w) * h;
        const Plane half = randomPlane(static_cast<std::size_t>(w / 2) * h, seed++);
        const Plane quarter = randomPlane(static_cast<std::size_t>(w / 2) * (h / 2), seed++);
        const Plane green = randomPlane(n, seed++);
        // Rows no pair covers (the last of an odd height) keep what the plane held.
        const Plane start(n, 0x5A);
        const struct {
            const char* name;
            std::function<void(Plane&)> whole;
            PairStep pairs;
        } steps[] = {
            {"TranGG", [&](Plane& out) { TranGG(half.data(), out.data(), w, h, 20.0f); },
             [&](Plane& out, int b, int e) {
                 zelcolor::TranGGPairs(half.data(), out.data(), w, h, 20.0f, b, e);
             }},
            {"TranRR", [&](Plane& out) { TranRR(quarter.data(), out.data(), w, h, green.data()); },
             [&](Plane& out, int b, int e) {
                 zelcolor::TranRRPairs(quarter.data(), out.data(), w, h, green.data(), b, e);
             }},
            {"TranBB", [&](Plane& out) { TranBB(quarter.data(), out.data(), w, h, green.data()); },
             [&](Plane& out, int b, int e) {
                 zelcolor::TranBBPairs(quarter.data(), out.data(), w, h, green.data(), b, e);
             }},
        };
        const int pairs = h / 2;
        for (const auto& step : steps) {
            Plane whole = start;
            step.whole(whole);
            ASSERT_NE(whole, start) << step.name;
            for (const int parts : {1, 2, 3, 5, pairs, pairs + 2}) {
                EXPECT_EQ(inParts(step.pairs, start, pairs, parts), whole)
                    << step.name << " " << w << " x " << h << " in " << parts << " parts";
            }
            // Pairs outside the plane are left alone.
            Plane beyond = start;
            step.pairs(beyond, pairs, pairs + 4);
            step.pairs(beyond, -3, 0);
            EXPECT_EQ(beyond, start) << step.name;
        }
    }
}

} // namespace
