// The question before a command that would throw photos away.
#include "unsaved_photos_guard.h"

#include <utility>

bool UnsavedPhotosGuard::mayEndListing(ListingEnd end) {
    const UnsavedPhotosQuestion question = unsavedPhotosQuestion(store_, state_.imageSource, end);
    if (question.count == 0) {
        return true;
    }
    switch (ui_.unsavedPhotosDialog(question)) {
    case UnsavedPhotosAnswer::Discard:
        return true;
    case UnsavedPhotosAnswer::Cancel:
        return false;
    case UnsavedPhotosAnswer::SaveAll:
        saveAll();
        // A save cancelled or failed keeps the listing: what it did not save is still here.
        return photosThatWouldBeLost(store_, state_.imageSource, end) == 0;
    }
    return false;
}

void UnsavedPhotosGuard::saveAll() {
    if (state_.imageSource == SourceCamera) {
        files_.OnSaveAll();
    } else if (state_.imageSource == SourceFile) {
        files_.OnFileSave();
    }
}

void UnsavedPhotosGuard::guardCommand(CommandHandlers& handlers, int id, ListingEnd end) {
    std::function<void()> command = handlers.handler(id);
    if (!command) {
        return;
    }
    handlers.setCommandHandler(id, [this, end, command = std::move(command)] {
        if (mayEndListing(end)) {
            command();
        }
    });
}
