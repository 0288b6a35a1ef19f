// The transfer-progress window drawn on a terminal.
#include "cli_internal.h"

#include <QByteArray>

#include <algorithm>
#include <cmath>
#include <unistd.h>

namespace cli {

namespace {

constexpr int kBarWidth = 30;

void writeError(const QString& text) {
    const QByteArray bytes = text.toLocal8Bit();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stderr);
    std::fflush(stderr);
}

QString rateText(double bytesPerSecond) {
    // Also covers the zero that progressStart() sets before a block has brought a rate.
    if (bytesPerSecond <= 0.0) {
        return QStringLiteral("     -");
    }
    if (bytesPerSecond >= 1024.0 * 1024.0) {
        return QStringLiteral("%1 MB/s").arg(bytesPerSecond / (1024.0 * 1024.0), 5, 'f', 1);
    }
    return QStringLiteral("%1 kB/s").arg(bytesPerSecond / 1024.0, 5, 'f', 1);
}

QString timeLeftText(double seconds) {
    // lround() has no usable result for infinity or NaN, so those must leave here, as blanks.
    if (seconds <= 0.0 || !std::isfinite(seconds)) {
        return QStringLiteral("       ");
    }
    // Capped at 99 minutes: 75.4 seconds gives "1:15 left", 10000 seconds gives "99:00 left".
    const long whole = std::lround(std::min(seconds, 99.0 * 60.0));
    return QStringLiteral("%1:%2 left").arg(whole / 60).arg(whole % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

TerminalProgress::TerminalProgress() : tty_(isatty(STDERR_FILENO) == 1) {}

bool TerminalProgress::cancelRequested() const {
    return interrupted() || stopped_;
}

void TerminalProgress::progressStart() {
    endLine();
    // Set before draw(), which picks the photo or the index label by it.
    open_ = true;
    ++photo_;
    position_ = 0;
    lastPrinted_ = -1;
    rate_ = 0.0;
    secondsLeft_ = 0.0;
    draw(0);
}

void TerminalProgress::progressSet(int position) {
    // draw() needs 0 to 100: above that, the count of blanks in the bar would be negative.
    position_ = std::clamp(position, 0, 100);
    draw(position_);
}

void TerminalProgress::progressBlock(std::size_t received, std::size_t size, double bytesPerSecond,
                                     double secondsLeft) {
    rate_ = bytesPerSecond;
    secondsLeft_ = secondsLeft;
    if (!open_ && size > 0) {
        // The index arrives without a progress window: show its own share instead.
        draw(static_cast<int>(100 * received / size));
        // The index has no progressClose() to end its line, so its last block does.
        if (received >= size) {
            endLine();
        }
        return;
    }
    draw(position_);
}

void TerminalProgress::progressClose() {
    if (open_) {
        // Drawn while open_ is still set; afterwards the label would be the index's.
        draw(position_);
    }
    endLine();
    open_ = false;
}

void TerminalProgress::draw(int position) {
    const QString label = open_ ? QStringLiteral("Loading Image . . . . . %1").arg(photo_, 2)
                                : QStringLiteral("Loading Index . . . . .   ");
    if (tty_) {
        // At 50 percent this is 30 * 50 / 100 = 15 marks, followed by 15 blanks.
        const int filled = kBarWidth * position / 100;
        const QString bar =
            QString(filled, QLatin1Char('#')) + QString(kBarWidth - filled, QLatin1Char(' '));
        // The carriage return goes back to the start of the line, so each drawing covers the one
        // before; the newline is left to endLine().
        writeError(QStringLiteral("\r%1 [%2] %3%  %4  %5")
                       .arg(label, bar)
                       .arg(position, 3)
                       .arg(rateText(rate_), timeLeftText(secondsLeft_)));
        lineOpen_ = true;
        return;
    }
    // Not a terminal: one plain line at every tenth of the way.
    const int step = position / 10;
    // Positions 43 and 47 both give step 4, so only the first to arrive is printed, with its own
    // number and not a rounded 40.
    if (step == lastPrinted_) {
        return;
    }
    lastPrinted_ = step;
    writeError(QStringLiteral("%1 %2%  %3\n").arg(label).arg(position, 3).arg(rateText(rate_)));
}

// lineOpen_ is set only on a terminal, so plain lines get no extra newline. Resetting lastPrinted_
// lets the next transfer print its first step even when it equals the last one printed.
void TerminalProgress::endLine() {
    if (lineOpen_) {
        writeError(QStringLiteral("\n"));
    }
    lineOpen_ = false;
    lastPrinted_ = -1;
}

} // namespace cli
