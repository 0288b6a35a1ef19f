// The program's Ui.
#include "qt_ui.h"

#include "edit_dialog_forms.h"
#include "print_parameter_dialog.h"
#include "save_all_dialog.h"
#include "settings_dialogs.h"
#include "string_table.h"

#include <QApplication>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace {

// Every program dialog is shown the same way: its form is made over the dialog's parent, runs
// modally, and on OK hands back the record it edited (its record()); Cancel gives std::nullopt.
template <typename Form, typename... Args>
auto confirmedRecord(Args&&... args) -> DialogResult<decltype(std::declval<Form&>().record())> {
    // The form is a local object, so it is destroyed on return, before its Qt parent could delete
    // it. Its record is therefore read while the form still exists, after exec has ended.
    Form form(std::forward<Args>(args)...);
    if (form.exec() != QDialog::Accepted) {
        return std::nullopt;
    }
    return form.record();
}

// Gives one text per filter in the same order, so an index into the result is also an index into
// filters; chooseSaveFile depends on this in both directions.
QStringList dialogFilters(const QList<FileFilter>& filters) {
    QStringList texts;
    for (const FileFilter& filter : filters) {
        texts << fileDialogFilter(filter);
    }
    return texts;
}

} // namespace

QString fileDialogFilter(const FileFilter& filter) {
    QStringList patterns;
    for (const QString& pattern : filter.patterns) {
        // Both cases are listed because file names may be matched with regard to case: "*.bmp"
        // becomes "*.bmp *.BMP". A pattern without letters, such as "*", is the same in both and
        // is listed once.
        for (const QString& form : {pattern.toLower(), pattern.toUpper()}) {
            if (!patterns.contains(form)) {
                patterns << form;
            }
        }
    }
    // Giving both texts to one arg call fills the markers in a single pass, so a "%2" inside the
    // filter's name would not be taken for a marker.
    return QStringLiteral("%1 (%2)").arg(filter.name, patterns.join(QLatin1Char(' ')));
}

// With no parent set, the active window is used. That can be null as well, and Qt then shows the
// dialog as a window without a parent.
QWidget* QtUi::dialogParent() const {
    return parent_ != nullptr ? parent_.data() : QApplication::activeWindow();
}

void QtUi::message(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::NoIcon, caption, text, QMessageBox::Ok, dialogParent());
    // Otherwise Qt guesses the format from the text, and a message with markup-like characters
    // could be shown as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

bool QtUi::askYesNo(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Question, caption, text, QMessageBox::Yes | QMessageBox::No,
                    dialogParent());
    box.setTextFormat(Qt::PlainText);
    // Enter answers Yes, while Escape and the close box answer No.
    box.setDefaultButton(QMessageBox::Yes);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

// An empty folder in the request starts the dialog in the current directory. Cancel gives
// std::nullopt.
std::optional<QString> QtUi::chooseOpenFile(const OpenFileRequest& request) {
    QFileDialog dialog(dialogParent(), request.title,
                       request.folder.isEmpty() ? QDir::currentPath() : request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilters(dialogFilters(request.filters));
    // The list is tested as well as the result, because constFirst needs at least one entry.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

std::optional<ChosenFile> QtUi::chooseSaveFile(const SaveFileRequest& request) {
    QFileDialog dialog(dialogParent(), request.title,
                       request.folder.isEmpty() ? QDir::currentPath() : request.folder);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    // The Qt option is a negative one, so the flag is inverted. With confirmOverwrite false the
    // dialog returns the name of an existing file without asking.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.confirmOverwrite);
    const QStringList filters = dialogFilters(request.filters);
    dialog.setNameFilters(filters);
    // An index outside the filters leaves the dialog on the filter it picks itself.
    if (request.filterIndex >= 0 && request.filterIndex < filters.size()) {
        dialog.selectNameFilter(filters[request.filterIndex]);
    }
    // A proposed name that is a pattern ("*.BMP") only repeats the filter: the name field
    // starts empty rather than offering a file called "*.BMP".
    if (!request.name.isEmpty() && !request.name.contains(QLatin1Char('*'))) {
        dialog.selectFile(request.name);
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    ChosenFile chosen;
    chosen.path = dialog.selectedFiles().constFirst();
    // indexOf gives -1 when the selected text is not in the list, and max turns that into 0, the
    // first filter. Of two filters with the same text, the earlier index is reported.
    chosen.filterIndex =
        std::max(0, static_cast<int>(filters.indexOf(dialog.selectedNameFilter())));
    return chosen;
}

std::optional<QString> QtUi::chooseFolder(const QString& title, const QString& start) {
    QFileDialog dialog(dialogParent(), title, start.isEmpty() ? QDir::currentPath() : start);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt honours this option only in Directory mode, so it goes together with the file mode set
    // above.
    dialog.setOption(QFileDialog::ShowDirsOnly, true);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    return dialog.selectedFiles().constFirst();
}

// Qt keeps override cursors on a stack, so each call needs one endWaitCursor. With nested pairs
// the wait cursor stays until the outermost one ends.
void QtUi::beginWaitCursor() {
    QApplication::setOverrideCursor(Qt::WaitCursor);
}

void QtUi::endWaitCursor() {
    QApplication::restoreOverrideCursor();
}

bool QtUi::printDialog(QPrinter& printer) {
    QPrintDialog dialog(&printer, dialogParent());
    // A page range is offered only if the printer already carries one; a fromPage of 0 means that
    // none is set. A printer set to pages 1 to 5 limits the user's choice to those pages.
    if (printer.fromPage() > 0 && printer.toPage() >= printer.fromPage()) {
        dialog.setMinMax(printer.fromPage(), printer.toPage());
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    }
    return dialog.exec() == QDialog::Accepted;
}

void QtUi::printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    QPrintPreviewDialog preview(&printer, dialogParent());
    // The preview asks for its pages again when, for example, the page layout changes, so paint
    // can run several times and has to draw everything each time. It is captured by reference,
    // which holds because exec does not return until the preview is closed.
    QObject::connect(&preview, &QPrintPreviewDialog::paintRequested, &preview,
                     [&paint](QPrinter* shown) {
                         if (shown != nullptr) {
                             paint(*shown);
                         }
                     });
    preview.exec();
}

bool QtUi::pageSetupDialog(QPrinter& printer) {
    QPageSetupDialog dialog(&printer, dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

DialogResult<PrintSettings> QtUi::printParameterDialog(const PrintSettings& stored) {
    return confirmedRecord<PrintParameterDialog>(stored, dialogParent());
}

// ---- File commands

void QtUi::information(const QString& text, const QString& caption) {
    QMessageBox box(QMessageBox::Information, caption, text, QMessageBox::Ok, dialogParent());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// Passes this object as the form's Ui, so the messages and the folder choice that the form asks
// for come back through the methods above.
DialogResult<SaveAllRecord> QtUi::saveAllDialog(const SaveAllRecord& start) {
    return confirmedRecord<CSaveAllDialog>(start, *this, dialogParent());
}

// ---- Work that would be lost

UnsavedPhotosAnswer QtUi::unsavedPhotosDialog(const UnsavedPhotosQuestion& question) {
    QMessageBox box(QMessageBox::Warning, QString::fromLatin1(strings::kProgramTitle),
                    question.text, QMessageBox::NoButton, dialogParent());
    box.setTextFormat(Qt::PlainText);
    QPushButton* saveAll =
        box.addButton(QString::fromLatin1(strings::kButtonSaveAll), QMessageBox::AcceptRole);
    QPushButton* discard =
        box.addButton(QString::fromLatin1(strings::kButtonDiscard), QMessageBox::DestructiveRole);
    QPushButton* cancel =
        box.addButton(QString::fromLatin1(strings::kButtonCancel), QMessageBox::RejectRole);
    // The object names identify the buttons independently of their captions.
    saveAll->setObjectName(QStringLiteral("saveAll"));
    discard->setObjectName(QStringLiteral("discard"));
    cancel->setObjectName(QStringLiteral("cancel"));
    // Enter saves; Escape and the close box stay.
    box.setDefaultButton(saveAll);
    box.setEscapeButton(cancel);
    box.exec();
    // With buttons added by text, the value exec returns does not identify the choice, so the
    // clicked button is compared instead. Whatever is neither Save All nor Discard counts as
    // Cancel, the answer that loses nothing.
    if (box.clickedButton() == saveAll) {
        return UnsavedPhotosAnswer::SaveAll;
    }
    if (box.clickedButton() == discard) {
        return UnsavedPhotosAnswer::Discard;
    }
    return UnsavedPhotosAnswer::Cancel;
}

DialogResult<OptionsRecord> QtUi::optionsDialog(const OptionsRecord& start) {
    return confirmedRecord<OptionsDialog>(start, dialogParent());
}

DialogResult<PreferenceRecord> QtUi::preferenceDialog(const PreferenceRecord& start) {
    return confirmedRecord<PreferenceDialog>(start, dialogParent());
}

void QtUi::aboutDialog(const AboutRecord& about) {
    AboutDialog dialog(about, dialogParent());
    dialog.exec();
}

void QtUi::exposureDialog(const std::function<bool(int level)>& set) {
    ExposureDialog dialog(set, dialogParent());
    dialog.exec();
}

bool QtUi::eraseAllDialog() {
    EraseAllDialog dialog(dialogParent());
    return dialog.exec() == QDialog::Accepted;
}

// OK without a change still returns a record, so a result does not mean that the choice differs
// from start; only a comparison can tell.
DialogResult<ResizeRecord> QtUi::resizeDialog(const ResizeRecord& start) {
    return confirmedRecord<ResizeForm>(start, dialogParent());
}

DialogResult<develop::BrightnessGammaSettings>
QtUi::brightnessGammaDialog(const BrightnessGammaRequest& request) {
    return confirmedRecord<BrightnessGammaForm>(request, dialogParent());
}
