#include "app/windowedpart.h"

#include "app/printcommands.h"
#include "app/startup.h"
#include "controls/dialogs.h"
#include "core/platform/fonts.h"
#include "core/platform/imagereading.h"
#include "core/platform/resources.h"

#include <QApplication>
#include <QIcon>
#include <QImageReader>
#include <QPixmap>
#include <QTextStream>
#include <QThreadPool>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int kvrRunWindows(int argc, char** argv, int command) {
    static_assert(std::is_same_v<decltype(&kvrRunWindows), KvrRunWindows>);
    const bool printing = kvr::Command(command) == kvr::Command::Print;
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
        return kvr::endPrintProcess(kvr::runPrintCommand(kvr::argumentsOf(argc, argv), errors), errors);
    }
    if (kvr::Command(command) == kvr::Command::Deck) {
        // --deck [DECK.kvrdeck]: the deck window, with the deck file if one is given.
        kvr::MainDeck(kvr::parsePrintOptions(kvr::argumentsOf(argc, argv)).files.value(0));
        return QApplication::exec();
    }
    if (!kvr::Main(kvr::commandLineFrom(argc, argv)))
        return 0;
    return QApplication::exec();
}
