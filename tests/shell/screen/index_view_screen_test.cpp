// The index view after a refill starts at its first row: scrolled down, Load Index again shows
// the new listing from record 0, on the screen as in the window state.
#include "screen_test_support.h"

#include "command_ids.h"
#include "index_geometry.h"
#include "screen_grab.h"
#include "settings_rules.h"
#include "tarn_view.h"
#include "view_switch.h"

#include <gtest/gtest.h>

#include <csignal>

namespace {

class IndexViewOnScreen : public ScreenTest {
protected:
    // Twenty photos, scrolled down to the last row.
    void scrollToTheEnd() {
        showCameraIndex(20);
        ASSERT_GE(frame->state().totalRows, 3) << "the index needs rows to scroll";
        for (int i = 0; i < frame->state().totalRows; ++i) {
            frame->runCommand(CmdNext);
        }
        ASSERT_EQ(frame->state().topRow, frame->state().totalRows - 1);
        expectScreenShowsStore();
    }
};

TEST_F(IndexViewOnScreen, LoadIndexAfterScrollingDownShowsTheFirstRow) {
    scrollToTheEnd();
    if (HasFatalFailure()) {
        return;
    }
    const QImage scrolled = screenOfView();

    frame->runCommand(CmdLoadIndex);

    ASSERT_EQ(frame->store().photoCount, 20u) << ui.messages.join(" | ").toStdString();
    EXPECT_EQ(frame->state().topRow, 0);
    expectScreenShowsStore();
    EXPECT_GT(test_support::differingPixels(scrolled, screenOfView()), 0);
    // Record 0's cell is the first of the grid: its thumbnail's middle is on the screen there.
    const PhotoRecord& record = frame->store().records[0];
    ASSERT_NE(record.thumbnail, nullptr);
    const QImage screen = screenOfView();
    const QPoint at = thumbnailPos(0, 0, record.quarterTurns) +
                      QPoint(record.thumbnail->width() / 2, record.thumbnail->height() / 2);
    const std::uint8_t* p = record.thumbnail->bits +
                            (record.thumbnail->height() - 1 - record.thumbnail->height() / 2) *
                                record.thumbnail->RowBytes() +
                            (record.thumbnail->width() / 2) * 3;
    EXPECT_EQ(screen.pixel(at) | 0xFF000000u, qRgb(p[2], p[1], p[0]));
}

TEST_F(IndexViewOnScreen, AnEmptiedIndexStartsAtTheFirstRowAgain) {
    scrollToTheEnd();
    if (HasFatalFailure()) {
        return;
    }
    ui.answerEraseAll(true);
    frame->runCommand(CmdDeleteAll);
    EXPECT_EQ(frame->store().photoCount, 0u);
    EXPECT_EQ(frame->state().topRow, 0);
    expectScreenShowsStore();
}

} // namespace
