// The symbolic link to the camera's device.
#include "line.h"
#include "vcam_harness.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace vcam {
namespace {

std::string target(const std::string& path) {
    char buffer[256];
    const ssize_t n = ::readlink(path.c_str(), buffer, sizeof buffer);
    return n < 0 ? std::string() : std::string(buffer, static_cast<std::size_t>(n));
}

TEST(DeviceLink, PlacesReplacesAndRemovesOnlyItsOwnLink) {
    vcamtest::TempFolder folder;
    const std::string path = folder.file("camera");
    {
        DeviceLink link;
        std::string error;
        ASSERT_TRUE(link.place("/dev/pts/41", path, error)) << error;
        EXPECT_EQ(target(path), "/dev/pts/41");
        // A stale link (here: our own) is replaced.
        DeviceLink second;
        ASSERT_TRUE(second.place("/dev/pts/42", path, error)) << error;
        EXPECT_EQ(target(path), "/dev/pts/42");
        link.remove(); // points elsewhere now: left alone
        EXPECT_EQ(target(path), "/dev/pts/42");
    }
    EXPECT_EQ(target(path), ""); // the second one removed its link on destruction
}

TEST(DeviceLink, LeavesAFileThatIsNoLinkAlone) {
    vcamtest::TempFolder folder;
    const std::string path = folder.file("camera");
    std::ofstream(path) << "keep";
    DeviceLink link;
    std::string error;
    EXPECT_FALSE(link.place("/dev/pts/41", path, error));
    EXPECT_NE(error.find("not a symbolic link"), std::string::npos) << error;
    EXPECT_EQ(vcamtest::readFile(path), (vcamtest::Bytes{'k', 'e', 'e', 'p'}));
}

} // namespace
} // namespace vcam
