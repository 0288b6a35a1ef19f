// The camera commands: Ping Port, the two keys that enable or disable every button, and the
// ones that move pictures: Load Index, Load Images and Load All Images, with the index download,
// the photo download loop, one photo's download, and the two view switches they end with. (Bulb
// Mode and Delete All, with their dialogs, are SettingsCommands.) Everything reaches the camera
// through the one link, the user through Ui, the window through the transfer host and CameraWindow,
// so all of it runs without a display. The Qt main window, the tests and lumetta-cli each make one
// CameraCommands over their own parts.
#ifndef LUMETTA_CAMERA_COMMANDS_H
#define LUMETTA_CAMERA_COMMANDS_H

#include "camera_window.h"
#include "color_parameter.h"
#include "command_registry.h"
#include "main_window_state.h"
#include "mask_changes.h"
#include "photo_store.h"
#include "serial_link.h"
#include "transfer_host.h"
#include "ui.h"

#include <QString>

#include <array>
#include <cstdint>
#include <vector>

// How a command ended, for the callers that need more than what the user was shown (the
// command-line front end's exit status). The Qt main window may ignore it.
enum class CommandEnd {
    Busy,         // not started: a transfer is dispatching events
    Done,         // ran to its end without a failure (Load Images: also when nothing was fetched)
    NoConnection, // no camera answered the ping
    PortError,    // the port was not open after the ping
    Failed,       // a transfer failed; error says why
    Cancelled,    // the user cancelled a transfer
};

struct CommandReport {
    CommandEnd end = CommandEnd::Done;
    // The transfer error code of a failure (transfer_errors.h, photo_download.h), else 0.
    std::uint32_t error = 0;
    // What a failure's message does not say, e.g. why a temp file could not be written.
    QString detail;
    // Load Images: the photos fetched and written to their temp files.
    int downloaded = 0;
};

class CameraCommands {
public:
    CameraCommands(SerialLink& link, PhotoStore& store, MainWindowState& state,
                   ColorParameter& params, Ui& ui, TransferHost& host, CameraWindow& window);

    // Registers the handlers of Ping Port, Load Index, Load Images, Load All Images and the
    // enable-all and disable-all keys. The registry runs them; this object must outlive it.
    void registerHandlers(CommandRegistry& registry);

    // The ports the ping tries, in order, at 115200 baud: COM1 then COM2 unless changed; the
    // port File > Preference reached the camera on (the state's chosenPort) goes before them.
    void setPingPorts(std::vector<int> ports);
    // Ping Port as its command and Load Index run it: OpenAndPing on each port until one
    // answers, then the mask change of the result (success enables Load Index and Bulb Mode,
    // failure every camera button but Ping Port is disabled). When none answers, the window's
    // status bar notes which ports were tried and why each failed. True when a camera answered.
    bool pingCamera();

    // Load Index (32871): resets the store, pings, reads the camera's colour gains into the
    // parameter set and downloads the index; shows "No Connection !", "Com Port Error !" or the
    // failure's message; ends in the index view with status notification 8.
    CommandReport OnLoadIndex();
    // The index transfer and the thumbnails: true on success (also with no photos, or with
    // more than 32, of which the first 32 are kept); false with the error code otherwise, the
    // store then empty.
    bool LoadIndexImages(std::uint32_t& error);

    // Load Images (32870): LoadSelectedPhotos.
    CommandReport OnLoadImages();
    // Load All Images (32872): selects every record, repaints, makes record 0 current and runs
    // LoadSelectedPhotos.
    CommandReport OnLoadAllImages();
    // Fetches the selected records that are not downloaded yet, one by one, then shows the
    // current record's photo. A failure stops the loop, leaves only the current record selected
    // and shows "Check the Camera or Connection !"; Cancel stops it silently.
    CommandReport LoadSelectedPhotos();
    // Fetches record i's photo into its temp file with the transfer-progress window open;
    // status notification 6 on success. False with the error code otherwise.
    bool DownloadPhoto(std::uint32_t i, std::uint32_t& error);

    // showPhotoView: switches to the photo view when the index view is shown, then posts
    // status notification 8.
    void showPhotoView();
    // Return To Index: for a camera listing, writes the shown photo back, switches to the
    // index view and updates the masks; nothing for any other listing.
    ReturnToIndexOutcome ReturnToIndex();

    // The mode byte record i had in the last index, -1 when the record did not come from one.
    // It decides the coding of the photo's blocks and its colour parameters; for the ten mode
    // bytes with a letter it equals the record's lightMode.
    int indexModeByte(std::uint32_t i) const;

private:
    bool transferBusy() const { return state_.transferDispatching; }
    // The message a failed index download shows; empty for a cancel.
    static QString indexFailureMessage(std::uint32_t error);
    // Tells the window how the download ended, then shows `message` unless it is empty.
    void endDownload(DownloadKind kind, const CommandReport& report, const QString& message);
    void deselectAllButCurrent();

    SerialLink& link_;
    PhotoStore& store_;
    MainWindowState& state_;
    ColorParameter& params_;
    Ui& ui_;
    TransferHost& host_;
    CameraWindow& window_;
    std::vector<int> pingPorts_{1, 2};
    std::array<int, kPhotoStoreCapacity> indexModes_;
    QString lastDetail_;
};

#endif
