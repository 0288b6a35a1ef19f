// LoadIndexImages: the index block is asked for and its thumbnails (index_thumbnails.cpp) fill
// the photo store.
#include "camera_commands.h"

#include "data_request.h"
#include "downloads_private.h"
#include "index_download.h"
#include "transfer_errors.h"
#include "transfer_log.h"
#include "transfer_session.h"

#include <algorithm>

// Clears the store and the mode table before the camera is asked, so a failed or cancelled
// download leaves no earlier index behind. The block is then turned into thumbnails and moved into
// the store record by record.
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
    IndexThumbnails index;
    if (!makeIndexThumbnails(block.get(), size, params_, index)) {
        store_.resetStore();
        error = ERR_MEMORY;
        return false;
    }
    if (index.listed > kPhotoStoreCapacity) {
        qCDebug(lcTransfer) << "the index lists" << index.listed << "photos; the first"
                            << kPhotoStoreCapacity << "are kept";
    }
    // Both limits apply: index.count stops at the 32 records of the table, so an index listing 40
    // fills at most records 0 to 31.
    const std::uint32_t count = std::min(store_.beginIndexFill(index.listed), index.count);
    for (std::uint32_t i = 0; i < count; ++i) {
        store_.fillIndexRecord(i, std::move(index.thumbnails[i]), index.modes[i]);
        // DownloadPhoto prefers this mode to the record's own unless it is still -1.
        indexModes_[i] = index.modes[i];
    }
    store_.endIndexFill();
    return true;
}
