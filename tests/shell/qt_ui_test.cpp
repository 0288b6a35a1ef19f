// The program's Ui: a modal box with the text, the caption "LUMETTA" unless one is given, and
// one OK button, over its parent.
#include "qt_ui.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

struct SeenBox {
    bool seen = false;
    bool modal = false;
    QString title;
    QString text;
    int buttons = 0;
    QWidget* parent = nullptr;
};

// Reads the box that message() shows, then presses its OK button.
void answerNextBox(SeenBox& seen) {
    QTimer::singleShot(0, [&seen] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        seen.seen = true;
        seen.modal = box->isModal();
        seen.title = box->windowTitle();
        seen.text = box->text();
        seen.buttons = static_cast<int>(box->buttons().size());
        seen.parent = box->parentWidget();
        if (QAbstractButton* ok = box->button(QMessageBox::Ok); ok != nullptr) {
            ok->click();
        }
    });
}

TEST(QtUi, MessageIsAModalBoxWithOkCaptionedLumetta) {
    QWidget window;
    QtUi ui(&window);
    SeenBox seen;
    answerNextBox(seen);
    static_cast<Ui&>(ui).message(QStringLiteral("No Connection !"));
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, QStringLiteral("LUMETTA"));
    EXPECT_EQ(seen.text, QStringLiteral("No Connection !"));
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.parent, &window);

    SeenBox other;
    answerNextBox(other);
    ui.message(QStringLiteral("Save Successfully  !"), QStringLiteral(" Saving  Total "));
    ASSERT_TRUE(other.seen);
    EXPECT_EQ(other.title, QStringLiteral(" Saving  Total "));
    EXPECT_EQ(other.text, QStringLiteral("Save Successfully  !"));
}

} // namespace
