// Test support: a picture file's metadata as the exiv2 tool prints it (`exiv2 -pa`), one tag a
// line, key, type, count and value. The tool is the reader a user's photo manager stands for.
#ifndef LUMETTA_TESTS_PHOTO_METADATA_READER_H
#define LUMETTA_TESTS_PHOTO_METADATA_READER_H

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <QString>

struct ExivTags {
    // Key ("Exif.Image.Software") to value as the tool interprets it ("top, left" for
    // orientation 1).
    QHash<QString, QString> values;
    // Why the tool could not be run; empty when it ran (a file without metadata gives no tags).
    QString error;
};

inline ExivTags readExivTags(const QString& file) {
    ExivTags tags;
    QProcess exiv2;
    exiv2.start(QStringLiteral(LUMETTA_EXIV2_TOOL), {QStringLiteral("-pa"), file});
    if (!exiv2.waitForFinished(20000) || exiv2.exitStatus() != QProcess::NormalExit) {
        tags.error =
            QStringLiteral("exiv2 did not run (scripts/setup installs it): ") + exiv2.errorString();
        return tags;
    }
    static const QRegularExpression line(QStringLiteral("^(\\S+)\\s+(\\S+)\\s+(\\d+)\\s*(.*)$"));
    const QStringList lines =
        QString::fromUtf8(exiv2.readAllStandardOutput()).split(QLatin1Char('\n'));
    for (const QString& text : lines) {
        const QRegularExpressionMatch match = line.match(text);
        if (match.hasMatch()) {
            tags.values.insert(match.captured(1), match.captured(4).trimmed());
        }
    }
    return tags;
}

#endif
