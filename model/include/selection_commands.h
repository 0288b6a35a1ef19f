// The selection commands of the Edit menu.
#ifndef LUMETTA_SELECTION_COMMANDS_H
#define LUMETTA_SELECTION_COMMANDS_H

#include "photo_store.h"

// Select All (32771): every listed record selected, multiSelect set; currentIndex unchanged.
// The caller repaints the main window.
void selectAll(PhotoStore& store);
// Cancel Select (32773): every listed record deselected, currentIndex 0, record 0 selected
// (also when the store is empty), multiSelect cleared. The caller repaints the main window.
void cancelSelect(PhotoStore& store);

#endif
