#include "private_cups.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <dlfcn.h>

namespace test_support {

namespace {

bool writeText(const QString& path, const QString& text) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(text.toUtf8()) == text.toUtf8().size();
}

// The daemon's main configuration: the private socket only, no web pages, every request
// allowed (only this test reaches the socket).
constexpr char kCupsdConf[] = R"(Listen %1/cups.sock
LogLevel warn
ErrorPolicy abort-job
WebInterface No
DefaultAuthType None
<Location />
  Order allow,deny
  Allow all
</Location>
<Location /admin>
  Order allow,deny
  Allow all
</Location>
<Policy default>
  <Limit All>
    Order deny,allow
  </Limit>
</Policy>
)";

// Where the daemon keeps its files: all in the private folder.
constexpr char kCupsFilesConf[] = R"(ServerRoot %1/etc
RequestRoot %1/spool
CacheDir %1/cache
StateDir %1/state
TempDir %1/spool
ErrorLog %1/logs/error_log
AccessLog %1/logs/access_log
PageLog %1/logs/page_log
)";

// The queue's cups-pdf: each job a PDF file in the private output folder, named after its job.
constexpr char kCupsPdfConf[] = R"(Out %1/out
AnonDirName %1/out
Label 1
TitlePref 0
)";

constexpr char kCupsPdfPpd[] = "/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd";

// libcups reads CUPS_SERVER once, at its first call, and keeps the server it names; a test run
// after another that printed must point it at this server itself, and back at the default
// (nullptr) afterwards. cupsSetServer does that; it is looked up at run time, as Qt's print
// support loads libcups.
void setLibcupsServer(const char* server) {
    // Kept loaded: unloaded here, the library's thread-local data would be gone under the leak
    // checker's feet at exit (it reads every thread's TLS ranges).
    void* libcups = dlopen("libcups.so.2", RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE);
    if (libcups == nullptr) {
        return;
    }
    using SetServer = void (*)(const char*);
    if (auto set = reinterpret_cast<SetServer>(dlsym(libcups, "cupsSetServer")); set != nullptr) {
        set(server);
    }
    dlclose(libcups);
}

} // namespace

PrivateCups::PrivateCups() {
    if (!folder_.isValid()) {
        error_ = QStringLiteral("no private folder");
        return;
    }
    const QString root = folder_.path();
    // The filters run as the print system's own user: the folders must be open to it.
    QFile::setPermissions(root, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                    QFileDevice::ExeOwner | QFileDevice::ReadGroup |
                                    QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                    QFileDevice::ExeOther);
    for (const char* sub : {"etc", "spool", "cache", "state", "logs", "out"}) {
        QDir().mkpath(root + QLatin1Char('/') + QLatin1String(sub));
    }
    queue_ = QStringLiteral("lumetta-test-%1").arg(QCoreApplication::applicationPid());
    pdfConfig_ = QStringLiteral("/etc/cups/cups-pdf-%1.conf").arg(queue_);
    if (!QFileInfo::exists(QString::fromLatin1(kCupsPdfPpd))) {
        error_ = QStringLiteral("cups-pdf is not installed (bash scripts/setup)");
        return;
    }
    if (!writeText(root + QStringLiteral("/etc/cupsd.conf"),
                   QString::fromLatin1(kCupsdConf).arg(root)) ||
        !writeText(root + QStringLiteral("/etc/cups-files.conf"),
                   QString::fromLatin1(kCupsFilesConf).arg(root)) ||
        !writeText(pdfConfig_, QString::fromLatin1(kCupsPdfConf).arg(root))) {
        error_ = QStringLiteral("cannot write the print system's configuration");
        return;
    }
    cupsd_.setProcessChannelMode(QProcess::MergedChannels);
    cupsd_.start(QStringLiteral("cupsd"),
                 {QStringLiteral("-f"), QStringLiteral("-c"),
                  root + QStringLiteral("/etc/cupsd.conf"), QStringLiteral("-s"),
                  root + QStringLiteral("/etc/cups-files.conf")});
    if (!cupsd_.waitForStarted(10000)) {
        error_ =
            QStringLiteral("cupsd did not start (bash scripts/setup): ") + cupsd_.errorString();
        return;
    }
    const QByteArray socket = (root + QStringLiteral("/cups.sock")).toUtf8();
    server_ = std::make_unique<ScopedEnv>("CUPS_SERVER", socket);
    // The environment for the tools, libcups's own setting for this process.
    setLibcupsServer(socket.constData());
    const QDeadlineTimer up(10000);
    while (!run(QStringLiteral("lpstat"), {QStringLiteral("-r")})) {
        if (up.hasExpired() || cupsd_.state() != QProcess::Running) {
            error_ = QStringLiteral("cupsd did not answer on its socket") + log();
            return;
        }
        QThread::msleep(50);
    }
    if (!run(QStringLiteral("lpadmin"),
             {QStringLiteral("-p"), queue_, QStringLiteral("-E"), QStringLiteral("-v"),
              QStringLiteral("cups-pdf:/") + queue_, QStringLiteral("-P"),
              QString::fromLatin1(kCupsPdfPpd)}) ||
        !run(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue_})) {
        error_ = QStringLiteral("lpadmin could not make the cups-pdf queue") + log();
    }
}

PrivateCups::~PrivateCups() {
    if (cupsd_.state() != QProcess::NotRunning) {
        cupsd_.terminate();
        if (!cupsd_.waitForFinished(10000)) {
            cupsd_.kill();
            cupsd_.waitForFinished(5000);
        }
    }
    if (!pdfConfig_.isEmpty()) {
        QFile::remove(pdfConfig_);
    }
    if (server_ != nullptr) {
        server_.reset();
        setLibcupsServer(nullptr);
    }
}

bool PrivateCups::run(const QString& program, const QStringList& arguments, QString* output) {
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(15000)) {
        process.kill();
        process.waitForFinished(1000);
        return false;
    }
    if (output != nullptr) {
        *output = QString::fromUtf8(process.readAllStandardOutput());
    }
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

QString PrivateCups::log() const {
    QFile file(folder_.path() + QStringLiteral("/logs/error_log"));
    return file.open(QIODevice::ReadOnly) ? QStringLiteral("\n") + QString::fromUtf8(file.readAll())
                                          : QString();
}

QString PrivateCups::waitForPdf(int count, int timeoutMs) {
    const QDir out(folder_.path() + QStringLiteral("/out"));
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        QString jobs;
        const bool listed = run(QStringLiteral("lpstat"), {QStringLiteral("-o"), queue_}, &jobs);
        const QFileInfoList pdfs =
            out.entryInfoList({QStringLiteral("*.pdf")}, QDir::Files, QDir::Time);
        if (listed && jobs.trimmed().isEmpty() && pdfs.size() >= count) {
            return pdfs.front().absoluteFilePath();
        }
        if (deadline.hasExpired()) {
            error_ = QStringLiteral("the queue wrote %1 of %2 PDF files; jobs left: %3")
                         .arg(pdfs.size())
                         .arg(count)
                         .arg(jobs) +
                     log();
            return QString();
        }
        QThread::msleep(50);
    }
}

} // namespace test_support
