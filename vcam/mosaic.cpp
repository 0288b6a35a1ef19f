// How the camera's sensor samples a picture: one colour per site in the pattern
// G B / R G, read out as a green half-plane and red and blue quarter-planes, and the small grey
// index picture the camera keeps beside each photo.
#include "photos.h"

#include "wire_format.h"

namespace vcam {

namespace {

enum Channel { Red = 0, Green = 1, Blue = 2 };

// The picture sample that sensor site (row, column) sees. The lens turns the scene a half turn
// on the sensor: the sensor's first row holds the picture's bottom row and its first column the
// picture's right-hand column. The program stores the rows bottom row first and mirrors every
// photo back, so it shows the picture the right way up.
std::uint8_t sensorSample(const RgbImage& picture, int row, int column, Channel channel) {
    const int x = kSensorWidth - 1 - column;
    const int y = kSensorHeight - 1 - row;
    return picture.rgb[(static_cast<std::size_t>(y) * kSensorWidth + x) * 3 + channel];
}

void sampleGreen(const RgbImage& picture, Bytes& green) {
    green.resize(static_cast<std::size_t>(kHalfWidth) * kSensorHeight);
    for (int r = 0; r < kSensorHeight; ++r) {
        for (int j = 0; j < kHalfWidth; ++j) {
            green[static_cast<std::size_t>(r) * kHalfWidth + j] =
                sensorSample(picture, r, 2 * j + (r % 2), Green);
        }
    }
}

// red [k][j] sits at row 2k + 1, column 2j; blue [k][j] at row 2k, column 2j + 1.
void sampleQuarter(const RgbImage& picture, Channel channel, Bytes& quarter) {
    const int rowOffset = channel == Red ? 1 : 0;
    const int columnOffset = channel == Red ? 0 : 1;
    quarter.resize(static_cast<std::size_t>(kHalfWidth) * (kSensorHeight / 2));
    for (int k = 0; k < kSensorHeight / 2; ++k) {
        for (int j = 0; j < kHalfWidth; ++j) {
            quarter[static_cast<std::size_t>(k) * kHalfWidth + j] =
                sensorSample(picture, 2 * k + rowOffset, 2 * j + columnOffset, channel);
        }
    }
}

// Luminance in thousandths: 299 R + 587 G + 114 B, averaged over each 10 x 10 block of the
// half-turned picture and rounded to the nearest level.
void makeThumbnail(const RgbImage& picture, Bytes& thumbnail) {
    constexpr int kBlock = kSensorWidth / wire::kIndexWidth;
    static_assert(kBlock * wire::kIndexWidth == kSensorWidth);
    static_assert(kBlock * wire::kIndexHeight == kSensorHeight);
    thumbnail.resize(static_cast<std::size_t>(wire::kIndexWidth) * wire::kIndexHeight);
    for (int ty = 0; ty < wire::kIndexHeight; ++ty) {
        for (int tx = 0; tx < wire::kIndexWidth; ++tx) {
            long sum = 0;
            for (int y = ty * kBlock; y < (ty + 1) * kBlock; ++y) {
                for (int x = tx * kBlock; x < (tx + 1) * kBlock; ++x) {
                    sum += 299L * sensorSample(picture, y, x, Red) +
                           587L * sensorSample(picture, y, x, Green) +
                           114L * sensorSample(picture, y, x, Blue);
                }
            }
            const long divisor = 1000L * kBlock * kBlock;
            thumbnail[static_cast<std::size_t>(ty) * wire::kIndexWidth + tx] =
                static_cast<std::uint8_t>((sum + divisor / 2) / divisor);
        }
    }
}

} // namespace

Photo photoFromPicture(const RgbImage& picture, std::uint8_t mode, std::string label) {
    Photo photo;
    photo.mode = mode;
    photo.label = std::move(label);
    sampleGreen(picture, photo.green);
    sampleQuarter(picture, Red, photo.red);
    sampleQuarter(picture, Blue, photo.blue);
    makeThumbnail(picture, photo.thumbnail);
    return photo;
}

} // namespace vcam
