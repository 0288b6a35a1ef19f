// CMainFrame: start-up, the commands, the bars, the status bar and shut-down.
#include "main_frame.h"

#include "animated_cursor.h"
#include "animation_clip.h"
#include "artwork_manifest.h"
#include "button_bar.h"
#include "camera_commands.h"
#include "color_parameter_file.h"
#include "command_actions.h"
#include "command_table.h"
#include "download_notices.h"
#include "edit_commands.h"
#include "enable_rules.h"
#include "img_view.h"
#include "mask_changes.h"
#include "menu_icons.h"
#include "menu_item_accessibility.h"
#include "ping_port.h"
#include "qt_transfer_host.h"
#include "settings_commands.h"
#include "sharp_artwork.h"
#include "splash_window.h"
#include "status_panes.h"
#include "status_texts.h"
#include "string_table.h"
#include "tarn_view.h"
#include "ui.h"
#include "unsaved_photos_guard.h"
#include "view_switch.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QIcon>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QScreen>
#include <QStatusBar>
#include <QTimer>

namespace {

QString colorParameterError() {
    return QString::fromLatin1(strings::kColorParameterError);
}

} // namespace

CMainFrame::CMainFrame(Ui& ui, BarSound& sound, MainFrameOptions options, QWidget* parent)
    : QMainWindow(parent), ui_(ui), options_(std::move(options)), hover_(sound) {
    // Construction: the link starts closed and the store and the window state hold their start
    // values (index view, OverView at 1.0, row 0, no multiple selection). Then the colour
    // parameter set comes from TARN.CFG of the working folder, created with the defaults when
    // it is missing.
    bool unreadable = false;
    const FileResult loaded =
        loadColorParameters(QDir::currentPath(), params_, nullptr, &unreadable);
    saveParameters_ = !unreadable;
    if (!loaded) {
        qWarning("lumetta: %s", qPrintable(loaded.reason()));
        ui_.message(colorParameterError());
    }
    resize(kInitialWidth, kInitialHeight);
    setWindowTitle(QString::fromLatin1(strings::kMainWindowTitle));
    setContextMenuPolicy(Qt::NoContextMenu);
    setAcceptDrops(true);
    OnCreate();
}

CMainFrame::~CMainFrame() {
    shutDown();
    // The views, the bars and the status panes refer to members of this window: they go first.
    delete takeCentralWidget();
    viewSwitch_ = nullptr;
    for (CButtonBar*& bar : topBars_) {
        delete bar;
        bar = nullptr;
    }
    delete leftBar_;
    leftBar_ = nullptr;
    statusPanes_.reset();
    // The areas' handlers refer to the areas: the handlers go before them.
    handlers_ = CommandHandlers();
    settingsCommands_.reset();
    printCommands_.reset();
    editCommands_.reset();
    viewCommands_.reset();
    fileCommands_.reset();
    cameraCommands_.reset();
    unsavedGuard_.reset();
    transferHost_.reset();
    downloadNotices_.reset();
}

void CMainFrame::OnCreate() {
    // 1. Centred on the screen, with the splash screen over it (on Wayland the compositor
    //    places the window, and the move does nothing).
    if (QScreen* screen = QGuiApplication::primaryScreen(); screen != nullptr) {
        QRect box(QPoint(0, 0), size());
        box.moveCenter(screen->availableGeometry().center());
        move(box.topLeft());
    }
    if (options_.showSplash) {
        CSplashWnd::showSplashScreen(
            this, QPixmap::fromImage(readSharpPicture(options_.dataFolders,
                                                      dataFilePath(datafile::kSplash), 2048)));
    }
    // Every size at every ratio, so that the window system finds the one it shows.
    QIcon icon;
    for (const datafile::Icon& file : datafile::kIcons) {
        for (const int ratio : datafile::kDrawnRatios) {
            const QString path =
                options_.dataFolders.locate(pathAtRatio(dataFilePath(file.file), ratio));
            if (QFileInfo::exists(path)) {
                icon.addFile(path);
            }
        }
    }
    if (!icon.isNull()) {
        setWindowIcon(icon);
    }

    // 2. The frame: its empty document, the commands with their menus and keys, the views.
    document_.OnNewDocument();
    installMenuItemAccessibility();
    actions_ = new CommandActions(this);
    connect(actions_, &CommandActions::commandTriggered, this, &CMainFrame::runCommand);
    menus_ = actions_->buildMenus(menuBar());
    applyMenuIconsWhenShown(menus_, options_.dataFolders);
    for (QMenu* menu : menus_) {
        connect(menu, &QMenu::aboutToShow, this, &CMainFrame::updateCommandStates);
    }
    menuBar()->setContextMenuPolicy(Qt::PreventContextMenu);
    viewSwitch_ = new ViewSwitch(store_, state_, skins_, ui_, this);
    setCentralWidget(viewSwitch_);
    // A press in a view changes the selection (and so Save and Save As): the states follow.
    connect(viewSwitch_, &ViewSwitch::statusNotification, this, [this](int code) {
        statusNotification(code);
        updateCommandStates();
    });
    connect(viewSwitch_, &ViewSwitch::loadImagesRequested, this,
            [this] { runCommand(CmdLoadImages); });
    connect(viewSwitch_, &ViewSwitch::pointerMoved, this, [this] { hover_.pointerOverView(); });
    connect(viewSwitch_, &ViewSwitch::commandStatesChanged, this, &CMainFrame::updateCommandStates);
    transferHost_ = std::make_unique<QtTransferHost>(
        this, [this](bool busy) { busy ? startBusy() : stopBusy(); });
    transferHost_->setBeforeDispatch([this] { beforeDispatch(); });
    downloadNotices_ = std::make_unique<DownloadNotices>(options_.desktopNotices,
                                                         [this] { return programActive(); });
    transferHost_->setProgressHook([this](int photo, int photos, int position) {
        downloadNotices_->progress(photo, photos, position);
    });
    cameraCommands_ = std::make_unique<CameraCommands>(
        link_, store_, state_, params_, ui_, *transferHost_, static_cast<CameraWindow&>(*this));
    fileCommands_ = std::make_unique<FileCommands>(document_, store_, state_, ui_,
                                                   static_cast<FileWindow&>(*this));
    viewCommands_ = std::make_unique<ViewCommands>(store_, state_, *viewSwitch_,
                                                   static_cast<ViewWindow&>(*this));
    editCommands_ = std::make_unique<EditCommands>(store_, state_, params_, ui_,
                                                   static_cast<CommandWindow&>(*this));
    printCommands_ = std::make_unique<PrintCommands>(store_, state_, params_, ui_,
                                                     static_cast<PrintWindow&>(*this));
    settingsCommands_ = std::make_unique<SettingsCommands>(link_, store_, state_, params_, ui_,
                                                           static_cast<SettingsWindow&>(*this),
                                                           options_.dataFolders);
    unsavedGuard_ = std::make_unique<UnsavedPhotosGuard>(store_, state_, ui_, *fileCommands_);
    registerHandlers();

    // 3. The status bar: the message pane and panes 101 and 102.
    statusPanes_ = std::make_unique<StatusPanes>(statusBar());

    // 4. The SYS, CAMERA and IMAGE bars at the top, then the left bar.
    createBars();

    // 5. The masks: Exit, Open, Preference and About; Ping Port; the three bar switches. The
    //    start-up ping below adds Load Index and Bulb Mode when a camera answers.
    onMainWindowCreated(state_, false);

    // 6. Only the SYS bar is shown once the bars are made; then the CAMERA bar takes its place.
    topBars_[TopBarCamera]->hide();
    topBars_[TopBarImage]->hide();
    state_.shownTopBar = TopBarSys;
    showTopBar(TopBarCamera);

    // 7. The busy animation on the CAMERA bar, drawn for the screens' ratio.
    const SharpFile clip = locateSharp(options_.dataFolders, dataFilePath(datafile::kBusyClip));
    topBars_[TopBarCamera]->addBusyAnimation(clip.path, clip.ratio);

    // 8. The start-up ping, silent either way; the status bar says when it found no camera.
    pingedAtStart_ = OnPingPort(link_, state_);
    if (!pingedAtStart_) {
        showStatusNote(QString::fromLatin1(strings::kNoCameraAtStart));
    }

    // 9. The skins.
    LoadSkins();

    if (!options_.startNote.isEmpty()) {
        showStatusNote(options_.startNote);
    }
    updateCommandStates();
}

void CMainFrame::createBars() {
    // The two families' animated pointers show only once the pointer is over a button: they
    // are read, drawn for the screen's ratio, when the event loop first runs, after the window
    // is up.
    topPointer_ = new AnimatedCursor(this);
    leftPointer_ = new AnimatedCursor(this);
    QTimer::singleShot(0, this, [this] {
        const SharpFile top =
            locateSharp(options_.dataFolders, dataFilePath(datafile::kTopPointer));
        topPointer_->load(top.path, top.ratio);
        const SharpFile left =
            locateSharp(options_.dataFolders, dataFilePath(datafile::kLeftPointer));
        leftPointer_->load(left.path, left.ratio);
    });
    const ButtonBar tops[3] = {ButtonBar::Sys, ButtonBar::Camera, ButtonBar::Image};
    for (int k = 0; k < 3; ++k) {
        topBars_[k] =
            new CButtonBar(tops[k], *actions_, hover_, topPointer_, options_.dataFolders, this);
        addToolBar(Qt::TopToolBarArea, topBars_[k]);
    }
    leftBar_ = new CButtonBar(ButtonBar::Left, *actions_, hover_, leftPointer_,
                              options_.dataFolders, this);
    addToolBar(Qt::LeftToolBarArea, leftBar_);
}

void CMainFrame::registerHandlers() {
    cameraCommands_->registerHandlers(handlers_);
    fileCommands_->registerHandlers(handlers_);
    viewCommands_->registerHandlers(handlers_);
    editCommands_->registerHandlers(handlers_);
    printCommands_->registerHandlers(handlers_);
    settingsCommands_->registerHandlers(handlers_);
    registerInertCommands(handlers_);
    // The commands that empty or refill the store ask first when photos would be lost (Exit
    // asks in closeEvent, as the close box does).
    unsavedGuard_->guardCommand(handlers_, CmdLoadIndex, ListingEnd::Replaced);
    unsavedGuard_->guardCommand(handlers_, CmdOpen, ListingEnd::Replaced);
    unsavedGuard_->guardCommand(handlers_, CmdDeleteAll, ListingEnd::CameraErased);
}

void CMainFrame::runCommand(int id) {
    if (!isCommandEnabled(id)) {
        return;
    }
    // A note (about the ports, the start folder, or where a file was saved) lasts until the
    // next command.
    if (noteShown_) {
        noteShown_ = false;
        statusNotification(StatusReady);
    }
    // A copy: the handler may replace itself.
    const std::function<void()> handler = handlers_.handler(id);
    ++commandDepth_;
    handler();
    --commandDepth_;
    // What the command changed in the store, the state or the skins shows in the views.
    viewSwitch_->showChanges();
    updateCommandStates();
    // A close asked for while a transfer was running happens once it has ended.
    if (closePending_ && commandDepth_ == 0 && !state_.transferDispatching) {
        closePending_ = false;
        close();
    }
}

void CMainFrame::setCommandHandler(int id, std::function<void()> handler) {
    handlers_.setCommandHandler(id, std::move(handler));
}

bool CMainFrame::hasCommandHandler(int id) const {
    return handlers_.contains(id);
}

bool CMainFrame::isCommandEnabled(int id) const {
    if (!handlers_.contains(id)) {
        return false;
    }
    return commandState(id, state_, store_).enabled;
}

void CMainFrame::updateCommandStates() {
    if (actions_ == nullptr) {
        return;
    }
    lastSeenDispatching_ = state_.transferDispatching;
    for (QAction* action : actions_->actions()) {
        const int id = action->data().toInt();
        const CommandState commandRule = commandState(id, state_, store_);
        action->setCheckable(commandRule.checkable);
        action->setChecked(commandRule.checkable && commandRule.checked);
        action->setEnabled(isCommandEnabled(id));
    }
}

QAction* CMainFrame::commandAction(int id) const {
    return actions_ != nullptr ? actions_->action(id) : nullptr;
}

void CMainFrame::showTopBar(int k) {
    const int shown = state_.shownTopBar;
    if (!::showTopBar(state_, k)) {
        return;
    }
    if (shown >= 0 && shown < 3 && topBars_[shown] != nullptr) {
        topBars_[shown]->hide();
    }
    topBars_[k]->show();
}

CButtonBar* CMainFrame::topBar(int k) const {
    return k >= 0 && k < 3 ? topBars_[k] : nullptr;
}

AnimationClip* CMainFrame::busyAnimation() const {
    return topBars_[TopBarCamera] != nullptr ? topBars_[TopBarCamera]->busyAnimation() : nullptr;
}

void CMainFrame::startBusy() {
    if (AnimationClip* clip = busyAnimation(); clip != nullptr) {
        clip->play(1, -1, -1);
    }
    updateCommandStates();
}

void CMainFrame::stopBusy() {
    if (AnimationClip* clip = busyAnimation(); clip != nullptr) {
        clip->stop();
    }
}

void CMainFrame::beforeDispatch() {
    // What the transfer changed so far (the index filled, a cell downloaded) shows while it
    // runs.
    viewSwitch_->showChanges();
    // The camera commands show disabled from the transfer's first dispatch on.
    if (state_.transferDispatching != lastSeenDispatching_) {
        updateCommandStates();
    }
}

void CMainFrame::statusNotification(int code) {
    statusPanes_->apply(::statusNotification(code, store_));
}

void CMainFrame::LoadSkins() {
    ::LoadSkins(skins_, params_, options_.dataFolders);
}

void CMainFrame::ReloadBackgrounds() {
    ::ReloadBackgrounds(skins_, params_, options_.dataFolders);
}

void CMainFrame::repaintMainWindow() {
    // The views repaint what changed; the camera commands ask for it before a message box.
    if (viewSwitch_ != nullptr) {
        viewSwitch_->showChanges();
    }
}

void CMainFrame::invalidateThumbnail(std::uint32_t i) {
    viewSwitch_->indexView()->invalidateThumbnail(i);
}

void CMainFrame::switchToPhotoView() {
    CIMGView* view = viewSwitch_->photoView();
    viewSwitch_->setCurrentWidget(view);
    view->setFocus(Qt::OtherFocusReason);
    view->zoomChanged();
    updateCommandStates();
}

void CMainFrame::switchToIndexView() {
    CTarnView* view = viewSwitch_->indexView();
    viewSwitch_->setCurrentWidget(view);
    view->setFocus(Qt::OtherFocusReason);
    updateCommandStates();
}

void CMainFrame::postStatus(int code) {
    statusNotification(code);
}

void CMainFrame::downloadStarted(DownloadKind kind) {
    downloadNotices_->started(kind);
}

void CMainFrame::downloadEnded(DownloadKind kind, const CommandReport& report,
                               const QString& message) {
    downloadNotices_->ended(kind, report, message, store_.photoCount);
}

bool CMainFrame::programActive() const {
    // A dialog is a window of its own: its parents lead back to this one.
    for (const QWidget* window = QApplication::activeWindow(); window != nullptr;
         window = window->parentWidget()) {
        if (window == this) {
            return true;
        }
    }
    return false;
}

void CMainFrame::hideBarsForPrinting() {
    CButtonBar* top = topBar(state_.shownTopBar);
    if (leftBar_ != nullptr && !leftBar_->isHidden()) {
        leftBar_->hide();
    }
    if (top != nullptr && !top->isHidden()) {
        top->hide();
    }
    if (layout() != nullptr) {
        layout()->activate();
    }
}

void CMainFrame::RestoreBars() {
    if (CButtonBar* top = topBar(state_.shownTopBar); top != nullptr && top->isHidden()) {
        top->show();
    }
    if (leftBar_ != nullptr && leftBar_->isHidden()) {
        leftBar_->show();
    }
    if (layout() != nullptr) {
        layout()->activate();
    }
}

void CMainFrame::restoreTitle() {
    setWindowTitle(QString::fromLatin1(strings::kMainWindowTitle));
}

void CMainFrame::showStatusNote(const QString& text) {
    StatusUpdate update;
    update.message = text;
    statusPanes_->apply(update);
    noteShown_ = true;
}

void CMainFrame::closeEvent(QCloseEvent* event) {
    if (state_.transferDispatching) {
        // The transfer is cancelled and the window closes once its command has ended.
        closePending_ = true;
        transferHost_->requestCancel();
        event->ignore();
        return;
    }
    // Photos that would be lost: asked once; Cancel keeps the window. A second close while the
    // question shows waits for its answer.
    if (!shutDown_ && !closeUnasked_) {
        if (askingBeforeClose_) {
            event->ignore();
            return;
        }
        askingBeforeClose_ = true;
        const bool mayClose = unsavedGuard_->mayEndListing(ListingEnd::Replaced);
        askingBeforeClose_ = false;
        // A signal while the question showed ended it and asks for the close all the same.
        if (!mayClose && !closeUnasked_) {
            event->ignore();
            return;
        }
    }
    shutDown();
    QMainWindow::closeEvent(event);
}

void CMainFrame::closeWithoutQuestion() {
    closeUnasked_ = true;
    // A question open now (the one before work is lost, a message box) ends as its Cancel
    // would: nobody may be at the screen to answer it, and its command does not go on. While
    // it was Exit's own question, Exit's close then goes on.
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->close();
    }
    close();
}

void CMainFrame::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
}

// ---- Opening a file from outside the menus

namespace {

// The one local file a drag carries, or an empty text.
QString droppedFile(const QMimeData* data) {
    if (data == nullptr || !data->hasUrls() || data->urls().size() != 1 ||
        !data->urls().constFirst().isLocalFile()) {
        return QString();
    }
    return data->urls().constFirst().toLocalFile();
}

} // namespace

bool CMainFrame::openFile(const QString& path) {
    if (!isCommandEnabled(CmdOpen) || !unsavedGuard_->mayEndListing(ListingEnd::Replaced)) {
        return false;
    }
    ++commandDepth_;
    const bool opened = fileCommands_->openFile(path);
    --commandDepth_;
    viewSwitch_->showChanges();
    updateCommandStates();
    return opened;
}

void CMainFrame::dragEnterEvent(QDragEnterEvent* event) {
    if (!droppedFile(event->mimeData()).isEmpty() && isCommandEnabled(CmdOpen)) {
        event->acceptProposedAction();
    }
}

void CMainFrame::dropEvent(QDropEvent* event) {
    const QString path = droppedFile(event->mimeData());
    if (path.isEmpty()) {
        return;
    }
    event->acceptProposedAction();
    // After the drop has ended: Open may show a message box, which must not run inside the
    // drag.
    QTimer::singleShot(0, this, [this, path] { openFile(path); });
}

void CMainFrame::shutDown() {
    if (shutDown_) {
        return;
    }
    shutDown_ = true;
    if (CSplashWnd* splash = CSplashWnd::current(); splash != nullptr) {
        splash->hideSplashScreen();
    }
    // 1. TARN.CFG into the folder current now, through a new file renamed over the old one;
    // not when it could not be loaded (the message at start said the settings are not saved).
    if (saveParameters_) {
        const FileResult saved = saveColorParameters(QDir::currentPath(), params_);
        if (!saved) {
            qWarning("lumetta: %s", qPrintable(saved.reason()));
            ui_.message(colorParameterError());
        }
    }
    // 2. Every record's name, thumbnail and photo. The temp files stay.
    store_.resetStore();
    // 3. The imaging bitmap Open keeps, when it holds pixels.
    if (fileCommands_ != nullptr) {
        fileCommands_->releaseImagingBitmap();
    }
    // 4. The cell frames and the backgrounds.
    FreeSkins(skins_);
    // 5. The port.
    if (link_.isOpen()) {
        link_.CloseComm();
    }
}
