// File names as the system holds them: bytes, which need not be valid UTF-8. A QString holds
// such a name without loss when each byte that is not part of valid UTF-8 stands as the lone
// surrogate U+DC00 + byte (valid UTF-8 never decodes to a lone surrogate, so the way back is
// unique). Qt's own conversion turns those bytes into U+FFFD, which names another file; every
// path that may come from the user (the command line, a folder typed in) goes through these two.
#ifndef LUMETTA_NATIVE_FILE_NAME_H
#define LUMETTA_NATIVE_FILE_NAME_H

#include <QByteArray>
#include <QString>

// The name's bytes: UTF-8, with each U+DC80 .. U+DCFF back as the byte it stands for.
QByteArray nativeFileName(const QString& name);

// A name's bytes as a QString: valid UTF-8 decoded, every other byte as U+DC00 + byte.
QString fileNameFromNative(const QByteArray& bytes);

#endif
