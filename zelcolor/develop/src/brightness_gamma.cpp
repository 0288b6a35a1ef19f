// Bright, and the shrunk copy of a photo that the Brightness & Gamma dialog previews it on.
#include "photo_edit.h"
#include "worker_pool.h"
#include "zelcolor_program.h"

#include <cstdlib>

namespace develop {

SharpenValues sharpenValues(const ColorParameter& params) {
    return {params.sharpenThreshold, params.sharpenFactor, params.sharpenAddUp};
}

void applyBrightnessGamma(std::uint8_t* pixels, int width, int height,
                          const BrightnessGammaSettings& settings, const SharpenValues& sharpen) {
    ZULLIGHT(pixels, width, height, settings.brightness);
    ZULGAMMA(pixels, width, height, settings.gamma);
    if (settings.balanceChecked) {
        AutoWhiteBalance(pixels, width, height);
    }
    // One working area for all the passes, the bands of each pass on the module's workers.
    PoolSweeps sweeps(true);
    zelcolor::sharpenImageTimes(pixels, width, height, sharpen.threshold, sharpen.factor,
                                sharpen.addUp, settings.sharpenTimes, &sweeps);
}

std::vector<std::uint8_t> shrinkForPreview(const std::uint8_t* pixels, int width, int height,
                                           int previewWidth, int previewHeight) {
    if (pixels == nullptr || width <= 0 || height <= 0) {
        return {};
    }
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const std::size_t previewCount =
        static_cast<std::size_t>(previewWidth) * static_cast<std::size_t>(previewHeight);
    // Y_Stretch takes over a malloc'd plane and returns a new one.
    unsigned char* planes[3] = {nullptr, nullptr, nullptr};
    for (auto*& plane : planes) {
        plane = static_cast<unsigned char*>(std::malloc(count));
    }
    std::vector<std::uint8_t> preview;
    if (planes[0] != nullptr && planes[1] != nullptr && planes[2] != nullptr) {
        zelcolor::splitPlanes(pixels, count, planes[0], planes[1], planes[2]);
        bool shrunk = true;
        for (auto*& plane : planes) {
            unsigned char* small = Y_Stretch(plane, width, height, previewWidth, previewHeight, 0);
            if (small == nullptr) {
                shrunk = false;
                break;
            }
            plane = small;
        }
        if (shrunk) {
            preview.resize(previewCount * 3);
            zelcolor::mergePlanes(planes[0], planes[1], planes[2], previewCount, preview.data());
        }
    }
    for (auto* plane : planes) {
        std::free(plane);
    }
    return preview;
}

} // namespace develop
