// lumetta-vcam as a child process: started with the given options (unpaced unless asked, and
// ending when the test's end of its standard input closes), its pseudo-terminal's path read
// from its first line of output.
#ifndef LUMETTA_TESTS_E2E_VCAM_PROCESS_H
#define LUMETTA_TESTS_E2E_VCAM_PROCESS_H

#include <QProcess>
#include <QString>
#include <QStringList>

class VcamProcess {
public:
    explicit VcamProcess(const QStringList& options, bool paced = false);
    ~VcamProcess();
    VcamProcess(const VcamProcess&) = delete;
    VcamProcess& operator=(const VcamProcess&) = delete;

    // True once the camera printed its device path.
    bool started() const { return !path_.isEmpty(); }
    QString path() const { return path_; }
    // What went wrong when it did not start, with its standard error.
    QString failure() const { return failure_; }
    // Everything it wrote on standard error so far (its log).
    QString log();

private:
    QProcess process_;
    QString path_;
    QString failure_;
    QString log_;
};

#endif
