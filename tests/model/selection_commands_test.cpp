// Select All and Cancel Select.
#include "selection_commands.h"

#include <gtest/gtest.h>

namespace {

// Each case fills a fresh store's count through beginIndexFill, or leaves it empty, runs one of
// the two commands and reads back the records' selected flags, the multi-select mode and the
// current index.
TEST(SelectionCommands, SelectAllSelectsEveryListedRecordOnly) {
    PhotoStore store;
    store.beginIndexFill(3);
    store.currentIndex = 2;
    selectAll(store);
    EXPECT_TRUE(store.multiSelect);
    EXPECT_EQ(store.currentIndex, 2);
    for (std::uint32_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(store.records[i].selected) << i;
    }
    // The count of 3 lists records 0 to 2, so 3 is the first index a loop running one too far
    // would touch.
    EXPECT_FALSE(store.records[3].selected) << "records beyond the count are untouched";
}

TEST(SelectionCommands, CancelSelectLeavesOnlyRecordZero) {
    PhotoStore store;
    store.beginIndexFill(4);
    selectAll(store);
    store.currentIndex = 3;
    cancelSelect(store);
    EXPECT_FALSE(store.multiSelect);
    EXPECT_EQ(store.currentIndex, 0);
    EXPECT_TRUE(store.records[0].selected);
    for (std::uint32_t i = 1; i < 4; ++i) {
        EXPECT_FALSE(store.records[i].selected) << i;
    }
}

TEST(SelectionCommands, CancelSelectOnAnEmptyStoreSelectsRecordZero) {
    PhotoStore store;
    // An index of 9 lies beyond the empty list, so the reset to 0 must not depend on the count.
    store.currentIndex = 9;
    store.multiSelect = true;
    cancelSelect(store);
    EXPECT_EQ(store.photoCount, 0u);
    EXPECT_EQ(store.currentIndex, 0);
    EXPECT_TRUE(store.records[0].selected);
    EXPECT_FALSE(store.multiSelect);
}

} // namespace
