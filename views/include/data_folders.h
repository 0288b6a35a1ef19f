// Where the program's data files are found: the working folder first (the folder current at
// start, which holds Data beside TARN.CFG), then the installed data folder
// (<prefix>/share/lumetta).
#ifndef LUMETTA_DATA_FOLDERS_H
#define LUMETTA_DATA_FOLDERS_H

#include <QString>
#include <QStringList>

// The path of a file of the artwork manifest (datafile::kSplash, "Splash.png") relative to a
// data folder root, as locate() takes it: "Data/Splash.png".
QString dataFilePath(const char* file);

class DataFolders {
public:
    // The working folder, then the installed data folder.
    static DataFolders standard();

    // Folders searched in the order given.
    explicit DataFolders(QStringList roots) : roots_(std::move(roots)) {}

    // The path of relativePath (for example "Data/hn.dat") in the first folder that holds it as
    // a file. When none does, the path in the first folder, so that opening it fails just as a
    // missing file would. Each lookup is traced under the logging category lumetta.datafiles.
    QString locate(const QString& relativePath) const;

    const QStringList& roots() const { return roots_; }

private:
    QStringList roots_;
};

#endif
