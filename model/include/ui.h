// How commands reach the user: message boxes, questions, the file and folder pickers, the wait
// cursor and the results of the program's modal dialogs. The program implements it with Qt
// widgets (QtUi); lumetta-cli on a terminal, where it asks nothing; tests with a script of
// prepared answers (tests/support/scripted_ui.h), so that every command runs without a display.
//
// A program dialog is one call that takes the record the dialog starts from and returns the
// record the user confirmed, or std::nullopt when the user cancelled (DialogResult below):
//
//     virtual DialogResult<ResizeRecord> resizeDialog(const ResizeRecord& start) = 0;
//
// The record is a plain value type (what the user chose, nothing of the widgets); the rules
// between the dialog's controls are plain functions over it, tested without a display; both
// live in the model's dialogs/ folder. A step that reaches beyond the record (storing a port's
// device, asking the system for its serial ports, sending a level to the camera) stays above,
// in the layer that owns that part (shell's settings_devices.h for Preference and Bulb Mode).
// Adding a dialog means: its record type and rules there, one such call here, its Qt form
// (which only edits the record and hands it back as record())
// shown by QtUi's one helper for record dialogs, its cancel in UnattendedUi (unattended_ui.h,
// for lumetta-cli and the benchmarks), and one answer entry in ScriptedUi. The dialogs come with
// the commands that show them; none is declared before its command is built.
#ifndef LUMETTA_UI_H
#define LUMETTA_UI_H

#include "edit_dialogs.h"
#include "print_settings.h"
#include "save_all_record.h"
#include "settings_records.h"
#include "unsaved_photos.h"
#include "user_messages.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// The printer the print commands keep for the program's run (Qt PrintSupport). Only named here:
// the Ui hands it to the platform's print dialogs, and this layer never draws on it.
class QPrinter;

// The record a program dialog returns, or std::nullopt for Cancel.
template <typename Record> using DialogResult = std::optional<Record>;

// One file type of a picker: "Bitmap Files" with the patterns {"*.bmp"}. The pickers match the
// patterns in either case, so "*.bmp" also shows PHOTO.BMP.
struct FileFilter {
    QString name;
    QStringList patterns;
};

struct OpenFileRequest {
    QString title;
    QList<FileFilter> filters;
    // The folder the picker starts in; empty for the current folder.
    QString folder;
};

struct SaveFileRequest {
    QString title;
    QList<FileFilter> filters;
    // The filter chosen at first, an index into filters.
    int filterIndex = 0;
    // The folder the picker starts in (empty for the current folder) and the name it proposes.
    QString folder;
    QString name;
    // Ask before replacing a file that exists.
    bool confirmOverwrite = true;
};

struct ChosenFile {
    QString path;
    // The filter chosen when the user confirmed, an index into the request's filters.
    int filterIndex = 0;
};

class Ui : public UserMessages {
public:
    // message(): a modal message box with an OK button (user_messages.h).
    // A modal question with Yes and No buttons: true for Yes.
    virtual bool askYesNo(const QString& text,
                          const QString& caption = QStringLiteral("LUMETTA")) = 0;

    // The path of an existing file the user picked, or std::nullopt for Cancel.
    virtual std::optional<QString> chooseOpenFile(const OpenFileRequest& request) = 0;
    // The path the user chose to save to, with the filter chosen, or std::nullopt for Cancel
    // (also when the user declined to replace an existing file).
    virtual std::optional<ChosenFile> chooseSaveFile(const SaveFileRequest& request) = 0;
    // The folder the user picked, starting in `start` (the current folder when empty), or
    // std::nullopt for Cancel.
    virtual std::optional<QString> chooseFolder(const QString& title, const QString& start) = 0;

    // The wait cursor over the whole program, from begin to the matching end; calls nest.
    // WaitCursor below pairs them.
    virtual void beginWaitCursor() = 0;
    virtual void endWaitCursor() = 0;

    // ---- Printing (the print commands)

    // The platform's print dialog on `printer`, limited to the pages printer.fromPage() to
    // printer.toPage() when they are set: true when the user chose to print (the printer then
    // holds what the user chose), false for Cancel (the printer is left as it was).
    virtual bool printDialog(QPrinter& printer) = 0;
    // The print preview of one job on `printer`: the preview calls `paint` to draw the page
    // onto the printer it hands it (as often as it needs), and may print from there. Returns
    // when the user closes the preview.
    virtual void printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) = 0;
    // Print Setup: the platform's page-setup dialog on `printer`: true when the user confirmed
    // (the printer then holds the new page), false for Cancel.
    virtual bool pageSetupDialog(QPrinter& printer) = 0;
    // The "PRINT PARAMETER" dialog, opening on `stored`: the four settings OK accepted.
    virtual DialogResult<PrintSettings> printParameterDialog(const PrintSettings& stored) = 0;

    // ---- The settings and camera dialogs (SettingsCommands)

    // " Options", opening on `start`: the choices OK accepted, or std::nullopt for Cancel.
    virtual DialogResult<OptionsRecord> optionsDialog(const OptionsRecord& start) = 0;
    // "  Option", opening on `start`: the port, the rate (unchanged: its list is disabled) and
    // the devices OK accepted, or std::nullopt for Cancel.
    virtual DialogResult<PreferenceRecord> preferenceDialog(const PreferenceRecord& start) = 0;
    // "About  Lumetta", until the user closes it.
    virtual void aboutDialog(const AboutRecord& about) = 0;
    // "  Set  Exposure  Time", its level starting at 1. Each SET runs `set` with the level
    // shown, which shows its own message and returns true when the dialog is to close; Cancel
    // closes it without a call.
    virtual void exposureDialog(const std::function<bool(int level)>& set) = 0;
    // "Erase All Image" with its warning: true for OK, false for Cancel.
    virtual bool eraseAllDialog() = 0;

    // ---- Photo edit dialogs (edit_dialogs.h)
    // " Resize Image": the size chosen, starting from `start`.
    virtual DialogResult<ResizeRecord> resizeDialog(const ResizeRecord& start) = 0;
    // "Brightness & Gamma" over the request's photo: the settings confirmed with OK.
    virtual DialogResult<develop::BrightnessGammaSettings>
    brightnessGammaDialog(const BrightnessGammaRequest& request) = 0;

    // ---- File commands
    // A modal message box with the information icon and an OK button; a Ui without icons shows
    // it as message() does.
    virtual void information(const QString& text, const QString& caption) {
        message(text, caption);
    }
    // The Save All dialog: prefix, path, format and the Browser button (browseSavePath),
    // starting from `start`; the record confirmed with OK (saveAllLengthFault empty), or
    // std::nullopt for Cancel.
    virtual DialogResult<SaveAllRecord> saveAllDialog(const SaveAllRecord& start) = 0;

    // ---- Work that would be lost (unsaved_photos.h)
    // The question before Exit, Load Index, Open or Delete All when photos would be lost: its
    // text names how many; the answer is Save All, Discard or Cancel (also when closed).
    virtual UnsavedPhotosAnswer unsavedPhotosDialog(const UnsavedPhotosQuestion& question) = 0;
};

// Shows the wait cursor for the object's life.
class WaitCursor final {
public:
    explicit WaitCursor(Ui& ui) : ui_(ui) { ui_.beginWaitCursor(); }
    ~WaitCursor() { ui_.endWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    Ui& ui_;
};

#endif
