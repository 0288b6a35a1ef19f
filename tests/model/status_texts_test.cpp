// The status bar's texts and notifications.
#include "status_texts.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

namespace {

// Pins the exact wording and spacing of the status texts, then checks which parts of a
// StatusUpdate each notification code fills in. A part left without a value means that its pane
// keeps what it shows.
TEST(StatusTexts, ExactTexts) {
    EXPECT_EQ(statusProcessingText(),
              QStringLiteral("   Enhance  !      Please Waiting .........."));
    EXPECT_EQ(statusReadyText(), QStringLiteral("Ready"));
    EXPECT_EQ(statusPixelsText(640, 480), QStringLiteral("Pixels  =  640  *  480"));
    EXPECT_EQ(statusTypeText(true), QStringLiteral(" Type  =  JPG"));
    EXPECT_EQ(statusTypeText(false), QStringLiteral(" Type  =  BMP"));
    // The initial texts are spaced differently from those built later, so neither can stand in for
    // the other.
    EXPECT_EQ(pixelsPaneInitialText(), QStringLiteral("Pixels  =   640   *   480 "));
    EXPECT_EQ(typePaneInitialText(), QStringLiteral("Type  =   BMP        "));
    EXPECT_EQ(kPixelsPaneId, 101);
    EXPECT_EQ(kTypePaneId, 102);
}

TEST(StatusTexts, NotificationsChangeTheirPanesOnly) {
    PhotoStore store;
    MainWindowState state;
    // The width of 480 and height of 640 differ, so swapped dimensions would show in the text
    // checked below.
    store.fillFromFile(model_test::makeGradient(480, 640), QStringLiteral("a.jpg"), true, state);

    const StatusUpdate processing = statusNotification(5, store);
    EXPECT_EQ(processing.message, statusProcessingText());
    EXPECT_FALSE(processing.pixels.has_value());
    EXPECT_FALSE(processing.type.has_value());

    const StatusUpdate ready = statusNotification(6, store);
    EXPECT_EQ(ready.message, QStringLiteral("Ready"));
    EXPECT_FALSE(ready.pixels.has_value());

    const StatusUpdate info = statusNotification(8, store);
    EXPECT_FALSE(info.message.has_value());
    EXPECT_EQ(info.pixels, QStringLiteral("Pixels  =  480  *  640"));
    EXPECT_EQ(info.type, QStringLiteral(" Type  =  JPG"));

    // Codes next to the known 5, 6 and 8, along with zero and a negative one, must yield an update
    // with no part set.
    for (int code : {0, 7, 9, -1}) {
        const StatusUpdate none = statusNotification(code, store);
        EXPECT_FALSE(none.message || none.pixels || none.type) << code;
    }
}

TEST(StatusTexts, PhotoInfoOfAnEmptyStoreReadsRecordZero) {
    PhotoStore store;
    // With a count of 0 the notification still reads record zero, whose empty size and unset JPG
    // flag give 0 * 0 and BMP.
    store.beginIndexFill(0);
    const StatusUpdate info = statusNotification(8, store);
    EXPECT_EQ(info.pixels, QStringLiteral("Pixels  =  0  *  0"));
    EXPECT_EQ(info.type, QStringLiteral(" Type  =  BMP"));
}

} // namespace
