// The question before a command throws work away (unsaved_photos.h): Exit (the close box too),
// Load Index, Open and Delete All ask it before they start, once, when a photo would be lost.
// "Save All" saves first (a camera listing through Save All and its dialog, an opened file
// through Save) and goes on only when nothing would be lost any more; "Discard" goes on;
// "Cancel" leaves everything as it was. The messages of the command itself follow as before.
#ifndef LUMETTA_UNSAVED_PHOTOS_GUARD_H
#define LUMETTA_UNSAVED_PHOTOS_GUARD_H

#include "command_registry.h"
#include "file_commands.h"
#include "main_window_state.h"
#include "photo_store.h"
#include "ui.h"
#include "unsaved_photos.h"

class UnsavedPhotosGuard final {
public:
    // Every argument belongs to the caller and outlives this object.
    UnsavedPhotosGuard(PhotoStore& store, MainWindowState& state, Ui& ui, FileCommands& files)
        : store_(store), state_(state), ui_(ui), files_(files) {}

    // True when the command that ends the listing this way may go on: nothing would be lost,
    // or the user chose Discard, or Save All saved every photo that would have been.
    bool mayEndListing(ListingEnd end);

    // Makes the handler command `id` has in `handlers` ask first.
    void guardCommand(CommandHandlers& handlers, int id, ListingEnd end);

private:
    void saveAll();

    PhotoStore& store_;
    MainWindowState& state_;
    Ui& ui_;
    FileCommands& files_;
};

#endif
