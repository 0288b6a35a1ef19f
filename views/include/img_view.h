// CIMGView, the photo view: the current photo of the store on the photo background, either
// fitted at the OverView presentation size or zoomed at one of fifteen factors with scroll
// bars. Only the part of the photo that can be visible is stretched, and the background is
// tiled around the photo, never under it. A double click or Space returns to the index.
//
// The view holds no data: it draws from the program-wide photo store and main-window state.
// The zoom commands that change its state are in zoom_commands.h.
#ifndef LUMETTA_IMG_VIEW_H
#define LUMETTA_IMG_VIEW_H

#include "main_window_state.h"
#include "photo_store.h"
#include "skins.h"
#include "view_stamp.h"

#include <QAbstractScrollArea>
#include <QRect>
#include <QSize>

#include <optional>

class ClipboardSink;

// The photo the photo view shows, or null: with a file listing the current record's photo, with
// a camera listing only while it is in memory, otherwise none. The view paints it and the print
// commands print it.
const CDibImage* shownPhotoOf(const PhotoStore& store, const MainWindowState& state);

class CIMGView : public QAbstractScrollArea {
    Q_OBJECT

public:
    // The store, the state and the skins belong to the main window and outlive the view.
    CIMGView(PhotoStore& store, MainWindowState& state, const Skins& skins,
             QWidget* parent = nullptr);

    // After a zoom command changed the mode or the factor (and when the view is switched to):
    // the scrolling extent is recomputed for the current photo and zoom, and the view
    // repainted.
    void zoomChanged();
    // When anything the view draws from (the store, the window state, the skins) changed since
    // the view was last brought up to date, the scrolling extent is recomputed and the view
    // repainted; otherwise nothing.
    void showChanges();
    // Copy (57634): the current photo to the clipboard (the system's unless another sink is
    // given). True when the clipboard took it.
    bool copy();
    bool copy(ClipboardSink& sink);

    // The photo painted now, or null (shownPhotoOf).
    const CDibImage* shownPhoto() const { return shownPhotoOf(store_, state_); }
    // The scrolling extent: (int)(w x zoomFactor) x (int)(h x zoomFactor) in scaled mode, 0 x 0
    // in OverView mode.
    QSize documentSize() const;
    // Where the photo is painted in viewport coordinates; empty when none is shown.
    QRect photoRect() const;

signals:
    // A double click or Space: the main window runs Return To Index (32828).
    void returnToIndexRequested();
    // The pointer moved over the view: the main window sets hoverIndex of both bar families
    // to -1.
    void pointerMoved();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void updateScrollExtent();
    QPoint scrollPosition() const;
    void paintBackground(QPainter& painter, const QRect& photoInDocument) const;
    // Fills an area of the viewport as Qt erases a viewport before its paint.
    void eraseViewport(QPainter& painter, const QRect& area) const;

    PhotoStore& store_;
    MainWindowState& state_;
    const Skins& skins_;
    // What the view was last brought up to date with (showChanges).
    std::optional<ViewStamp> shown_;
};

#endif
