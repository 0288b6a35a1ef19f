// --dump's files.
#include "blocks.h"
#include "vcam_harness.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace vcam {
namespace {

TEST(BlockDump, WritesTheBlockAndReplacesAnOldOneWhole) {
    vcamtest::TempFolder folder;
    std::string error;
    ASSERT_TRUE(writeBlockFile(folder.path(), "index.bin", Bytes(5000, 7), error)) << error;
    ASSERT_TRUE(writeBlockFile(folder.path(), "index.bin", Bytes{1, 2, 3}, error)) << error;
    EXPECT_EQ(vcamtest::readFile(folder.file("index.bin")), (Bytes{1, 2, 3}));
    // Nothing but the block is left in the folder.
    int files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        ++files;
    }
    EXPECT_EQ(files, 1);
}

TEST(BlockDump, FailsWithAReasonWhenTheFolderIsMissing) {
    vcamtest::TempFolder folder;
    std::string error;
    EXPECT_FALSE(writeBlockFile(folder.file("missing"), "index.bin", Bytes{1}, error));
    EXPECT_NE(error.find("cannot create"), std::string::npos) << error;
}

} // namespace
} // namespace vcam
