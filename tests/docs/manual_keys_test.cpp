// The manual's key table against the window: every key the table names does what its row says,
// pressed in the real main window, and the table names every key the window has, once. The rows
// are read from the manual itself (reference.html, the table "key-table": the keys in <kbd>, the
// command by the name the command table gives it, or "nothing"), so the manual and the program
// cannot drift apart.
#include "command_table.h"
#include "main_frame.h"
#include "mask_changes.h"
#include "shell_test_support.h"

#include <QAction>
#include <QFile>
#include <QKeySequence>
#include <QRegularExpression>
#include <QSet>
#include <QTest>

#include <gtest/gtest.h>

#include <vector>

namespace {

struct KeyRow {
    QStringList keys;
    // The command cell as shown: a command's name, or "nothing".
    QString command;
};

QString readFile(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

QString shownText(QString html) {
    html.replace(QRegularExpression(QStringLiteral("<[^>]*>")), QStringLiteral(" "));
    html.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    html.replace(QStringLiteral("&nbsp;"), QStringLiteral(" "));
    return html.simplified();
}

// The rows of the key table, its heading row left out.
std::vector<KeyRow> keyTable() {
    const QString page = readFile(QStringLiteral(LUMETTA_MANUAL_DIR "/reference.html"));
    const QRegularExpressionMatch table =
        QRegularExpression(QStringLiteral("<table id=\"key-table\">(.*?)</table>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(page);
    std::vector<KeyRow> rows;
    if (!table.hasMatch()) {
        return rows;
    }
    const QRegularExpression row(QStringLiteral("<tr>(.*?)</tr>"),
                                 QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression cell(QStringLiteral("<td>(.*?)</td>"),
                                  QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression kbd(QStringLiteral("<kbd>(.*?)</kbd>"));
    for (const QRegularExpressionMatch& r : row.globalMatch(table.captured(1))) {
        QStringList cells;
        for (const QRegularExpressionMatch& c : cell.globalMatch(r.captured(1))) {
            cells << c.captured(1);
        }
        if (cells.size() < 2) {
            continue; // the heading
        }
        KeyRow keyRow;
        for (const QRegularExpressionMatch& k : kbd.globalMatch(cells[0])) {
            keyRow.keys << shownText(k.captured(1));
        }
        keyRow.command = shownText(cells[1]);
        rows.push_back(keyRow);
    }
    return rows;
}

// The command the table names, by its name in the command table (case and runs of spaces
// aside); null for "nothing" or a name no command has.
const Command* namedCommand(const QString& name) {
    for (const Command& command : commandTable()) {
        if (QString::fromLatin1(command.name).simplified().compare(name, Qt::CaseInsensitive) ==
            0) {
            return &command;
        }
    }
    return nullptr;
}

bool isNothing(const QString& command) {
    return command.compare(QStringLiteral("nothing"), Qt::CaseInsensitive) == 0;
}

QString portable(const QKeySequence& key) {
    return key.toString(QKeySequence::PortableText);
}

TEST(ManualKeys, TheKeyTableNamesEveryKeyOfTheWindowOnceAndOnlyThose) {
    const std::vector<KeyRow> rows = keyTable();
    ASSERT_FALSE(rows.empty()) << "no key table in reference.html";
    QStringList named;
    for (const KeyRow& row : rows) {
        EXPECT_FALSE(row.keys.isEmpty()) << row.command.toStdString();
        EXPECT_TRUE(isNothing(row.command) || namedCommand(row.command) != nullptr)
            << "the key table names no command of the program: " << row.command.toStdString();
        for (const QString& key : row.keys) {
            const QKeySequence sequence(key, QKeySequence::PortableText);
            EXPECT_EQ(sequence.count(), 1) << key.toStdString();
            EXPECT_EQ(portable(sequence), key)
                << "write the key as " << portable(sequence).toStdString();
            EXPECT_FALSE(named.contains(key)) << key.toStdString() << " is named twice";
            named << key;
        }
    }
    QStringList bound;
    for (const Command& command : commandTable()) {
        for (const QKeySequence& key : commandKeys(command)) {
            bound << portable(key);
        }
    }
    named.sort();
    bound.sort();
    EXPECT_EQ(named, bound);
}

class ManualKeysTest : public ShellTest {};

// Every handler is replaced by one that notes its command, and every button is enabled as the
// service key does it, so that a key shows which command it reaches through the window's own
// actions and enable rules. A command the program handles with nothing stays without a handler,
// and so disabled, as it is in the program.
TEST_F(ManualKeysTest, EveryKeyOfTheTableDoesWhatItsRowSays) {
    const std::vector<KeyRow> rows = keyTable();
    ASSERT_FALSE(rows.empty());
    CMainFrame& window = makeFrame();
    std::vector<int> ran;
    for (const Command& command : commandTable()) {
        if (command.handler == CommandHandler::NoHandler) {
            window.setCommandHandler(command.id, {});
        } else {
            const int id = command.id;
            window.setCommandHandler(id, [&ran, id] { ran.push_back(id); });
        }
    }
    enableAllButtons(window.state());
    window.updateCommandStates();

    for (const KeyRow& row : rows) {
        const Command* expected = namedCommand(row.command);
        for (const QString& key : row.keys) {
            const QKeySequence sequence(key, QKeySequence::PortableText);
            ASSERT_EQ(sequence.count(), 1) << key.toStdString();
            ran.clear();
            QTest::keyClick(&window, sequence[0].key(), sequence[0].keyboardModifiers());
            if (isNothing(row.command)) {
                // Nothing happens: no command, or one the program handles with nothing.
                for (const int id : ran) {
                    const Command* command = findCommand(id);
                    ASSERT_NE(command, nullptr);
                    EXPECT_EQ(command->handler, CommandHandler::DoesNothing)
                        << key.toStdString() << " gives " << command->name;
                }
            } else {
                ASSERT_NE(expected, nullptr) << row.command.toStdString();
                EXPECT_EQ(ran, std::vector<int>{expected->id})
                    << key.toStdString() << " should give " << expected->name;
            }
        }
    }
    EXPECT_TRUE(window.isVisible());
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
}

} // namespace
