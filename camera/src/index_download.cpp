// LoadIndexImages: the index block is asked for and its thumbnails (index_thumbnails.cpp) fill
// the photo store.
#include "camera_commands.h"

#include "data_request.h"
#include "index_download.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "transfer_session.h"

#include <algorithm>

// The store and the mode table are reset before the camera is asked, so a refused, lost or
// cancelled block returns with them in that state instead of with an earlier index.
TransferResult CameraCommands::LoadIndexImages() {
    store_.resetStore();
    indexModes_.fill(-1);
    TransferSession session(host_, state_);
    // A cancel still set from before would end the block after its first packet.
    session.clearCancel();
    const ReceivedBlock block = RequestIndexData(link_, session);
    if (!block.result) {
        return block.result;
    }
    IndexThumbnails index;
    if (!makeIndexThumbnails(block.data.get(), block.size, params_, index)) {
        store_.resetStore();
        return TransferResult::failure(ERR_MEMORY);
    }
    if (index.listed > kPhotoStoreCapacity) {
        qCDebug(lcTransfer) << "the index lists" << index.listed << "photos; the first"
                            << kPhotoStoreCapacity << "are kept";
    }
    // The store is given the full number listed, but thumbnails exist only up to index.count: with
    // 40 listed that is 32, and the smaller bound keeps i within them.
    const std::uint32_t count = std::min(store_.beginIndexFill(index.listed), index.count);
    for (std::uint32_t i = 0; i < count; ++i) {
        store_.fillIndexRecord(i, std::move(index.thumbnails[i]), index.modes[i]);
        // Entries from count onwards keep the -1 set at the start.
        indexModes_[i] = index.modes[i];
    }
    store_.endIndexFill();
    return TransferResult::success();
}
