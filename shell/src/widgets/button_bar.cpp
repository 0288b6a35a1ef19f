// The button bars.
#include "button_bar.h"

#include "animation_clip.h"
#include "command_actions.h"
#include "picture_button.h"
#include "string_table.h"

#include <QAction>
#include <QLayout>
#include <QMainWindow>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QToolButton>

namespace {

// Button picture sizes assumed when a picture the manifest does not list is missing.
const QSize kTopButtonSize(48, 40);
const QSize kLeftButtonSize(40, 44);
// First button's offset from the bar's edge, and the gap between buttons.
constexpr int kButtonMargin = 8;
constexpr int kTopButtonGap = 6;
constexpr int kLeftButtonGap = 12;

void paintBar(QWidget* widget, ButtonBar bar) {
    QPainter painter(widget);
    painter.fillRect(widget->rect(), kBarBackground);
    // The top bars have a bottom border, the left bar a right border.
    painter.setPen(kBarBackground.darker(160));
    const QRect r = widget->rect();
    if (bar == ButtonBar::Left) {
        painter.drawLine(r.topRight(), r.bottomRight());
    } else {
        painter.drawLine(r.bottomLeft(), r.bottomRight());
    }
}

} // namespace

// The panel of a bar: the bar's size, its background, and the pointer over its background.
class BarPanel : public QWidget {
public:
    BarPanel(CButtonBar* bar, QSize size) : QWidget(bar), bar_(bar) {
        setFixedSize(size);
        setMouseTracking(true);
        setAttribute(Qt::WA_OpaquePaintEvent);
    }

protected:
    void paintEvent(QPaintEvent*) override { paintBar(this, bar_->bar()); }
    void mouseMoveEvent(QMouseEvent* event) override {
        bar_->backgroundEntered();
        QWidget::mouseMoveEvent(event);
    }

private:
    CButtonBar* bar_;
};

QString commandAccessibleName(const Command& command) {
    const QString tip = QString::fromLatin1(command.tip).trimmed();
    return tip.isEmpty() ? QString::fromLatin1(command.name) : tip;
}

QSize dialogUnitsToPixels(QSize units) {
    return QSize(units.width() * 3 / 2, units.height() * 2);
}

QSize barPixelSize(ButtonBar bar) {
    return bar == ButtonBar::Left ? dialogUnitsToPixels(QSize(34, 196))
                                  : dialogUnitsToPixels(QSize(390, 26));
}

QList<QPoint> buttonPositions(ButtonBar bar, const QList<QSize>& buttonSizes) {
    const QSize barSize = barPixelSize(bar);
    QList<QPoint> positions;
    int along = kButtonMargin;
    for (const QSize& size : buttonSizes) {
        if (bar == ButtonBar::Left) {
            // Centred in the bar less its one-pixel right border.
            positions.append(QPoint((barSize.width() - 1 - size.width()) / 2, along));
            along += size.height() + kLeftButtonGap;
        } else {
            positions.append(QPoint(along, (barSize.height() - 1 - size.height()) / 2));
            along += size.width() + kTopButtonGap;
        }
    }
    return positions;
}

QRect busyAnimationRect() {
    return QRect(barPixelSize(ButtonBar::Camera).width() - 60, 2, 46, 46);
}

int barId(ButtonBar bar) {
    switch (bar) {
    case ButtonBar::Sys:
        return kSysBarId;
    case ButtonBar::Camera:
        return kCameraBarId;
    case ButtonBar::Image:
        return kImageBarId;
    case ButtonBar::Left:
        return kLeftBarId;
    default:
        return 0;
    }
}

CButtonBar::CButtonBar(ButtonBar bar, const CommandActions& actions, HoverFeedback& feedback,
                       AnimatedCursor* pointer, const DataFolders& folders, QWidget* parent)
    : QToolBar(parent), bar_(bar), feedback_(feedback) {
    setObjectName(QStringLiteral("bar%1").arg(barId(bar)));
    setMovable(false);
    setFloatable(false);
    setContextMenuPolicy(Qt::PreventContextMenu);
    setMouseTracking(true);
    setOrientation(bar == ButtonBar::Left ? Qt::Vertical : Qt::Horizontal);
    setContentsMargins(0, 0, 0, 0);
    if (layout() != nullptr) {
        layout()->setContentsMargins(0, 0, 0, 0);
        layout()->setSpacing(0);
    }
    // The bar's own action would let the user hide it; the bars are shown by command only.
    toggleViewAction()->setEnabled(false);

    auto* panel = new BarPanel(this, barPixelSize(bar));
    panel_ = panel;
    const QSize barFallback = bar == ButtonBar::Left ? kLeftButtonSize : kTopButtonSize;
    const QList<CommandId> ids = barButtons(bar);
    for (int index = 0; index < ids.size(); ++index) {
        const Command* command = findCommand(ids[index]);
        QAction* action = actions.action(ids[index]);
        const QSize fallback = buttonPictureSize(command->picture, barFallback);
        ButtonPictures pictures =
            loadButtonPictures(ids[index], QString::fromLatin1(command->name), fallback, folders);
        auto* button = new PictureButton(action, index, family(), feedback, pointer,
                                         std::move(pictures), panel);
        button->setToolTip(QString::fromLatin1(command->tip));
        button->setStatusTip(QString::fromLatin1(command->prompt));
        // A screen reader says the tip (the command's name when it has none) and the prompt.
        button->setAccessibleName(commandAccessibleName(*command));
        button->setAccessibleDescription(QString::fromLatin1(command->prompt).trimmed());
        button->setObjectName(QStringLiteral("button%1").arg(ids[index]));
        buttons_.append(button);
    }
    QList<QSize> sizes;
    for (const PictureButton* button : buttons_) {
        sizes.append(button->size());
    }
    const QList<QPoint> positions = buttonPositions(bar, sizes);
    for (int i = 0; i < buttons_.size(); ++i) {
        buttons_[i]->move(positions[i]);
    }
    addWidget(panel);
    // The bar's own extension button never shows (the panel fits the bar), yet it is a button
    // a screen reader can reach.
    if (auto* more = findChild<QToolButton*>(QStringLiteral("qt_toolbar_ext_button"));
        more != nullptr) {
        more->setAccessibleName(QString::fromLatin1(strings::kAccessibleMoreButtons));
    }
}

PictureButton* CButtonBar::button(int commandId) const {
    for (PictureButton* button : buttons_) {
        if (button->commandId() == commandId) {
            return button;
        }
    }
    return nullptr;
}

AnimationClip* CButtonBar::addBusyAnimation(const QString& clipPath, int ratio) {
    if (busy_ != nullptr) {
        return busy_;
    }
    busy_ = new AnimationClip(panel_);
    busy_->setObjectName(QStringLiteral("control%1").arg(kBusyAnimationId));
    busy_->setGeometry(busyAnimationRect());
    // After opening, frame 1 stands as a still picture until a transfer plays the clip.
    if (busy_->open(clipPath, ratio)) {
        busy_->seek(1);
    }
    busy_->show();
    return busy_;
}

void CButtonBar::paintEvent(QPaintEvent*) {
    paintBar(this, bar_);
}

void CButtonBar::mouseMoveEvent(QMouseEvent* event) {
    backgroundEntered();
    QToolBar::mouseMoveEvent(event);
}

void CButtonBar::backgroundEntered() {
    feedback_.backgroundEntered(family());
    // The keyboard focus goes back to the main window, which hands it to its shown view.
    auto* mainWindow = qobject_cast<QMainWindow*>(window());
    QWidget* target = mainWindow != nullptr ? mainWindow->centralWidget() : nullptr;
    if (auto* stack = qobject_cast<QStackedWidget*>(target); stack != nullptr) {
        target = stack->currentWidget() != nullptr ? stack->currentWidget() : stack;
    }
    if (target == nullptr) {
        target = window();
    }
    if (!target->hasFocus()) {
        target->setFocus(Qt::MouseFocusReason);
    }
}
