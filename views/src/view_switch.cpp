// The view switch between the index view and the photo view.
#include "view_switch.h"

#include "img_view.h"
#include "mask_changes.h"
#include "status_texts.h"
#include "string_table.h"
#include "tarn_view.h"
#include "ui.h"
#include "view_accessibility.h"

#include <QAbstractEventDispatcher>

ViewSwitch::ViewSwitch(PhotoStore& store, MainWindowState& state, const Skins& skins, Ui& ui,
                       QWidget* parent)
    : QStackedWidget(parent), store_(store), state_(state), skins_(skins), ui_(ui) {
    activate(indexView());
    if (QAbstractEventDispatcher* events = QAbstractEventDispatcher::instance();
        events != nullptr) {
        connect(events, &QAbstractEventDispatcher::aboutToBlock, this, &ViewSwitch::showChanges);
    }
}

void ViewSwitch::showChanges() {
    if (indexView_ != nullptr) {
        indexView_->showChanges();
    }
    if (photoView_ != nullptr) {
        photoView_->showChanges();
    }
    showAccessibleNames();
}

void ViewSwitch::showAccessibleNames() {
    if (indexView_ != nullptr) {
        showAccessibleName(*indexView_, indexViewAccessibleName(store_),
                           strings::kAccessibleIndexViewDescription);
    }
    if (photoView_ != nullptr) {
        showAccessibleName(*photoView_, photoViewAccessibleName(store_, state_),
                           strings::kAccessiblePhotoViewDescription);
    }
}

CTarnView* ViewSwitch::indexView() {
    if (indexView_ == nullptr) {
        indexView_ = new CTarnView(store_, state_, skins_, this);
        addWidget(indexView_);
        connect(indexView_, &CTarnView::statusNotification, this, &ViewSwitch::statusNotification);
        connect(indexView_, &CTarnView::loadImagesRequested, this,
                &ViewSwitch::loadImagesRequested);
        connect(indexView_, &CTarnView::pointerMoved, this, &ViewSwitch::pointerMoved);
        connect(indexView_, &CTarnView::commandStatesChanged, this,
                &ViewSwitch::commandStatesChanged);
        // A press or a key moves the current cell: the view's name follows at once.
        connect(indexView_, &CTarnView::statusNotification, this, &ViewSwitch::showAccessibleNames);
        connect(indexView_, &CTarnView::commandStatesChanged, this,
                &ViewSwitch::showAccessibleNames);
        showAccessibleName(*indexView_, indexViewAccessibleName(store_),
                           strings::kAccessibleIndexViewDescription);
    }
    return indexView_;
}

CIMGView* ViewSwitch::photoView() {
    if (photoView_ == nullptr) {
        photoView_ = new CIMGView(store_, state_, skins_, this);
        addWidget(photoView_);
        // Return To Index runs from the view's double click and Space; the main window runs
        // it from its command the same way, through returnToIndex().
        connect(photoView_, &CIMGView::returnToIndexRequested, this, [this] { returnToIndex(); });
        connect(photoView_, &CIMGView::pointerMoved, this, &ViewSwitch::pointerMoved);
        showAccessibleName(*photoView_, photoViewAccessibleName(store_, state_),
                           strings::kAccessiblePhotoViewDescription);
    }
    return photoView_;
}

void ViewSwitch::activate(QWidget* view) {
    setCurrentWidget(view);
    view->setFocus(Qt::OtherFocusReason);
}

void ViewSwitch::showPhotoView() {
    if (onShowPhotoView(state_, store_)) {
        CIMGView* view = photoView();
        activate(view);
        // The scroll range for the current photo and zoom, now that the view has its size.
        view->zoomChanged();
        emit commandStatesChanged();
    }
    emit statusNotification(StatusPhotoInfo);
}

bool ViewSwitch::returnToIndex() {
    const ReturnToIndexOutcome outcome = onReturnToIndex(state_, store_);
    if (!outcome.switched) {
        return false;
    }
    activate(indexView());
    emit commandStatesChanged();
    if (!outcome.spill.ok()) {
        // The photo, edits and all, stays in memory; the next return writes it again.
        ui_.message(outcome.spill.reason());
    }
    return true;
}

bool ViewSwitch::copy() {
    if (currentWidget() == photoView_ && photoView_ != nullptr) {
        return photoView_->copy();
    }
    return indexView()->copy();
}
