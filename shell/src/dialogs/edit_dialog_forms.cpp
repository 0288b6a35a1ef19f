// The Qt forms of the photo edit dialogs.
#include "edit_dialog_forms.h"

#include "dialog_button.h"
#include "string_table.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSlider>
#include <QToolButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

using Level = BrightnessGammaDialog::Level;
using State = BrightnessGammaDialog;

// Builds two modal Qt forms, one that picks a size from radios and one that edits brightness,
// gamma, white balance and sharpening beside a preview. In the second form state_ holds the values
// and the widgets only mirror it: a control's signal calls a method of state_, and showState then
// writes the state back into the widgets and redraws the preview. A refused value comes back as a
// range, which handle shows through prompt_ before it returns the focus to the box concerned. OK
// first takes over what is still typed in the level boxes and closes the dialog only if nothing is
// refused.
QString text(const char* s) {
    return QString::fromLatin1(s);
}

// OK and Cancel as the dialogs' picture buttons, side by side, wired to accept and reject.
QHBoxLayout* okCancel(QDialog* dialog) {
    DialogButton* ok = nullptr;
    DialogButton* cancel = nullptr;
    // The call fills in the button pointers, so the connection below has to come after it.
    QHBoxLayout* row = dialogButtonRow(dialog, ok, cancel, text(strings::kButtonOk));
    QObject::connect(ok, &QAbstractButton::clicked, dialog, &QDialog::accept);
    return row;
}

// The preview's rows run bottom row first, blue, green, red, as the photo's.
// The preview at its size in logical pixels on a device of `ratio`: each pixel a square of
// device pixels at a whole ratio, smoothed onto the device pixels between whole ratios, as the
// photo view draws the photo.
QPixmap previewPixmap(const State& state, qreal ratio) {
    const int w = state.previewWidth();
    const int h = state.previewHeight();
    QImage image(w, h, QImage::Format_RGB888);
    const std::vector<std::uint8_t>& working = state.working();
    for (int y = 0; y < h; ++y) {
        // Image row y is read from working row h - 1 - y, which turns the picture upright: with h
        // = 96, image row 0 takes working row 95. The working rows are packed, w * 3 bytes each,
        // while scanLine allows for the padding QImage puts at the end of its own rows. The cast
        // makes the whole product a size_t, so it is not computed in int.
        const std::uint8_t* row = working.data() + static_cast<std::size_t>(h - 1 - y) * w * 3;
        uchar* out = image.scanLine(y);
        for (int x = 0; x < w; ++x) {
            // Format_RGB888 wants red first and the working pixels start with blue, so the outer
            // two bytes change places.
            out[3 * x] = row[3 * x + 2];
            out[3 * x + 1] = row[3 * x + 1];
            out[3 * x + 2] = row[3 * x];
        }
    }
    if (ratio > 1.0) {
        // Laid on the device pixels here: the label would smooth a picture it enlarges itself.
        const bool whole = ratio == std::floor(ratio);
        // A 128 by 96 picture becomes 256 by 192 at a ratio of 2, each pixel a 2 by 2 square, and
        // 192 by 144 at 1.5, smoothed. Both sides grow by the same factor, so ignoring the aspect
        // ratio does not distort it.
        image = image.scaled((QSizeF(w, h) * ratio).toSize(), Qt::IgnoreAspectRatio,
                             whole ? Qt::FastTransformation : Qt::SmoothTransformation);
        // Tells Qt that the enlarged picture still measures w by h logical pixels; without it the
        // label would show it too large for its fixed size.
        image.setDevicePixelRatio(ratio);
    }
    return QPixmap::fromImage(image);
}

} // namespace

QString rangeMessage(const RangeRefusal& refused) {
    // Each arg call fills the lowest-numbered marker left in the format, so the minimum has to be
    // given before the maximum.
    return text(strings::kIntegerRangeFormat).arg(refused.minimum).arg(refused.maximum);
}

// ---- Resize

ResizeForm::ResizeForm(const ResizeRecord& start, QWidget* parent) : QDialog(parent) {
    setWindowTitle(text(strings::kResizeCaption));
    auto* group = new QGroupBox(text(strings::kResizeGroup));
    auto* column = new QVBoxLayout(group);
    const char* const captions[] = {strings::kResize1024, strings::kResize800, strings::kResize640,
                                    strings::kResize320};
    // The index of a radio is the choice it stands for, so the order of captions fixes the meaning
    // of the number: kResize1024 is 0 and kResize320 is 3. radios_ must not be longer than the
    // four captions.
    for (std::size_t k = 0; k < radios_.size(); ++k) {
        radios_[k] = new QRadioButton(text(captions[k]));
        column->addWidget(radios_[k]);
    }
    // A start choice outside the radios checks none of them.
    if (start.choice >= 0 && start.choice < static_cast<int>(radios_.size())) {
        radios_[static_cast<std::size_t>(start.choice)]->setChecked(true);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(group);
    layout->addLayout(okCancel(this));
}

// Radios in one group box exclude each other, so at most one index is found. With none checked the
// record keeps the choice it was constructed with.
ResizeRecord ResizeForm::record() const {
    ResizeRecord record;
    for (std::size_t k = 0; k < radios_.size(); ++k) {
        if (radios_[k]->isChecked()) {
            record.choice = static_cast<int>(k);
        }
    }
    return record;
}

// ---- Brightness & Gamma

BrightnessGammaForm::BrightnessGammaForm(const BrightnessGammaRequest& request, QWidget* parent,
                                         Prompt prompt)
    : QDialog(parent), prompt_(std::move(prompt)),
      state_(request.pixels, request.width, request.height, request.quarterTurns, request.sharpen) {
    setWindowTitle(text(strings::kBrightnessGammaCaption));
    // An empty prompt is replaced here, before any signal can reach handle, because calling an
    // empty std::function throws.
    if (!prompt_) {
        prompt_ = [this](const QString& message) {
            QMessageBox::warning(this, text(strings::kProgramTitle), message);
        };
    }
    auto* grid = new QGridLayout;
    const char* const labels[2] = {strings::kBrightnessLabel, strings::kGammaLabel};
    const int editIds[2] = {State::kBrightnessEdit, State::kGammaEdit};
    // Row 0 is brightness and row 1 is gamma. The same index serves tracks_, levelEdits_, ups_ and
    // downs_, and the accessors further down rely on that order.
    for (int k = 0; k < 2; ++k) {
        const Level level = k == 0 ? Level::Brightness : Level::Gamma;
        const QString spoken =
            text(k == 0 ? strings::kAccessibleBrightness : strings::kAccessibleGamma);
        auto* track = new QSlider(Qt::Horizontal);
        track->setRange(State::kLevelMin, State::kLevelMax);
        track->setPageStep(10);
        track->setTickInterval(20);
        track->setTickPosition(QSlider::TicksBelow);
        auto* edit = new QLineEdit;
        // Room for a minus sign and three digits, the longest text isLevelInRange accepts.
        edit->setMaxLength(4);
        edit->setFixedWidth(48);
        auto* up = new QToolButton;
        up->setArrowType(Qt::UpArrow);
        auto* down = new QToolButton;
        down->setArrowType(Qt::DownArrow);
        // The track bar and the box beside it are read out by the level they set.
        for (QWidget* control : {static_cast<QWidget*>(track), static_cast<QWidget*>(edit)}) {
            control->setAccessibleName(spoken);
            control->setAccessibleDescription(text(strings::kAccessibleLevelDescription)
                                                  .arg(spoken)
                                                  .arg(State::kLevelMin)
                                                  .arg(State::kLevelMax));
        }
        up->setAccessibleName(text(strings::kAccessibleLevelUpFormat).arg(spoken));
        down->setAccessibleName(text(strings::kAccessibleLevelDownFormat).arg(spoken));
        tracks_[static_cast<std::size_t>(k)] = track;
        levelEdits_[static_cast<std::size_t>(k)] = edit;
        ups_[static_cast<std::size_t>(k)] = up;
        downs_[static_cast<std::size_t>(k)] = down;
        grid->addWidget(new QLabel(text(labels[k])), k, 0);
        grid->addWidget(track, k, 1);
        grid->addWidget(edit, k, 2);
        auto* upDown = new QVBoxLayout;
        upDown->setSpacing(0);
        upDown->addWidget(up);
        upDown->addWidget(down);
        grid->addLayout(upDown, k, 3);

        // A release after dragging, or a page or key step of the track bar.
        connect(track, &QSlider::sliderReleased, this,
                [this, track, level] { handle(state_.releaseTrackBar(level, track->value())); });
        // While the slider is held its changes are passed over, and the value is taken once on
        // release. Key, page and wheel steps do not hold the slider, so they are taken here. The
        // setValue in showState does not come back this way because the track's signals are
        // blocked there.
        connect(track, &QSlider::valueChanged, this, [this, track, level](int value) {
            if (!track->isSliderDown()) {
                handle(state_.releaseTrackBar(level, value));
            }
        });
        connect(up, &QToolButton::clicked, this,
                [this, level] { handle(state_.clickUpDown(level, 1)); });
        connect(down, &QToolButton::clicked, this,
                [this, level] { handle(state_.clickUpDown(level, -1)); });
        // The range is checked when the value is committed (Enter, the focus leaving the box,
        // OK), not at every keystroke, so that "-" can start a negative number. While typing,
        // a whole number inside the range already moves the track bar and the preview.
        const int id = editIds[k];
        // textEdited reports typing but not setText, so showState can write to the box without
        // starting another round. Text that fails the test stays in the box and state_ is not told
        // of it yet.
        connect(edit, &QLineEdit::textEdited, this, [this, id](const QString& typed) {
            if (isLevelInRange(typed)) {
                handle(state_.editText(id, typed.toStdString()));
            }
        });
        // Enter and the loss of focus both emit this, so one value can arrive twice; commitEdit
        // drops the second when the text already matches state_.
        connect(edit, &QLineEdit::editingFinished, this, [this, id] { commitEdit(id); });
    }
    balance_ = new QCheckBox(text(strings::kWhiteBalance));
    sharpen_ = new QPushButton(text(strings::kSharpen));
    // Enter in a level box commits the value; it must not press Sharpen as a dialog's default
    // push button.
    sharpen_->setAutoDefault(false);
    sharpenEdit_ = new QLineEdit;
    sharpenEdit_->setReadOnly(true);
    sharpenEdit_->setFixedWidth(48);
    sharpenEdit_->setAccessibleName(text(strings::kAccessibleSharpenLevel));
    connect(balance_, &QCheckBox::toggled, this,
            [this](bool checked) { handle(state_.setBalance(checked)); });
    connect(sharpen_, &QPushButton::clicked, this, [this] { handle(state_.pressSharpen()); });
    auto* tools = new QHBoxLayout;
    tools->addWidget(balance_);
    tools->addWidget(sharpen_);
    tools->addWidget(sharpenEdit_);

    preview_ = new QLabel;
    preview_->setFrameShape(QFrame::Box);
    // 128 pixels for the picture and one pixel of frame on each side.
    preview_->setFixedSize(128 + 2, 128 + 2);
    preview_->setAlignment(Qt::AlignCenter);
    preview_->setAccessibleName(text(strings::kAccessiblePreview));

    auto* right = new QVBoxLayout;
    right->addLayout(grid);
    right->addLayout(tools);
    right->addStretch();
    right->addLayout(okCancel(this));
    auto* layout = new QHBoxLayout(this);
    layout->addWidget(preview_);
    layout->addLayout(right);
    // Comes last because showState writes to the tracks, the boxes and the preview label, which
    // must all exist by then.
    showState();
}

QSlider* BrightnessGammaForm::trackBar(Level level) const {
    return tracks_[level == Level::Brightness ? 0 : 1];
}

// An id that belongs to neither level yields the read-only sharpen box, so handle has a box to
// focus whatever id a refusal carries.
QLineEdit* BrightnessGammaForm::edit(int editId) const {
    if (editId == State::kBrightnessEdit) {
        return levelEdits_[0];
    }
    if (editId == State::kGammaEdit) {
        return levelEdits_[1];
    }
    return sharpenEdit_;
}

QToolButton* BrightnessGammaForm::upButton(Level level) const {
    return ups_[level == Level::Brightness ? 0 : 1];
}

QToolButton* BrightnessGammaForm::downButton(Level level) const {
    return downs_[level == Level::Brightness ? 0 : 1];
}

// The pattern takes an optional minus and one to three digits, so "-", "+5" and an empty box fail
// before any number is read, while "-25" goes on to be compared as -25. Three digits at most also
// keep toInt from overflowing.
bool BrightnessGammaForm::isLevelInRange(const QString& typed) {
    static const QRegularExpression whole(QStringLiteral("^-?[0-9]{1,3}$"));
    if (!whole.match(typed).hasMatch()) {
        return false;
    }
    const int value = typed.toInt();
    return value >= State::kLevelMin && value <= State::kLevelMax;
}

// Unlike the handler for typing, this passes on text that is out of range or not a number, so that
// state_ can refuse it and handle can tell the user.
void BrightnessGammaForm::commitEdit(int editId) {
    const QString typed = edit(editId)->text();
    // Nothing new since the dialog's state last read this box.
    if (typed.toStdString() == state_.editTextOf(editId)) {
        return;
    }
    handle(state_.editText(editId, typed.toStdString()));
}

void BrightnessGammaForm::handle(const std::optional<RangeRefusal>& refused) {
    // The widgets are brought back to state_ before the prompt opens. Opening it takes the focus
    // from the box, which can emit editingFinished again; by then the box shows the text of
    // state_, so commitEdit returns and no second prompt appears.
    showState();
    if (refused) {
        prompt_(rangeMessage(*refused));
        edit(refused->editId)->setFocus(Qt::OtherFocusReason);
    }
}

void BrightnessGammaForm::showState() {
    for (int k = 0; k < 2; ++k) {
        const Level level = k == 0 ? Level::Brightness : Level::Gamma;
        QSlider* track = tracks_[static_cast<std::size_t>(k)];
        // Lasts until the end of this pass of the loop. Without it setValue would emit
        // valueChanged, which calls releaseTrackBar and handle and so leads back into this method.
        const QSignalBlocker quiet(track);
        track->setValue(state_.trackBar(level));
        QLineEdit* levelEdit = levelEdits_[static_cast<std::size_t>(k)];
        const QString shown = QString::fromStdString(
            state_.editTextOf(k == 0 ? State::kBrightnessEdit : State::kGammaEdit));
        // setText moves the cursor to the end, so a box that already matches is left alone;
        // otherwise typing in the middle of a number would lose its place.
        if (levelEdit->text() != shown) {
            levelEdit->setText(shown);
        }
    }
    sharpenEdit_->setText(QString::fromStdString(state_.editTextOf(State::kSharpenEdit)));
    if (state_.hasPreview()) {
        // The device pixel ratio is read at each redraw, so a preview drawn after the window has
        // moved to another screen fits that screen.
        preview_->setPixmap(previewPixmap(state_, preview_->devicePixelRatioF()));
    }
}

// Brightness is taken over before gamma, and pressOk is asked only after both. The first refusal
// goes to handle and leaves the dialog open, so QDialog::accept is reached only when none is left.
void BrightnessGammaForm::accept() {
    // A value still being typed counts as committed now.
    for (const int id : {State::kBrightnessEdit, State::kGammaEdit}) {
        const QString typed = edit(id)->text();
        if (typed.toStdString() != state_.editTextOf(id)) {
            if (const std::optional<RangeRefusal> refused =
                    state_.editText(id, typed.toStdString())) {
                handle(refused);
                return;
            }
        }
    }
    if (const std::optional<RangeRefusal> refused = state_.pressOk()) {
        handle(refused);
        return;
    }
    QDialog::accept();
}
