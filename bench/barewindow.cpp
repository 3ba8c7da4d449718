// The yardstick of the start-up figures: a bare Qt Widgets window of a given inner size, nothing else; with
// "control", one empty child widget on it (what any window with controls costs: Qt sets up accessibility
// when the first child is shown, before the window is mapped); with "text", one line of text (a label)
// instead, which costs the child and the fonts.
//   barewindow WIDTH HEIGHT [control|text]
#include <QApplication>
#include <QLabel>
#include <QWidget>

#include <cstring>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window;
    window.setWindowTitle(QStringLiteral("bare window"));
    window.setFixedSize(argc > 2 ? atoi(argv[1]) : 350, argc > 2 ? atoi(argv[2]) : 211);
    if (argc > 3 && std::strcmp(argv[3], "text") == 0)
        (new QLabel(QStringLiteral("A LINE OF TEXT"), &window))->move(8, 8);
    if (argc > 3 && std::strcmp(argv[3], "control") == 0)
        (new QWidget(&window))->setGeometry(8, 8, 16, 16);
    window.show();
    return QApplication::exec();
}
