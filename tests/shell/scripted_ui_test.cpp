// The tests' scripted Ui: it records every call, answers from the prepared script in order, and
// fails the test when a question arrives that the script did not prepare, when an answer is
// left unused, or when the wait cursor is left shown.
#include "../support/scripted_ui.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

namespace {

using test_support::ScriptedUi;

// A program dialog's record, as the dialogs of the commands will have.
struct ExampleRecord {
    // The default of 100 differs from the 50 the script hands back below, so a record that returns
    // with 50 must have come from the script and not from the start record.
    int percent = 100;
};

// All answers are queued before the first call, in the order in which the questions follow,
// because a question can take just the next answer in the queue. The message and the wait cursor
// ask nothing, so they take no answer, yet they are recorded as calls.
TEST(ScriptedUi, AnswersInOrderAndRecordsWhatEachCallAsked) {
    ScriptedUi ui;
    ui.answerYesNo(true);
    ui.answerOpenFile(QStringLiteral("/photos/a.bmp"));
    ui.answerSaveFile(ChosenFile{QStringLiteral("/photos/b.jpg"), 1});
    ui.answerFolder(std::nullopt);
    ui.answerDialog<ExampleRecord>(QStringLiteral("example"), ExampleRecord{50});

    // Calling through the base interface, as a command does, lets the question go out without a
    // caption; the recorded call must then show the caption LUMETTA.
    Ui& asUi = ui;
    asUi.message(QStringLiteral("Save Successfully  !"), QStringLiteral(" Saving  Total "));
    EXPECT_TRUE(asUi.askYesNo(QStringLiteral("Erase ?")));
    EXPECT_EQ(asUi.chooseOpenFile({QStringLiteral("Open"),
                                   {{QStringLiteral("Bitmap Files"), {QStringLiteral("*.bmp")}}},
                                   QStringLiteral("/photos")}),
              QStringLiteral("/photos/a.bmp"));
    SaveFileRequest save;
    save.title = QStringLiteral("Save As");
    save.name = QStringLiteral("photo1");
    const std::optional<ChosenFile> chosen = asUi.chooseSaveFile(save);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->path, QStringLiteral("/photos/b.jpg"));
    EXPECT_EQ(chosen->filterIndex, 1);
    EXPECT_FALSE(asUi.chooseFolder(QStringLiteral("Save All"), QStringLiteral("/")).has_value());
    const DialogResult<ExampleRecord> record =
        ui.dialog<ExampleRecord>(QStringLiteral("example"), ExampleRecord{});
    ASSERT_TRUE(record.has_value());
    EXPECT_EQ(record->percent, 50);
    {
        // The inner scope matters: the destructor of WaitCursor ends the wait at the closing
        // brace, which records "end wait" after "wait".
        WaitCursor wait(asUi);
        EXPECT_TRUE(ui.waitCursorShown());
    }
    EXPECT_FALSE(ui.waitCursorShown());
    EXPECT_TRUE(ui.scriptDone());

    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Successfully  !")});
    EXPECT_EQ(ui.captions, QStringList{QStringLiteral(" Saving  Total ")});
    QStringList kinds;
    for (const test_support::UiCall& call : ui.calls) {
        kinds << call.kind;
    }
    // The positions in this list are the indexes used below: call 1 is the yes/no question, 2 the
    // open file request and 3 the save request.
    EXPECT_EQ(kinds, (QStringList{"message", "yes/no", "open file", "save file", "folder",
                                  "example", "wait", "end wait"}));
    EXPECT_EQ(ui.calls[1].caption, QStringLiteral("LUMETTA"));
    EXPECT_EQ(ui.calls[2].filters, QStringList{QStringLiteral("Bitmap Files (*.bmp)")});
    EXPECT_EQ(ui.calls[2].folder, QStringLiteral("/photos"));
    EXPECT_EQ(ui.calls[3].name, QStringLiteral("photo1"));
    // The save request above never set this field, so the check shows that asking before an
    // overwrite is the default.
    EXPECT_TRUE(ui.calls[3].confirmOverwrite);
}

// The macro expects exactly one non-fatal failure, with the given text, and its statement cannot
// use the test's local variables. So each block builds its own ScriptedUi, whose destructor also
// runs inside the macro.
TEST(ScriptedUi, AQuestionTheScriptDidNotPrepareFailsAndIsAnsweredNoOrCancel) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            EXPECT_FALSE(ui.askYesNo(QStringLiteral("Erase ?"), QStringLiteral("LUMETTA")));
        },
        "\"yes/no\" arrived, but the script prepared no answer");
    // The open file question meets an answer for another kind, fails and leaves that answer in the
    // queue. The yes/no call then uses it up; otherwise the destructor would report a second
    // failure, and the macro accepts just one.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answerYesNo(true);
            EXPECT_FALSE(ui.chooseOpenFile(OpenFileRequest{}).has_value());
            (void)ui.askYesNo(QStringLiteral("Erase ?"), QStringLiteral("LUMETTA"));
        },
        "\"open file\" arrived, but the script's next answer is for \"yes/no\"");
}

// Both failures are raised when the ScriptedUi is destroyed, so its whole life must lie inside the
// macro's block.
TEST(ScriptedUi, AnAnswerLeftUnusedOrAWaitLeftShownFails) {
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.answerFolder(QStringLiteral("/"));
        },
        "the prepared answer for \"folder\" was never asked for");
    // The number in the message is begins minus ends: one begin and no end give 1.
    EXPECT_NONFATAL_FAILURE(
        {
            ScriptedUi ui;
            ui.beginWaitCursor();
        },
        "the wait cursor was begun 1 time(s) more than ended");
}

} // namespace
