// The program's Ui: modal message boxes and questions, caption "LUMETTA" unless a command names
// another, the file and folder pickers and the print dialogs, over the main window; the wait
// cursor as the application's override cursor.
#ifndef LUMETTA_QT_UI_H
#define LUMETTA_QT_UI_H

#include "ui.h"

#include <QPointer>
#include <QWidget>

class QtUi final : public Ui {
public:
    // The boxes belong to parent, or to the active window while parent is null: centred over it
    // on X11, placed by the compositor on Wayland.
    explicit QtUi(QWidget* parent = nullptr) : parent_(parent) {}
    void setParent(QWidget* parent) { parent_ = parent; }

    void message(const QString& text, const QString& caption) override;
    bool askYesNo(const QString& text, const QString& caption) override;
    std::optional<QString> chooseOpenFile(const OpenFileRequest& request) override;
    std::optional<ChosenFile> chooseSaveFile(const SaveFileRequest& request) override;
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override;
    void beginWaitCursor() override;
    void endWaitCursor() override;
    DialogResult<ResizeRecord> resizeDialog(const ResizeRecord& start) override;
    DialogResult<develop::BrightnessGammaSettings>
    brightnessGammaDialog(const BrightnessGammaRequest& request) override;

    // ---- File commands
    void information(const QString& text, const QString& caption) override;
    DialogResult<SaveAllRecord> saveAllDialog(const SaveAllRecord& start) override;

    // Printing: QPrintDialog, QPrintPreviewDialog, QPageSetupDialog and PrintParameterDialog,
    // each modal over the parent.
    bool printDialog(QPrinter& printer) override;
    void printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override;
    bool pageSetupDialog(QPrinter& printer) override;
    DialogResult<PrintSettings> printParameterDialog(const PrintSettings& stored) override;

    // The settings and camera dialogs (settings_dialogs.h), each modal over the parent.
    DialogResult<OptionsRecord> optionsDialog(const OptionsRecord& start) override;
    DialogResult<PreferenceRecord> preferenceDialog(const PreferenceRecord& start) override;
    void aboutDialog(const AboutRecord& about) override;
    void exposureDialog(const std::function<bool(int level)>& set) override;
    bool eraseAllDialog() override;

    // The question before a command that would lose photos: a warning box with "Save All"
    // (the default), "Discard" and "Cancel" (also Escape and the close box).
    UnsavedPhotosAnswer unsavedPhotosDialog(const UnsavedPhotosQuestion& question) override;

private:
    QWidget* dialogParent() const;

    QPointer<QWidget> parent_;
};

// A filter as a file dialog shows it, each pattern in lower and upper case so that the dialog
// matches either: "Bitmap Files (*.bmp *.BMP)".
QString fileDialogFilter(const FileFilter& filter);

#endif
