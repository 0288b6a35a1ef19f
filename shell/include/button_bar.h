// The four button bars of the main window: the SYS, CAMERA and IMAGE bars along the top (one
// shown at a time) and the left bar that switches between them and scrolls the index. Each is
// a docked QToolBar holding one panel of the bar's size, painted in the bar colour, with the
// bar's picture buttons in the order of the command table. The CAMERA bar also carries the busy
// animation.
#ifndef LUMETTA_BUTTON_BAR_H
#define LUMETTA_BUTTON_BAR_H

#include "command_table.h"
#include "data_folders.h"
#include "hover_feedback.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QSize>
#include <QToolBar>

class AnimatedCursor;
class AnimationClip;
class CommandActions;
class PictureButton;

// Every bar paints its whole area in this colour before its buttons draw.
inline const QColor kBarBackground(240, 157, 124);

// The bar ids of the main window's bars.
inline constexpr int kSysBarId = 129;
inline constexpr int kCameraBarId = 130;
inline constexpr int kImageBarId = 131;
inline constexpr int kLeftBarId = 103;
// The busy animation's control id on the CAMERA bar.
inline constexpr int kBusyAnimationId = 1063;

// What a screen reader calls the picture button of a command: its tip without stray spaces, or
// its name when the tip is empty. The button's description is its prompt.
QString commandAccessibleName(const Command& command);

// Dialog units to pixels for the bars' templates: a dialog unit is a quarter of the dialog
// font's average character width across and an eighth of its height down, 1.5 and 2 pixels
// for the program's 8-point dialog font.
QSize dialogUnitsToPixels(QSize units);
// A bar's size in pixels: the top bars 390 x 26 dialog units, the left bar 34 x 196.
QSize barPixelSize(ButtonBar bar);
// Where each button of a bar sits, given the buttons' sizes in bar order: the top bars left to
// right, vertically centred; the left bar top to bottom, horizontally centred.
QList<QPoint> buttonPositions(ButtonBar bar, const QList<QSize>& buttonSizes);
// The busy animation's rectangle on the CAMERA bar: x = bar width - 60, y = 2, 46 x 46.
QRect busyAnimationRect();
// The bar id of a bar (129, 130, 131, 103).
int barId(ButtonBar bar);

class CButtonBar : public QToolBar {
    Q_OBJECT

public:
    // Makes the bar and its buttons: one per command of the bar, wired to that command's action
    // of `actions`, with its pictures from the data folders, its tip as tool tip and its prompt
    // as status tip. pointer is the family's animated pointer (may be null); actions, feedback
    // and pointer outlive the bar.
    CButtonBar(ButtonBar bar, const CommandActions& actions, HoverFeedback& feedback,
               AnimatedCursor* pointer, const DataFolders& folders = DataFolders::standard(),
               QWidget* parent = nullptr);

    ButtonBar bar() const { return bar_; }
    BarFamily family() const { return bar_ == ButtonBar::Left ? BarFamily::Left : BarFamily::Top; }
    const QList<PictureButton*>& buttons() const { return buttons_; }
    PictureButton* button(int commandId) const;
    // The panel that holds the buttons, of the bar's pixel size.
    QWidget* panel() const { return panel_; }

    // The CAMERA bar's busy animation: made at busyAnimationRect() on the panel, showing the
    // clip at clipPath (drawn at device pixel ratio `ratio`) with frame 1 as a still picture. A
    // clip that cannot be opened shows nothing. Made once; later calls return the same control.
    AnimationClip* addBusyAnimation(const QString& clipPath, int ratio = 1);
    AnimationClip* busyAnimation() const { return busy_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    friend class BarPanel;
    // The pointer is over the bar but not over a button: focus goes back to the main window
    // and the family's hoverIndex becomes -1.
    void backgroundEntered();

    ButtonBar bar_;
    HoverFeedback& feedback_;
    QWidget* panel_ = nullptr;
    QList<PictureButton*> buttons_;
    AnimationClip* busy_ = nullptr;
};

#endif
