// The command line of lumetta-cli.
#include "cli_internal.h"

namespace cli {

namespace {

QString commandsUsage() {
    return QStringLiteral("Usage: lumetta-cli [--port PORT] [--config DIR] COMMAND\n"
                          "The camera's commands from a terminal.\n"
                          "\n"
                          "Commands:\n");
}

QString optionsUsage() {
    return QStringLiteral(
        "\n"
        "Options:\n"
        "  --port PORT    COM1 to COM4, or a device path such as /dev/ttyUSB0 (default: COM1,\n"
        "                 then COM2; LUMETTA_COM1 ... LUMETTA_COM4 name their devices); with\n"
        "                 no camera, every port tried is named with its reason. A port the\n"
        "                 Lumetta window has open is in use until the window ends\n"
        "  --config DIR   the folder of TARN.CFG, the colour parameters (default: the current\n"
        "                 folder); index and download store the camera's gains there, so\n"
        "                 lumetta started in that folder then works in it\n"
        "  --help         show this text\n"
        "\n"
        "Progress goes to standard error. Ctrl+C (SIGINT) cancels the transfer and ends with\n"
        "status 130; SIGTERM does the same with 143, SIGHUP (the terminal closed) with 129.\n"
        "The photos finished before stay saved; the same signal again ends the program at\n"
        "once.\n"
        "Exit status: 0 done, 1 failed, 2 bad command line, 130, 143 or 129 cancelled.\n");
}

// Leaves parsed.options empty, which is how main() knows to print the message and stop; the
// nonzero status also sends the text to standard error, while the help text goes to standard
// output.
ParsedOptions usageError(const QString& message) {
    ParsedOptions parsed;
    parsed.message = QStringLiteral("lumetta-cli: %1\nTry 'lumetta-cli --help'.\n").arg(message);
    parsed.exitStatus = kExitUsage;
    return parsed;
}

// The match is exact, so "com1" is refused. A word starting with a slash passes as it is: whether
// such a device exists is not checked here.
bool validPort(const QString& port) {
    static const QStringList kNames = {QStringLiteral("COM1"), QStringLiteral("COM2"),
                                       QStringLiteral("COM3"), QStringLiteral("COM4")};
    return kNames.contains(port) || port.startsWith(QLatin1Char('/'));
}

// The result points into the rows of cliCommands() and is kept in Options::command, so those rows
// must outlive the parsed options. Null when no name matches exactly.
const CliCommand* commandNamed(const QString& word) {
    for (const CliCommand& command : cliCommands()) {
        if (word == QLatin1String(command.name)) {
            return &command;
        }
    }
    return nullptr;
}

} // namespace

QString usageText() {
    QString text = commandsUsage();
    for (const CliCommand& command : cliCommands()) {
        text += QLatin1String(command.usage);
    }
    return text + optionsUsage();
}

// One pass from left to right sorts the words into options, the command and its operands; options
// may stand before or after the command. What depends on the command is therefore checked after
// the loop, and the first error found ends the parse.
ParsedOptions parseOptions(const QStringList& arguments) {
    Options options;
    const CliCommand* command = nullptr;
    QStringList operands;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        // Splits at the first '=' only: "--out=a=b" becomes the option "--out" with the value
        // "a=b". An operand without the two dashes keeps its '='.
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
        // Prefers the value after '='; otherwise it takes the next argument and moves i past it,
        // so that the loop does not read the value as a word of its own. Gives nullopt when the
        // line ends first.
        const auto takeValue = [&]() -> std::optional<QString> {
            if (value) {
                return value;
            }
            if (i + 1 >= arguments.size()) {
                return std::nullopt;
            }
            return arguments[++i];
        };

        if (name == QLatin1String("--help") || name == QLatin1String("-h")) {
            ParsedOptions parsed;
            parsed.message = usageText();
            return parsed;
        } else if (name == QLatin1String("--port") || name == QLatin1String("--config") ||
                   name == QLatin1String("--thumbs") || name == QLatin1String("--out")) {
            const std::optional<QString> v = takeValue();
            // An empty value is refused because an empty string in Options means the option was
            // not given; "--out=" would otherwise go unnoticed.
            if (!v || v->isEmpty()) {
                return usageError(QStringLiteral("%1 needs a value").arg(name));
            }
            if (name == QLatin1String("--port")) {
                if (!validPort(*v)) {
                    return usageError(
                        QStringLiteral("bad port '%1': COM1 to COM4 or a device path").arg(*v));
                }
                options.port = *v;
            } else if (name == QLatin1String("--config")) {
                options.configFolder = *v;
            } else if (name == QLatin1String("--thumbs")) {
                options.thumbsFolder = *v;
            } else {
                options.outFolder = *v;
            }
        } else if (name == QLatin1String("--all") || name == QLatin1String("--yes")) {
            // Without this check "--all=no" would switch the option on.
            if (value) {
                return usageError(QStringLiteral("%1 takes no value").arg(name));
            }
            (name == QLatin1String("--all") ? options.all : options.confirmed) = true;
        } else if (name.startsWith(QLatin1Char('-')) && name.size() > 1 &&
                   !(command && command->signedOperand && name[1].isDigit())) {
            // A lone "-" does not come here, nor does "-3" once a command with signedOperand has
            // been read; before the command, "-3" is still an unknown option. The message quotes
            // the whole argument, as name has lost any "=value" part.
            return usageError(QStringLiteral("unknown option '%1'").arg(arguments[i]));
        } else if (!command) {
            command = commandNamed(name);
            if (!command) {
                return usageError(QStringLiteral("unknown command '%1'").arg(name));
            }
        } else {
            operands << name;
        }
    }

    if (!command) {
        return usageError(QStringLiteral("no command given"));
    }
    options.command = command;

    if (!options.thumbsFolder.isEmpty() && !(command->options & kThumbsOption)) {
        return usageError(QStringLiteral("--thumbs belongs to the index command"));
    }
    if ((!options.outFolder.isEmpty() || options.all) && !(command->options & kDownloadOptions)) {
        return usageError(QStringLiteral("--out and --all belong to the download command"));
    }
    if (options.confirmed && !(command->options & kYesOption)) {
        return usageError(QStringLiteral("--yes belongs to the erase command"));
    }
    // Runs on options that are otherwise complete and may write the operands into them, so it must
    // come before they are copied into the result.
    if (const QString error = command->check(options, operands); !error.isEmpty()) {
        return usageError(error);
    }

    ParsedOptions parsed;
    parsed.options = options;
    return parsed;
}

} // namespace cli
