// The Save All dialog's record and the rules between its controls: what the dialog starts from
// (a prefix and a folder named after today's date), the length limits its fields enforce, and
// its Browser button, which puts the folder the user picks into the path. Plain functions over
// the record, so they run without a display; the Qt form only edits the record.
#ifndef LUMETTA_SAVE_ALL_RECORD_H
#define LUMETTA_SAVE_ALL_RECORD_H

#include <QDate>
#include <QString>

class Ui;

struct SaveAllRecord {
    // The folder the photos go into, at most kSavePathMaxChars characters.
    QString savePath;
    // What every file name starts with, at most kSavePrefixMaxChars characters.
    QString savePrefix;
    // The format Save All writes: the extension of one of the imaging layer's savers that Save
    // All offers (picture_savers.h), in capitals: "BMP" or "JPG".
    QString saveFormat = QStringLiteral("BMP");

    bool operator==(const SaveAllRecord&) const = default;
};

inline constexpr int kSavePathMaxChars = 96;
inline constexpr int kSavePrefixMaxChars = 32;

// The record the dialog starts from on `today`: savePrefix = year, month and day as eight digits
// followed by "_" (19990715_); savePath = `workingFolder` + "/" + the same eight digits + "/";
// saveFormat "BMP".
SaveAllRecord saveAllDefaults(const QDate& today, const QString& workingFolder);

// The field's standard length check on OK: empty when the record may be accepted, else the text
// that tells the user which field is too long ("Enter no more than 96 characters.").
QString saveAllLengthFault(const SaveAllRecord& record);

// Browser: shows the folder picker titled "Select Directory to Save", starting in the record's
// path; when the user picks a folder its path replaces savePath (true), Cancel leaves the record
// as it was (false).
bool browseSavePath(SaveAllRecord& record, Ui& ui);

// The folder the photos go into: savePath with "/" appended when it does not end in one, taken
// relative to `workingFolder` when it is not absolute.
QString saveAllFolder(const SaveAllRecord& record, const QString& workingFolder);

// The file one photo is saved as in `folder` (ending in "/"): prefix, the number with "%02d",
// and the format's extension in small letters. 20261224_07.jpg.
QString saveAllTarget(const QString& folder, const SaveAllRecord& record, int number);

#endif
