// The photo download: one camera photo from its three raw blocks to a 24-bit picture.
// FetchPhoto runs the transfer and develops the photo (photo_develop.h); the camera commands
// (camera_commands.h) drive it record by record and keep the results in temp files.
#ifndef LUMETTA_PHOTO_DOWNLOAD_H
#define LUMETTA_PHOTO_DOWNLOAD_H

#include "color_parameter.h"
#include "dib_image.h"
#include "photo_shape.h"
#include "serial_link.h"
#include "transfer_errors.h"
#include "transfer_session.h"

#include <cstdint>

// The six work planes hold the largest photo the pipeline handles.
inline constexpr int kWorkPlaneWidth = 1024;
inline constexpr int kWorkPlaneHeight = 768;
inline constexpr int kWorkPlaneBytes = kWorkPlaneWidth * kWorkPlaneHeight;

// The transfer-progress bar's positions (0 to 100) during a fetch, in the order it reaches them.
inline constexpr int kProgressRequested = 10;   // the photo request is done (taken or refused)
inline constexpr int kProgressPlanesReady = 15; // the result buffer and the work planes are there
// Block k (green, red, blue) moves the bar from blockProgressStart(k) toward the next block's
// start, packet by packet.
inline constexpr int kProgressPerBlock = 10;
inline constexpr int kProgressDecodedGreen = 55;
inline constexpr int kProgressDecodedRed = 65;
inline constexpr int kProgressDecodedBlue = 75;
inline constexpr int kProgressColoured = 85;
inline constexpr int kProgressOriented = 90;
inline constexpr int kProgressAssembled = 95;

// Where block k's stretch of the bar starts.
constexpr int blockProgressStart(int k) {
    return kProgressPlanesReady + kProgressPerBlock * k;
}

// The exit points of a fetch, each with its trace line "Exit n". The development's own stops
// (develop::DevelopStop) are 5 to 13.
enum class FetchExit : int {
    None = 0,           // a failure with no trace line: refused request, size, header memory
    ResultBuffer = 1,   // no memory for the result buffer, or Cancel before it
    WorkPlanes = 2,     // no memory for the work planes, or Cancel before them
    BlockLost = 3,      // ReceiveImageBlock gave no block
    CancelledBlock = 4, // Cancel seen after a block arrived
    Failed = 14,        // the fetch ends without a picture: a failure, or a Cancel seen last
    Done = 15,          // the fetch ends with the picture
};

// Fetches the photo at `position` (0-based in the index) over `link` and makes `image` of it:
// 24 bits and shape.orientedSize(): the record's width x height, or height x width on its side.
// `shape` is a copy of the record's shape fields (PhotoRecord::shape), taken when the fetch
// starts. The steps, with the progress the window is shown:
//   request (ERR_NOT_ACCEPTED), kProgressRequested, result buffer and work planes
//   (ERR_MEMORY), kProgressPlanesReady, the three blocks (green half-plane, red and blue
//   quarter-planes) each moving the bar from blockProgressStart(k) toward
//   blockProgressStart(k + 1) and then setting blockProgressStart(k) (the bar holds the higher
//   value it reached, TransferSession), decoding (DPCM below mode 16, 6-bit unpacking from 16
//   on; ERR_DECOMPRESS for a block too short for its plane) kProgressDecodedGreen, Red, Blue,
//   FixG and the interpolation, ColorProcess kProgressColoured, mirror / flip / turn
//   kProgressOriented, interleaving kProgressAssembled.
// Events are dispatched between the steps and the cancel request is checked after each
// (ERR_CANCELLED). Each exit point writes its trace line "Exit 1" ... "Exit 15" on
// lumetta.transfer. Success with `image` then owning its pixels; the failure otherwise, `image`
// then without pixels. A size the work planes cannot hold fails with ERR_PHOTO_SIZE before the
// camera is asked.
TransferResult FetchPhoto(SerialLink& link, TransferSession& session, CDibImage& image,
                          std::uint8_t position, const develop::PhotoShape& shape,
                          const ColorParameter& params);

// Whether a photo of width x height fits the work planes: both positive and even, and at most
// 1024 x 768 samples in all.
bool photoFitsWorkPlanes(int width, int height);

#endif
