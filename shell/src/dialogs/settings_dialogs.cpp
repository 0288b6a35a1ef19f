// The Qt forms of the settings and camera dialogs.
#include "settings_dialogs.h"

#include "dialog_button.h"
#include "level_spin.h"
#include "settings_rules.h"
#include "string_table.h"

#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QShortcut>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Builds the forms on plain records: a constructor puts the start values into the widgets, and
// record() reads them back once the dialog has been accepted. List rows and radio buttons stand
// for numbers by their position alone, so the order in which they are filled must match the
// numbering in the records. The forms store nothing themselves. The exposure form instead calls a
// function it was given and closes only when that reports success.
QString text(const char* latin1) {
    return QString::fromLatin1(latin1);
}

// Hands the two new buttons back through the reference parameters, so a caller can connect them or
// give them the focus only after this call.
QHBoxLayout* okCancelRow(QDialog* dialog, DialogButton*& ok, DialogButton*& cancel,
                         const char* okCaption = strings::kButtonOk) {
    return dialogButtonRow(dialog, ok, cancel, text(okCaption));
}

// Joins the parts that are present: a description "Adapter" with the ids "1234:5678" gives
// "Adapter, USB 1234:5678". With neither part the result is empty, which showNote tests before it
// adds a separator.
QString listingText(const SerialPortListing& port) {
    QStringList parts;
    if (!port.description.isEmpty()) {
        parts << port.description;
    }
    if (!port.usbIds.isEmpty()) {
        parts << QStringLiteral("USB %1").arg(port.usbIds);
    }
    return parts.join(QStringLiteral(", "));
}

} // namespace

// ---- Options

OptionsDialog::OptionsDialog(const OptionsRecord& start, QWidget* parent) : QDialog(parent) {
    setWindowTitle(text(strings::kOptionsCaption));
    auto* layout = new QVBoxLayout(this);

    auto* background = new QGroupBox(text(strings::kOptionsBackground));
    auto* grid = new QGridLayout(background);
    index_ = new QComboBox;
    photo_ = new QComboBox;
    // Both lists get the same names in the same order, and a row's position is the background
    // number that record() returns.
    for (const char* name : strings::kBackgroundNames) {
        index_->addItem(text(name));
        photo_->addItem(text(name));
    }
    auto* indexLabel = new QLabel(text(strings::kOptionsIndexImages));
    auto* photoLabel = new QLabel(text(strings::kOptionsPhotoGraph));
    indexLabel->setBuddy(index_);
    photoLabel->setBuddy(photo_);
    grid->addWidget(indexLabel, 0, 0);
    grid->addWidget(index_, 0, 1);
    grid->addWidget(photoLabel, 1, 0);
    grid->addWidget(photo_, 1, 1);
    layout->addWidget(background);

    auto* sound = new QGroupBox(text(strings::kOptionsSound));
    auto* soundLayout = new QHBoxLayout(sound);
    const char* captions[3] = {strings::kOptionsMute, strings::kOptionsSpeaker,
                               strings::kOptionsWave};
    // The position in captions is the sound mode, so reordering the captions would change what a
    // stored mode means. The buttons share the group box as their parent, which makes them exclude
    // one another.
    for (int mode = 0; mode < 3; ++mode) {
        sounds_[static_cast<std::size_t>(mode)] = new QRadioButton(text(captions[mode]));
        soundLayout->addWidget(sounds_[static_cast<std::size_t>(mode)]);
    }
    layout->addWidget(sound);
    layout->addLayout(okCancelRow(this, ok_, cancel_));
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);

    // Numbers outside the lists select nothing; the rules keep the record inside them anyway.
    index_->setCurrentIndex(start.indexBackground);
    photo_->setCurrentIndex(start.photoBackground);
    if (QRadioButton* radio = soundRadio(start.soundMode); radio != nullptr) {
        radio->setChecked(true);
    }
}

// Gives null for a mode outside 0 to 2, so the constructor then leaves all three buttons
// unchecked.
QRadioButton* OptionsDialog::soundRadio(int mode) const {
    return mode >= 0 && mode < 3 ? sounds_[static_cast<std::size_t>(mode)] : nullptr;
}

OptionsRecord OptionsDialog::record() const {
    OptionsRecord record;
    record.indexBackground = index_->currentIndex();
    record.photoBackground = photo_->currentIndex();
    // Stays -1 when no button is checked. An empty selection in the two lists is likewise read as
    // -1, and acceptedOptions is the step that brings such numbers back into range.
    record.soundMode = -1;
    for (int mode = 0; mode < 3; ++mode) {
        if (sounds_[static_cast<std::size_t>(mode)]->isChecked()) {
            record.soundMode = mode;
        }
    }
    return record;
}

// ---- Preference

PreferenceDialog::PreferenceDialog(const PreferenceRecord& start, QWidget* parent)
    : QDialog(parent), start_(start) {
    setWindowTitle(text(strings::kPreferenceCaption));
    auto* layout = new QVBoxLayout(this);

    auto* top = new QGridLayout;
    port_ = new QComboBox;
    // The row is the port number less one, which preferenceChoice later turns back by adding 1.
    for (const char* name : strings::kPortNames) {
        port_->addItem(text(name));
    }
    rate_ = new QComboBox;
    for (const char* name : strings::kBaudRateNames) {
        rate_->addItem(text(name));
    }
    // The rate list only shows the link's rate.
    rate_->setEnabled(false);
    auto* portLabel = new QLabel(text(strings::kPreferencePort));
    portLabel->setBuddy(port_);
    top->addWidget(portLabel, 0, 0);
    top->addWidget(port_, 0, 1);
    auto* rateLabel = new QLabel(text(strings::kPreferenceBaudRate));
    rateLabel->setBuddy(rate_);
    top->addWidget(rateLabel, 1, 0);
    top->addWidget(rate_, 1, 1);
    layout->addLayout(top);

    // Beside each COM entry the device it stands for.
    auto* devices = new QGroupBox(QStringLiteral("Devices"));
    auto* grid = new QGridLayout(devices);
    for (int i = 0; i < 4; ++i) {
        const PortDeviceEntry& entry = start.devices[static_cast<std::size_t>(i)];
        auto* list = new QComboBox;
        // Editable, so a device that is not among the ports found can still be typed. NoInsert
        // keeps Enter from adding the typed text to the list as a new item.
        list->setEditable(true);
        list->setInsertPolicy(QComboBox::NoInsert);
        list->setMinimumContentsLength(24);
        for (const SerialPortListing& port : start.available) {
            list->addItem(port.device);
            // The tooltip belongs to the item just appended, which is the last one, hence count()
            // - 1.
            list->setItemData(list->count() - 1, listingText(port), Qt::ToolTipRole);
        }
        // Set after the items are added, because the first item added to an empty combo box
        // becomes the current one and would put its own text in the edit.
        list->setEditText(entry.device);
        // A device given by the environment is shown but cannot be edited, and record() leaves
        // such an entry alone as well.
        list->setEnabled(!entry.fromEnvironment);
        // The list and the edit inside it are read out as the COM entry's device.
        const QString portName = text(strings::kPortNames[i]);
        for (QWidget* control :
             {static_cast<QWidget*>(list), static_cast<QWidget*>(list->lineEdit())}) {
            control->setAccessibleName(text(strings::kAccessibleDevice).arg(portName));
            control->setAccessibleDescription(
                text(strings::kAccessibleDeviceDescription).arg(portName));
        }
        devices_[static_cast<std::size_t>(i)] = list;
        auto* name = new QLabel(text(strings::kPortNames[i]));
        name->setBuddy(list);
        auto* note = new QLabel;
        note->setTextFormat(Qt::PlainText);
        // Entry and port list are captured by value because the lambda runs long after the
        // constructor's parameter may be gone. The note tells where the device comes from,
        // followed by the listing of a matching port: an unchanged entry from the settings whose
        // port is described as "Adapter" reads "setting; Adapter".
        auto showNote = [note, list, entry, available = start.available] {
            // An environment entry names its variable at all times. Otherwise the source is shown
            // only while the text is still the starting device, since a newly typed path has not
            // come from there.
            QString said = entry.fromEnvironment
                               ? QStringLiteral("set by %1").arg(entry.source)
                               : (list->currentText() == entry.device ? entry.source : QString());
            for (const SerialPortListing& port : available) {
                if (port.device == list->currentText() && !listingText(port).isEmpty()) {
                    said = said.isEmpty() ? listingText(port)
                                          : said + QStringLiteral("; ") + listingText(port);
                }
            }
            note->setText(said);
        };
        // The first note needs a direct call, as the signal is connected only afterwards and the
        // text is already set.
        showNote();
        // With the label as context object, the connection ends when the label is destroyed, so
        // the lambda cannot write to a dead label.
        connect(list, &QComboBox::currentTextChanged, note, showNote);
        grid->addWidget(name, i, 0);
        grid->addWidget(list, i, 1);
        grid->addWidget(note, i, 2);
    }
    layout->addWidget(devices);
    layout->addLayout(okCancelRow(this, ok_, cancel_));
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);

    // An index of -1, given for a port or rate that is not in the lists, leaves the box without a
    // selection.
    port_->setCurrentIndex(start.portIndex);
    rate_->setCurrentIndex(start.rateIndex);
}

// Entries count from 0, so 0 is the list beside the first port name; a number outside 0 to 3 gives
// null.
QComboBox* PreferenceDialog::deviceList(int entry) const {
    return entry >= 0 && entry < 4 ? devices_[static_cast<std::size_t>(entry)] : nullptr;
}

PreferenceRecord PreferenceDialog::record() const {
    // Starting from the kept copy carries over what the form does not edit: the sources, the
    // available ports and the devices set by the environment.
    PreferenceRecord record = start_;
    record.portIndex = port_->currentIndex();
    record.rateIndex = rate_->currentIndex();
    for (std::size_t i = 0; i < 4; ++i) {
        if (!record.devices[i].fromEnvironment) {
            // Trimmed here so that a stray blank around a typed path does not count as a change
            // when it is compared with the start.
            record.devices[i].device = devices_[i]->currentText().trimmed();
        }
    }
    return record;
}

// ---- About

AboutDialog::AboutDialog(const AboutRecord& about, QWidget* parent) : QDialog(parent) {
    setWindowTitle(text(strings::kAboutCaption));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    const QPixmap icon(about.iconPath);
    // A picture that cannot be loaded is left out, and the text then takes the whole row.
    if (!icon.isNull()) {
        auto* picture = new QLabel;
        // 64 logical pixels, reduced onto the device pixels they cover.
        const qreal ratio = devicePixelRatioF();
        // At a ratio of 1.5 the picture is scaled to fit 96 by 96 device pixels. Setting the same
        // ratio on the result makes it take up 64 logical pixels again; without that it would be
        // drawn too large.
        QPixmap shown = icon.scaled((QSizeF(64, 64) * ratio).toSize(), Qt::KeepAspectRatio,
                                    Qt::SmoothTransformation);
        shown.setDevicePixelRatio(ratio);
        picture->setPixmap(shown);
        head->addWidget(picture, 0, Qt::AlignTop);
    }
    QStringList lines;
    lines << QStringLiteral("%1 %2").arg(about.program, about.version) << about.copyright
          << QString() << QStringLiteral("Libraries:");
    for (const QString& library : about.libraries) {
        lines << QStringLiteral("  ") + library;
    }
    lines << QString() << QStringLiteral("Settings: %1").arg(about.settingsFile)
          << QStringLiteral("Working folder: %1").arg(about.workingFolder);
    text_ = new QLabel(lines.join(QLatin1Char('\n')));
    // Plain text keeps characters such as < in a path or library name from being read as markup.
    text_->setTextFormat(Qt::PlainText);
    text_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    head->addWidget(text_, 1);
    layout->addLayout(head);
    auto* ok = new DialogButton(text(strings::kButtonOk), this);
    connect(ok, &QAbstractButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignHCenter);
    ok->setFocus();
}

// Returns the label's text as one string, with its lines separated by newlines.
QString AboutDialog::shownText() const {
    return text_->text();
}

// ---- Bulb Mode

ExposureDialog::ExposureDialog(std::function<bool(int level)> set, QWidget* parent)
    : QDialog(parent), action_(std::move(set)) {
    setWindowTitle(text(strings::kExposureCaption));
    auto* layout = new QVBoxLayout(this);
    auto* frame = new QGroupBox(text(strings::kExposureFrame));
    auto* row = new QHBoxLayout(frame);
    // The text in this field, not the value of spin_, is what pressSet sends.
    display_ = new QLineEdit(QStringLiteral("1"));
    display_->setAlignment(Qt::AlignCenter);
    display_->setMaxLength(3);
    display_->setAccessibleName(text(strings::kAccessibleExposureLevel));
    display_->setAccessibleDescription(text(strings::kAccessibleExposureLevelDescription));
    spin_ = new LevelSpin(kLowestLevel, kHighestLevel);
    // This link runs one way: a change of spin_ rewrites the field, but typed text reaches spin_
    // only when stepLevel copies it there.
    connect(spin_, &LevelSpin::valueChanged, display_,
            [this](int value) { display_->setText(QString::number(value)); });
    // Up and Down move the level wherever the focus is in the dialog (a button would otherwise
    // take them to move the focus).
    const std::pair<Qt::Key, int> arrowKeys[] = {{Qt::Key_Up, 1}, {Qt::Key_Down, -1}};
    for (const auto& arrowKey : arrowKeys) {
        auto* shortcut = new QShortcut(QKeySequence(arrowKey.first), this);
        // Limits the keys to this dialog and its children, wherever among them the focus is.
        shortcut->setContext(Qt::WidgetWithChildrenShortcut);
        const int steps = arrowKey.second;
        connect(shortcut, &QShortcut::activated, this, [this, steps] { stepLevel(steps); });
    }
    row->addWidget(display_);
    row->addWidget(spin_);
    layout->addWidget(frame);
    layout->addWidget(new QLabel(text(strings::kExposureRangeText)));
    layout->addLayout(okCancelRow(this, set_, cancel_, strings::kButtonSet));
    connect(set_, &QAbstractButton::clicked, this, &ExposureDialog::pressSet);
    set_->setFocus();
}

// A typed 20 followed by Up first sets spin_ to 20 and then steps it by 1, so the step does not
// start from an older value. Text that is not a number is ignored: the step starts from the value
// spin_ holds, and the result replaces the text. The display is written directly at the end, so it
// is refreshed even if the value of spin_ did not change and no signal came.
void ExposureDialog::stepLevel(int steps) {
    // From the level shown, which the user may have typed.
    bool number = false;
    const int shown = display_->text().trimmed().toInt(&number);
    if (number) {
        spin_->setValue(shown);
    }
    spin_->stepBy(steps);
    display_->setText(QString::number(spin_->value()));
}

// Text that is not a number is passed on as 0, leaving the verdict to the action. The dialog
// closes only when the action returns true; after false, or with no action set, it stays open with
// the text as it was, so the user can try again.
void ExposureDialog::pressSet() {
    bool number = false;
    const int level = display_->text().trimmed().toInt(&number);
    if (action_ && action_(number ? level : 0)) {
        accept();
    }
}

// ---- Delete All

EraseAllDialog::EraseAllDialog(QWidget* parent) : QDialog(parent) {
    setWindowTitle(text(strings::kEraseCaption));
    auto* layout = new QVBoxLayout(this);
    auto* head = new QHBoxLayout;
    auto* icon = new QLabel;
    icon->setPixmap(QApplication::style()->standardIcon(QStyle::SP_MessageBoxWarning).pixmap(32));
    head->addWidget(icon, 0, Qt::AlignTop);
    auto* lines = new QVBoxLayout;
    lines->addWidget(new QLabel(text(strings::kEraseWarning)));
    lines->addWidget(new QLabel(text(strings::kEraseText)));
    head->addLayout(lines, 1);
    layout->addLayout(head);
    layout->addLayout(okCancelRow(this, ok_, cancel_));
    connect(ok_, &QAbstractButton::clicked, this, &QDialog::accept);
    // The focus starts on Cancel, so a key that presses the focused button does not confirm the
    // deletion. The dialog itself deletes nothing: it only reports accepted or rejected to its
    // caller.
    cancel_->setFocus();
}
