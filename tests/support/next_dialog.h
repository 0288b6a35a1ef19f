// Answers the modal dialog the next call shows, as a user at it would.
#ifndef LUMETTA_TESTS_NEXT_DIALOG_H
#define LUMETTA_TESTS_NEXT_DIALOG_H

#include <QApplication>
#include <QTimer>
#include <QWidget>

namespace test_support {

// Runs `act` on the modal dialog of type Dialog that the next call shows, once it is shown;
// `seen` becomes true when it was.
template <typename Dialog, typename Act> void onNextDialog(bool& seen, Act act) {
    QTimer::singleShot(0, [&seen, act] {
        auto* dialog = qobject_cast<Dialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        seen = true;
        act(dialog);
    });
}

} // namespace test_support

#endif
