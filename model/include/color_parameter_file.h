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
// (color_parameter_check.h) are replaced by their defaults: one warning naming them goes to
// the log, and their names to *replaced when given (empty for a usable file, which is then
// taken byte for byte). Failure (a file that exists but cannot be read, one that is a folder, a
// device or a FIFO, which is never read, or one that cannot be created) is returned; `params`
// then holds the defaults and an existing file is left untouched. The caller shows "Color
// Parameter Error !".
FileResult loadColorParameters(const QString& folder, ColorParameter& params,
                               QStringList* replaced = nullptr);

// Writes the first 528 bytes of `params` as TARN.CFG of `folder`, through a new file renamed
// over the old one, so a failed save leaves the old file whole. A folder, a device or a FIFO at
// the name is refused and left alone. The caller shows "Color Parameter Error !" on failure.
FileResult saveColorParameters(const QString& folder, const ColorParameter& params);

#endif
