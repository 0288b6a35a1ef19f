// Which photos a command would throw away, and the question's text: a table of records, the
// count over a listing, and the store's fills and saves clearing what they should.
#include "unsaved_photos.h"

#include "model_test_support.h"

#include <gtest/gtest.h>

using namespace model_test;

namespace {

// Checks the rule for which photos a command would lose, and the question put to the user from it.
// The rule is tried on single records first, then through unsavedPhotosQuestion() over a filled
// PhotoStore, whose records are altered directly to change the count. The last test makes sure
// that new fills and a reset clear the flags the rule depends on, so that an old photo's state
// cannot colour a new one.
TEST(UnsavedPhotos, ARecordIsLostOnlyWithChangesOrWithTheCameraErasedBeforeItWasSaved) {
    struct Case {
        const char* what;
        bool downloaded;
        bool unsavedChanges;
        bool savedToFile;
        ImageSource source;
        bool lostReplaced;
        bool lostErased;
    };
    // Unsaved changes lose a photo under both endings, even after an earlier save. Without changes
    // only erasing the camera can lose it, and only if it came from the camera, was downloaded and
    // was not saved. An untouched opened file still has its own copy on disk.
    const Case cases[] = {
        {"index image only", false, false, false, SourceCamera, false, false},
        {"downloaded, untouched", true, false, false, SourceCamera, false, true},
        {"downloaded and saved", true, false, true, SourceCamera, false, false},
        {"turned", true, true, false, SourceCamera, true, true},
        {"turned after a save", true, true, true, SourceCamera, true, true},
        {"opened file, untouched", true, false, false, SourceFile, false, false},
        {"opened file, turned", true, true, false, SourceFile, true, true},
    };
    for (const Case& c : cases) {
        PhotoRecord record;
        record.downloaded = c.downloaded;
        record.unsavedChanges = c.unsavedChanges;
        record.savedToFile = c.savedToFile;
        EXPECT_EQ(photoWouldBeLost(record, c.source, ListingEnd::Replaced), c.lostReplaced)
            << c.what;
        EXPECT_EQ(photoWouldBeLost(record, c.source, ListingEnd::CameraErased), c.lostErased)
            << c.what;
    }
}

TEST(UnsavedPhotos, TheQuestionNamesHowManyAndWhy) {
    PhotoStore store;
    store.beginIndexFill(4);
    for (std::uint32_t i = 0; i < 4; ++i) {
        ASSERT_TRUE(store.fillIndexRecord(i, makeGradient(64, 48, 1), 0));
    }
    store.endIndexFill();
    // Index images alone do not count, and a count of 0 comes with an empty text.
    EXPECT_EQ(unsavedPhotosQuestion(store, SourceCamera, ListingEnd::Replaced).count, 0);
    EXPECT_TRUE(unsavedPhotosQuestion(store, SourceCamera, ListingEnd::Replaced).text.isEmpty());

    store.records[0].downloaded = true;
    store.records[0].unsavedChanges = true;
    UnsavedPhotosQuestion question =
        unsavedPhotosQuestion(store, SourceCamera, ListingEnd::Replaced);
    EXPECT_EQ(question.count, 1);
    EXPECT_EQ(question.end, ListingEnd::Replaced);
    EXPECT_EQ(question.text,
              QStringLiteral("1 photo has changes that are not saved (turned, resized or "
                             "brightened).\nSave it before going on?"));

    store.records[2].downloaded = true;
    store.records[2].unsavedChanges = true;
    // Downloaded but unchanged, so only erasing counts it: Replaced finds records 0 and 2,
    // CameraErased finds 0, 2 and 3. Record 1 stays a bare index image.
    store.records[3].downloaded = true;
    EXPECT_EQ(unsavedPhotosQuestion(store, SourceCamera, ListingEnd::Replaced).text,
              QStringLiteral("2 photos have changes that are not saved (turned, resized or "
                             "brightened).\nSave them before going on?"));
    question = unsavedPhotosQuestion(store, SourceCamera, ListingEnd::CameraErased);
    EXPECT_EQ(question.count, 3);
    EXPECT_EQ(question.text,
              QStringLiteral("3 photos are saved nowhere else, and Delete All erases them in the "
                             "camera.\nSave them before going on?"));

    // Records past photoCount are no one's.
    store.photoCount = 1;
    // Records 2 and 3 keep their flags but now lie past the end, so the count falls from 3 to 1
    // and the wording turns singular.
    EXPECT_EQ(photosThatWouldBeLost(store, SourceCamera, ListingEnd::CameraErased), 1);
    EXPECT_EQ(unsavedPhotosQuestion(store, SourceCamera, ListingEnd::CameraErased).text,
              QStringLiteral("1 photo is saved nowhere else, and Delete All erases it in the "
                             "camera.\nSave it before going on?"));
}

TEST(UnsavedPhotos, EveryFillAndResetStartsWithNothingUnsaved) {
    PhotoStore store;
    MainWindowState state;
    store.beginIndexFill(1);
    ASSERT_TRUE(store.fillIndexRecord(0, makeGradient(64, 48, 1), 0));
    store.endIndexFill();
    // Sets both flags, so a path that clears just one of them is caught.
    const auto dirty = [&store] {
        store.records[0].unsavedChanges = true;
        store.records[0].savedToFile = true;
    };
    const auto clean = [&store] {
        return !store.records[0].unsavedChanges && !store.records[0].savedToFile;
    };

    // Dirtied again before each step; otherwise the check would pass on what the previous step had
    // cleared.
    dirty();
    store.beginIndexFill(1);
    ASSERT_TRUE(store.fillIndexRecord(0, makeGradient(64, 48, 1), 0));
    EXPECT_TRUE(clean());

    dirty();
    store.fillFromFile(makeGradient(64, 48, 2), QStringLiteral("/x/photo.bmp"), false, state);
    EXPECT_TRUE(clean());

    dirty();
    store.resetStore();
    // Reads records[0] after the reset, so it relies on the records outliving it.
    EXPECT_TRUE(clean());
}

} // namespace
