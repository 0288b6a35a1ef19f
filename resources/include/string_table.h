// The program's string table: every message, dialog caption and dialog text the user sees,
// word for word, spaces included. Texts that stand in the command table (menu captions, status
// prompts and tool tips of each command) live there, beside their command ids, and are not
// repeated here.
#ifndef LUMETTA_STRING_TABLE_H
#define LUMETTA_STRING_TABLE_H

namespace strings {

// ---- The program

inline constexpr char kProgramTitle[] = "LUMETTA"; // caption of every message box
inline constexpr char kMainWindowTitle[] = " LUMETTA ";
inline constexpr char kHelpFile[] = "help.chm";
inline constexpr char kColorParameterError[] = "Color Parameter Error !";

// ---- Status bar

inline constexpr char kStatusReady[] = "Ready";
inline constexpr char kStatusProcessing[] = "   Enhance  !      Please Waiting ..........";
inline constexpr char kStatusPixelsFormat[] = "Pixels  =  %d  *  %d";
inline constexpr char kStatusTypeJpg[] = " Type  =  JPG";
inline constexpr char kStatusTypeBmp[] = " Type  =  BMP";
inline constexpr char kStatusPixelsInitial[] = "Pixels  =   640   *   480 ";
inline constexpr char kStatusTypeInitial[] = "Type  =   BMP        ";

// ---- Index download (Load Index)

inline constexpr char kNoConnection[] = "No Connection !";
inline constexpr char kComPortError[] = "Com Port Error !";
inline constexpr char kMemoryNotEnough[] = "Memory isn't enough !";
inline constexpr char kNoImage[] = "No Image !";
inline constexpr char kConnectionError[] = "Connection Error !";
inline constexpr char kError[] = "Error  !";

// ---- Photo download (Load Images, Load All Images)

inline constexpr char kTransferProgressCaption[] = "Transfer  Progress";
inline constexpr char kTransferProgressText[] = "Loading Image . . . . .";
inline constexpr char kTransferPhotoNumber[] = "Photo %1 of %2";
inline constexpr char kCheckCameraOrConnection[] = "Check the Camera or Connection !";
inline constexpr char kImageDidNotExist[] = "The image didn't exist  !"; // message 31450

// ---- Camera control: Bulb Mode and Delete All

inline constexpr char kExposureCaption[] = "  Set  Exposure  Time";
inline constexpr char kExposureFrame[] = " Exposure :  ";
inline constexpr char kExposureRangeText[] = " Range :     1  ~  9";
inline constexpr char kExposureOutOfRange[] = "The Range : 1 ~ 9";
inline constexpr char kExposureSet[] = "Set Successfully ! ";
inline constexpr char kExposureFailed[] = "Fail to set  !";
inline constexpr char kEraseCaption[] = "Erase All Image";
inline constexpr char kEraseWarning[] = "Warning ! ! !";
inline constexpr char kEraseText[] = "It will delete all images !";

// ---- Picture buttons of the dialogs (their pictures are named after these captions)

inline constexpr char kButtonOk[] = "OK";
inline constexpr char kButtonCancel[] = "Cancel";
inline constexpr char kButtonSet[] = "SET";

// ---- File commands: Open, Save, Save As, Save All

inline constexpr char kFormatNotSupported[] = "Don't support this format !"; // message 31454
inline constexpr char kSaveSuccessful[] = "Save Successfully  !";            // message 31458
inline constexpr char kSaveError[] = "Save Error ! ";                        // message 31459
inline constexpr char kTotalImagesSaved[] = "Total  images saved  :";        // message 51472
inline constexpr char kSavedCountFormat[] = "  %d ";
inline constexpr char kSavingTotalCaption[] = " Saving  Total ";
// Open: why a file was not opened, after the message or on its own.
inline constexpr char kCannotOpenPicture[] = "Cannot open the picture !";
inline constexpr char kSidesNotMultiplesOf8[] =
    "%1 is %2 x %3 pixels: the width and the height must both be multiples of 8";
inline constexpr char kNot24Bits[] =
    "%1 has %2 bits per pixel: only pictures of 24 bits per pixel are opened";
// The status bar after a save: where the file went, or why it did not.
inline constexpr char kStatusSavedTo[] = "Saved to %1";
inline constexpr char kStatusNotSaved[] = "Not saved: %1";
// What a saved JPEG or PNG says about itself: the program (Software) and, for a camera photo,
// what it is (ImageDescription): its number, its name and its light mode.
inline constexpr char kSavedPhotoSoftware[] = "Lumetta %1";
inline constexpr char kSavedPhotoDescription[] = "Camera photo %1 (%2), light mode %3";
inline constexpr char kSelectDirectory[] = "Select Directory to Save"; // message 31471
inline constexpr char kOpenFileTitle[] = "Open File";
inline constexpr char kSaveFileAsTitle[] = "Save File As";
inline constexpr char kPictureFileFilter[] = "BITMAP File(*.BMP)|*.BMP|JPEG Files (*.JPG)|*.JPG||";
// Open lists every picture it reads first: BMP, JPEG and PNG under each of their usual
// extensions.
inline constexpr char kAllPicturesFilter[] =
    "All pictures (*.BMP;*.DIB;*.JPG;*.JPEG;*.JPE;*.JFIF;*.PNG)|"
    "*.BMP;*.DIB;*.JPG;*.JPEG;*.JPE;*.JFIF;*.PNG||";
inline constexpr char kPictureFileInitialName[] = "*.BMP";
inline constexpr char kSaveAllCaption[] = "Save All";
inline constexpr char kSaveAllPrefix[] = "Prefix  :";
inline constexpr char kSaveAllPath[] = "Path    :";
inline constexpr char kSaveAllFormat[] = "Format :";
inline constexpr char kSaveAllBmp[] = "Bmp";
inline constexpr char kSaveAllJpg[] = "Jpg";
inline constexpr char kSaveAllBrowser[] = "Browser";
// The dialogs' standard length check on a field that holds too many characters.
inline constexpr char kFieldLengthFormat[] = "Enter no more than %1 characters.";
// Open and Save As also offer PNG (Save As writes it losslessly).
inline constexpr char kPngFileFilter[] = "PNG Files (*.PNG)|*.PNG||";

// ---- Photo edit commands: Resize

inline constexpr char kResizeCaption[] = " Resize Image";
inline constexpr char kResizeGroup[] = "Select  new  size";
inline constexpr char kResize1024[] = "1024 x 768";
inline constexpr char kResize800[] = " 800 x 600";
inline constexpr char kResize640[] = " 640 x 480";
inline constexpr char kResize320[] = " 320 x 240";

// ---- Photo edit commands: the Brightness & Gamma dialog

inline constexpr char kBrightnessGammaCaption[] = "Brightness & Gamma";
inline constexpr char kBrightnessLabel[] = "Brightness :";
inline constexpr char kGammaLabel[] = "Gamma :";
inline constexpr char kWhiteBalance[] = "White Balance";
inline constexpr char kSharpen[] = "Sharpen";
// The standard range message of a number edit, with its lowest and highest value.
inline constexpr char kIntegerRangeFormat[] = "Enter an integer between %1 and %2.";

// ---- Settings dialogs: Options, Preference, About

inline constexpr char kOptionsCaption[] = " Options";
inline constexpr char kOptionsBackground[] = "Background";
inline constexpr char kOptionsIndexImages[] = "Index Images :";
inline constexpr char kOptionsPhotoGraph[] = "PhotoGraph :";
inline constexpr char kOptionsSound[] = " Sound ";
inline constexpr char kOptionsMute[] = "Mute";
inline constexpr char kOptionsSpeaker[] = "Speaker";
inline constexpr char kOptionsWave[] = "Wave";
// The background lists show "BK00" to "BK24" in order.
inline constexpr const char* kBackgroundNames[25] = {
    "BK00", "BK01", "BK02", "BK03", "BK04", "BK05", "BK06", "BK07", "BK08",
    "BK09", "BK10", "BK11", "BK12", "BK13", "BK14", "BK15", "BK16", "BK17",
    "BK18", "BK19", "BK20", "BK21", "BK22", "BK23", "BK24"};

inline constexpr char kPreferenceCaption[] = "  Option";
inline constexpr char kPreferencePort[] = "COM Port :";
inline constexpr char kPreferenceBaudRate[] = "BaudRate :";
inline constexpr const char* kPortNames[4] = {"COM 1", "COM 2", "COM 3", "COM 4"};
inline constexpr const char* kBaudRateNames[5] = {"    9600", "  19200", "  38400", "  57600",
                                                  "115200"};

inline constexpr char kAboutCaption[] = "About  Lumetta";

// ---- Help: the HTML manual (%1: the places looked in, one a line; or the manual's path)

inline constexpr char kManualMissing[] = "The manual is not installed. It was looked for at:\n%1";
inline constexpr char kManualNotOpened[] = "No browser could be started to show the manual:\n%1";

// ---- Printing: the PRINT PARAMETER dialog and the contact sheet

inline constexpr char kPrintParameterCaption[] = "PRINT PARAMETER";
inline constexpr char kPrintA4Mode[] = "A&4 paper mode";
inline constexpr char kPrintA6Mode[] = "A&6 paper mode";
inline constexpr char kPrintOtherMode[] = "&Other paper mode";
inline constexpr char kPrintA4Box[] = "A4 paper";
inline constexpr char kPrintTop[] = "&Top:";
inline constexpr char kPrintLeft[] = "&Left:";
inline constexpr char kPrintChooseMethod[] = "select one of the printing photo methods.";
inline constexpr char kPrintSelectPosition[] = "select photo position";
inline constexpr char kPrintFor640x480[] = "(for 640x480 photo)";
inline constexpr char kPrintCentered[] = "centered picture";
inline constexpr char kPrintFor320x200[] = "(for 320x200 photo)";
inline constexpr char kPrintFor800x600[] = "(for 800x600 photo)";
inline constexpr char kPrintMargins[] = "Margins:  (unit inch)";
inline constexpr char kPrintMarginsDefault[] = "default are zero both";
inline constexpr char kPrintForAnyResolution[] = "(for any resolution)";
// The framework's prompts for a real-number edit: text that is not a number, and a number
// outside the edit's range (%1 and %2 are the bounds, written as "%g" would).
inline constexpr char kEnterNumber[] = "Enter a number.";
inline constexpr char kEnterNumberInRange[] = "Enter a number between %1 and %2.";
inline constexpr char kContactSheetFont[] = "Times New Roman";
inline constexpr char kContactSheetLabelFormat[] = "%2d ";

// ---- What a screen reader says: the accessible names and descriptions of controls that show
// no text of their own (picture buttons, edits, arrows, the views)

inline constexpr char kAccessibleOk[] = "OK";
inline constexpr char kAccessibleOkDescription[] = "Take the choices and close the dialog";
inline constexpr char kAccessibleCancel[] = "Cancel";
inline constexpr char kAccessibleCancelDescription[] = "Close the dialog without a change";
inline constexpr char kAccessibleSet[] = "Set";
inline constexpr char kAccessibleSetDescription[] = "Set the exposure time in the camera";
inline constexpr char kAccessibleMoreButtons[] = "More buttons";
inline constexpr char kAccessibleDevice[] = "%1 device";
inline constexpr char kAccessibleDeviceDescription[] =
    "The serial device %1 stands for: pick one the system lists or type its path";
inline constexpr char kAccessibleExposureLevel[] = "Exposure level";
inline constexpr char kAccessibleExposureLevelDescription[] =
    "The exposure time of bulb mode, 1 to 9; Up and Down change it";
inline constexpr char kAccessibleLevelUp[] = "Level up";
inline constexpr char kAccessibleLevelDown[] = "Level down";
inline constexpr char kAccessibleBrightness[] = "Brightness";
inline constexpr char kAccessibleGamma[] = "Gamma";
inline constexpr char kAccessibleLevelDescription[] = "%1 level, %2 to %3";
inline constexpr char kAccessibleLevelUpFormat[] = "%1 up";
inline constexpr char kAccessibleLevelDownFormat[] = "%1 down";
inline constexpr char kAccessibleSharpenLevel[] = "Sharpen level";
inline constexpr char kAccessiblePreview[] = "Preview";
inline constexpr char kAccessiblePrefix[] = "Prefix";
inline constexpr char kAccessiblePrefixDescription[] = "What every saved file name starts with";
inline constexpr char kAccessiblePath[] = "Path";
inline constexpr char kAccessiblePathDescription[] = "The folder the photos are saved into";
inline constexpr char kAccessibleTransferBar[] = "Transfer progress";
inline constexpr char kAccessibleIndexView[] = "Photo index";
inline constexpr char kAccessibleIndexViewDescription[] =
    "The camera's photos as thumbnails: the arrow keys move, Space loads the selected photos";
inline constexpr char kAccessiblePhotoView[] = "Photo view";
inline constexpr char kAccessiblePhotoViewDescription[] =
    "The current photo: Space returns to the index";
inline constexpr char kAccessibleNoPhotos[] = "No photos";
inline constexpr char kAccessiblePhotoNumber[] = "Photo %1 of %2"; // the focused thumbnail
inline constexpr char kAccessibleSelected[] = ", selected";
inline constexpr char kAccessibleDownloaded[] = ", downloaded";
inline constexpr char kAccessibleNoPhotoShown[] = "No photo shown";
inline constexpr char kAccessiblePhotoSize[] = ", %1 x %2 pixels";
inline constexpr char kAccessibleZoomFit[] = ", fitted to the window";
inline constexpr char kAccessibleZoomRatio[] = ", zoom %1:%2";

// ---- What the desktop is told when a long download ends while the window is in the
// background (a notification's summary, then its body)

inline constexpr char kNoticeIndexLoaded[] = "Index loaded";
inline constexpr char kNoticeIndexPhotos[] = "%1 photos on the camera";
inline constexpr char kNoticeIndexOnePhoto[] = "1 photo on the camera";
inline constexpr char kNoticeIndexNoPhotos[] = "No photos on the camera";
inline constexpr char kNoticePhotosLoaded[] = "Photos loaded";
inline constexpr char kNoticePhotos[] = "%1 photos downloaded";
inline constexpr char kNoticeOnePhoto[] = "1 photo downloaded";
inline constexpr char kNoticeIndexFailed[] = "Index not loaded";
inline constexpr char kNoticePhotosFailed[] = "Download failed";
inline constexpr char kNoticeCancelled[] = "Download cancelled";
inline constexpr char kNoticeIndexCancelled[] = "The index was not loaded";
inline constexpr char kNoticeBefore[] = "%1 before the cancel"; // %1: kNoticePhotos
// ---- Work that would be lost: the question before Exit, Load Index, Open and Delete All

inline constexpr char kUnsavedChangesOne[] =
    "1 photo has changes that are not saved (turned, resized or brightened).\n"
    "Save it before going on?";
inline constexpr char kUnsavedChangesMany[] =
    "%1 photos have changes that are not saved (turned, resized or brightened).\n"
    "Save them before going on?";
inline constexpr char kUnsavedBeforeEraseOne[] =
    "1 photo is saved nowhere else, and Delete All erases it in the camera.\n"
    "Save it before going on?";
inline constexpr char kUnsavedBeforeEraseMany[] =
    "%1 photos are saved nowhere else, and Delete All erases them in the camera.\n"
    "Save them before going on?";
inline constexpr char kButtonSaveAll[] = "Save All";
inline constexpr char kButtonDiscard[] = "Discard";

// ---- Start-up

// The start-up check for a camera says nothing; the status bar says this when it found none.
inline constexpr char kNoCameraAtStart[] = "No camera found at start: press F5 to look again";

// ---- Diagnostic trace lines of the photo pipeline (debug output, not shown in a box)

// kTraceExit[n] is "Exit n" for the exit points 1 to 15; entry 0 is unused.
inline constexpr const char* kTraceExit[16] = {
    "",       "Exit 1", "Exit 2",  "Exit 3",  "Exit 4",  "Exit 5",  "Exit 6",  "Exit 7",
    "Exit 8", "Exit 9", "Exit 10", "Exit 11", "Exit 12", "Exit 13", "Exit 14", "Exit 15"};
inline constexpr char kTraceCharSum[] = "Char Sum no Enough !";

} // namespace strings

#endif
