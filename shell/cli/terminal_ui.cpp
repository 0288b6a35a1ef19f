// The terminal's side of the program's messages and questions.
#include "cli_internal.h"

#include <QByteArray>

namespace cli {

void printError(const QString& text) {
    const QByteArray line = QStringLiteral("lumetta-cli: %1\n").arg(text).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    std::fflush(stderr);
}

void printLine(const QString& text) {
    const QByteArray line = (text + QLatin1Char('\n')).toLocal8Bit();
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stdout);
    std::fflush(stdout);
}

void TerminalUi::message(const QString& text, const QString& caption) {
    (void)caption; // the terminal has no caption; every message is the program's own
    shown_ << text;
    printError(text);
}

bool TerminalUi::askYesNo(const QString& text, const QString& caption) {
    (void)text;
    (void)caption;
    return false;
}

std::optional<QString> TerminalUi::chooseOpenFile(const OpenFileRequest& request) {
    (void)request;
    return std::nullopt;
}

std::optional<ChosenFile> TerminalUi::chooseSaveFile(const SaveFileRequest& request) {
    (void)request;
    return std::nullopt;
}

std::optional<QString> TerminalUi::chooseFolder(const QString& title, const QString& start) {
    (void)title;
    (void)start;
    return std::nullopt;
}

bool TerminalUi::printDialog(QPrinter& printer) {
    (void)printer;
    return false;
}

void TerminalUi::printPreview(QPrinter& printer, const std::function<void(QPrinter&)>& paint) {
    (void)printer;
    (void)paint;
}

bool TerminalUi::pageSetupDialog(QPrinter& printer) {
    (void)printer;
    return false;
}

DialogResult<PrintSettings> TerminalUi::printParameterDialog(const PrintSettings& stored) {
    (void)stored;
    return std::nullopt;
}

DialogResult<OptionsRecord> TerminalUi::optionsDialog(const OptionsRecord& start) {
    (void)start;
    return std::nullopt;
}

DialogResult<PreferenceRecord> TerminalUi::preferenceDialog(const PreferenceRecord& start) {
    (void)start;
    return std::nullopt;
}

void TerminalUi::aboutDialog(const AboutRecord& about) {
    (void)about;
}

void TerminalUi::exposureDialog(const std::function<bool(int level)>& set) {
    (void)set;
}

DialogResult<SaveAllRecord> TerminalUi::saveAllDialog(const SaveAllRecord& start) {
    (void)start;
    return std::nullopt;
}

} // namespace cli
