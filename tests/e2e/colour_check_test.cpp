// The colour check: the virtual camera's colour-check chart downloaded over the pseudo-terminal
// and developed by the program, measured in the middle of each patch against the scene. Grey
// steps stay grey in every light mode, the saturated patches keep their hue and their order of
// lightness, and the steps stand where the scene has them. The check itself is shown to fail on
// faults built in this harness: two planes swapped, a gain applied twice, the mirror left out.
#include "camera_rig.h"
#include "photo_develop.h"
#include "photos.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <string>
#include <vector>

namespace {

constexpr double kNeutralTolerance = 6.0; // |R - G| and |B - G|, in levels
constexpr double kHueTolerance = 20.0;    // degrees
constexpr int kMeasureHalfSide = 20;      // the middle 40 x 40 pixels of a patch

// A developed 24-bit bottom-up picture, as the temp file or the development holds it.
struct PictureView {
    int width = 0;
    int height = 0;
    const std::uint8_t* bits = nullptr;
};

struct Rgb {
    double r = 0, g = 0, b = 0;
};

// The mean colour of the middle of a patch, top row 0 as the scene counts rows.
Rgb measure(const PictureView& picture, const vcam::ChartPatch& patch) {
    const std::size_t rowBytes = develop::pictureRowBytes(picture.width);
    const int cx = (patch.x0 + patch.x1) / 2;
    const int cy = (patch.y0 + patch.y1) / 2;
    Rgb sum;
    int count = 0;
    for (int y = cy - kMeasureHalfSide; y < cy + kMeasureHalfSide; ++y) {
        const std::uint8_t* row =
            picture.bits + static_cast<std::size_t>(picture.height - 1 - y) * rowBytes;
        for (int x = cx - kMeasureHalfSide; x < cx + kMeasureHalfSide; ++x) {
            sum.b += row[3 * x];
            sum.g += row[3 * x + 1];
            sum.r += row[3 * x + 2];
            ++count;
        }
    }
    return {sum.r / count, sum.g / count, sum.b / count};
}

double hueOf(const Rgb& c) {
    const double degrees = std::atan2(std::sqrt(3.0) * (c.g - c.b), 2 * c.r - c.g - c.b) * 180.0 /
                           3.14159265358979323846;
    return degrees < 0 ? degrees + 360.0 : degrees;
}

double hueDistance(double a, double b) {
    const double d = std::fabs(a - b);
    return d > 180.0 ? 360.0 - d : d;
}

double lightnessOf(const Rgb& c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// The indices of the saturated patches, darkest first.
std::vector<int> lightnessOrder(const std::vector<double>& lightness) {
    std::vector<int> order(lightness.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&](int a, int b) { return lightness[a] < lightness[b]; });
    return order;
}

// What the check finds wrong with a developed chart; empty when it passes.
std::vector<std::string> checkChart(const PictureView& picture) {
    std::vector<std::string> faults;
    if (picture.width != vcam::kSensorWidth || picture.height != vcam::kSensorHeight ||
        picture.bits == nullptr) {
        return {"not a 640 x 480 picture"};
    }
    double lastGrey = -1;
    std::vector<double> sceneLightness;
    std::vector<double> developedLightness;
    for (const vcam::ChartPatch& patch : vcam::kChartPatches) {
        const Rgb c = measure(picture, patch);
        const std::string seen = std::string(patch.name) + " reads (" + std::to_string(c.r) + ", " +
                                 std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
        if (patch.neutral) {
            if (std::fabs(c.r - c.g) > kNeutralTolerance ||
                std::fabs(c.b - c.g) > kNeutralTolerance) {
                faults.push_back(seen + ": not grey");
            }
            // The steps rise from left to right as in the scene.
            if (c.g <= lastGrey) {
                faults.push_back(seen + ": not lighter than the step left of it");
            }
            lastGrey = c.g;
            continue;
        }
        const Rgb scene{double(patch.red), double(patch.green), double(patch.blue)};
        const double distance = hueDistance(hueOf(c), hueOf(scene));
        if (distance > kHueTolerance) {
            faults.push_back(seen + ": hue " + std::to_string(hueOf(c)) + " against " +
                             std::to_string(hueOf(scene)));
        }
        sceneLightness.push_back(lightnessOf(scene));
        developedLightness.push_back(lightnessOf(c));
    }
    if (lightnessOrder(sceneLightness) != lightnessOrder(developedLightness)) {
        faults.push_back("the saturated patches are not in the scene's order of lightness");
    }
    return faults;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

QStringList chartCamera(int mode) {
    return {QStringLiteral("--chart"), QStringLiteral("--count"), QStringLiteral("1"),
            QStringLiteral("--modes"), QString::number(mode)};
}

// Every light mode the camera offers, in both codings: N, F, H, L, B.
class ColourCheck : public ::testing::TestWithParam<int> {};

TEST_P(ColourCheck, TheDevelopedChartKeepsItsGreysAndHues) {
    CameraRig rig(chartCamera(GetParam()));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    ASSERT_EQ(rig.commands.OnLoadImages().end, CommandEnd::Done);
    const std::unique_ptr<CDibImage> written = rig.readTempFile(0);
    ASSERT_NE(written, nullptr);
    const PictureView picture{written->width(), written->height(), written->bits};
    const std::vector<std::string> faults = checkChart(picture);
    EXPECT_TRUE(faults.empty()) << joined(faults);
}

INSTANTIATE_TEST_SUITE_P(LightModes, ColourCheck,
                         ::testing::Values(0, 1, 2, 3, 4, 16, 17, 18, 19, 20),
                         [](const auto& info) { return "Mode" + std::to_string(info.param); });

// The check on the chart's own blocks, developed with faults put in on purpose: each must fail,
// and the same development without a fault passes.
TEST(ColourCheckHarness, FailsOnSwappedPlanesADoubledGainAndAMissingMirror) {
    CameraRig rig(chartCamera(0));
    ASSERT_TRUE(rig.ready()) << rig.failure().toStdString();
    ASSERT_EQ(rig.commands.OnLoadIndex().end, CommandEnd::Done);
    ASSERT_EQ(rig.commands.OnLoadImages().end, CommandEnd::Done);
    std::vector<std::uint8_t> blocks[3];
    develop::PhotoBlocks view;
    for (int k = 0; k < 3; ++k) {
        blocks[k] = rig.dumped(QStringLiteral("photo-0-block%1.bin").arg(k));
        view.data[k] = blocks[k].data();
        view.size[k] = blocks[k].size();
    }
    const develop::PhotoShape shape{vcam::kSensorWidth, vcam::kSensorHeight, 0, {}};
    const auto check = [](const develop::Picture& p) {
        return checkChart({p.width, p.height, p.bits.empty() ? nullptr : p.bits.data()});
    };

    const develop::Picture real = develop::developPicture(view, shape, rig.params);
    EXPECT_TRUE(check(real).empty()) << joined(check(real));

    develop::Picture swapped = real;
    for (std::size_t row = 0; row < static_cast<std::size_t>(swapped.height); ++row) {
        std::uint8_t* pixels = swapped.bits.data() + row * develop::pictureRowBytes(swapped.width);
        for (int x = 0; x < swapped.width; ++x) {
            std::swap(pixels[3 * x], pixels[3 * x + 2]);
        }
    }
    EXPECT_FALSE(check(swapped).empty()) << "red and blue swapped";

    ColorParameter twice = rig.params;
    twice.gainR *= twice.gainR;
    twice.gainB *= twice.gainB;
    EXPECT_FALSE(check(develop::developPicture(view, shape, twice)).empty())
        << "the red and blue gains applied twice";
    ColorParameter doubled = rig.params;
    doubled.gainR *= 2;
    EXPECT_FALSE(check(develop::developPicture(view, shape, doubled)).empty())
        << "the red gain doubled";

    develop::PhotoShape unmirrored = shape;
    unmirrored.orientation.flipH = true;
    EXPECT_FALSE(check(develop::developPicture(view, unmirrored, rig.params)).empty())
        << "the photo not mirrored back";
}

} // namespace
