// The pictures on the bar buttons, each drawn in a 32 x 32 box. Shared by the button-picture
// writer and nothing else.
#ifndef LUMETTA_BUTTON_GLYPHS_H
#define LUMETTA_BUTTON_GLYPHS_H

#include <QPainter>

using GlyphPainter = void (*)(QPainter& painter);

// These functions match GlyphPainter, so they can stand in a table of pointers. The caller sets
// the scale from 32 units to the wanted size and turns antialiasing on; the glyphs do neither, and
// they leave pen and brush changed.
void glyphExit(QPainter& p);
void glyphOpen(QPainter& p);
void glyphSave(QPainter& p);
void glyphSaveAs(QPainter& p);
void glyphPrint(QPainter& p);
void glyphPrintPreview(QPainter& p);
void glyphPreference(QPainter& p);
void glyphHelp(QPainter& p);
void glyphPingPort(QPainter& p);
void glyphLoadIndex(QPainter& p);
void glyphLoadImages(QPainter& p);
void glyphDeleteAll(QPainter& p);
void glyphSelectAll(QPainter& p);
void glyphCancelSelect(QPainter& p);
void glyphReturnToIndex(QPainter& p);
void glyphZoomIn(QPainter& p);
void glyphZoomOut(QPainter& p);
void glyphTurnRight(QPainter& p);
void glyphTurnLeft(QPainter& p);
void glyphTurn180(QPainter& p);
void glyphFlipVertical(QPainter& p);
// Mirrors left and right about an upright axis, while glyphFlipVertical mirrors top and bottom
// about a level one.
void glyphFlipHorizontal(QPainter& p);
void glyphCopy(QPainter& p);
void glyphBright(QPainter& p);
void glyphSysBar(QPainter& p);
void glyphCameraBar(QPainter& p);
void glyphImageBar(QPainter& p);
void glyphPrevious(QPainter& p);
void glyphNext(QPainter& p);
void glyphOk(QPainter& p);
void glyphCancel(QPainter& p);
void glyphSet(QPainter& p);

#endif
