// The program's bar sound.
#include "bar_sound.h"

#include "scoped_message_filter.h"

#include <QApplication>
#include <QAudioDevice>
#include <QFileInfo>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

namespace {

// The line Qt Multimedia's PulseAudio backend writes when it finds no sound server, the first
// time the audio devices are listed.
constexpr char kNoSoundServer[] = "PulseAudioService: pa_context_connect() failed";

} // namespace

bool audioOutputPresent() {
    // The backend connects to the sound server while the devices are listed, on this thread.
    const ScopedMessageFilter quiet(kNoSoundServer);
    return !QMediaDevices::audioOutputs().isEmpty();
}

QtBarSound::QtBarSound(QString wavePath, std::function<bool()> audioPresent)
    : wavePath_(std::move(wavePath)), audioPresent_(std::move(audioPresent)) {}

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
        // Without an audio output there is nothing to play on: the effect is not made, so Qt
        // Multimedia does not say on standard error that there is no device.
        if (!audio_.has_value()) {
            audio_ = audioPresent_();
        }
        if (!*audio_) {
            return;
        }
        effect_ = std::make_unique<QSoundEffect>();
        effect_->setSource(QUrl::fromLocalFile(wavePath_));
    }
    effect_->stop();
    effect_->play();
}
