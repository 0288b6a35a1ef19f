// The yardstick of the start-up benchmark: the least a Qt 6 Widgets program does to show a main
// window of the program's size, with a title to be found by. With --text it also has a menu bar
// with one menu and a line on its status bar, so it reads the system's fonts before its window
// is mapped, as any window with text does; it is then titled "minimal text".
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QStatusBar>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    const bool text = QApplication::arguments().contains(QStringLiteral("--text"));
    window.setWindowTitle(text ? QStringLiteral("minimal text") : QStringLiteral("minimal"));
    if (text) {
        window.menuBar()->addMenu(QStringLiteral("&File"));
        window.statusBar()->showMessage(QStringLiteral("Ready"));
    }
    window.resize(680, 560);
    window.show();
    return QApplication::exec();
}
