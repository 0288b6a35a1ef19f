/*
 * Checks that a text given to reportMessage reaches the installed hook, or standard error when the
 * hook is null. Each test holds a MessageCapture, whose constructor empties the shared list and
 * whose destructor puts the earlier hook back.
 */
#include "message_capture.h"
#include "zelcolor_internal.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(MessageHook, InstalledHookReceivesTheMessageText) {
    MessageCapture capture;
    zelcolor::reportMessage("Error DeCompress");
    ASSERT_EQ(capture.received().size(), 1u);
    EXPECT_EQ(capture.received()[0], "Error DeCompress");
}

TEST(MessageHook, SettingReturnsThePreviousHookAndNullRestoresStandardError) {
    MessageCapture capture;
    zelcolor::MessageHook ours = zelcolor::setMessageHook(nullptr);
    testing::internal::CaptureStderr();
    zelcolor::reportMessage("Y_SaveFile Open File Error!!");
    std::string err = testing::internal::GetCapturedStderr();
    // The standard error route adds a newline, which the hook's text does not carry.
    EXPECT_EQ(err, "Y_SaveFile Open File Error!!\n");
    EXPECT_TRUE(capture.received().empty());

    // Putting our hook back routes messages to it again.
    zelcolor::setMessageHook(ours);
    zelcolor::reportMessage("again");
    ASSERT_EQ(capture.received().size(), 1u);
    EXPECT_EQ(capture.received()[0], "again");
}

} // namespace
