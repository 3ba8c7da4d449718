#include "app/printcommands.h"
#include "app/startup.h"
#include "core/platform/fonts.h"
#include "core/platform/resources.h"
#include "platform/dialogs.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>
#include <QTextStream>

#include <cstdio>

int main(int argc, char** argv) {
    // --version and --help print and end without a window (nor a display to open one on).
    if (const auto option = kvr::optionOf(kvr::commandLineFrom(argc, argv))) {
        const QCoreApplication core(argc, argv);
        std::fputs(kvr::optionText(*option).toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const QStringList arguments = kvr::argumentsOf(argc, argv);
    const bool printing = kvr::isPrintCommand(arguments);
    if (printing) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the card files are drawn without any window on a screen
        kvr::quietToolkitMessages();
    }
    kvr::prepareFontConfiguration(); // read while the application connects to the display
    QApplication app(argc, argv);
    QApplication::setApplicationName("kestovar-card-creator");
    QGuiApplication::setDesktopFileName("com.quillora.KestovarCardCreator");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(kvr::resources::art("icon"))));
    QApplication::setQuitOnLastWindowClosed(false); // closing the menu ends the program, nothing else does
    kvr::installFontSubstitutions();
    kvr::keepNoToolkitSettings();
    if (printing) {
        QTextStream errors(stderr);
        return kvr::runPrintCommand(arguments, errors);
    }
    if (!kvr::Main(kvr::commandLineFrom(argc, argv)))
        return 0;
    return QApplication::exec();
}
