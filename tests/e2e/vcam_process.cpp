// Starting and stopping the virtual camera.
#include "vcam_process.h"

#include <QElapsedTimer>

VcamProcess::VcamProcess(const QStringList& options, bool paced) {
    QStringList arguments{QStringLiteral("--exit-on-stdin-eof")};
    if (!paced) {
        arguments << QStringLiteral("--no-pace");
    }
    process_.setProgram(QStringLiteral(LUMETTA_VCAM_PATH));
    process_.setArguments(arguments + options);
    process_.start();
    if (!process_.waitForStarted(10000)) {
        failure_ = QStringLiteral("lumetta-vcam did not start: ") + process_.errorString();
        return;
    }
    // The camera codes every photo before it prints its device path, which takes seconds for
    // many photos in the sanitizer build on a busy machine.
    QElapsedTimer timer;
    timer.start();
    while (!process_.canReadLine() && timer.elapsed() < 60000 &&
           process_.state() == QProcess::Running) {
        process_.waitForReadyRead(100);
    }
    if (!process_.canReadLine()) {
        failure_ = QStringLiteral("lumetta-vcam printed no device path: ") + log();
        return;
    }
    path_ = QString::fromLocal8Bit(process_.readLine()).trimmed();
}

VcamProcess::~VcamProcess() {
    if (process_.state() == QProcess::NotRunning) {
        return;
    }
    process_.closeWriteChannel();
    process_.terminate();
    if (!process_.waitForFinished(5000)) {
        process_.kill();
        process_.waitForFinished(5000);
    }
}

QString VcamProcess::log() {
    // With no event loop running the pipe is read only while it is waited on: one look without
    // waiting takes in what the camera has written by now.
    process_.waitForReadyRead(0);
    log_ += QString::fromLocal8Bit(process_.readAllStandardError());
    return log_;
}
