// The program's bar sound: the wave and the beep return at once and nothing fails, also when
// the wave file is missing; without an audio output nothing is made and nothing is said on the
// terminal, with one the effect plays the wave file.
#include "bar_sound.h"
#include "shell_test_support.h"

#include <QSoundEffect>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

namespace {

QString wavePath() {
    return ShellEnvironment::artworkFolder() + QStringLiteral("/WAV/B_wop.wav");
}

TEST(QtBarSound, AMissingWaveFilePlaysNothing) {
    int asked = 0;
    QtBarSound missing(QStringLiteral("/no/such/B_wop.wav"), [&asked] {
        ++asked;
        return true;
    });
    missing.playWave();
    missing.beep();
    EXPECT_EQ(missing.effect(), nullptr);
    EXPECT_EQ(asked, 0);
}

TEST(QtBarSound, WithAnAudioOutputTheWavePlaysFromItsFileWithoutWaiting) {
    int asked = 0;
    QtBarSound wave(wavePath(), [&asked] {
        ++asked;
        return true;
    });
    for (int i = 0; i < 3; ++i) {
        wave.playWave();
    }
    EXPECT_EQ(asked, 1);
    ASSERT_NE(wave.effect(), nullptr);
    EXPECT_EQ(wave.effect()->source(), QUrl::fromLocalFile(wavePath()));
    // The effect loads in the background.
    QTest::qWait(50);
    EXPECT_NE(wave.effect()->status(), QSoundEffect::Null);
}

TEST(QtBarSound, WithoutAnAudioOutputNothingIsMadeAndAskedOnce) {
    int asked = 0;
    QtBarSound wave(wavePath(), [&asked] {
        ++asked;
        return false;
    });
    for (int i = 0; i < 3; ++i) {
        wave.playWave();
    }
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(wave.effect(), nullptr);
}

// The machine's own answer, as the program asks it: on a machine without a sound server (the
// test machines) the first waves say nothing on the terminal.
TEST(QtBarSound, OnAMachineWithoutAudioTheFirstWavesSayNothing) {
    MessageRecorder terminal;
    QtBarSound wave(wavePath());
    for (int i = 0; i < 3; ++i) {
        wave.playWave();
    }
    QTest::qWait(100);
    if (wave.effect() != nullptr) {
        GTEST_SKIP() << "this machine has an audio output";
    }
    EXPECT_TRUE(terminal.messages().isEmpty()) << terminal.text();
}

// After the listing, messages reach the terminal again.
TEST(QtBarSound, ListingTheDevicesGivesTheTerminalBack) {
    MessageRecorder terminal;
    (void)audioOutputPresent();
    qWarning("after the listing");
    EXPECT_TRUE(terminal.messages().contains(QStringLiteral("after the listing")))
        << terminal.text();
    EXPECT_FALSE(terminal.messages().contains(
        QStringLiteral("PulseAudioService: pa_context_connect() failed")))
        << terminal.text();
}

} // namespace
