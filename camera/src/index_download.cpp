// LoadIndexImages: the index block and its thumbnails. Each record's grey samples are
// brightened toward the thumbnail target of its mode (IndexGamma), mirrored left to right, and
// become a 64 x 48 x 24 picture of equal blue, green and red bytes.
#include "camera_commands.h"

#include "data_request.h"
#include "downloads_private.h"
#include "index_download.h"
#include "photo_parameters.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "transfer_session.h"
#include "zelcolor.h"

#include <cstdlib>
#include <cstring>

namespace {

// Three planes in, three out, each one thumbnail large: allocated once per download.
struct ThumbnailPlanes {
    ByteBuffer in[3];
    ByteBuffer out[3];

    bool allocate() {
        bool ok = true;
        for (int c = 0; c < 3; ++c) {
            in[c] = allocateBytes(kThumbnailSamples);
            out[c] = allocateBytes(kThumbnailSamples);
            ok = ok && in[c] && out[c];
        }
        return ok;
    }
};

// A 64 x 48 x 24 image with its (not yet filled) pixel block; null when memory runs out.
std::unique_ptr<CDibImage> newThumbnail() {
    std::unique_ptr<CDibImage> image(new (std::nothrow)
                                         CDibImage(kThumbnailWidth, kThumbnailHeight, 24));
    if (!image || image->isEmpty()) {
        return nullptr;
    }
    auto* pixels = static_cast<std::uint8_t*>(std::malloc(kThumbnailPixelBytes));
    if (pixels == nullptr) {
        return nullptr;
    }
    image->adoptBits(pixels);
    return image;
}

// One record's samples through the thumbnail steps into the image's pixels: the first output
// plane gives byte 0 of each pixel, the second byte 1, the third byte 2.
void makeThumbnail(const std::uint8_t* samples, double target, ThumbnailPlanes& planes,
                   CDibImage& thumbnail) {
    for (int c = 0; c < 3; ++c) {
        std::memcpy(planes.in[c].get(), samples, kThumbnailSamples);
        IndexGamma(planes.in[c].get(), kThumbnailWidth, kThumbnailHeight, target);
        ImageFlipHorizontal(planes.in[c].get(), planes.out[c].get(), kThumbnailWidth,
                            kThumbnailHeight);
    }
    std::uint8_t* pixels = thumbnail.bits;
    for (std::uint32_t j = 0; j < kThumbnailSamples; ++j) {
        for (int c = 0; c < 3; ++c) {
            pixels[3 * j + c] = planes.out[c][j];
        }
    }
    thumbnail.pixelsChanged();
}

} // namespace

bool CameraCommands::LoadIndexImages(std::uint32_t& error) {
    error = 0;
    store_.resetStore();
    indexModes_.fill(-1);

    TransferSession session(host_, state_);
    session.clearCancel();
    std::uint32_t size = 0;
    const ByteBuffer block = RequestIndexData(link_, session, size, error);
    if (!block) {
        return false;
    }

    // The table holds 32 records; a longer index keeps its first 32.
    const std::uint32_t records = size / kIndexRecordBytes;
    if (records > kPhotoStoreCapacity) {
        qCDebug(lcTransfer) << "the index lists" << records << "photos; the first"
                            << kPhotoStoreCapacity << "are kept";
    }
    const std::uint32_t count = store_.beginIndexFill(records);

    ThumbnailPlanes planes;
    std::array<std::unique_ptr<CDibImage>, kPhotoStoreCapacity> thumbnails;
    bool allocated = planes.allocate();
    for (std::uint32_t i = 0; i < count && allocated; ++i) {
        thumbnails[i] = newThumbnail();
        allocated = thumbnails[i] != nullptr;
    }
    if (!allocated) {
        store_.resetStore();
        error = ERR_MEMORY;
        return false;
    }

    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint8_t* record = block.get() + static_cast<std::size_t>(i) * kIndexRecordBytes;
        const std::uint8_t mode = record[0];
        makeThumbnail(record + 1, indexGammaTarget(params_, mode), planes, *thumbnails[i]);
        store_.fillIndexRecord(i, std::move(thumbnails[i]), mode);
        indexModes_[i] = mode;
    }
    store_.endIndexFill();
    return true;
}
