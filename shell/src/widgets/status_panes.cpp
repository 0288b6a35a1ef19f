// The status bar's three panes.
#include "status_panes.h"

#include <QFontMetrics>
#include <QLabel>
#include <QLayout>
#include <QStatusBar>

namespace {

QLabel* makePane(QStatusBar* statusBar, const QString& text, int id) {
    auto* label = new QLabel(text, statusBar);
    label->setTextFormat(Qt::PlainText);
    label->setObjectName(QStringLiteral("pane%1").arg(id));
    return label;
}

// A side pane is as wide as its initial text, plus its frame and margins.
void sizeToInitialText(QLabel* pane) {
    pane->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    pane->setMargin(1);
    const int frame = 2 * (pane->frameWidth() + pane->margin()) + 6;
    pane->setMinimumWidth(pane->fontMetrics().horizontalAdvance(pane->text()) + frame);
}

} // namespace

StatusPanes::StatusPanes(QStatusBar* statusBar) : statusBar_(statusBar) {
    message_ = makePane(statusBar, statusReadyText(), 0);
    pixels_ = makePane(statusBar, pixelsPaneInitialText(), kPixelsPaneId);
    type_ = makePane(statusBar, typePaneInitialText(), kTypePaneId);
    sizeToInitialText(pixels_);
    sizeToInitialText(type_);
    // The message pane takes the width the other two leave. While a prompt shows, the status
    // bar lays it over this pane; when the prompt goes, the pane's text shows again. A text
    // longer than the pane (the reasons no camera answered on each port) wraps onto more lines,
    // which the status bar grows to show, and stands whole in the pane's tool tip too.
    message_->setMinimumWidth(1);
    statusBar->addWidget(message_, 1);
    statusBar->addPermanentWidget(pixels_);
    statusBar->addPermanentWidget(type_);
}

QString StatusPanes::messageText() const {
    return message_->text();
}

QString StatusPanes::pixelsText() const {
    return pixels_->text();
}

QString StatusPanes::typeText() const {
    return type_->text();
}

QLabel* StatusPanes::pane(int id) const {
    switch (id) {
    case 0:
        return message_;
    case kPixelsPaneId:
        return pixels_;
    case kTypePaneId:
        return type_;
    default:
        return nullptr;
    }
}

void StatusPanes::apply(const StatusUpdate& update) {
    if (update.message) {
        statusBar_->clearMessage();
        // Wrapped only when it does not fit on one line: a wrapping label makes the status bar
        // reserve the height of several lines even for a short text.
        const int frame = message_->width() - message_->contentsRect().width();
        message_->setWordWrap(message_->fontMetrics().horizontalAdvance(*update.message) + frame >
                              message_->width());
        message_->setText(*update.message);
        message_->setToolTip(*update.message);
        // The bar's height follows the pane's lines at once.
        if (QLayout* layout = statusBar_->layout()) {
            layout->invalidate();
            layout->activate();
        }
    }
    if (update.pixels) {
        pixels_->setText(*update.pixels);
    }
    if (update.type) {
        type_->setText(*update.type);
    }
}
