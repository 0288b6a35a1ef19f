// Test support: a print system of the test's own. A cupsd started on a socket in a private
// folder, with its own configuration, spool and logs there, and one cups-pdf queue, the default
// destination, that writes each job as a PDF file into a private folder. CUPS_SERVER names the
// socket for the life of the object, so Qt's printers (through libcups) see that queue and no
// other. The daemon and the queue's cups-pdf configuration (cups-pdf reads it only from
// /etc/cups, as cups-pdf-<queue>.conf) go away with the object.
//
// Root only: cups-pdf runs as root. libcups is pointed at the socket (and back at the default
// afterwards) even when an earlier test of the process has used it.
#ifndef LUMETTA_TESTS_PRIVATE_CUPS_H
#define LUMETTA_TESTS_PRIVATE_CUPS_H

#include "scoped_env.h"

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <memory>

namespace test_support {

class PrivateCups {
public:
    PrivateCups();
    ~PrivateCups();
    PrivateCups(const PrivateCups&) = delete;
    PrivateCups& operator=(const PrivateCups&) = delete;

    // Empty when the print system is up with its queue; else why not (the daemon's log with it).
    QString error() const { return error_; }
    // The queue's name, the default destination.
    QString queue() const { return queue_; }

    // Waits until the queue has finished every job and has written `count` PDF files in all;
    // returns the newest, or an empty string (with the reason in error()) after `timeoutMs`.
    QString waitForPdf(int count, int timeoutMs = 30000);

private:
    bool run(const QString& program, const QStringList& arguments, QString* output = nullptr);
    QString log() const;

    QTemporaryDir folder_;
    QString queue_;
    QString pdfConfig_;
    QString error_;
    QProcess cupsd_;
    std::unique_ptr<ScopedEnv> server_;
};

} // namespace test_support

#endif
