// CMainFrame, the program's only top-level window: the menu bar, the keys, the SYS, CAMERA and
// IMAGE bars along the top (one shown at a time) and the left bar, the status bar, and the two
// views. It owns the serial link, the colour parameter set, the button masks, the photo store
// and the skins for its whole life.
//
// Every user action arrives as a command id through one QAction per id, shared by the menu
// item, the keys and the bar button. The handlers belong to the command areas (CameraCommands,
// FileCommands, ViewCommands, EditCommands, PrintCommands, SettingsCommands), which register
// them into the window's registry; the window only wires the areas to it. No command repaints:
// after every command, and before a transfer hands events to the window, the views compare what
// they draw from with what they last drew and repaint what changed (ViewSwitch::showChanges).
// A command runs only
// when it has a handler and its enable rule allows it; after every command, when a menu opens and
// when a view changes the masks, one updateCommandStates() pass shows the masks' state on every
// action, and so on the menus and the bar buttons.
//
// Start-up: constructing the window loads TARN.CFG from the working folder ("Color Parameter
// Error !" when it can be neither read nor created), then builds, in this order, the splash
// screen, the menus and views, the status bar, the bars, the masks, the CAMERA bar as the shown
// top bar, the busy animation, the start-up ping (the status bar says when it found no camera)
// and the skins. Closing the window asks first when photos would be lost, then writes TARN.CFG
// back into the folder current then, releases the store, the imaging bitmap Open keeps and the
// skins and closes the port.
#ifndef LUMETTA_MAIN_FRAME_H
#define LUMETTA_MAIN_FRAME_H

#include "camera_window.h"
#include "color_parameter.h"
#include "command_registry.h"
#include "czel_comm.h"
#include "data_folders.h"
#include "desktop_notices.h"
#include "edit_commands.h"
#include "file_commands.h"
#include "hover_feedback.h"
#include "main_window_state.h"
#include "photo_store.h"
#include "print_commands.h"
#include "settings_commands.h"
#include "skins.h"
#include "tarn_doc.h"
#include "view_commands.h"

#include <QList>
#include <QMainWindow>

#include <functional>
#include <memory>

class AnimatedCursor;
class AnimationClip;
class CameraCommands;
class CButtonBar;
class CommandActions;
class DownloadNotices;
class SettingsCommands;
class PrintCommands;
class QAction;
class QMenu;
class QtTransferHost;
class StatusPanes;
class Ui;
class UnsavedPhotosGuard;
class ViewSwitch;

struct MainFrameOptions {
    // The splash screen at start (the command line's --no-splash turns it off).
    bool showSplash = true;
    // Where the data files are looked up: the working folder, then the installed data folder.
    DataFolders dataFolders = DataFolders::standard();
    // Shown on the status bar once the window is up, until the first command (why the start
    // folder was not taken as the working folder); empty for none.
    QString startNote;
    // Where the desktop hears of the downloads: their progress on the taskbar entry and a
    // notification when a long one ends with the window in the background. None: nothing is
    // told.
    std::shared_ptr<DesktopNotices> desktopNotices;
};

class CMainFrame : public QMainWindow,
                   private CameraWindow,
                   private EditWindow,
                   private FileWindow,
                   private ViewWindow,
                   private PrintWindow,
                   private SettingsWindow {
    Q_OBJECT

public:
    // The size the window asks for before it is made.
    static constexpr int kInitialWidth = 680;
    static constexpr int kInitialHeight = 560;

    // ui and sound belong to the caller and outlive the window.
    CMainFrame(Ui& ui, BarSound& sound, MainFrameOptions options = {}, QWidget* parent = nullptr);
    ~CMainFrame() override;
    CMainFrame(const CMainFrame&) = delete;
    CMainFrame& operator=(const CMainFrame&) = delete;

    // ---- Commands

    // Runs command id as its menu item, key or button would: nothing when it has no handler or
    // its rule disables it now; then one command-state pass.
    void runCommand(int id);
    // Gives command id a handler (replacing one it had); an empty function removes it.
    void setCommandHandler(int id, std::function<void()> handler);
    bool hasCommandHandler(int id) const;
    // Whether command id would run now: it has a handler, its enable rule allows it, and, while
    // a camera transfer dispatches events, it is one of the few commands that change nothing a
    // transfer works on (the bar switches, the keys that do nothing, the generic document
    // commands and Exit, which then waits for the transfer to end).
    bool isCommandEnabled(int id) const;
    // The one pass that shows every command's enabled and checked state on its action.
    void updateCommandStates();
    QAction* commandAction(int id) const;
    // The top-level menus and their submenus, as built from the command table.
    const QList<QMenu*>& menus() const { return menus_; }

    // ---- Bars

    // showTopBar: shows top bar k (0 SYS, 1 CAMERA, 2 IMAGE) when it differs from the shown
    // one, hiding that one; otherwise nothing.
    void showTopBar(int k) override;
    CButtonBar* topBar(int k) const;
    CButtonBar* leftBar() const { return leftBar_; }
    AnimationClip* busyAnimation() const;
    // startBusy plays the busy animation from frame 1 to its last, over and over; stopBusy
    // stops it where it is.
    void startBusy();
    void stopBusy();
    HoverFeedback& hoverFeedback() { return hover_; }
    int soundMode() const override { return hover_.soundMode(); }
    void setSoundMode(int mode) override { hover_.setSoundMode(mode); }

    // ---- Status bar

    // Status notification `code`: 5 the processing text and 6 "Ready" in the message pane, 8
    // the current record's size and type in panes 101 and 102; other codes change nothing.
    void statusNotification(int code);
    const StatusPanes& statusPanes() const { return *statusPanes_; }

    // ---- What the window owns

    PhotoStore& store() { return store_; }
    MainWindowState& state() { return state_; }
    ColorParameter& parameters() { return params_; }
    const Skins& skins() const { return skins_; }
    CZelComm& link() { return link_; }
    CTarnDoc& document() { return document_; }
    ViewSwitch* viewSwitch() const { return viewSwitch_; }
    QtTransferHost& transferHost() { return *transferHost_; }
    CameraCommands& cameraCommands() { return *cameraCommands_; }
    PrintCommands& printCommands() { return *printCommands_; }
    FileCommands& fileCommands() { return *fileCommands_; }
    const DataFolders& dataFolders() const { return options_.dataFolders; }
    // The start-up ping's result.
    bool pingedAtStart() const { return pingedAtStart_; }

    // ---- Opening a file from outside the menus
    // Opens the picture at `path` exactly as Open does after its picker (the command line's
    // FILE, a file dropped on the window), when Open is enabled now, after the question when
    // photos would be lost. True when it opened.
    bool openFile(const QString& path);

    // ---- Closing
    // Exit and the close box ask first when photos would be lost (unsaved_photos_guard.h);
    // Cancel keeps the window open. A termination signal closes it without the question; a
    // question or message box open then closes as its Cancel would.
    void closeWithoutQuestion();

    // LoadSkins: the four cell frames and both backgrounds. ReloadBackgrounds: both backgrounds
    // again from the parameter set's numbers (the views show them once the command has ended).
    void LoadSkins();
    void ReloadBackgrounds() override;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Right-clicking in the main window does nothing: no bar menu, no context menu.
    QMenu* createPopupMenu() override { return nullptr; }
    void contextMenuEvent(QContextMenuEvent* event) override;
    // A local file dropped on the window opens as Open would open it.
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    // CameraWindow: what the camera commands ask of the window. Its repaint only brings the
    // views up to date at once (ViewSwitch::showChanges), as they are after every command.
    void repaintMainWindow() override;
    void invalidateThumbnail(std::uint32_t i) override;
    void switchToPhotoView() override;
    void switchToIndexView() override;
    void postStatus(int code) override;
    // The download's progress and end go to the desktop (DownloadNotices).
    void downloadStarted(DownloadKind kind) override;
    void downloadEnded(DownloadKind kind, const CommandReport& report,
                       const QString& message) override;
    // Whether the active window is this one or one of its dialogs.
    bool programActive() const;
    // The note stays in the message pane until the next command puts "Ready" back.
    void showPortNote(const QString& text) override { showStatusNote(text); }
    // FileWindow (its view switch, status and repaint are CameraWindow's above). A note, as a
    // port note, stays until the next command.
    void closeMainWindow() override { close(); }
    void showStatusNote(const QString& text) override;
    // PrintWindow: the left bar and the current top bar out of the way of the print dialog and
    // the preview, and back.
    void hideBarsForPrinting() override;
    void RestoreBars() override;
    void restoreTitle() override;
    // EditWindow: its status notifications are the CameraWindow's above.

    void OnCreate();
    void createBars();
    void registerHandlers();
    void shutDown();
    void beforeDispatch();

    Ui& ui_;
    MainFrameOptions options_;
    HoverFeedback hover_;

    CZelComm link_;
    ColorParameter params_{};
    // False when TARN.CFG could not be loaded: it is then left as it is at shut-down, so
    // settings that could not be read are never replaced by the defaults.
    bool saveParameters_ = true;
    PhotoStore store_;
    MainWindowState state_;
    Skins skins_;
    CTarnDoc document_;

    CommandActions* actions_ = nullptr;
    QList<QMenu*> menus_;
    CommandHandlers handlers_;
    ViewSwitch* viewSwitch_ = nullptr;
    std::unique_ptr<StatusPanes> statusPanes_;
    CButtonBar* topBars_[3] = {nullptr, nullptr, nullptr};
    CButtonBar* leftBar_ = nullptr;
    AnimatedCursor* topPointer_ = nullptr;
    AnimatedCursor* leftPointer_ = nullptr;
    std::unique_ptr<QtTransferHost> transferHost_;
    std::unique_ptr<DownloadNotices> downloadNotices_;
    std::unique_ptr<CameraCommands> cameraCommands_;
    std::unique_ptr<FileCommands> fileCommands_;
    std::unique_ptr<ViewCommands> viewCommands_;
    std::unique_ptr<EditCommands> editCommands_;
    std::unique_ptr<PrintCommands> printCommands_;
    std::unique_ptr<SettingsCommands> settingsCommands_;
    std::unique_ptr<UnsavedPhotosGuard> unsavedGuard_;

    bool pingedAtStart_ = false;
    bool noteShown_ = false;
    int commandDepth_ = 0;
    bool closePending_ = false;
    bool shutDown_ = false;
    bool closeUnasked_ = false;
    bool askingBeforeClose_ = false;
    bool lastSeenDispatching_ = false;
};

#endif
