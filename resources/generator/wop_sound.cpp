// The bar's hover sound, WAV/B_wop.wav: a short "wop", a tone that slides down from 880 Hz to
// 330 Hz over 120 ms with a quick rise and a smooth fall, as 16-bit mono PCM at 22050 Hz. The
// samples start and end at silence, so playing it clicks at neither end.
#include "artwork.h"
#include "artwork_manifest.h"

#include <QtMath>

#include <cmath>

namespace {

constexpr int kSampleRate = 22050;
constexpr int kSamples = kSampleRate * 120 / 1000;
constexpr double kStartHz = 880.0;
constexpr double kEndHz = 330.0;
constexpr double kPeak = 0.6 * 32767.0;

} // namespace

bool writeWopSound(ArtworkWriter& writer) {
    QByteArray samples;
    double phase = 0.0;
    for (int i = 0; i < kSamples; ++i) {
        const double t = static_cast<double>(i) / (kSamples - 1);
        // Exponential glide: equal musical steps per unit of time.
        const double hz = kStartHz * std::pow(kEndHz / kStartHz, t);
        phase += 2.0 * M_PI * hz / kSampleRate;
        const double attack = std::min(1.0, t / 0.08);
        const double release = std::sin(M_PI / 2 * std::min(1.0, (1.0 - t) / 0.6));
        const double envelope = attack * release * release;
        const auto value =
            static_cast<std::int16_t>(std::lround(kPeak * envelope * std::sin(phase)));
        appendLe16(samples, static_cast<std::uint16_t>(value));
    }

    QByteArray format;
    appendLe16(format, 1); // PCM
    appendLe16(format, 1); // mono
    appendLe32(format, kSampleRate);
    appendLe32(format, kSampleRate * 2); // bytes per second
    appendLe16(format, 2);               // bytes per sample frame
    appendLe16(format, 16);              // bits per sample

    const QByteArray wave =
        riffList("RIFF", "WAVE", riffChunk("fmt ", format) + riffChunk("data", samples));
    return writer.write(QLatin1String(datafile::kHoverSound), wave);
}
