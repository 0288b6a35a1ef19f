// The zoom commands of the Image menu and the image bar, as the main window's handlers run
// them: OverView, Normal, the fixed ratios 2:1 .. 8:1 and 1:2 .. 1:8, Zoom In and Zoom Out.
// Each changes the zoom state of the main window and says whether the photo view must
// recompute its scrolling extent and be repainted (CIMGView::zoomChanged), after which the
// main window is repainted as well. The check marks follow zoomCommand (enable_rules.h).
#ifndef LUMETTA_ZOOM_COMMANDS_H
#define LUMETTA_ZOOM_COMMANDS_H

#include "main_window_state.h"

// OverView (32881): zoomFactor 1 and zoomStep 0 at once; when already in OverView mode nothing
// more, otherwise OverView mode with its item checked, redrawn when the photo view is shown.
bool zoomOverView(MainWindowState& state);
// Normal (32884): when the photo view is shown and Normal is not checked already: factor 1,
// step 0, scaled mode, Normal checked.
bool zoomNormal(MainWindowState& state);
// A fixed ratio (32885 .. 32898): when the photo view is shown and that ratio is not checked
// already: its factor and step, scaled mode, the ratio checked. False for any other id.
bool zoomFixedRatio(MainWindowState& state, int commandId);
// Zoom In (32882): when the photo view is shown: scaled mode; then, below 8:1, one step up,
// with the factor and the check mark of the new step.
bool zoomIn(MainWindowState& state);
// Zoom Out (32783): when the photo view is shown: scaled mode; then, above 1:8, one step down.
bool zoomOut(MainWindowState& state);
// Any of the above by command id; false for an id that is not a zoom command.
bool runZoomCommand(MainWindowState& state, int commandId);

#endif
