// Work a command would throw away. Exit, Load Index and Open empty or refill the photo store, and
// Delete All erases the camera before it empties the store: a photo turned, flipped, resized or
// brightened and not saved since is lost then, and so, before Delete All, is a downloaded camera
// photo never saved to a file of the user's (its temp file goes when the program ends). Before
// such a command the window asks once, naming how many: Save All, Discard or Cancel. When
// nothing would be lost it asks nothing.
#ifndef LUMETTA_UNSAVED_PHOTOS_H
#define LUMETTA_UNSAVED_PHOTOS_H

#include "main_window_state.h"
#include "photo_store.h"

#include <QString>

// What the command is about to do to the listing.
enum class ListingEnd {
    Replaced,     // Exit, Load Index, Open: the store is emptied or filled anew
    CameraErased, // Delete All: the camera is erased, then the store emptied
};

// Whether record `record` of a listing from `source` would lose something at `end`: its
// unsaved changes, or (CameraErased, camera listing) a downloaded photo never saved.
bool photoWouldBeLost(const PhotoRecord& record, ImageSource source, ListingEnd end);
// How many listed records would.
int photosThatWouldBeLost(const PhotoStore& store, ImageSource source, ListingEnd end);

// The question as the user sees it: how many photos, why, and the text naming both.
struct UnsavedPhotosQuestion {
    int count = 0;
    ListingEnd end = ListingEnd::Replaced;
    QString text;
};
// The buttons: save them first ("Save All"), go on without ("Discard"), or stay ("Cancel").
enum class UnsavedPhotosAnswer { SaveAll, Discard, Cancel };

// The question for the store as it is; count 0 (and no text) when nothing would be lost.
UnsavedPhotosQuestion unsavedPhotosQuestion(const PhotoStore& store, ImageSource source,
                                            ListingEnd end);

#endif
