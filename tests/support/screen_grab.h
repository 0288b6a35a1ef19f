// What the display shows, for the tests that check the window's pixels: an X server of the
// test's own (Xvfb) for the program to draw on, and the area of a widget as that server holds
// it. The server's picture changes only when the program paints and flushes, so a view that
// was not repainted after a change still shows its old pixels there, whereas QWidget::grab
// paints the widget afresh and would hide the missing repaint.
#ifndef LUMETTA_TESTS_SCREEN_GRAB_H
#define LUMETTA_TESTS_SCREEN_GRAB_H

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>

#include <sys/types.h>

class QWidget;

namespace test_support {

// An Xvfb server of one 24-bit screen (1024 x 768 unless told) on a display number it picks
// itself, stopped when the object goes. Made before the QApplication, which then connects to it
// through DISPLAY.
class XvfbServer {
public:
    XvfbServer() = default;
    ~XvfbServer();
    XvfbServer(const XvfbServer&) = delete;
    XvfbServer& operator=(const XvfbServer&) = delete;

    // Starts the server and waits until it names its display; false, with the reason in
    // failure(), when it cannot be started.
    bool start(QSize screen = QSize(1024, 768));
    // ":N", the value for DISPLAY.
    QByteArray display() const { return display_; }
    QString failure() const { return failure_; }

private:
    pid_t pid_ = -1;
    QByteArray display_;
    QString failure_;
};

// Lets the window system deliver what is pending and the widgets paint and flush what they
// have been asked to, for about `ms` milliseconds.
void settleScreen(int ms = 60);
// The widget's area as the display shows it now (after settleScreen), 32-bit RGB.
QImage shownOnScreen(QWidget* widget);
// The widget painted afresh from what it draws now, 32-bit RGB, the size of shownOnScreen.
QImage drawnAfresh(QWidget* widget);
// The number of pixels in which two pictures of the same size differ (every pixel when the
// sizes differ).
int differingPixels(const QImage& a, const QImage& b);

} // namespace test_support

#endif
