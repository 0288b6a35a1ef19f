// The yardstick of the start-up benchmark: the least a Qt 6 Widgets program does to show a main
// window of the program's size, with a title to be found by.
#include <QApplication>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("minimal"));
    window.resize(680, 560);
    window.show();
    return QApplication::exec();
}
