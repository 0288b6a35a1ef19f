// The screen tests run inside a QApplication on a real X display, an Xvfb server of their own,
// so that what the window shows can be read back from the server as the user would see it.
#include "screen_grab.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    test_support::XvfbServer server;
    if (!server.start()) {
        std::fprintf(stderr, "screen tests: %s\n", qPrintable(server.failure()));
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
