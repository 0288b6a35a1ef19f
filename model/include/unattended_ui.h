// A Ui for a front end with nobody at a screen to answer (lumetta-cli, the benchmarks): every
// question is answered No, every picker and program dialog is cancelled, the print dialogs print
// nothing and there is no pointer to show a wait cursor on. What it does with a message is the
// front end's own choice, so message() is left to it.
#ifndef LUMETTA_UNATTENDED_UI_H
#define LUMETTA_UNATTENDED_UI_H

#include "ui.h"

class UnattendedUi : public Ui {
public:
    bool askYesNo(const QString&, const QString&) override { return false; }
    std::optional<QString> chooseOpenFile(const OpenFileRequest&) override { return {}; }
    std::optional<ChosenFile> chooseSaveFile(const SaveFileRequest&) override { return {}; }
    std::optional<QString> chooseFolder(const QString&, const QString&) override { return {}; }
    void beginWaitCursor() override {}
    void endWaitCursor() override {}

    bool printDialog(QPrinter&) override { return false; }
    void printPreview(QPrinter&, const std::function<void(QPrinter&)>&) override {}
    bool pageSetupDialog(QPrinter&) override { return false; }
    DialogResult<PrintSettings> printParameterDialog(const PrintSettings&) override { return {}; }

    DialogResult<OptionsRecord> optionsDialog(const OptionsRecord&) override { return {}; }
    DialogResult<PreferenceRecord> preferenceDialog(const PreferenceRecord&) override { return {}; }
    void aboutDialog(const AboutRecord&) override {}
    void exposureDialog(const std::function<bool(int level)>&) override {}
    bool eraseAllDialog() override { return false; }

    DialogResult<ResizeRecord> resizeDialog(const ResizeRecord&) override { return {}; }
    DialogResult<develop::BrightnessGammaSettings>
    brightnessGammaDialog(const BrightnessGammaRequest&) override {
        return {};
    }

    DialogResult<SaveAllRecord> saveAllDialog(const SaveAllRecord&) override { return {}; }
    // Nobody to ask: nothing is thrown away.
    UnsavedPhotosAnswer unsavedPhotosDialog(const UnsavedPhotosQuestion&) override {
        return UnsavedPhotosAnswer::Cancel;
    }
};

#endif
