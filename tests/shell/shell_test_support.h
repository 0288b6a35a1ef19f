// What the shell tests share: a Ui and a bar sound that record what they were asked, a private
// working folder made current for a test's life (with the generated Data linked into it, the
// settings, the temporary photo folder and the port devices all private to the test), the
// virtual camera on a pseudo-terminal, and a fixture that builds the main window in it.
#ifndef LUMETTA_TESTS_SHELL_TEST_SUPPORT_H
#define LUMETTA_TESTS_SHELL_TEST_SUPPORT_H

#include "bar_sound.h"
#include "main_frame.h"
#include "ui.h"
#include "vcam_process.h"

#include "../support/scripted_ui.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <string>

// Records every message and answers questions and pickers from a script.
using RecordingUi = test_support::ScriptedUi;

class RecordingSound final : public BarSound {
public:
    void beep() override { played.append(QStringLiteral("beep")); }
    void playWave() override { played.append(QStringLiteral("wave")); }
    QStringList played;
};

// A temporary working folder, current while the object lives, holding a link "Data" to the
// generated artwork. The settings go to a folder of its own, the temporary photo folder
// ($XDG_RUNTIME_DIR) too, and COM1 to COM4 name devices that do not exist until a test points
// one at a camera.
class ShellEnvironment {
public:
    explicit ShellEnvironment(bool linkData = true);
    ~ShellEnvironment();
    ShellEnvironment(const ShellEnvironment&) = delete;
    ShellEnvironment& operator=(const ShellEnvironment&) = delete;

    bool ok() const { return ok_; }
    QString path() const { return working_.path(); }
    QString filePath(const QString& name) const { return working_.filePath(name); }
    // The settings folder QSettings writes into.
    QString settingsPath() const { return settings_.path(); }
    void setPort(int number, const QString& device);

    // The generated artwork folder of the build.
    static QString artworkFolder();

private:
    QTemporaryDir working_;
    QTemporaryDir settings_;
    QTemporaryDir runtime_;
    QString previousFolder_;
    QByteArray previousRuntime_;
    bool ok_ = false;
};

// Records the Qt messages (qDebug to qCritical) made while it lives, in place of the terminal
// they would be written to. One at a time.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    const QStringList& messages() const { return messages_; }
    // The messages joined one a line, for a failure's text.
    std::string text() const { return messages_.join(QLatin1Char('\n')).toStdString(); }

private:
    static void record(QtMsgType type, const QMessageLogContext& context, const QString& text);
    QtMessageHandler previous_ = nullptr;
    QStringList messages_;
};

// A fixture with the environment above, a recording Ui and sound, and the main window built
// in it on demand.
class ShellTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the main window (no splash unless asked), shown and active, so that its keys work.
    CMainFrame& makeFrame(bool splash = false);
    // The virtual camera on COM1, fast (no pacing) unless options say otherwise.
    void attachCamera(QStringList options = {});
    // Closes the window as Exit does and destroys it.
    void closeFrame();

    std::unique_ptr<ShellEnvironment> environment;
    std::unique_ptr<test_support::VcamProcess> camera;
    RecordingUi ui;
    RecordingSound sound;
    // What makeFrame's window tells the desktop through (none unless a test sets one).
    std::shared_ptr<DesktopNotices> desktopNotices;
    std::unique_ptr<CMainFrame> frame;
};

#endif
