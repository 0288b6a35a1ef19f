// The end-to-end tests run under a QCoreApplication, as the program does, with no event loop
// running: the camera commands work from inside a command.
#include <QCoreApplication>

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
