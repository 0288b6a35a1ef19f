// What the Wayland tests share.
#include "wayland_test_support.h"

#include "clipboard_copy.h"
#include "main_frame.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QMimeData>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>

namespace {

// How often the dialogs are looked for, and how many looks a stray one stays open.
constexpr int kLookMs = 20;
constexpr int kStrayLooks = 150;

} // namespace

QString& compositorMissing() {
    static QString reason;
    return reason;
}

DialogSteps::DialogSteps() {
    timer_.setInterval(kLookMs);
    connect(&timer_, &QTimer::timeout, this, &DialogSteps::look);
    timer_.start();
}

void DialogSteps::look() {
    QWidget* modal = QApplication::activeModalWidget();
    // The timer also fires in the event loops of the step itself: it is left alone meanwhile.
    if (modal == nullptr || modal == answering_) {
        return;
    }
    if (!steps_.empty()) {
        answering_ = modal;
        const std::function<bool(QWidget*)> step = steps_.front();
        if (step(modal)) {
            steps_.pop_front();
            answering_ = nullptr;
            return;
        }
        answering_ = nullptr;
    }
    if (modal != stray_) {
        stray_ = modal;
        strayTicks_ = 0;
        return;
    }
    if (++strayTicks_ < kStrayLooks) {
        return;
    }
    const auto* box = qobject_cast<QMessageBox*>(modal);
    unexpected << QStringLiteral("%1: %2").arg(modal->metaObject()->className(),
                                               box != nullptr ? box->text() : modal->windowTitle());
    if (auto* dialog = qobject_cast<QDialog*>(modal)) {
        dialog->reject();
    } else {
        modal->close();
    }
}

void WaylandTest::SetUp() {
    if (!compositorMissing().isEmpty()) {
        GTEST_SKIP() << "no Wayland compositor: " << compositorMissing().toStdString();
    }
    ShellTest::SetUp();
    ASSERT_EQ(QGuiApplication::platformName(), QStringLiteral("wayland"));
}

void WaylandTest::TearDown() {
    if (!compositorMissing().isEmpty()) {
        return;
    }
    // Qt's Wayland clipboard never frees the data it holds last, not even at the end: the
    // program's goes when the system clipboard offers other data, and that data the test frees
    // itself once the clipboard is cleared.
    auto empty = std::make_unique<QMimeData>();
    const QPointer<QMimeData> last = empty.get();
    SystemClipboard().offer(std::move(empty));
    QGuiApplication::clipboard()->clear();
    delete last.data();
    if (app) {
        if (CMainFrame* window = app->mainFrame(); window != nullptr) {
            window->close();
        }
        app.reset();
    }
    EXPECT_TRUE(dialogs.done()) << "a dialog the test waited for never showed";
    EXPECT_TRUE(dialogs.unexpected.isEmpty())
        << dialogs.unexpected.join(QLatin1String(" | ")).toStdString();
    ShellTest::TearDown();
}

CMainFrame& WaylandTest::startProgram(bool splash) {
    app = std::make_unique<CLumettaApp>();
    CommandLine line;
    line.showSplash = splash;
    EXPECT_TRUE(app->InitInstance(line));
    CMainFrame* window = app->mainFrame();
    // The compositor maps the window and makes it the active one (it gives it the keyboard):
    // nothing in the program asks for that, which a Wayland client could not.
    EXPECT_TRUE(QTest::qWaitFor([window] { return window->isActiveWindow(); }))
        << "the compositor did not make the window the active one";
    return *window;
}

std::optional<QByteArray> WaylandTest::pasted(const QStringList& arguments) {
    // Its output goes to a file: a pipe that is read only once it ends would fill while the
    // program, which writes the clipboard in one go, waits for wl-paste to read more.
    QTemporaryFile output;
    if (!output.open()) {
        ADD_FAILURE() << "no file for wl-paste's output";
        return std::nullopt;
    }
    QProcess paste;
    paste.setStandardOutputFile(output.fileName());
    paste.start(QStringLiteral("wl-paste"), arguments);
    if (!paste.waitForStarted()) {
        ADD_FAILURE() << "wl-paste does not start (run scripts/setup): "
                      << paste.errorString().toStdString();
        return std::nullopt;
    }
    // The program serves the clipboard from its event loop: the loop runs while wl-paste reads.
    QElapsedTimer timer;
    timer.start();
    while (paste.state() != QProcess::NotRunning && timer.elapsed() < 20000) {
        QTest::qWait(10);
    }
    if (paste.state() != QProcess::NotRunning) {
        paste.kill();
        paste.waitForFinished();
        ADD_FAILURE() << "wl-paste " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " did not end";
        return std::nullopt;
    }
    if (paste.exitStatus() != QProcess::NormalExit || paste.exitCode() != 0) {
        ADD_FAILURE() << "wl-paste " << arguments.join(QLatin1Char(' ')).toStdString()
                      << " failed: " << paste.readAllStandardError().toStdString();
        return std::nullopt;
    }
    return output.readAll();
}
