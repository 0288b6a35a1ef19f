// The transfer-progress window and the window's transfer host: texts, the bar, Cancel, the
// rate line, dispatching, the busy calls and the wait cursor.
#include "qt_transfer_host.h"
#include "transfer_progress.h"

#include <QApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <limits>

namespace {

TEST(TransferProgress, ShowsItsCaptionTextBarAndCancel) {
    CTransferProgress window;
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Transfer  Progress"));
    EXPECT_FALSE(window.isModal());
    bool textFound = false;
    // Looks through all the labels, so the test depends neither on their order nor on how many
    // there are.
    for (QLabel* label : window.findChildren<QLabel*>()) {
        textFound = textFound || label->text() == QStringLiteral("Loading Image . . . . .");
    }
    EXPECT_TRUE(textFound);
    QProgressBar* bar = window.findChild<QProgressBar*>();
    // Fatal, since the next lines use the pointer.
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->minimum(), 0);
    EXPECT_EQ(bar->maximum(), 100);
    EXPECT_EQ(window.findChildren<QPushButton*>().size(), 1);
    EXPECT_EQ(window.cancelButton()->text(), QStringLiteral("Cancel"));
}

// Tries three ways to cancel: the button, Escape and closing the window. The request is cleared
// before each one, so that a flag left by the previous way cannot make the next check pass.
TEST(TransferProgress, CancelSetsTheRequestAndStartClearsIt) {
    CTransferProgress window;
    window.start();
    EXPECT_TRUE(window.isVisible());
    EXPECT_FALSE(window.cancelRequested());
    QTest::mouseClick(window.cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(window.cancelRequested());
    EXPECT_TRUE(window.isVisible()) << "the transfer closes the window, not Cancel";
    window.start();
    EXPECT_FALSE(window.cancelRequested());
    QTest::keyClick(&window, Qt::Key_Escape);
    EXPECT_TRUE(window.cancelRequested());
    // Clears the request that Escape left; otherwise the check after close() would hold whatever
    // close() did.
    window.clearCancel();
    window.close(); // the window's close button
    EXPECT_TRUE(window.cancelRequested());
    window.finish();
    EXPECT_FALSE(window.isVisible());
}

TEST(TransferProgress, PositionStaysInsideTheBar) {
    CTransferProgress window;
    // Pairs of the value set and the value expected back: -3 is raised to 0 and 250 lowered to
    // 100, while both ends pass unchanged.
    for (const auto& [given, shown] :
         std::vector<std::pair<int, int>>{{0, 0}, {15, 15}, {100, 100}, {-3, 0}, {250, 100}}) {
        window.setPosition(given);
        EXPECT_EQ(window.position(), shown) << given;
    }
}

TEST(TransferProgress, RateLineTexts) {
    // The fields follow the argument order of transferRateText. A blocks value of 0 means no block
    // number, and a left of -1 means the time is not known.
    struct Case {
        int block, blocks;
        std::size_t received, size;
        double rate, left;
        const char* text;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A KB is 1024 bytes: 98304 bytes are 96 KB, 11468.8 a second is 11.2 KB/s, and 4.8 s is shown
    // as 5. A rate of 0 or NaN drops both rate and time, and a complete block drops the time.
    // Received is capped at the size, so 200000 of 100 bytes reads 1 of 1 KB, a part of a KB
    // counting as a whole one.
    const Case cases[] = {
        // The photo's blocks, as the bar counts them.
        {1, 3, 0, 153600, 0, -1, "Block 1 of 3"},
        {2, 3, 98304, 153600, 11468.8, 4.8, "Block 2 of 3 at 11.2 KB/s, 5 s left"},
        {3, 3, 153600, 153600, 11571.2, 0, "Block 3 of 3 at 11.3 KB/s"},
        // Without a block number: the block's own kilobytes.
        {0, 0, 0, 153600, 0, -1, "0 of 150 KB"},
        {0, 0, 98304, 153600, 11468.8, 4.8, "96 of 150 KB at 11.2 KB/s, 5 s left"},
        {0, 0, 153600, 153600, 11571.2, 0, "150 of 150 KB at 11.3 KB/s"},
        {0, 0, 200000, 100, 1000, 1, "1 of 1 KB at 1.0 KB/s"},
        {0, 0, 1, 1024, nan, nan, "1 of 1 KB"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(transferRateText(c.block, c.blocks, c.received, c.size, c.rate, c.left),
                  QString::fromLatin1(c.text));
    }
    CTransferProgress window;
    // The number is remembered apart from the progress figures, so the next setBlockProgress can
    // put it into the text.
    window.setBlockNumber(2, 3);
    window.setBlockProgress(98304, 153600, 11468.8, 4.8);
    EXPECT_EQ(window.rateText(), QStringLiteral("Block 2 of 3 at 11.2 KB/s, 5 s left"));
    window.start();
    EXPECT_TRUE(window.rateText().isEmpty());
    // A new opening forgets the last photo's block.
    window.setBlockProgress(98304, 153600, 11468.8, 4.8);
    // The same figures as before now read in kilobytes, which shows that start() dropped the block
    // number and not just the text.
    EXPECT_EQ(window.rateText(), QStringLiteral("96 of 150 KB at 11.2 KB/s, 5 s left"));
}

TEST(QtTransferHost, DrivesTheWindowTheBusyAnimationAndTheCursor) {
    QWidget parent;
    // Collects what the host passes to its busy callback, in order: true from startBusy, false
    // from stopBusy.
    std::vector<bool> busy;
    QtTransferHost host(&parent, [&](bool on) { busy.push_back(on); });
    host.progressStart();
    EXPECT_TRUE(host.progressWindow()->isVisible());
    host.progressSet(42);
    EXPECT_EQ(host.progressWindow()->position(), 42);
    QTest::mouseClick(host.progressWindow()->cancelButton(), Qt::LeftButton);
    EXPECT_TRUE(host.cancelRequested());
    host.clearCancel();
    EXPECT_FALSE(host.cancelRequested());
    host.requestCancel();
    EXPECT_TRUE(host.cancelRequested());
    // The window is still open here, so a second start must clear the request without a close in
    // between.
    host.progressStart(); // a new transfer starts with no request
    EXPECT_FALSE(host.cancelRequested());
    host.progressClose();
    EXPECT_FALSE(host.progressWindow()->isVisible());

    host.startBusy();
    host.stopBusy();
    EXPECT_EQ(busy, (std::vector<bool>{true, false}));

    host.beginWaitCursor();
    EXPECT_EQ(host.waitCursorDepth(), 1);
    // The override cursor belongs to the whole application, so one left set here would carry over
    // into later tests. The check is fatal because the next line uses the pointer.
    ASSERT_NE(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
    host.endWaitCursor();
    host.endWaitCursor(); // one too many changes nothing
    // One begin and two ends leave the depth at 0, not -1.
    EXPECT_EQ(host.waitCursorDepth(), 0);
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

TEST(QtTransferHost, DispatchRunsPendingEvents) {
    QWidget parent;
    QtTransferHost host(&parent, {});
    int hooks = 0;
    host.setBeforeDispatch([&] { ++hooks; });
    bool ran = false;
    // A zero timer fires only when events are processed, so ran turns true only if dispatchPending
    // really runs them.
    QTimer::singleShot(0, [&] { ran = true; });
    // The limit of 20 rounds makes a host that dispatches nothing fail the test instead of hanging
    // it.
    for (int i = 0; i < 20 && !ran; ++i) {
        host.dispatchPending();
    }
    EXPECT_TRUE(ran);
    // At least one, since the number of rounds until the timer fires is not fixed.
    EXPECT_GE(hooks, 1);
}

} // namespace
