// The data requests: the command (with the photo's position), then the camera's answer,
// retried a fixed number of times with no pause beyond the read time-out.
#include "data_request.h"

#include "camera_private.h"
#include "image_block.h"
#include "transfer_errors.h"
#include "wire_format.h"

namespace {

void useProtocolTimeOuts(SerialLink& link) {
    link.SetReadTimeOut(50, 10, 50, 10, 5);
}

} // namespace

ReceivedBlock RequestIndexData(SerialLink& link, TransferHost& host) {
    useProtocolTimeOuts(link);
    bool accepted = false;
    for (int attempt = 0; attempt < kIndexRequestTries && !accepted; ++attempt) {
        link.SendCmd(wire::CMD_GET_INDEX);
        accepted = link.ReadCmd() == wire::RPL_ACCEPTED;
    }
    if (!accepted) {
        ReceivedBlock refused;
        refused.result = TransferResult::failure(ERR_NOT_ACCEPTED);
        return refused;
    }
    return ReceiveImageBlock(link, host);
}

TransferResult RequestPhoto(SerialLink& link, std::uint8_t position) {
    useProtocolTimeOuts(link);
    for (int attempt = 0; attempt < kPhotoRequestTries; ++attempt) {
        link.SendCmd(wire::CMD_GET_PHOTO);
        link.SendParamA(position);
        if (link.ReadCmd() == wire::RPL_ACCEPTED) {
            return TransferResult::success();
        }
    }
    return TransferResult::failure(ERR_NOT_ACCEPTED);
}
