// The status bar's texts.
#include "status_texts.h"

QString statusProcessingText() {
    return QStringLiteral("   Enhance  !      Please Waiting ..........");
}

QString statusReadyText() {
    return QStringLiteral("Ready");
}

QString statusPixelsText(int width, int height) {
    return QString::asprintf("Pixels  =  %d  *  %d", width, height);
}

QString statusTypeText(bool isJpeg) {
    return isJpeg ? QStringLiteral(" Type  =  JPG") : QStringLiteral(" Type  =  BMP");
}

QString pixelsPaneInitialText() {
    return QStringLiteral("Pixels  =   640   *   480 ");
}

QString typePaneInitialText() {
    return QStringLiteral("Type  =   BMP        ");
}

StatusUpdate statusNotification(int code, const PhotoStore& store) {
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
