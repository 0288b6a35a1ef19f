/*
 * Runs the virtual camera as a child process and reads back what it writes. The constructor sends
 * its log and block dumps to a private folder, then waits for the first line of output, which is
 * the path to connect to. If that path stays empty, the object counts as not started. The dump and
 * log readers open their files afresh on each call.
 */
#include "virtual_camera.h"

#include <QFile>

QString VirtualCamera::program() {
#ifdef LUMETTA_VCAM_PATH
    return QStringLiteral(LUMETTA_VCAM_PATH);
#else
    return QString();
#endif
}

VirtualCamera::VirtualCamera(const QStringList& options) {
    if (program().isEmpty() || !m_folder.isValid()) {
        return;
    }
    // The camera's log goes to a file, so that a chatty camera can never fill a pipe and stall.
    m_process.setStandardErrorFile(m_folder.filePath(QStringLiteral("vcam.log")));
    m_process.start(program(), QStringList(options)
                                   << QStringLiteral("--dump") << m_folder.filePath("dump"));
    if (!m_process.waitForStarted(10000)) {
        return;
    }
    QByteArray line;
    // The line may arrive in pieces, so reading goes on until the newline. The 30 s limit applies
    // to each wait, not to the sum.
    while (!line.contains('\n') && m_process.waitForReadyRead(30000)) {
        line += m_process.readAllStandardOutput();
    }
    m_path = QString::fromLocal8Bit(line.left(line.indexOf('\n')).trimmed());
}

VirtualCamera::~VirtualCamera() {
    if (m_process.state() != QProcess::NotRunning) {
        m_process.terminate();
        if (!m_process.waitForFinished(5000)) {
            m_process.kill();
            m_process.waitForFinished(5000);
        }
    }
}

std::vector<std::uint8_t> VirtualCamera::dumped(const QString& name) const {
    QFile file(m_folder.filePath(QStringLiteral("dump/") + name));
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    const QByteArray bytes = file.readAll();
    return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

QString VirtualCamera::log() const {
    QFile file(m_folder.filePath(QStringLiteral("vcam.log")));
    if (!file.open(QIODevice::ReadOnly)) {
        return QString();
    }
    return QString::fromLocal8Bit(file.readAll());
}

bool VirtualCamera::exited(int waitMs) {
    // The state is checked first because waitForFinished() returns false for a process that has
    // already ended.
    return m_process.state() == QProcess::NotRunning || m_process.waitForFinished(waitMs);
}
