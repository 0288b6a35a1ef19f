// The rule every writer that replaces a file follows, as one table of cases that each writer's
// test runs against it (header-only, the C++ standard library, POSIX and GoogleTest, so the
// library's tests use it as well as the program's):
//   a plain file and a 0600 file are replaced, keeping their permission bits; a symbolic link is
//   followed, the file it names replaced in its own folder and the link kept; a dangling link, a
//   folder and a FIFO at the name are refused; a read-only folder and a full disk make the write
//   fail. On every failure the old content is whole and nothing is left beside it.
//
// Root passes every permission check, so the read-only folder runs the writer with root's power
// to ignore file permissions given up (no_file_override.h; skipped only when that cannot be
// done). The full disk is a small
// tmpfs filled to the brim, mounted for the case when the process may mount one; otherwise a
// limit on the file size stands in for it (the write then fails with EFBIG, not ENOSPC).
#ifndef LUMETTA_TESTS_REPLACE_RULE_CASES_H
#define LUMETTA_TESTS_REPLACE_RULE_CASES_H

#include "file_size_limit.h"
#include "no_file_override.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>
#include <string>
#include <sys/mount.h>
#include <sys/stat.h>
#include <tuple>
#include <unistd.h>
#include <vector>

namespace test_support {

enum class ReplaceCase {
    PlainFile,
    PrivateFile,
    Link,
    DanglingLink,
    Folder,
    Fifo,
    ReadOnlyFolder,
    FullDisk,
};

inline constexpr ReplaceCase kReplaceCases[] = {
    ReplaceCase::PlainFile,      ReplaceCase::PrivateFile, ReplaceCase::Link,
    ReplaceCase::DanglingLink,   ReplaceCase::Folder,      ReplaceCase::Fifo,
    ReplaceCase::ReadOnlyFolder, ReplaceCase::FullDisk,
};

inline const char* replaceCaseName(ReplaceCase c) {
    switch (c) {
    case ReplaceCase::PlainFile:
        return "PlainFile";
    case ReplaceCase::PrivateFile:
        return "PrivateFile";
    case ReplaceCase::Link:
        return "Link";
    case ReplaceCase::DanglingLink:
        return "DanglingLink";
    case ReplaceCase::Folder:
        return "Folder";
    case ReplaceCase::Fifo:
        return "Fifo";
    case ReplaceCase::ReadOnlyFolder:
        return "ReadOnlyFolder";
    case ReplaceCase::FullDisk:
        return "FullDisk";
    }
    return "?";
}

inline void PrintTo(ReplaceCase c, std::ostream* out) {
    *out << replaceCaseName(c);
}

// For INSTANTIATE_TEST_SUITE_P(..., ::testing::ValuesIn(kReplaceCases), ReplaceCaseTestName()).
struct ReplaceCaseTestName {
    std::string operator()(const ::testing::TestParamInfo<ReplaceCase>& info) const {
        return replaceCaseName(info.param);
    }
};

// For INSTANTIATE_TEST_SUITE_P over ::testing::Combine(writers, kReplaceCases), where each
// writer has a `name`: "Writer_Case".
struct WriterCaseTestName {
    template <typename Writer>
    std::string
    operator()(const ::testing::TestParamInfo<std::tuple<Writer, ReplaceCase>>& info) const {
        return std::string(std::get<0>(info.param).name) + "_" +
               replaceCaseName(std::get<1>(info.param));
    }
};

// One writer under the rule.
struct ReplaceWriter {
    // The name of the folder the target is in (some writers choose their folder's name, such
    // as IMG); the folder is made for the case inside a scratch folder.
    std::string folderName = "folder";
    // The target's path inside `folder` (some writers choose the file's name).
    std::function<std::string(const std::string& folder)> target = [](const std::string& folder) {
        return folder + "/target";
    };
    // Writes the new content at `path`: true when the writer reports success; what it said on
    // failure in `said`. `unprivileged`: a writer that starts a program of its own must start it
    // without root's power to ignore file permissions (kNoFileOverrideCommand); every other one
    // is run with that power given up already.
    std::function<bool(const std::string& path, std::string& said, bool unprivileged)> write;
    bool startsProgram = false;
    // Whether `bytes` is the whole new content.
    std::function<bool(const std::string& bytes)> isNew;
    // Whether the writer's failure message says why (then a full disk must say
    // "No space left on device", a dangling link "symbolic link", a folder "not a regular file").
    bool saysWhy = true;
};

namespace replace_rule_detail {

namespace fs = std::filesystem;

inline const std::string kOld = "the old content, which must survive every failure\n";

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

inline bool writeBytes(const std::string& path, const std::string& bytes, mode_t mode) {
    {
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            return false;
        }
    }
    return ::chmod(path.c_str(), mode) == 0;
}

inline std::vector<std::string> names(const std::string& folder) {
    std::vector<std::string> list;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        list.push_back(entry.path().filename().string());
    }
    std::sort(list.begin(), list.end());
    return list;
}

inline mode_t modeOf(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 ? (info.st_mode & 07777) : 0;
}

// A tmpfs mounted on `folder` for the life of the object, when the process may mount one.
class SmallTmpfs {
public:
    explicit SmallTmpfs(const std::string& folder) : folder_(folder) {
        mounted_ = ::mount("lumetta-test", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV,
                           "size=64k,mode=0755") == 0;
    }
    ~SmallTmpfs() {
        if (mounted_) {
            ::umount2(folder_.c_str(), MNT_DETACH);
        }
    }
    SmallTmpfs(const SmallTmpfs&) = delete;
    SmallTmpfs& operator=(const SmallTmpfs&) = delete;
    bool mounted() const { return mounted_; }

    // Fills the file system until no block is left.
    void fill() const {
        const std::string filler = folder_ + "/filler";
        const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const std::string block(4096, 'f');
        while (fd >= 0 && ::write(fd, block.data(), block.size()) > 0) {
        }
        // What is left is smaller than a block: fill it byte by byte.
        while (fd >= 0 && ::write(fd, "f", 1) > 0) {
        }
        if (fd >= 0) {
            ::close(fd);
        }
    }

private:
    std::string folder_;
    bool mounted_ = false;
};

inline bool contains(const std::string& text, const char* part) {
    return text.find(part) != std::string::npos;
}

} // namespace replace_rule_detail

// Sets up case `c` in a scratch folder, runs `writer` and checks the rule.
inline void checkReplaceRule(const ReplaceWriter& writer, ReplaceCase c) {
    namespace d = replace_rule_detail;
    namespace fs = std::filesystem;
    std::string scratchName = (fs::temp_directory_path() / "lumetta-replace-XXXXXX").string();
    ASSERT_NE(::mkdtemp(scratchName.data()), nullptr);
    const std::string scratch = scratchName;
    struct Cleanup {
        std::string path;
        ~Cleanup() {
            std::error_code error;
            for (const auto& entry : fs::recursive_directory_iterator(path, error)) {
                if (!entry.is_symlink()) {
                    fs::permissions(entry.path(), fs::perms::owner_all, fs::perm_options::add,
                                    error);
                }
            }
            fs::remove_all(path, error);
        }
    } cleanup{scratch};

    const std::string folder = scratch + "/" + writer.folderName;
    ASSERT_TRUE(fs::create_directories(folder));
    ASSERT_EQ(::chmod(folder.c_str(), 0755), 0);
    const std::string target = writer.target(folder);
    const std::string name = fs::path(target).filename().string();
    std::string said;
    bool ok = false;

    switch (c) {
    case ReplaceCase::PlainFile:
    case ReplaceCase::PrivateFile: {
        const mode_t mode = c == ReplaceCase::PlainFile ? 0664 : 0600;
        ASSERT_TRUE(d::writeBytes(target, d::kOld, mode));
        ok = writer.write(target, said, false);
        ASSERT_TRUE(ok) << said;
        EXPECT_TRUE(writer.isNew(d::readBytes(target)))
            << "the new content took the old one's place";
        EXPECT_EQ(d::modeOf(target), mode) << "the permission bits are kept";
        EXPECT_EQ(d::names(folder), std::vector<std::string>{name}) << "nothing is left beside it";
        return;
    }
    case ReplaceCase::Link: {
        const std::string elsewhere = scratch + "/elsewhere";
        ASSERT_TRUE(fs::create_directory(elsewhere));
        ASSERT_TRUE(d::writeBytes(elsewhere + "/real", d::kOld, 0640));
        ASSERT_EQ(::symlink("../elsewhere/real", target.c_str()), 0);
        ok = writer.write(target, said, false);
        ASSERT_TRUE(ok) << said;
        EXPECT_TRUE(fs::is_symlink(target)) << "the link stays";
        EXPECT_EQ(fs::read_symlink(target).string(), "../elsewhere/real");
        EXPECT_TRUE(writer.isNew(d::readBytes(elsewhere + "/real")))
            << "the file the link names is replaced";
        EXPECT_EQ(d::modeOf(elsewhere + "/real"), 0640u);
        EXPECT_EQ(d::names(elsewhere), std::vector<std::string>{"real"})
            << "replaced in its own folder, nothing left beside it";
        EXPECT_EQ(d::names(folder), std::vector<std::string>{name});
        return;
    }
    case ReplaceCase::DanglingLink: {
        ASSERT_EQ(::symlink("missing", target.c_str()), 0);
        ok = writer.write(target, said, false);
        EXPECT_FALSE(ok) << "a dangling link is refused";
        EXPECT_TRUE(fs::is_symlink(target));
        EXPECT_EQ(fs::read_symlink(target).string(), "missing");
        EXPECT_EQ(d::names(folder), std::vector<std::string>{name})
            << "the file it names is not made";
        if (writer.saysWhy) {
            EXPECT_TRUE(d::contains(said, "symbolic link")) << said;
        }
        break;
    }
    case ReplaceCase::Folder: {
        ASSERT_TRUE(fs::create_directory(target));
        ASSERT_TRUE(d::writeBytes(target + "/inside", d::kOld, 0644));
        ok = writer.write(target, said, false);
        EXPECT_FALSE(ok) << "a folder is refused";
        EXPECT_TRUE(fs::is_directory(target));
        EXPECT_EQ(d::readBytes(target + "/inside"), d::kOld);
        EXPECT_EQ(d::names(folder), std::vector<std::string>{name});
        if (writer.saysWhy) {
            EXPECT_TRUE(d::contains(said, "not a regular file")) << said;
        }
        break;
    }
    case ReplaceCase::Fifo: {
        ASSERT_EQ(::mkfifo(target.c_str(), 0600), 0);
        ok = writer.write(target, said, false);
        EXPECT_FALSE(ok) << "a FIFO is refused, without waiting for a reader";
        EXPECT_TRUE(fs::is_fifo(target));
        EXPECT_EQ(d::names(folder), std::vector<std::string>{name});
        if (writer.saysWhy) {
            EXPECT_TRUE(d::contains(said, "not a regular file")) << said;
        }
        break;
    }
    case ReplaceCase::ReadOnlyFolder: {
        // The file itself may be written by anyone: only the folder stops the rename.
        ASSERT_TRUE(d::writeBytes(target, d::kOld, 0666));
        ASSERT_EQ(::chmod(folder.c_str(), 0555), 0);
        if (writer.startsProgram) {
            ok = writer.write(target, said, true);
        } else {
            const ScopedNoFileOverride asAnyUser;
            if (!asAnyUser.active()) {
                ::chmod(folder.c_str(), 0755);
                GTEST_SKIP() << "root cannot give up overriding file permissions here";
            }
            ok = writer.write(target, said, false);
        }
        ::chmod(folder.c_str(), 0755);
        EXPECT_FALSE(ok) << "a folder without write permission stops the write";
        EXPECT_EQ(d::readBytes(target), d::kOld);
        EXPECT_EQ(d::names(folder), std::vector<std::string>{name});
        return;
    }
    case ReplaceCase::FullDisk: {
        d::SmallTmpfs disk(folder);
        std::vector<std::string> expected{name};
        if (disk.mounted()) {
            ASSERT_TRUE(d::writeBytes(target, d::kOld, 0644));
            disk.fill();
            expected.push_back("filler");
            ok = writer.write(target, said, false);
            if (writer.saysWhy) {
                EXPECT_TRUE(d::contains(said, "No space left on device")) << said;
            }
        } else {
            ASSERT_TRUE(d::writeBytes(target, d::kOld, 0644));
            const ScopedFileSizeLimit limit(1);
            ok = writer.write(target, said, false);
        }
        EXPECT_FALSE(ok) << "a full disk makes the write fail";
        EXPECT_EQ(d::readBytes(target), d::kOld);
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(d::names(folder), expected) << "no partial file is left";
        return;
    }
    }
    EXPECT_FALSE(said.empty()) << "a refusal says so";
}

} // namespace test_support

#endif
