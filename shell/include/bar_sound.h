// The sound a bar button makes when the pointer moves onto it, chosen by soundMode: none, the
// system's default beep, or Data/WAV/B_wop.wav started without waiting for it to end. The
// sound sits behind BarSound so that tests can read what was played; QtBarSound is the
// program's, through Qt Multimedia.
#ifndef LUMETTA_BAR_SOUND_H
#define LUMETTA_BAR_SOUND_H

#include <QString>

#include <memory>

class QSoundEffect;

// soundMode: SoundWave on every start; the Options dialog sets it; it is kept in no file.
enum SoundMode : int { SoundMute = 0, SoundSpeaker = 1, SoundWave = 2 };

class BarSound {
public:
    virtual ~BarSound() = default;
    // The system's default beep.
    virtual void beep() = 0;
    // Starts the hover sound and returns at once.
    virtual void playWave() = 0;
};

// The program's bar sound: QApplication::beep() and a QSoundEffect on the wave file, made on
// first use. A missing file or a machine without an audio device plays nothing and reports
// nothing.
class QtBarSound final : public BarSound {
public:
    // wavePath: the hover sound's file (normally Data/WAV/B_wop.wav as the data folders find it).
    explicit QtBarSound(QString wavePath);
    ~QtBarSound() override;
    QtBarSound(const QtBarSound&) = delete;
    QtBarSound& operator=(const QtBarSound&) = delete;

    void beep() override;
    void playWave() override;

    // The effect playing the wave; null until a wave was played from a file that exists.
    const QSoundEffect* effect() const { return effect_.get(); }

private:
    QString wavePath_;
    std::unique_ptr<QSoundEffect> effect_;
};

#endif
