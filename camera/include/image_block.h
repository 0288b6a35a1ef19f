// Receiving one data block from the camera: the size query, then stop-and-wait packets.
#ifndef LUMETTA_IMAGE_BLOCK_H
#define LUMETTA_IMAGE_BLOCK_H

#include "serial_link.h"
#include "transfer_host.h"

#include <cstdint>
#include <memory>

// Receives one block over link. On success returns a newly allocated buffer of size bytes,
// owned by the caller, with error 0. On failure returns null and sets error: ERR_NO_IMAGE
// (the camera reported length 0), ERR_TOO_BIG (0x240000 or more), the link's status word when
// no size query succeeded, ERR_MEMORY, ERR_TIMEOUT or ERR_CANCELLED. size is the length the
// camera reported (0 when no size came).
// The window is reached only through host: one dispatchPending and a cancel check after each
// accepted packet, progressBlock for the progress within the block, tickCount for the
// 30-second watchdog.
std::unique_ptr<std::uint8_t[]> ReceiveImageBlock(SerialLink& link, TransferHost& host,
                                                  std::uint32_t& size, std::uint32_t& error);

#endif
