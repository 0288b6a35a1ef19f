// --dump's files.
#include "blocks.h"
#include "vcam_harness.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/stat.h>

namespace vcam {
namespace {

// Checks that writing a dump file replaces an older one completely, leaves no helper file behind,
// and reports a missing folder through the error text.
TEST(BlockDump, WritesTheBlockAndReplacesAnOldOneWhole) {
    vcamtest::TempFolder folder;
    std::string error;
    ASSERT_TRUE(writeBlockFile(folder.path(), "index.bin", Bytes(5000, 7), error)) << error;
    // The second block is much shorter on purpose: overwriting in place without truncating would
    // leave 4997 old bytes behind the new 3.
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

// Which folders --dump trusts: its own, closed to others, or open to all but sticky (a shared
// /tmp keeps others from touching the files in it).
TEST(BlockDump, TakesOnlyAFolderOfOursThatOthersCannotWriteUnlessItIsSticky) {
    struct Case {
        const char* what;
        mode_t mode;
        bool accepted;
        const char* reason;
    };
    const Case cases[] = {
        {"private", 0700, true, ""},
        {"readable by all", 0755, true, ""},
        {"readable by the group", 0750, true, ""},
        {"sticky and open to all, as /tmp", 01777, true, ""},
        {"open to all", 0777, false, "can be written by others and has no sticky bit"},
        {"open to the group", 0775, false, "can be written by others and has no sticky bit"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        vcamtest::TempFolder parent;
        const std::string folder = parent.file("dump");
        ASSERT_EQ(::mkdir(folder.c_str(), 0700), 0);
        ASSERT_EQ(::chmod(folder.c_str(), c.mode), 0);
        std::string error;
        EXPECT_EQ(prepareDumpFolder(folder, error), c.accepted) << error;
        EXPECT_EQ(writeBlockFile(folder, "index.bin", Bytes{1, 2}, error), c.accepted) << error;
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(std::filesystem::exists(folder + "/index.bin"), c.accepted);
    }
}

TEST(BlockDump, MakesAMissingFolderAndRefusesAFile) {
    vcamtest::TempFolder parent;
    std::string error;
    ASSERT_TRUE(prepareDumpFolder(parent.file("new"), error)) << error;
    EXPECT_TRUE(std::filesystem::is_directory(parent.file("new")));
    { std::ofstream file(parent.file("plain")); }
    EXPECT_FALSE(prepareDumpFolder(parent.file("plain"), error));
    EXPECT_NE(error.find("not a folder"), std::string::npos) << error;
}

// Links someone placed at the names --dump writes: the temporary file's old fixed name and the
// block's own name. The file they point at keeps its bytes; the block lands in the folder.
TEST(BlockDump, NeverWritesThroughALinkPlacedInTheFolder) {
    vcamtest::TempFolder folder;
    vcamtest::TempFolder elsewhere;
    const std::string victim = elsewhere.file("precious");
    {
        std::ofstream file(victim, std::ios::binary);
        file << "keep me";
    }
    std::filesystem::create_symlink(victim, folder.file(".index.bin.part"));
    std::filesystem::create_symlink(victim, folder.file("photo-0-block0.bin"));
    std::string error;
    ASSERT_TRUE(writeBlockFile(folder.path(), "index.bin", Bytes(300, 9), error)) << error;
    ASSERT_TRUE(writeBlockFile(folder.path(), "photo-0-block0.bin", Bytes{4, 5, 6}, error))
        << error;
    EXPECT_EQ(vcamtest::readFile(victim), (Bytes{'k', 'e', 'e', 'p', ' ', 'm', 'e'}));
    EXPECT_EQ(vcamtest::readFile(folder.file("index.bin")), Bytes(300, 9));
    EXPECT_FALSE(std::filesystem::is_symlink(folder.file("photo-0-block0.bin")));
    EXPECT_EQ(vcamtest::readFile(folder.file("photo-0-block0.bin")), (Bytes{4, 5, 6}));
}

} // namespace
} // namespace vcam
