// The status bar's panes on their own: ids, initial texts and widths, and partial updates.
#include "status_panes.h"

#include <QApplication>
#include <QLabel>
#include <QStatusBar>

#include <gtest/gtest.h>

namespace {

TEST(StatusPanes, ThreePanesWithTheirInitialTexts) {
    QStatusBar bar;
    StatusPanes panes(&bar);
    ASSERT_NE(panes.pane(0), nullptr);
    ASSERT_NE(panes.pane(101), nullptr);
    ASSERT_NE(panes.pane(102), nullptr);
    EXPECT_EQ(panes.pane(103), nullptr);
    EXPECT_EQ(panes.messageText(), QStringLiteral("Ready"));
    EXPECT_EQ(panes.pixelsText(), QStringLiteral("Pixels  =   640   *   480 "));
    EXPECT_EQ(panes.typeText(), QStringLiteral("Type  =   BMP        "));
    // The initial texts size the panes: wide enough for them, spaces included.
    for (int id : {101, 102}) {
        QLabel* pane = panes.pane(id);
        EXPECT_GE(pane->minimumWidth(), pane->fontMetrics().horizontalAdvance(pane->text()));
        EXPECT_EQ(pane->textFormat(), Qt::PlainText);
    }
}

TEST(StatusPanes, AnUpdateChangesOnlyThePanesItNames) {
    QStatusBar bar;
    StatusPanes panes(&bar);
    StatusUpdate pixelsOnly;
    pixelsOnly.pixels = QStringLiteral("Pixels  =  320  *  240");
    panes.apply(pixelsOnly);
    EXPECT_EQ(panes.pixelsText(), QStringLiteral("Pixels  =  320  *  240"));
    EXPECT_EQ(panes.typeText(), QStringLiteral("Type  =   BMP        "));
    EXPECT_EQ(panes.messageText(), QStringLiteral("Ready"));

    // A prompt showing over the message pane goes when a message arrives.
    bar.showMessage(QStringLiteral("Load Index Image"));
    StatusUpdate message;
    message.message = QStringLiteral("   Enhance  !      Please Waiting ..........");
    panes.apply(message);
    EXPECT_TRUE(bar.currentMessage().isEmpty());
    EXPECT_EQ(panes.messageText(), *message.message);
    EXPECT_EQ(panes.pixelsText(), QStringLiteral("Pixels  =  320  *  240"));
}

} // namespace

// A note that fits on one line keeps the bar one line high; a longer one grows it to show every
// line, and the bar is one line high again once the note has gone.
TEST(StatusPanes, TheBarGrowsOnlyForANoteThatNeedsMoreThanOneLine) {
    QStatusBar bar;
    StatusPanes panes(&bar);
    bar.resize(680, bar.sizeHint().height());
    bar.show();
    QApplication::processEvents();
    const int oneLine = bar.sizeHint().height();
    const auto show = [&](const QString& text) {
        StatusUpdate update;
        update.message = text;
        panes.apply(update);
        QApplication::processEvents();
        return bar.sizeHint().height();
    };
    EXPECT_EQ(show(QStringLiteral("Saved to /home/user/IMG/P01N.bmp")), oneLine);
    QString longNote = QStringLiteral("No camera found:");
    for (int port = 1; port <= 4; ++port) {
        longNote += QStringLiteral(" COM%1 (/dev/ttyUSB%1): no such device;").arg(port);
    }
    EXPECT_GT(show(longNote), oneLine);
    EXPECT_EQ(show(QStringLiteral("Ready")), oneLine);
}
