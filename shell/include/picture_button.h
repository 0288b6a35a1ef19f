// The picture buttons of the bars: four pictures each (normal, pressed, focused, disabled),
// sized to its pictures, each knowing its index on its bar. A button sends its command through
// the one QAction of that command id, and shows disabled whenever the action is. Moving the
// pointer onto it follows the hover rules (hover_feedback.h), shows its family's animated
// pointer and gives it the keyboard focus.
#ifndef LUMETTA_PICTURE_BUTTON_H
#define LUMETTA_PICTURE_BUTTON_H

#include "artwork_manifest.h"
#include "data_folders.h"
#include "hover_feedback.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>
#include <QPointer>
#include <QSize>
#include <QString>

#include <functional>

class AnimatedCursor;
class QAction;

// The four states of a picture button, one picture each.
using PictureRole = datafile::PictureState;

// The picture file a role of a button shows, relative to a data folder root
// ("Data/Buttons/32871_pressed.png"), for the button picture `picture` of the artwork manifest
// ("32871", "OK"). The manifest says which roles reuse the normal picture: Ping Port shows its
// normal picture when disabled, and the three bar-switch buttons show their normal picture when
// pressed and when disabled, so that only focus changes their look. Empty when the manifest has
// no such picture.
QString buttonPictureFile(const char* picture, PictureRole role);
// The same for the bar button of command `commandId`, whose picture the command table names.
// Empty for a command without a picture.
QString buttonPictureFile(int commandId, PictureRole role);
// The size the manifest gives the button picture `picture`; `unlisted` when it has no such
// picture.
QSize buttonPictureSize(const char* picture, QSize unlisted);

// One picture of a button: either given, or read the first time it is drawn or looked at and
// kept from then on, so that the pictures a window does not show at first (the pressed and
// focused looks, the disabled look of a button that is enabled) cost nothing at start-up.
class LazyPicture {
public:
    LazyPicture() = default;
    LazyPicture(QPixmap picture) : picture_(std::move(picture)) {}
    explicit LazyPicture(std::function<QPixmap()> read) : read_(std::move(read)) {}

    const QPixmap& pixmap() const;
    operator const QPixmap&() const { return pixmap(); }
    QSize size() const { return pixmap().size(); }
    QSizeF deviceIndependentSize() const { return pixmap().deviceIndependentSize(); }
    qreal devicePixelRatio() const { return pixmap().devicePixelRatio(); }
    bool isNull() const { return pixmap().isNull(); }
    QImage toImage() const { return pixmap().toImage(); }

private:
    mutable std::function<QPixmap()> read_;
    mutable QPixmap picture_;
};

struct ButtonPictures {
    LazyPicture normal;
    LazyPicture pressed;
    LazyPicture focused;
    LazyPicture disabled;

    const QPixmap& forRole(PictureRole role) const;
};

// Loads the four pictures of command `commandId`'s button. A picture that is missing or cannot
// be read is replaced by a plain one of `fallbackSize` that names the command, so the button
// stays usable; all four take the size of the normal picture.
ButtonPictures loadButtonPictures(int commandId, const QString& label, QSize fallbackSize,
                                  const DataFolders& folders = DataFolders::standard());
// The same for a dialog button, by its picture's name in the manifest ("OK", "Cancel", "SET").
ButtonPictures loadButtonPictures(const char* picture, const QString& label, QSize fallbackSize,
                                  const DataFolders& folders = DataFolders::standard());

// The picture a picture button shows now: disabled, else pressed while held down, else focused,
// else normal.
PictureRole shownPictureRole(const QAbstractButton& button);

// The dialogs' picture buttons (OK, Cancel, SET) are named after their captions:
// "Data/Buttons/OK_focused.png". Their pictures are 64 x 28, the size of a placeholder too.
inline constexpr QSize kDialogButtonSize{64, 28};
QString dialogButtonPictureFile(const QString& caption, PictureRole role);
ButtonPictures loadDialogButtonPictures(const QString& caption,
                                        const DataFolders& folders = DataFolders::standard());

class PictureButton : public QAbstractButton {
    Q_OBJECT

public:
    // action: the command's one action (owned by the window); pointer: the family's animated
    // pointer, may be null or empty; feedback outlives the button.
    PictureButton(QAction* action, int index, BarFamily family, HoverFeedback& feedback,
                  AnimatedCursor* pointer, ButtonPictures pictures, QWidget* parent = nullptr);

    int commandId() const { return commandId_; }
    // 0-based position on its bar, in the bar's order.
    int index() const { return index_; }
    BarFamily family() const { return family_; }
    // The picture drawn now: disabled, else pressed while held down, else focused, else normal.
    PictureRole shownRole() const;
    const ButtonPictures& pictures() const { return pictures_; }

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void enterEvent(QEnterEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    void pointerOver();
    void showFamilyPointer();

    QPointer<QAction> action_;
    int commandId_ = 0;
    int index_ = 0;
    BarFamily family_;
    HoverFeedback& feedback_;
    QPointer<AnimatedCursor> pointer_;
    ButtonPictures pictures_;
};

#endif
