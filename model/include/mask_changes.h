// The events that change the four button masks, one operation per event, applied in the order
// the events describe ("set" sets bits, "clear" clears them). No mask changes while a transfer
// runs: the transfer's outcome decides which of these the caller applies.
#ifndef LUMETTA_MASK_CHANGES_H
#define LUMETTA_MASK_CHANGES_H

#include "file_result.h"
#include "main_window_state.h"
#include "photo_store.h"

// Main window created: FileBar = Exit, Open, Preference, About; CameraBar = Ping Port, then the
// start-up ping's result (onPingResult); ImageBar = 0; NavBar = the three bar switches.
void onMainWindowCreated(MainWindowState& state, bool pingOk);
// Ping Port (also run by Load Index and at start): success sets Load Index / Bulb Mode;
// failure clears every camera button but Ping Port.
void onPingResult(MainWindowState& state, bool pingOk);
// Load Index chosen: the listing becomes a camera listing shown fitted (imageSource =
// SourceCamera, displayMode = DisplayFit) and Save / Save As are disabled; the index view will
// show the new listing from its first row (topRow = 0). The caller then resets the store and
// pings.
void onLoadIndexChosen(MainWindowState& state);
// Load Index received the index: Print and Print Preview, the camera buttons from Load Index to
// Cancel Select, and Copy are enabled; PREVIOUS and Next follow the rows (navAfterIndexReceived).
void onIndexReceived(MainWindowState& state, const PhotoStore& store);
// Load Index failed: PREVIOUS and Next are disabled.
void onIndexTransferFailed(MainWindowState& state);
// Load Images downloaded at least one photo: every file button and the turn and flip buttons.
void onPhotosDownloaded(MainWindowState& state);

// showPhotoView: when the index view is shown, the photo view becomes active, Return To Index
// is enabled and the other camera buttons disabled, zoom, Copy and Bright are enabled, PREVIOUS
// and Next disabled, and multiSelect cleared. Returns true when the caller must switch views.
// (Either way the caller then posts status notification 8.)
bool onShowPhotoView(MainWindowState& state, PhotoStore& store);

struct ReturnToIndexOutcome {
    // False when the listing is not a camera listing: nothing changed.
    bool switched = false;
    // The write-back of the shown photo (spillPhoto). On failure the photo stays in memory and
    // the switch still happens, so the caller can report the reason.
    FileResult spill = FileResult::success();
};
// Return To Index: for a camera listing only. Writes the shown photo back (spillPhoto), makes
// the index view active, disables Return To Index and enables the other camera buttons,
// disables zoom, Copy and Bright, sets PREVIOUS and Next by navAfterReturnToIndex, resets
// zoomFactor to 1 and zoomStep to 0, checks "Normal " in scaled mode and "OverView" otherwise,
// and clears multiSelect.
ReturnToIndexOutcome onReturnToIndex(MainWindowState& state, PhotoStore& store);

// Open loaded a file: every file button, the camera buttons other than Ping Port and Load
// Index disabled, the image buttons but Bright enabled. (The caller then runs showPhotoView.)
void onFileOpened(MainWindowState& state);
// Preference opened the chosen port: Load Index / Bulb Mode enabled.
void onPreferencePortOpened(MainWindowState& state);
// Preference could not open the chosen port: Print and Print Preview, every camera button but
// Ping Port, every image button, PREVIOUS and Next disabled.
void onPreferencePortFailed(MainWindowState& state);
// The index view was resized to width x height: thumbsPerRow = width / 109, visibleRows =
// height / 140, totalRows recomputed; with fewer than two rows topRow goes back to 0 and
// PREVIOUS and Next are disabled, else Next is enabled (topRow is not clamped).
void onIndexViewResized(MainWindowState& state, const PhotoStore& store, int width, int height);
// Every button enabled / every button disabled but the three bar switches.
void enableAllButtons(MainWindowState& state);
void disableAllButtons(MainWindowState& state);

#endif
