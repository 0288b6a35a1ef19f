// A second user on the machine, for the tests that show what the program does with files,
// folders and devices that belong to someone else, and for the permission cases that root
// would pass straight through. Only a test run by root can act as another user; it plays
// `nobody` (from the user database) in a child process that drops to it.
#ifndef LUMETTA_TESTS_OTHER_USER_H
#define LUMETTA_TESTS_OTHER_USER_H

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <sys/types.h>
#include <unistd.h>

class QProcess;

namespace test_support {

struct OtherUser {
    uid_t uid = 0;
    gid_t gid = 0;
};

// `nobody`, when this process runs as root and the user exists; otherwise none.
std::optional<OtherUser> otherUser();

// Runs step in a forked child that has become the other user, and returns whether the child
// ran it and step returned true. Only system calls belong in step (the child is a copy of a
// process that may run other threads).
bool runAsOtherUser(const OtherUser& user, const std::function<bool()>& step);

// Gives path to the other user (the link itself when it is one).
bool giveToOtherUser(const OtherUser& user, const QString& path);

// Makes process start its program as the other user.
void startAsOtherUser(QProcess& process, const OtherUser& user);

// A private folder of the other user's (mode 0700), removed with everything in it at the end.
class OtherUsersFolder {
public:
    explicit OtherUsersFolder(const OtherUser& user);
    ~OtherUsersFolder();
    OtherUsersFolder(const OtherUsersFolder&) = delete;
    OtherUsersFolder& operator=(const OtherUsersFolder&) = delete;
    bool ok() const { return !path_.isEmpty(); }
    QString path() const { return path_; }

private:
    QString path_;
};

// Runs the test `testName` (Suite.Name) of this test program again, alone, in a child process
// that runs as the other user, with HOME, TMPDIR and the XDG folders in a fresh folder of that
// user's. Returns the child's exit status (0 when the test passed) and its output.
int rerunTestAsOtherUser(const OtherUser& user, const QString& testName, QString& output);

} // namespace test_support

// At the top of a test whose point is a permission that root does not meet: under root the
// test runs again as an unprivileged user, and passes or fails as it does there; under any
// other user it just goes on.
#define RUN_AS_AN_UNPRIVILEGED_USER_UNDER_ROOT()                                                   \
    do {                                                                                           \
        if (const auto other_ = ::test_support::otherUser()) {                                     \
            const ::testing::TestInfo* info_ =                                                     \
                ::testing::UnitTest::GetInstance()->current_test_info();                           \
            QString output_;                                                                       \
            const int status_ = ::test_support::rerunTestAsOtherUser(                              \
                *other_,                                                                           \
                QString::fromLatin1(info_->test_suite_name()) + QLatin1Char('.') +                 \
                    QString::fromLatin1(info_->name()),                                            \
                output_);                                                                          \
            EXPECT_EQ(status_, 0) << "as an unprivileged user:\n" << output_.toStdString();        \
            if (status_ == 0) {                                                                    \
                EXPECT_TRUE(output_.contains(QStringLiteral("[  PASSED  ] 1 test")))               \
                    << "the test did not run as an unprivileged user:\n"                           \
                    << output_.toStdString();                                                      \
            }                                                                                      \
            return;                                                                                \
        }                                                                                          \
        if (::geteuid() == 0) {                                                                    \
            GTEST_SKIP() << "root may do anything, and no unprivileged user is there to play";     \
        }                                                                                          \
    } while (false)

#endif
