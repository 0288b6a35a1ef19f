// Receiving one data block from the camera: the size query, then stop-and-wait packets.
#ifndef LUMETTA_IMAGE_BLOCK_H
#define LUMETTA_IMAGE_BLOCK_H

#include "serial_link.h"
#include "transfer_errors.h"
#include "transfer_host.h"

#include <cstdint>
#include <memory>

// A data block as received: its bytes, or the failure that ended it.
struct [[nodiscard]] ReceivedBlock {
    // size bytes, owned by the caller; null on failure.
    std::unique_ptr<std::uint8_t[]> data;
    // The length the camera reported (0 when no size came).
    std::uint32_t size = 0;
    TransferResult result = TransferResult::success();
};

// Receives one block over link. On success gives a newly allocated buffer of size bytes. On
// failure gives no buffer and the failure: ERR_NO_IMAGE (the camera reported length 0),
// ERR_TOO_BIG (0x240000 or more), the link's status word when no size query succeeded,
// ERR_MEMORY, ERR_TIMEOUT or ERR_CANCELLED.
// The window is reached only through host: one dispatchPending and a cancel check after each
// accepted packet, progressBlock for the progress within the block, tickCount for the
// 30-second watchdog.
ReceivedBlock ReceiveImageBlock(SerialLink& link, TransferHost& host);

#endif
