// The window and lumetta-cli downloading at once, from two cameras holding different pictures
// under the same photo names: each program works in a temp folder of its own, so each gets its
// own camera's photos.
#include "command_table.h"
#include "dib_image.h"
#include "shell_test_support.h"
#include "vcam_process.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#ifdef LUMETTA_CLI_PATH

namespace {

// Three pictures of one colour each, the dominant channel (0 blue, 1 green, 2 red) of photo k
// being channels[k]; false when one could not be written.
bool writePictures(const QString& folder, const std::vector<int>& channels) {
    for (std::size_t k = 0; k < channels.size(); ++k) {
        CDibImage image(640, 480, 24);
        auto* pixels =
            static_cast<std::uint8_t*>(std::malloc(static_cast<std::size_t>(image.pixelBytes())));
        if (pixels == nullptr) {
            return false;
        }
        for (qsizetype i = 0; i + 2 < image.pixelBytes(); i += 3) {
            for (int c = 0; c < 3; ++c) {
                pixels[i + c] = c == channels[k] ? 210 : 40;
            }
        }
        image.adoptBits(pixels);
        if (!image.Save(QDir(folder).filePath(QStringLiteral("photo%1.bmp").arg(k + 1))).ok()) {
            return false;
        }
    }
    return true;
}

// The channel with the highest mean in the 24-bit bitmap at path; -1 when it is none.
int dominantChannel(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return -1;
    }
    const CDibImage image(file);
    if (image.isEmpty() || image.bitCount() != 24) {
        return -1;
    }
    double sums[3] = {0, 0, 0};
    for (qsizetype i = 0; i + 2 < image.pixelBytes(); i += 3) {
        for (int c = 0; c < 3; ++c) {
            sums[c] += image.bits[i + c];
        }
    }
    return static_cast<int>(std::max_element(sums, sums + 3) - sums);
}

class TwoPrograms : public ShellTest {};

TEST_F(TwoPrograms, TheWindowAndACliAtOnceEachGetTheirOwnPhotos) {
    const std::vector<int> windowColours = {2, 1, 0};
    const std::vector<int> cliColours = {0, 2, 1};
    QTemporaryDir windowPictures;
    QTemporaryDir cliPictures;
    ASSERT_TRUE(writePictures(windowPictures.path(), windowColours));
    ASSERT_TRUE(writePictures(cliPictures.path(), cliColours));
    attachCamera({QStringLiteral("--photos"), windowPictures.path()});
    // The CLI's camera is paced, the window's is not: the CLI writes its photos while and after
    // the window writes its own, so a shared folder would show at once.
    test_support::VcamProcess cliCamera(
        QStringList{QStringLiteral("--exit-on-stdin-eof"), QStringLiteral("--baud"),
                    QStringLiteral("460800"), QStringLiteral("--photos"), cliPictures.path()});
    ASSERT_TRUE(cliCamera.started()) << cliCamera.failure().toStdString();
    CMainFrame& window = makeFrame();

    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        const QString out = environment->filePath(QStringLiteral("out-%1").arg(round));
        QProcess cli;
        cli.start(QStringLiteral(LUMETTA_CLI_PATH),
                  {QStringLiteral("--port"), cliCamera.path(), QStringLiteral("--config"),
                   environment->path(), QStringLiteral("download"), QStringLiteral("--all"),
                   QStringLiteral("--out"), out});
        ASSERT_TRUE(cli.waitForStarted());
        if (window.state().activeView == ViewPhoto) {
            window.runCommand(CmdReturnToIndex);
        }
        window.runCommand(CmdLoadIndex);
        ASSERT_EQ(window.store().photoCount, 3u) << ui.messages.join(" | ").toStdString();
        window.runCommand(CmdLoadAllImages);
        // The window's transfer pumps events, so the CLI may be seen to end already.
        ASSERT_TRUE(cli.state() == QProcess::NotRunning || cli.waitForFinished(120000));
        EXPECT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();

        for (std::uint32_t i = 0; i < 3; ++i) {
            const QString name = window.store().records[i].tempName;
            SCOPED_TRACE(name.toStdString());
            ASSERT_TRUE(window.store().records[i].downloaded);
            EXPECT_EQ(dominantChannel(window.store().tempPath(i)), windowColours[i]) << "window";
            EXPECT_EQ(dominantChannel(QDir(out).filePath(name + QStringLiteral(".bmp"))),
                      cliColours[i])
                << "lumetta-cli";
        }
    }
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

} // namespace

#endif
