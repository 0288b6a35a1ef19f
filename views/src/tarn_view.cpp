// CTarnView: painting the index grid and turning presses and keys into selection changes.
#include "tarn_view.h"

#include "clipboard_copy.h"
#include "index_geometry.h"
#include "index_rows.h"
#include "index_selection.h"
#include "mask_changes.h"
#include "photo_drawing.h"
#include "status_texts.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kDownloadedNumber(0, 255, 0);
const QColor kPendingNumber(0, 0, 0);
const QColor kNameColor(255, 0, 0);

// A thumbnail at its size in logical pixels, as the photo view draws a photo at 1:1.
void drawWhole(QPainter& painter, const CDibImage& image, QPoint at) {
    const QRect whole(0, 0, image.width(), image.height());
    drawPhotoOnDevice(painter, image, whole, whole.translated(at));
}

IndexKey indexKeyFor(int key) {
    switch (key) {
    case Qt::Key_Left:
        return IndexKey::Left;
    case Qt::Key_Up:
        return IndexKey::Up;
    case Qt::Key_Right:
        return IndexKey::Right;
    case Qt::Key_Down:
        return IndexKey::Down;
    case Qt::Key_Space:
        return IndexKey::Space;
    default:
        return IndexKey::Other;
    }
}

} // namespace

CTarnView::CTarnView(PhotoStore& store, MainWindowState& state, const Skins& skins, QWidget* parent)
    : QWidget(parent), store_(store), state_(state), skins_(skins) {
    setFocusPolicy(Qt::StrongFocus);
    // Mouse moves arrive without a button held, so that the bars' hover state can be reset.
    setMouseTracking(true);
    // paintEvent covers every pixel it is asked for.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void CTarnView::onNext() {
    if (nextRow(state_, store_)) {
        update();
    }
    emit commandStatesChanged();
}

void CTarnView::onPrevious() {
    if (previousRow(state_, store_)) {
        update();
    }
    emit commandStatesChanged();
}

bool CTarnView::copy() {
    SystemClipboard clipboard;
    return copy(clipboard);
}

bool CTarnView::copy(ClipboardSink& sink) {
    return copyToClipboard(thumbnailToCopy(store_), sink);
}

void CTarnView::invalidateThumbnail(std::uint32_t i) {
    update(::invalidateThumbnail(i, state_));
}

void CTarnView::showChanges() {
    const ViewStamp now = stampOf(store_, state_, skins_);
    if (shown_ == now) {
        return;
    }
    shown_ = now;
    update();
}

const CDibImage* CTarnView::frameFor(const PhotoRecord& record) const {
    if (isPortrait(record.quarterTurns)) {
        return record.selected ? skins_.framePortraitSelected.get() : skins_.framePortrait.get();
    }
    return record.selected ? skins_.frameLandscapeSelected.get() : skins_.frameLandscape.get();
}

void CTarnView::paintCell(QPainter& painter, const PhotoRecord& record, int column, int row) const {
    // Frame, labels, thumbnail, in this order: a portrait thumbnail covers the upper part of
    // the number label's rectangle.
    if (const CDibImage* frame = frameFor(record); frame != nullptr) {
        drawCellFrame(painter, *frame, cellFrameRect(column, row).topLeft());
    }
    painter.setPen(record.downloaded ? kDownloadedNumber : kPendingNumber);
    painter.drawText(numberLabelRect(column, row), Qt::AlignLeft | Qt::AlignTop,
                     QString::number(record.number));
    painter.setPen(kNameColor);
    painter.drawText(nameLabelRect(column, row), Qt::AlignHCenter | Qt::AlignTop, record.tempName);
    if (record.hasThumbnail && record.thumbnail != nullptr) {
        drawWhole(painter, *record.thumbnail, thumbnailPos(column, row, record.quarterTurns));
    }
}

void CTarnView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (skins_.indexBackgroundLoaded == 1 && skins_.indexBackgroundImage != nullptr) {
        drawTiledBackground(painter, *skins_.indexBackgroundImage, size());
    } else {
        painter.fillRect(rect(), palette().base());
    }
    if (store_.photoCount == 0) {
        return;
    }
    // The labels are drawn in their exact colours, without blending their edges into the frame.
    QFont labelFont = font();
    labelFont.setStyleStrategy(QFont::NoAntialias);
    painter.setFont(labelFont);
    painter.setBackgroundMode(Qt::TransparentMode);

    const int perRow = effectiveThumbsPerRow(state_.thumbsPerRow);
    // A top row above the first one would start before the first record.
    const long long first = static_cast<long long>(std::max(state_.topRow, 0)) * perRow;
    int column = 0;
    int row = 0;
    for (long long i = first; i < store_.photoCount && i < kPhotoStoreCapacity; ++i) {
        if (column >= perRow) {
            row += 1;
            column = 0;
        }
        // Cells below the window are clipped by the painter; there are at most 32.
        paintCell(painter, store_.records[static_cast<std::size_t>(i)], column, row);
        column += 1;
    }
}

void CTarnView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    onIndexViewResized(state_, store_, width(), height());
    // A view narrower than one cell shows its cells one per row.
    state_.thumbsPerRow = thumbsPerRowFor(width());
    emit commandStatesChanged();
}

void CTarnView::apply(const IndexOutcome& outcome) {
    for (const std::uint32_t i : outcome.repaintRecords) {
        invalidateThumbnail(i);
    }
    if (outcome.repaintView) {
        update();
    }
    if (outcome.postStatus) {
        emit statusNotification(StatusPhotoInfo);
    }
    if (outcome.runLoadImages) {
        emit loadImagesRequested();
    }
}

void CTarnView::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    const QPoint at = event->position().toPoint();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    apply(pressIndexCell(store_, state_, at.x(), at.y(), ctrl));
}

void CTarnView::mouseDoubleClickEvent(QMouseEvent* event) {
    // The first press of the double click has already selected the cell.
    if (event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    emit loadImagesRequested();
}

void CTarnView::mouseMoveEvent(QMouseEvent* event) {
    // The keyboard focus comes back from the bar buttons to the view (the active view of the
    // main window), and the bars forget the button they last sounded for.
    setFocus(Qt::MouseFocusReason);
    emit pointerMoved();
    QWidget::mouseMoveEvent(event);
}

void CTarnView::keyPressEvent(QKeyEvent* event) {
    const IndexKey key = indexKeyFor(event->key());
    if (key == IndexKey::Other) {
        QWidget::keyPressEvent(event);
        return;
    }
    const IndexOutcome outcome = pressIndexKey(store_, state_, key);
    apply(outcome);
    if (key != IndexKey::Space) {
        // The new row and the PREVIOUS/Next state show at once.
        emit commandStatesChanged();
    }
}
