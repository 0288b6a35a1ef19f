// The working folder: the folder that holds TARN.CFG, the IMG folder of saved photos and, when
// the user keeps one, a Data folder of their own. The program works in it from start to end.
//
// Started in a folder that holds the program's files (a Data folder or TARN.CFG, as the source
// tree's run/ does) the program works there, as long as the folder belongs to the user and no
// one else can write to it: a folder another user prepared (in a shared temporary folder, say)
// would otherwise decide where TARN.CFG and the saved photos go and which help the browser
// opens. Started anywhere else (a desktop starts programs in the home folder), or in a folder
// it does not trust, it works in a per-user folder under the XDG data folder,
// $XDG_DATA_HOME/lumetta (~/.local/share/lumetta), made when missing, so that its files never
// land in whatever folder it happened to start in. Data files missing from the working folder
// come from the installed data folder (DataFolders).
#ifndef LUMETTA_WORKING_FOLDER_H
#define LUMETTA_WORKING_FOLDER_H

#include <QString>

struct WorkingFolderChoice {
    QString folder;
    // The per-user folder, to be made when missing.
    bool perUser = false;
    // Why the start folder, which holds the program's files, was not taken (or, with no
    // per-user folder to go to, was taken all the same); empty when nothing needs saying.
    QString note = QString();
};

// Whether folder holds the program's files: a Data folder or a TARN.CFG file.
bool holdsProgramFiles(const QString& folder);

// Why the program must not work in folder ("it belongs to another user", "others can write to
// it": its group or everyone). Empty when the folder is the user's own and closed to others.
QString untrustedFolderReason(const QString& folder);

// startFolder when it holds the program's files and is trusted, else perUserFolder. An empty
// perUserFolder (no home folder to put it in) keeps startFolder.
WorkingFolderChoice chooseWorkingFolder(const QString& startFolder, const QString& perUserFolder);

// $XDG_DATA_HOME/lumetta, by default ~/.local/share/lumetta; empty when there is no home.
QString perUserWorkingFolder();

// Makes choice.folder (when it is the per-user folder and missing) and makes it the current
// folder. Returns the current folder afterwards. When the folder can be neither made nor
// entered, the current folder stays as it was and error (when given) says why.
QString enterWorkingFolder(const WorkingFolderChoice& choice, QString* error = nullptr);

#endif
