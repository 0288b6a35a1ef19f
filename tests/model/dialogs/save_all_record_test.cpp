// The Save All dialog's rules: the date defaults, the fields' length limits, the Browser button
// and the names the photos are saved under.
#include "save_all_record.h"

#include "scripted_ui.h"

#include <gtest/gtest.h>

namespace {

// A SaveAllRecord is followed from its defaults to the names of the saved files. saveAllDefaults
// fills it from a date and a working folder, browseSavePath may replace its path, and
// saveAllLengthFault checks its texts. saveAllFolder then makes a folder of the path, and
// saveAllTarget puts the photo's name after it; the tests hand it a folder already ending in a
// separator, the form saveAllFolder returns. The date is an argument, so no result depends on the
// day of the run.
TEST(SaveAllRecord, DefaultsNameThePrefixAndTheFolderAfterTodaysDate) {
    // Month 7 and day 5 are padded to two digits each, giving 19990705 in both texts.
    const SaveAllRecord record = saveAllDefaults(QDate(1999, 7, 5), QStringLiteral("/home/u/work"));
    EXPECT_EQ(record.savePrefix, QStringLiteral("19990705_"));
    EXPECT_EQ(record.savePath, QStringLiteral("/home/u/work/19990705/"));
    EXPECT_EQ(record.saveFormat, QStringLiteral("BMP"));
    // A working folder given with its separator gets no second one.
    EXPECT_EQ(saveAllDefaults(QDate(2026, 12, 24), QStringLiteral("/")).savePath,
              QStringLiteral("/20261224/"));
}

TEST(SaveAllRecord, TheLengthCheckRefusesAFieldOverItsLimitAndNothingElse) {
    struct Case {
        int prefixChars;
        int pathChars;
        const char* fault;
    };
    // The limits themselves are allowed: 32 and 96 pass, 33 and 97 do not. When both fields are
    // too long, as in the last row, only the prefix is reported.
    const Case cases[] = {
        {0, 0, ""},
        {32, 96, ""},
        {33, 96, "Enter no more than 32 characters."},
        {32, 97, "Enter no more than 96 characters."},
        {40, 200, "Enter no more than 32 characters."},
    };
    for (const Case& c : cases) {
        SaveAllRecord record;
        record.savePrefix = QString(c.prefixChars, QLatin1Char('p'));
        record.savePath = QString(c.pathChars, QLatin1Char('f'));
        EXPECT_EQ(saveAllLengthFault(record), QString::fromLatin1(c.fault))
            << c.prefixChars << " " << c.pathChars;
    }
}

TEST(SaveAllRecord, BrowserPutsThePickedFolderIntoThePathAndCancelKeepsIt) {
    test_support::ScriptedUi ui;
    SaveAllRecord record = saveAllDefaults(QDate(2026, 1, 2), QStringLiteral("/w"));
    // The answers are used in the order they are queued: a picked folder first, then nullopt,
    // which stands for Cancel.
    ui.answerFolder(QStringLiteral("/media/card/photos"));
    ui.answerFolder(std::nullopt);

    EXPECT_TRUE(browseSavePath(record, ui));
    // The path is kept as picked, with no separator at its end; saveAllFolder adds one when it is
    // needed.
    EXPECT_EQ(record.savePath, QStringLiteral("/media/card/photos"));
    EXPECT_FALSE(browseSavePath(record, ui));
    EXPECT_EQ(record.savePath, QStringLiteral("/media/card/photos"));
    EXPECT_EQ(record.savePrefix, QStringLiteral("20260102_")) << "only the path changes";

    ASSERT_EQ(ui.calls.size(), 2u);
    EXPECT_EQ(ui.calls[0].kind, QStringLiteral("folder"));
    EXPECT_EQ(ui.calls[0].title, QStringLiteral("Select Directory to Save"));
    EXPECT_EQ(ui.calls[0].folder, QStringLiteral("/w/20260102/"));
    // The folder dialog opens at the record's current path, so the second call starts from the
    // first pick and not from the default.
    EXPECT_EQ(ui.calls[1].folder, QStringLiteral("/media/card/photos"));
}

TEST(SaveAllRecord, TheFolderEndsInASeparatorAndARelativePathStartsInTheWorkingFolder) {
    SaveAllRecord record;
    record.savePath = QStringLiteral("/a/b");
    EXPECT_EQ(saveAllFolder(record, QStringLiteral("/w")), QStringLiteral("/a/b/"));
    record.savePath = QStringLiteral("/a/b/");
    EXPECT_EQ(saveAllFolder(record, QStringLiteral("/w")), QStringLiteral("/a/b/"));
    // With no leading slash the path is joined to the working folder, and separators are added
    // both between the two and at the end.
    record.savePath = QStringLiteral("out/2026");
    EXPECT_EQ(saveAllFolder(record, QStringLiteral("/w")), QStringLiteral("/w/out/2026/"));
}

TEST(SaveAllRecord, APhotoIsSavedAsPrefixAndTwoDigitNumberInTheChosenFormat) {
    SaveAllRecord record;
    record.savePrefix = QStringLiteral("20261224_");
    // The format has not been set here, so the record's initial value gives .bmp.
    EXPECT_EQ(saveAllTarget(QStringLiteral("/f/"), record, 7),
              QStringLiteral("/f/20261224_07.bmp"));
    // The record holds the format in capitals, while the file's extension is in small letters.
    record.saveFormat = QStringLiteral("JPG");
    EXPECT_EQ(saveAllTarget(QStringLiteral("/f/"), record, 32),
              QStringLiteral("/f/20261224_32.jpg"));
}

} // namespace
