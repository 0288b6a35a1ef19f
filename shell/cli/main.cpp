// lumetta-cli: the camera's commands from a terminal.
#include "cli_internal.h"

#include <QCoreApplication>
#include <QStringList>

// Parses the arguments, then either prints the parser's message and stops or runs the command,
// whose result becomes the exit status.
int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetta-cli"));

    QStringList arguments = QCoreApplication::arguments();
    // Drops the program's own name, which parseOptions would otherwise take for the command.
    arguments.removeFirst();
    const cli::ParsedOptions parsed = cli::parseOptions(arguments);
    if (!parsed.options) {
        const QByteArray text = parsed.message.toLocal8Bit();
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()),
                    parsed.exitStatus == cli::kExitOk ? stdout : stderr);
        return parsed.exitStatus;
    }
    return cli::run(*parsed.options);
}
