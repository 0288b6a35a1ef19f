// The image library's messages reach the user through the Ui once the hook is installed.
#include "library_messages.h"
#include "shell_test_support.h"
#include "zelcolor.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

TEST(LibraryMessages, FileErrorsOfTheLibraryAreShownInABox) {
    RecordingUi ui;
    installLibraryMessageHook(&ui);
    QTemporaryDir folder;
    const QByteArray missing = folder.filePath(QStringLiteral("missing.raw")).toLocal8Bit();
    EXPECT_EQ(Y_LoadFile(missing.constData()), nullptr);
    installLibraryMessageHook(nullptr);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Y_LoadFile Open File Error!!")});
    EXPECT_EQ(ui.captions, QStringList{QStringLiteral("LUMETTA")});

    // Without the hook the box is not shown any more.
    EXPECT_EQ(Y_LoadFile(missing.constData()), nullptr);
    EXPECT_EQ(ui.messages.size(), 1);
}

} // namespace
