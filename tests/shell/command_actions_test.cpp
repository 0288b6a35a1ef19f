// The menus and keys of the main window against the program's menu and accelerator tables,
// written out here as the user sees them, and the sharing of one action per command id by the
// menu item, the keys and the bar button.
#include "accelerator_table.h"
#include "button_bar.h"
#include "command_actions.h"
#include "command_table.h"
#include "picture_button.h"
#include "ping_port.h"
#include "shell_test_support.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTest>

#include <set>

namespace {

// A menu as shown: each item's caption, "-" for a separator, "> caption" for a submenu
// followed by its items and "<" at its end.
const char* const kSeparator = "-";

// One menu of the bar. The title is compared with the text of the bar's own action, and the items
// with the flat list that describe builds, so both sides must use the same markers.
struct MenuExpectation {
    const char* title;
    std::vector<const char*> items;
};

// The order of the rows is the order of the bar, and the captions are compared exactly. Double and
// trailing spaces count ("Ping  Port", "Next "), and so does the key text after the tab, which is
// part of the action's text.
const std::vector<MenuExpectation> kMenus = {
    {"&File",
     {"&Open...\tCtrl+O", "&Save\tCtrl+S", "Save All", "Save &As...", kSeparator,
      "&Print...\tCtrl+P", "Print Pre&view", "P&rint Setup...", "Print Pos&ition...", kSeparator,
      "Options", "Preference", "Ping  Port\tF5", kSeparator, "E&xit"}},
    {"&Edit",
     {"&Copy\tCtrl+C", "Delete All", kSeparator, "Select All", "Cancel Select", kSeparator,
      "PREVIOUS", "Next "}},
    {"Camera",
     {"Load  Index\tF6", "Load  Images\tF7", "Load  All  Images\tF8", kSeparator,
      "Bulb  Mode\tF4"}},
    {"Image",
     {"OverView",
      "Normal ",
      "> Zoom In",
      "2:1",
      "3:1",
      "4:1",
      "5:1",
      "6:1",
      "7:1",
      "8:1",
      "<",
      "> Zoom Out",
      "1:2",
      "1:3",
      "1:4",
      "1:5",
      "1:6",
      "1:7",
      "1:8",
      "<",
      "> Rotate/ Flip",
      "Turn Right 90d",
      "Turn Left 90 d",
      "Turn 180 d",
      kSeparator,
      "Flip Vertical",
      "Flip Horizontal",
      "<",
      "Resize",
      "Bright"}},
    {"&Help", {"&About Lumetta...", "Help"}},
};

// Walks the menu depth first and appends to out without clearing it, so a submenu's items land
// between its own markers in the same list. Zoom In, for example, gives "> Zoom In", "2:1" to
// "8:1", then "<".
void describe(const QMenu* menu, std::vector<QString>& out) {
    for (QAction* action : menu->actions()) {
        // Separators are actions too, so they are sorted out first; otherwise one would be listed
        // by its text in the last branch.
        if (action->isSeparator()) {
            out.push_back(QString::fromLatin1(kSeparator));
        } else if (action->menu() != nullptr) {
            out.push_back(QStringLiteral("> ") + action->text());
            describe(action->menu(), out);
            out.push_back(QStringLiteral("<"));
        } else {
            out.push_back(action->text());
        }
    }
}

class CommandActionsTest : public ShellTest {};

TEST_F(CommandActionsTest, MenusShowEveryCaptionAndSeparatorInOrder) {
    CMainFrame& window = makeFrame();
    const QList<QAction*> top = window.menuBar()->actions();
    // Fatal, because the loop below reads top[m] for each expected menu and a shorter bar would be
    // read past its end.
    ASSERT_EQ(top.size(), static_cast<qsizetype>(kMenus.size()));
    for (std::size_t m = 0; m < kMenus.size(); ++m) {
        SCOPED_TRACE(kMenus[m].title);
        EXPECT_EQ(top[m]->text(), QString::fromLatin1(kMenus[m].title));
        ASSERT_NE(top[m]->menu(), nullptr);
        std::vector<QString> shown;
        describe(top[m]->menu(), shown);
        std::vector<QString> expected;
        for (const char* item : kMenus[m].items) {
            expected.push_back(QString::fromLatin1(item));
        }
        // Comparing the whole lists catches a missing, an extra and a misplaced item alike.
        EXPECT_EQ(shown, expected);
    }
}

// Checks the binding in both directions: each row of the table has exactly one owning action with
// its id, and then each shortcut found on an action has to be among the rows.
TEST_F(CommandActionsTest, EveryKeyOfTheAcceleratorTableSendsItsCommand) {
    CMainFrame& window = makeFrame();
    std::set<QString> seen;
    for (const test_support::AcceleratorKey& key : test_support::kAcceleratorTable) {
        const QKeySequence sequence(QString::fromLatin1(key.key), QKeySequence::PortableText);
        // Collects all owners instead of stopping at the first. Qt treats a shortcut held by two
        // enabled actions as ambiguous and triggers neither, so a second owner has to fail here.
        std::vector<int> owners;
        for (QAction* action : window.actions()) {
            if (action->shortcuts().contains(sequence)) {
                owners.push_back(action->data().toInt());
            }
        }
        EXPECT_EQ(owners, std::vector<int>{key.id}) << key.key;
        // Stored in the normalised portable spelling, so that the lookup below doesn't depend on
        // how the table writes a key.
        seen.insert(sequence.toString(QKeySequence::PortableText));
    }
    // No action has a key the table does not list.
    for (QAction* action : window.actions()) {
        for (const QKeySequence& sequence : action->shortcuts()) {
            EXPECT_TRUE(seen.count(sequence.toString(QKeySequence::PortableText)) == 1)
                << sequence.toString().toStdString();
        }
    }
}

// Sends real key events, where the test before this one reads only the shortcut lists.
TEST_F(CommandActionsTest, PressingEveryKeyOfTheTableTriggersItsCommandAndNoOther) {
    CMainFrame& window = makeFrame();
    // Nothing runs: every handler is taken away, and every action is enabled by hand, so that
    // each key shows only which command it reaches.
    std::vector<int> triggered;
    for (QAction* action : window.actions()) {
        const int id = action->data().toInt();
        window.setCommandHandler(id, {});
        // Qt does not fire the shortcut of a disabled action, so a command that is off in the
        // starting state would look as if its key were missing.
        action->setEnabled(true);
        // The id is captured by value because it ends with this pass of the loop; the list is
        // captured by reference so that all actions report into the same one.
        QObject::connect(action, &QAction::triggered,
                         [&triggered, id] { triggered.push_back(id); });
    }
    for (const test_support::AcceleratorKey& key : test_support::kAcceleratorTable) {
        const QKeySequence sequence(QString::fromLatin1(key.key), QKeySequence::PortableText);
        // keyClick sends a single chord, and sequence[0] is read for it, so a row holding several
        // chords or none can't be pressed this way.
        ASSERT_EQ(sequence.count(), 1) << key.key;
        triggered.clear();
        QTest::keyClick(&window, sequence[0].key(), sequence[0].keyboardModifiers());
        // Fails on an empty list (the key reached nothing), on another id, and on a command
        // triggered twice by one press.
        EXPECT_EQ(triggered, std::vector<int>{key.id}) << key.key;
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(ui.messages.isEmpty());
}

TEST_F(CommandActionsTest, OneActionPerCommandSharedByMenuKeyAndButton) {
    CMainFrame& window = makeFrame();
    std::set<int> ids;
    for (QAction* action : window.actions()) {
        const int id = action->data().toInt();
        // insert reports false when the id is already in the set, which means a second action
        // carries the same command.
        EXPECT_TRUE(ids.insert(id).second) << "two actions for " << id;
        // Compares pointers: the lookup by id has to return this very object, not another action
        // with the same data.
        EXPECT_EQ(window.commandAction(id), action);
    }
    for (const Command& command : commandTable()) {
        // Together with the uniqueness check above, this gives exactly one action for each row of
        // the table.
        EXPECT_EQ(ids.count(command.id), 1u) << command.name;
    }
    // The menu item of Ping Port is the same action as its key's and its button's.
    QAction* ping = window.commandAction(CmdPingPort);
    std::vector<QAction*> inMenus;
    for (QMenu* menu : window.menus()) {
        for (QAction* action : menu->actions()) {
            if (action->data().toInt() == CmdPingPort && !action->isSeparator()) {
                inMenus.push_back(action);
            }
        }
    }
    // One entry holding the same pointer. A menu that made its own action for the command would
    // add a different pointer and fail here.
    EXPECT_EQ(inMenus, std::vector<QAction*>{ping});
    EXPECT_TRUE(ping->shortcuts().contains(QKeySequence(Qt::Key_F5)));
    // The spy keeps counting across both inputs: the click brings it to 1 and F5 to 2, so both
    // arrive at the same action.
    QSignalSpy triggered(ping, &QAction::triggered);
    PictureButton* button = window.topBar(1)->button(CmdPingPort);
    ASSERT_NE(button, nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(triggered.count(), 1);
    QTest::keyClick(&window, Qt::Key_F5);
    EXPECT_EQ(triggered.count(), 2);
    // The button follows the action's state.
    window.state().enableMask[CameraBar] = 0;
    window.state().transferDispatching = true; // Ping Port is always enabled otherwise
    // Writing to the state changes no action by itself; this pass carries the state over to the
    // actions, and the button follows them.
    window.updateCommandStates();
    EXPECT_FALSE(ping->isEnabled());
    EXPECT_FALSE(button->isEnabled());
    window.state().transferDispatching = false;
    window.updateCommandStates();
    // The mask is still 0 here, so clearing the dispatching flag alone brings the button back.
    EXPECT_TRUE(button->isEnabled());
}

TEST_F(CommandActionsTest, PromptsAndTipsComeFromTheCommandTable) {
    CMainFrame& window = makeFrame();
    struct Text {
        int id;
        const char* prompt;
        const char* tip;
    };
    // The ids are plain numbers, and the spaces at the ends of some tips are part of the expected
    // text, since the comparison is exact.
    const Text texts[] = {
        {32823, "Ping Port", "Ping Port"},
        {32871, "Load Index Image", "Load Index"},
        {32828, "Return to index View", " Return To Index"},
        {32875, "Save All images", "Save All "},
        {57665, "Quit the application; prompts to save documents", "Exit"},
        {32882, "Zoom In", "Zoom In"},
        {1000, "Next", "Next"},
    };
    for (const Text& text : texts) {
        QAction* action = window.commandAction(text.id);
        ASSERT_NE(action, nullptr) << text.id;
        EXPECT_EQ(action->statusTip(), QString::fromLatin1(text.prompt)) << text.id;
        EXPECT_EQ(action->toolTip(), QString::fromLatin1(text.tip)) << text.id;
    }
    // The bar buttons show the tip as their tool tip and the prompt in the status bar.
    PictureButton* button = window.topBar(1)->button(CmdReturnToIndex);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->toolTip(), QStringLiteral(" Return To Index"));
    EXPECT_EQ(button->statusTip(), QStringLiteral("Return to index View"));
}

TEST_F(CommandActionsTest, OpeningAMenuRefreshesTheCommandStates) {
    CMainFrame& window = makeFrame();
    // A mask change that no command pass has shown yet.
    window.state().enableMask[CameraBar] |= 2;
    // Shows that the action is still off although its mask bit is set; without this check the last
    // expectation could pass with no refresh at all.
    ASSERT_FALSE(window.commandAction(CmdLoadIndex)->isEnabled());
    // Position 2 is the third menu of kMenus; the title check below catches a changed order.
    QMenu* camera = window.menus().at(2);
    ASSERT_EQ(camera->title(), QStringLiteral("Camera"));
    // QMenu emits this signal just before it is shown, so emitting it by hand runs the refresh
    // without opening a popup.
    emit camera->aboutToShow();
    EXPECT_TRUE(window.commandAction(CmdLoadIndex)->isEnabled());
}

TEST_F(CommandActionsTest, KeysWithoutAHandlerDoNothing) {
    CMainFrame& window = makeFrame();
    OnEnableAllButtons(window.state());
    window.updateCommandStates();
    const auto masks = window.state().enableMask;
    for (Qt::Key key : {Qt::Key_V, Qt::Key_X, Qt::Key_Z}) {
        QTest::keyClick(&window, key, Qt::ControlModifier);
    }
    QTest::keyClick(&window, Qt::Key_F6, Qt::ControlModifier);
    EXPECT_EQ(window.state().enableMask, masks);
    EXPECT_TRUE(ui.messages.isEmpty());
    EXPECT_TRUE(window.isVisible());
    // These stay off even after the enabling pass above, because the table gives them no handler.
    for (int id : {CmdPaste, CmdCut, CmdUndo, CmdNextPane}) {
        EXPECT_FALSE(window.commandAction(id)->isEnabled()) << id;
    }
    // The keys that do nothing are enabled and do nothing.
    for (int id : {CmdHelpKey, CmdAdjustAgc, CmdF11Key, CmdF12Key}) {
        EXPECT_TRUE(window.commandAction(id)->isEnabled()) << id;
    }
}

} // namespace
