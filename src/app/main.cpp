#include "app/startup.h"
#include "core/platform/fonts.h"
#include "core/platform/resources.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName("kestovar-card-creator");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(kvr::resources::art("icon"))));
    QApplication::setQuitOnLastWindowClosed(false); // closing the menu ends the program, nothing else does
    kvr::installFontSubstitutions();
    const kvr::CommandLine commandLine = kvr::commandLineFrom(argc, argv);
    if (!kvr::Main(commandLine.text, commandLine.bytes))
        return 0;
    return QApplication::exec();
}
