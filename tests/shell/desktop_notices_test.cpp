// What the desktop hears of a download. On a private session bus (a dbus-daemon of the test's
// own) a stand-in notification service owns org.freedesktop.Notifications and records every
// Notify call, and a listener records the com.canonical.Unity.LauncherEntry signals; the
// window downloads from the virtual camera on a pseudo-terminal while another window is the
// active one. A long download that ends done, failed or cancelled is announced with the texts of
// its end, and the taskbar entry shows its progress and is cleared; a short one, or one the
// user watched, is not announced; without a service or without a bus the download goes on as
// ever. The policy and texts of DownloadNotices are also checked on their own, with a clock of
// the test's.
#include "camera_commands.h"
#include "command_table.h"
#include "desktop_bus_notices.h"
#include "download_notices.h"
#include "main_frame.h"
#include "qt_transfer_host.h"
#include "shell_test_support.h"
#include "transfer_progress.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <vector>

namespace {

// ---- The private bus and what listens on it

// A dbus-daemon with the session configuration, listening on a socket in a folder of its own.
class PrivateBus {
public:
    PrivateBus() {
        daemon_.setProgram(QStringLiteral("dbus-daemon"));
        daemon_.setArguments(
            {QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--nopidfile"),
             QStringLiteral("--print-address=1"),
             QStringLiteral("--address=unix:path=") + folder_.filePath(QStringLiteral("bus"))});
        daemon_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        daemon_.start();
        if (!daemon_.waitForStarted(10000)) {
            return;
        }
        for (int tries = 0; tries < 100 && !daemon_.canReadLine(); ++tries) {
            daemon_.waitForReadyRead(100);
        }
        address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    }
    ~PrivateBus() {
        if (daemon_.state() != QProcess::NotRunning) {
            daemon_.terminate();
            if (!daemon_.waitForFinished(5000)) {
                daemon_.kill();
                daemon_.waitForFinished(5000);
            }
        }
    }
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;

    const QString& address() const { return address_; }
    QString socket() const { return folder_.filePath(QStringLiteral("bus")); }
    // A connection of its own to the bus, under `name`.
    QDBusConnection connect(const QString& name) const {
        return QDBusConnection::connectToBus(address_, name);
    }

private:
    QTemporaryDir folder_;
    QProcess daemon_;
    QString address_;
};

struct NotifyCall {
    QString appName;
    uint replacesId = 0;
    QString appIcon;
    QString summary;
    QString body;
    QVariantMap hints;
    int timeout = 0;
};

// The desktop's notification service, as far as the program uses it: Notify is recorded and
// answered with a new id, or, once holdReplies is set, never answered.
class NotificationService : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    std::vector<NotifyCall> calls;
    bool holdReplies = false;

public slots:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon,
                const QString& summary, const QString& body, const QStringList& actions,
                const QVariantMap& hints, int timeout) {
        (void)actions;
        calls.push_back({appName, replacesId, appIcon, summary, body, hints, timeout});
        if (holdReplies) {
            setDelayedReply(true);
        }
        return static_cast<uint>(calls.size());
    }
};

struct LauncherUpdate {
    QString uri;
    bool visible = false;
    double progress = -1.0;
};

class LauncherListener : public QObject {
    Q_OBJECT

public:
    std::vector<LauncherUpdate> updates;

public slots:
    void update(const QString& uri, const QVariantMap& properties) {
        updates.push_back({uri, properties.value(QStringLiteral("progress-visible")).toBool(),
                           properties.value(QStringLiteral("progress"), -1.0).toDouble()});
    }
};

// ---- The window's download, with the user elsewhere

class DesktopNoticesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        bus = std::make_unique<PrivateBus>();
        ASSERT_FALSE(bus->address().isEmpty()) << "dbus-daemon did not start";
        desk = bus->connect(QStringLiteral("desk"));
        ASSERT_TRUE(desk->isConnected()) << desk->lastError().message().toStdString();
        ASSERT_TRUE(
            desk->connect(QString(), QString(), QString::fromLatin1(kLauncherEntryInterface),
                          QStringLiteral("Update"), &launcher, SLOT(update(QString, QVariantMap))));
        const QString address = bus->address();
        desktopNotices = std::make_shared<DesktopBusNotices>([address] {
            return QDBusConnection::connectToBus(address, QStringLiteral("lumetta"));
        });
    }
    void TearDown() override {
        ShellTest::TearDown();
        QDBusConnection::disconnectFromBus(QStringLiteral("lumetta"));
        desk.reset();
        QDBusConnection::disconnectFromBus(QStringLiteral("desk"));
        bus.reset();
    }

    void startService() {
        ASSERT_TRUE(desk->registerObject(QString::fromLatin1(kNotificationsPath), &service,
                                         QDBusConnection::ExportAllSlots));
        ASSERT_TRUE(desk->registerService(QString::fromLatin1(kNotificationsService)));
    }

    // Runs command id in the window while another window is the active one, as when the user
    // turns to other work once the download has begun (and again whenever the
    // transfer-progress window shows). cancelAfterMs: Cancel is pressed that long after the
    // download began.
    void runElsewhere(int id, std::optional<int> cancelAfterMs = std::nullopt) {
        CTransferProgress* progress = frame->transferHost().progressWindow();
        QWidget elsewhere;
        elsewhere.setWindowTitle(QStringLiteral("another program"));
        elsewhere.resize(200, 100);
        QElapsedTimer began;
        bool progressShown = false;
        QTimer watch;
        watch.setInterval(20);
        QObject::connect(&watch, &QTimer::timeout, [&] {
            const bool turnAway = !began.isValid() || (progress->isVisible() && !progressShown);
            progressShown = progress->isVisible();
            if (!began.isValid()) {
                began.start();
            }
            if (turnAway) {
                elsewhere.show();
                elsewhere.activateWindow();
                QApplication::setActiveWindow(&elsewhere);
            }
            if (cancelAfterMs && began.elapsed() >= *cancelAfterMs && progress->isVisible()) {
                cancelAfterMs.reset();
                QTest::mouseClick(progress->cancelButton(), Qt::LeftButton);
            }
        });
        watch.start();
        frame->runCommand(id);
        watch.stop();
        ASSERT_TRUE(began.isValid()) << "the command never handed events to the window";
        EXPECT_FALSE(cancelAfterMs.has_value()) << "Cancel was never pressed";
        EXPECT_FALSE(frame->isActiveWindow());
    }

    // The bus delivers what the program sent: waits until the taskbar entry was cleared.
    bool waitForClearedEntry() {
        return QTest::qWaitFor(
            [this] { return !launcher.updates.empty() && !launcher.updates.back().visible; }, 5000);
    }
    // Waits until the service has seen `calls` Notify calls.
    bool waitForCalls(std::size_t calls) {
        return QTest::qWaitFor([this, calls] { return service.calls.size() >= calls; }, 5000);
    }

    void expectProgressShownAndCleared() {
        ASSERT_GE(launcher.updates.size(), 2u);
        double last = 0.0;
        for (std::size_t i = 0; i + 1 < launcher.updates.size(); ++i) {
            const LauncherUpdate& update = launcher.updates[i];
            EXPECT_EQ(update.uri.toStdString(), "application://org.lumetta.Lumetta.desktop");
            EXPECT_TRUE(update.visible);
            EXPECT_GE(update.progress, last) << "the taskbar's progress never moves back";
            EXPECT_LE(update.progress, 1.0);
            last = update.progress;
        }
        EXPECT_GT(last, 0.0);
        EXPECT_FALSE(launcher.updates.back().visible);
        EXPECT_EQ(launcher.updates.back().uri.toStdString(),
                  "application://org.lumetta.Lumetta.desktop");
    }

    std::unique_ptr<PrivateBus> bus;
    std::optional<QDBusConnection> desk;
    NotificationService service;
    LauncherListener launcher;
};

// How one long download ends, and what the notification then says.
struct LongDownload {
    const char* name;
    QStringList camera;
    // Load Index before the download (quickly, with the user watching).
    bool indexFirst;
    // Whether the transfer reports progress (the photos' blocks do, the index does not).
    bool progress;
    int command;
    std::optional<int> cancelAfterMs;
    const char* summary;
    const char* body;
    QStringList messages;
};

void PrintTo(const LongDownload& download, std::ostream* out) {
    *out << download.name;
}

// The camera stalls for a while in the middle of the block it fetches, so that the download
// lasts longer than DownloadNotices::kLongDownloadMs; the failed one hangs up after the stall.
QStringList stalling(const char* blocks, int pauseMs, QStringList more = {}) {
    return QStringList{QStringLiteral("--count"),
                       QStringLiteral("2"),
                       QStringLiteral("--faults-on"),
                       QString::fromLatin1(blocks),
                       QStringLiteral("--pause-after-packet"),
                       QStringLiteral("2"),
                       QStringLiteral("--pause-ms"),
                       QString::number(pauseMs)} +
           more;
}

std::vector<LongDownload> longDownloads() {
    const QStringList hangUp{QStringLiteral("--hangup-after-packets"), QStringLiteral("4"),
                             QStringLiteral("--hangup-close")};
    const QString check = QStringLiteral("Check the Camera or Connection !");
    // clang-format off
    return {
        {"IndexDone", stalling("index", 3500), false, false, CmdLoadIndex, std::nullopt,
         "Index loaded", "2 photos on the camera", {}},
        {"PhotosDone", stalling("photo", 3500), true, true, CmdLoadAllImages, std::nullopt,
         "Photos loaded", "2 photos downloaded", {}},
        {"PhotosFailed", stalling("photo", 3500, hangUp), true, true, CmdLoadAllImages,
         std::nullopt, "Download failed", "Check the Camera or Connection !", {check}},
        {"PhotosCancelled", stalling("photo", 8000), true, true, CmdLoadAllImages, 3500,
         "Download cancelled", "0 photos downloaded before the cancel", {}},
    };
    // clang-format on
}

class LongDownloadNotice : public DesktopNoticesTest,
                           public ::testing::WithParamInterface<LongDownload> {};

TEST_P(LongDownloadNotice, IsAnnouncedWithItsEndWhileTheUserIsElsewhere) {
    const LongDownload& download = GetParam();
    startService();
    attachCamera(download.camera);
    makeFrame();
    if (download.indexFirst) {
        frame->runCommand(CmdLoadIndex);
        ASSERT_EQ(frame->store().photoCount, 2u) << ui.messages.join(" | ").toStdString();
        // The index took no time and the user watched it: not announced.
        QTest::qWait(200);
        ASSERT_TRUE(service.calls.empty()) << service.calls.front().summary.toStdString();
    }

    runElsewhere(download.command, download.cancelAfterMs);

    EXPECT_EQ(ui.messages, download.messages);
    ASSERT_TRUE(waitForCalls(1)) << "no notification";
    const NotifyCall& call = service.calls.front();
    EXPECT_EQ(call.summary.toStdString(), download.summary);
    EXPECT_EQ(call.body.toStdString(), download.body);
    EXPECT_EQ(call.appName.toStdString(), "Lumetta");
    EXPECT_EQ(call.appIcon.toStdString(), "org.lumetta.Lumetta");
    EXPECT_EQ(call.replacesId, 0u);
    EXPECT_EQ(call.timeout, -1);
    EXPECT_EQ(call.hints.value(QStringLiteral("desktop-entry")).toString().toStdString(),
              "org.lumetta.Lumetta");
    if (download.progress) {
        ASSERT_TRUE(waitForClearedEntry());
        expectProgressShownAndCleared();
    } else {
        EXPECT_TRUE(launcher.updates.empty());
    }
    // One notice per download.
    QTest::qWait(200);
    EXPECT_EQ(service.calls.size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(EveryEnd, LongDownloadNotice, ::testing::ValuesIn(longDownloads()),
                         [](const ::testing::TestParamInfo<LongDownload>& info) {
                             return std::string(info.param.name);
                         });

// A quick download is not worth a notification, even with the user elsewhere; the taskbar entry
// still shows its progress and is cleared.
TEST_F(DesktopNoticesTest, AShortDownloadIsNotAnnounced) {
    startService();
    attachCamera({QStringLiteral("--count"), QStringLiteral("1")});
    makeFrame();
    frame->runCommand(CmdLoadIndex);
    ASSERT_EQ(frame->store().photoCount, 1u);
    QElapsedTimer took;
    took.start();
    runElsewhere(CmdLoadAllImages);
    if (took.elapsed() >= DownloadNotices::kLongDownloadMs) {
        // A machine this busy made the download a long one, which is rightly announced.
        GTEST_SKIP() << "the download took " << took.elapsed() << " ms here";
    }
    ASSERT_TRUE(frame->store().records[0].downloaded);
    ASSERT_TRUE(waitForClearedEntry());
    expectProgressShownAndCleared();
    QTest::qWait(300);
    EXPECT_TRUE(service.calls.empty()) << service.calls.front().summary.toStdString();
}

// A long download the user watched to its end is not announced either.
TEST_F(DesktopNoticesTest, ALongDownloadTheUserWatchedIsNotAnnounced) {
    startService();
    attachCamera(stalling("index", 3500));
    makeFrame();
    frame->runCommand(CmdLoadIndex);
    ASSERT_EQ(frame->store().photoCount, 2u);
    QTest::qWait(300);
    EXPECT_TRUE(service.calls.empty()) << service.calls.front().summary.toStdString();
}

// No notification service on the bus: the notice goes nowhere and the download ends as ever.
TEST_F(DesktopNoticesTest, WithoutAServiceTheDownloadEndsAsEver) {
    attachCamera(stalling("photo", 3500));
    makeFrame();
    frame->runCommand(CmdLoadIndex);
    ASSERT_EQ(frame->store().photoCount, 2u);
    runElsewhere(CmdLoadAllImages);
    EXPECT_TRUE(ui.messages.isEmpty()) << ui.messages.join(" | ").toStdString();
    EXPECT_TRUE(frame->store().records[0].downloaded);
    EXPECT_TRUE(frame->store().records[1].downloaded);
    EXPECT_TRUE(waitForClearedEntry());
    ASSERT_FALSE(
        desk->interface()->isServiceRegistered(QString::fromLatin1(kNotificationsService)));
    // The window goes on answering commands.
    frame->runCommand(CmdReturnToIndex);
    EXPECT_EQ(frame->state().activeView, ViewIndex);
}

// Notify does not wait for the service's answer: it has returned before the service has even
// seen the call, and the service that never answers holds nothing up.
TEST_F(DesktopNoticesTest, ANotificationWaitsForNoAnswer) {
    startService();
    service.holdReplies = true;
    QElapsedTimer took;
    took.start();
    desktopNotices->notify(QStringLiteral("summary"), QStringLiteral("body"));
    // A call that waited would have been answered (or have timed out after 25 s) by now.
    EXPECT_TRUE(service.calls.empty());
    EXPECT_LT(took.elapsed(), 20000);
    ASSERT_TRUE(waitForCalls(1));
    EXPECT_EQ(service.calls.front().summary.toStdString(), "summary");
}

// Without a session bus (no address, no socket in the runtime folder) nothing connects, nothing
// is started on the program's behalf, and telling the desktop does nothing.
TEST_F(DesktopNoticesTest, WithoutASessionBusNothingConnects) {
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    const QDBusConnection none = DesktopBusNotices::sessionBus();
    EXPECT_FALSE(none.isConnected());
    DesktopBusNotices notices;
    notices.notify(QStringLiteral("summary"), QStringLiteral("body"));
    notices.showProgress(true, 0.5);
    // The runtime folder's socket is the session's bus when there is no address.
    ASSERT_TRUE(
        QFile::link(bus->socket(),
                    QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(QStringLiteral("bus"))));
    EXPECT_TRUE(DesktopBusNotices::sessionBus().isConnected());
    QDBusConnection::disconnectFromBus(QStringLiteral("lumetta-session"));
    if (!address.isEmpty()) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    }
    QTest::qWait(100);
    EXPECT_TRUE(launcher.updates.empty());
}

// ---- The policy on its own

class RecordingNotices final : public DesktopNotices {
public:
    void notify(const QString& summary, const QString& body) override {
        notices << summary + QLatin1Char('|') + body;
    }
    void showProgress(bool visible, double fraction) override {
        progress.push_back(visible ? fraction : -1.0);
    }
    QStringList notices;
    std::vector<double> progress;
};

struct PolicyCase {
    const char* name;
    std::int64_t lastsMs;
    bool active;
    bool announced;
};

TEST(DownloadNoticesPolicy, OnlyALongDownloadWithTheProgramInTheBackgroundIsAnnounced) {
    const PolicyCase cases[] = {
        {"long, elsewhere", DownloadNotices::kLongDownloadMs, false, true},
        {"long, watched", DownloadNotices::kLongDownloadMs + 5000, true, false},
        {"short, elsewhere", DownloadNotices::kLongDownloadMs - 1, false, false},
    };
    for (const PolicyCase& c : cases) {
        auto recording = std::make_shared<RecordingNotices>();
        std::int64_t now = 1000;
        DownloadNotices notices(
            recording, [&c] { return c.active; }, [&now] { return now; });
        notices.started(DownloadKind::Photos);
        notices.progress(1, 2, 50);
        notices.progress(1, 2, 50);
        notices.progress(2, 2, 0);
        notices.progress(2, 2, 100);
        now += c.lastsMs;
        CommandReport report;
        report.downloaded = 2;
        notices.ended(DownloadKind::Photos, report, QString(), 2);
        EXPECT_EQ(recording->progress, (std::vector<double>{0.25, 0.5, 1.0, -1.0})) << c.name;
        EXPECT_EQ(recording->notices,
                  c.announced ? QStringList{QStringLiteral("Photos loaded|2 photos downloaded")}
                              : QStringList())
            << c.name;
        // A second end without a start tells nothing more.
        notices.ended(DownloadKind::Photos, report, QString(), 2);
        EXPECT_EQ(recording->notices.size(), c.announced ? 1 : 0) << c.name;
    }
}

TEST(DownloadNoticesPolicy, ProgressOutsideADownloadIsNotShown) {
    auto recording = std::make_shared<RecordingNotices>();
    DownloadNotices notices(recording, [] { return false; });
    notices.progress(0, 0, 40);
    EXPECT_TRUE(recording->progress.empty());
    notices.started(DownloadKind::Index);
    notices.progress(0, 0, 40);
    EXPECT_EQ(recording->progress, std::vector<double>{0.4});
}

TEST(DownloadNoticesTexts, SayHowTheDownloadEnded) {
    struct TextCase {
        DownloadKind kind;
        CommandEnd end;
        int downloaded;
        QString message;
        std::uint32_t indexPhotos;
        const char* summary;
        const char* body;
    };
    const QString check = QStringLiteral("Check the Camera or Connection !");
    const TextCase cases[] = {
        {DownloadKind::Index,
         CommandEnd::Done,
         0,
         {},
         12,
         "Index loaded",
         "12 photos on the camera"},
        {DownloadKind::Index, CommandEnd::Done, 0, {}, 1, "Index loaded", "1 photo on the camera"},
        {DownloadKind::Index,
         CommandEnd::Done,
         0,
         {},
         0,
         "Index loaded",
         "No photos on the camera"},
        {DownloadKind::Index, CommandEnd::Failed, 0, QStringLiteral("Connection Error !"), 0,
         "Index not loaded", "Connection Error !"},
        {DownloadKind::Index, CommandEnd::NoConnection, 0, QStringLiteral("No Connection !"), 0,
         "Index not loaded", "No Connection !"},
        {DownloadKind::Index,
         CommandEnd::Cancelled,
         0,
         {},
         0,
         "Download cancelled",
         "The index was not loaded"},
        {DownloadKind::Photos, CommandEnd::Done, 1, {}, 5, "Photos loaded", "1 photo downloaded"},
        {DownloadKind::Photos, CommandEnd::Failed, 2, check, 5, "Download failed",
         "Check the Camera or Connection !\n2 photos downloaded"},
        {DownloadKind::Photos, CommandEnd::Failed, 0, {}, 5, "Download failed", "Error  !"},
        {DownloadKind::Photos,
         CommandEnd::Cancelled,
         3,
         {},
         5,
         "Download cancelled",
         "3 photos downloaded before the cancel"},
    };
    for (const TextCase& c : cases) {
        CommandReport report;
        report.end = c.end;
        report.downloaded = c.downloaded;
        const DownloadNotice notice = downloadNotice(c.kind, report, c.message, c.indexPhotos);
        EXPECT_EQ(notice.summary.toStdString(), c.summary) << c.body;
        EXPECT_EQ(notice.body.toStdString(), c.body) << c.summary;
    }
}

} // namespace

#include "desktop_notices_test.moc"
