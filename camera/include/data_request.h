// The camera's two data requests: the index (one block) and a photo (three blocks).
#ifndef LUMETTA_DATA_REQUEST_H
#define LUMETTA_DATA_REQUEST_H

#include "serial_link.h"
#include "transfer_host.h"

#include <cstdint>
#include <memory>

// Asks for the index with the protocol's time-outs (up to 36 tries) and receives its block.
// Returns what ReceiveImageBlock returns, unchanged; when the camera never accepts, returns
// null with error ERR_NOT_ACCEPTED.
std::unique_ptr<std::uint8_t[]> RequestIndexData(SerialLink& link, TransferHost& host,
                                                 std::uint32_t& size, std::uint32_t& error);

// Asks for the photo at the 0-based position in the index with the protocol's time-outs (up
// to 12 tries). True when the camera accepted, error 0; its three blocks then follow and are
// each taken with ReceiveImageBlock. False with error ERR_NOT_ACCEPTED otherwise.
bool RequestPhoto(SerialLink& link, std::uint8_t position, std::uint32_t& error);

#endif
