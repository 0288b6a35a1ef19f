#include "../support/replace_rule_cases.h"
#include "message_capture.h"
#include "zelcolor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<unsigned char>;

class BufferFile : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        // The test name keeps the folders of different tests apart, even when they run in separate
        // processes.
        folder_ = fs::temp_directory_path() /
                  ("zelcolor-buffer-file-" +
                   std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   info->name() + "-" + std::to_string(std::rand()));
        // A folder left by an earlier run would add entries to names(), so it is cleared before
        // use.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }

    std::string path(const char* name) const { return (folder_ / name).string(); }

    // A file that cannot be opened reads as empty, so this proves a file's presence only when the
    // expected bytes are not empty. The empty-file test asks for existence and size instead.
    static Bytes read(const std::string& file) {
        std::ifstream in(file, std::ios::binary);
        return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // The stream truncates an existing file and is closed on return, so the call under test sees
    // the complete contents.
    static void write(const std::string& file, const Bytes& bytes) {
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
    }
    std::vector<std::string> names() const {
        std::vector<std::string> list;
        for (const auto& entry : fs::directory_iterator(folder_)) {
            list.push_back(entry.path().filename().string());
        }
        // The order of a directory iterator is unspecified; sorting makes the list comparable. It
        // covers the top level only, so album/inside never appears in it.
        std::sort(list.begin(), list.end());
        return list;
    }

    fs::path folder_;
};

TEST_F(BufferFile, SaveThenLoadGivesTheSameBytes) {
    MessageCapture capture;
    Bytes data(1000);
    for (std::size_t i = 0; i < data.size(); ++i) {
        // The product wraps at 256 (i = 37 gives 259, stored as 3). As 7 is odd, 256 steps pass
        // through every byte value, including line ends and zero, which text handling could alter.
        data[i] = static_cast<unsigned char>(i * 7);
    }
    Y_SaveFile(path("photo.raw").c_str(), data.data(), static_cast<int>(data.size()));
    EXPECT_EQ(read(path("photo.raw")), data);

    unsigned char* loaded = Y_LoadFile(path("photo.raw").c_str());
    ASSERT_NE(loaded, nullptr);
    EXPECT_EQ(Bytes(loaded, loaded + data.size()), data);
    // The caller owns the loaded buffer and releases it with std::free. No length comes back with
    // it, so the caller must know the size.
    std::free(loaded);
    EXPECT_TRUE(capture.received().empty());
    EXPECT_EQ(names(), std::vector<std::string>{"photo.raw"});
}

// Going from 500 bytes to 3 shows that no tail of the old file remains, and names() that no helper
// file does.
TEST_F(BufferFile, SaveReplacesAnExistingFileAndLeavesNothingElse) {
    MessageCapture capture;
    write(path("photo.raw"), Bytes(500, 0xAB));
    const Bytes data = {1, 2, 3};
    Y_SaveFile(path("photo.raw").c_str(), data.data(), 3);
    EXPECT_EQ(read(path("photo.raw")), data);
    EXPECT_EQ(names(), std::vector<std::string>{"photo.raw"});
    EXPECT_TRUE(capture.received().empty());
}

// A null pointer is accepted when the length is 0; with length 3 it is a failure.
TEST_F(BufferFile, SaveOfNoBytesMakesAnEmptyFile) {
    MessageCapture capture;
    write(path("photo.raw"), Bytes(10, 1));
    Y_SaveFile(path("photo.raw").c_str(), nullptr, 0);
    EXPECT_TRUE(fs::exists(path("photo.raw")));
    EXPECT_EQ(fs::file_size(path("photo.raw")), 0u);
    EXPECT_TRUE(capture.received().empty());
}

TEST_F(BufferFile, FailedSavesReportAndKeepWhatWasThere) {
    const Bytes old(64, 0x5A);
    write(path("photo.raw"), old);
    fs::create_directories(folder_ / "album");
    // With a file in it, the folder also shows that a failed save does not empty or replace it.
    write((folder_ / "album" / "inside").string(), Bytes{1});
    const Bytes data = {9, 9, 9};
    struct Failure {
        const char* name;
        std::string target;
        const unsigned char* data;
        int length;
    };
    const Failure failures[] = {
        {"folder does not exist", path("missing/photo.raw"), data.data(), 3},
        {"target is a folder", path("album"), data.data(), 3},
        {"negative length", path("photo.raw"), data.data(), -1},
        {"no data for a positive length", path("photo.raw"), nullptr, 3},
    };
    for (const Failure& f : failures) {
        SCOPED_TRACE(f.name);
        // A new capture for each case makes the count of 1 belong to that save alone.
        MessageCapture capture;
        Y_SaveFile(f.target.c_str(), f.data, f.length);
        ASSERT_EQ(capture.received().size(), 1u);
        EXPECT_EQ(capture.received()[0], "Y_SaveFile Open File Error!!");
        EXPECT_EQ(read(path("photo.raw")), old);
        EXPECT_EQ(names(), (std::vector<std::string>{"album", "photo.raw"}));
        EXPECT_TRUE(fs::exists(folder_ / "album" / "inside"));
    }
    MessageCapture capture;
    // The null path stands outside the table because a std::string target cannot hold one.
    Y_SaveFile(nullptr, data.data(), 3);
    EXPECT_EQ(capture.received().size(), 1u);
}

TEST_F(BufferFile, LoadFailuresReportAndGiveNull) {
    fs::create_directories(folder_ / "album");
    // These strings must outlive the pointers taken from them below; c_str() on the temporary from
    // path() would dangle.
    const std::string missing = path("missing.raw");
    const std::string folder = path("album");
    const char* paths[] = {missing.c_str(), folder.c_str(), nullptr};
    for (const char* p : paths) {
        SCOPED_TRACE(p != nullptr ? p : "null path");
        MessageCapture capture;
        EXPECT_EQ(Y_LoadFile(p), nullptr);
        ASSERT_EQ(capture.received().size(), 1u);
        EXPECT_EQ(capture.received()[0], "Y_LoadFile Open File Error!!");
    }
}

// Null is kept for failure, so even zero bytes must give a non-null buffer, which is freed like
// the others.
TEST_F(BufferFile, LoadOfAnEmptyFileGivesABuffer) {
    MessageCapture capture;
    write(path("empty.raw"), {});
    unsigned char* loaded = Y_LoadFile(path("empty.raw").c_str());
    EXPECT_NE(loaded, nullptr);
    std::free(loaded);
    EXPECT_TRUE(capture.received().empty());
}

// Y_SaveFile under the one rule for a file that is replaced (tests/support/replace_rule_cases.h).
class SaveFileReplaceRule : public ::testing::TestWithParam<test_support::ReplaceCase> {};

TEST_P(SaveFileReplaceRule, KeepsTheOldFileOnFailureAndItsModeOnSuccess) {
    const std::string data = "the new raw buffer";
    test_support::ReplaceWriter writer;
    writer.write = [&](const std::string& path, std::string& said, bool) {
        MessageCapture capture;
        Y_SaveFile(path.c_str(), reinterpret_cast<const unsigned char*>(data.data()),
                   static_cast<int>(data.size()));
        for (const std::string& message : capture.received()) {
            said += message;
        }
        return capture.received().empty();
    };
    writer.isNew = [&](const std::string& bytes) { return bytes == data; };
    writer.saysWhy = false; // the library's one message, "Y_SaveFile Open File Error!!"
    test_support::checkReplaceRule(writer, GetParam());
}

INSTANTIATE_TEST_SUITE_P(Cases, SaveFileReplaceRule,
                         ::testing::ValuesIn(test_support::kReplaceCases),
                         test_support::ReplaceCaseTestName());

} // namespace
