// Where the program's data files are found: the working folder first (the folder current at
// start, which holds Data beside TARN.CFG), then the installed data folder
// (<prefix>/share/lumetta).
#ifndef LUMETTA_DATA_FOLDERS_H
#define LUMETTA_DATA_FOLDERS_H

#include <QString>
#include <QStringList>

class DataFolders {
public:
    // The working folder, then the installed data folder.
    static DataFolders standard();

    // Folders searched in the order given.
    explicit DataFolders(QStringList roots) : roots_(std::move(roots)) {}

    // The path of relativePath (for example "Data/hn.dat") in the first folder that holds it as
    // a file. When none does, the path in the first folder, so that opening it fails just as a
    // missing file would.
    QString locate(const QString& relativePath) const;

    const QStringList& roots() const { return roots_; }

private:
    QStringList roots_;
};

#endif
