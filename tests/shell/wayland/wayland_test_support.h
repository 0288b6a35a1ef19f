// What the Wayland tests share: the program as it starts (the application object, its real
// message boxes and pickers) on the test's own compositor, the dialogs answered as they show
// there, and the clipboard as another client of the compositor reads it.
#ifndef LUMETTA_TESTS_WAYLAND_TEST_SUPPORT_H
#define LUMETTA_TESTS_WAYLAND_TEST_SUPPORT_H

#include "lumetta_app.h"
#include "shell_test_support.h"

#include <QByteArray>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

// Why there is no compositor to test on (weston does not start here); empty when there is.
// Set by main() before the tests run.
QString& compositorMissing();

// Answers the modal dialogs in the order they show, each by the next step queued for it, once
// the compositor has shown it. A dialog that no step waits for is closed after a few seconds
// and noted in `unexpected`, so that a stray box fails the test instead of hanging it.
class DialogSteps : public QObject {
public:
    DialogSteps();
    // Queues a step for the next dialog of type Dialog.
    template <typename Dialog> void expect(std::function<void(Dialog*)> act) {
        steps_.push_back([act](QWidget* widget) {
            auto* dialog = qobject_cast<Dialog*>(widget);
            if (dialog == nullptr) {
                return false;
            }
            act(dialog);
            return true;
        });
    }
    // True when every queued step has run.
    bool done() const { return steps_.empty(); }
    QStringList unexpected;

private:
    void look();

    std::deque<std::function<bool(QWidget*)>> steps_;
    QTimer timer_;
    QPointer<QWidget> answering_;
    QPointer<QWidget> stray_;
    int strayTicks_ = 0;
};

class WaylandTest : public ShellTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The program's start in the test's working folder (its application object, which builds
    // the window with the real Ui and shows it), waiting until the compositor has made the
    // window the active one.
    CMainFrame& startProgram(bool splash = false);
    // wl-paste's output with these arguments, as the compositor hands it the clipboard of the
    // program, which serves it meanwhile; nothing when wl-paste fails (the failure is reported).
    std::optional<QByteArray> pasted(const QStringList& arguments);

    std::unique_ptr<CLumettaApp> app;
    DialogSteps dialogs;
};

#endif
