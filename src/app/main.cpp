#include "app/printcommands.h"
#include "app/startup.h"
#include "controls/dialogs.h"
#include "core/platform/fonts.h"
#include "core/platform/imagereading.h"
#include "core/platform/resources.h"

#include "core/platform/sanitizer.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTextStream>
#include <QThreadPool>

#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
    // Decided before the application connects to a display: only the program's window needs one.
    const QStringList arguments = kvr::argumentsOf(argc, argv);
    const kvr::Command command = kvr::commandOf(arguments);
    if (command == kvr::Command::End)
        return 0; // nothing to open: the program ends at once, without a window
    if (command == kvr::Command::Help || command == kvr::Command::Version) {
        const QCoreApplication core(argc, argv);
        const auto option = command == kvr::Command::Help ? kvr::Option::Help : kvr::Option::Version;
        std::fputs(kvr::optionText(option).toLocal8Bit().constData(), stdout);
        return std::fflush(stdout) == 0 ? 0 : 1;
    }
    const bool printing = command == kvr::Command::Print;
    if (printing) {
        qputenv("QT_QPA_PLATFORM", "offscreen"); // the card files are drawn without any window on a screen
        kvr::quietToolkitMessages();
    }
    kvr::prepareFontConfiguration(); // read while the application connects to the display
    kvr::prepareImageThreads();      // a large picture never waits for a thread that cannot be made
    QApplication app(argc, argv);
    QApplication::setApplicationName("kestovar-card-creator");
    QGuiApplication::setDesktopFileName("com.quillora.KestovarCardCreator");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(kvr::resources::art("icon"))));
    QApplication::setQuitOnLastWindowClosed(false); // closing the menu ends the program, nothing else does
    if (printing) // the image format plugins, which the first picture read loads, are loaded meanwhile
        QThreadPool::globalInstance()->start([] { QImageReader::supportedImageFormats(); });
    kvr::installFontSubstitutions();
    kvr::keepNoToolkitSettings();
    if (printing) {
        QTextStream errors(stderr);
        const int status = kvr::runPrintCommand(arguments, errors);
        errors.flush();
#if !defined(KVR_ADDRESS_SANITIZER)
        // Everything is written and closed: the process ends at once instead of taking the toolkit down
        // piece by piece (a few milliseconds of every run). Under the address sanitizer it ends as usual, for
        // the leak check.
        std::fflush(nullptr);
        std::_Exit(status);
#endif
        return status;
    }
    if (!kvr::Main(kvr::commandLineFrom(argc, argv)))
        return 0;
    return QApplication::exec();
}
