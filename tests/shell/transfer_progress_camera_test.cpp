// The transfer-progress window during a real download: the virtual camera on a pseudo-terminal,
// Load Images in the main window, and what the window's bar and text show packet by packet.
#include "command_table.h"
#include "main_frame.h"
#include "qt_transfer_host.h"
#include "shell_test_support.h"
#include "transfer_progress.h"

#include <QObject>
#include <QProgressBar>
#include <QRegularExpression>
#include <QScreen>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace {

class TransferProgressCamera : public ShellTest {};

// Through each photo the bar only moves forward, and the text beside it names the block the
// bar's step counts, block 1, 2, 3 of 3 in order.
TEST_F(TransferProgressCamera, TheBarNeverMovesBackAndTheTextCountsThePhotosBlocks) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--modes"),
                  QStringLiteral("0,16")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 2u) << ui.messages.join(" | ").toStdString();

    // The main window moved to a corner: the progress window is centred on the screen, not
    // over the main window.
    window.move(0, 0);
    CTransferProgress* progress = window.transferHost().progressWindow();
    auto* bar = progress->findChild<QProgressBar*>();
    ASSERT_NE(bar, nullptr);
    // One list of bar values and block numbers per opening of the window (which puts the bar
    // back to 0).
    std::vector<std::vector<int>> values(1);
    std::vector<std::vector<int>> blocks(1);
    // The photo line at each opening, and whether the window stood centred on the screen.
    QStringList photoLines;
    std::vector<bool> centred;
    const QRegularExpression blockText(QStringLiteral("^Block (\\d) of 3( |$)"));
    QObject::connect(bar, &QProgressBar::valueChanged, [&](int value) {
        if (value == 0 && !values.back().empty()) {
            values.emplace_back();
            blocks.emplace_back();
        }
        if (values.back().empty()) {
            photoLines.append(progress->photoText());
            const QPoint middle = progress->frameGeometry().center();
            const QPoint screen = progress->screen()->availableGeometry().center();
            centred.push_back(std::abs(middle.x() - screen.x()) <= 3 &&
                              std::abs(middle.y() - screen.y()) <= 3);
        }
        values.back().push_back(value);
        const QRegularExpressionMatch match = blockText.match(progress->rateText());
        if (match.hasMatch()) {
            const int block = match.captured(1).toInt();
            if (blocks.back().empty() || blocks.back().back() != block) {
                blocks.back().push_back(block);
            }
        } else {
            EXPECT_TRUE(progress->rateText().isEmpty()) << progress->rateText().toStdString();
        }
    });

    window.runCommand(CmdLoadAllImages);

    ASSERT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    ASSERT_TRUE(window.store().records[1].downloaded);
    ASSERT_EQ(values.size(), 2u) << "one opening per photo";
    // Load All Images says which photo of how many it is on, in a window centred on the screen.
    EXPECT_EQ(photoLines,
              (QStringList{QStringLiteral("Photo 1 of 2"), QStringLiteral("Photo 2 of 2")}));
    EXPECT_EQ(centred, (std::vector<bool>{true, true}));
    EXPECT_TRUE(progress->photoText().isEmpty()) << "the line goes with the window";
    for (std::size_t photo = 0; photo < values.size(); ++photo) {
        SCOPED_TRACE(photo);
        EXPECT_TRUE(std::is_sorted(values[photo].begin(), values[photo].end()))
            << ::testing::PrintToString(values[photo]);
        // Every block's packets moved the bar inside its step, to 95 at the end.
        for (int step : {15, 25, 35}) {
            EXPECT_NE(std::find_if(values[photo].begin(), values[photo].end(),
                                   [&](int v) { return v > step && v < step + 10; }),
                      values[photo].end())
                << "no packet position in the step from " << step;
        }
        EXPECT_EQ(values[photo].back(), 95);
        EXPECT_EQ(blocks[photo], (std::vector<int>{1, 2, 3}));
    }
}

} // namespace
