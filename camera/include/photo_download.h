// The photo download: one camera photo from its three raw blocks to a 24-bit picture.
// FetchPhoto runs the transfer and develops the photo (photo_develop.h); the camera commands
// (camera_commands.h) drive it record by record and keep the results in temp files.
#ifndef LUMETTA_PHOTO_DOWNLOAD_H
#define LUMETTA_PHOTO_DOWNLOAD_H

#include "color_parameter.h"
#include "dib_image.h"
#include "serial_link.h"
#include "transfer_errors.h"
#include "transfer_session.h"

#include <cstdint>

// The six work planes hold the largest photo the pipeline handles.
inline constexpr int kWorkPlaneWidth = 1024;
inline constexpr int kWorkPlaneHeight = 768;
inline constexpr int kWorkPlaneBytes = kWorkPlaneWidth * kWorkPlaneHeight;

// The copies of a record's fields a fetch works from, taken when it starts.
struct PhotoFields {
    int width = 0;  // the photo's width and height as the record has them (640 x 480 for a
    int height = 0; // camera record that was never downloaded)
    // The photo's mode byte: below 16 the blocks are DPCM-coded, from 16 on 6-bit packed; it
    // also picks the white-balance pair and the brightness target (photo_develop.h).
    int lightMode = 0;
    bool flipH = false; // set by the user: the photo is NOT mirrored left to right
    bool flipV = false;
    int quarterTurns = 0; // clockwise quarter turns, taken modulo 4
};

// Fetches the photo at `position` (0-based in the index) over `link` and makes `image` of it:
// 24 bits, and the record's width x height, or height x width after an odd number of quarter
// turns. The steps, with the progress the window is shown:
//   request (ERR_NOT_ACCEPTED), 10, result buffer and work planes (ERR_MEMORY), 15, the three
//   blocks (green half-plane, red and blue quarter-planes) each moving the bar from 15 + 10 k
//   toward 25 + 10 k and then setting 15 + 10 k (the bar holds the higher value it reached,
//   TransferSession), decoding (DPCM below mode 16, 6-bit unpacking
//   from 16 on; ERR_DECOMPRESS for a block too short for its plane) 55, 65, 75, FixG and the
//   interpolation, ColorProcess 85, mirror / flip / turn 90, interleaving 95.
// Events are dispatched between the steps and the cancel request is checked after each
// (ERR_CANCELLED). Each exit point writes its trace line "Exit 1" ... "Exit 15" on
// lumetta.transfer. Success with `image` then owning its pixels; the failure otherwise, `image`
// then without pixels. A size the work planes cannot hold fails with ERR_PHOTO_SIZE before the
// camera is asked.
TransferResult FetchPhoto(SerialLink& link, TransferSession& session, CDibImage& image,
                          std::uint8_t position, const PhotoFields& record,
                          const ColorParameter& params);

// Whether a photo of width x height fits the work planes: both positive and even, and at most
// 1024 x 768 samples in all.
bool photoFitsWorkPlanes(int width, int height);

#endif
