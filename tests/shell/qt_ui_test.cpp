// The program's Ui: a modal box with the text, the caption "LUMETTA" unless one is given, and
// one OK button, over its parent; the yes/no question; the file and folder pickers and the print
// dialogs, answered by finding the modal dialog once it shows; the wait cursor.
#include "qt_ui.h"

#include "print_parameter_dialog.h"

#include "../support/next_dialog.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPainter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

// Answers modal dialogs from inside their own event loops: a test first queues a callback, through
// answerNextBox or onNextDialog, then makes the Ui call that blocks until the dialog closes. The
// callback copies what the dialog shows into the test's locals and closes it, and the checks on
// those copies run once the call has returned. The callback must therefore be queued before the
// call, and the locals it captures by reference must outlive it. A flag per dialog records that
// the callback found it. The filter texts and the wait cursor are checked without a dialog.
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
    // A zero timer fires once an event loop runs, and here that is the loop message() enters while
    // its box is up. Looking for the box directly would be too early, since it does not exist yet.
    QTimer::singleShot(0, [&seen] {
        // qobject_cast gives null both when no modal widget is up and when it is of another class;
        // seen.seen then stays false.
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
        // The click ends the box's loop and lets message() return, so it comes after the reading.
        // button() is null for a box without a standard OK button.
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
    // Default arguments and overloads follow the static type, so through Ui& the omitted caption
    // comes from what Ui declares, not from QtUi.
    static_cast<Ui&>(ui).message(QStringLiteral("No Connection !"));
    // Without a box the fields below would hold only their defaults, so the test stops here.
    ASSERT_TRUE(seen.seen);
    EXPECT_TRUE(seen.modal);
    EXPECT_EQ(seen.title, QStringLiteral("LUMETTA"));
    EXPECT_EQ(seen.text, QStringLiteral("No Connection !"));
    EXPECT_EQ(seen.buttons, 1);
    EXPECT_EQ(seen.parent, &window);

    // A fresh record, so that nothing read from the first box can pass for the second. The odd
    // spaces in the next texts are compared exactly: caption and text must arrive untrimmed.
    SeenBox other;
    answerNextBox(other);
    ui.message(QStringLiteral("Save Successfully  !"), QStringLiteral(" Saving  Total "));
    ASSERT_TRUE(other.seen);
    EXPECT_EQ(other.title, QStringLiteral(" Saving  Total "));
    EXPECT_EQ(other.text, QStringLiteral("Save Successfully  !"));
}

using test_support::onNextDialog;

TEST(QtUi, YesNoIsAModalQuestionCaptionedLumettaAnsweredByItsButtons) {
    QWidget window;
    QtUi ui(&window);
    for (const QMessageBox::StandardButton press : {QMessageBox::Yes, QMessageBox::No}) {
        bool seen = false;
        QString title;
        QString text;
        int buttons = 0;
        // The button to press is captured by value and the results by reference; the callback runs
        // within this pass, while askYesNo() blocks.
        onNextDialog<QMessageBox>(seen, [&, press](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            buttons = static_cast<int>(box->buttons().size());
            // button() finds standard buttons only, so the question has to be built with
            // QMessageBox's own Yes and No.
            box->button(press)->click();
        });
        const bool yes = static_cast<Ui&>(ui).askYesNo(QStringLiteral("Erase all images ?"));
        ASSERT_TRUE(seen);
        EXPECT_EQ(title, QStringLiteral("LUMETTA"));
        EXPECT_EQ(text, QStringLiteral("Erase all images ?"));
        EXPECT_EQ(buttons, 2);
        // Pressing Yes makes the right side true, so the answer must be true; pressing No makes
        // both false.
        EXPECT_EQ(yes, press == QMessageBox::Yes);
    }
}

// The question before work is lost: a warning captioned LUMETTA with the question's text and
// three buttons; each answers for itself, Escape for Cancel.
TEST(QtUi, UnsavedPhotosAsksSaveAllDiscardOrCancel) {
    QWidget window;
    QtUi ui(&window);
    UnsavedPhotosQuestion question;
    // The count and the text are set apart, and the box is expected to show the text as it stands.
    question.count = 2;
    question.text = QStringLiteral("2 photos have changes that are not saved.");
    struct Press {
        const char* button; // nullptr: Escape
        UnsavedPhotosAnswer answer;
    };
    for (const Press press : {Press{"saveAll", UnsavedPhotosAnswer::SaveAll},
                              Press{"discard", UnsavedPhotosAnswer::Discard},
                              Press{"cancel", UnsavedPhotosAnswer::Cancel},
                              Press{nullptr, UnsavedPhotosAnswer::Cancel}}) {
        bool seen = false;
        QString title;
        QString text;
        QStringList captions;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        onNextDialog<QMessageBox>(seen, [&, press](QMessageBox* box) {
            title = box->windowTitle();
            text = box->text();
            icon = box->icon();
            for (QAbstractButton* button : box->buttons()) {
                captions << button->text();
            }
            // QMessageBox arranges its buttons by the platform's layout, so the captions are
            // sorted and compared alphabetically rather than in screen order.
            captions.sort();
            if (press.button == nullptr) {
                // The key goes to the box itself, which has to turn it into its escape button; no
                // button is clicked here.
                QTest::keyClick(box, Qt::Key_Escape);
            } else {
                // The buttons are found by object name, not by caption, so these names are part of
                // what the dialog must keep: renaming one there means changing the table above.
                box->findChild<QPushButton*>(QLatin1String(press.button))->click();
            }
        });
        const UnsavedPhotosAnswer answer = static_cast<Ui&>(ui).unsavedPhotosDialog(question);
        ASSERT_TRUE(seen);
        EXPECT_EQ(title, QStringLiteral("LUMETTA"));
        EXPECT_EQ(text, question.text);
        EXPECT_EQ(icon, QMessageBox::Warning);
        EXPECT_EQ(captions, (QStringList{QStringLiteral("Cancel"), QStringLiteral("Discard"),
                                         QStringLiteral("Save All")}));
        // A failure names the row; the null pointer is spelled out as Escape.
        EXPECT_EQ(answer, press.answer) << (press.button != nullptr ? press.button : "Escape");
    }
}

TEST(QtUi, FilterTextsMatchEitherCase) {
    EXPECT_EQ(
        fileDialogFilter(FileFilter{QStringLiteral("Bitmap Files"), {QStringLiteral("*.bmp")}}),
        QStringLiteral("Bitmap Files (*.bmp *.BMP)"));
    // The lower-case form comes first whatever case was given: "*.JPG" becomes "*.jpg *.JPG".
    EXPECT_EQ(fileDialogFilter(FileFilter{QStringLiteral("Jpeg Files"),
                                          {QStringLiteral("*.JPG"), QStringLiteral("*.jpeg")}}),
              QStringLiteral("Jpeg Files (*.jpg *.JPG *.jpeg *.JPEG)"));
    // "*" is the same in both cases, so it is listed once and not doubled.
    EXPECT_EQ(fileDialogFilter(FileFilter{QStringLiteral("All Files"), {QStringLiteral("*")}}),
              QStringLiteral("All Files (*)"));
}

// The order matters to the save test, which refers to these by position: 0 is Bitmap, 1 is Jpeg.
const QList<FileFilter> kPictureFilters = {
    {QStringLiteral("Bitmap Files"), {QStringLiteral("*.bmp")}},
    {QStringLiteral("Jpeg Files"), {QStringLiteral("*.jpg")}},
};

TEST(QtUi, OpenFilePickerStartsInTheFolderWithTheFiltersAndReturnsThePickedFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // The file has to exist before it can be picked as one to open; its content plays no part, so
    // it stays empty.
    QFile file(folder.filePath(QStringLiteral("PHOTO.BMP")));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    QWidget window;
    QtUi ui(&window);
    const OpenFileRequest request{QStringLiteral("Open"), kPictureFilters, folder.path()};

    bool seen = false;
    QString title;
    QString directory;
    QStringList filters;
    onNextDialog<QFileDialog>(seen, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        directory = dialog->directory().absolutePath();
        filters = dialog->nameFilters();
        // A bare name is resolved against the dialog's current directory, so this also relies on
        // the picker having started in the folder.
        dialog->selectFile(QStringLiteral("PHOTO.BMP"));
        // QFileDialog declares accept() protected while QDialog has it public; the cast gives
        // access, and the virtual call still reaches QFileDialog's version.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept, which checks the name
    });
    const std::optional<QString> picked = ui.chooseOpenFile(request);
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Open"));
    EXPECT_EQ(directory, QDir(folder.path()).absolutePath());
    EXPECT_EQ(filters, (QStringList{QStringLiteral("Bitmap Files (*.bmp *.BMP)"),
                                    QStringLiteral("Jpeg Files (*.jpg *.JPG)")}));
    ASSERT_TRUE(picked.has_value());
    // Canonical paths resolve symbolic links, so a temporary folder reached through a link still
    // compares equal.
    EXPECT_EQ(QFileInfo(*picked).canonicalFilePath(), QFileInfo(file).canonicalFilePath());

    bool cancelled = false;
    // The second run closes the picker without a choice. The flag shows that the empty result came
    // from a dialog that was opened and rejected.
    onNextDialog<QFileDialog>(cancelled, [](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ui.chooseOpenFile(request).has_value());
    EXPECT_TRUE(cancelled);
}

TEST(QtUi, SaveFilePickerProposesTheNameAndFilterAndReturnsTheChosenOnes) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget window;
    QtUi ui(&window);
    SaveFileRequest request;
    request.title = QStringLiteral("Save As");
    request.filters = kPictureFilters;
    // Counts from 0 into the filters, so 1 proposes the Jpeg entry.
    request.filterIndex = 1;
    request.folder = folder.path();
    request.name = QStringLiteral("photo1.jpg");

    bool seen = false;
    QString proposedFilter;
    QStringList proposedFiles;
    bool confirmsOverwrite = false;
    onNextDialog<QFileDialog>(seen, [&](QFileDialog* dialog) {
        // The proposals are read before the selections below replace them.
        proposedFilter = dialog->selectedNameFilter();
        proposedFiles = dialog->selectedFiles();
        // The option is a negative one: unset means that Qt asks before a file is overwritten.
        confirmsOverwrite = !dialog->testOption(QFileDialog::DontConfirmOverwrite);
        // A change of filter in a saving dialog can replace the extension of the name, so the
        // filter is chosen first and the name set after it stands.
        dialog->selectNameFilter(dialog->nameFilters().constFirst());
        // No such file is in the new folder, so accept() has no overwriting to confirm and raises
        // no second box that would wait for an answer.
        dialog->selectFile(QStringLiteral("photo1.bmp"));
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept, which checks the name
    });
    const std::optional<ChosenFile> chosen = ui.chooseSaveFile(request);
    ASSERT_TRUE(seen);
    EXPECT_EQ(proposedFilter, QStringLiteral("Jpeg Files (*.jpg *.JPG)"));
    ASSERT_EQ(proposedFiles.size(), 1);
    EXPECT_EQ(QFileInfo(proposedFiles[0]).fileName(), QStringLiteral("photo1.jpg"));
    EXPECT_TRUE(confirmsOverwrite);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(QFileInfo(chosen->path).fileName(), QStringLiteral("photo1.bmp"));
    EXPECT_EQ(QFileInfo(chosen->path).absoluteDir(), QDir(folder.path()));
    // The request proposed 1 and the callback switched to the first filter, so 0 shows that the
    // index returned is the one selected at the end.
    EXPECT_EQ(chosen->filterIndex, 0);

    bool cancelled = false;
    onNextDialog<QFileDialog>(cancelled, [](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ui.chooseSaveFile(request).has_value());
    EXPECT_TRUE(cancelled);
}

TEST(QtUi, FolderPickerStartsInTheFolderAndReturnsIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget window;
    QtUi ui(&window);
    bool seen = false;
    QString title;
    bool directoriesOnly = false;
    onNextDialog<QFileDialog>(seen, [&](QFileDialog* dialog) {
        title = dialog->windowTitle();
        directoriesOnly = dialog->fileMode() == QFileDialog::Directory;
        // Nothing is selected first, so accepting has to give back the folder the picker started
        // in.
        static_cast<QDialog*>(dialog)->accept(); // QFileDialog's own accept, which checks the name
    });
    const std::optional<QString> picked =
        ui.chooseFolder(QStringLiteral("Save All"), folder.path());
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("Save All"));
    EXPECT_TRUE(directoriesOnly);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(QDir(*picked), QDir(folder.path()));

    bool cancelled = false;
    onNextDialog<QFileDialog>(cancelled, [](QFileDialog* dialog) { dialog->reject(); });
    EXPECT_FALSE(ui.chooseFolder(QStringLiteral("Save All"), folder.path()).has_value());
    EXPECT_TRUE(cancelled);
}

TEST(QtUi, WaitCursorIsTheApplicationsOverrideCursorWhileItLasts) {
    // No parent window is needed, because the override cursor belongs to the whole application.
    QtUi ui;
    // The override cursor is shared by the whole process, so one left over from elsewhere would
    // spoil the checks below.
    ASSERT_EQ(QApplication::overrideCursor(), nullptr);
    {
        WaitCursor outer(ui);
        ASSERT_NE(QApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        {
            WaitCursor inner(ui);
            EXPECT_EQ(QApplication::overrideCursor()->shape(), Qt::WaitCursor);
        }
        // The inner wait has ended here and must have undone only its own cursor, as the outer one
        // is still in scope.
        ASSERT_NE(QApplication::overrideCursor(), nullptr) << "the outer wait still shows";
    }
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

// ---- Printing

TEST(QtUi, PrintDialogRunsOnThePrinterWithItsPageRangeAndSaysWhetherToPrint) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    QWidget window;
    QtUi ui(&window);
    QPrinter printer(QPrinter::HighResolution);
    // Output to a PDF file in the temporary folder keeps the test independent of the printers
    // installed.
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(folder.filePath(QStringLiteral("job.pdf")));
    // The one-page range is set before the dialog opens; the callback then expects 1 as both its
    // smallest and largest page.
    printer.setFromTo(1, 1);
    // One printer serves both passes, so a cancelled dialog must leave it fit for the accepted
    // one.
    for (const bool ok : {false, true}) {
        bool seen = false;
        QPrinter* shown = nullptr;
        int minPage = 0;
        int maxPage = 0;
        QWidget* parent = nullptr;
        onNextDialog<QPrintDialog>(seen, [&, ok](QPrintDialog* dialog) {
            shown = dialog->printer();
            minPage = dialog->minPage();
            maxPage = dialog->maxPage();
            parent = dialog->parentWidget();
            ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(ui.printDialog(printer), ok);
        ASSERT_TRUE(seen);
        // The addresses are compared: the dialog must work on the caller's own printer, so that
        // what is set there reaches the caller.
        EXPECT_EQ(shown, &printer);
        EXPECT_EQ(minPage, 1);
        EXPECT_EQ(maxPage, 1);
        EXPECT_EQ(parent, &window);
    }
}

TEST(QtUi, PrintPreviewPaintsThePageThroughTheCallbackUntilClosed) {
    QWidget window;
    QtUi ui(&window);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Shared by two lambdas: the painting callback counts in it, and the dialog callback reads it.
    int paints = 0;
    bool seen = false;
    int paintsWhenShown = 0;
    onNextDialog<QPrintPreviewDialog>(seen, [&](QPrintPreviewDialog* preview) {
        // The count is taken before the preview is closed, so only painting done by then is
        // counted.
        paintsWhenShown = paints;
        preview->reject();
    });
    ui.printPreview(printer, [&paints](QPrinter& shown) {
        QPainter painter;
        // ASSERT_TRUE returns from this lambda only, not from the test; a failed begin() thus
        // leaves the page uncounted.
        ASSERT_TRUE(painter.begin(&shown));
        painter.fillRect(QRect(0, 0, 100, 100), Qt::black);
        painter.end();
        ++paints;
    });
    ASSERT_TRUE(seen);
    // At least one, not exactly one, since a preview may ask for its pages again, for instance on
    // a new layout.
    EXPECT_GE(paintsWhenShown, 1) << "the preview shows the page as it opens";
}

TEST(QtUi, PageSetupDialogRunsOnThePrinter) {
    QWidget window;
    QtUi ui(&window);
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    // Cancel first, then OK, on the same printer; the return value has to follow the button each
    // time.
    for (const bool ok : {false, true}) {
        bool seen = false;
        QPrinter* shown = nullptr;
        onNextDialog<QPageSetupDialog>(seen, [&, ok](QPageSetupDialog* dialog) {
            shown = dialog->printer();
            ok ? dialog->accept() : dialog->reject();
        });
        EXPECT_EQ(ui.pageSetupDialog(printer), ok);
        ASSERT_TRUE(seen);
        EXPECT_EQ(shown, &printer);
    }
}

TEST(QtUi, PrintParameterDialogOpensOnTheStoredSettingsAndReturnsWhatOkAccepted) {
    QWidget window;
    QtUi ui(&window);
    // The values differ from those entered below, so a dialog that merely handed the stored
    // settings back would fail.
    const PrintSettings stored{0.0f, 0.0f, PaperA4, 5};
    bool seen = false;
    QString title;
    bool positionChecked = false;
    onNextDialog<PrintParameterDialog>(seen, [&](PrintParameterDialog* dialog) {
        title = dialog->windowTitle();
        // Read before anything is changed, so it shows what the stored 5 selected.
        positionChecked = dialog->positionRadio(5)->isChecked();
        dialog->paperModeRadio(PaperOther)->click();
        dialog->topEdit()->setText(QStringLiteral("1.5"));
        // Typed without a decimal point, unlike the top margin; it must be read as 2.0.
        dialog->leftEdit()->setText(QStringLiteral("2"));
        dialog->accept();
    });
    const DialogResult<PrintSettings> chosen = ui.printParameterDialog(stored);
    ASSERT_TRUE(seen);
    EXPECT_EQ(title, QStringLiteral("PRINT PARAMETER"));
    EXPECT_TRUE(positionChecked);
    ASSERT_TRUE(chosen.has_value());
    EXPECT_EQ(chosen->printPaperMode, PaperOther);
    EXPECT_FLOAT_EQ(chosen->printTopMargin, 1.5f);
    EXPECT_FLOAT_EQ(chosen->printLeftMargin, 2.0f);

    bool cancelled = false;
    onNextDialog<PrintParameterDialog>(cancelled, [](PrintParameterDialog* dialog) {
        // A change is made before the dialog is rejected, so the empty result shows that
        // cancelling drops edits already made.
        dialog->paperModeRadio(PaperA6)->click();
        dialog->reject();
    });
    EXPECT_FALSE(ui.printParameterDialog(stored).has_value());
    EXPECT_TRUE(cancelled);
}

} // namespace
