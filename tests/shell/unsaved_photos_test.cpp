// The question before work is thrown away, through the real window against the virtual camera:
// a photo turned (resized, brightened, flipped) and not saved, then Exit, Load Index, Open or
// Delete All; each answer (Save All saves and goes on, Discard goes on, Cancel leaves everything
// as it was), the downloaded photo Delete All would leave nowhere else, and no question at all
// when nothing would be lost.
#include "command_ids.h"
#include "edit_dialogs.h"
#include "main_frame.h"
#include "photo_edit.h"
#include "qt_ui.h"
#include "save_all_dialog.h"
#include "shell_test_support.h"

#include "../support/next_dialog.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <ostream>

namespace {

QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

std::unique_ptr<CDibImage> readBitmap(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return nullptr;
    }
    auto image = std::make_unique<CDibImage>(file);
    return image->isEmpty() ? nullptr : std::move(image);
}

// A 64 x 48 BMP file at path, its bytes a gradient.
void writePicture(const QString& path) {
    CDibImage picture(64, 48, 24);
    auto* bits = static_cast<std::uint8_t*>(std::calloc(picture.pixelBytes(), 1));
    for (qsizetype k = 0; k < picture.pixelBytes(); ++k) {
        bits[k] = static_cast<std::uint8_t>(k * 7 % 251);
    }
    picture.adoptBits(bits);
    ASSERT_TRUE(picture.Save(path).ok());
}

const QString kChangedOne =
    QStringLiteral("1 photo has changes that are not saved (turned, resized or brightened).\n"
                   "Save it before going on?");
const QString kErasedOne =
    QStringLiteral("1 photo is saved nowhere else, and Delete All erases it in the camera.\n"
                   "Save it before going on?");

class UnsavedPhotosTest : public ShellTest {
protected:
    // Two photos listed, the first downloaded; the window back in the index view.
    CMainFrame& downloaded() {
        attachCamera({QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--modes"),
                      QStringLiteral("0,0")});
        CMainFrame& window = makeFrame();
        window.runCommand(CmdLoadIndex);
        EXPECT_EQ(window.store().photoCount, 2u) << ui.messages.join(" | ").toStdString();
        window.runCommand(CmdLoadImages);
        EXPECT_TRUE(window.store().records[0].downloaded) << ui.messages.join(" | ").toStdString();
        window.runCommand(CmdReturnToIndex);
        EXPECT_EQ(window.state().activeView, ViewIndex);
        return window;
    }
    // As downloaded(), with the first photo turned right.
    CMainFrame& turned() {
        CMainFrame& window = downloaded();
        window.runCommand(CmdTurnRight);
        EXPECT_EQ(window.store().records[0].quarterTurns, 1);
        EXPECT_EQ(window.store().records[0].width, 480);
        return window;
    }
    // What Save All is answered with: the folder "saved" of the test, BMP.
    SaveAllRecord saveAllInto() const {
        SaveAllRecord record;
        record.savePath = environment->filePath(QStringLiteral("saved"));
        record.savePrefix = QStringLiteral("kept_");
        record.saveFormat = SaveFormatBmp;
        return record;
    }
    QString savedFile(int number) const {
        return environment->filePath(
            QStringLiteral("saved/kept_%1.bmp").arg(number, 2, 10, QLatin1Char('0')));
    }
    QString pictureFile() {
        const QString path = environment->filePath(QStringLiteral("picture.bmp"));
        writePicture(path);
        return path;
    }
    // The erase has no answer: a ping after it is answered once the camera has taken it.
    bool cameraErased() {
        frame->runCommand(CmdPingPort);
        return camera->log().contains(QStringLiteral("erasing"));
    }
};

// ---- Each command, each answer

enum class Command { Exit, LoadIndex, Open, DeleteAll };

struct Case {
    const char* name;
    Command command;
    UnsavedPhotosAnswer answer;
};

void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class UnsavedPhotosAnswers : public UnsavedPhotosTest, public ::testing::WithParamInterface<Case> {
protected:
    // The answers the command needs after the question when it goes on.
    void prepareGoingOn(Command command) {
        if (command == Command::Open) {
            ui.answerOpenFile(pictureFile());
        } else if (command == Command::DeleteAll) {
            ui.answerEraseAll(true);
        }
    }
    void run(CMainFrame& window, Command command) {
        const int ids[] = {CmdExit, CmdLoadIndex, CmdOpen, CmdDeleteAll};
        window.runCommand(ids[static_cast<int>(command)]);
    }
    // Whether the command did what it does after the question.
    bool wentOn(CMainFrame& window, Command command) {
        const PhotoStore& store = window.store();
        switch (command) {
        case Command::Exit:
            return !window.isVisible();
        case Command::LoadIndex:
            // A fresh listing: the photo is no longer downloaded, nor turned.
            return store.photoCount == 2 && !store.records[0].downloaded &&
                   store.records[0].quarterTurns == 0;
        case Command::Open:
            return window.state().imageSource == SourceFile && store.photoCount == 1;
        case Command::DeleteAll:
            return store.photoCount == 0 && cameraErased();
        }
        return false;
    }
};

TEST_P(UnsavedPhotosAnswers, ATurnedPhotoIsAskedAboutOnceAndTheAnswerIsKept) {
    const Case c = GetParam();
    CMainFrame& window = turned();
    const QByteArray turnedFile = fileBytes(window.store().tempPath(0));
    ASSERT_FALSE(turnedFile.isEmpty());
    ui.calls.clear();
    ui.messages.clear();

    ui.answerUnsavedPhotos(c.answer);
    if (c.answer == UnsavedPhotosAnswer::SaveAll) {
        ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), saveAllInto());
    }
    if (c.answer != UnsavedPhotosAnswer::Cancel) {
        prepareGoingOn(c.command);
    }
    run(window, c.command);

    ASSERT_FALSE(ui.calls.empty());
    EXPECT_EQ(ui.calls.front().kind, QStringLiteral("unsaved photos"));
    ASSERT_EQ(ui.unsavedPhotosQuestions.size(), 1u);
    EXPECT_EQ(ui.unsavedPhotosQuestions[0].count, 1);
    EXPECT_EQ(ui.unsavedPhotosQuestions[0].text,
              c.command == Command::DeleteAll ? kErasedOne : kChangedOne);

    switch (c.answer) {
    case UnsavedPhotosAnswer::Cancel: {
        // Everything as it was: nothing else asked, the listing, the turn and the window kept.
        EXPECT_EQ(ui.calls.size(), 1u);
        EXPECT_TRUE(window.isVisible());
        const PhotoStore& store = window.store();
        EXPECT_EQ(store.photoCount, 2u);
        EXPECT_TRUE(store.records[0].downloaded);
        EXPECT_EQ(store.records[0].quarterTurns, 1);
        EXPECT_TRUE(store.records[0].unsavedChanges);
        EXPECT_EQ(window.state().imageSource, SourceCamera);
        EXPECT_EQ(fileBytes(store.tempPath(0)), turnedFile);
        EXPECT_FALSE(cameraErased());
        EXPECT_FALSE(QFileInfo::exists(environment->filePath(QStringLiteral("saved"))));
        // A second try asks again.
        ui.answerUnsavedPhotos(UnsavedPhotosAnswer::Cancel);
        run(window, c.command);
        EXPECT_EQ(ui.unsavedPhotosQuestions.size(), 2u);
        break;
    }
    case UnsavedPhotosAnswer::Discard:
        EXPECT_TRUE(wentOn(window, c.command));
        EXPECT_FALSE(QFileInfo::exists(environment->filePath(QStringLiteral("saved"))));
        break;
    case UnsavedPhotosAnswer::SaveAll:
        // The turned photo as its file held it, then the command as it always goes.
        EXPECT_EQ(fileBytes(savedFile(1)), turnedFile);
        EXPECT_FALSE(QFileInfo::exists(savedFile(2))); // never downloaded
        ASSERT_FALSE(ui.messages.isEmpty());
        EXPECT_EQ(ui.messages.front(), QStringLiteral("Total  images saved  :  1 "));
        EXPECT_TRUE(wentOn(window, c.command));
        break;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnsavedPhotosAnswers,
    ::testing::Values(Case{"ExitCancel", Command::Exit, UnsavedPhotosAnswer::Cancel},
                      Case{"ExitDiscard", Command::Exit, UnsavedPhotosAnswer::Discard},
                      Case{"ExitSaveAll", Command::Exit, UnsavedPhotosAnswer::SaveAll},
                      Case{"LoadIndexCancel", Command::LoadIndex, UnsavedPhotosAnswer::Cancel},
                      Case{"LoadIndexDiscard", Command::LoadIndex, UnsavedPhotosAnswer::Discard},
                      Case{"LoadIndexSaveAll", Command::LoadIndex, UnsavedPhotosAnswer::SaveAll},
                      Case{"OpenCancel", Command::Open, UnsavedPhotosAnswer::Cancel},
                      Case{"OpenDiscard", Command::Open, UnsavedPhotosAnswer::Discard},
                      Case{"OpenSaveAll", Command::Open, UnsavedPhotosAnswer::SaveAll},
                      Case{"DeleteAllCancel", Command::DeleteAll, UnsavedPhotosAnswer::Cancel},
                      Case{"DeleteAllDiscard", Command::DeleteAll, UnsavedPhotosAnswer::Discard},
                      Case{"DeleteAllSaveAll", Command::DeleteAll, UnsavedPhotosAnswer::SaveAll}),
    [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// ---- What counts as a change

struct EditCase {
    const char* name;
    // Prepares the dialog's answer, if any, and runs the edit in the photo view.
    void (*edit)(CMainFrame& window, test_support::ScriptedUi& ui);
    int width;
    int height;
};

void turnLeft(CMainFrame& window, test_support::ScriptedUi&) {
    window.runCommand(CmdTurnLeft);
}
void flipVertical(CMainFrame& window, test_support::ScriptedUi&) {
    window.runCommand(CmdFlipVertical);
}
void resizeTo320(CMainFrame& window, test_support::ScriptedUi& ui) {
    ui.answerDialog<ResizeRecord>(QStringLiteral("resize"), ResizeRecord{3});
    window.runCommand(CmdResize);
}
void brighten(CMainFrame& window, test_support::ScriptedUi& ui) {
    develop::BrightnessGammaSettings settings;
    settings.brightness = 40;
    ui.answerDialog<develop::BrightnessGammaSettings>(QStringLiteral("brightness & gamma"),
                                                      settings);
    window.runCommand(CmdBright);
}

void PrintTo(const EditCase& c, std::ostream* os) {
    *os << c.name;
}

class UnsavedPhotosEdits : public UnsavedPhotosTest,
                           public ::testing::WithParamInterface<EditCase> {};

// In the photo view, where a resize or a brightening lives only in memory: Exit asks, and Save
// All from the question saves the photo as the view shows it, and then the window closes.
TEST_P(UnsavedPhotosEdits, AnEditedPhotoInThePhotoViewIsSavedAsShownBeforeExit) {
    const EditCase c = GetParam();
    CMainFrame& window = downloaded();
    window.runCommand(CmdLoadImages); // the downloaded photo, shown again
    ASSERT_EQ(window.state().activeView, ViewPhoto);
    ASSERT_FALSE(window.store().records[0].unsavedChanges);
    c.edit(window, ui);
    ASSERT_TRUE(window.store().records[0].photoInMemory);
    const std::unique_ptr<CDibImage>& shown = window.store().records[0].photo;
    ASSERT_EQ(shown->width(), c.width);
    ASSERT_EQ(shown->height(), c.height);
    const QByteArray shownPixels(reinterpret_cast<const char*>(shown->bits),
                                 static_cast<qsizetype>(shown->pixelBytes()));

    ui.answerUnsavedPhotos(UnsavedPhotosAnswer::SaveAll);
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), saveAllInto());
    window.runCommand(CmdExit);

    ASSERT_EQ(ui.unsavedPhotosQuestions.size(), 1u);
    EXPECT_EQ(ui.unsavedPhotosQuestions[0].text, kChangedOne);
    const std::unique_ptr<CDibImage> saved = readBitmap(savedFile(1));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width(), c.width);
    EXPECT_EQ(saved->height(), c.height);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(saved->bits),
                         static_cast<qsizetype>(saved->pixelBytes())),
              shownPixels);
    EXPECT_FALSE(window.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Cases, UnsavedPhotosEdits,
                         ::testing::Values(EditCase{"TurnLeft", turnLeft, 480, 640},
                                           EditCase{"FlipVertical", flipVertical, 640, 480},
                                           EditCase{"Resize", resizeTo320, 320, 240},
                                           EditCase{"Bright", brighten, 640, 480}),
                         [](const ::testing::TestParamInfo<EditCase>& info) {
                             return std::string(info.param.name);
                         });

// ---- Nothing asked when nothing would be lost

TEST_F(UnsavedPhotosTest, DownloadedPhotosTheCameraStillHoldsAreNotAskedAbout) {
    CMainFrame& window = downloaded();
    // Load Index and Open replace photos the camera still holds: no question (the script has
    // no answer for one, so a question would fail the test).
    window.runCommand(CmdLoadIndex);
    EXPECT_EQ(window.store().photoCount, 2u);
    window.runCommand(CmdLoadImages);
    ui.answerOpenFile(pictureFile());
    window.runCommand(CmdOpen);
    EXPECT_EQ(window.state().imageSource, SourceFile);
    EXPECT_TRUE(ui.unsavedPhotosQuestions.empty());
    window.runCommand(CmdExit);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.unsavedPhotosQuestions.empty());
}

TEST_F(UnsavedPhotosTest, AnIndexWithNothingDownloadedGoesStraightToTheEraseWarning) {
    attachCamera({QStringLiteral("--count"), QStringLiteral("3")});
    CMainFrame& window = makeFrame();
    window.runCommand(CmdLoadIndex);
    ASSERT_EQ(window.store().photoCount, 3u);
    ui.answerEraseAll(true);
    window.runCommand(CmdDeleteAll);
    EXPECT_TRUE(ui.unsavedPhotosQuestions.empty());
    EXPECT_EQ(window.store().photoCount, 0u);
    EXPECT_TRUE(cameraErased());
    // After Delete All nothing is listed, so Exit has nothing to ask about.
    window.runCommand(CmdExit);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.unsavedPhotosQuestions.empty());
}

TEST_F(UnsavedPhotosTest, APhotoSavedSinceItsLastChangeIsNotAskedAbout) {
    CMainFrame& window = turned();
    window.runCommand(CmdLoadImages); // the photo view, where Save is
    window.runCommand(CmdSave);
    EXPECT_EQ(ui.messages.back(), QStringLiteral("Save Successfully  !"));
    EXPECT_FALSE(window.store().records[0].unsavedChanges);
    window.runCommand(CmdReturnToIndex);
    // Saved, so not lost with the camera's copy either.
    ui.answerEraseAll(false);
    window.runCommand(CmdDeleteAll);
    window.runCommand(CmdExit);
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(ui.unsavedPhotosQuestions.empty());
}

// ---- The other ways

TEST_F(UnsavedPhotosTest, TwoTurnedPhotosAreNamedAsTwoAndTheCloseBoxAsksAsExitDoes) {
    CMainFrame& window = turned();
    window.store().currentIndex = 1;
    window.store().records[0].selected = false;
    window.store().records[1].selected = true;
    window.runCommand(CmdLoadImages);
    window.runCommand(CmdTurn180);
    ASSERT_TRUE(window.store().records[1].unsavedChanges);

    ui.answerUnsavedPhotos(UnsavedPhotosAnswer::Cancel);
    EXPECT_FALSE(window.close());
    ASSERT_EQ(ui.unsavedPhotosQuestions.size(), 1u);
    EXPECT_EQ(ui.unsavedPhotosQuestions[0].count, 2);
    EXPECT_EQ(ui.unsavedPhotosQuestions[0].text,
              QStringLiteral("2 photos have changes that are not saved (turned, resized or "
                             "brightened).\nSave them before going on?"));
    EXPECT_TRUE(window.isVisible());

    // A termination signal's close asks nothing.
    window.closeWithoutQuestion();
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(ui.unsavedPhotosQuestions.size(), 1u);
}

TEST_F(UnsavedPhotosTest, SaveAllCancelledInItsDialogKeepsEverything) {
    CMainFrame& window = turned();
    ui.answerUnsavedPhotos(UnsavedPhotosAnswer::SaveAll);
    ui.answerDialog<SaveAllRecord>(QStringLiteral("save all"), std::nullopt);
    window.runCommand(CmdLoadIndex);
    EXPECT_EQ(window.store().records[0].quarterTurns, 1);
    EXPECT_TRUE(window.store().records[0].downloaded);
    EXPECT_TRUE(window.store().records[0].unsavedChanges);
}

TEST_F(UnsavedPhotosTest, AChangedOpenedFileIsSavedIntoImgBeforeTheNextOpen) {
    ShellTest::makeFrame();
    CMainFrame& window = *frame;
    const QString first = pictureFile();
    ui.answerOpenFile(first);
    window.runCommand(CmdOpen);
    ASSERT_EQ(window.state().imageSource, SourceFile);
    window.runCommand(CmdTurnRight);
    ASSERT_TRUE(window.store().records[0].unsavedChanges);
    const std::unique_ptr<CDibImage>& shown = window.store().records[0].photo;
    const QByteArray turnedPixels(reinterpret_cast<const char*>(shown->bits),
                                  static_cast<qsizetype>(shown->pixelBytes()));

    // Save All of an opened file is its Save: into IMG under its own name.
    ui.answerUnsavedPhotos(UnsavedPhotosAnswer::SaveAll);
    const QString second = environment->filePath(QStringLiteral("second.bmp"));
    writePicture(second);
    ui.answerOpenFile(second);
    window.runCommand(CmdOpen);

    ASSERT_EQ(ui.unsavedPhotosQuestions.size(), 1u);
    EXPECT_EQ(ui.unsavedPhotosQuestions[0].text, kChangedOne);
    EXPECT_EQ(ui.messages, QStringList{QStringLiteral("Save Successfully  !")});
    const std::unique_ptr<CDibImage> saved =
        readBitmap(environment->filePath(QStringLiteral("IMG/picture.bmp")));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->width(), 48);
    EXPECT_EQ(saved->height(), 64);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(saved->bits),
                         static_cast<qsizetype>(saved->pixelBytes())),
              turnedPixels);
    EXPECT_EQ(window.store().records[0].tempName, QStringLiteral("second.bmp"));
    EXPECT_FALSE(window.store().records[0].unsavedChanges);
}

TEST_F(UnsavedPhotosTest, AFileDroppedOnTheWindowAsksToo) {
    CMainFrame& window = turned();
    ui.answerUnsavedPhotos(UnsavedPhotosAnswer::Cancel);
    EXPECT_FALSE(window.openFile(pictureFile()));
    EXPECT_EQ(ui.unsavedPhotosQuestions.size(), 1u);
    EXPECT_EQ(window.state().imageSource, SourceCamera);
    EXPECT_EQ(window.store().records[0].quarterTurns, 1);
}

// ---- The program's own question box, in the window as a user meets it

// The window runs with the program's Ui (the Qt message boxes and dialogs), so the question is
// the real box, answered by a click on its button; the commands come from the window's own key
// and menu item.
class UnsavedPhotosBoxTest : public UnsavedPhotosTest {
protected:
    // The window goes before the Ui it holds.
    ~UnsavedPhotosBoxTest() override { frame.reset(); }

    // The camera logs every request it gets.
    CMainFrame& realWindow() {
        attachCamera({QStringLiteral("--count"), QStringLiteral("2"), QStringLiteral("--modes"),
                      QStringLiteral("0,0"), QStringLiteral("--verbose")});
        MainFrameOptions options;
        options.showSplash = false;
        frame = std::make_unique<CMainFrame>(qtUi, sound, options);
        qtUi.setParent(frame.get());
        frame->show();
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        frame->runCommand(CmdLoadIndex);
        frame->runCommand(CmdLoadImages);
        frame->runCommand(CmdReturnToIndex);
        EXPECT_TRUE(frame->store().records[0].downloaded);
        // The transfer window has come and gone: the keys go to the main window again.
        frame->activateWindow();
        QApplication::setActiveWindow(frame.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(frame.get()));
        return *frame;
    }
    // The File menu's Exit item.
    QAction* exitItem() { return frame->commandAction(CmdExit); }
    // Clicks `button` (its object name) on the question box the next step shows; `text` gets
    // the box's text.
    void answerBox(bool& seen, QString& text, const char* button) {
        test_support::onNextDialog<QMessageBox>(seen, [&text, button](QMessageBox* box) {
            text = box->text();
            auto* pressed = box->findChild<QPushButton*>(QLatin1String(button));
            ASSERT_NE(pressed, nullptr) << button;
            QTest::mouseClick(pressed, Qt::LeftButton);
        });
    }

    QtUi qtUi;
};

TEST_F(UnsavedPhotosBoxTest, CancelOnTheBoxAfterF6KeepsTheTurnedPhotoAndDiscardOnExitCloses) {
    CMainFrame& window = realWindow();
    window.runCommand(CmdTurnRight);
    ASSERT_TRUE(window.store().records[0].unsavedChanges);
    const QByteArray turnedFile = fileBytes(window.store().tempPath(0));

    ASSERT_TRUE(window.isCommandEnabled(CmdLoadIndex));
    bool seen = false;
    QString text;
    answerBox(seen, text, "cancel");
    QTest::keyClick(&window, Qt::Key_F6);
    EXPECT_TRUE(seen);
    EXPECT_EQ(text, kChangedOne);
    // Cancel: the listing, the turn and its file as they were, the camera not asked.
    const PhotoStore& store = window.store();
    EXPECT_EQ(store.photoCount, 2u);
    EXPECT_TRUE(store.records[0].downloaded);
    EXPECT_EQ(store.records[0].quarterTurns, 1);
    EXPECT_TRUE(store.records[0].unsavedChanges);
    EXPECT_EQ(fileBytes(store.tempPath(0)), turnedFile);
    EXPECT_TRUE(window.isVisible());

    QAction* exit = exitItem();
    ASSERT_NE(exit, nullptr);
    seen = false;
    answerBox(seen, text, "cancel");
    exit->trigger();
    EXPECT_TRUE(seen);
    EXPECT_TRUE(window.isVisible());

    seen = false;
    answerBox(seen, text, "discard");
    exit->trigger();
    EXPECT_TRUE(seen);
    EXPECT_FALSE(window.isVisible());
}

// Save All on the box: the program's Save All dialog, filled in and accepted, saves the turned
// photo, its count box is confirmed, and then Load Index goes on with a fresh listing.
TEST_F(UnsavedPhotosBoxTest, SaveAllOnTheBoxSavesThroughTheSaveAllDialogAndF6GoesOn) {
    CMainFrame& window = realWindow();
    window.runCommand(CmdTurnRight);
    const QByteArray turnedFile = fileBytes(window.store().tempPath(0));
    ASSERT_FALSE(turnedFile.isEmpty());
    const QString folder = environment->filePath(QStringLiteral("saved"));

    bool asked = false;
    bool dialogShown = false;
    bool countShown = false;
    QString countText;
    test_support::onNextDialog<QMessageBox>(asked, [&](QMessageBox* box) {
        test_support::onNextDialog<CSaveAllDialog>(dialogShown, [&](CSaveAllDialog* dialog) {
            dialog->pathEdit()->setText(folder);
            dialog->prefixEdit()->setText(QStringLiteral("kept_"));
            dialog->bmpButton()->setChecked(true);
            test_support::onNextDialog<QMessageBox>(countShown, [&](QMessageBox* count) {
                countText = count->text();
                count->accept();
            });
            QTest::mouseClick(dialog->okButton(), Qt::LeftButton);
        });
        QTest::mouseClick(box->findChild<QPushButton*>(QStringLiteral("saveAll")), Qt::LeftButton);
    });
    QTest::keyClick(&window, Qt::Key_F6);

    EXPECT_TRUE(asked);
    EXPECT_TRUE(dialogShown);
    EXPECT_TRUE(countShown);
    EXPECT_TRUE(countText.contains(QStringLiteral("1"))) << countText.toStdString();
    EXPECT_EQ(fileBytes(folder + QStringLiteral("/kept_01.bmp")), turnedFile);
    // Load Index went on: a fresh listing, nothing downloaded or turned.
    const PhotoStore& store = window.store();
    EXPECT_EQ(store.photoCount, 2u);
    EXPECT_FALSE(store.records[0].downloaded);
    EXPECT_EQ(store.records[0].quarterTurns, 0);
}

// A termination signal closes the window without the question (closeWithoutQuestion is what the
// signal runs): while the box is open it goes as Cancel would, so F6's Load Index does not run,
// and the window closes, also when the box was Exit's own.
TEST_F(UnsavedPhotosBoxTest, ASignalWhileTheBoxIsOpenClosesTheWindowAndTheCommandStops) {
    for (const bool fromExit : {false, true}) {
        SCOPED_TRACE(fromExit ? "Exit" : "F6");
        CMainFrame& window = realWindow();
        window.runCommand(CmdTurnRight);
        bool seen = false;
        test_support::onNextDialog<QMessageBox>(
            seen, [&window](QMessageBox*) { window.closeWithoutQuestion(); });
        if (fromExit) {
            exitItem()->trigger();
        } else {
            QTest::keyClick(&window, Qt::Key_F6);
        }
        EXPECT_TRUE(seen);
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        EXPECT_FALSE(window.isVisible());
        // Load Index did not run: the camera was asked for its index once, by realWindow().
        EXPECT_EQ(camera->log().count(QStringLiteral("index of 2 photos")), 1)
            << camera->log().toStdString();
        frame.reset();
        camera.reset();
    }
}

TEST_F(UnsavedPhotosBoxTest, NothingChangedExitClosesWithoutABox) {
    CMainFrame& window = realWindow();
    bool seen = false;
    QString text;
    answerBox(seen, text, "discard");
    QAction* exit = exitItem();
    ASSERT_NE(exit, nullptr);
    exit->trigger();
    // Long enough for a box to have shown; the answer's timer runs while its locals live.
    QTest::qWait(50);
    EXPECT_FALSE(seen) << text.toStdString();
    EXPECT_FALSE(window.isVisible());
}

} // namespace
