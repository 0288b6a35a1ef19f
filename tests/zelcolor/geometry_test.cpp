/*
 * Checks five plane operations, two flips, a half turn and two quarter turns, each in a two-buffer
 * and an in-place form. A shared table pairs both forms with a formula saying where each source
 * sample lands, and the tests loop over it, so a new entry is covered by the mapping, null and
 * empty-size tests at once. Hand-written 2 x 2 results and round trips check the operations
 * without that formula. Quarter turns take the destination's width and height, so calls for them
 * pass the source sizes swapped.
 */
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

namespace {

using Plane = std::vector<unsigned char>;

Plane randomPlane(std::mt19937& random, int width, int height) {
    // Drawn as int because the standard distribution does not accept character types.
    std::uniform_int_distribution<int> byte(0, 255);
    Plane plane(static_cast<std::size_t>(width) * height);
    for (unsigned char& s : plane) {
        s = static_cast<unsigned char>(byte(random));
    }
    return plane;
}

// Where source (r, c) of a W x H plane lands, as (row, column, destination width).
struct Landing {
    int row;
    int column;
    int width;
};

using Mapping = std::function<Landing(int r, int c, int w, int h)>;
using TwoBuffer = void (*)(const unsigned char*, unsigned char*, int, int);
using InPlace = int (*)(unsigned char*, int, int);

struct Operation {
    const char* name;
    TwoBuffer twoBuffer;
    InPlace inPlace;
    bool quarterTurn; // takes the destination's size
    Mapping mapping;
};

// Built on the first call and kept for the whole run, so the returned reference stays valid.
const std::vector<Operation>& operations() {
    static const std::vector<Operation> list = {
        {"ImageFlipHorizontal", ImageFlipHorizontal, ImageFlipHorizontalA, false,
         [](int r, int c, int w, int) {
             return Landing{r, w - 1 - c, w};
         }},
        {"ImageFlipVertical", ImageFlipVertical, ImageFlipVerticalA, false,
         [](int r, int c, int w, int h) {
             return Landing{h - 1 - r, c, w};
         }},
        {"ImageRotateRight180", ImageRotateRight180, ImageRotateRight180A, false,
         [](int r, int c, int w, int h) {
             return Landing{h - 1 - r, w - 1 - c, w};
         }},
        {"ImageRotateRight90", ImageRotateRight90, ImageRotateRight90A, true,
         [](int r, int c, int w, int h) {
             // The source's last column becomes the first row. For w = 3, h = 2, source (1, 0)
             // lands at row 2, column 1 of a plane 2 wide, which is index 5.
             return Landing{w - 1 - c, r, h};
         }},
        {"ImageRotateLeft90", ImageRotateLeft90, ImageRotateLeft90A, true,
         [](int r, int c, int, int h) {
             return Landing{c, h - 1 - r, h};
         }},
    };
    return list;
}

// Runs the operation on a W x H source, passing the sizes it expects.
Plane apply(const Operation& op, const Plane& src, int w, int h) {
    // The filler makes a sample the operation never writes show up as a mismatch, unless 0xEE
    // happens to be the expected value there.
    Plane dst(src.size(), 0xEE);
    if (op.quarterTurn) {
        // A W x H source turns into a plane H wide and W high.
        op.twoBuffer(src.data(), dst.data(), h, w);
    } else {
        op.twoBuffer(src.data(), dst.data(), w, h);
    }
    return dst;
}

TEST(Geometry, QuarterTurnsOfATwoByTwoPlane) {
    const Plane plane = {1, 2, 3, 4};
    Plane out(4);
    ImageRotateRight90(plane.data(), out.data(), 2, 2);
    EXPECT_EQ(out, (Plane{2, 4, 1, 3}));
    ImageRotateLeft90(plane.data(), out.data(), 2, 2);
    EXPECT_EQ(out, (Plane{3, 1, 4, 2}));
}

TEST(Geometry, EveryOperationFollowsItsMapping) {
    // Non-square sizes, sizes past the 32-sample tiles of the quarter turns, and rows that
    // the mirrors reverse in whole vectors of 16 or 32 samples and a rest of every length.
    const int sizes[][2] = {{1, 1},   {3, 2},  {2, 5},  {1, 7},  {33, 31}, {70, 45},
                            {64, 96}, {15, 3}, {17, 2}, {31, 3}, {95, 2},  {640, 3}};
    // One generator runs through all cases, so adding or reordering operations or sizes changes
    // the planes that later cases get.
    std::mt19937 random(8);
    for (const Operation& op : operations()) {
        for (const auto& size : sizes) {
            const int w = size[0];
            const int h = size[1];
            SCOPED_TRACE(testing::Message() << op.name << " " << w << " x " << h);
            const Plane src = randomPlane(random, w, h);
            const Plane dst = apply(op, src, w, h);
            Plane expected(src.size());
            for (int r = 0; r < h; ++r) {
                for (int c = 0; c < w; ++c) {
                    const Landing to = op.mapping(r, c, w, h);
                    // The index uses the landing's own width, since a quarter turn changes the row
                    // length. Each mapping is one-to-one, so every sample of the expected plane
                    // gets set.
                    expected[static_cast<std::size_t>(to.row) * to.width + to.column] =
                        src[static_cast<std::size_t>(r) * w + c];
                }
            }
            EXPECT_EQ(dst, expected);

            // The in-place form gives the same plane.
            Plane plane = src;
            EXPECT_EQ(op.quarterTurn ? op.inPlace(plane.data(), h, w)
                                     : op.inPlace(plane.data(), w, h),
                      1);
            EXPECT_EQ(plane, expected);
        }
    }
}

TEST(Geometry, RoundTripsRestoreThePlane) {
    std::mt19937 random(21);
    // Unequal sides make a round trip with unswapped sizes use the wrong row length.
    const int w = 37;
    const int h = 23;
    const Plane original = randomPlane(random, w, h);
    struct RoundTrip {
        const char* name;
        std::function<void(unsigned char*)> run;
    };
    const RoundTrip trips[] = {
        {"two horizontal flips",
         [&](unsigned char* p) {
             ImageFlipHorizontalA(p, w, h);
             ImageFlipHorizontalA(p, w, h);
         }},
        {"two vertical flips",
         [&](unsigned char* p) {
             ImageFlipVerticalA(p, w, h);
             ImageFlipVerticalA(p, w, h);
         }},
        {"two half turns",
         [&](unsigned char* p) {
             ImageRotateRight180A(p, w, h);
             ImageRotateRight180A(p, w, h);
         }},
        {"right then left quarter turn",
         [&](unsigned char* p) {
             ImageRotateRight90A(p, h, w); // now h wide, w high
             // The buffer is now 23 wide and 37 high, and the turn back produces w x h, so the
             // sizes go in unswapped.
             ImageRotateLeft90A(p, w, h);
         }},
        {"left then right quarter turn",
         [&](unsigned char* p) {
             ImageRotateLeft90A(p, h, w);
             ImageRotateRight90A(p, w, h);
         }},
        {"four right quarter turns",
         [&](unsigned char* p) {
             // Each pass makes two quarter turns, which bring the plane back to w x h, so the
             // second pass can start with the same sizes.
             for (int i = 0; i < 2; ++i) {
                 ImageRotateRight90A(p, h, w);
                 ImageRotateRight90A(p, w, h);
             }
         }},
    };
    for (const RoundTrip& trip : trips) {
        SCOPED_TRACE(trip.name);
        Plane plane = original;
        trip.run(plane.data());
        EXPECT_EQ(plane, original);
    }
    // Two quarter turns the same way make a half turn.
    Plane turned = original;
    // The first turn sends (r, c) to (w - 1 - c, r) in a plane h wide; the second sends that to (h
    // - 1 - r, w - 1 - c), the half turn's landing.
    ImageRotateRight90A(turned.data(), h, w);
    ImageRotateRight90A(turned.data(), w, h);
    Plane half(original.size());
    ImageRotateRight180(original.data(), half.data(), w, h);
    EXPECT_EQ(turned, half);
}

TEST(Geometry, InPlaceFormsRefuseANullPlane) {
    for (const Operation& op : operations()) {
        // The size is a valid 4 x 4, so the null pointer alone must cause the 0.
        EXPECT_EQ(op.inPlace(nullptr, 4, 4), 0) << op.name;
    }
}

TEST(Geometry, EmptySizesLeaveEveryOutputUntouched) {
    const Plane src(12, 5);
    for (const Operation& op : operations()) {
        SCOPED_TRACE(op.name);
        // Source and destination hold different values, so even one copied sample would show.
        Plane dst(12, 7);
        op.twoBuffer(src.data(), dst.data(), 0, 3);
        op.twoBuffer(src.data(), dst.data(), 4, 0);
        op.twoBuffer(src.data(), dst.data(), -4, 3);
        EXPECT_EQ(dst, Plane(12, 7));
        Plane plane(12, 7);
        // An empty or negative size still returns 1: having nothing to do counts as success,
        // unlike a null plane.
        EXPECT_EQ(op.inPlace(plane.data(), 0, 3), 1);
        EXPECT_EQ(op.inPlace(plane.data(), 4, -1), 1);
        EXPECT_EQ(plane, Plane(12, 7));
    }
}

} // namespace
