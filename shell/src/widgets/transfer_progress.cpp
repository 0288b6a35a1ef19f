// The transfer-progress window.
#include "transfer_progress.h"

#include "string_table.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <cmath>

// Builds the progress window shown during a transfer, and the texts it displays. The caller runs
// start(), feeds photo, block and position values while data arrives, then calls finish(). The two
// free functions turn numbers into text, and the window keeps only the block numbers and a cancel
// flag between calls. Cancelling only raises that flag, so the window stays up until finish()
// hides it.
QString transferPhotoText(int photo, int photos) {
    if (photos <= 0) {
        return QString();
    }
    return QString::fromLatin1(strings::kTransferPhotoNumber).arg(photo).arg(photos);
}

// Block numbers win over kilobytes when both are positive. The rate is added only when it is
// positive and finite, and the time left only behind a rate and while bytes are missing. For
// example, 2560 bytes per second with 2.1 seconds left adds " at 2.5 KB/s, 3 s left".
QString transferRateText(int block, int blocks, std::size_t received, std::size_t size,
                         double bytesPerSecond, double secondsLeft) {
    // Rounds up, so 1 byte counts as 1 KB and 1025 bytes as 2 KB.
    const auto kb = [](std::size_t bytes) { return QString::number((bytes + 1023) / 1024); };
    QString text =
        blocks > 0 && block > 0
            ? QStringLiteral("Block %1 of %2").arg(block).arg(blocks)
            : QStringLiteral("%1 of %2 KB").arg(kb(received < size ? received : size), kb(size));
    if (bytesPerSecond > 0 && std::isfinite(bytesPerSecond)) {
        text += QStringLiteral(" at %1 KB/s").arg(bytesPerSecond / 1024.0, 0, 'f', 1);
        if (secondsLeft >= 0 && std::isfinite(secondsLeft) && received < size) {
            text +=
                QStringLiteral(", %1 s left").arg(static_cast<long long>(std::ceil(secondsLeft)));
        }
    }
    return text;
}

CTransferProgress::CTransferProgress(QWidget* parent) : QDialog(parent) {
    setWindowTitle(QString::fromLatin1(strings::kTransferProgressCaption));
    setModal(false);
    text_ = new QLabel(QString::fromLatin1(strings::kTransferProgressText), this);
    text_->setTextFormat(Qt::PlainText);
    photo_ = new QLabel(this);
    photo_->setTextFormat(Qt::PlainText);
    bar_ = new QProgressBar(this);
    bar_->setRange(0, 100);
    bar_->setValue(0);
    bar_->setAccessibleName(QString::fromLatin1(strings::kAccessibleTransferBar));
    rate_ = new QLabel(this);
    rate_->setTextFormat(Qt::PlainText);
    cancelButton_ = new QPushButton(QString::fromLatin1(strings::kButtonCancel), this);
    // Cancel is the only button; Enter does not press it by accident.
    cancelButton_->setAutoDefault(false);
    connect(cancelButton_, &QPushButton::clicked, this, &CTransferProgress::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(text_);
    layout->addWidget(photo_);
    layout->addWidget(bar_);
    layout->addWidget(rate_);
    layout->addWidget(cancelButton_, 0, Qt::AlignHCenter);
    setMinimumWidth(320);
}

void CTransferProgress::start() {
    cancel_ = false;
    block_ = 0;
    blocks_ = 0;
    rate_
        ->clear(); // before the bar, so that the bar at 0 never stands beside the last photo's text
    bar_->setValue(0);
    // The size must be settled before centring, which works out the corner from it.
    adjustSize();
    centreOnScreen();
    show();
    raise();
}

void CTransferProgress::centreOnScreen() {
    QScreen* screen =
        parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    QRect box(QPoint(0, 0), frameGeometry().size());
    box.moveCenter(screen->availableGeometry().center());
    move(box.topLeft());
}

void CTransferProgress::setPhotoNumber(int photo, int photos) {
    photo_->setText(transferPhotoText(photo, photos));
}

QString CTransferProgress::photoText() const {
    return photo_->text();
}

void CTransferProgress::setPosition(int position) {
    bar_->setValue(position < 0 ? 0 : (position > 100 ? 100 : position));
    bar_->repaint();
}

int CTransferProgress::position() const {
    return bar_->value();
}

// Only stores the numbers; the label changes at the next setBlockProgress(). Until this is called
// after start(), both are 0 and the text counts kilobytes.
void CTransferProgress::setBlockNumber(int block, int blocks) {
    block_ = block;
    blocks_ = blocks;
}

void CTransferProgress::setBlockProgress(std::size_t received, std::size_t size,
                                         double bytesPerSecond, double secondsLeft) {
    rate_->setText(transferRateText(block_, blocks_, received, size, bytesPerSecond, secondsLeft));
}

QString CTransferProgress::rateText() const {
    return rate_->text();
}

// The photo text is cleared here and not in start(), so a number set before start() survives.
// Hiding first keeps the emptied label out of sight.
void CTransferProgress::finish() {
    hide();
    photo_->clear();
}

// Does not call the base class, which would hide the dialog. Escape arrives here as well as the
// Cancel button, and start() lowers the flag again.
void CTransferProgress::reject() {
    cancel_ = true;
}
