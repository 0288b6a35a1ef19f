// The Qt forms of the settings and camera dialogs on the offscreen platform: what they open
// on, what they hand back, the disabled rate list and the environment's devices, the exposure
// dialog's spin control and SET, and the picture buttons drawn from the program's artwork.
#include "dialog_button.h"
#include "level_spin.h"
#include "qt_ui.h"
#include "settings_dialogs.h"
#include "shell_test_support.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>

#include <QTest>
#include <QTimer>
#include <functional>

namespace {

// The texts of every label and group box of a dialog.
QStringList textsOf(const QWidget& dialog) {
    // findChildren searches the whole widget tree, so texts nested in group boxes are found too.
    // Label texts come first, then box titles. The list is a copy taken at the time of the call: a
    // test that changes a dialog has to call this again to see the new texts.
    QStringList texts;
    for (const QLabel* label : dialog.findChildren<QLabel*>()) {
        texts << label->text();
    }
    for (const QGroupBox* box : dialog.findChildren<QGroupBox*>()) {
        texts << box->title();
    }
    return texts;
}

// Keeps the list's order, so comparing two results checks the order as well as the entries. An
// empty list box gives an empty result.
QStringList itemsOf(const QComboBox* list) {
    QStringList items;
    for (int i = 0; i < list->count(); ++i) {
        items << list->itemText(i);
    }
    return items;
}

// Each test runs in the shell's environment, whose working folder holds the artwork.
class SettingsDialogsTest : public ShellTest {};

TEST_F(SettingsDialogsTest, OptionsOpensOnItsRecordAndHandsBackTheChoices) {
    // The three numbers are the index background, the photo background and the sound mode. They
    // all differ, so a dialog that mixed up two fields would fail the checks below.
    OptionsDialog dialog(OptionsRecord{8, 5, 2});
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral(" Options"));
    const QStringList texts = textsOf(dialog);
    for (const char* text : {"Background", "Index Images :", "PhotoGraph :", " Sound "}) {
        EXPECT_TRUE(texts.contains(QString::fromLatin1(text))) << text;
    }
    // ASSERT rather than EXPECT, as the next lines read entries 0 and 24, which exist only if the
    // count is right. Entry i is named BK plus two digits, so 25 entries end at BK24.
    ASSERT_EQ(dialog.indexList()->count(), 25);
    EXPECT_EQ(dialog.indexList()->itemText(0), QStringLiteral("BK00"));
    EXPECT_EQ(dialog.indexList()->itemText(24), QStringLiteral("BK24"));
    EXPECT_EQ(itemsOf(dialog.photoList()), itemsOf(dialog.indexList()));
    EXPECT_EQ(dialog.indexList()->currentIndex(), 8);
    EXPECT_EQ(dialog.photoList()->currentIndex(), 5);
    EXPECT_TRUE(dialog.soundRadio(2)->isChecked());
    EXPECT_EQ(dialog.soundRadio(0)->text(), QStringLiteral("Mute"));
    EXPECT_EQ(dialog.soundRadio(1)->text(), QStringLiteral("Speaker"));

    // Each choice moves away from the opening record (8 to 24, 5 to 0, 2 to 0), so a record() that
    // merely returned what the dialog opened on would fail. 24 and 0 are also the two ends of the
    // lists. The dialog is never shown or accepted here: record() reads the controls as they
    // stand.
    dialog.indexList()->setCurrentIndex(24);
    dialog.photoList()->setCurrentIndex(0);
    dialog.soundRadio(0)->setChecked(true);
    const OptionsRecord chosen = dialog.record();
    EXPECT_EQ(chosen.indexBackground, 24);
    EXPECT_EQ(chosen.photoBackground, 0);
    EXPECT_EQ(chosen.soundMode, 0);
}

TEST_F(SettingsDialogsTest, PreferenceShowsTheRateDisabledAndEachComEntrysDevice) {
    PreferenceRecord start;
    // List positions, not port numbers or speeds: 1 selects "COM 2" and 4 selects "115200".
    start.portIndex = 1;
    start.rateIndex = 4;
    // The flag that is true here marks a device fixed by the environment, and the text after it
    // names the variable. The checks below expect such an entry to be disabled and labelled "set
    // by" that name.
    start.devices[0] = {QStringLiteral("/dev/pts/9"), true, QStringLiteral("LUMETTA_COM1")};
    start.devices[1] = {QStringLiteral("/dev/ttyUSB1"), false, QStringLiteral("default")};
    start.devices[2] = {QStringLiteral("/dev/ttyS0"), false, QStringLiteral("default")};
    start.devices[3] = {QStringLiteral("/dev/ttyS1"), false, QStringLiteral("setting")};
    // The only port on offer. Entry 1 opens on /dev/ttyUSB1, which is not among them, and the
    // check of its list below expects the offered port alone, without the saved path added.
    start.available = {{QStringLiteral("/dev/ttyUSB0"), QStringLiteral("FT232R USB UART"),
                        QStringLiteral("0403:6001")}};
    PreferenceDialog dialog(start);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("  Option"));
    // Compared with their exact blanks: the rates are padded on the left in the list, so a change
    // of padding fails here.
    EXPECT_EQ(itemsOf(dialog.portList()), (QStringList{"COM 1", "COM 2", "COM 3", "COM 4"}));
    EXPECT_EQ(itemsOf(dialog.rateList()),
              (QStringList{"    9600", "  19200", "  38400", "  57600", "115200"}));
    EXPECT_EQ(dialog.portList()->currentIndex(), 1);
    EXPECT_EQ(dialog.rateList()->currentIndex(), 4);
    EXPECT_FALSE(dialog.rateList()->isEnabled());
    // The environment's device is shown and cannot be changed here.
    EXPECT_EQ(dialog.deviceList(0)->currentText(), QStringLiteral("/dev/pts/9"));
    EXPECT_FALSE(dialog.deviceList(0)->isEnabled());
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral("set by LUMETTA_COM1")));
    // The listed ports are offered, and a path may be typed.
    ASSERT_TRUE(dialog.deviceList(1)->isEnabled());
    EXPECT_EQ(itemsOf(dialog.deviceList(1)), QStringList{QStringLiteral("/dev/ttyUSB0")});
    // Picking an offered port should also bring up its description and USB id, so the label texts
    // are collected afresh after the choice.
    dialog.deviceList(1)->setCurrentIndex(0);
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral("FT232R USB UART, USB 0403:6001")));
    // The blanks around the typed path are deliberate: record() is expected to hand back
    // "/dev/ttyACM0" without them.
    dialog.deviceList(2)->setEditText(QStringLiteral("  /dev/ttyACM0 "));
    dialog.portList()->setCurrentIndex(2);

    // Covers four ways a device gets its value: fixed by the environment (0), picked from the list
    // (1), typed (2) and left alone (3). The rate must come back as 4 even though its list is
    // disabled.
    const PreferenceRecord chosen = dialog.record();
    EXPECT_EQ(chosen.portIndex, 2);
    EXPECT_EQ(chosen.rateIndex, 4);
    EXPECT_EQ(chosen.devices[0].device, QStringLiteral("/dev/pts/9"));
    EXPECT_EQ(chosen.devices[1].device, QStringLiteral("/dev/ttyUSB0"));
    EXPECT_EQ(chosen.devices[2].device, QStringLiteral("/dev/ttyACM0"));
    EXPECT_EQ(chosen.devices[3].device, QStringLiteral("/dev/ttyS1"));
}

TEST_F(SettingsDialogsTest, PreferenceWithARateOutsideTheListSelectsNone) {
    PreferenceRecord start;
    // -1 is how QComboBox says that nothing is selected. The record must carry it back unchanged,
    // not turn it into 0, which would mean the first rate.
    start.portIndex = -1;
    start.rateIndex = -1;
    PreferenceDialog dialog(start);
    EXPECT_EQ(dialog.portList()->currentIndex(), -1);
    EXPECT_EQ(dialog.rateList()->currentIndex(), -1);
    EXPECT_EQ(dialog.record().rateIndex, -1);
}

TEST_F(SettingsDialogsTest, ExposureSpinWritesTheDisplayAndSetRunsTheAction) {
    std::vector<int> levels;
    // The action's return value decides whether the dialog closes. The lambda captures this by
    // reference, so the test can change the answer between presses of SET.
    bool close = false;
    ExposureDialog dialog([&](int level) {
        levels.push_back(level);
        return close;
    });
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("  Set  Exposure  Time"));
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral(" Exposure :  ")));
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral(" Range :     1  ~  9")));
    EXPECT_EQ(dialog.display()->text(), QStringLiteral("1"));
    EXPECT_EQ(dialog.display()->alignment() & Qt::AlignHCenter, Qt::AlignHCenter);
    EXPECT_EQ(dialog.spin()->minimum(), 1);
    EXPECT_EQ(dialog.spin()->maximum(), 9);
    dialog.spin()->setValue(12); // the spin control stops at 9
    EXPECT_EQ(dialog.display()->text(), QStringLiteral("9"));
    // Shown first, because isVisible() below can tell "kept open" from "closed" only for a dialog
    // that was on screen.
    dialog.show();
    QTest::mouseClick(dialog.setButton(), Qt::LeftButton);
    EXPECT_TRUE(dialog.isVisible()) << "the action kept the dialog open";
    // Text that is not a number reaches the action as level 0, below the spin control's minimum of
    // 1. So the action has to cope with values outside 1 to 9.
    dialog.display()->setText(QStringLiteral("x"));
    dialog.pressSet();
    close = true;
    dialog.display()->setText(QStringLiteral("4"));
    dialog.pressSet();
    // One entry per press: 9 from the spin control, 0 from "x", 4 from the typed text. Only the
    // last press met a true answer, so only it accepted and hid the dialog.
    EXPECT_EQ(levels, (std::vector<int>{9, 0, 4}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(SettingsDialogsTest, ExposureArrowsAndKeysMoveTheLevelTheWayTheyPoint) {
    ExposureDialog dialog([](int) { return false; });
    dialog.show();
    dialog.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&dialog)) << "keys reach an active window only";
    LevelSpin* spin = dialog.spin();
    // The up arrow stands above the down arrow.
    ASSERT_LT(spin->upArrow()->mapTo(&dialog, QPoint(0, 0)).y(),
              spin->downArrow()->mapTo(&dialog, QPoint(0, 0)).y());
    struct Step {
        const char* what;
        std::function<void()> act;
        const char* shown;
    };
    // The order matters, as each step starts from the level the one before it left: 1, 2, 3, 2, 3,
    // 2, then 7 typed, 8, 9, 9, 8. A step put in or taken out changes what the later ones should
    // show.
    const Step steps[] = {
        {"up arrow", [&] { QTest::mouseClick(spin->upArrow(), Qt::LeftButton); }, "2"},
        {"up arrow again", [&] { QTest::mouseClick(spin->upArrow(), Qt::LeftButton); }, "3"},
        {"down arrow", [&] { QTest::mouseClick(spin->downArrow(), Qt::LeftButton); }, "2"},
        {"Up key on SET", [&] { QTest::keyClick(dialog.setButton(), Qt::Key_Up); }, "3"},
        {"Down key on SET", [&] { QTest::keyClick(dialog.setButton(), Qt::Key_Down); }, "2"},
        {"Up key after typing 7",
         [&] {
             // The spin control last stood at 2. Expecting 8 and not 3 shows that the key counts
             // from the text in the display, not from the control's earlier value.
             dialog.display()->setText(QStringLiteral("7"));
             QTest::keyClick(dialog.display(), Qt::Key_Up);
         },
         "8"},
        {"Up key at the top", [&] { QTest::keyClick(&dialog, Qt::Key_Up); }, "9"},
        {"Up key past the top", [&] { QTest::keyClick(&dialog, Qt::Key_Up); }, "9"},
        {"down arrow from the top", [&] { QTest::mouseClick(spin->downArrow(), Qt::LeftButton); },
         "8"},
    };
    for (const Step& step : steps) {
        step.act();
        EXPECT_EQ(dialog.display()->text(), QString::fromLatin1(step.shown)) << step.what;
    }
    // The steps end at 8, so this really moves the level to the lower end before the Down key
    // tries to pass it.
    spin->setValue(1);
    QTest::keyClick(&dialog, Qt::Key_Down);
    EXPECT_EQ(dialog.display()->text(), QStringLiteral("1")) << "the level stops at 1";
}

TEST_F(SettingsDialogsTest, EraseAllShowsItsWarning) {
    EraseAllDialog dialog;
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Erase All Image"));
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral("Warning ! ! !")));
    EXPECT_TRUE(textsOf(dialog).contains(QStringLiteral("It will delete all images !")));
    dialog.show();
    QTest::mouseClick(dialog.cancelButton(), Qt::LeftButton);
    EXPECT_EQ(dialog.result(), QDialog::Rejected);
}

TEST_F(SettingsDialogsTest, AboutSaysEverythingItsRecordHolds) {
    AboutRecord about{QStringLiteral("Lumetta"),
                      QStringLiteral("0.1"),
                      QStringLiteral("Copyright (C) 2026 the Lumetta developers"),
                      QString(),
                      {QStringLiteral("Qt 6.4.2"), QStringLiteral("zelcolor 0.1")},
                      QStringLiteral("/home/u/.config/x/Lumetta.conf"),
                      QStringLiteral("/home/u/photos")};
    AboutDialog dialog(about);
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("About  Lumetta"));
    // Looks for pieces of the shown text, so order and layout are free. "Lumetta 0.1" needs the
    // name and version joined by one blank, though the record holds them apart.
    for (const char* line : {"Lumetta 0.1", "Copyright (C) 2026", "Qt 6.4.2", "zelcolor 0.1",
                             "/home/u/.config/x/Lumetta.conf", "/home/u/photos"}) {
        EXPECT_TRUE(dialog.shownText().contains(QString::fromLatin1(line))) << line;
    }
}

TEST_F(SettingsDialogsTest, DialogButtonsShowTheProgramsPictures) {
    for (const char* caption : {"OK", "Cancel", "SET"}) {
        DialogButton button{QString::fromLatin1(caption)};
        EXPECT_EQ(button.size(), kDialogButtonSize) << caption;
        // The artwork's picture, not a placeholder: the pressed picture differs from the normal.
        EXPECT_NE(button.pictures().normal.toImage(), button.pictures().pressed.toImage())
            << caption;
        // A new button is made for each caption, so each starts enabled with its normal picture,
        // and disabling it must switch the picture at once.
        EXPECT_EQ(button.shownRole(), PictureRole::Normal);
        button.setEnabled(false);
        EXPECT_EQ(button.shownRole(), PictureRole::Disabled);
    }
}

// QtUi runs the form modally and hands back its record.
TEST_F(SettingsDialogsTest, QtUiHandsBackTheOptionsOkAcceptedAndNothingOnCancel) {
    QtUi qtUi;
    // Must be called before optionsDialog, which blocks until the dialog is done. The timer of 0
    // ms fires once the dialog's own event loop runs, when the dialog is the active modal widget.
    // The flag is captured by value because this function has returned by then.
    auto answer = [](bool ok) {
        QTimer::singleShot(0, [ok] {
            auto* dialog = qobject_cast<OptionsDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr);
            // Changed in both runs, so Cancel has a real change to throw away. After OK, 3
            // replaces 8 while the untouched photo background stays 5.
            dialog->indexList()->setCurrentIndex(3);
            QTest::mouseClick(ok ? dialog->okButton() : dialog->cancelButton(), Qt::LeftButton);
        });
    };
    answer(true);
    const DialogResult<OptionsRecord> chosen = qtUi.optionsDialog(OptionsRecord{8, 5, 2});
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->indexBackground, 3);
    EXPECT_EQ(chosen->photoBackground, 5);
    answer(false);
    EXPECT_FALSE(qtUi.optionsDialog(OptionsRecord{8, 5, 2}).has_value());
}

TEST_F(SettingsDialogsTest, QtUiExposureDialogStaysOpenUntilTheActionClosesIt) {
    QtUi qtUi;
    std::vector<int> levels;
    // The user presses SET twice; the first SET is refused, the second closes the dialog.
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<ExposureDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->spin()->setValue(9);
        QTest::mouseClick(dialog->setButton(), Qt::LeftButton);
        // The first SET made the action return false, so the same dialog must still be the modal
        // one before the second press.
        ASSERT_EQ(QApplication::activeModalWidget(), dialog);
        dialog->spin()->setValue(3);
        QTest::mouseClick(dialog->setButton(), Qt::LeftButton);
    });
    qtUi.exposureDialog([&levels](int level) {
        levels.push_back(level);
        // False after the first level (size 1), true after the second (size 2), which closes the
        // dialog and lets exposureDialog return.
        return levels.size() == 2;
    });
    EXPECT_EQ(levels, (std::vector<int>{9, 3}));
}

TEST_F(SettingsDialogsTest, QtUiHandsBackThePreferenceWithTheTypedDevice) {
    QtUi qtUi;
    PreferenceRecord start;
    start.portIndex = 0;
    start.rateIndex = 4;
    QTimer::singleShot(0, [] {
        auto* dialog = qobject_cast<PreferenceDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        dialog->portList()->setCurrentIndex(3);
        // Device list 3 belongs to the entry "COM 4", the port chosen just above. The path is
        // typed, as the starting record sets no ports on offer.
        dialog->deviceList(3)->setEditText(QStringLiteral("/dev/ttyACM1"));
        QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
    });
    const DialogResult<PreferenceRecord> chosen = qtUi.preferenceDialog(start);
    // Stops the test on an empty result, since the lines below read through it.
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->portIndex, 3);
    EXPECT_EQ(chosen->rateIndex, 4);
    EXPECT_EQ(chosen->devices[3].device, QStringLiteral("/dev/ttyACM1"));
}

} // namespace
