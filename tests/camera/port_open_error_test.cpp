// The reasons a port cannot be opened and the words the user sees for them.
#include "port_open_error.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

TEST(PortOpenFailure, ClassifiesTheFacts) {
    struct Case {
        // The rows fill the facts by position, so their order must match the struct's. Rows with
        // six values leave the seventh, another user's terminal, at its default. Where several
        // facts hold, the rows fix which one wins: a missing device comes before a busy one, lack
        // of permission before in use, and another user's terminal before lack of permission.
        PortOpenFacts facts;
        PortOpenFailure reason;
    };
    // exists, char device, may open, device missing, busy or locked, setting refused
    const Case cases[] = {
        {{false, false, false, false, false, false}, PortOpenFailure::NoSuchDevice},
        {{false, false, false, true, true, false}, PortOpenFailure::NoSuchDevice},
        {{true, false, true, false, false, false}, PortOpenFailure::NotSerialPort},
        {{true, true, false, false, true, false}, PortOpenFailure::NoPermission},
        {{true, true, true, false, true, false}, PortOpenFailure::InUse},
        {{true, true, true, true, false, false}, PortOpenFailure::NoSuchDevice},
        {{true, true, true, false, false, true}, PortOpenFailure::BadSetting},
        {{true, true, true, false, false, false}, PortOpenFailure::Other},
        // Another user's pseudo-terminal, whether or not it lets everyone open it.
        {{true, true, true, false, false, false, true}, PortOpenFailure::OtherUsersTerminal},
        {{true, true, false, false, false, false, true}, PortOpenFailure::OtherUsersTerminal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(classifyOpenFailure(c.facts), c.reason);
    }
}

TEST(PortOpenFailure, DescribesEachReason) {
    const QString port = "COM1", path = "/dev/ttyUSB0";
    // No failure gives an empty text, without even the port's name.
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::None, port, path), QString());
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::NoPermission, port, path),
              "COM1 (/dev/ttyUSB0): no permission to open it; the user is not in the dialout "
              "group");
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::InUse, port, path),
              "COM1 (/dev/ttyUSB0): in use by another program");
    // The optional last argument is a detail, added in brackets after the reason.
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::Other, port, path, "Input/output error"),
              "COM1 (/dev/ttyUSB0): cannot be opened (Input/output error)");
    // When the port was named by its path, the path is not repeated in brackets.
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::NoSuchDevice, path, path),
              "/dev/ttyUSB0: no such device");
    EXPECT_EQ(describeOpenFailure(PortOpenFailure::InUse, port, path,
                                  "process 1234, named in /run/lock/LCK..ttyUSB0"),
              "COM1 (/dev/ttyUSB0): in use by another program (process 1234, named in "
              "/run/lock/LCK..ttyUSB0)");
    // Here the detail is the owner's name and goes inside the sentence, not at its end.
    EXPECT_EQ(
        describeOpenFailure(PortOpenFailure::OtherUsersTerminal, port, "/dev/pts/7", "mallory"),
        "COM1 (/dev/pts/7): a pseudo-terminal that belongs to another user (mallory); it is "
        "not trusted as the camera");
}

TEST(PortOpenFailure, OnlyAnotherUsersPseudoTerminalIsDistrusted) {
    const unsigned int me = ::geteuid();
    // One more than our own user id is a different user whoever runs the test, root included.
    const unsigned int someoneElse = me + 1;
    struct Case {
        const char* what;
        unsigned int mode;
        dev_t device;
        unsigned int owner;
        bool distrusted;
    };
    // Majors 136 and 143 are the two ends of the range Linux gives to pseudo-terminals. The
    // regular file has the same device number and owner as the first row, so only its type bits
    // make it acceptable to the check.
    const Case cases[] = {
        {"another user's pseudo-terminal", S_IFCHR | 0666, makedev(136, 3), someoneElse, true},
        {"another user's, high minor", S_IFCHR | 0620, makedev(143, 9), someoneElse, true},
        {"our own pseudo-terminal", S_IFCHR | 0620, makedev(136, 3), me, false},
        {"a serial port of root's (ttyS0)", S_IFCHR | 0660, makedev(4, 64), someoneElse, false},
        {"a USB adapter (ttyUSB0)", S_IFCHR | 0660, makedev(188, 0), someoneElse, false},
        {"a regular file", S_IFREG | 0666, makedev(136, 3), someoneElse, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isOtherUsersTerminal(c.mode, c.device, c.owner), c.distrusted) << c.what;
    }
}

TEST(PortOpenFailure, TheLockFileNamesItsHolder) {
    QTemporaryDir locks;
    ASSERT_TRUE(locks.isValid());
    // A child that has ended: its process id names no running process any more.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child must leave by _exit: returning would run the rest of the tests a second time, and
    // the destructor of locks would delete the directory the parent still uses.
    if (child == 0) {
        ::_exit(0);
    }
    int status = 0;
    // Until it is waited for, an ended child remains a zombie that keeps its process id, and would
    // still look like a running process.
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The test's own process serves as the holder that is still running.
    const QString me = QString::number(::getpid());
    const QString gone = QString::number(child);
    struct Case {
        const char* what;
        QString device;
        QString fileName;
        QByteArray contents;
        QString holder; // %1 stands for the lock file's path
    };
    // The file name is LCK.. and the device path without /dev/, with each remaining slash turned
    // into an underscore; a path outside /dev keeps its leading slash as one too. The process id
    // is the first number in the contents, so padding before it and words after it do not matter.
    // Contents without a number give no holder, just like a missing file.
    const Case cases[] = {
        {"the serial port layer's form", "/dev/ttyUSB0", "LCK..ttyUSB0",
         me.toLatin1() + "\nlumetta\nhost\n", "process " + me + ", named in %1"},
        {"a terminal program's padded form", "/dev/ttyS1", "LCK..ttyS1",
         "      " + me.toLatin1() + " minicom user\n", "process " + me + ", named in %1"},
        {"a pseudo-terminal's slash as '_'", "/dev/pts/4", "LCK..pts_4", me.toLatin1() + "\n",
         "process " + me + ", named in %1"},
        {"a link outside /dev, named whole", "/run/user/1000/cam", "LCK.._run_user_1000_cam",
         me.toLatin1() + "\n", "process " + me + ", named in %1"},
        {"a holder that has gone", "/dev/ttyUSB1", "LCK..ttyUSB1", gone.toLatin1() + "\nx\n",
         "process " + gone + ", which no longer runs, named in %1"},
        {"no process id in it", "/dev/ttyUSB2", "LCK..ttyUSB2", "garbage\n", QString()},
        {"an empty lock file", "/dev/ttyUSB3", "LCK..ttyUSB3", QByteArray(), QString()},
        {"no lock file at all", "/dev/ttyUSB4", QString(), QByteArray(), QString()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QString lockPath = locks.filePath(c.fileName);
        if (!c.fileName.isEmpty()) {
            // The file closes at the end of this block, which puts its contents on disk before
            // lockFileHolder looks for them.
            QFile file(lockPath);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write(c.contents);
        }
        // QString::arg warns when there is no place marker to fill, so an empty expectation
        // bypasses it.
        const QString expected = c.holder.isEmpty() ? QString() : c.holder.arg(lockPath);
        EXPECT_EQ(lockFileHolder(c.device, locks.path()).toStdString(), expected.toStdString());
    }
}

} // namespace
