// The status bar: its panes, their initial texts (which also size them) and the texts of the
// status notifications the commands post to the main window.
#ifndef LUMETTA_STATUS_TEXTS_H
#define LUMETTA_STATUS_TEXTS_H

#include "photo_store.h"

#include <QString>
#include <optional>

// Pane ids of the status bar; the message pane comes first.
inline constexpr int kPixelsPaneId = 101;
inline constexpr int kTypePaneId = 102;

// Status notification codes.
enum StatusCode : int { StatusProcessing = 5, StatusReady = 6, StatusPhotoInfo = 8 };

QString statusProcessingText();                  // "   Enhance  !      Please Waiting .........."
QString statusReadyText();                       // "Ready"
QString statusPixelsText(int width, int height); // "Pixels  =  %d  *  %d"
QString statusTypeText(bool isJpeg);             // " Type  =  JPG" or " Type  =  BMP"
QString pixelsPaneInitialText();                 // "Pixels  =   640   *   480 "
QString typePaneInitialText();                   // "Type  =   BMP        "

// What one notification changes: a pane that is not set keeps its text.
struct StatusUpdate {
    std::optional<QString> message;
    std::optional<QString> pixels;
    std::optional<QString> type;
};
// Code 5: the processing text; 6: "Ready"; 8: the current record's size and type; any other
// code changes nothing.
StatusUpdate statusNotification(int code, const PhotoStore& store);

#endif
