// The program's bar sound without an audio device: the wave and the beep return at once and
// nothing fails, also when the wave file is missing.
#include "bar_sound.h"
#include "shell_test_support.h"

#include <QSoundEffect>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

TEST(QtBarSound, AMissingWaveFilePlaysNothing) {
    QtBarSound missing(QStringLiteral("/no/such/B_wop.wav"));
    missing.playWave();
    missing.beep();
    EXPECT_EQ(missing.effect(), nullptr);
}

TEST(QtBarSound, TheWavePlaysFromItsFileWithoutWaitingOrFailing) {
    const QString path = ShellEnvironment::artworkFolder() + QStringLiteral("/WAV/B_wop.wav");
    QtBarSound wave(path);
    for (int i = 0; i < 3; ++i) {
        wave.playWave();
    }
    ASSERT_NE(wave.effect(), nullptr);
    EXPECT_EQ(wave.effect()->source(), QUrl::fromLocalFile(path));
    // The effect loads in the background; a machine without audio leaves it silent.
    QTest::qWait(50);
    EXPECT_NE(wave.effect()->status(), QSoundEffect::Null);
}

} // namespace
