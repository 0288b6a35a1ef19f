// The Wayland tests run inside a QApplication on the wayland platform, as a client of a headless
// weston of their own with a seat of the test's (tests/support/weston_server.h). When weston
// does not start here at all, every test is skipped with the reason.
#include "wayland_test_support.h"
#include "weston_server.h"

#include <QApplication>
#include <QFile>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        return RUN_ALL_TESTS();
    }
    test_support::WestonServer server;
    switch (server.start(QStringLiteral(LUMETTA_WESTON_SEAT_MODULE))) {
    case test_support::WestonServer::Start::Listening:
        qputenv("XDG_RUNTIME_DIR", QFile::encodeName(server.runtimeFolder()));
        qputenv("WAYLAND_DISPLAY", server.display());
        qputenv("QT_QPA_PLATFORM", "wayland");
        break;
    case test_support::WestonServer::Start::Unavailable:
        compositorMissing() = server.failure();
        qputenv("QT_QPA_PLATFORM", "offscreen");
        break;
    case test_support::WestonServer::Start::SeatModuleFailed:
        std::fprintf(stderr, "wayland tests: %s\n", qPrintable(server.failure()));
        return 1;
    }
    QApplication application(argc, argv);
    return RUN_ALL_TESTS();
}
