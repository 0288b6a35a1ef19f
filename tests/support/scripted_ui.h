// A Ui for tests: it records every call (messages with their captions, questions, pickers with
// their titles, filters, folders and proposed names, the wait cursor) and answers the questions
// and pickers from a script of prepared answers, in order. A question or picker that arrives
// when the next prepared answer is not for it is a test failure, and so is an answer left unused
// when the Ui goes. Messages need no answer. Header-only; every layer's tests include it.
//
// A program dialog's answer: answerDialog<Record>(record or std::nullopt), and in the Ui call
// `return dialog<Record>(QStringLiteral("resize"), start);`.
#ifndef LUMETTA_TESTS_SCRIPTED_UI_H
#define LUMETTA_TESTS_SCRIPTED_UI_H

#include "ui.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <any>
#include <deque>
#include <functional>
#include <optional>
#include <typeinfo>
#include <utility>
#include <vector>

namespace test_support {

// One call the Ui received.
struct UiCall {
    QString kind; // "message", "yes/no", "open file", "save file", "folder", "wait", "end wait"
                  // or a program dialog's name
    QString text; // a message's or question's text
    QString caption;
    QString title; // a picker's title
    QStringList filters;
    int filterIndex = 0;
    QString folder;
    QString name;
    bool confirmOverwrite = false;
    // The settings the "print parameter" dialog opened on.
    std::optional<PrintSettings> printSettings;
};

// The user at the print dialog or the page-setup dialog: changes the printer as the dialog
// would (a PDF file to print into, a page size) and returns true for OK, false for Cancel.
using PrinterDialogUser = std::function<bool(QPrinter& printer)>;
// The user at the print preview: the preview's printer and the page's paint function; paints as
// the preview would (onto that printer or one of the test's own), then closes the preview.
using PreviewUser =
    std::function<void(QPrinter& printer, const std::function<void(QPrinter&)>& paint)>;

class ScriptedUi final : public Ui {
public:
    ScriptedUi() = default;
    ScriptedUi(const ScriptedUi&) = delete;
    ScriptedUi& operator=(const ScriptedUi&) = delete;
    ~ScriptedUi() override {
        for (const Answer& answer : answers_) {
            ADD_FAILURE() << "ScriptedUi: the prepared answer for \"" << answer.kind.toStdString()
                          << "\" was never asked for";
        }
        if (waitDepth_ != 0) {
            ADD_FAILURE() << "ScriptedUi: the wait cursor was begun " << waitDepth_
                          << " time(s) more than ended";
        }
    }

    // ---- The script, answered in the order prepared.
    void answerYesNo(bool yes) { prepare(QStringLiteral("yes/no"), yes); }
    void answerOpenFile(std::optional<QString> path) {
        prepare(QStringLiteral("open file"), std::move(path));
    }
    void answerSaveFile(std::optional<ChosenFile> chosen) {
        prepare(QStringLiteral("save file"), std::move(chosen));
    }
    void answerFolder(std::optional<QString> folder) {
        prepare(QStringLiteral("folder"), std::move(folder));
    }
    void answerPrintDialog(PrinterDialogUser user) {
        prepare(QStringLiteral("print"), std::move(user));
    }
    void answerPrintPreview(PreviewUser user) {
        prepare(QStringLiteral("print preview"), std::move(user));
    }
    void answerPageSetup(PrinterDialogUser user) {
        prepare(QStringLiteral("page setup"), std::move(user));
    }
    void answerPrintParameter(DialogResult<PrintSettings> result) {
        answerDialog<PrintSettings>(QStringLiteral("print parameter"), std::move(result));
    }
    // The settings and camera dialogs. The exposure dialog's user presses SET with each of
    // `levels` in turn while the dialog stays open, then Cancel if it is still open.
    void answerOptions(DialogResult<OptionsRecord> result) {
        answerDialog<OptionsRecord>(QStringLiteral("options"), std::move(result));
    }
    void answerPreference(DialogResult<PreferenceRecord> result) {
        answerDialog<PreferenceRecord>(QStringLiteral("preference"), std::move(result));
    }
    void answerExposure(std::vector<int> levels) {
        prepare(QStringLiteral("exposure"), std::move(levels));
    }
    void answerEraseAll(bool ok) { prepare(QStringLiteral("erase all"), ok); }
    void answerUnsavedPhotos(UnsavedPhotosAnswer answer) {
        prepare(QStringLiteral("unsaved photos"), answer);
    }
    template <typename Record> void answerDialog(const QString& name, DialogResult<Record> result) {
        prepare(name, std::move(result));
    }
    bool scriptDone() const { return answers_.empty(); }

    // ---- What was shown: every call in order, and the messages' texts and captions.
    std::vector<UiCall> calls;
    QStringList messages;
    QStringList captions;
    bool waitCursorShown() const { return waitDepth_ > 0; }
    // What the settings and camera dialogs opened on, the last time each was shown.
    std::optional<OptionsRecord> optionsStart;
    std::optional<PreferenceRecord> preferenceStart;
    std::optional<AboutRecord> about;
    // Each SET pressed in the exposure dialog: the level, and whether it closed the dialog.
    std::vector<std::pair<int, bool>> exposureSets;

    // ---- Ui
    void message(const QString& text, const QString& caption) override {
        messages.append(text);
        captions.append(caption);
        UiCall& call = record(QStringLiteral("message"));
        call.text = text;
        call.caption = caption;
    }
    bool askYesNo(const QString& text, const QString& caption) override {
        UiCall& call = record(QStringLiteral("yes/no"));
        call.text = text;
        call.caption = caption;
        return next<bool>(call.kind, false);
    }
    std::optional<QString> chooseOpenFile(const OpenFileRequest& request) override {
        UiCall& call = record(QStringLiteral("open file"));
        call.title = request.title;
        call.filters = filterTexts(request.filters);
        call.folder = request.folder;
        return next<std::optional<QString>>(call.kind, std::nullopt);
    }
    std::optional<ChosenFile> chooseSaveFile(const SaveFileRequest& request) override {
        UiCall& call = record(QStringLiteral("save file"));
        call.title = request.title;
        call.filters = filterTexts(request.filters);
        call.filterIndex = request.filterIndex;
        call.folder = request.folder;
        call.name = request.name;
        call.confirmOverwrite = request.confirmOverwrite;
        return next<std::optional<ChosenFile>>(call.kind, std::nullopt);
    }
    std::optional<QString> chooseFolder(const QString& title, const QString& start) override {
        UiCall& call = record(QStringLiteral("folder"));
        call.title = title;
        call.folder = start;
        return next<std::optional<QString>>(call.kind, std::nullopt);
    }
    void beginWaitCursor() override {
        ++waitDepth_;
        record(QStringLiteral("wait"));
    }
    void endWaitCursor() override {
        if (waitDepth_ == 0) {
            ADD_FAILURE() << "ScriptedUi: the wait cursor ended without a begin";
        } else {
            --waitDepth_;
        }
        record(QStringLiteral("end wait"));
    }

    // ---- Printing: an unexpected print or page-setup dialog is cancelled, an unexpected
    // preview closed unpainted (each with a failure).
    bool printDialog(QPrinter& printer) override {
        const PrinterDialogUser user =
            next<PrinterDialogUser>(record(QStringLiteral("print")).kind, {});
        return user ? user(printer) : false;
    }
    void printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) override {
        const PreviewUser user =
            next<PreviewUser>(record(QStringLiteral("print preview")).kind, {});
        if (user) {
            user(printer, paint);
        }
    }
    bool pageSetupDialog(QPrinter& printer) override {
        const PrinterDialogUser user =
            next<PrinterDialogUser>(record(QStringLiteral("page setup")).kind, {});
        return user ? user(printer) : false;
    }
    DialogResult<PrintSettings> printParameterDialog(const PrintSettings& stored) override {
        DialogResult<PrintSettings> result =
            dialog<PrintSettings>(QStringLiteral("print parameter"), stored);
        calls.back().printSettings = stored;
        return result;
    }

    // ---- The settings and camera dialogs
    DialogResult<OptionsRecord> optionsDialog(const OptionsRecord& start) override {
        optionsStart = start;
        return dialog<OptionsRecord>(QStringLiteral("options"), start);
    }
    DialogResult<PreferenceRecord> preferenceDialog(const PreferenceRecord& start) override {
        preferenceStart = start;
        return dialog<PreferenceRecord>(QStringLiteral("preference"), start);
    }
    void aboutDialog(const AboutRecord& shown) override {
        about = shown;
        record(QStringLiteral("about"));
    }
    void exposureDialog(const std::function<bool(int level)>& set) override {
        record(QStringLiteral("exposure"));
        for (const int level : next<std::vector<int>>(QStringLiteral("exposure"), {})) {
            const bool closed = set(level);
            exposureSets.emplace_back(level, closed);
            if (closed) {
                break;
            }
        }
    }
    bool eraseAllDialog() override {
        record(QStringLiteral("erase all"));
        return next<bool>(QStringLiteral("erase all"), false);
    }

    // ---- Photo edit dialogs
    DialogResult<ResizeRecord> resizeDialog(const ResizeRecord& start) override {
        return dialog<ResizeRecord>(QStringLiteral("resize"), start);
    }
    DialogResult<develop::BrightnessGammaSettings>
    brightnessGammaDialog(const BrightnessGammaRequest& request) override {
        brightnessGammaRequests.push_back(request);
        return dialog<develop::BrightnessGammaSettings>(QStringLiteral("brightness & gamma"), {});
    }
    // What each Brightness & Gamma dialog was opened on.
    std::vector<BrightnessGammaRequest> brightnessGammaRequests;

    // ---- File commands
    // Information boxes are recorded as messages (kind "information").
    void information(const QString& text, const QString& caption) override {
        messages.append(text);
        captions.append(caption);
        UiCall& call = record(QStringLiteral("information"));
        call.text = text;
        call.caption = caption;
    }
    // The record the last Save All dialog started from.
    std::optional<SaveAllRecord> saveAllStart;
    DialogResult<SaveAllRecord> saveAllDialog(const SaveAllRecord& start) override {
        saveAllStart = start;
        return dialog<SaveAllRecord>(QStringLiteral("save all"), start);
    }

    // ---- Work that would be lost: the questions asked, in order. An unexpected question is
    // answered Cancel (with a failure).
    std::vector<UnsavedPhotosQuestion> unsavedPhotosQuestions;
    UnsavedPhotosAnswer unsavedPhotosDialog(const UnsavedPhotosQuestion& question) override {
        unsavedPhotosQuestions.push_back(question);
        UiCall& call = record(QStringLiteral("unsaved photos"));
        call.text = question.text;
        return next<UnsavedPhotosAnswer>(call.kind, UnsavedPhotosAnswer::Cancel);
    }

    // A program dialog's call: records it and returns the prepared record, or Cancel (with a
    // failure) when the script did not expect it.
    template <typename Record>
    DialogResult<Record> dialog(const QString& name, const Record& start) {
        (void)start;
        record(name);
        return next<DialogResult<Record>>(name, std::nullopt);
    }

    // The filters as "name (patterns)", the way a test names them.
    static QStringList filterTexts(const QList<FileFilter>& filters) {
        QStringList texts;
        for (const FileFilter& filter : filters) {
            texts << QStringLiteral("%1 (%2)").arg(filter.name,
                                                   filter.patterns.join(QLatin1Char(' ')));
        }
        return texts;
    }

private:
    struct Answer {
        QString kind;
        std::any value;
    };

    // A new entry at the end of calls, valid until the next one.
    UiCall& record(const QString& kind) {
        calls.emplace_back();
        calls.back().kind = kind;
        return calls.back();
    }

    template <typename T> void prepare(const QString& kind, T value) {
        answers_.push_back(Answer{kind, std::any(std::move(value))});
    }

    template <typename T> T next(const QString& kind, T cancelled) {
        if (answers_.empty()) {
            ADD_FAILURE() << "ScriptedUi: \"" << kind.toStdString()
                          << "\" arrived, but the script prepared no answer";
            return cancelled;
        }
        if (answers_.front().kind != kind || answers_.front().value.type() != typeid(T)) {
            ADD_FAILURE() << "ScriptedUi: \"" << kind.toStdString()
                          << "\" arrived, but the script's next answer is for \""
                          << answers_.front().kind.toStdString() << "\"";
            return cancelled;
        }
        T value = std::any_cast<T>(answers_.front().value);
        answers_.pop_front();
        return value;
    }

    std::deque<Answer> answers_;
    int waitDepth_ = 0;
};

} // namespace test_support

#endif
