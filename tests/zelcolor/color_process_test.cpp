#include "color_parameter.h"
#include "color_process_call.h"
#include "color_reference.h"
#include "color_test_pictures.h"
#include "zelcolor.h"
#include "zelcolor_program.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// The six planes of one ColorProcess run.
struct PipelineRun {
    reference::Plane gin, rin, bin, gout, rout, bout;
    bool operator==(const PipelineRun&) const = default;
};

PipelineRun photoInput(int w, int h, std::uint32_t seed, double level, double contrast) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    return {pictures::photo(w, h, seed, level, contrast),
            pictures::photo(w, h, seed + 1, level + 15, contrast),
            pictures::photo(w, h, seed + 2, level - 20, contrast),
            reference::Plane(n, 0xAA),
            reference::Plane(n, 0xBB),
            reference::Plane(n, 0xCC)};
}

PipelineRun noiseInput(int w, int h, std::uint32_t seed) {
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    return {pictures::noise(n, seed),  pictures::noise(n, seed + 1), pictures::noise(n, seed + 2),
            reference::Plane(n, 0xAA), reference::Plane(n, 0xBB),    reference::Plane(n, 0xCC)};
}

void runLibrary(PipelineRun& r, int w, int h, const reference::Settings& s) {
    colorProcessWith(r.gin.data(), r.rin.data(), r.bin.data(), r.gout.data(), r.rout.data(),
                     r.bout.data(), w, h, s);
}

void runReference(PipelineRun& r, int w, int h, const reference::Settings& s) {
    reference::colorProcess(r.gin.data(), r.rin.data(), r.bin.data(), r.gout.data(), r.rout.data(),
                            r.bout.data(), w, h, s);
}

// Checks the library against the plain pipeline on all six planes (the inputs too, which
// end holding the same intermediate data).
void expectSameAsReference(const PipelineRun& input, int w, int h, const reference::Settings& s,
                           const std::string& what) {
    PipelineRun actual = input, expected = input;
    runLibrary(actual, w, h, s);
    runReference(expected, w, h, s);
    EXPECT_EQ(actual.gout, expected.gout) << what;
    EXPECT_EQ(actual.rout, expected.rout) << what;
    EXPECT_EQ(actual.bout, expected.bout) << what;
    EXPECT_EQ(actual.gin, expected.gin) << what;
    EXPECT_EQ(actual.rin, expected.rin) << what;
    EXPECT_EQ(actual.bin, expected.bin) << what;
}

struct SettingsCase {
    const char* what;
    reference::Settings settings;
};

std::vector<SettingsCase> settingsCases() {
    std::vector<SettingsCase> cases;
    cases.push_back({"defaults", {}});
    reference::Settings s;
    s.smooth = 0;
    cases.push_back({"smoothing off", s});
    s = {};
    s.sharpenCount = 0;
    cases.push_back({"no sharpening", s});
    s.sharpenCount = 2;
    cases.push_back({"two sharpening passes", s});
    s.smooth = 0;
    s.sharpenCount = 3;
    cases.push_back({"three passes, smoothing off", s});
    s = {};
    s.gammaG = 0.8;
    s.gammaR = 1.25;
    s.gammaB = 0.6;
    s.wbRed = 1.03f;
    s.wbBlue = 0.91f;
    cases.push_back({"gammas and the F white balance", s});
    s = {};
    s.yBase = 220;
    s.yMaxGain = 1.0;
    s.yUp = 230;
    cases.push_back({"strong lift with a long search", s});
    s = {};
    s.targetMean = 0.0;
    s.noProcess = 0;
    s.tranLimit = 10.0f;
    s.minLimit = 0.05f;
    s.maxLimit = 0.95f;
    cases.push_back({"no brightness gamma, strong stretch", s});
    s = {};
    s.gainG = s.gainR = s.gainB = 1.0f;
    s.yLow1 = 40;
    s.yHigh1 = 20; // an empty band: 0..50 instead
    s.edgeThreshold = 5.0f;
    s.edgeAddUp = 30.0f;
    s.edgeTPara = 8.0f;
    s.sharpenThreshold = 4.0f;
    s.sharpenAddUp = 25.0f;
    s.sharpenFactor = 1.0f;
    cases.push_back({"unit gains, strong edges and sharpening", s});
    return cases;
}

TEST(ColorProcess, MatchesThePlainPipelineOnPhotoPlanes) {
    const double levels[][2] = {{60, 1.0}, {120, 0.7}, {170, 1.2}};
    const int sizes[][2] = {{64, 48}, {33, 21}};
    std::uint32_t seed = 300;
    for (const SettingsCase& c : settingsCases()) {
        for (const auto& size : sizes) {
            for (const auto& level : levels) {
                const PipelineRun input = photoInput(size[0], size[1], seed, level[0], level[1]);
                seed += 3;
                expectSameAsReference(input, size[0], size[1], c.settings,
                                      std::string(c.what) + " level " + std::to_string(level[0]) +
                                          " size " + std::to_string(size[0]));
            }
        }
    }
}

TEST(ColorProcess, MatchesThePlainPipelineOnNoiseAndTinyPlanes) {
    const int sizes[][2] = {{1, 1}, {1, 4}, {4, 1}, {2, 2}, {3, 5}, {64, 48}};
    std::uint32_t seed = 500;
    for (const SettingsCase& c : settingsCases()) {
        for (const auto& size : sizes) {
            expectSameAsReference(noiseInput(size[0], size[1], seed), size[0], size[1], c.settings,
                                  std::string(c.what) + " noise");
            seed += 3;
        }
    }
}

TEST(ColorProcess, MatchesThePlainPipelineOnAFullPhoto) {
    expectSameAsReference(photoInput(640, 480, 700, 100, 1.0), 640, 480, {}, "640 x 480");
}

TEST(ColorProcess, PlanesTakeTheirRolesStepByStep) {
    // One pixel (R, G, B) = (200, 100, 50) with unit gains and gammas, target mean 0 (no
    // brightness gamma), no hue turn and saturation 2 in every sector, yBase 0 (no lift); the
    // one green level is below noProcess, so the levels stay. Worked through the steps:
    //  3. Y = 124.2, Cr = 182.05, Cb = 86.3: Gout 124, Rout 182, Bout 86.
    //  5. No neighbours differ, no edge: Gin = Y' = 124. 6. 124 lies between the bands.
    //  7. Smoothing a lone sample (its eight neighbours are itself) keeps 182 and 86.
    //  8. (54, -42) doubles to (108, -84); below the Cr axis the point comes back a hair short
    //     of where it was turned from: 235.9999955 and 43.9999942, so Cr 235, Cb 43.
    //  9. R = 124 + 1.402 x 107 = 274.0 (255), Gout = 124 + 0.344 x 85 - 0.714 x 107 = 76.8
    //     (76), B = 124 - 1.772 x 85 = -26.6 (0) into the red and blue results.
    // 11. From (255, 76, 0): Y = 120.857, Cr = 223.656, Cb = 60.004: Gin 120, and Cr 223, Cb 60
    //     into the planes step 7 chose (different from the 235 and 43 of step 8).
    // 13. Each pass lifts a lone sample by m = 10 (r = 4 x 0.5 x Y): 120 into Gout as 130,
    //     then 140 back into Gin.
    // 14. From Cr 223, Cb 60 and Y = 120, 130, 140: red 253.2, 263.2, 273.2 (253, 255, 255);
    //     green 75.6, 85.6, 95.6 (75, 85, 95); blue -0.5, 9.5, 19.5 (0, 9, 19), the green into
    //     the plane that does not hold Y.
    // 15. What is not yet in Gout, Rout, Bout is copied there.
    reference::Settings s;
    s.gainG = s.gainR = s.gainB = 1.0f;
    s.targetMean = 0.0;
    const double noTurn[18] = {};
    double doubled[18];
    std::fill(std::begin(doubled), std::end(doubled), 2.0);
    s.hue = noTurn;
    s.saturation = doubled;
    s.yBase = 0.0;
    struct Case {
        int smooth;
        int sharpenCount;
        PipelineRun expected; // Gin, Rin, Bin, Gout, Rout, Bout
    } cases[] = {
        // Smoothing on: Cr and Cb end in Rin and Bin, the results in the output planes.
        {1, 0, {{120}, {223}, {60}, {75}, {253}, {0}}},
        {1, 1, {{85}, {223}, {60}, {85}, {255}, {9}}},
        {1, 2, {{140}, {223}, {60}, {95}, {255}, {19}}},
        // Smoothing off: the results are built in Rin and Bin and copied out.
        {0, 0, {{120}, {253}, {0}, {75}, {253}, {0}}},
        {0, 1, {{85}, {255}, {9}, {85}, {255}, {9}}},
        {0, 2, {{140}, {255}, {19}, {95}, {255}, {19}}},
    };
    for (const Case& c : cases) {
        s.smooth = c.smooth;
        s.sharpenCount = c.sharpenCount;
        PipelineRun run{{100}, {200}, {50}, {0xAA}, {0xBB}, {0xCC}};
        runLibrary(run, 1, 1, s);
        EXPECT_EQ(run, c.expected)
            << "smooth " << c.smooth << ", " << c.sharpenCount << " sharpening passes";
    }
}

TEST(ColorProcess, BlackPictureIsProcessedWithoutTheBrightnessGamma) {
    const int w = 16, h = 12;
    const std::size_t n = w * h;
    const PipelineRun input{reference::Plane(n, 0), reference::Plane(n, 0), reference::Plane(n, 0),
                            reference::Plane(n, 1), reference::Plane(n, 1), reference::Plane(n, 1)};
    expectSameAsReference(input, w, h, {}, "black");
    PipelineRun actual = input;
    runLibrary(actual, w, h, {});
    // Y stays 0 through step 4; the lift makes it 50 (u just below 0.2), and the inner
    // samples come out grey at that level.
    EXPECT_EQ(actual.gout[5 * w + 5], 50);
    EXPECT_EQ(actual.rout[5 * w + 5], 50);
    EXPECT_EQ(actual.bout[5 * w + 5], 50);
}

TEST(ColorProcess, NegativeYPercentEndsLikeZero) {
    const PipelineRun input = photoInput(64, 48, 800, 90, 1.0);
    reference::Settings negative;
    negative.yBase = 200;
    negative.yMaxGain = 1.0;
    negative.yPercent = -0.04;
    reference::Settings zero = negative;
    zero.yPercent = 0.0;
    PipelineRun a = input, b = input;
    runLibrary(a, 64, 48, negative);
    runLibrary(b, 64, 48, zero);
    EXPECT_EQ(a, b);
    expectSameAsReference(input, 64, 48, zero, "yPercent 0");
}

TEST(ColorProcess, SharpeningStopsOnceItSettlesWithTheSameResult) {
    const int w = 16, h = 12;
    const PipelineRun input = photoInput(w, h, 820, 120, 1.0);
    // On this plane the sharpening settles within a few dozen passes: 301 and 303 passes give
    // the same output as each other.
    reference::Settings settled;
    settled.sharpenCount = 301;
    PipelineRun a = input, b = input;
    runReference(a, w, h, settled);
    settled.sharpenCount = 303;
    runReference(b, w, h, settled);
    ASSERT_EQ(a.gout, b.gout);
    for (const int count : {301, 302}) {
        settled.sharpenCount = count;
        expectSameAsReference(input, w, h, settled, "settled after " + std::to_string(count));
    }
    // So a count from a damaged settings file ends, with the settled result (and the planes'
    // alternation of an odd count).
    reference::Settings huge;
    huge.sharpenCount = 2147483647;
    PipelineRun actual = input;
    runLibrary(actual, w, h, huge);
    EXPECT_EQ(actual, a);
}

TEST(ColorProcess, NothingIsTouchedWithoutPixels) {
    PipelineRun input = photoInput(8, 8, 900, 100, 1.0);
    const PipelineRun before = input;
    runLibrary(input, 0, 8, {});
    runLibrary(input, 8, -1, {});
    EXPECT_EQ(input, before);
}

TEST(ColorProcess, RunsOnTheProgramsDefaultParameterSet) {
    // The record's fields, passed as the photo download passes them (mode N).
    const ColorParameter& p = kDefaultColorParameter;
    PipelineRun actual = photoInput(64, 48, 950, 110, 1.0);
    PipelineRun expected = actual;
    colorProcessWith(actual.gin.data(), actual.rin.data(), actual.bin.data(), actual.gout.data(),
                     actual.rout.data(), actual.bout.data(), 64, 48,
                     zelcolor::colourSettings(p, p.whiteBalance[WbN], p.aveBright));
    runReference(expected, 64, 48, reference::Settings{});
    EXPECT_EQ(actual, expected);
}

TEST(ColorProcess, TakesEverySettingFromTheRecordFieldOfItsName) {
    // Every field of the record a value of its own, so that a setting taken from another field
    // shows.
    ColorParameter p = kDefaultColorParameter;
    p.gainG = 1.01f;
    p.gainR = 1.02f;
    p.gainB = 1.03f;
    p.gammaG = 1.04;
    p.gammaR = 1.05;
    p.gammaB = 1.06;
    p.edgeThreshold = 1.07f;
    p.edgeFactor = 1.08f;
    p.edgeAddUp = 1.09f;
    p.edgeTPara = 1.10f;
    p.yLow1 = 11;
    p.yHigh1 = 12;
    p.yLow2 = 13;
    p.yHigh2 = 14;
    p.smooth = 15;
    p.maxLimit = 1.16f;
    p.minLimit = 1.17f;
    p.tranLimit = 1.18f;
    p.noProcess = 19;
    p.yBase = 1.20;
    p.yMaxGain = 1.21;
    p.yUp = 22;
    p.yPercent = 1.23;
    p.sharpenCount = 24;
    p.sharpenThreshold = 1.25f;
    p.sharpenFactor = 1.26f;
    p.sharpenAddUp = 1.27f;
    const zelcolor::ColourSettings s = zelcolor::colourSettings(p, {1.28f, 1.29f}, 130.5);
    EXPECT_EQ(s.gainG, 1.01f);
    EXPECT_EQ(s.gainR, 1.02f);
    EXPECT_EQ(s.gainB, 1.03f);
    EXPECT_EQ(s.wbBlue, 1.28f);
    EXPECT_EQ(s.wbRed, 1.29f);
    EXPECT_EQ(s.gammaG, 1.04);
    EXPECT_EQ(s.gammaR, 1.05);
    EXPECT_EQ(s.gammaB, 1.06);
    EXPECT_EQ(s.targetMean, 130.5);
    EXPECT_EQ(s.edgeThreshold, 1.07f);
    EXPECT_EQ(s.edgeFactor, 1.08f);
    EXPECT_EQ(s.edgeAddUp, 1.09f);
    EXPECT_EQ(s.edgeTPara, 1.10f);
    EXPECT_EQ(s.yLow1, 11);
    EXPECT_EQ(s.yHigh1, 12);
    EXPECT_EQ(s.yLow2, 13);
    EXPECT_EQ(s.yHigh2, 14);
    EXPECT_EQ(s.smooth, 15);
    EXPECT_EQ(s.hue, p.hue);
    EXPECT_EQ(s.saturation, p.saturation);
    EXPECT_EQ(s.maxLimit, 1.16f);
    EXPECT_EQ(s.minLimit, 1.17f);
    EXPECT_EQ(s.tranLimit, 1.18f);
    EXPECT_EQ(s.noProcess, 19);
    EXPECT_EQ(s.yBase, 1.20);
    EXPECT_EQ(s.yMaxGain, 1.21);
    EXPECT_EQ(s.yUp, 22);
    EXPECT_EQ(s.yPercent, 1.23);
    EXPECT_EQ(s.sharpenCount, 24);
    EXPECT_EQ(s.sharpenThreshold, 1.25f);
    EXPECT_EQ(s.sharpenFactor, 1.26f);
    EXPECT_EQ(s.sharpenAddUp, 1.27f);
}

TEST(ColorProcessA, GivesTheResultsOfColorProcessInPlace) {
    const int w = 64, h = 48;
    for (const SettingsCase& c : settingsCases()) {
        PipelineRun viaTwoBuffers = photoInput(w, h, 1000, 100, 1.0);
        reference::Plane g = viaTwoBuffers.gin, r = viaTwoBuffers.rin, b = viaTwoBuffers.bin;
        runLibrary(viaTwoBuffers, w, h, c.settings);
        EXPECT_EQ(colorProcessAWith(g.data(), r.data(), b.data(), w, h, c.settings), 1) << c.what;
        EXPECT_EQ(g, viaTwoBuffers.gout) << c.what;
        EXPECT_EQ(r, viaTwoBuffers.rout) << c.what;
        EXPECT_EQ(b, viaTwoBuffers.bout) << c.what;
    }
}

TEST(ColorProcessA, NullPlaneGivesZeroAndChangesNothing) {
    const reference::Settings s;
    reference::Plane g(16, 100), r(16, 110), b(16, 120);
    const auto call = [&](unsigned char* gp, unsigned char* rp, unsigned char* bp) {
        return colorProcessAWith(gp, rp, bp, 4, 4, s);
    };
    EXPECT_EQ(call(nullptr, r.data(), b.data()), 0);
    EXPECT_EQ(call(g.data(), nullptr, b.data()), 0);
    EXPECT_EQ(call(g.data(), r.data(), nullptr), 0);
    EXPECT_EQ(g, reference::Plane(16, 100));
    EXPECT_EQ(r, reference::Plane(16, 110));
    EXPECT_EQ(b, reference::Plane(16, 120));
}

TEST(ColorProcess, UnitGainsAndGammasLeaveTheirStepsWithoutEffect) {
    // Steps 1 and 2 with gains and gammas of exactly 1.0 reproduce every byte.
    reference::Plane bytes(256);
    for (int v = 0; v < 256; ++v) {
        bytes[static_cast<std::size_t>(v)] = static_cast<unsigned char>(v);
    }
    reference::Plane plane = bytes;
    ProcessWhiteBalance(plane.data(), 256, 1, 1.0f);
    EXPECT_EQ(plane, bytes);
    reference::gamma(plane.data(), 256, 1.0);
    EXPECT_EQ(plane, bytes);
    // The pipeline's step 1 builds on that: with unit gains it still matches the plain form.
    reference::Settings unit;
    unit.gainG = unit.gainR = unit.gainB = 1.0f;
    expectSameAsReference(photoInput(32, 24, 1100, 120, 1.0), 32, 24, unit, "unit gains");
}

} // namespace

// ---- The pipeline in bands ------------------------------------------------------------------

namespace {

// Runs a sweep's tasks from the last to the first: a band that read a neighbour's rows of a
// plane the same sweep writes would see them already changed, where the first-to-last order
// (and ColorProcess) sees them unchanged, or the other way round.
class LastToFirst final : public zelcolor::SweepRunner {
public:
    int sweeps = 0;
    void run(int count, const zelcolor::SweepTask& task) override {
        ++sweeps;
        for (int k = count - 1; k >= 0; --k) {
            task(k);
        }
    }
};

class FirstToLast final : public zelcolor::SweepRunner {
public:
    void run(int count, const zelcolor::SweepTask& task) override {
        for (int k = 0; k < count; ++k) {
            task(k);
        }
    }
};

// Every task of a sweep on a thread of its own, all at once.
class AllAtOnce final : public zelcolor::SweepRunner {
public:
    void run(int count, const zelcolor::SweepTask& task) override {
        std::vector<std::thread> threads;
        for (int k = 1; k < count; ++k) {
            threads.emplace_back([&task, k] { task(k); });
        }
        task(0);
        for (std::thread& thread : threads) {
            thread.join();
        }
    }
};

void runBanded(PipelineRun& r, int w, int h, const reference::Settings& s, int bands,
               zelcolor::SweepRunner& sweeps) {
    zelcolor::ColorProcessInBands(r.gin.data(), r.rin.data(), r.bin.data(), r.gout.data(),
                                  r.rout.data(), r.bout.data(), w, h, s, bands, sweeps);
}

} // namespace

TEST(ColorProcessInBands, GivesColorProcessesBytesInEveryPlaneForAnyBandsAndOrder) {
    // Sizes around the row counts that leave bands of one row, bands of unequal heights and
    // more bands asked for than there are rows.
    const struct {
        int w, h;
        std::vector<int> bands;
    } sizes[] = {{64, 48, {2, 3, 4, 7, 48, 60}},
                 {33, 5, {2, 4, 5, 9}},
                 {1, 3, {2, 3}},
                 {5, 1, {2, 4}},
                 {17, 2, {2}}};
    std::uint32_t seed = 1300;
    for (const SettingsCase& c : settingsCases()) {
        for (const auto& size : sizes) {
            const PipelineRun input = photoInput(size.w, size.h, seed, 110, 1.1);
            seed += 3;
            PipelineRun whole = input;
            runLibrary(whole, size.w, size.h, c.settings);
            for (const int bands : size.bands) {
                const std::string what = std::string(c.what) + ", " + std::to_string(size.w) +
                                         " x " + std::to_string(size.h) + " in " +
                                         std::to_string(bands) + " bands";
                LastToFirst backwards;
                PipelineRun banded = input;
                runBanded(banded, size.w, size.h, c.settings, bands, backwards);
                EXPECT_EQ(banded, whole) << what << ", last band first";
                EXPECT_GT(backwards.sweeps, 5) << what;
                FirstToLast forwards;
                banded = input;
                runBanded(banded, size.w, size.h, c.settings, bands, forwards);
                EXPECT_EQ(banded, whole) << what << ", first band first";
            }
        }
    }
}

TEST(ColorProcessInBands, GivesColorProcessesBytesWithEveryBandOnAThreadOfItsOwn) {
    // Noise and a full photo, the settings that take every optional step, several times over
    // so that the threads meet in different orders.
    reference::Settings strong;
    strong.sharpenCount = 3;
    strong.yBase = 220;
    strong.yMaxGain = 1.0;
    const struct {
        PipelineRun input;
        int w, h;
    } cases[] = {{noiseInput(64, 48, 1400), 64, 48},
                 {photoInput(640, 480, 1410, 90, 1.0), 640, 480}};
    for (const auto& c : cases) {
        for (const reference::Settings& s : {reference::Settings{}, strong}) {
            PipelineRun whole = c.input;
            runLibrary(whole, c.w, c.h, s);
            for (int round = 0; round < 3; ++round) {
                AllAtOnce threads;
                PipelineRun banded = c.input;
                runBanded(banded, c.w, c.h, s, 6, threads);
                EXPECT_EQ(banded, whole) << c.w << " x " << c.h << ", round " << round;
            }
        }
    }
}

TEST(ColorProcessInBands, SettledSharpeningEndsAsColorProcessEndsIt) {
    // The sharpening's early end is decided from every band: a huge count settles with the
    // plane alternation ColorProcess keeps, and an even and an odd count differ in it.
    const int w = 16, h = 12;
    const PipelineRun input = photoInput(w, h, 820, 120, 1.0);
    for (const int count : {301, 302, 2147483647}) {
        reference::Settings s;
        s.sharpenCount = count;
        PipelineRun whole = input;
        runLibrary(whole, w, h, s);
        LastToFirst backwards;
        PipelineRun banded = input;
        runBanded(banded, w, h, s, 5, backwards);
        EXPECT_EQ(banded, whole) << count << " passes";
    }
}

TEST(ColorProcessInBands, NothingIsTouchedWithoutPixels) {
    PipelineRun input = photoInput(8, 8, 900, 100, 1.0);
    const PipelineRun before = input;
    LastToFirst sweeps;
    runBanded(input, 0, 8, {}, 4, sweeps);
    runBanded(input, 8, -1, {}, 4, sweeps);
    EXPECT_EQ(input, before);
    EXPECT_EQ(sweeps.sweeps, 0);
}
