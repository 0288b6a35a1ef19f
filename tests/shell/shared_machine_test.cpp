// A machine shared with another user, who prepares what they like in a shared sticky folder
// (as /tmp is) before the user's programs run: nothing of theirs makes lumetta, lumetta-cli or
// lumetta-vcam write, read or obey a file of the other user's choosing. In every case the
// user's own file stays as it was and, where the program turns something down, it says why.
// The other user is `nobody`, played by a child process that drops to it, so the cases run
// only when the tests run as root (as CI runs them).
#include "file_fixtures.h"
#include "other_user.h"
#include "vcam_process.h"

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <functional>
#include <ostream>
#include <sys/stat.h>
#include <unistd.h>

#ifdef LUMETTA_CLI_PATH

namespace {

using test_support::readFile;

using test_support::OtherUser;

constexpr int kRunTimeoutMs = 60000;
const QByteArray kPrecious = "the user's own file\n";

struct Run {
    int exitCode = -1;
    QString err;
};

// Whether the process has a handler for SIGTERM (the "SigCgt" mask of /proc/PID/status).
bool catchesSigterm(pid_t pid) {
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly)) {
        return false;
    }
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("SigCgt:")) {
            bool ok = false;
            const qulonglong caught = line.mid(7).trimmed().toULongLong(&ok, 16);
            return ok && (caught & (1ULL << (SIGTERM - 1))) != 0;
        }
    }
    return false;
}

// The folders of one case: a shared sticky folder that both users may write to, and the
// user's own private folder holding a file the other user would like to see overwritten.
class SharedMachine {
public:
    explicit SharedMachine(const OtherUser& user) : other(user) {
        QByteArray name = QFile::encodeName(QDir::tempPath() + QStringLiteral("/shared-XXXXXX"));
        if (::mkdtemp(name.data()) != nullptr && ::chmod(name.constData(), 01777) == 0) {
            shared_ = QFile::decodeName(name);
        }
        for (const char* folder : {"home", "data", "config", "runtime", "tmp", "work", "cfg"}) {
            QDir(own_.path()).mkdir(QString::fromLatin1(folder));
        }
        QFile file(precious());
        ready_ = !shared_.isEmpty() && own_.isValid() && file.open(QIODevice::WriteOnly) &&
                 file.write(kPrecious) == kPrecious.size();
    }
    ~SharedMachine() {
        if (!shared_.isEmpty()) {
            QDir(shared_).removeRecursively();
        }
    }
    bool ready() const { return ready_; }

    QString shared(const QString& name) const { return shared_ + QLatin1Char('/') + name; }
    QString own(const QString& name) const { return own_.filePath(name); }
    QString precious() const { return own(QStringLiteral("precious")); }
    bool preciousIntact() const { return readFile(precious()) == kPrecious; }

    // Runs step as the other user (system calls only).
    bool asOther(const std::function<bool()>& step) const {
        return test_support::runAsOtherUser(other, step);
    }

    // The user's environment: home, XDG folders and temp folder of their own, no camera.
    QProcessEnvironment environment() const {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), own(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), own(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), own(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), own(QStringLiteral("runtime")));
        env.insert(QStringLiteral("TMPDIR"), own(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("LUMETTA_COM1"), own(QStringLiteral("no-com1")));
        env.insert(QStringLiteral("LUMETTA_COM2"), own(QStringLiteral("no-com2")));
        env.insert(QStringLiteral("LSAN_OPTIONS"),
                   QStringLiteral("suppressions=" LUMETTA_SOURCE_ROOT
                                  "/tests/shell/lsan_suppressions.txt:print_suppressions=0"));
        return env;
    }

    // Runs a program of the user's to its end.
    Run run(const QString& program, const QStringList& arguments,
            const QProcessEnvironment& env) const {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(own(QStringLiteral("work")));
        process.start(program, arguments);
        Run result;
        if (!process.waitForFinished(kRunTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            result.err = QStringLiteral("did not finish");
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.err = QString::fromLocal8Bit(process.readAllStandardError());
        return result;
    }

    // lumetta-cli with the user's settings folder.
    Run cli(const QString& port, const QStringList& command, const QProcessEnvironment& env) const {
        return run(QStringLiteral(LUMETTA_CLI_PATH),
                   QStringList{QStringLiteral("--port"), port, QStringLiteral("--config"),
                               own(QStringLiteral("cfg"))} +
                       command,
                   env);
    }

    // lumetta-cli downloads every photo of a camera of `count` photos into `out`.
    Run downloadAll(int count, const QString& out, const QProcessEnvironment& env) const {
        test_support::VcamProcess camera(
            {QStringLiteral("--no-pace"), QStringLiteral("--count"), QString::number(count)});
        if (!camera.started()) {
            return Run{-1, camera.failure()};
        }
        return cli(
            camera.path(),
            {QStringLiteral("download"), QStringLiteral("--all"), QStringLiteral("--out"), out},
            env);
    }

    // Starts the window in `folder` with these arguments, waits until its standard error
    // says `expected`, then ends it with SIGTERM. Returns all it said, and whether it ended
    // well.
    Run window(const QString& folder, const QStringList& arguments, const QString& expected,
               const QProcessEnvironment& env) const {
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(folder);
        process.start(QStringLiteral(LUMETTA_PROGRAM),
                      QStringList{QStringLiteral("--no-splash")} + arguments);
        Run result;
        QElapsedTimer timer;
        timer.start();
        while (!result.err.contains(expected) && timer.elapsed() < kRunTimeoutMs &&
               process.state() != QProcess::NotRunning) {
            process.waitForReadyRead(100);
            result.err += QString::fromLocal8Bit(process.readAllStandardError());
        }
        // What the window says above comes before it catches SIGTERM: the signal waits for
        // the handler, or it would end the program the hard way.
        const pid_t pid = static_cast<pid_t>(process.processId());
        while (!catchesSigterm(pid) && timer.elapsed() < kRunTimeoutMs &&
               process.state() != QProcess::NotRunning) {
            QThread::msleep(20);
        }
        ::kill(pid, SIGTERM);
        if (!process.waitForFinished(kRunTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.err += QString::fromLocal8Bit(process.readAllStandardError());
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        return result;
    }

    const OtherUser other;

private:
    QString shared_;
    QTemporaryDir own_;
    bool ready_ = false;
};

// System-call steps for the other user.
bool makeFolder(const QByteArray& path, mode_t mode) {
    return ::mkdir(path.constData(), mode) == 0 && ::chmod(path.constData(), mode) == 0;
}
bool makeLink(const QByteArray& target, const QByteArray& path) {
    return ::symlink(target.constData(), path.constData()) == 0;
}
bool makeFile(const QByteArray& path, const QByteArray& bytes) {
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    if (fd < 0) {
        return false;
    }
    const bool written =
        ::write(fd, bytes.constData(), static_cast<std::size_t>(bytes.size())) == bytes.size();
    return ::close(fd) == 0 && written;
}

QByteArray native(const QString& path) {
    return QFile::encodeName(path);
}

// What `folder` holds, hidden names too.
QStringList entriesOf(const QString& folder) {
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                  QDir::NoDotAndDotDot);
}

struct AttackCase {
    const char* name;
    std::function<void(SharedMachine&)> play;
};

void PrintTo(const AttackCase& attack, std::ostream* out) {
    *out << attack.name;
}

// 1. The dump folder was made by the other user, with links to the user's file at the names
// the camera writes.
void dumpFolderOfAnotherUser(SharedMachine& m) {
    const QString dump = m.shared(QStringLiteral("dump"));
    ASSERT_TRUE(m.asOther([d = native(dump), p = native(m.precious())] {
        return makeFolder(d, 0777) && makeLink(p, d + "/.index.bin.part") &&
               makeLink(p, d + "/index.bin");
    }));
    QProcess camera;
    camera.setProcessEnvironment(m.environment());
    camera.start(test_support::VcamProcess::program(),
                 {QStringLiteral("--no-pace"), QStringLiteral("--dump"), dump});
    camera.closeWriteChannel();
    ASSERT_TRUE(camera.waitForFinished(kRunTimeoutMs));
    EXPECT_EQ(camera.exitCode(), 2);
    const QString said = QString::fromLocal8Bit(camera.readAllStandardError());
    EXPECT_TRUE(
        said.contains(QStringLiteral("the dump folder %1 belongs to another user").arg(dump)))
        << said.toStdString();
    EXPECT_TRUE(m.preciousIntact());
}

// 1. The user dumps into the shared sticky folder itself, where the other user put links at
// the names the camera writes.
void linksInASharedDumpFolder(SharedMachine& m) {
    ASSERT_TRUE(m.asOther([s = native(m.shared(QString())), p = native(m.precious())] {
        return makeLink(p, s + ".index.bin.part") && makeLink(p, s + "index.bin");
    }));
    test_support::VcamProcess camera({QStringLiteral("--no-pace"), QStringLiteral("--count"),
                                      QStringLiteral("2"), QStringLiteral("--dump"),
                                      m.shared(QString())});
    ASSERT_TRUE(camera.started()) << camera.failure().toStdString();
    const Run run = m.cli(camera.path(), {QStringLiteral("index")}, m.environment());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(m.preciousIntact());
    const QFileInfo dumped(m.shared(QStringLiteral("index.bin")));
    EXPECT_FALSE(dumped.isSymLink());
    EXPECT_TRUE(dumped.isFile());
    EXPECT_GT(dumped.size(), 0);
}

// 2. The other user prepared a working folder (Data, TARN.CFG, help) and the user starts the
// window there.
void workingFolderOfAnotherUser(SharedMachine& m) {
    const QString work = m.shared(QStringLiteral("work"));
    const QByteArray theirs(528, 'T');
    ASSERT_TRUE(m.asOther([w = native(work), theirs] {
        return makeFolder(w, 0755) && makeFolder(w + "/Data", 0755) &&
               makeFile(w + "/TARN.CFG", theirs) && makeFolder(w + "/help", 0755) &&
               makeFile(w + "/help/index.html", "<p>theirs</p>");
    }));
    const QString perUser = m.own(QStringLiteral("data/lumetta"));
    const Run run = m.window(work, {},
                             QStringLiteral("Not working in %1, as it belongs to another user; "
                                            "working in %2 instead")
                                 .arg(work, perUser),
                             m.environment());
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(QStringLiteral("Not working in %1").arg(work)))
        << run.err.toStdString();
    EXPECT_EQ(readFile(work + QStringLiteral("/TARN.CFG")), theirs);
    EXPECT_FALSE(QFileInfo::exists(work + QStringLiteral("/IMG")));
    EXPECT_EQ(QFileInfo(perUser + QStringLiteral("/TARN.CFG")).size(), 528)
        << "the settings went to the user's own folder";
}

// 3. With no runtime folder the private temp folder lies in the shared folder, and the other
// user made it first (with a link at a photo's name): the download works in a fresh folder
// of the user's and leaves nothing behind.
void privateTempFolderOfAnotherUser(SharedMachine& m) {
    const QString theirs = m.shared(QStringLiteral("lumetta-%1").arg(::geteuid()));
    ASSERT_TRUE(m.asOther([t = native(theirs), p = native(m.precious())] {
        return makeFolder(t, 0755) && makeLink(p, t + "/P01N");
    }));
    QProcessEnvironment env = m.environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), m.shared(QString()));
    const QString out = m.own(QStringLiteral("photos"));
    const Run run = m.downloadAll(2, out, env);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("The temporary folder %1 belongs to another user").arg(theirs)))
        << run.err.toStdString();
    EXPECT_EQ(entriesOf(out).size(), 2) << run.err.toStdString();
    EXPECT_TRUE(m.preciousIntact());
    EXPECT_EQ(entriesOf(theirs), QStringList{QStringLiteral("P01N")});
    EXPECT_EQ(entriesOf(m.shared(QString())), QStringList{theirs.section('/', -1)})
        << "the program's own folder went with it";
}

// 4. The other user's virtual camera, behind a link in the shared folder that looks like the
// user's, its pseudo-terminal open to everyone.
void cameraOfAnotherUser(SharedMachine& m) {
    const QString link = m.shared(QStringLiteral("cam"));
    QProcess theirs;
    test_support::OtherUsersFolder theirHome(m.other);
    ASSERT_TRUE(theirHome.ok());
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("HOME"), theirHome.path());
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), theirHome.path());
    theirs.setProcessEnvironment(env);
    test_support::startAsOtherUser(theirs, m.other);
    theirs.start(test_support::VcamProcess::program(),
                 {QStringLiteral("--no-pace"), QStringLiteral("--exit-on-stdin-eof"),
                  QStringLiteral("--link"), link});
    QByteArray device;
    QElapsedTimer timer;
    timer.start();
    while (!device.contains('\n') && timer.elapsed() < kRunTimeoutMs &&
           theirs.state() != QProcess::NotRunning) {
        theirs.waitForReadyRead(100);
        device += theirs.readAllStandardOutput();
    }
    device = device.trimmed();
    ASSERT_FALSE(device.isEmpty()) << theirs.readAllStandardError().toStdString();
    ASSERT_TRUE(m.asOther([device] { return ::chmod(device.constData(), 0666) == 0; }));

    const Run run = m.cli(link, {QStringLiteral("index")}, m.environment());
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("(%1): a pseudo-terminal that belongs to another "
                                                "user (nobody); it is not trusted as the camera")
                                     .arg(link)))
        << run.err.toStdString();
    theirs.closeWriteChannel();
    if (!theirs.waitForFinished(10000)) {
        theirs.kill();
        theirs.waitForFinished();
    }
}

// 5. A FIFO named as a photo: the window opens it without waiting for a writer that never
// comes, says what it is and goes on.
void fifoNamedAsAPhoto(SharedMachine& m) {
    const QString fifo = m.shared(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(m.asOther([f = native(fifo)] { return ::mkfifo(f.constData(), 0666) == 0; }));
    const QString said = QStringLiteral("%1 is a FIFO, not a picture file").arg(fifo);
    const Run run = m.window(m.own(QStringLiteral("work")), {fifo}, said, m.environment());
    EXPECT_TRUE(run.err.contains(said)) << run.err.toStdString();
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
}

// 6. A "%1" in the temp folder's name: the program's folder is made inside it, not in a folder
// whose name has the process id in its place (which the other user could have made).
void percentSignInTheTempFolder(SharedMachine& m) {
    const QString temp = m.shared(QStringLiteral("t%1"));
    ASSERT_TRUE(QDir().mkdir(temp));
    ASSERT_EQ(::chmod(native(temp).constData(), 0700), 0);
    QProcessEnvironment env = m.environment();
    env.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    env.insert(QStringLiteral("TMPDIR"), temp);
    const QString out = m.own(QStringLiteral("photos"));
    const Run run = m.downloadAll(1, out, env);
    EXPECT_EQ(run.exitCode, 0) << run.err.toStdString();
    EXPECT_EQ(entriesOf(out).size(), 1);
    EXPECT_EQ(entriesOf(m.shared(QString())), QStringList{QStringLiteral("t%1")});
}

// 8. A lock file of another user's process holds the user's port: the message names it.
void portLockedByAnotherUser(SharedMachine& m) {
    test_support::VcamProcess camera({QStringLiteral("--no-pace")});
    ASSERT_TRUE(camera.started()) << camera.failure().toStdString();
    QProcess holder;
    test_support::startAsOtherUser(holder, m.other);
    holder.start(QStringLiteral("sleep"), {QStringLiteral("60")});
    ASSERT_TRUE(holder.waitForStarted());
    const QString lockFile = QStringLiteral("/run/lock/LCK..") +
                             camera.path().mid(5).replace(QLatin1Char('/'), QLatin1Char('_'));
    const QString pid = QString::number(holder.processId());
    ASSERT_TRUE(m.asOther(
        [l = native(lockFile), pid] { return makeFile(l, pid.toLatin1() + "\nsleep\n"); }));
    const Run run = m.cli(camera.path(), {QStringLiteral("index")}, m.environment());
    QFile::remove(lockFile);
    holder.kill();
    holder.waitForFinished();
    EXPECT_NE(run.exitCode, 0);
    EXPECT_TRUE(run.err.contains(
        QStringLiteral("in use by another program (process %1, named in %2)").arg(pid, lockFile)))
        << run.err.toStdString();
}

const AttackCase kAttacks[] = {
    {"DumpFolderOfAnotherUser", dumpFolderOfAnotherUser},
    {"LinksInASharedDumpFolder", linksInASharedDumpFolder},
    {"WorkingFolderOfAnotherUser", workingFolderOfAnotherUser},
    {"PrivateTempFolderOfAnotherUser", privateTempFolderOfAnotherUser},
    {"CameraOfAnotherUser", cameraOfAnotherUser},
    {"FifoNamedAsAPhoto", fifoNamedAsAPhoto},
    {"PercentSignInTheTempFolder", percentSignInTheTempFolder},
    {"PortLockedByAnotherUser", portLockedByAnotherUser},
};

class SharedMachineAttack : public ::testing::TestWithParam<AttackCase> {};

TEST_P(SharedMachineAttack, LeavesTheUsersFilesAloneAndSaysWhy) {
    const auto other = test_support::otherUser();
    if (!other) {
        GTEST_SKIP() << "a second user can be played only when the tests run as root";
    }
    SharedMachine machine(*other);
    ASSERT_TRUE(machine.ready());
    GetParam().play(machine);
}

INSTANTIATE_TEST_SUITE_P(, SharedMachineAttack, ::testing::ValuesIn(kAttacks),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

#endif
