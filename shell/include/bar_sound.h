// The sound a bar button makes when the pointer moves onto it, chosen by soundMode: none, the
// system's default beep, or Data/WAV/B_wop.wav started without waiting for it to end. The
// sound sits behind BarSound so that tests can read what was played; QtBarSound is the
// program's, through Qt Multimedia.
#ifndef LUMETTA_BAR_SOUND_H
#define LUMETTA_BAR_SOUND_H

#include "sound_mode.h"

#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QSoundEffect;

class BarSound {
public:
    virtual ~BarSound() = default;
    // The system's default beep.
    virtual void beep() = 0;
    // Starts the hover sound and returns at once.
    virtual void playWave() = 0;
};

// Whether the machine has an audio output to play on, asked of Qt Multimedia; on a machine
// without a sound server it says false without a line on standard error.
bool audioOutputPresent();

// The program's bar sound: QApplication::beep() and a QSoundEffect on the wave file, made on
// first use, and only when there is an audio output (asked once, on the first wave). A missing
// file or a machine without an audio device plays nothing and reports nothing.
class QtBarSound final : public BarSound {
public:
    // wavePath: the hover sound's file (normally Data/WAV/B_wop.wav as the data folders find it);
    // audioPresent: asked on the first wave whether there is an audio output.
    explicit QtBarSound(QString wavePath, std::function<bool()> audioPresent = audioOutputPresent);
    ~QtBarSound() override;
    QtBarSound(const QtBarSound&) = delete;
    QtBarSound& operator=(const QtBarSound&) = delete;

    void beep() override;
    void playWave() override;

    // The effect playing the wave; null until a wave was played from a file that exists.
    const QSoundEffect* effect() const { return effect_.get(); }

private:
    QString wavePath_;
    std::function<bool()> audioPresent_;
    // Set once the first wave asked for an audio output: whether there is one.
    std::optional<bool> audio_;
    std::unique_ptr<QSoundEffect> effect_;
};

#endif
