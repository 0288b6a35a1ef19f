// Where the program's data files are found: the working folder first (the folder current at
// start, which holds Data beside TARN.CFG), then the installed data folder
// (<prefix>/share/lumetta, found beside the running program, so that an installed tree works
// under any prefix).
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
    // The installed data folder: share/lumetta reached from the running program's folder the
    // way the install lays them out (bin/../share/lumetta) when that folder exists, else the
    // data folder of the prefix the build was configured for.
    static QString installedDataFolder();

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
