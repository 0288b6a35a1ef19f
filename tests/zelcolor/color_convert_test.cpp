#include "color_reference.h"
#include "color_steps.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

// For one red value, a plane of every (green, blue) pair.
struct TripleSlice {
    reference::Plane red, green, blue;
    explicit TripleSlice(int r)
        : red(65536, static_cast<unsigned char>(r)), green(65536), blue(65536) {
        for (int i = 0; i < 65536; ++i) {
            green[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i >> 8);
            blue[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i & 0xFF);
        }
    }
};

TEST(RgbToYcc, MatchesTheFormulaForEveryColour) {
    reference::Plane y(65536), cr(65536), cb(65536);
    reference::Plane ey(65536), ecr(65536), ecb(65536);
    for (int r = 0; r < 256; ++r) {
        const TripleSlice s(r);
        const double mean = zelcolor::RgbToYcc(s.red.data(), s.green.data(), s.blue.data(),
                                               y.data(), cr.data(), cb.data(), 65536);
        const double expectedMean = reference::rgbToYcc(s.red.data(), s.green.data(), s.blue.data(),
                                                        ey.data(), ecr.data(), ecb.data(), 65536);
        ASSERT_EQ(y, ey) << "red " << r;
        ASSERT_EQ(cr, ecr) << "red " << r;
        ASSERT_EQ(cb, ecb) << "red " << r;
        ASSERT_EQ(mean, expectedMean) << "red " << r;
    }
}

TEST(YccToRgb, MatchesTheFormulaForEveryTriple) {
    reference::Plane r(65536), g(65536), b(65536);
    reference::Plane er(65536), eg(65536), eb(65536);
    for (int y = 0; y < 256; ++y) {
        // The slice's planes read as Y = its red, Cr = its green, Cb = its blue.
        const TripleSlice s(y);
        zelcolor::YccToRgb(s.green.data(), s.red.data(), s.blue.data(), r.data(), g.data(),
                           b.data(), 65536);
        reference::yccToRgb(s.green.data(), s.red.data(), s.blue.data(), er.data(), eg.data(),
                            eb.data(), 65536);
        ASSERT_EQ(r, er) << "Y " << y;
        ASSERT_EQ(g, eg) << "Y " << y;
        ASSERT_EQ(b, eb) << "Y " << y;
    }
}

TEST(RgbToYcc, GreyHasNeutralChromaAndItsOwnLevelNearly) {
    for (int v = 0; v < 256; ++v) {
        const unsigned char s = static_cast<unsigned char>(v);
        unsigned char y = 0, cr = 0, cb = 0;
        zelcolor::RgbToYcc(&s, &s, &s, &y, &cr, &cb, 1);
        EXPECT_EQ(cr, 128) << v;
        EXPECT_EQ(cb, 128) << v;
        EXPECT_LE(std::abs(y - v), 1) << v;
    }
}

TEST(RgbToYcc, MeanIsTheMeanOfTheStoredLuminanceBytes) {
    const unsigned char red[] = {255, 0, 0, 10};
    const unsigned char green[] = {0, 255, 0, 10};
    const unsigned char blue[] = {0, 0, 255, 10};
    unsigned char y[4], cr[4], cb[4];
    const double mean = zelcolor::RgbToYcc(red, green, blue, y, cr, cb, 4);
    // 76.245, 149.685, 29.07, about 10
    EXPECT_EQ(y[0], 76);
    EXPECT_EQ(y[1], 149);
    EXPECT_EQ(y[2], 29);
    EXPECT_DOUBLE_EQ(mean, (76.0 + 149 + 29 + y[3]) / 4);
    EXPECT_EQ(zelcolor::RgbToYcc(red, green, blue, y, cr, cb, 0), 0.0);
}

TEST(ColorConversions, SumsAreTakenInTheOrderWritten) {
    // Each of these is exactly an integer in real arithmetic; in double precision, in the order
    // the formulas are written, it lands just below or at it, and a different grouping would
    // give the byte above or below.
    {
        // Y = (0.299 + 0.587) + 0.114 = 0.9999999999999999 for grey 1: stored as 0, where
        // 0.299 + (0.587 + 0.114) would give 1.
        const unsigned char one = 1;
        unsigned char y = 9, cr = 9, cb = 9;
        zelcolor::RgbToYcc(&one, &one, &one, &y, &cr, &cb, 1);
        EXPECT_EQ(y, 0);
    }
    {
        // Cb = 0.5 x 18 - (0.331 x 216 + 0.168 x 3) + 128 = 64.99999999999999 for (3, 216, 18):
        // stored as 64, where 0.5 B - 0.331 G - 0.168 R + 128 would give 65.
        const unsigned char r = 3, g = 216, b = 18;
        unsigned char y = 0, cr = 0, cb = 0;
        zelcolor::RgbToYcc(&r, &g, &b, &y, &cr, &cb, 1);
        EXPECT_EQ(cb, 64);
    }
    {
        // G = (3 - 0.344 x -15) - 0.714 x -60 = 51 for Y 3, Cr 68, Cb 113: stored as 51, where
        // Y - (0.344 (Cb - 128) + 0.714 (Cr - 128)) would give 50.99999999999999.
        const unsigned char cr = 68, y = 3, cb = 113;
        unsigned char r = 0, g = 0, b = 0;
        zelcolor::YccToRgb(&cr, &y, &cb, &r, &g, &b, 1);
        EXPECT_EQ(g, 51);
    }
}

TEST(YccToRgb, ClampsBeyondTheByteRange) {
    const unsigned char cr[] = {255, 0};
    const unsigned char y[] = {255, 0};
    const unsigned char cb[] = {255, 0};
    unsigned char r[2], g[2], b[2];
    zelcolor::YccToRgb(cr, y, cb, r, g, b, 2);
    EXPECT_EQ(r[0], 255); // 255 + 1.402 x 127
    EXPECT_EQ(g[0], 120); // 255 - 0.344 x 127 - 0.714 x 127 = 120.634
    EXPECT_EQ(b[0], 255);
    EXPECT_EQ(r[1], 0);
    EXPECT_EQ(b[1], 0);
}

} // namespace
