// CIMGView: painting the photo fitted or zoomed, the background around it, and the scroll
// extent of scaled mode.
#include "img_view.h"

#include "clipboard_copy.h"
#include "photo_drawing.h"
#include "photo_geometry.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

QSize sizeOf(const CDibImage& image) {
    return QSize(image.width(), image.height());
}

bool isDrawableTile(const CDibImage* tile) {
    return tile != nullptr && !tile->isEmpty() && tile->bits != nullptr && tile->width() > 0 &&
           tile->height() > 0;
}

void setExtent(QScrollBar* bar, int document, int page) {
    bar->setRange(0, std::max(0, document - page));
    bar->setPageStep(std::max(1, page));
    bar->setSingleStep(std::max(1, page / 10));
}

} // namespace

CIMGView::CIMGView(PhotoStore& store, MainWindowState& state, const Skins& skins, QWidget* parent)
    : QAbstractScrollArea(parent), store_(store), state_(state), skins_(skins) {
    setFocusPolicy(Qt::StrongFocus);
    setFrameShape(QFrame::NoFrame);
    viewport()->setMouseTracking(true);
    // The paint covers every pixel of the viewport itself (see paintEvent), so Qt's own fill of
    // it before each paint, the size of the whole view, is left out.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
    updateScrollExtent();
}

void CIMGView::eraseViewport(QPainter& painter, const QRect& area) const {
    // What Qt fills an auto-filled viewport with before its paint.
    painter.fillRect(area, viewport()->palette().brush(viewport()->backgroundRole()));
}

const CDibImage* shownPhotoOf(const PhotoStore& store, const MainWindowState& state) {
    if (!store.isListed(store.currentIndex)) {
        return nullptr;
    }
    const PhotoRecord& record = store.current();
    if (state.imageSource != SourceFile && state.imageSource != SourceCamera) {
        return nullptr;
    }
    if (!record.photoInMemory || record.photo == nullptr || record.photo->isEmpty() ||
        record.photo->width() <= 0 || record.photo->height() <= 0) {
        return nullptr;
    }
    return record.photo.get();
}

QSize CIMGView::documentSize() const {
    QSize photo;
    if (const CDibImage* shown = shownPhoto()) {
        photo = sizeOf(*shown);
    } else if (store_.isListed(store_.currentIndex)) {
        // Not in memory yet: the record's own size (640 x 480 for a camera record until its
        // photo has been downloaded).
        photo = QSize(store_.current().width, store_.current().height);
    }
    return scrollExtent(state_.displayMode, state_.zoomFactor, photo);
}

QPoint CIMGView::scrollPosition() const {
    if (state_.displayMode != DisplayScaled) {
        return QPoint(0, 0);
    }
    return QPoint(horizontalScrollBar()->value(), verticalScrollBar()->value());
}

QRect CIMGView::photoRect() const {
    const CDibImage* photo = shownPhoto();
    if (photo == nullptr) {
        return QRect();
    }
    const QSize client = viewport()->size();
    if (state_.displayMode != DisplayScaled) {
        return overViewPhotoRect(client, sizeOf(*photo), store_.current().quarterTurns);
    }
    const QPoint scroll = scrollPosition();
    return scaledPhotoPart(scroll, state_.zoomFactor, sizeOf(*photo), client)
        .destination.translated(-scroll);
}

void CIMGView::updateScrollExtent() {
    const QSize document = documentSize();
    const QSize page = viewport()->size();
    setExtent(horizontalScrollBar(), document.width(), page.width());
    setExtent(verticalScrollBar(), document.height(), page.height());
}

void CIMGView::zoomChanged() {
    updateScrollExtent();
    viewport()->update();
}

void CIMGView::showChanges() {
    const ViewStamp now = stampOf(store_, state_, skins_);
    if (shown_ == now) {
        return;
    }
    shown_ = now;
    zoomChanged();
}

bool CIMGView::copy() {
    SystemClipboard clipboard;
    return copy(clipboard);
}

bool CIMGView::copy(ClipboardSink& sink) {
    return copyToClipboard(photoToCopy(store_, state_), sink);
}

void CIMGView::paintBackground(QPainter& painter, const QRect& photoInDocument) const {
    const QPoint scroll = scrollPosition();
    const QRect visible(scroll, viewport()->size());
    const CDibImage* tile = skins_.photoBackgroundImage.get();
    if (!isDrawableTile(tile)) {
        // No background: a plain area around the photo.
        for (const QRect& piece : tilePiecesAroundPhoto(visible, photoInDocument)) {
            painter.fillRect(piece.translated(-scroll), palette().window());
        }
        return;
    }
    // The tiles start at the document's corner and leave the photo's rectangle alone: the
    // pieces around the photo are copied from the tiled viewport, which the tile keeps while
    // the viewport's size and the scroll position stay the same.
    std::vector<QRect> pieces = tilePiecesAroundPhoto(visible, photoInDocument);
    for (QRect& piece : pieces) {
        piece.translate(-scroll);
    }
    drawTiledPiecesOnDevicePixels(painter, *tile, QRect(QPoint(0, 0), viewport()->size()), -scroll,
                                  pieces);
}

void CIMGView::paintEvent(QPaintEvent*) {
    const CDibImage* photo = shownPhoto();
    QPainter painter(viewport());
    if (photo == nullptr) {
        // A camera record whose photo is not in memory paints nothing, not even the background:
        // the viewport is only erased.
        eraseViewport(painter, viewport()->rect());
        return;
    }
    const QSize photoSize = sizeOf(*photo);
    QRect photoInDocument;
    if (state_.displayMode != DisplayScaled) {
        photoInDocument =
            overViewPhotoRect(viewport()->size(), photoSize, store_.current().quarterTurns);
        drawPhotoOnDevice(painter, *photo, QRect(QPoint(0, 0), photoSize), photoInDocument);
    } else {
        // Only the part that can be visible is stretched, anchored at the document's corner.
        const QPoint scroll = scrollPosition();
        const ScaledPart part =
            scaledPhotoPart(scroll, state_.zoomFactor, photoSize, viewport()->size());
        photoInDocument = part.destination;
        if (!part.source.isEmpty()) {
            drawPhotoOnDevice(painter, *photo, bottomUpSource(part.source, photoSize.height()),
                              part.destination.translated(-scroll));
        } else {
            eraseViewport(painter, part.destination.translated(-scroll));
        }
    }
    paintBackground(painter, photoInDocument);
}

void CIMGView::resizeEvent(QResizeEvent* event) {
    QAbstractScrollArea::resizeEvent(event);
    updateScrollExtent();
}

void CIMGView::mouseDoubleClickEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mouseDoubleClickEvent(event);
        return;
    }
    emit returnToIndexRequested();
}

void CIMGView::mouseMoveEvent(QMouseEvent* event) {
    // The keyboard focus comes back from the bar buttons to the view, and the bars forget the
    // button they last sounded for.
    setFocus(Qt::MouseFocusReason);
    emit pointerMoved();
    QAbstractScrollArea::mouseMoveEvent(event);
}

void CIMGView::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Space) {
        emit returnToIndexRequested();
        return;
    }
    // Every other key does nothing here (the view is scrolled with its scroll bars only).
    event->ignore();
}
