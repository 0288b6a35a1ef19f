// The window and TARN.CFG it cannot read: it starts with the defaults, says "Color Parameter
// Error !" once, and leaves the file byte for byte as it was when it closes.
#include "color_parameter_file.h"
#include "shell_test_support.h"

#include "../support/no_file_override.h"

#include <QFile>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

class SettingsFileTest : public ShellTest {};

TEST_F(SettingsFileTest, AnUnreadableSettingsFileIsLeftByteForByteByTheWindow) {
    const QString config = colorParameterFilePath(environment->path());
    const QByteArray settings(528, '\x5A');
    {
        QFile file(config);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(settings), settings.size());
    }
    // Writable, not readable: only a window that remembers it could not read the file keeps
    // from writing it over.
    ASSERT_EQ(::chmod(QFile::encodeName(config).constData(), 0200), 0);
    {
        const test_support::ScopedNoFileOverride asAnyUser;
        if (!asAnyUser.active()) {
            GTEST_SKIP() << "root cannot give up overriding file permissions here";
        }
        makeFrame();
    }
    EXPECT_TRUE(
        std::memcmp(&frame->parameters(), &kDefaultColorParameter, sizeof(ColorParameter)) == 0)
        << "the window goes on with the defaults";
    closeFrame();

    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Color Parameter Error !")})
        << "said once, at start";
    QFile file(config);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly)); // root again
    EXPECT_EQ(file.readAll(), settings);
    struct stat info {};
    ASSERT_EQ(::stat(QFile::encodeName(config).constData(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0200u);
}

} // namespace
