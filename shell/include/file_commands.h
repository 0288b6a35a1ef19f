// The file commands: Open, Save, Save As and Save All, which move photos between the store and
// disk (Ctrl+O and Ctrl+S run Open and Save), with Exit and the generic document commands (Ctrl+N,
// and a document Open and Save without a key), which run on the window's document and touch
// neither the photo store nor any setting. They reach the user
// only through Ui and the window only through FileWindow, so they run without a CMainFrame.
//
// Files: Open reads a BMP, JPEG or PNG picture through the imaging layer; Save and Save As write
// into the folder IMG of the working folder (made when missing), Save All into a folder the user
// picks (made with its parents). Every write goes to a new file renamed over any old one, so a
// failed save leaves the old file whole. No command changes the current folder.
#ifndef LUMETTA_FILE_COMMANDS_H
#define LUMETTA_FILE_COMMANDS_H

#include "command_registry.h"
#include "file_result.h"
#include "imaging.h"
#include "main_window_state.h"
#include "photo_store.h"
#include "tarn_doc.h"
#include "ui.h"

#include <QList>
#include <QString>

// What the file commands ask of the main window.
class FileWindow {
public:
    virtual ~FileWindow() = default;
    // Closes the main window as its close box would (which waits for a running transfer).
    virtual void closeMainWindow() = 0;
    // ---- Open
    // The view switch of showPhotoView: the photo view becomes the shown view and recomputes
    // its scroll range. The state has been changed already.
    virtual void switchToPhotoView() = 0;
    // Posts status notification `code` (status_texts.h) to the main window.
    virtual void postStatus(int code) = 0;
    // ---- Save, Save As
    // Shows a note in the status bar's message pane until the next command: where a saved file
    // went, or why it was not saved. A window without a status bar ignores it.
    virtual void showStatusNote(const QString& text) { (void)text; }
};

// Why Open refuses a picture it could read: "" when its sides are multiples of 8 and it has
// 24 bits per pixel; otherwise a sentence naming the file (by its name, without the folder) and
// what is wrong: the sides first, then the bits per pixel.
QString unsupportedPictureReason(const QString& path, int width, int height, int bitsPerPixel);

// The pickers' file types, from the program's filter "BITMAP File(*.BMP)|*.BMP|JPEG Files
// (*.JPG)|*.JPG||": "BITMAP File" with *.BMP, "JPEG Files" with *.JPG (the pickers match either
// case), and "PNG Files" with *.PNG, which both pickers add. Open puts "All pictures" first,
// with every extension of a BMP, JPEG or PNG file (*.BMP, *.DIB, *.JPG, *.JPEG, *.JPE, *.JFIF,
// *.PNG), so that it lists every picture it reads at once.
QList<FileFilter> openFileFilters();
QList<FileFilter> saveAsFileFilters();

class FileCommands final {
public:
    // Every argument belongs to the caller and outlives this object.
    FileCommands(CTarnDoc& document, PhotoStore& store, MainWindowState& state, Ui& ui,
                 FileWindow& window)
        : document_(document), store_(store), state_(state), ui_(ui), window_(window) {}

    // Registers Exit, Document New, Document Open, Document Save, Open, Save, Save As and
    // Save All.
    void registerHandlers(CommandRegistry& registry);

    // Open (32821): the file-open picker "Open File", then openFile.
    void OnFileOpen();
    // Opens the picture at `path` as Open does after its picker: a file the imaging layer cannot
    // load (missing, damaged, of a format it does not read) gives "Cannot open the picture !"
    // with the layer's reason; a picture whose width or height is not a multiple of 8, or that
    // is not 24 bits per pixel, gives "Don't support this format !" with what is wrong. Otherwise
    // the store holds that one photo (JPEG rows turned bottom-up, isJpeg set), the masks are those
    // of an opened file and the photo view shows it. The store is untouched by every failure. True
    // when it opened.
    bool openFile(const QString& path);

    // Save (32824): the current photo into IMG: a camera photo as <tempName>.bmp, an opened
    // file under its own name (BMP content); "Save Successfully  !" or "Save Error ! ", and the
    // status bar says where the file went or why it was not saved.
    void OnFileSave();
    // Save As (32822): the picker "Save File As", then by the extension in capitals: BMP, JPG
    // (through the scratch file "tmp" of the temporary folder) or PNG; any other extension saves
    // nothing and says "Don't support this format !".
    void OnFileSaveAs();
    // Save All (32875): the Save All dialog, then every downloaded camera photo as prefix +
    // number + .bmp or .jpg into the chosen folder, under the wait cursor; then "Total  images
    // saved  :" with the count, caption " Saving  Total ". A photo in memory is saved as it is
    // there; each photo then leaves memory but the one the photo view shows.
    void OnSaveAll();

    // Shut-down: releases the imaging bitmap Open loads into, when it holds pixels. (Open hands
    // the picture on to the photo, so after an Open it is empty already.)
    void releaseImagingBitmap();
    // The imaging bitmap Open loads into; empty once the photo has the picture.
    const imaging::ImagingBitmap& imagingBitmap() const { return bitmap_; }

private:
    // The folder IMG of the working folder, made when missing.
    static QString imgFolder();
    std::uint32_t currentPosition() const;
    // "Save Successfully  !" or "Save Error ! "; the status bar then shows the file's path, or
    // the reason of the failure (which also goes to the log). A success marks the record saved.
    void reportSave(const FileResult& saved, const QString& path, PhotoRecord& record);
    // The record's photo is in a file of the user's, as it is now.
    static void markSaved(PhotoRecord& record);
    // Writes the photo to `path` as a JPEG with `metadata` through the scratch file "tmp".
    static FileResult saveJpegThroughScratch(const CDibImage& photo, const QString& path,
                                             const imaging::PhotoMetadata& metadata);

    CTarnDoc& document_;
    PhotoStore& store_;
    MainWindowState& state_;
    Ui& ui_;
    FileWindow& window_;
    // The imaging bitmap Open loads into; its pixels move on to the photo.
    imaging::ImagingBitmap bitmap_;
};

#endif
