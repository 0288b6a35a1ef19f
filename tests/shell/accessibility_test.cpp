// What a screen reader finds in the main window and in every dialog of the program: the
// accessibility tree walked from each window's interface, child by child, where every
// interactive element (buttons, check boxes, radios, lists, spin boxes, edits, sliders, list
// items, menu items) must have a name; the picture buttons and the dialogs' picture buttons
// say what the command table and the dialogs call them; and each dialog can be gone through
// with Tab alone, in reading order, reaching every control it has.
#include "button_bar.h"
#include "command_table.h"
#include "dialog_button.h"
#include "edit_dialog_forms.h"
#include "menu_item_accessibility.h"
#include "picture_button.h"
#include "print_parameter_dialog.h"
#include "qt_transfer_host.h"
#include "save_all_dialog.h"
#include "settings_dialogs.h"
#include "shell_test_support.h"
#include "transfer_progress.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMenu>
#include <QMessageBox>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

namespace {

bool isInteractive(QAccessible::Role role) {
    switch (role) {
    case QAccessible::PushButton:
    case QAccessible::CheckBox:
    case QAccessible::RadioButton:
    case QAccessible::ComboBox:
    case QAccessible::SpinBox:
    case QAccessible::EditableText:
    case QAccessible::Slider:
    case QAccessible::ListItem:
    case QAccessible::MenuItem:
    case QAccessible::ButtonMenu:
    case QAccessible::ButtonDropDown:
    case QAccessible::PageTab:
        return true;
    default:
        return false;
    }
}

// Where an element sits, for a failure's text: its role and the object names up to the window.
QString placeOf(QAccessibleInterface* element) {
    QStringList path;
    for (QObject* object = element->object(); object != nullptr; object = object->parent()) {
        path.prepend(object->objectName().isEmpty()
                         ? QString::fromLatin1(object->metaObject()->className())
                         : object->objectName());
    }
    return QStringLiteral("role %1 at %2")
        .arg(static_cast<int>(element->role()))
        .arg(path.join(QLatin1Char('/')));
}

// Every interactive element below `root` (itself included) without a name, and how many
// interactive elements there were. Menus are popups of their own, reached through their items.
struct Walk {
    QStringList unnamed;
    int interactive = 0;
    QStringList names;
};

void walk(QAccessibleInterface* element, Walk& found, std::set<QAccessibleInterface*>& seen,
          int depth = 0) {
    if (element == nullptr || !element->isValid() || depth > 40 || !seen.insert(element).second) {
        return;
    }
    if (isInteractive(element->role())) {
        ++found.interactive;
        const QString name = element->text(QAccessible::Name).trimmed();
        if (name.isEmpty()) {
            found.unnamed << placeOf(element);
        } else {
            found.names << name;
        }
    }
    for (int i = 0; i < element->childCount(); ++i) {
        walk(element->child(i), found, seen, depth + 1);
    }
}

Walk walkWindow(QWidget* window) {
    Walk found;
    std::set<QAccessibleInterface*> seen;
    walk(QAccessible::queryAccessibleInterface(window), found, seen);
    return found;
}

class AccessibilityTest : public ShellTest {};

TEST_F(AccessibilityTest, TheMainWindowHasNoUnnamedInteractiveElement) {
    CMainFrame& window = makeFrame();
    const Walk found = walkWindow(&window);
    EXPECT_TRUE(found.unnamed.isEmpty()) << found.unnamed.join(QLatin1Char('\n')).toStdString();
    // The walk reached the bars' buttons and the menus' items, not just the window's frame.
    int buttons = 0;
    int items = 0;
    for (const Command& command : commandTable()) {
        buttons += command.bar.bar != ButtonBar::None ? 1 : 0;
        items += command.menu.menu != nullptr ? 1 : 0;
    }
    EXPECT_GE(found.interactive, buttons + items);
}

// Each picture button is named by its command's tip (its name when the tip is empty) and
// described by its status prompt.
TEST_F(AccessibilityTest, ThePictureButtonsSayTheirCommandsTipAndPrompt) {
    CMainFrame& window = makeFrame();
    int checked = 0;
    for (CButtonBar* bar :
         {window.topBar(0), window.topBar(1), window.topBar(2), window.leftBar()}) {
        ASSERT_NE(bar, nullptr);
        for (PictureButton* button : bar->buttons()) {
            const Command* command = findCommand(button->commandId());
            ASSERT_NE(command, nullptr);
            QString name = QString::fromLatin1(command->tip).trimmed();
            if (name.isEmpty()) {
                name = QString::fromLatin1(command->name);
            }
            QAccessibleInterface* element = QAccessible::queryAccessibleInterface(button);
            ASSERT_NE(element, nullptr);
            EXPECT_EQ(element->role(), QAccessible::PushButton);
            EXPECT_EQ(element->text(QAccessible::Name).toStdString(), name.toStdString());
            EXPECT_EQ(element->text(QAccessible::Description).toStdString(),
                      QString::fromLatin1(command->prompt).trimmed().toStdString())
                << command->name;
            ++checked;
        }
    }
    EXPECT_GT(checked, 20);
    // A picture button whose tip has a stray space is named without it.
    QAccessibleInterface* back = QAccessible::queryAccessibleInterface(
        window.topBar(TopBarCamera)->button(CmdReturnToIndex));
    EXPECT_EQ(back->text(QAccessible::Name).toStdString(), "Return To Index");
}

// Each command's menu item says the caption it shows, without its key text (that is its
// accelerator) and with single spaces, and is described by the command's status prompt.
TEST_F(AccessibilityTest, TheMenuItemsSayTheirCaptionsAndPrompts) {
    CMainFrame& window = makeFrame();
    std::set<int> seen;
    for (QMenu* menu : window.menus()) {
        QAccessibleInterface* element = QAccessible::queryAccessibleInterface(menu);
        ASSERT_NE(element, nullptr);
        for (int i = 0; i < element->childCount(); ++i) {
            QAccessibleInterface* item = element->child(i);
            auto* action = qobject_cast<QAction*>(item->object());
            ASSERT_NE(action, nullptr);
            const Command* command = findCommand(action->data().toInt());
            if (action->isSeparator() || action->menu() != nullptr || command == nullptr) {
                continue;
            }
            seen.insert(command->id);
            EXPECT_EQ(item->role(), QAccessible::MenuItem) << command->name;
            EXPECT_EQ(item->text(QAccessible::Name).toStdString(),
                      menuItemAccessibleName(*command).toStdString());
            EXPECT_EQ(item->text(QAccessible::Description).toStdString(),
                      QString::fromLatin1(command->prompt).trimmed().toStdString())
                << command->name;
            EXPECT_EQ(item->text(QAccessible::Accelerator), action->shortcut().toString());
            EXPECT_EQ(item->parent()->object(), menu) << command->name;
        }
    }
    for (const Command& command : commandTable()) {
        EXPECT_EQ(seen.count(command.id), command.menu.menu != nullptr ? 1u : 0u) << command.name;
    }
    // The names as a screen reader says them.
    const struct {
        int id;
        const char* name;
        const char* description;
    } spoken[] = {
        {CmdPingPort, "Ping Port", nullptr},
        {CmdOpen, "Open...", "Open file"},
        {CmdLoadAllImages, "Load All Images", nullptr},
        {CmdPrintSetup, "Print Setup...", "Change the printer and printing options"},
    };
    for (const auto& expected : spoken) {
        QAccessibleInterface* item =
            QAccessible::queryAccessibleInterface(window.commandAction(expected.id));
        ASSERT_NE(item, nullptr) << expected.name;
        EXPECT_EQ(item->text(QAccessible::Name).toStdString(), expected.name);
        if (expected.description != nullptr) {
            EXPECT_EQ(item->text(QAccessible::Description).toStdString(), expected.description);
        }
    }
    // The item offers the press a screen reader uses to run the command.
    QAccessibleInterface* about =
        QAccessible::queryAccessibleInterface(window.commandAction(CmdAbout));
    ASSERT_NE(about, nullptr);
    ASSERT_NE(about->actionInterface(), nullptr);
    EXPECT_EQ(about->actionInterface()->actionNames(),
              QStringList{QAccessibleActionInterface::pressAction()});
}

// ---- The dialogs

// Each dialog of the program as its form is made, with a record that fills every control.
struct DialogCase {
    const char* name;
    std::function<std::unique_ptr<QDialog>(Ui& ui)> make;
};

void PrintTo(const DialogCase& dialog, std::ostream* out) {
    *out << dialog.name;
}

const std::vector<std::uint8_t>& grey640x480() {
    static const std::vector<std::uint8_t> pixels(640 * 480 * 3, 128);
    return pixels;
}

std::vector<DialogCase> dialogCases() {
    return {
        {"Options",
         [](Ui&) {
             return std::make_unique<OptionsDialog>(OptionsRecord{3, 4, 1});
         }},
        {"Preference",
         [](Ui&) {
             PreferenceRecord record;
             record.portIndex = 0;
             record.rateIndex = 4;
             record.devices[0].device = QStringLiteral("/dev/ttyS0");
             record.available = {SerialPortListing{QStringLiteral("/dev/ttyUSB0"),
                                                   QStringLiteral("USB serial"),
                                                   QStringLiteral("0403:6001")}};
             return std::make_unique<PreferenceDialog>(record);
         }},
        {"About",
         [](Ui&) {
             AboutRecord about;
             about.program = QStringLiteral("Lumetta");
             about.version = QStringLiteral("1.0");
             return std::make_unique<AboutDialog>(about);
         }},
        {"Exposure",
         [](Ui&) { return std::make_unique<ExposureDialog>([](int) { return false; }); }},
        {"EraseAll", [](Ui&) { return std::make_unique<EraseAllDialog>(); }},
        {"Resize", [](Ui&) { return std::make_unique<ResizeForm>(ResizeRecord{1}); }},
        {"BrightnessGamma",
         [](Ui&) {
             BrightnessGammaRequest request;
             request.pixels = grey640x480().data();
             request.width = 640;
             request.height = 480;
             return std::make_unique<BrightnessGammaForm>(request, nullptr, [](const QString&) {});
         }},
        {"PrintParameter",
         [](Ui&) {
             return std::make_unique<PrintParameterDialog>(PrintSettings{}, nullptr,
                                                           [](const QString&) {});
         }},
        {"SaveAll",
         [](Ui& ui) {
             SaveAllRecord start;
             start.savePrefix = QStringLiteral("IMG");
             start.savePath = QStringLiteral("/tmp");
             return std::make_unique<CSaveAllDialog>(start, ui);
         }},
        {"TransferProgress", [](Ui&) { return std::make_unique<CTransferProgress>(); }},
        {"MessageBox",
         [](Ui&) {
             auto box =
                 std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("LUMETTA"),
                                               QStringLiteral("No Connection !"), QMessageBox::Ok);
             return std::unique_ptr<QDialog>(std::move(box));
         }},
    };
}

class DialogAccessibility : public ShellTest, public ::testing::WithParamInterface<DialogCase> {};

TEST_P(DialogAccessibility, HasNoUnnamedInteractiveElement) {
    std::unique_ptr<QDialog> dialog = GetParam().make(ui);
    dialog->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(dialog.get()));
    const Walk found = walkWindow(dialog.get());
    EXPECT_TRUE(found.unnamed.isEmpty()) << found.unnamed.join(QLatin1Char('\n')).toStdString();
    EXPECT_GT(found.interactive, 0);
    // Every dialog also says what it is.
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(dialog.get())
                     ->text(QAccessible::Name)
                     .trimmed()
                     .isEmpty());
}

// The widgets the focus visits when Tab is pressed over and over from where the dialog opens,
// once round.
QList<QWidget*> tabChain() {
    QList<QWidget*> chain;
    QWidget* first = QApplication::focusWidget();
    for (int presses = 0; presses < 64 && first != nullptr; ++presses) {
        QWidget* now = QApplication::focusWidget();
        if (now == nullptr || (presses > 0 && now == first)) {
            break;
        }
        chain.append(now);
        QTest::keyClick(now, Qt::Key_Tab);
    }
    return chain;
}

QRect boxIn(QWidget* widget, QWidget* dialog) {
    return QRect(widget->mapTo(dialog, QPoint(0, 0)), widget->size());
}

// b comes before a in reading order: wholly above it, or beside it on its left.
bool readsBefore(QRect b, QRect a) {
    if (b.bottom() < a.top()) {
        return true;
    }
    const bool sameLine = b.top() <= a.bottom() && a.top() <= b.bottom();
    return sameLine && b.left() < a.left();
}

// A control Tab should reach: enabled, shown, taking the focus by Tab, and not one of the
// unchecked radios of an exclusive group (Tab stops on the checked one; the arrows move on).
bool tabReachable(QWidget* widget) {
    if (!widget->isEnabled() || !widget->isVisible() ||
        (widget->focusPolicy() & Qt::TabFocus) != Qt::TabFocus || widget->focusProxy() != nullptr) {
        return false;
    }
    if (auto* button = qobject_cast<QAbstractButton*>(widget);
        button != nullptr && button->autoExclusive() && button->isCheckable() &&
        !button->isChecked()) {
        return false;
    }
    return true;
}

QString describe(const QList<QWidget*>& chain, QWidget* dialog) {
    QStringList shown;
    for (QWidget* widget : chain) {
        const QRect box = boxIn(widget, dialog);
        shown << QStringLiteral("%1 \"%2\" (%3,%4)")
                     .arg(QString::fromLatin1(widget->metaObject()->className()),
                          QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name))
                     .arg(box.x())
                     .arg(box.y());
    }
    return shown.join(QStringLiteral(" -> "));
}

// Tab alone goes round every control of the dialog, top to bottom and left to right: once
// round, the only step back up is the one from the last control to the first.
TEST_P(DialogAccessibility, TabGoesThroughEveryControlInReadingOrder) {
    std::unique_ptr<QDialog> dialog = GetParam().make(ui);
    dialog->show();
    dialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(dialog.get()));
    if (QApplication::focusWidget() == nullptr) {
        QTest::keyClick(dialog.get(), Qt::Key_Tab);
    }
    const QList<QWidget*> chain = tabChain();
    ASSERT_FALSE(chain.isEmpty());
    const std::string order = describe(chain, dialog.get()).toStdString();

    for (QWidget* widget : dialog->findChildren<QWidget*>()) {
        if (tabReachable(widget)) {
            EXPECT_TRUE(chain.contains(widget)) << widget->metaObject()->className() << " "
                                                << QAccessible::queryAccessibleInterface(widget)
                                                       ->text(QAccessible::Name)
                                                       .toStdString()
                                                << " is not reached by Tab: " << order;
        }
    }
    int stepsBack = 0;
    for (qsizetype i = 0; i < chain.size(); ++i) {
        const QRect from = boxIn(chain[i], dialog.get());
        const QRect to = boxIn(chain[(i + 1) % chain.size()], dialog.get());
        stepsBack += chain.size() > 1 && readsBefore(to, from) ? 1 : 0;
    }
    EXPECT_LE(stepsBack, 1) << order;
}

// From the keyboard alone: Tab to OK and Enter takes the choices, as a click would.
TEST_F(AccessibilityTest, EnterOnAFocusedPictureButtonPressesIt) {
    OptionsDialog dialog(OptionsRecord{3, 4, 1});
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog));
    QTest::keyClick(dialog.indexList(), Qt::Key_Down);
    for (int presses = 0; presses < 8 && QApplication::focusWidget() != dialog.okButton();
         ++presses) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    }
    ASSERT_EQ(QApplication::focusWidget(), dialog.okButton());
    QTest::keyClick(dialog.okButton(), Qt::Key_Return);
    // (QTRY_ macros report to QTest, not to gtest: wait, then check.)
    ASSERT_TRUE(QTest::qWaitFor(
        [&dialog] { return dialog.result() == static_cast<int>(QDialog::Accepted); }, 2000));
    EXPECT_EQ(dialog.record().indexBackground, 4);
    EXPECT_FALSE(dialog.isVisible());
}

INSTANTIATE_TEST_SUITE_P(EveryDialog, DialogAccessibility, ::testing::ValuesIn(dialogCases()),
                         [](const ::testing::TestParamInfo<DialogCase>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
