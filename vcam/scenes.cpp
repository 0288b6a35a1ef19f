// The camera's built-in scenes, for when no folder of pictures is given: colour charts,
// gradients and shapes, drawn with integer arithmetic so that every run, and every compiler,
// gives the same bytes.
#include "photos.h"

#include <algorithm>
#include <cstdlib>

namespace vcam {

namespace {

constexpr int kKinds = 6;

struct Rgb {
    int r, g, b;
};

class Canvas {
public:
    Canvas() {
        image_.width = kSensorWidth;
        image_.height = kSensorHeight;
        image_.rgb.assign(static_cast<std::size_t>(kSensorWidth) * kSensorHeight * 3, 0);
    }
    void set(int x, int y, Rgb c) {
        if (x < 0 || y < 0 || x >= kSensorWidth || y >= kSensorHeight) {
            return;
        }
        std::uint8_t* p = &image_.rgb[(static_cast<std::size_t>(y) * kSensorWidth + x) * 3];
        p[0] = static_cast<std::uint8_t>(std::clamp(c.r, 0, 255));
        p[1] = static_cast<std::uint8_t>(std::clamp(c.g, 0, 255));
        p[2] = static_cast<std::uint8_t>(std::clamp(c.b, 0, 255));
    }
    void fillRect(int x0, int y0, int x1, int y1, Rgb c) {
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                set(x, y, c);
            }
        }
    }
    void fillDisc(int cx, int cy, int radius, Rgb c) {
        for (int y = cy - radius; y <= cy + radius; ++y) {
            for (int x = cx - radius; x <= cx + radius; ++x) {
                if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius) {
                    set(x, y, c);
                }
            }
        }
    }
    RgbImage take() { return std::move(image_); }

private:
    RgbImage image_;
};

// A chart of 6 x 4 patches with dark lines between them; the variant turns the colour list.
RgbImage colourChart(int variant) {
    static constexpr Rgb kPatches[24] = {
        {115, 82, 68},   {194, 150, 130}, {98, 122, 157}, {87, 108, 67},   {133, 128, 177},
        {103, 189, 170}, {214, 126, 44},  {80, 91, 166},  {193, 90, 99},   {94, 60, 108},
        {157, 188, 64},  {224, 163, 46},  {56, 61, 150},  {70, 148, 73},   {175, 54, 60},
        {231, 199, 31},  {187, 86, 149},  {8, 133, 161},  {243, 243, 242}, {200, 200, 200},
        {160, 160, 160}, {122, 122, 121}, {85, 85, 85},   {52, 52, 52}};
    Canvas canvas;
    canvas.fillRect(0, 0, kSensorWidth, kSensorHeight, {30, 30, 30});
    const int pw = kSensorWidth / 6, ph = kSensorHeight / 4;
    for (int row = 0; row < 4; ++row) {
        for (int col = 0; col < 6; ++col) {
            canvas.fillRect(col * pw + 6, row * ph + 6, (col + 1) * pw - 6, (row + 1) * ph - 6,
                            kPatches[(row * 6 + col + variant * 5) % 24]);
        }
    }
    return canvas.take();
}

// Smooth ramps over the whole frame: one channel left to right, one top to bottom, the third
// along the other diagonal; the variant changes which channel runs which way, and from the
// fourth variant on the ramps run from right to left.
RgbImage gradient(int variant) {
    Canvas canvas;
    for (int y = 0; y < kSensorHeight; ++y) {
        for (int x = 0; x < kSensorWidth; ++x) {
            const int xs = variant >= 3 ? kSensorWidth - 1 - x : x;
            const int ramps[3] = {xs * 255 / (kSensorWidth - 1), y * 255 / (kSensorHeight - 1),
                                  255 - (xs + y) * 255 / (kSensorWidth + kSensorHeight - 2)};
            const int s = variant % 3;
            canvas.set(x, y, {ramps[s], ramps[(s + 1) % 3], ramps[(s + 2) % 3]});
        }
    }
    return canvas.take();
}

// A disc, a bar, a triangle and a ring on a soft background; the variant moves them.
RgbImage shapes(int variant) {
    Canvas canvas;
    for (int y = 0; y < kSensorHeight; ++y) {
        for (int x = 0; x < kSensorWidth; ++x) {
            canvas.set(x, y, {200 - y / 6, 205 - y / 6, 190 - y / 5});
        }
    }
    const int shift = variant * 23;
    canvas.fillDisc(170 + shift, 150, 90, {205, 40, 35});
    canvas.fillRect(360 - shift, 80, 580 - shift, 190, {40, 150, 60});
    for (int y = 0; y < 170; ++y) { // a triangle standing on its base
        for (int x = -y / 2; x <= y / 2; ++x) {
            canvas.set(420 + x + shift / 2, 270 + y, {35, 60, 190});
        }
    }
    for (int y = 250; y < 460; ++y) {
        for (int x = 60; x < 280; ++x) {
            const int d2 = (x - 170) * (x - 170) + (y - 355) * (y - 355);
            if (d2 >= 60 * 60 && d2 <= 95 * 95) {
                canvas.set(x - shift / 3, y, {230, 200, 40});
            }
        }
    }
    return canvas.take();
}

// Grey steps above a smooth grey ramp: 16, 8 or 32 steps by the variant, odd variants
// running the other way.
RgbImage greySteps(int variant) {
    static constexpr int kStepCounts[3] = {16, 8, 32};
    const int steps = kStepCounts[(variant / 2) % 3];
    const bool reversed = variant % 2 == 1;
    Canvas canvas;
    for (int y = 0; y < kSensorHeight; ++y) {
        for (int x = 0; x < kSensorWidth; ++x) {
            const int xs = reversed ? kSensorWidth - 1 - x : x;
            const int v = y < kSensorHeight / 2 ? (xs / (kSensorWidth / steps)) * 255 / (steps - 1)
                                                : xs * 255 / (kSensorWidth - 1);
            canvas.set(x, y, {v, v, v});
        }
    }
    return canvas.take();
}

// Concentric rings whose brightness rises and falls smoothly with the distance from a centre,
// tinted by the variant.
RgbImage rings(int variant) {
    static constexpr Rgb kTints[6] = {{255, 255, 255}, {255, 200, 150}, {150, 220, 255},
                                      {200, 255, 170}, {255, 170, 230}, {240, 240, 160}};
    const Rgb tint = kTints[variant % 6];
    const int cx = 320 + variant * 17, cy = 240 - variant * 11;
    Canvas canvas;
    for (int y = 0; y < kSensorHeight; ++y) {
        for (int x = 0; x < kSensorWidth; ++x) {
            const int d2 = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            const int phase = (d2 / 64) % 512; // a triangle wave over the squared distance
            const int v = 30 + (phase < 256 ? phase : 511 - phase) * 200 / 255;
            canvas.set(x, y, {v * tint.r / 255, v * tint.g / 255, v * tint.b / 255});
        }
    }
    return canvas.take();
}

// A sky that pales toward the horizon, a sun and a green hill.
RgbImage landscape(int variant) {
    Canvas canvas;
    const int horizon = 300 + variant * 9;
    for (int y = 0; y < kSensorHeight; ++y) {
        for (int x = 0; x < kSensorWidth; ++x) {
            canvas.set(x, y, {60 + y * 150 / horizon, 110 + y * 120 / horizon, 220});
        }
    }
    canvas.fillDisc(500 - variant * 40, 90, 45, {255, 230, 120});
    const int top = 250 + variant * 6;
    for (int x = 0; x < kSensorWidth; ++x) {
        const int hill = top + (x - 260) * (x - 260) / 900;
        for (int y = std::max(hill, 0); y < kSensorHeight; ++y) {
            canvas.set(x, y, {50 + (y - hill) / 4, 140 - (y - hill) / 5, 45});
        }
    }
    return canvas.take();
}

} // namespace

const std::array<ChartPatch, kChartPatchCount> kChartPatches = [] {
    struct Colour {
        const char* name;
        std::uint8_t r, g, b;
    };
    static constexpr Colour kGreys[6] = {{"grey 48", 48, 48, 48},     {"grey 88", 88, 88, 88},
                                         {"grey 128", 128, 128, 128}, {"grey 168", 168, 168, 168},
                                         {"grey 208", 208, 208, 208}, {"grey 240", 240, 240, 240}};
    static constexpr Colour kColours[6] = {{"red", 190, 45, 45},   {"yellow", 215, 200, 50},
                                           {"green", 50, 160, 60}, {"cyan", 50, 175, 190},
                                           {"blue", 45, 60, 185},  {"magenta", 180, 55, 165}};
    std::array<ChartPatch, kChartPatchCount> patches{};
    constexpr int kColumn = kSensorWidth / 6;
    for (int i = 0; i < 6; ++i) {
        const int x0 = i * kColumn;
        const int x1 = i == 5 ? kSensorWidth : x0 + kColumn;
        const Colour& grey = kGreys[i];
        const Colour& colour = kColours[i];
        patches[i] = {grey.name, x0, 0, x1, kSensorHeight / 2, grey.r, grey.g, grey.b, true};
        patches[6 + i] = {colour.name, x0,       kSensorHeight / 2, x1,   kSensorHeight,
                          colour.r,    colour.g, colour.b,          false};
    }
    return patches;
}();

RgbImage colourCheckChart() {
    Canvas canvas;
    for (const ChartPatch& p : kChartPatches) {
        canvas.fillRect(p.x0, p.y0, p.x1, p.y1, {p.red, p.green, p.blue});
    }
    return canvas.take();
}

RgbImage generateScene(int n) {
    const int variant = (n / kKinds) % 6;
    switch (n % kKinds) {
    case 0:
        return colourChart(variant);
    case 1:
        return gradient(variant);
    case 2:
        return shapes(variant);
    case 3:
        return greySteps(variant);
    case 4:
        return rings(variant);
    default:
        return landscape(variant);
    }
}

std::string sceneName(int n) {
    static const char* const kNames[kKinds] = {"colour chart", "gradient", "shapes",
                                               "grey steps",   "rings",    "landscape"};
    std::string name = kNames[n % kKinds];
    if (n >= kKinds) {
        name.append(" ").append(std::to_string(n / kKinds + 1));
    }
    return name;
}

std::uint8_t modeForPhoto(const std::vector<int>& modes, int index) {
    // Normal, flash bulb, bulb, a mode without a letter, and the packed modes, mixed so that
    // the default six photos show both codings and every kind of name.
    static constexpr int kDefaultModes[] = {0, 20, 4, 7, 16, 1, 17, 2, 18, 3, 19, 21};
    constexpr int kDefaultCount = sizeof kDefaultModes / sizeof kDefaultModes[0];
    if (!modes.empty()) {
        return static_cast<std::uint8_t>(modes[static_cast<std::size_t>(index) % modes.size()]);
    }
    return static_cast<std::uint8_t>(kDefaultModes[index % kDefaultCount]);
}

std::vector<Photo> builtinPhotos(int count, const std::vector<int>& modes, bool chart) {
    std::vector<Photo> photos;
    count = std::clamp(count, 0, kMaxPhotos);
    photos.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        photos.push_back(
            chart ? photoFromPicture(colourCheckChart(), modeForPhoto(modes, i), "colour check")
                  : photoFromPicture(generateScene(i), modeForPhoto(modes, i), sceneName(i)));
    }
    return photos;
}

} // namespace vcam
