// The command line of lumetta-cli.
#include "cli_internal.h"

#include "string_table.h"

namespace cli {

QString usageText() {
    return QStringLiteral(
        "Usage: lumetta-cli [--port PORT] [--config DIR] COMMAND\n"
        "The camera's commands from a terminal.\n"
        "\n"
        "Commands:\n"
        "  ping                       look for the camera\n"
        "  index [--thumbs DIR]       list the camera's photos (number, name, mode byte);\n"
        "                             with --thumbs, save each index picture as DIR/NAME.bmp\n"
        "  download --all --out DIR   download every photo as DIR/NAME.bmp\n"
        "  download N... --out DIR    download the photos numbered N (1 is the first)\n"
        "  gains                      read the camera's colour gains\n"
        "  exposure LEVEL             set the bulb exposure level, 1 to 9\n"
        "  erase --yes                delete every photo in the camera\n"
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

namespace {

ParsedOptions usageError(const QString& message) {
    ParsedOptions parsed;
    parsed.message = QStringLiteral("lumetta-cli: %1\nTry 'lumetta-cli --help'.\n").arg(message);
    parsed.exitStatus = kExitUsage;
    return parsed;
}

bool parseNumber(const QString& text, int low, int high, int& value) {
    bool ok = false;
    const int v = text.toInt(&ok, 10);
    if (!ok || v < low || v > high || text.startsWith(QLatin1Char('+'))) {
        return false;
    }
    value = v;
    return true;
}

bool validPort(const QString& port) {
    static const QStringList kNames = {QStringLiteral("COM1"), QStringLiteral("COM2"),
                                       QStringLiteral("COM3"), QStringLiteral("COM4")};
    return kNames.contains(port) || port.startsWith(QLatin1Char('/'));
}

std::optional<Command> commandNamed(const QString& word) {
    if (word == QLatin1String("ping")) {
        return Command::Ping;
    }
    if (word == QLatin1String("index")) {
        return Command::Index;
    }
    if (word == QLatin1String("download")) {
        return Command::Download;
    }
    if (word == QLatin1String("gains")) {
        return Command::Gains;
    }
    if (word == QLatin1String("exposure")) {
        return Command::Exposure;
    }
    if (word == QLatin1String("erase")) {
        return Command::Erase;
    }
    return std::nullopt;
}

} // namespace

ParsedOptions parseOptions(const QStringList& arguments) {
    Options options;
    std::optional<Command> command;
    QStringList operands;

    for (qsizetype i = 0; i < arguments.size(); ++i) {
        QString name = arguments[i];
        std::optional<QString> value;
        if (name.startsWith(QLatin1String("--")) && name.contains(QLatin1Char('='))) {
            const qsizetype eq = name.indexOf(QLatin1Char('='));
            value = name.mid(eq + 1);
            name = name.left(eq);
        }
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
            if (value) {
                return usageError(QStringLiteral("%1 takes no value").arg(name));
            }
            (name == QLatin1String("--all") ? options.all : options.confirmed) = true;
        } else if (name.startsWith(QLatin1Char('-')) && name.size() > 1 &&
                   !(command == Command::Exposure && name[1].isDigit())) {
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
    options.command = *command;

    const bool takesThumbs = options.command == Command::Index;
    const bool takesDownload = options.command == Command::Download;
    if (!options.thumbsFolder.isEmpty() && !takesThumbs) {
        return usageError(QStringLiteral("--thumbs belongs to the index command"));
    }
    if ((!options.outFolder.isEmpty() || options.all) && !takesDownload) {
        return usageError(QStringLiteral("--out and --all belong to the download command"));
    }
    if (options.confirmed && options.command != Command::Erase) {
        return usageError(QStringLiteral("--yes belongs to the erase command"));
    }

    switch (options.command) {
    case Command::Ping:
    case Command::Index:
    case Command::Gains:
    case Command::Erase:
        if (!operands.isEmpty()) {
            return usageError(QStringLiteral("unexpected '%1'").arg(operands.first()));
        }
        if (options.command == Command::Erase && !options.confirmed) {
            return usageError(
                QStringLiteral("erase deletes every photo in the camera; add --yes to confirm"));
        }
        break;
    case Command::Download:
        if (options.outFolder.isEmpty()) {
            return usageError(QStringLiteral("download needs --out DIR"));
        }
        if (options.all == !operands.isEmpty()) {
            return usageError(QStringLiteral("download needs either --all or photo numbers"));
        }
        for (const QString& operand : operands) {
            int number = 0;
            if (!parseNumber(operand, 1, 32, number)) {
                return usageError(QStringLiteral("bad photo number '%1': 1 to 32").arg(operand));
            }
            options.numbers.push_back(number);
        }
        break;
    case Command::Exposure:
        if (operands.size() != 1) {
            return usageError(QStringLiteral("exposure needs one LEVEL, 1 to 9"));
        }
        if (!parseNumber(operands.first(), 1, 9, options.exposureLevel)) {
            return usageError(QString::fromLatin1(strings::kExposureOutOfRange));
        }
        break;
    }

    ParsedOptions parsed;
    parsed.options = options;
    return parsed;
}

} // namespace cli
