// The commands a user may give while a download runs: with the virtual camera paced like a real
// line, Load All Images of six photos (two rows of the index) runs for long enough to scroll the
// index, copy a thumbnail and open About meanwhile, while the commands that talk to the camera or
// change the store wait; the photos the transfer writes are byte for byte those of a transfer
// nobody disturbed.
#include "command_table.h"
#include "main_frame.h"
#include "shell_test_support.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QFile>
#include <QMimeData>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <map>
#include <vector>

namespace {

class CommandsDuringTransferTest : public ShellTest {
protected:
    // The temp files of the listed photos, by record.
    static std::map<std::uint32_t, QByteArray> photoFiles(CMainFrame& window) {
        std::map<std::uint32_t, QByteArray> files;
        for (std::uint32_t i = 0; window.store().isListed(i); ++i) {
            QFile file(window.store().tempPath(i));
            files[i] = file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
        }
        return files;
    }
};

TEST_F(CommandsDuringTransferTest, ScrollCopyAndAboutRunWhileLoadAllImagesLeavesItsPhotosAlone) {
    const QStringList scenes{QStringLiteral("--count"), QStringLiteral("6")};
    attachCamera(QStringList{QStringLiteral("--baud"), QStringLiteral("4000000")} + scenes);
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 6u) << ui.messages.join(" | ").toStdString();
    ASSERT_GE(window.state().totalRows, 2) << "nothing to scroll: " << window.width() << " wide, "
                                           << window.state().thumbsPerRow << " a row";
    QGuiApplication::clipboard()->setText(QStringLiteral("before"));

    // What the window offered while the transfer ran, and what each command did then.
    std::map<int, bool> enabledDuring;
    const std::vector<int> available = {CmdNext,       CmdCopy,          CmdAbout, CmdOptions,
                                        CmdPrintSetup, CmdPrintPosition, CmdHelp,  CmdExit};
    const std::vector<int> waiting = {CmdLoadIndex, CmdPingPort, CmdSelectAll, CmdCancelSelect,
                                      CmdOpen,      CmdSave,     CmdDeleteAll, CmdPreference,
                                      CmdTurnRight, CmdPrint,    CmdBulbMode};
    int step = 0;
    int scrolledTo = -1;
    int scrolledBack = -1;
    bool copied = false;
    bool aboutShown = false;
    QTimer during;
    QObject::connect(&during, &QTimer::timeout, [&] {
        if (!window.state().transferDispatching || step > 3) {
            return;
        }
        if (step == 0) {
            for (int id : available) {
                enabledDuring[id] = window.commandAction(id)->isEnabled();
            }
            for (int id : waiting) {
                enabledDuring[id] = window.commandAction(id)->isEnabled();
            }
        }
        // The user comes back to the main window from the progress window, then presses keys
        // and picks a menu item.
        QApplication::setActiveWindow(&window);
        switch (step) {
        case 0:
            QTest::keyClick(&window, Qt::Key_Down, Qt::AltModifier); // Next
            scrolledTo = window.state().topRow;
            break;
        case 1:
            QTest::keyClick(&window, Qt::Key_C, Qt::ControlModifier); // Copy
            copied =
                QGuiApplication::clipboard()->mimeData()->hasFormat(QStringLiteral("image/bmp"));
            break;
        case 2:
            window.commandAction(CmdAbout)->trigger();
            aboutShown = ui.about.has_value();
            break;
        case 3:
            QTest::keyClick(&window, Qt::Key_Up, Qt::AltModifier); // PREVIOUS
            scrolledBack = window.state().topRow;
            break;
        default:
            break;
        }
        ++step;
    });
    during.start(40);
    window.runCommand(CmdLoadAllImages);
    during.stop();

    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    ASSERT_EQ(step, 4) << "the transfer ended before every command was tried";
    for (int id : available) {
        EXPECT_TRUE(enabledDuring[id]) << findCommand(id)->name << " was disabled";
    }
    for (int id : waiting) {
        EXPECT_FALSE(enabledDuring[id]) << findCommand(id)->name << " was enabled";
    }
    EXPECT_EQ(scrolledTo, 1) << "Next did not scroll";
    EXPECT_TRUE(copied) << "Copy put nothing on the clipboard";
    EXPECT_TRUE(aboutShown) << "About did not open";
    EXPECT_EQ(scrolledBack, 0) << "PREVIOUS did not scroll back";
    for (std::uint32_t i = 0; i < 6; ++i) {
        ASSERT_TRUE(window.store().records[i].downloaded) << i;
    }
    const std::map<std::uint32_t, QByteArray> disturbed = photoFiles(window);

    // The same photos, fetched from the same camera with nobody touching the window.
    camera.reset();
    attachCamera(scenes);
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 6u) << ui.messages.join(" | ").toStdString();
    window.runCommand(CmdLoadAllImages);
    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    const std::map<std::uint32_t, QByteArray> undisturbed = photoFiles(window);
    ASSERT_EQ(disturbed.size(), undisturbed.size());
    for (const auto& [i, bytes] : undisturbed) {
        EXPECT_FALSE(bytes.isEmpty()) << i;
        EXPECT_TRUE(disturbed.at(i) == bytes) << "photo " << i << " differs";
    }
}

} // namespace
