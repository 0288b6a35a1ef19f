// The settings and camera dialogs: Options (backgrounds and bar sound), Preference (the serial
// port and the device behind each COM entry), About, Help (the HTML manual in the desktop's
// browser), and the camera's two dialogs, Bulb Mode (the exposure level) and Delete All (erase
// every photo after a warning). Each dialog is one Ui call; the window is reached only through
// SettingsWindow, so every command runs without a display.
#ifndef LUMETTA_SETTINGS_COMMANDS_H
#define LUMETTA_SETTINGS_COMMANDS_H

#include "color_parameter.h"
#include "command_registry.h"
#include "data_folders.h"
#include "main_window_state.h"
#include "photo_store.h"
#include "serial_link.h"
#include "ui.h"

#include <QString>

// Where Help looks for the manual, relative to each data folder: the working folder first,
// then the installed data folder (<prefix>/share/lumetta/help/index.html).
inline constexpr char kManualFile[] = "help/index.html";

// What the settings commands ask of the main window.
class SettingsWindow {
public:
    virtual ~SettingsWindow() = default;
    // ReloadBackgrounds: both backgrounds again from the parameter set's numbers.
    virtual void ReloadBackgrounds() = 0;
    // The bars' soundMode (0 Mute, 1 Speaker, 2 Wave).
    virtual int soundMode() const = 0;
    virtual void setSoundMode(int mode) = 0;
};

class SettingsCommands final {
public:
    // Every argument but folders belongs to the caller and outlives this object.
    SettingsCommands(SerialLink& link, PhotoStore& store, MainWindowState& state,
                     ColorParameter& params, Ui& ui, SettingsWindow& window, DataFolders folders)
        : link_(link), store_(store), state_(state), params_(params), ui_(ui), window_(window),
          folders_(std::move(folders)) {}

    // Registers Options, Preference, About, Help, Bulb Mode and Delete All.
    void registerHandlers(CommandRegistry& registry);

    // Options (32825): on OK the sound mode and both background numbers, then
    // ReloadBackgrounds, also when nothing changed. Cancel changes nothing.
    void OnOptions();
    // Preference (32827): on OK the chosen devices are stored, then OpenAndPing with the
    // chosen port and rate. Success enables Load Index and Bulb Mode and makes that port the
    // one Ping Port and Load Index try first; failure disables what needs a listing or a
    // camera, empties the store (the index back at its first row) and shows "Com Port Error !"
    // with the reason.
    void OnPreference();
    // About (57664): the About box.
    void OnAbout();
    // Help (57670): the manual in the desktop's browser, or a message saying where it was
    // looked for, or that no browser opened it.
    void OnHelp();
    // Bulb Mode (32874): the exposure dialog; each SET sends the level shown (1 to 9) and
    // shows its message; the dialog closes once the camera took one.
    void OnBulbMode();
    // Delete All (32772): nothing with an empty index; otherwise every record is selected and
    // the warning shown. OK erases the camera and empties the store (the index back at its first
    // row); Cancel goes back to record 0 alone selected.
    void OnDeleteAll();

private:
    SerialLink& link_;
    PhotoStore& store_;
    MainWindowState& state_;
    ColorParameter& params_;
    Ui& ui_;
    SettingsWindow& window_;
    DataFolders folders_;
};

// What the About box shows: the program, its version, icon and copyright, the libraries with
// their versions, the settings file and the working folder.
AboutRecord aboutLumetta(const DataFolders& folders);

#endif
