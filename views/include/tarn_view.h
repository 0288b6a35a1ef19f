// CTarnView, the index view: the photo store shown as a grid of cells, each a frame picture
// with the record's thumbnail inside, its number and its name. A click selects a cell,
// Ctrl+click adds cells, the arrow keys move the selection, and a double click or Space loads
// the selected photos. The grid has no scroll bars; it scrolls by whole rows (Up and Down
// keys, Next and PREVIOUS).
//
// The view holds no data: it draws from and changes the program-wide photo store and
// main-window state, and reaches the main window only through its signals.
#ifndef LUMETTA_TARN_VIEW_H
#define LUMETTA_TARN_VIEW_H

#include "main_window_state.h"
#include "photo_store.h"
#include "skins.h"
#include "view_stamp.h"

#include <QWidget>
#include <cstdint>
#include <optional>

class ClipboardSink;
struct IndexOutcome;

class CTarnView : public QWidget {
    Q_OBJECT

public:
    // The store, the state and the skins belong to the main window and outlive the view.
    CTarnView(PhotoStore& store, MainWindowState& state, const Skins& skins,
              QWidget* parent = nullptr);

    // Next (1000) and PREVIOUS (1001): one row down or up, with the PREVIOUS/Next state.
    void onNext();
    void onPrevious();
    // Copy (57634): the current record's thumbnail to the clipboard (the system's unless
    // another sink is given). True when the clipboard took it.
    bool copy();
    bool copy(ClipboardSink& sink);
    // invalidateThumbnail: repaints record i's cell with its 4-pixel margin.
    void invalidateThumbnail(std::uint32_t i);
    // When anything the view draws from (the store, the window state, the skins) changed since
    // the view was last brought up to date, the whole view is repainted; otherwise nothing.
    void showChanges();

signals:
    // A double click or Space: the main window runs "Load  Images" (32870).
    void loadImagesRequested();
    // A status notification for the main window (8 after every handled press).
    void statusNotification(int code);
    // The pointer moved over the view: the main window sets hoverIndex of both bar families
    // to -1, so the next button entered sounds again.
    void pointerMoved();
    // The button masks changed (a resize, an arrow key, Next or PREVIOUS): the main window
    // refreshes its command states.
    void commandStatesChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void paintCell(QPainter& painter, const PhotoRecord& record, int column, int row) const;
    const CDibImage* frameFor(const PhotoRecord& record) const;
    void apply(const IndexOutcome& outcome);

    PhotoStore& store_;
    MainWindowState& state_;
    const Skins& skins_;
    // What the view was last brought up to date with (showChanges).
    std::optional<ViewStamp> shown_;
};

#endif
