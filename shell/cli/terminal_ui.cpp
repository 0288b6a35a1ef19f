// The terminal's side of the program's messages and questions.
#include "cli_internal.h"

#include "native_file_name.h"

#include <QByteArray>

namespace cli {

void printError(const QString& text) {
    const QByteArray line = nativeFileName(QStringLiteral("lumetta-cli: %1\n").arg(text));
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void printLine(const QString& text) {
    const QByteArray line = nativeFileName(text + QLatin1Char('\n'));
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
}

void TerminalUi::message(const QString& text, const QString& caption) {
    (void)caption; // the terminal has no caption; every message is the program's own
    shown_ << text;
    printError(text);
}

} // namespace cli
