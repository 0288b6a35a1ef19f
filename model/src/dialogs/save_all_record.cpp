// The Save All dialog's rules.
#include "save_all_record.h"

#include "string_table.h"
#include "ui.h"

#include <QDir>

namespace {

// Padding fixes the widths at four, two and two: 7 March 2024 gives "20240307", so names sort by
// date.
QString dateDigits(const QDate& today) {
    return QStringLiteral("%1%2%3")
        .arg(today.year(), 4, 10, QLatin1Char('0'))
        .arg(today.month(), 2, 10, QLatin1Char('0'))
        .arg(today.day(), 2, 10, QLatin1Char('0'));
}

QString lengthFault(int maxChars) {
    return QString::fromLatin1(strings::kFieldLengthFormat).arg(maxChars);
}

} // namespace

// On that day, with the working folder /photos, the prefix is "20240307_" and the path
// "/photos/20240307/".
SaveAllRecord saveAllDefaults(const QDate& today, const QString& workingFolder) {
    SaveAllRecord record;
    const QString digits = dateDigits(today);
    record.savePrefix = digits + QLatin1Char('_');
    QString folder = workingFolder;
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    record.savePath = folder + digits + QLatin1Char('/');
    return record;
}

// The prefix is checked first, and only the first fault is reported. An empty string means that
// both fit; a text exactly at its limit passes.
QString saveAllLengthFault(const SaveAllRecord& record) {
    if (record.savePrefix.size() > kSavePrefixMaxChars) {
        return lengthFault(kSavePrefixMaxChars);
    }
    if (record.savePath.size() > kSavePathMaxChars) {
        return lengthFault(kSavePathMaxChars);
    }
    return QString();
}

bool browseSavePath(SaveAllRecord& record, Ui& ui) {
    const std::optional<QString> folder =
        ui.chooseFolder(QString::fromLatin1(strings::kSelectDirectory), record.savePath);
    // No folder chosen leaves the record as it was.
    if (!folder) {
        return false;
    }
    record.savePath = *folder;
    return true;
}

QString saveAllFolder(const SaveAllRecord& record, const QString& workingFolder) {
    // A relative path is taken from the working folder, an absolute one stands as it is. cleanPath
    // drops a trailing slash, so it is put back below for saveAllTarget, which joins by plain
    // concatenation.
    QString folder = QDir::cleanPath(QDir(workingFolder).absoluteFilePath(record.savePath));
    if (!folder.endsWith(QLatin1Char('/'))) {
        folder += QLatin1Char('/');
    }
    return folder;
}

QString saveAllTarget(const QString& folder, const SaveAllRecord& record, int number) {
    // Two digits at least: 7 becomes "07", 100 stays "100". Only the number passes through arg, so
    // a "%1" in the prefix survives.
    return folder + record.savePrefix + QStringLiteral("%1").arg(number, 2, 10, QLatin1Char('0')) +
           QLatin1Char('.') + record.saveFormat.toLower();
}
