#include "app/windowedpart.h"

#include "app/startup.h"
#include "controls/dialogs.h"
#include "core/commandline/commandline.h"
#include "core/commandline/printoptions.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/imagereading.h"
#include "core/platform/pictures/resources.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int kvrRunWindows(int argc, char** argv, int command) {
    static_assert(std::is_same_v<decltype(&kvrRunWindows), KvrRunWindows>);
    kvr::prepareFontConfiguration(); // read while the application connects to the display
    kvr::prepareImageThreads();      // a large picture never waits for a thread that cannot be made
    QApplication app(argc, argv);
    QApplication::setApplicationName("kestovar-card-creator");
    QGuiApplication::setDesktopFileName("com.quillora.KestovarCardCreator");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(kvr::resources::art("icon"))));
    QApplication::setQuitOnLastWindowClosed(false); // closing the menu ends the program, nothing else does
    kvr::installFontSubstitutions();
    kvr::keepNoToolkitSettings();
    if (kvr::Command(command) == kvr::Command::Deck) {
        // --deck [DECK.kvrdeck]: the deck window, with the deck file if one is given.
        kvr::MainDeck(kvr::parsePrintOptions(kvr::argumentsOf(argc, argv)).files.value(0));
        return QApplication::exec();
    }
    if (!kvr::Main(kvr::commandLineFrom(argc, argv)))
        return 0;
    return QApplication::exec();
}
