// The camera's two data requests: the index (one block) and a photo (three blocks).
#ifndef LUMETTA_DATA_REQUEST_H
#define LUMETTA_DATA_REQUEST_H

#include "image_block.h"
#include "serial_link.h"
#include "transfer_errors.h"
#include "transfer_host.h"

#include <cstdint>

// Asks for the index with the protocol's time-outs (up to 36 tries) and receives its block.
// Gives what ReceiveImageBlock gives, unchanged; when the camera never accepts, no block and
// the failure ERR_NOT_ACCEPTED.
ReceivedBlock RequestIndexData(SerialLink& link, TransferHost& host);

// Asks for the photo at the 0-based position in the index with the protocol's time-outs (up
// to 12 tries). Success when the camera accepted: its three blocks then follow and are each
// taken with ReceiveImageBlock. The failure ERR_NOT_ACCEPTED otherwise.
TransferResult RequestPhoto(SerialLink& link, std::uint8_t position);

#endif
