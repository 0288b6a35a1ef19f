// The artwork for the screen's density: the generator draws the sharp pictures (button
// pictures, icon, splash picture, cell frames, pointers, busy clip) at every ratio of
// datafile::kDrawnRatios, and the program takes the one drawn for its screens' device pixel
// ratio, so that a screen of two device pixels to the logical pixel shows pictures drawn on
// twice the pixels instead of 1x pictures blown up.
#ifndef LUMETTA_SHARP_ARTWORK_H
#define LUMETTA_SHARP_ARTWORK_H

#include "data_folders.h"

#include <QImage>
#include <QString>

// The device pixel ratio of the program's screens: the highest of them
// (QGuiApplication::devicePixelRatio), 1 without a GUI application.
qreal screenRatio();

// The ratio of the artwork drawn for deviceRatio: the smallest drawn ratio at least as large
// (1.25 takes 2, so that the picture is reduced rather than blown up), the largest for a
// denser screen, 1 for 1 and below.
int artworkRatio(qreal deviceRatio);

// The twin of a data file path drawn at ratio ("Data/Splash.png" at 2: "Data/Splash@2x.png").
QString pathAtRatio(const QString& relativePath, int ratio);

// A data file drawn at a ratio: the path found and the ratio it was drawn at.
struct SharpFile {
    QString path;
    int ratio = 1;
};
// The twin of relativePath drawn for deviceRatio when the folders hold it, else the file
// itself at ratio 1 (as DataFolders::locate finds it).
SharpFile locateSharp(const DataFolders& folders, const QString& relativePath,
                      qreal deviceRatio = screenRatio());

// The picture relativePath drawn for deviceRatio (locateSharp), read with its device pixel
// ratio set, so that it paints at its logical size. Null when the file cannot be read or its
// logical size exceeds maxLogicalSide either way (a picture that size is not the program's).
QImage readSharpPicture(const DataFolders& folders, const QString& relativePath, int maxLogicalSide,
                        qreal deviceRatio = screenRatio());

#endif
