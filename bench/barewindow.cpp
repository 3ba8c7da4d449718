// The yardstick of the start-up figures: a bare Qt Widgets window of a given inner size, nothing else; with
// "text", one line of text on it as well (what the fonts cost any window that shows text).
//   barewindow WIDTH HEIGHT [text]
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
    window.show();
    return QApplication::exec();
}
