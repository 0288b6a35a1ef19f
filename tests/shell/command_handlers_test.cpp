// Every command the table marks as handled has a handler in the real main window, except the
// commands still to be built, listed here by name; each issue that builds one takes it off the
// list. The check itself is shown to fail on registries made with one handler too few or too
// many.
#include "command_registry.h"
#include "command_table.h"
#include "file_commands.h"
#include "shell_test_support.h"

#include <algorithm>
#include <functional>
#include <vector>

namespace {

// The commands the table marks as handled that have no handler yet: none now, every command
// the table marks handled is built.
const std::vector<CommandId> kNotYetBuilt = {};

bool listed(const std::vector<CommandId>& notYetBuilt, int id) {
    return std::find(notYetBuilt.begin(), notYetBuilt.end(), id) != notYetBuilt.end();
}

// Whether the table gives command a handler now: every command but those without one (Paste,
// Cut, Undo, the panes) and those not yet built.
bool wantsHandler(const Command& command, const std::vector<CommandId>& notYetBuilt) {
    return command.handler != CommandHandler::NoHandler && !listed(notYetBuilt, command.id);
}

// What is wrong with the handlers `hasHandler` reports, one line per fault; empty when every
// command has a handler exactly when it should.
QStringList handlerFaults(const std::function<bool(int)>& hasHandler,
                          const std::vector<CommandId>& notYetBuilt) {
    QStringList faults;
    for (CommandId id : notYetBuilt) {
        const Command* command = findCommand(id);
        if (command == nullptr || command->handler != CommandHandler::Handled) {
            faults << QStringLiteral("%1 is listed as not yet built but the table does not mark "
                                     "it handled")
                          .arg(id);
        }
    }
    for (const Command& command : commandTable()) {
        const QString name = QString::fromLatin1(command.name);
        const bool has = hasHandler(command.id);
        if (wantsHandler(command, notYetBuilt) && !has) {
            faults << name + QStringLiteral(" has no handler");
        } else if (!wantsHandler(command, notYetBuilt) && has) {
            faults << (listed(notYetBuilt, command.id)
                           ? name + QStringLiteral(" has a handler: take it off the not-yet-built "
                                                   "list")
                           : name + QStringLiteral(" has a handler the table does not give it"));
        }
    }
    return faults;
}

// A registry with a handler for every command that should have one.
CommandHandlers completeRegistry() {
    CommandHandlers registry;
    for (const Command& command : commandTable()) {
        if (wantsHandler(command, kNotYetBuilt)) {
            registry.setCommandHandler(command.id, [] {});
        }
    }
    return registry;
}

std::function<bool(int)> hasIn(const CommandHandlers& registry) {
    return [&registry](int id) { return registry.contains(id); };
}

class CommandHandlersTest : public ShellTest {};

TEST_F(CommandHandlersTest, TheWindowHasAHandlerForEveryHandledCommandButTheOnesNotYetBuilt) {
    CMainFrame& window = makeFrame();
    const QStringList faults =
        handlerFaults([&window](int id) { return window.hasCommandHandler(id); }, kNotYetBuilt);
    EXPECT_TRUE(faults.isEmpty()) << faults.join(QLatin1Char('\n')).toStdString();
}

TEST(CommandHandlerCheck, FindsEveryCommandThatLosesItsHandler) {
    ASSERT_TRUE(handlerFaults(hasIn(completeRegistry()), kNotYetBuilt).isEmpty());
    for (const Command& command : commandTable()) {
        if (!wantsHandler(command, kNotYetBuilt)) {
            continue;
        }
        CommandHandlers registry = completeRegistry();
        registry.setCommandHandler(command.id, {});
        EXPECT_EQ(
            handlerFaults(hasIn(registry), kNotYetBuilt),
            QStringList{QString::fromLatin1(command.name) + QStringLiteral(" has no handler")})
            << command.name;
    }
}

TEST(CommandHandlerCheck, FindsAListedCommandThatGotItsHandlerAndAHandlerWithoutARow) {
    // Open listed as not yet built while the registry gives it its handler.
    CommandHandlers registry = completeRegistry();
    std::vector<CommandId> notYetBuilt = kNotYetBuilt;
    notYetBuilt.push_back(CmdOpen);
    EXPECT_EQ(
        handlerFaults(hasIn(registry), notYetBuilt),
        QStringList{QStringLiteral("Open has a handler: take it off the not-yet-built list")});

    registry = completeRegistry();
    registry.setCommandHandler(CmdPaste, [] {});
    EXPECT_EQ(handlerFaults(hasIn(registry), kNotYetBuilt),
              QStringList{QStringLiteral("Paste has a handler the table does not give it")});
}

TEST(CommandHandlerCheck, FindsAListedCommandTheTableDoesNotMarkHandled) {
    std::vector<CommandId> notYetBuilt = kNotYetBuilt;
    notYetBuilt.push_back(CmdHelpKey);
    // Help Key keeps its handler in the complete registry, so the check also says it has one.
    EXPECT_TRUE(handlerFaults(hasIn(completeRegistry()), notYetBuilt)
                    .contains(QStringLiteral("%1 is listed as not yet built but the table does "
                                             "not mark it handled")
                                  .arg(CmdHelpKey)));
}

// The file commands run without a main window: Exit asks the window to close.
class ClosingWindow final : public FileWindow {
public:
    void closeMainWindow() override { ++closes; }
    void switchToPhotoView() override {}
    void postStatus(int) override {}
    int closes = 0;
};

TEST(FileCommands, ExitClosesTheWindowAndTheDocumentKeysLeaveItOpen) {
    CTarnDoc document;
    ClosingWindow window;
    PhotoStore store;
    MainWindowState state;
    test_support::ScriptedUi scripted;
    FileCommands commands(document, store, state, scripted, window);
    CommandHandlers registry;
    commands.registerHandlers(registry);
    for (int id : {CmdDocumentNew, CmdDocumentOpen, CmdDocumentSave}) {
        ASSERT_TRUE(registry.contains(id)) << id;
        registry.handler(id)();
    }
    EXPECT_EQ(window.closes, 0);
    ASSERT_TRUE(registry.contains(CmdExit));
    registry.handler(CmdExit)();
    EXPECT_EQ(window.closes, 1);
}

} // namespace
