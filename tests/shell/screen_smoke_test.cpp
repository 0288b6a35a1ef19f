// The program as scripts/run starts it, on a real X display, and as the desktop starts it for a
// picture (`lumetta photo.jpg`): the built lumetta in a working
// folder of its own holding Data, the virtual camera paced like a 115200-baud line as COM1,
// under Xvfb. A screenshot of the screen must show the window drawn: the bar colour over a good
// area, many colours, and a status bar that is not one flat colour. SIGTERM then ends the
// program as Exit does, writing TARN.CFG.
#include "screen_grab.h"
#include "shell_test_support.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <csignal>
#include <functional>

namespace {

// A running program, stopped when the object goes.
class Child {
public:
    Child(const QString& program, const QStringList& arguments, const QProcessEnvironment& env,
          const QString& folder = QString()) {
        process.setProcessEnvironment(env);
        if (!folder.isEmpty()) {
            process.setWorkingDirectory(folder);
        }
        process.start(program, arguments);
        started = process.waitForStarted(10000);
    }
    ~Child() {
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(5000);
        }
    }
    QProcess process;
    bool started = false;
};

// The program's environment on the test's X server: a home and settings folder of the test's
// own, the runtime folder `runtime`, and the display instead of the offscreen platform.
QProcessEnvironment displayEnvironment(const QString& home, const QString& runtime,
                                       const test_support::XvfbServer& server) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QT_QPA_PLATFORM"));
    env.insert(QStringLiteral("HOME"), home);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), home + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
    // In the sanitizer build, the system libraries' own leaks on a real display are not ours.
    env.insert(QStringLiteral("LSAN_OPTIONS"),
               QStringLiteral("suppressions=" LUMETTA_SOURCE_ROOT
                              "/tests/shell/lsan_suppressions.txt:print_suppressions=0"));
    env.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(server.display()));
    return env;
}

struct ScreenFacts {
    QRect window;          // bounding box of everything not black
    int barPixels = 0;     // pixels of exactly the bar colour
    int colours = 0;       // distinct colours on the screen
    int statusColours = 0; // distinct colours in the bottom 20 rows of the window
};

ScreenFacts inspect(const QImage& shot) {
    ScreenFacts facts;
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    QSet<QRgb> colours;
    int left = image.width(), top = image.height(), right = -1, bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = row[x] & 0xFFFFFF;
            colours.insert(pixel);
            if (pixel == qRgb(240, 157, 124) - 0xFF000000u) {
                ++facts.barPixels;
            }
            if (pixel != 0) {
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    facts.colours = static_cast<int>(colours.size());
    if (right >= 0) {
        facts.window = QRect(QPoint(left, top), QPoint(right, bottom));
        QSet<QRgb> status;
        for (int y = std::max(top, bottom - 19); y <= bottom; ++y) {
            for (int x = left; x <= right; ++x) {
                status.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        facts.statusColours = static_cast<int>(status.size());
    }
    return facts;
}

TEST(ScreenSmoke, TheProgramDrawsItsWindowBarsAndStatusBarOnAnXDisplay) {
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    ASSERT_FALSE(import.isEmpty()) << "import (imagemagick) is missing: run scripts/setup";

    QTemporaryDir work;
    QTemporaryDir home;
    ASSERT_TRUE(work.isValid() && home.isValid());
    ASSERT_TRUE(QFile::link(ShellEnvironment::artworkFolder(), work.filePath("Data")));

    // An X server of the test's own, on a free display.
    test_support::XvfbServer server;
    ASSERT_TRUE(server.start()) << server.failure().toStdString();
    QProcessEnvironment env = displayEnvironment(home.path(), home.path(), server);

    // The virtual camera, paced like the real line, as COM1.
    const QString link = work.filePath(QStringLiteral("com1"));
    test_support::VcamProcess camera(
        {QStringLiteral("--link"), link, QStringLiteral("--baud"), QStringLiteral("115200")});
    ASSERT_TRUE(camera.started()) << camera.failure().toStdString();
    env.insert(QStringLiteral("LUMETTA_COM1"), link);
    env.insert(QStringLiteral("LUMETTA_COM2"), work.filePath(QStringLiteral("no-com2")));

    Child program(QStringLiteral(LUMETTA_PROGRAM), {}, env, work.path());
    ASSERT_TRUE(program.started);

    // Past the splash screen's 3750 ms, the window as the user then sees it.
    QTest::qWait(4500);
    const QString shotPath = work.filePath(QStringLiteral("screen.png"));
    ScreenFacts facts;
    QImage shot;
    for (int attempt = 0; attempt < 20; ++attempt) {
        ASSERT_EQ(program.process.state(), QProcess::Running)
            << program.process.readAllStandardError().toStdString();
        QProcess grab;
        grab.setProcessEnvironment(env);
        grab.start(import, {QStringLiteral("-window"), QStringLiteral("root"), shotPath});
        ASSERT_TRUE(grab.waitForFinished(20000));
        shot = QImage(shotPath);
        if (!shot.isNull()) {
            facts = inspect(shot);
            if (facts.barPixels > 15000 && facts.statusColours >= 3) {
                break;
            }
        }
        QTest::qWait(500);
    }
    ASSERT_FALSE(shot.isNull());
    EXPECT_GT(facts.barPixels, 15000) << "the bars' background is not drawn";
    EXPECT_GT(facts.colours, 40) << "the screen is nearly blank";
    EXPECT_GE(facts.window.width(), 600);
    EXPECT_GE(facts.window.height(), 500);
    EXPECT_GE(facts.statusColours, 3) << "the status bar is one flat colour";

    // SIGTERM closes the window as Exit does.
    ::kill(static_cast<pid_t>(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished(20000));
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0)
        << program.process.readAllStandardError().toStdString();
    EXPECT_EQ(QFileInfo(work.filePath(QStringLiteral("TARN.CFG"))).size(), 528);
}

// Where the screen shows a colour: how many pixels are close to it and their mean row.
struct ColourSpot {
    int pixels = 0;
    double meanRow = 0;
};

ColourSpot spotOf(const QImage& shot, const std::function<bool(QRgb)>& near) {
    ColourSpot spot;
    const QImage image = shot.convertToFormat(QImage::Format_RGB32);
    double rows = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            if (near(row[x])) {
                ++spot.pixels;
                rows += y;
            }
        }
    }
    spot.meanRow = spot.pixels > 0 ? rows / spot.pixels : 0;
    return spot;
}

TEST(ScreenSmoke, AJpegGivenOnTheCommandLineShowsTheRightWayUp) {
    const QString import = QStandardPaths::findExecutable(QStringLiteral("import"));
    ASSERT_FALSE(import.isEmpty()) << "import (imagemagick) is missing: run scripts/setup";

    QTemporaryDir work;
    QTemporaryDir home;
    ASSERT_TRUE(work.isValid() && home.isValid());
    ASSERT_TRUE(QFile::link(ShellEnvironment::artworkFolder(), work.filePath("Data")));
    // A picture with a red top half and a blue bottom half, written by Qt's encoder.
    QImage picture(640, 480, QImage::Format_RGB888);
    picture.fill(Qt::blue);
    for (int y = 0; y < 240; ++y) {
        for (int x = 0; x < 640; ++x) {
            picture.setPixel(x, y, qRgb(255, 0, 0));
        }
    }
    const QString photo = work.filePath(QStringLiteral("photo.jpg"));
    ASSERT_TRUE(picture.save(photo, "JPG", 95));

    test_support::XvfbServer server;
    ASSERT_TRUE(server.start()) << server.failure().toStdString();
    QProcessEnvironment env = displayEnvironment(home.path(), home.path(), server);
    // No camera: the ports name nothing.
    env.insert(QStringLiteral("LUMETTA_COM1"), work.filePath(QStringLiteral("no-com1")));
    env.insert(QStringLiteral("LUMETTA_COM2"), work.filePath(QStringLiteral("no-com2")));

    // Named as the desktop or a shell in that folder names it: relative to where it starts.
    Child program(QStringLiteral(LUMETTA_PROGRAM),
                  {QStringLiteral("--no-splash"), QStringLiteral("photo.jpg")}, env, work.path());
    ASSERT_TRUE(program.started);

    const auto red = [](QRgb p) { return qRed(p) > 200 && qGreen(p) < 60 && qBlue(p) < 60; };
    const auto blue = [](QRgb p) { return qBlue(p) > 200 && qRed(p) < 60 && qGreen(p) < 60; };
    const QString shotPath = work.filePath(QStringLiteral("screen.png"));
    ColourSpot redSpot;
    ColourSpot blueSpot;
    for (int attempt = 0; attempt < 40; ++attempt) {
        QTest::qWait(250);
        ASSERT_EQ(program.process.state(), QProcess::Running)
            << program.process.readAllStandardError().toStdString();
        QProcess grab;
        grab.setProcessEnvironment(env);
        grab.start(import, {QStringLiteral("-window"), QStringLiteral("root"), shotPath});
        ASSERT_TRUE(grab.waitForFinished(20000));
        const QImage shot(shotPath);
        if (shot.isNull()) {
            continue;
        }
        redSpot = spotOf(shot, red);
        blueSpot = spotOf(shot, blue);
        if (redSpot.pixels > 20000 && blueSpot.pixels > 20000) {
            break;
        }
    }
    // The photo view shows the picture fitted: a large red area above a large blue one.
    EXPECT_GT(redSpot.pixels, 20000) << "no red photo on the screen";
    EXPECT_GT(blueSpot.pixels, 20000) << "no blue photo on the screen";
    EXPECT_LT(redSpot.meanRow, blueSpot.meanRow) << "the photo shows upside down";
    EXPECT_NEAR(redSpot.pixels, blueSpot.pixels, 0.1 * (redSpot.pixels + blueSpot.pixels));

    ::kill(static_cast<pid_t>(program.process.processId()), SIGTERM);
    ASSERT_TRUE(program.process.waitForFinished(20000));
    EXPECT_EQ(program.process.exitCode(), 0)
        << program.process.readAllStandardError().toStdString();
}

// ---- No file of the program's is left behind ----------------------------------------------

// Every name below `folder`, folders too, relative to it.
QStringList everythingIn(const QString& folder) {
    QStringList names;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        names << QDir(folder).relativeFilePath(it.next());
    }
    return names;
}

enum class WindowEnd { ExitCommand, Sigterm };

class WindowLeftovers : public ::testing::TestWithParam<WindowEnd> {};

// The window downloads a photo (F6, then F7 until the photo's temp file is there) and ends by
// File > Exit or by SIGTERM: its temp folder goes with it, and nothing else of it stays in the
// runtime folder or the system temp folder.
TEST_P(WindowLeftovers, NoFileOfTheProgramStaysInAnyTempFolder) {
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    ASSERT_FALSE(xdotool.isEmpty()) << "xdotool is missing: run scripts/setup";

    QTemporaryDir work;
    QTemporaryDir home;
    QTemporaryDir runtime;
    QTemporaryDir temp;
    ASSERT_TRUE(work.isValid() && home.isValid() && runtime.isValid() && temp.isValid());
    ASSERT_TRUE(QFile::link(ShellEnvironment::artworkFolder(), work.filePath("Data")));
    test_support::XvfbServer server;
    ASSERT_TRUE(server.start()) << server.failure().toStdString();
    QProcessEnvironment env = displayEnvironment(home.path(), runtime.path(), server);
    env.insert(QStringLiteral("TMPDIR"), temp.path());

    const QString link = work.filePath(QStringLiteral("com1"));
    test_support::VcamProcess camera({QStringLiteral("--link"), link, QStringLiteral("--no-pace"),
                                      QStringLiteral("--count"), QStringLiteral("2")});
    ASSERT_TRUE(camera.started()) << camera.failure().toStdString();
    env.insert(QStringLiteral("LUMETTA_COM1"), link);
    env.insert(QStringLiteral("LUMETTA_COM2"), work.filePath(QStringLiteral("no-com2")));

    Child program(QStringLiteral(LUMETTA_PROGRAM), {QStringLiteral("--no-splash")}, env,
                  work.path());
    ASSERT_TRUE(program.started);
    const auto xdo = [&](const QStringList& arguments) {
        QProcess tool;
        tool.setProcessEnvironment(env);
        tool.start(xdotool, arguments);
        tool.waitForFinished(20000);
        return QString::fromLocal8Bit(tool.readAllStandardOutput()).trimmed();
    };
    QString window;
    for (int attempt = 0; attempt < 100 && window.isEmpty(); ++attempt) {
        window = xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                      QStringLiteral("--name"), QStringLiteral("LUMETTA")})
                     .section(QLatin1Char('\n'), 0, 0);
        QTest::qWait(100);
    }
    ASSERT_FALSE(window.isEmpty()) << program.process.readAllStandardError().toStdString();
    xdo({QStringLiteral("windowfocus"), QStringLiteral("--sync"), window});

    // Load Index, then Load Images until the first photo's temp file is written.
    const QString privateFolder = runtime.filePath(QStringLiteral("lumetta"));
    const auto photoFiles = [&] {
        return everythingIn(privateFolder).filter(QRegularExpression(QStringLiteral("/P01N$")));
    };
    xdo({QStringLiteral("key"), QStringLiteral("F6")});
    for (int attempt = 0; attempt < 60 && photoFiles().isEmpty(); ++attempt) {
        QTest::qWait(500);
        xdo({QStringLiteral("key"), QStringLiteral("F7")});
    }
    ASSERT_EQ(photoFiles().size(), 1) << everythingIn(privateFolder).join(' ').toStdString()
                                      << program.process.readAllStandardError().toStdString();

    if (GetParam() == WindowEnd::ExitCommand) {
        // A menu that opened too late for its key is closed and the keys are given again.
        for (int attempt = 0; attempt < 10 && program.process.state() == QProcess::Running;
             ++attempt) {
            xdo({QStringLiteral("key"), QStringLiteral("Escape")});
            xdo({QStringLiteral("key"), QStringLiteral("alt+f")});
            QTest::qWait(300);
            xdo({QStringLiteral("key"), QStringLiteral("x")});
            program.process.waitForFinished(2000);
        }
    } else {
        ::kill(static_cast<pid_t>(program.process.processId()), SIGTERM);
    }
    ASSERT_TRUE(program.process.state() == QProcess::NotRunning ||
                program.process.waitForFinished(20000));
    EXPECT_EQ(program.process.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(program.process.exitCode(), 0)
        << program.process.readAllStandardError().toStdString();
    // The private folder itself is the user's and stays; nothing of this run is in it.
    EXPECT_EQ(everythingIn(privateFolder), QStringList());
    EXPECT_EQ(everythingIn(temp.path()), QStringList());
}

INSTANTIATE_TEST_SUITE_P(, WindowLeftovers,
                         ::testing::Values(WindowEnd::ExitCommand, WindowEnd::Sigterm),
                         [](const auto& info) {
                             return std::string(info.param == WindowEnd::ExitCommand ? "Exit"
                                                                                     : "Sigterm");
                         });

} // namespace
