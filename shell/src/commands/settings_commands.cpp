// The settings and camera dialogs.
#include "settings_commands.h"

#include "camera_control.h"
#include "command_ids.h"
#include "mask_changes.h"
#include "ping_port.h"
#include "selection_commands.h"
#include "settings_devices.h"
#include "string_table.h"

#include <QDesktopServices>
#include <QDir>
#include <QFileInfo>
#include <QUrl>

// Binds six commands to handlers that each run a dialog or an action and apply what the user
// accepted. A cancelled dialog leaves its handler before anything is changed, except in Delete
// All, which has to undo the selection it made first. Preference and Delete All share the camera
// link and the photo store: a port that does not answer and a confirmed erase both end in
// resetStore, which takes the current state along. The lambdas hold this, so the object must
// outlive the handlers in the registry.
void SettingsCommands::registerHandlers(CommandRegistry& registry) {
    registry.setCommandHandler(CmdOptions, [this] { OnOptions(); });
    registry.setCommandHandler(CmdPreference, [this] { OnPreference(); });
    registry.setCommandHandler(CmdAbout, [this] { OnAbout(); });
    registry.setCommandHandler(CmdHelp, [this] { OnHelp(); });
    registry.setCommandHandler(CmdBulbMode, [this] { OnBulbMode(); });
    registry.setCommandHandler(CmdDeleteAll, [this] { OnDeleteAll(); });
}

void SettingsCommands::OnOptions() {
    const DialogResult<OptionsRecord> chosen =
        ui_.optionsDialog(optionsPresets(params_, window_.soundMode()));
    if (!chosen) {
        return;
    }
    // What gets applied is the record acceptedOptions returns, not the dialog's raw answer.
    const OptionsRecord kept = acceptedOptions(*chosen);
    window_.setSoundMode(kept.soundMode);
    params_.indexBackground = kept.indexBackground;
    params_.photoBackground = kept.photoBackground;
    // Comes after both background fields are written, since a reload before them would still find
    // the old values.
    window_.ReloadBackgrounds();
}

void SettingsCommands::OnPreference() {
    const PreferenceRecord start = preferencePresets(link_.portName(), link_.baudRate());
    const DialogResult<PreferenceRecord> chosen = ui_.preferenceDialog(start);
    if (!chosen) {
        return;
    }
    // Runs before the ping, so the chosen devices are handed over whether or not the port answers.
    storeChosenDevices(start, *chosen);
    const PortChoice choice = preferenceChoice(*chosen, link_.baudRate());
    // One port: OpenAndPing, with the reason it gave when it failed.
    const PingReport report = pingPorts(link_, {choice.port}, choice.baud);
    if (report.answered) {
        // The port the user chose is the one the later pings try first.
        state_.chosenPort = choice.port;
        onPreferencePortOpened(state_);
        return;
    }
    // A failed port also ends the current listing; the message then gives the ping's reasons, one
    // to a line.
    onPreferencePortFailed(state_);
    store_.resetStore(state_);
    ui_.message(comPortErrorText(report.failures.join(QLatin1Char('\n'))));
}

void SettingsCommands::OnAbout() {
    ui_.aboutDialog(aboutLumetta(folders_));
}

void SettingsCommands::OnHelp() {
    const QString manual = QString::fromLatin1(kManualFile);
    const QString path = folders_.locate(manual);
    // A folder bearing the manual's name fails this test too, and the message then lists the full
    // path tried under each root.
    if (!QFileInfo(path).isFile()) {
        QStringList places;
        for (const QString& root : folders_.roots()) {
            places << QDir(root).filePath(manual);
        }
        ui_.message(
            QString::fromLatin1(strings::kManualMissing).arg(places.join(QLatin1Char('\n'))));
        return;
    }
    // The path is made absolute because a file URL built from a relative one would not lead to the
    // file.
    if (!QDesktopServices::openUrl(QUrl::fromLocalFile(QFileInfo(path).absoluteFilePath()))) {
        ui_.message(QString::fromLatin1(strings::kManualNotOpened).arg(path));
    }
}

void SettingsCommands::OnBulbMode() {
    // The dialog calls back with a level; each outcome is shown to the user, but only Set returns
    // true.
    ui_.exposureDialog([this](int level) {
        const ExposureOutcome outcome = setExposureLevel(link_, level);
        ui_.message(exposureMessage(outcome));
        return outcome == ExposureOutcome::Set;
    });
}

void SettingsCommands::OnDeleteAll() {
    if (store_.photoCount == 0) {
        return;
    }
    for (std::uint32_t i = 0; store_.isListed(i); ++i) {
        store_.records[i].selected = true;
    }
    // The warning opens over the index showing every cell selected (ViewSwitch::showChanges).
    if (!ui_.eraseAllDialog()) {
        // Takes back the selection made by the loop above, as the photos stay listed.
        cancelSelect(store_);
        return;
    }
    // The camera does not answer the erase; the index is emptied whatever it did.
    EraseAllImages(link_);
    store_.resetStore(state_);
}
