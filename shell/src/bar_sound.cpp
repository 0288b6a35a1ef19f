// The program's bar sound.
#include "bar_sound.h"

#include <QApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

QtBarSound::QtBarSound(QString wavePath) : wavePath_(std::move(wavePath)) {}

QtBarSound::~QtBarSound() = default;

void QtBarSound::beep() {
    QApplication::beep();
}

void QtBarSound::playWave() {
    if (!effect_) {
        // A missing file plays nothing; the effect is not even made.
        if (!QFileInfo(wavePath_).isFile()) {
            return;
        }
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(wavePath_));
    }
    // Without an audio device the effect stays silent and play() reports nothing.
    effect_->stop();
    effect_->play();
}
