// Which photos a command would throw away, and the question that names them.
#include "unsaved_photos.h"

#include "string_table.h"

// Works out what a command would discard: one record is judged here, photosThatWouldBeLost counts
// over the store, and unsavedPhotosQuestion words the result. Unsaved edits are lost whatever the
// ending, while an unedited photo counts only if it came from the camera, the camera is being
// erased and no file was saved.
bool photoWouldBeLost(const PhotoRecord& record, ImageSource source, ListingEnd end) {
    if (!record.downloaded) {
        return false; // no photo of its own yet: the camera still holds it
    }
    if (record.unsavedChanges) {
        return true;
    }
    return end == ListingEnd::CameraErased && source == SourceCamera && !record.savedToFile;
}

int photosThatWouldBeLost(const PhotoStore& store, ImageSource source, ListingEnd end) {
    int count = 0;
    for (std::uint32_t i = 0; store.isListed(i); ++i) {
        count += photoWouldBeLost(store.records[i], source, end) ? 1 : 0;
    }
    return count;
}

UnsavedPhotosQuestion unsavedPhotosQuestion(const PhotoStore& store, ImageSource source,
                                            ListingEnd end) {
    UnsavedPhotosQuestion question;
    question.end = end;
    question.count = photosThatWouldBeLost(store, source, end);
    // With nothing to lose, end and count are set but no text is chosen.
    if (question.count == 0) {
        return question;
    }
    // Only the Many texts take the number: 3 photos put 3 into the text, 1 uses the One text
    // unchanged.
    const bool one = question.count == 1;
    if (end == ListingEnd::CameraErased) {
        question.text =
            one ? QString::fromLatin1(strings::kUnsavedBeforeEraseOne)
                : QString::fromLatin1(strings::kUnsavedBeforeEraseMany).arg(question.count);
    } else {
        question.text = one ? QString::fromLatin1(strings::kUnsavedChangesOne)
                            : QString::fromLatin1(strings::kUnsavedChangesMany).arg(question.count);
    }
    return question;
}
