// lumetta-cli: the camera's commands from a terminal.
#include "cli_internal.h"

#include "native_file_name.h"

#include <QCoreApplication>
#include <QStringList>

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("lumetta-cli"));

    // From argv itself, byte for byte: QCoreApplication::arguments() turns bytes that are not
    // UTF-8 into U+FFFD, which would name another folder.
    QStringList arguments;
    for (int i = 1; i < argc; ++i) {
        arguments << fileNameFromNative(QByteArray(argv[i]));
    }
    const cli::ParsedOptions parsed = cli::parseOptions(arguments);
    if (!parsed.options) {
        const QByteArray text = nativeFileName(parsed.message);
        std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()),
                    parsed.exitStatus == cli::kExitOk ? stdout : stderr);
        return parsed.exitStatus;
    }
    return cli::run(*parsed.options);
}
