// Green balance between the two kinds of green site of the mosaic. The even rows of the green
// half-plane hold the greens next to blue, the odd rows those next to red; their sensors can
// differ slightly in sensitivity, which would show as a fine pattern after interpolation.
#include "zelcolor.h"
#include "zelcolor_internal.h"

#include <cstdint>

namespace {

// Adds the correction to every sample of the rows first, first + 2, ..., saturating at 255.
void raiseRows(unsigned char* half, int width, int height, int first, int correction) {
    unsigned char lift[256];
    for (int s = 0; s < 256; ++s) {
        lift[s] = zelcolor::storeByte(s + correction);
    }
    for (int r = first; r < height; r += 2) {
        unsigned char* row = half + static_cast<std::size_t>(r) * width;
        for (int j = 0; j < width; ++j) {
            row[j] = lift[row[j]];
        }
    }
}

} // namespace

// correction = |sum of even rows - sum of odd rows| / (width x (height / 2)) + 0.5, truncated:
// the mean difference per sample, rounded. It goes to the rows with the smaller sum (the even
// rows when the sums are equal, where it is 0).
extern "C" int FixG(unsigned char* half, int width, int height) {
    // A half-plane of fewer than two rows has only one kind of green site.
    if (width <= 0 || height < 2) {
        return 0;
    }
    std::uint64_t sums[2] = {0, 0};
    for (int r = 0; r < height; ++r) {
        const unsigned char* row = half + static_cast<std::size_t>(r) * width;
        std::uint64_t sum = 0;
        for (int j = 0; j < width; ++j) {
            sum += row[j];
        }
        sums[r % 2] += sum;
    }
    const std::uint64_t difference = sums[0] > sums[1] ? sums[0] - sums[1] : sums[1] - sums[0];
    const double samplesPerKind = static_cast<double>(width) * static_cast<double>(height / 2);
    const int correction = static_cast<int>(static_cast<double>(difference) / samplesPerKind + 0.5);
    raiseRows(half, width, height, sums[1] < sums[0] ? 1 : 0, correction);
    return correction;
}
