// The photo edit commands: Turn Right, Turn Left, Turn 180, Flip Vertical, Flip Horizontal,
// Resize and Bright, each changing the current record's photo. For a camera listing a turn or
// flip also changes the index image and writes the photo back to its temp file at once; Resize
// and Bright change only the photo in memory, which reaches its file when the index view is
// shown again. A photo they change counts as not saved (unsavedChanges) until Save, Save As or
// Save All writes it. They reach the window only through EditWindow and the user only through
// Ui, so they run without a CMainFrame.
#ifndef LUMETTA_EDIT_COMMANDS_H
#define LUMETTA_EDIT_COMMANDS_H

#include "color_parameter.h"
#include "command_registry.h"
#include "main_window_state.h"
#include "photo_edit.h"
#include "photo_store.h"

#include <cstdint>

class Ui;

// What the edit commands ask of the main window.
class EditWindow {
public:
    virtual ~EditWindow() = default;
    // Posts status notification `code` (status_texts.h) to the main window. (The views show
    // the changed photo and index image by themselves once the command has ended.)
    virtual void postStatus(int code) = 0;
};

// A turn or flip: the library operation on each plane and what it does to the record.
enum class TurnKind { Right90, Left90, Half, FlipVertical, FlipHorizontal };

class EditCommands final {
public:
    // Every argument belongs to the caller and outlives this object.
    EditCommands(PhotoStore& store, MainWindowState& state, const ColorParameter& params, Ui& ui,
                 EditWindow& window)
        : store_(store), state_(state), params_(params), ui_(ui), window_(window) {}

    // Registers the seven commands above.
    void registerHandlers(CommandRegistry& registry);

    // The handlers.
    void OnTurn(TurnKind kind);
    void OnResize();
    void OnBright();

private:
    void turnFileListing(PhotoRecord& record, TurnKind kind);
    void turnCameraListing(std::uint32_t i, TurnKind kind);
    // The photo's pixels through the plane-wise worker, its header and size to the turn's; false
    // (picture unchanged) for a picture that is not 24-bit or when memory runs out.
    bool turnPicture(CDibImage& picture, TurnKind kind) const;

    PhotoStore& store_;
    MainWindowState& state_;
    const ColorParameter& params_;
    Ui& ui_;
    EditWindow& window_;
};

// The record's count of quarter turns after a turn (Half is two right turns); flips keep it.
std::int32_t quarterTurnsAfter(std::int32_t quarterTurns, TurnKind kind);

#endif
