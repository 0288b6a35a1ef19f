// TARN.CFG: the first 528 bytes of the colour parameter record, little-endian, with no header,
// version or checksum. Read when the main window is created, written when it is destroyed.
#ifndef LUMETTA_COLOR_PARAMETER_FILE_H
#define LUMETTA_COLOR_PARAMETER_FILE_H

#include "color_parameter.h"
#include "file_result.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

inline constexpr char kColorParameterFileName[] = "TARN.CFG";

// The path of TARN.CFG in `folder`.
QString colorParameterFilePath(const QString& folder);

// The 528 bytes of the file image of `params`.
QByteArray colorParameterFileBytes(const ColorParameter& params);
// Starts from the defaults and lays `bytes` over the start of the record: a shorter image fills
// only the start, bytes beyond 528 are ignored, yPercent keeps its default. Not range-checked.
ColorParameter colorParameterFromFileBytes(const QByteArray& bytes);

// Fills `params` with the defaults, then with TARN.CFG of `folder`. When the file does not
// exist it is created holding the 528 default bytes. Fields whose values the program cannot use
// (color_parameter_check.h) are changed: one warning saying what was changed goes to the log,
// and their names to *replaced when given (empty for a usable file, which is then taken byte
// for byte). Failure (a file that exists but cannot be read, one that is a folder, a device or
// a FIFO, which is never read, or one that cannot be created) is returned; `params` then holds
// the defaults and an existing file is left untouched. The caller shows "Color Parameter
// Error !".
//
// *unreadable, when given, says whether a file is there whose settings could not be read (no
// read permission, a read error): the caller then never saves the parameters at the end of its
// run, so settings it could not read are not replaced by the defaults, and the reason says so.
FileResult loadColorParameters(const QString& folder, ColorParameter& params,
                               QStringList* replaced = nullptr, bool* unreadable = nullptr);

// Writes the first 528 bytes of `params` as TARN.CFG of `folder` by the replace rule of
// save_file.h (a new file renamed over the old one, which keeps its permission bits; a link is
// followed; a folder, a device, a FIFO or a dangling link at the name is refused and left
// alone). The caller shows "Color Parameter Error !" on failure.
FileResult saveColorParameters(const QString& folder, const ColorParameter& params);

#endif
