// The test's own X server and the grab of what it shows.
#include "screen_grab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QScreen>
#include <QStandardPaths>
#include <QThread>
#include <QWidget>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace test_support {

XvfbServer::~XvfbServer() {
    // pid_ stays -1 until a fork, and a failed fork leaves -1 too; kill(-1) would signal every
    // process the user may signal.
    if (pid_ > 0) {
        ::kill(pid_, SIGTERM);
        // Waiting reaps the child, so no zombie remains, and the destructor returns only once the
        // server has exited.
        int status = 0;
        ::waitpid(pid_, &status, 0);
    }
}

bool XvfbServer::start(QSize screen) {
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()) {
        failure_ = QStringLiteral("Xvfb is missing: run scripts/setup");
        return false;
    }
    int pipeFds[2];
    if (::pipe(pipeFds) != 0) {
        failure_ = QStringLiteral("pipe: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        return false;
    }
    // The child inherits the pipe's write end under the same descriptor number, so that number can
    // go to the server as text. The default screen gives the geometry "1024x768x24".
    const QByteArray fd = QByteArray::number(pipeFds[1]);
    const QByteArray geometry =
        QByteArray::number(screen.width()) + 'x' + QByteArray::number(screen.height()) + "x24";
    pid_ = ::fork();
    if (pid_ < 0) {
        failure_ = QStringLiteral("fork: %1").arg(QString::fromLocal8Bit(std::strerror(errno)));
        ::close(pipeFds[0]);
        ::close(pipeFds[1]);
        return false;
    }
    if (pid_ == 0) {
        // The server goes with the test, also when the test crashes.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        ::close(pipeFds[0]);
        const int devNull = ::open("/dev/null", O_WRONLY);
        if (devNull >= 0) {
            ::dup2(devNull, STDOUT_FILENO);
            ::dup2(devNull, STDERR_FILENO);
        }
        ::execlp("Xvfb", "Xvfb", "-displayfd", fd.constData(), "-screen", "0", geometry.constData(),
                 "-nolisten", "tcp", "-br", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(pipeFds[1]);
    // The server writes its display number and a newline once it accepts connections.
    QByteArray number;
    QElapsedTimer timer;
    timer.start();
    // The number may come in pieces, so reading goes on until the newline. The parent has closed
    // its own write end, so a server that dies ends the pipe at once instead of using up the 15
    // seconds.
    while (!number.contains('\n') && timer.elapsed() < 15000) {
        pollfd wait{pipeFds[0], POLLIN, 0};
        // Waits at most 100 ms a round so that the deadline is checked again even when the server
        // stays silent.
        if (::poll(&wait, 1, 100) <= 0) {
            continue;
        }
        char buffer[16];
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        if (got <= 0) {
            break;
        }
        number.append(buffer, static_cast<int>(got));
    }
    ::close(pipeFds[0]);
    number = number.trimmed();
    // Nothing came before the deadline or the end of the pipe, for instance because exec failed.
    // pid_ stays set, so the destructor still stops and reaps the child.
    if (number.isEmpty()) {
        failure_ = QStringLiteral("Xvfb named no display (is it installed? run scripts/setup)");
        return false;
    }
    // "99\n" read from the pipe becomes ":99".
    display_ = ":" + number;
    return true;
}

void settleScreen(int ms) {
    QElapsedTimer timer;
    timer.start();
    // Runs at least one round, even for 0 ms.
    do {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QThread::msleep(2);
    } while (timer.elapsed() < ms);
}

QImage shownOnScreen(QWidget* widget) {
    settleScreen();
    QWidget* top = widget->window();
    // The grab is taken from the top-level window, so the widget's corner is needed in that
    // window's coordinates.
    const QPoint at = widget->mapTo(top, QPoint(0, 0));
    QScreen* screen = top->screen();
    if (screen == nullptr) {
        return QImage();
    }
    const QPixmap shot =
        screen->grabWindow(top->winId(), at.x(), at.y(), widget->width(), widget->height());
    return shot.toImage().convertToFormat(QImage::Format_RGB32);
}

QImage drawnAfresh(QWidget* widget) {
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size()) {
        // The larger area counts: 10 x 10 against 10 x 12 gives 120.
        return std::max(a.width() * a.height(), b.width() * b.height());
    }
    int differing = 0;
    for (int y = 0; y < a.height(); ++y) {
        // Reading rows as QRgb needs 32-bit pixels, which both grab functions deliver.
        const auto* rowA = reinterpret_cast<const QRgb*>(a.constScanLine(y));
        const auto* rowB = reinterpret_cast<const QRgb*>(b.constScanLine(y));
        for (int x = 0; x < a.width(); ++x) {
            // The top byte is no colour in RGB32, so 0xFF102030 and 0x00102030 count as equal.
            if ((rowA[x] & 0xFFFFFFu) != (rowB[x] & 0xFFFFFFu)) {
                ++differing;
            }
        }
    }
    return differing;
}

} // namespace test_support
