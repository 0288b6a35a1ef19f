// Running lumetta-cli from an e2e test: its exit status and what it printed.
#ifndef LUMETTA_TESTS_E2E_CLI_RUN_H
#define LUMETTA_TESTS_E2E_CLI_RUN_H

#include <QProcess>
#include <QString>
#include <QStringList>

struct CliRun {
    int exitCode = -1;
    QString out;
    QString err;
    QByteArray rawOut; // standard output byte for byte
};

// Runs lumetta-cli with `arguments`; `wrapper` (a program and its arguments, such as setpriv)
// starts it when given.
inline CliRun runCli(const QStringList& arguments, int timeoutMs = 60000,
                     const QStringList& wrapper = {}) {
    QProcess process;
    if (wrapper.isEmpty()) {
        process.start(QStringLiteral(LUMETTA_CLI_PATH), arguments);
    } else {
        process.start(wrapper.front(),
                      wrapper.mid(1) + QStringList{QStringLiteral(LUMETTA_CLI_PATH)} + arguments);
    }
    CliRun run;
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        process.waitForFinished();
        run.err = QStringLiteral("lumetta-cli did not finish");
        return run;
    }
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.rawOut = process.readAllStandardOutput();
    run.out = QString::fromLocal8Bit(run.rawOut);
    run.err = QString::fromLocal8Bit(process.readAllStandardError());
    return run;
}

#endif
