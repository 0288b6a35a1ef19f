// The status bar's texts, from the program's string table.
#include "status_texts.h"

#include "string_table.h"

// Supplies the status bar's strings, and statusNotification gathers those that a notification code
// calls for, taking photo details from the store's current record.
QString statusProcessingText() {
    return QString::fromLatin1(strings::kStatusProcessing);
}

QString statusReadyText() {
    return QString::fromLatin1(strings::kStatusReady);
}

QString statusPixelsText(int width, int height) {
    // The format comes from the string table and must take exactly two ints, width before height.
    return QString::asprintf(strings::kStatusPixelsFormat, width, height);
}

QString statusTypeText(bool isJpeg) {
    return QString::fromLatin1(isJpeg ? strings::kStatusTypeJpg : strings::kStatusTypeBmp);
}

QString pixelsPaneInitialText() {
    return QString::fromLatin1(strings::kStatusPixelsInitial);
}

QString typePaneInitialText() {
    return QString::fromLatin1(strings::kStatusTypeInitial);
}

StatusUpdate statusNotification(int code, const PhotoStore& store) {
    // Only the fields that the code concerns are filled in; an unknown code returns the update as
    // constructed.
    StatusUpdate update;
    switch (code) {
    case StatusProcessing:
        update.message = statusProcessingText();
        break;
    case StatusReady:
        update.message = statusReadyText();
        break;
    case StatusPhotoInfo: {
        const PhotoRecord& record = store.current();
        update.pixels = statusPixelsText(record.width, record.height);
        update.type = statusTypeText(record.isJpeg);
        break;
    }
    default:
        break;
    }
    return update;
}
