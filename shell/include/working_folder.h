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
//
// Saved photos go where users look for them: while the program works in the per-user folder,
// Save, Save As and Save All write under the user's Pictures folder, in a folder "Lumetta"
// (~/Pictures/Lumetta/IMG, ~/Pictures/Lumetta/20261224/); a working folder of the user's own
// (scripts/run's run/) keeps its photos in itself.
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

// The folder saved photos go under (the IMG folder of Save and Save As, the dated folder of Save
// All): picturesFolder + "/Lumetta" when workingFolder is perUserFolder (the same folder, however
// named), else workingFolder. An empty picturesFolder or perUserFolder keeps workingFolder.
QString photoFolderFor(const QString& workingFolder, const QString& perUserFolder,
                       const QString& picturesFolder);

// photoFolderFor the current folder, perUserWorkingFolder() and the desktop's Pictures folder
// (XDG_PICTURES_DIR, by default ~/Pictures). Not made here: the save that needs it makes it.
QString photoFolder();

// Makes choice.folder (when it is the per-user folder and missing) and makes it the current
// folder. Returns the current folder afterwards. When the folder can be neither made nor
// entered, the current folder stays as it was and error (when given) says why.
QString enterWorkingFolder(const WorkingFolderChoice& choice, QString* error = nullptr);

#endif
