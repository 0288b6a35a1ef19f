// AutoWhiteBalance: removes a colour cast by finding the blocks of the picture that are likely
// to be white or grey, estimating the red and blue gains that make them neutral, and scaling
// red and blue over the whole picture.
//
// The picture is cut into a fixed grid of blocks, so only five sizes are accepted. Each pixel
// is placed in the Q-I plane of the YIQ colour space by its colour differences B - Y and R - Y;
// near-grey pixels lie near the origin, and a block's acceptance rectangle there widens with
// its brightness.
#include "color_steps.h"
#include "zelcolor_internal.h"
#include "zelcolor_program.h"

#include <array>
#include <cstdint>

using namespace zelcolor;

namespace {

// One supported picture size and its grid of blocks x blocks blocks of
// blockWidth x blockHeight pixels.
struct Grid {
    int width;
    int height;
    int blocks;
    int blockWidth;
    int blockHeight;
};

constexpr Grid kGrids[] = {
    {1024, 768, 16, 64, 48}, {800, 600, 10, 80, 60}, {640, 480, 10, 64, 48},
    {320, 240, 10, 32, 24},  {128, 96, 16, 8, 6},
};

constexpr int kLargestBlock = 80 * 60;
constexpr int kMostBlocks = 16 * 16;

// What the estimate knows of one block.
struct Block {
    // The acceptance rectangle in the Q-I plane, ends included.
    int qLow = 0;
    int qHigh = 0;
    int iLow = 0;
    int iHigh = 0;
    double share = 0.0; // f: the accepted pixels' share of the block
    int meanR = 0;      // means of R, G, B over the accepted pixels
    int meanG = 0;
    int meanB = 0;
    int q = 0; // the block's colour point
    int i = 0;
    bool included = false;
};

// A pixel's, or a block's, point in the Q-I plane from B - Y and R - Y, truncated toward 0.
int pointQ(int blueDiff, int redDiff) {
    return static_cast<int>(0.41 * blueDiff + 0.48 * redDiff);
}

int pointI(int blueDiff, int redDiff) {
    return static_cast<int>(-0.27 * blueDiff + 0.74 * redDiff);
}

int squaredDistance(int q1, int i1, int q2, int i2) {
    return (q1 - q2) * (q1 - q2) + (i1 - i2) * (i1 - i2);
}

// Steps 2 to 4 for the block at (blockRow, blockColumn) of a picture of the given width:
// convert it, set its rectangle from its mean luminance, accept the pixels inside the
// rectangle and take the block's means and colour point from them.
Block measureBlock(const unsigned char* pixels, int width, const Grid& grid, int blockRow,
                   int blockColumn) {
    const int bw = grid.blockWidth;
    const int bh = grid.blockHeight;
    const int count = bw * bh;
    std::array<unsigned char, kLargestBlock> luma;
    std::uint64_t lumaSum = 0;
    for (int row = 0; row < bh; ++row) {
        const std::size_t start = (static_cast<std::size_t>(blockRow * bh + row) * width +
                                   static_cast<std::size_t>(blockColumn * bw)) *
                                  3;
        for (int col = 0; col < bw; ++col) {
            const unsigned char* pixel = pixels + start + 3 * static_cast<std::size_t>(col);
            const unsigned char y = yccOf(pixel[2], pixel[1], pixel[0]).y;
            luma[static_cast<std::size_t>(row * bw + col)] = y;
            lumaSum += y;
        }
    }

    Block block;
    const int meanY = static_cast<int>(lumaSum / static_cast<std::uint64_t>(count));
    // Blocks darker than 100 take no part in the estimate; brighter ones accept a wider
    // rectangle: Q within +-(15t + 5), I within 7t - 10 .. 80t + 30.
    const double t = static_cast<double>(meanY - 100) / (255 - 100);
    const int qHalf = static_cast<int>(15 * t + 5);
    block.qLow = -qHalf;
    block.qHigh = qHalf;
    block.iLow = static_cast<int>(7 * t - 10);
    block.iHigh = static_cast<int>(80 * t + 30);
    block.included = meanY >= 100;

    long long accepted = 0;
    long long blueDiffSum = 0;
    long long redDiffSum = 0;
    long long redSum = 0;
    long long greenSum = 0;
    long long blueSum = 0;
    for (int row = 0; row < bh; ++row) {
        const std::size_t start = (static_cast<std::size_t>(blockRow * bh + row) * width +
                                   static_cast<std::size_t>(blockColumn * bw)) *
                                  3;
        for (int col = 0; col < bw; ++col) {
            const unsigned char* pixel = pixels + start + 3 * static_cast<std::size_t>(col);
            const int y = luma[static_cast<std::size_t>(row * bw + col)];
            const int blueDiff = pixel[0] - y;
            const int redDiff = pixel[2] - y;
            const int q = pointQ(blueDiff, redDiff);
            const int i = pointI(blueDiff, redDiff);
            if (q < block.qLow || q > block.qHigh || i < block.iLow || i > block.iHigh) {
                continue;
            }
            ++accepted;
            blueDiffSum += blueDiff;
            redDiffSum += redDiff;
            redSum += pixel[2];
            greenSum += pixel[1];
            blueSum += pixel[0];
        }
    }
    // A block without accepted pixels gets the far-off point of differences 250, which no
    // rectangle holds.
    int meanBlueDiff = 250;
    int meanRedDiff = 250;
    if (accepted > 0) {
        block.share = static_cast<double>(accepted) / static_cast<double>(count);
        meanBlueDiff = static_cast<int>(blueDiffSum / accepted);
        meanRedDiff = static_cast<int>(redDiffSum / accepted);
        block.meanR = static_cast<int>(redSum / accepted);
        block.meanG = static_cast<int>(greenSum / accepted);
        block.meanB = static_cast<int>(blueSum / accepted);
    }
    block.q = pointQ(meanBlueDiff, meanRedDiff);
    block.i = pointI(meanBlueDiff, meanRedDiff);
    return block;
}

// Step 5: a block whose own point lies outside its own rectangle, or that accepted less than
// a tenth of its pixels, is no grey area.
void excludeUnlikelyBlocks(Block* blocks, int count) {
    for (int k = 0; k < count; ++k) {
        Block& b = blocks[k];
        if (b.included &&
            (b.q < b.qLow || b.q > b.qHigh || b.i < b.iLow || b.i > b.iHigh || b.share < 0.1)) {
            b.included = false;
        }
    }
}

// The f-weighted centre (Qm, Im) of the included blocks, truncated toward 0; false when fewer
// than 5 blocks are included.
bool clusterCentre(const Block* blocks, int count, int& qm, int& im) {
    int included = 0;
    double qSum = 0.0;
    double iSum = 0.0;
    double weight = 0.0;
    for (int k = 0; k < count; ++k) {
        if (blocks[k].included) {
            ++included;
            qSum += blocks[k].q * blocks[k].share;
            iSum += blocks[k].i * blocks[k].share;
            weight += blocks[k].share;
        }
    }
    if (included < 5) {
        return false;
    }
    qm = static_cast<int>(qSum / weight);
    im = static_cast<int>(iSum / weight);
    return true;
}

// Steps 6 and 7: keep the blocks within 20 of the centre, then those within 5 of the block
// nearest the new centre. False when too few blocks are left to trust.
bool keepCluster(Block* blocks, int count) {
    int qm = 0;
    int im = 0;
    if (!clusterCentre(blocks, count, qm, im)) {
        return false;
    }
    for (int k = 0; k < count; ++k) {
        if (blocks[k].included && squaredDistance(qm, im, blocks[k].q, blocks[k].i) > 400) {
            blocks[k].included = false;
        }
    }
    if (!clusterCentre(blocks, count, qm, im)) {
        return false;
    }
    int nearest = -1;
    int nearestDistance = 0;
    for (int k = 0; k < count; ++k) {
        if (!blocks[k].included) {
            continue;
        }
        const int d = squaredDistance(qm, im, blocks[k].q, blocks[k].i);
        if (nearest < 0 || d < nearestDistance) {
            nearest = k;
            nearestDistance = d;
        }
    }
    const Block centre = blocks[nearest];
    for (int k = 0; k < count; ++k) {
        if (blocks[k].included &&
            squaredDistance(centre.q, centre.i, blocks[k].q, blocks[k].i) > 25) {
            blocks[k].included = false;
        }
    }
    return true;
}

double clampGain(double gain) {
    return gain < 0.3 ? 0.3 : (gain > 3.0 ? 3.0 : gain);
}

// Step 8: the gains that make the f-weighted mean colour of the remaining blocks grey, found
// by five rounds of solving for blue and red in turn, each limited to 0.3 .. 3.0.
void grayGains(const Block* blocks, int count, double& kr, double& kb) {
    double redSum = 0.0;
    double greenSum = 0.0;
    double blueSum = 0.0;
    double weight = 0.0;
    for (int k = 0; k < count; ++k) {
        if (blocks[k].included) {
            redSum += blocks[k].meanR * blocks[k].share;
            greenSum += blocks[k].meanG * blocks[k].share;
            blueSum += blocks[k].meanB * blocks[k].share;
            weight += blocks[k].share;
        }
    }
    const double red = redSum / weight;
    const double green = greenSum / weight;
    const double blue = blueSum / weight;
    kr = 1.0;
    kb = 1.0;
    for (int round = 0; round < 5; ++round) {
        kb = blue == 0.0 ? 1.0 : (0.299 * kr * red + 0.587 * green) / (0.886 * blue);
        kr = red == 0.0 ? 1.0 : (0.114 * kb * blue + 0.587 * green) / (0.701 * red);
    }
    kr = clampGain(kr);
    kb = clampGain(kb);
}

const Grid* gridFor(int width, int height) {
    for (const Grid& grid : kGrids) {
        if (grid.width == width && grid.height == height) {
            return &grid;
        }
    }
    return nullptr;
}

} // namespace

extern "C" int AutoWhiteBalance(unsigned char* pixels, int width, int height) {
    // 1. Only the sizes of the grid table; portrait forms and all others stay as they are.
    const Grid* grid = gridFor(width, height);
    if (grid == nullptr || pixels == nullptr) {
        return 0;
    }
    // 2-4. Measure every block.
    const int count = grid->blocks * grid->blocks;
    std::array<Block, kMostBlocks> blocks;
    for (int row = 0; row < grid->blocks; ++row) {
        for (int col = 0; col < grid->blocks; ++col) {
            blocks[static_cast<std::size_t>(row * grid->blocks + col)] =
                measureBlock(pixels, width, *grid, row, col);
        }
    }
    // 5-7. Keep the blocks that look grey and agree with each other.
    excludeUnlikelyBlocks(blocks.data(), count);
    if (!keepCluster(blocks.data(), count)) {
        return 0;
    }
    // 8. The gains.
    double kr = 1.0;
    double kb = 1.0;
    grayGains(blocks.data(), count, kr, kb);
    // 9. Scale red and blue by the byte rule; green stays.
    ByteCurve red;
    ByteCurve blue;
    for (int s = 0; s < 256; ++s) {
        red[s] = storeByte(s * kr);
        blue[s] = storeByte(s * kb);
    }
    const std::size_t n = planeSize(width, height);
    for (std::size_t j = 0; j < n; ++j) {
        unsigned char* pixel = pixels + 3 * j;
        pixel[0] = blue[pixel[0]];
        pixel[2] = red[pixel[2]];
    }
    return 1;
}
