// The yardstick of the start-up figures: a bare Qt Widgets window of a given inner size, nothing else.
//   barewindow WIDTH HEIGHT
#include <QApplication>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(argc > 2 ? atoi(argv[1]) : 350, argc > 2 ? atoi(argv[2]) : 211);
    window.show();
    return QApplication::exec();
}
