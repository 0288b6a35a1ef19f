// The command table: ids, captions, prompts, tips, keys, menu places and bar buttons.
#include "accelerator_table.h"
#include "command_table.h"

#include <QSet>
#include <QString>
#include <gtest/gtest.h>
#include <map>
#include <utility>

namespace {

// Makes the checks compare the characters and not the addresses of the strings. A null pointer
// becomes an empty string, so it compares equal to "".
QString text(const char* s) {
    return QString::fromLatin1(s);
}

TEST(CommandTable, IdsAreUnique) {
    QSet<int> seen;
    for (const Command& command : commandTable()) {
        EXPECT_FALSE(seen.contains(command.id)) << command.id;
        seen.insert(command.id);
        // The look-up must return the address of the very row in the table, not of a copy. If two
        // rows shared an id, this would fail for at least one of them.
        EXPECT_EQ(findCommand(command.id), &command);
    }
    // An id that no row has gives null, so callers must test the result before using it.
    EXPECT_EQ(findCommand(4242), nullptr);
}

TEST(CommandTable, MenuItemsHaveTheirCaptionsPromptsAndTips) {
    struct Case {
        int id;
        const char* caption;
        const char* prompt;
        const char* tip;
    };
    // The ids are written as numbers and not by their names, so renumbering a command fails here.
    // The texts are compared exactly, with their double and trailing spaces, and the part behind
    // the tab is the key shown beside the caption. Of the zoom ratios just the first and last of
    // each submenu are listed.
    const Case cases[] = {
        {32821, "&Open...\tCtrl+O", "Open file", "Open file"},
        {32824, "&Save\tCtrl+S", "Save file", "Save file"},
        {32875, "Save All", "Save All images", "Save All "},
        {32822, "Save &As...", "Save the image as a new name", "Save As"},
        {57607, "&Print...\tCtrl+P", "Print the active document", "Print"},
        {57609, "Print Pre&view", "Display full pages", "Print Preview"},
        {57606, "P&rint Setup...", "Change the printer and printing options", "Print Setup"},
        {32826, "Print Pos&ition...", "Choose printing photo parameter about paper",
         "print position"},
        {32825, "Options", "Set Sound & Background ", "Set Options"},
        {32827, "Preference", "COM Port Setup", "Preference"},
        {32823, "Ping  Port\tF5", "Ping Port", "Ping Port"},
        {57665, "E&xit", "Quit the application; prompts to save documents", "Exit"},
        {57634, "&Copy\tCtrl+C", "Copy the selection and put it on the Clipboard", "Copy"},
        {32772, "Delete All", "Delete all images", "Delete All"},
        {32771, "Select All", "Select All Images", "Select All Images"},
        {32773, "Cancel Select", "Cancel Select", "Cancel Select"},
        {1001, "PREVIOUS", "Previous", "Previous"},
        {1000, "Next ", "Next", "Next"},
        {32871, "Load  Index\tF6", "Load Index Image", "Load Index"},
        {32870, "Load  Images\tF7", "Load Images", "Load Images"},
        {32872, "Load  All  Images\tF8", "Load All images", "All Images"},
        {32874, "Bulb  Mode\tF4", "Set Exposure Time", "Exposure Time"},
        {32881, "OverView", "Image OverView", "OverView"},
        {32884, "Normal ", "Normal Size", "Normal Size"},
        {32885, "2:1", "", ""},
        {32891, "8:1", "", ""},
        {32892, "1:2", "", ""},
        {32898, "1:8", "", ""},
        {32900, "Turn Right 90d", "Turn Right 90 degrees ", "Turn Right"},
        {32901, "Turn Left 90 d", "Turn Left 90 degrees ", "Turn Left"},
        {32902, "Turn 180 d", "Turn 180 degrees", "Turn 180 degrees"},
        {32903, "Flip Vertical", "ZUL BMP", ""},
        {32904, "Flip Horizontal", "ZUL BMP", ""},
        {32906, "Resize", "Resize the image", "Resize the image"},
        {32878, "Bright", "Bright", "Bright"},
        {57664, "&About Lumetta...", "Display program information, version number and copyright",
         "About"},
        {57670, "Help", "Help ", "Help"},
        // Bar-only commands
        {32882, "", "Zoom In", "Zoom In"},
        {32783, "", "Zoom Out", "Zoom Out"},
        {32828, "", "Return to index View", " Return To Index"},
        {32829, "", "SYS BAR", "SYS BAR"},
        {32830, "", "CAMERA BAR", "CAMERA BAR"},
        {32831, "", "IMAGE BAR", "IMAGE BAR"},
    };
    for (const Case& c : cases) {
        const Command* command = findCommand(c.id);
        // Stops the test here, because the lines below read through the pointer.
        ASSERT_NE(command, nullptr) << c.id;
        EXPECT_EQ(text(command->caption), text(c.caption)) << c.id;
        EXPECT_EQ(text(command->prompt), text(c.prompt)) << c.id;
        EXPECT_EQ(text(command->tip), text(c.tip)) << c.id;
        // A caption and a place in a menu go together: an entry with an empty caption, such as
        // 32882, must have no menu, and an entry with a caption must have one.
        EXPECT_EQ(command->menu.menu != nullptr, *c.caption != '\0') << c.id;
    }
}

TEST(CommandTable, MenusInOrderWithTheirSeparators) {
    using Item = std::pair<QString, QString>; // menu / submenu
    // Both maps get one entry per command in the same step, so the lists under one key run in
    // parallel: the command at index i of the first has the position at index i of the second.
    std::map<Item, QList<int>> items;
    std::map<Item, QList<int>> positions;
    QList<int> separators;
    for (const Command& command : commandTable()) {
        // Commands without a menu, such as those found on a bar alone, have no caption or position
        // to check.
        if (command.menu.menu == nullptr) {
            continue;
        }
        const Item key{text(command.menu.menu), text(command.menu.submenu)};
        items[key].append(command.id);
        positions[key].append(command.menu.position);
        // Collected across the menus in table order, so the expected list below runs from File
        // through Edit and Camera to the Rotate/ Flip submenu.
        if (command.menu.separatorAfter) {
            separators.append(command.id);
        }
    }
    const auto ids = [&](const char* menu, const char* submenu = "") {
        // Looking up a missing key adds an empty list to the map. The comparison with the expected
        // ids then fails, so a misspelt menu name does not pass unnoticed.
        return items[Item{text(menu), text(submenu)}];
    };
    EXPECT_EQ(ids("&File"), (QList<int>{32821, 32824, 32875, 32822, 57607, 57609, 57606, 32826,
                                        32825, 32827, 32823, 57665}));
    EXPECT_EQ(ids("&Edit"), (QList<int>{57634, 32772, 32771, 32773, 1001, 1000}));
    EXPECT_EQ(ids("Camera"), (QList<int>{32871, 32870, 32872, 32874}));
    EXPECT_EQ(ids("Image"), (QList<int>{32881, 32884, 32906, 32878}));
    EXPECT_EQ(ids("Image", "Zoom In"),
              (QList<int>{32885, 32886, 32887, 32888, 32889, 32890, 32891}));
    EXPECT_EQ(ids("Image", "Zoom Out"),
              (QList<int>{32892, 32893, 32894, 32895, 32896, 32897, 32898}));
    EXPECT_EQ(ids("Image", "Rotate/ Flip"), (QList<int>{32900, 32901, 32902, 32903, 32904}));
    EXPECT_EQ(ids("&Help"), (QList<int>{57664, 57670}));
    // Five menus and three submenus make eight keys. Each has been compared above, so a command
    // placed in a menu with any other title would raise the count and fail here.
    EXPECT_EQ(items.size(), 8u);
    // Positions number the items of each (sub)menu in table order, apart from the Image menu,
    // where the three submenus take positions 2 to 4.
    for (const auto& [key, list] : positions) {
        if (key == Item{QStringLiteral("Image"), QString()}) {
            // OverView and Normal come first at 0 and 1; Resize and Bright follow the submenus at
            // 5 and 6.
            EXPECT_EQ(list, (QList<int>{0, 1, 5, 6}));
            continue;
        }
        for (int i = 0; i < list.size(); ++i) {
            EXPECT_EQ(list[i], i) << key.first.toStdString() << " " << key.second.toStdString();
        }
    }
    EXPECT_EQ(separators, (QList<int>{32822, 32826, 32823, 32772, 32773, 32872, 32902}));
    QStringList titles;
    // The map above is sorted by its keys and cannot show the order of the menus, so the titles
    // are checked in the order the table code gives them.
    for (const char* title : menuTitles()) {
        titles.append(text(title));
    }
    EXPECT_EQ(titles, (QStringList{"&File", "&Edit", "Camera", "Image", "&Help"}));
}

TEST(CommandTable, AcceleratorsSendTheirCommands) {
    const auto& cases = test_support::kAcceleratorTable;
    // Maps the portable name of a key to the one command it triggers.
    std::map<QString, int> keyToCommand;
    int keyCount = 0;
    for (const Command& command : commandTable()) {
        // A command may have several keys or none, so the keys are counted one by one and not per
        // command.
        for (const QKeySequence& key : commandKeys(command)) {
            ASSERT_FALSE(key.isEmpty()) << command.name;
            // Each entry must be a single key press with its modifiers, not a sequence such as
            // Ctrl+K followed by Ctrl+C.
            ASSERT_EQ(key.count(), 1) << command.name;
            // The portable form does not depend on the language or the platform, so the names can
            // serve as map keys.
            const QString name = key.toString(QKeySequence::PortableText);
            // Must come before the assignment below, which would overwrite the earlier owner. Qt
            // treats a key claimed by two active shortcuts as ambiguous and triggers neither in
            // the normal way.
            EXPECT_EQ(keyToCommand.count(name), 0u) << "key " << name.toStdString() << " twice";
            keyToCommand[name] = command.id;
            ++keyCount;
        }
    }
    // Together with the loop below this proves that both sets are equal: the counts agree, and
    // each expected key is found with its command.
    EXPECT_EQ(keyCount, static_cast<int>(std::size(cases))) << "no key beyond the table";
    for (const test_support::AcceleratorKey& c : cases) {
        // Parsing the expected text and writing it out again brings it to the same spelling as the
        // names in the map, so a difference such as the case of "ctrl" does not matter.
        const QString name = QKeySequence(text(c.key), QKeySequence::PortableText)
                                 .toString(QKeySequence::PortableText);
        // Stops before the subscript below, which would silently add a missing key with the
        // command id 0.
        ASSERT_EQ(keyToCommand.count(name), 1u) << c.key;
        EXPECT_EQ(keyToCommand[name], c.id) << c.key;
    }
    // The keys the File menu shows beside Open and Save are theirs; the document's generic
    // Open and Save have none.
    EXPECT_EQ(commandKeys(*findCommand(CmdOpen)),
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_O)});
    EXPECT_EQ(commandKeys(*findCommand(CmdSave)),
              QList<QKeySequence>{QKeySequence(Qt::CTRL | Qt::Key_S)});
    EXPECT_TRUE(commandKeys(*findCommand(CmdDocumentOpen)).isEmpty());
    EXPECT_TRUE(commandKeys(*findCommand(CmdDocumentSave)).isEmpty());
}

TEST(CommandTable, HandlersThatDoNothingAndCommandsWithout) {
    std::map<CommandHandler, QList<int>> byHandler;
    for (const Command& command : commandTable()) {
        // Groups the ids by handler kind in table order, so the expected lists need not be sorted
        // by number: 32916 stands before 32915 and 32914.
        byHandler[command.handler].append(command.id);
    }
    EXPECT_EQ(byHandler[CommandHandler::DoesNothing],
              (QList<int>{32876, 32916, 32915, 32914, 32917}));
    // Having no handler is a state of its own, apart from having a handler that does nothing; only
    // the latter are registered by registerInertCommands.
    EXPECT_EQ(byHandler[CommandHandler::NoHandler],
              (QList<int>{57637, 57635, 57643, 57680, 57681}));
    EXPECT_EQ(byHandler[CommandHandler::GenericDocument], (QList<int>{57600, 57601, 57603}));
}

TEST(CommandTable, BarsCarryTheirButtonsInOrder) {
    // The expected lists fix the order of the buttons as well as their choice, so moving a button
    // on a bar means changing the list here.
    EXPECT_EQ(barButtons(ButtonBar::Sys),
              (QList<CommandId>{CmdExit, CmdOpen, CmdSave, CmdSaveAs, CmdPrint, CmdPrintPreview,
                                CmdPreference, CmdHelp}));
    EXPECT_EQ(barButtons(ButtonBar::Camera),
              (QList<CommandId>{CmdPingPort, CmdLoadIndex, CmdLoadImages, CmdDeleteAll,
                                CmdSelectAll, CmdCancelSelect, CmdReturnToIndex}));
    EXPECT_EQ(barButtons(ButtonBar::Image),
              (QList<CommandId>{CmdZoomIn, CmdZoomOut, CmdTurnRight, CmdTurnLeft, CmdTurn180,
                                CmdFlipVertical, CmdFlipHorizontal, CmdCopy, CmdBright}));
    EXPECT_EQ(barButtons(ButtonBar::Left),
              (QList<CommandId>{CmdSysBar, CmdCameraBar, CmdImageBar, CmdPrevious, CmdNext}));
    // Commands without a button carry ButtonBar::None in the table, but asking for that bar must
    // not list them.
    EXPECT_TRUE(barButtons(ButtonBar::None).isEmpty());
}

} // namespace

// The ids of the commands a column of the table marks, in table order.
template <typename Marked> QList<int> commandsWhere(Marked marked) {
    QList<int> ids;
    for (const Command& command : commandTable()) {
        if (marked(command)) {
            ids.append(command.id);
        }
    }
    return ids;
}

TEST(CommandTable, CameraTransferAndZoomColumnsMarkTheirCommands) {
    // None of these seven commands appears in the transfer list below: while the camera is busy
    // with one job, a second one must not be started.
    EXPECT_EQ(commandsWhere([](const Command& c) { return c.traits.talksToCamera; }),
              (QList<int>{CmdPreference, CmdPingPort, CmdDeleteAll, CmdLoadIndex, CmdLoadImages,
                          CmdLoadAllImages, CmdBulbMode}));
    // During a transfer: what neither talks to the camera nor changes the store or the
    // selection (scrolling, Copy, the zooms, the look-only dialogs, Help, Exit, the bars).
    QList<int> duringTransfer{CmdPrintSetup, CmdPrintPosition, CmdOptions,  CmdExit,  CmdCopy,
                              CmdPrevious,   CmdNext,          CmdOverView, CmdNormal};
    // Counting through the range works because the zoom ratios have consecutive ids, 32885 for 2:1
    // up to 32898 for 1:8. A new ratio with an id outside this range would have to be added to the
    // list by hand.
    for (int id = CmdZoom2To1; id <= CmdZoom1To8; ++id) {
        duringTransfer.append(id);
    }
    duringTransfer << CmdAbout << CmdHelp << CmdZoomIn << CmdZoomOut << CmdSysBar << CmdCameraBar
                   << CmdImageBar << CmdHelpKey << CmdGrayBalance << CmdAdjustAgc << CmdF11Key
                   << CmdF12Key << CmdDocumentNew << CmdDocumentOpen << CmdDocumentSave;
    EXPECT_EQ(commandsWhere([](const Command& c) { return c.traits.runsDuringTransfer; }),
              duringTransfer);
    // The two zoom columns split the commands by kind: Zoom In and Zoom Out move by a step, while
    // OverView, Normal and the ratios pick a size directly.
    EXPECT_EQ(commandsWhere([](const Command& c) { return c.traits.zoom == ZoomKind::Step; }),
              (QList<int>{CmdZoomIn, CmdZoomOut}));
    QList<int> choices{CmdOverView, CmdNormal};
    for (int id = CmdZoom2To1; id <= CmdZoom1To8; ++id) {
        choices.append(id);
    }
    EXPECT_EQ(commandsWhere([](const Command& c) { return c.traits.zoom == ZoomKind::Choice; }),
              choices);
    // The look-ups read the same columns; an id outside the table is none of them.
    for (const Command& command : commandTable()) {
        EXPECT_EQ(isCameraCommand(command.id), command.traits.talksToCamera) << command.name;
        EXPECT_EQ(runsDuringTransfer(command.id), command.traits.runsDuringTransfer)
            << command.name;
        // The look-up counts both kinds of zoom, the steps and the direct choices, as zoom
        // commands.
        EXPECT_EQ(isZoomCommand(command.id), command.traits.zoom != ZoomKind::None) << command.name;
    }
    EXPECT_FALSE(isCameraCommand(4242));
    EXPECT_FALSE(runsDuringTransfer(4242));
    EXPECT_FALSE(isZoomCommand(4242));
}

TEST(CommandTable, EveryBarButtonNamesItsPictureAndNoOtherCommandHasOne) {
    // The pictures are Buttons/<id>_<state>.png, the names the artwork generator writes.
    for (const Command& command : commandTable()) {
        if (command.bar.bar == ButtonBar::None) {
            // A command without a button must have a null picture and not an empty string, so code
            // can tell by the pointer alone whether there is a picture to load.
            EXPECT_EQ(command.picture, nullptr) << command.name;
        } else {
            ASSERT_NE(command.picture, nullptr) << command.name;
            // The name is the id in decimal digits: Zoom In, command 32882, has the picture name
            // "32882".
            EXPECT_EQ(text(command.picture), QString::number(command.id)) << command.name;
        }
    }
}
