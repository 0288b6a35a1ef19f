// What the shell tests share.
#include "shell_test_support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTest>

// Gives each shell test its own process-wide surroundings and builds the window and camera inside
// them. The constructor returns early with ok_ still false if a folder or the Data link can't be
// made, before it changes the current folder or any variable. The fixture asserts ok() in SetUp,
// after which attachCamera repoints COM1 from its missing device to a live link and makeFrame
// builds the window.
ShellEnvironment::ShellEnvironment(bool linkData) {
    if (!working_.isValid() || !settings_.isValid() || !runtime_.isValid()) {
        return;
    }
    if (linkData && !QFile::link(artworkFolder(), working_.filePath(QStringLiteral("Data")))) {
        return;
    }
    previousFolder_ = QDir::currentPath();
    QDir::setCurrent(working_.path());
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settings_.path());
    previousRuntime_ = qgetenv("XDG_RUNTIME_DIR");
    qputenv("XDG_RUNTIME_DIR", runtime_.path().toLocal8Bit());
    for (int number = 1; number <= 4; ++number) {
        setPort(number, working_.filePath(QStringLiteral("no-such-port-%1").arg(number)));
    }
    ok_ = true;
}

ShellEnvironment::~ShellEnvironment() {
    // Runs before the QTemporaryDir members are destroyed, so the process has left the working
    // folder by the time it is removed. An empty name means the constructor never switched
    // folders.
    if (!previousFolder_.isEmpty()) {
        QDir::setCurrent(previousFolder_);
    }
    if (previousRuntime_.isEmpty()) {
        qunsetenv("XDG_RUNTIME_DIR");
    } else {
        qputenv("XDG_RUNTIME_DIR", previousRuntime_);
    }
    for (int number = 1; number <= 4; ++number) {
        qunsetenv(QStringLiteral("LUMETTA_COM%1").arg(number).toLatin1().constData());
    }
}

void ShellEnvironment::setPort(int number, const QString& device) {
    qputenv(QStringLiteral("LUMETTA_COM%1").arg(number).toLatin1().constData(),
            device.toLocal8Bit());
}

QString ShellEnvironment::artworkFolder() {
    return QStringLiteral(LUMETTA_ARTWORK_ROOT "/Data");
}

void ShellTest::SetUp() {
    environment = std::make_unique<ShellEnvironment>();
    ASSERT_TRUE(environment->ok());
}

void ShellTest::TearDown() {
    // The window goes first, while the camera and the working folder it was built in still exist.
    frame.reset();
    camera.reset();
    environment.reset();
}

CMainFrame& ShellTest::makeFrame(bool splash) {
    MainFrameOptions options;
    options.showSplash = splash;
    options.desktopNotices = desktopNotices;
    frame = std::make_unique<CMainFrame>(ui, sound, options);
    frame->show();
    frame->activateWindow();
    QApplication::setActiveWindow(frame.get());
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
    return *frame;
}

void ShellTest::attachCamera(QStringList options) {
    if (!options.contains(QStringLiteral("--baud"))) {
        options.prepend(QStringLiteral("--no-pace"));
    }
    // COM1 is a link in the test's own folder: once this camera is gone the name is gone too,
    // whereas its /dev/pts number may soon belong to another test's camera.
    const QString link = environment->filePath(QStringLiteral("com1"));
    options << QStringLiteral("--link") << link;
    camera = std::make_unique<test_support::VcamProcess>(options);
    ASSERT_TRUE(camera->started()) << camera->failure().toStdString();
    // The link may appear after the process has started, so this polls for it, up to 100 waits of
    // 10 ms, about one second.
    for (int tries = 0; tries < 100 && !QFileInfo::exists(link); ++tries) {
        QTest::qWait(10);
    }
    ASSERT_TRUE(QFileInfo::exists(link));
    environment->setPort(1, link);
}

void ShellTest::closeFrame() {
    if (frame) {
        frame->close();
        frame.reset();
    }
}

namespace {
// Qt's message handler is a plain function without a context argument, so the static record()
// finds its recorder through this pointer.
MessageRecorder* activeRecorder = nullptr;
} // namespace

MessageRecorder::MessageRecorder() {
    activeRecorder = this;
    previous_ = qInstallMessageHandler(&MessageRecorder::record);
}

MessageRecorder::~MessageRecorder() {
    qInstallMessageHandler(previous_);
    activeRecorder = nullptr;
}

void MessageRecorder::record(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (activeRecorder != nullptr) {
        activeRecorder->messages_.append(text);
    }
}
