// The status bar's panes on their own: ids, initial texts and widths, and partial updates.
#include "status_panes.h"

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
