// The reference pipeline, step by step as the photo download documents it.
#include "reference_pipeline.h"

#include "zelcolor.h"

#include <cstring>

std::vector<std::uint8_t> referenceThumbnail(const std::uint8_t* samples, double target) {
    constexpr int kW = 64;
    constexpr int kH = 48;
    std::vector<std::uint8_t> plane(samples, samples + kW * kH);
    std::vector<std::uint8_t> mirrored(kW * kH);
    IndexGamma(plane.data(), kW, kH, target);
    ImageFlipHorizontal(plane.data(), mirrored.data(), kW, kH);
    std::vector<std::uint8_t> pixels(3 * kW * kH);
    for (int j = 0; j < kW * kH; ++j) {
        pixels[3 * j] = pixels[3 * j + 1] = pixels[3 * j + 2] = mirrored[j];
    }
    return pixels;
}

ReferencePicture referencePhoto(const std::array<std::vector<std::uint8_t>, 3>& blocks, int w,
                                int h, bool packed, const ColorParameter& p,
                                const ModeChoice& choice, const PhotoOrientation& orientation) {
    const std::size_t full = static_cast<std::size_t>(w) * h;
    const int rows[3] = {h, h / 2, h / 2};
    std::vector<std::uint8_t> samples[3];
    for (int k = 0; k < 3; ++k) {
        samples[k].assign(static_cast<std::size_t>(w / 2) * rows[k], 0);
        if (packed) {
            Y_InsertGap(blocks[k].data(), samples[k].data(), w / 2, rows[k]);
        } else {
            DpcmDeCompress(blocks[k].data(), samples[k].data(), w / 2, rows[k]);
        }
    }
    if (p.fixG == 1) {
        FixG(samples[0].data(), w / 2, h);
    }

    std::vector<std::uint8_t> green(full), red(full), blue(full);
    TranGG(samples[0].data(), green.data(), w, h, p.tranGTFactor);
    TranRR(samples[1].data(), red.data(), w, h, green.data());
    TranBB(samples[2].data(), blue.data(), w, h, green.data());

    std::vector<std::uint8_t> g(full), r(full), b(full);
    ColorProcess(green.data(), red.data(), blue.data(), g.data(), r.data(), b.data(), w, h, p.gainG,
                 p.gainR, p.gainB, choice.balance.red, choice.balance.blue, p.gammaG, p.gammaR,
                 p.gammaB, choice.target, p.edgeThreshold, p.edgeFactor, p.edgeAddUp, p.edgeTPara,
                 p.yLow1, p.yHigh1, p.yLow2, p.yHigh2, p.smooth, p.hue, p.saturation, p.maxLimit,
                 p.minLimit, p.tranLimit, p.noProcess, p.yBase, p.yMaxGain, p.yUp, p.yPercent,
                 p.sharpenCount, p.sharpenThreshold, p.sharpenFactor, p.sharpenAddUp);

    int width = w;
    int height = h;
    for (std::vector<std::uint8_t>* plane : {&g, &r, &b}) {
        if (!orientation.flipH) {
            ImageFlipHorizontalA(plane->data(), w, h);
        }
        if (orientation.flipV) {
            ImageFlipVerticalA(plane->data(), w, h);
        }
        switch (orientation.quarterTurns & 3) {
        case 1:
            ImageRotateRight90A(plane->data(), h, w);
            break;
        case 2:
            ImageRotateRight180A(plane->data(), w, h);
            break;
        case 3:
            ImageRotateLeft90A(plane->data(), h, w);
            break;
        default:
            break;
        }
    }
    if ((orientation.quarterTurns & 3) % 2 == 1) {
        std::swap(width, height);
    }

    ReferencePicture picture;
    picture.width = width;
    picture.height = height;
    const std::size_t rowBytes = (static_cast<std::size_t>(width) * 3 + 3) / 4 * 4;
    picture.bits.assign(rowBytes * height, 0);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t j = static_cast<std::size_t>(y) * width + x;
            std::uint8_t* pixel = picture.bits.data() + y * rowBytes + 3 * x;
            pixel[0] = b[j];
            pixel[1] = g[j];
            pixel[2] = r[j];
        }
    }
    return picture;
}
