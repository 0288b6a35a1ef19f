// The picture buttons of the bars.
#include "picture_button.h"

#include "animated_cursor.h"
#include "button_bar.h"
#include "command_table.h"
#include "sharp_artwork.h"

#include <QAction>
#include <QDateTime>
#include <QEnterEvent>
#include <QFileInfo>
#include <QHash>
#include <QPainter>

namespace {

// The manifest's entry for a button picture name; null for none or an unlisted name.
const datafile::ButtonPicture* manifestEntry(const char* picture) {
    return picture != nullptr ? datafile::findButtonPicture(picture) : nullptr;
}

// The picture drawn for the screens' ratio (located by locateSharp), painting at its logical
// size. The pictures are small; anything huge is not a button picture.
QPixmap decodePicture(const SharpFile& file) {
    const QImage image = readSharpFile(file, 512);
    return image.isNull() ? QPixmap() : QPixmap::fromImage(image);
}

// Every picture file is decoded once: buttons that share a file (a picture reused for another
// state, the same command on two bars) share the decoded picture. A file changed since (its
// time or size) is read again.
QPixmap readPicture(const SharpFile& sharp) {
    struct Kept {
        QDateTime modified;
        qint64 bytes = -1;
        QPixmap picture;
    };
    static QHash<QString, Kept> kept;
    const QString& path = sharp.path;
    const QFileInfo file(path);
    if (path.isEmpty() || !file.isFile()) {
        return {};
    }
    const QDateTime modified = file.lastModified();
    const qint64 bytes = file.size();
    const auto found = kept.constFind(path);
    if (found != kept.constEnd() && found->modified == modified && found->bytes == bytes) {
        return found->picture;
    }
    QPixmap picture = decodePicture(sharp);
    kept.insert(path, Kept{modified, bytes, picture});
    return picture;
}

// A plain picture that names the command, for a picture that could not be read.
QPixmap placeholderPicture(const QString& label, QSize size, PictureRole role) {
    QPixmap picture(size);
    picture.fill(role == PictureRole::Pressed ? kBarBackground.darker(120) : kBarBackground);
    QPainter painter(&picture);
    painter.setPen(role == PictureRole::Focused ? Qt::white : QColor(96, 48, 32));
    painter.drawRect(QRect(QPoint(0, 0), size).adjusted(0, 0, -1, -1));
    painter.setPen(role == PictureRole::Disabled ? QColor(160, 120, 100) : Qt::black);
    QFont font = painter.font();
    font.setPixelSize(9);
    painter.setFont(font);
    painter.drawText(QRect(QPoint(2, 2), size - QSize(4, 4)), Qt::AlignCenter | Qt::TextWordWrap,
                     label);
    return picture;
}

} // namespace

QString buttonPictureFile(const char* picture, PictureRole role) {
    const datafile::ButtonPicture* entry = manifestEntry(picture);
    if (entry == nullptr) {
        return {};
    }
    const PictureRole shown = datafile::shownState(entry->sharing, role);
    return dataFilePath(entry->files[static_cast<std::size_t>(shown)]);
}

QSize buttonPictureSize(const char* picture, QSize unlisted) {
    const datafile::ButtonPicture* entry = manifestEntry(picture);
    return entry != nullptr ? QSize(entry->width, entry->height) : unlisted;
}

QString buttonPictureFile(int commandId, PictureRole role) {
    const Command* command = findCommand(commandId);
    return buttonPictureFile(command != nullptr ? command->picture : nullptr, role);
}

const QPixmap& LazyPicture::pixmap() const {
    if (read_) {
        picture_ = read_();
        read_ = nullptr;
    }
    return picture_;
}

const QPixmap& ButtonPictures::forRole(PictureRole role) const {
    switch (role) {
    case PictureRole::Normal:
        return normal;
    case PictureRole::Pressed:
        return pressed;
    case PictureRole::Focused:
        return focused;
    default:
        return disabled;
    }
}

namespace {

// The four pictures from the files fileOf(role) names (empty for a picture the manifest does not
// list), with placeholders for those missing. The normal picture, which sizes the button, is
// read now; the other three when first drawn.
template <class FileOf>
ButtonPictures loadPictures(FileOf fileOf, const QString& label, QSize fallbackSize,
                            const DataFolders& folders) {
    auto locate = [&](PictureRole role) {
        const QString file = fileOf(role);
        return file.isEmpty() ? SharpFile{} : locateSharp(folders, file);
    };
    ButtonPictures pictures;
    QPixmap normal = readPicture(locate(PictureRole::Normal));
    if (normal.isNull()) {
        normal = placeholderPicture(label, fallbackSize, PictureRole::Normal);
    }
    // The button is sized to its normal picture; the other three follow it.
    const QSize size = normal.deviceIndependentSize().toSize();
    pictures.normal = LazyPicture(normal);
    auto other = [&](PictureRole role) {
        return LazyPicture([file = locate(role), label, size, role] {
            QPixmap picture = readPicture(file);
            if (picture.isNull()) {
                return placeholderPicture(label, size, role);
            }
            if (picture.deviceIndependentSize().toSize() != size) {
                const qreal ratio = picture.devicePixelRatio();
                picture = picture.scaled((QSizeF(size) * ratio).toSize());
                picture.setDevicePixelRatio(ratio);
            }
            return picture;
        });
    };
    pictures.pressed = other(PictureRole::Pressed);
    pictures.focused = other(PictureRole::Focused);
    pictures.disabled = other(PictureRole::Disabled);
    return pictures;
}

} // namespace

ButtonPictures loadButtonPictures(const char* picture, const QString& label, QSize fallbackSize,
                                  const DataFolders& folders) {
    return loadPictures([picture](PictureRole role) { return buttonPictureFile(picture, role); },
                        label, fallbackSize, folders);
}

ButtonPictures loadButtonPictures(int commandId, const QString& label, QSize fallbackSize,
                                  const DataFolders& folders) {
    const Command* command = findCommand(commandId);
    return loadButtonPictures(command != nullptr ? command->picture : nullptr, label, fallbackSize,
                              folders);
}

QString dialogButtonPictureFile(const QString& caption, PictureRole role) {
    return buttonPictureFile(caption.toLatin1().constData(), role);
}

ButtonPictures loadDialogButtonPictures(const QString& caption, const DataFolders& folders) {
    return loadButtonPictures(caption.toLatin1().constData(), caption, kDialogButtonSize, folders);
}

PictureButton::PictureButton(QAction* action, int index, BarFamily family, HoverFeedback& feedback,
                             AnimatedCursor* pointer, ButtonPictures pictures, QWidget* parent)
    : QAbstractButton(parent), action_(action), index_(index), family_(family), feedback_(feedback),
      pointer_(pointer), pictures_(std::move(pictures)) {
    commandId_ = action != nullptr ? action->data().toInt() : 0;
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setFixedSize(sizeHint());
    if (action != nullptr) {
        setEnabled(action->isEnabled());
        connect(action, &QAction::changed, this, [this] {
            if (action_ != nullptr) {
                setEnabled(action_->isEnabled());
            }
        });
        connect(this, &QAbstractButton::clicked, this, [this] {
            if (action_ != nullptr && action_->isEnabled()) {
                action_->trigger();
            }
        });
    }
}

PictureRole shownPictureRole(const QAbstractButton& button) {
    if (!button.isEnabled()) {
        return PictureRole::Disabled;
    }
    if (button.isDown()) {
        return PictureRole::Pressed;
    }
    if (button.hasFocus()) {
        return PictureRole::Focused;
    }
    return PictureRole::Normal;
}

PictureRole PictureButton::shownRole() const {
    return shownPictureRole(*this);
}

QSize PictureButton::sizeHint() const {
    return pictures_.normal.deviceIndependentSize().toSize();
}

void PictureButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.drawPixmap(0, 0, pictures_.forRole(shownRole()));
}

void PictureButton::enterEvent(QEnterEvent* event) {
    QAbstractButton::enterEvent(event);
    pointerOver();
}

void PictureButton::mouseMoveEvent(QMouseEvent* event) {
    QAbstractButton::mouseMoveEvent(event);
    pointerOver();
    // The move was over this button, not over the bar's background behind it.
    event->accept();
}

void PictureButton::mousePressEvent(QMouseEvent* event) {
    showFamilyPointer();
    QAbstractButton::mousePressEvent(event);
}

void PictureButton::focusInEvent(QFocusEvent* event) {
    QAbstractButton::focusInEvent(event);
    update();
}

void PictureButton::focusOutEvent(QFocusEvent* event) {
    QAbstractButton::focusOutEvent(event);
    update();
}

void PictureButton::pointerOver() {
    // A disabled button takes no pointer input: no sound, no pointer, no focus.
    if (!isEnabled()) {
        return;
    }
    feedback_.buttonEntered(family_, index_);
    showFamilyPointer();
    setFocus(Qt::MouseFocusReason);
}

void PictureButton::showFamilyPointer() {
    if (pointer_ != nullptr) {
        pointer_->applyTo(this);
    }
}
