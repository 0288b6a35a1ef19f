// What the screen tests share: the main window on the test's X display, pictures to open, a
// camera listing from the virtual camera, and the check that the screen shows what the store
// and the window state hold.
#ifndef LUMETTA_TESTS_SCREEN_TEST_SUPPORT_H
#define LUMETTA_TESTS_SCREEN_TEST_SUPPORT_H

#include "shell_test_support.h"

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

#include <array>
#include <cstdint>

class QWidget;

class ScreenTest : public ShellTest {
protected:
    // The window, shown on the display and drawn.
    CMainFrame& showFrame();
    // A 24-bit BMP of `size` in the working folder: four quarters of one colour each (top left,
    // top right, bottom left, bottom right), so that every turn and flip shows.
    QString writePicture(const QString& name, QSize size, const std::array<QColor, 4>& quarters);
    // Open through its picker.
    void openPicture(const QString& path);
    // The camera with `count` photos on COM1, the window, and Load Index.
    CMainFrame& showCameraIndex(int count);
    // Load Images of the current record (record 0 after the index).
    void loadCurrentPhoto();

    // The widget that shows the active view: the photo view's viewport or the index view.
    QWidget* shownViewArea();
    // The active view as the display shows it now.
    QImage screenOfView();
    // The screen shows what the store and the window state hold: the active view's pixels on
    // the display are those it paints afresh now, the photo at the places the store's photo
    // has them, the background tiles around it, each listed cell's thumbnail in its place.
    void expectScreenShowsStore();
};

#endif
