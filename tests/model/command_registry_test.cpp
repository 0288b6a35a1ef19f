// The plain command registry: a handler per id, replaced or removed by the next registration,
// and the commands that do nothing registered from the table.
#include "command_registry.h"

#include "command_table.h"

#include <gtest/gtest.h>

namespace {

TEST(CommandRegistry, ALaterHandlerReplacesTheFirstAndAnEmptyOneRemovesIt) {
    CommandHandlers registry;
    QStringList ran;
    registry.setCommandHandler(CmdExit, [&ran] { ran << QStringLiteral("first"); });
    registry.setCommandHandler(CmdExit, [&ran] { ran << QStringLiteral("second"); });
    ASSERT_TRUE(registry.contains(CmdExit));
    registry.handler(CmdExit)();
    EXPECT_EQ(ran, QStringList{QStringLiteral("second")});
    registry.setCommandHandler(CmdExit, {});
    EXPECT_FALSE(registry.contains(CmdExit));
    EXPECT_FALSE(registry.handler(CmdExit));
}

TEST(CommandRegistry, InertCommandsAreExactlyTheOnesTheTableSaysDoNothing) {
    CommandHandlers registry;
    registerInertCommands(registry);
    for (const Command& command : commandTable()) {
        EXPECT_EQ(registry.contains(command.id), command.handler == CommandHandler::DoesNothing)
            << command.name;
    }
}

} // namespace
