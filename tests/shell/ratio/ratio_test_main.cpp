// The ratio tests run inside a QApplication on a real X display, an Xvfb server of their own,
// whose screen has r device pixels to the logical pixel (QT_SCALE_FACTOR, set from the argument
// --ratio=<r>; 2 when neither is given): every widget paints as on a dense screen, and what the
// window shows is read back from the server as the user would see it.
#include "screen_grab.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    for (int k = 1; k < argc; ++k) {
        if (std::strncmp(argv[k], "--ratio=", 8) == 0) {
            qputenv("QT_SCALE_FACTOR", argv[k] + 8);
        }
    }
    if (qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR")) {
        qputenv("QT_SCALE_FACTOR", "2");
    }
    // Room for the whole window at ratio 2: 1280 x 800 logical pixels.
    test_support::XvfbServer server;
    if (!server.start(QSize(2560, 1600))) {
        std::fprintf(stderr, "ratio tests: %s\n", qPrintable(server.failure()));
        return 1;
    }
    qputenv("DISPLAY", server.display());
    qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication application(argc, argv);
    if (application.devicePixelRatio() <= 1.0) {
        std::fprintf(stderr, "ratio tests: the screen has no more than one device pixel to the "
                             "logical pixel; QT_SCALE_FACTOR was not applied\n");
        return 1;
    }
    return RUN_ALL_TESTS();
}
