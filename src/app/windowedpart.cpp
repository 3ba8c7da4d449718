#include "app/windowedpart.h"

#include "app/startup.h"
#include "controls/dialogs.h"
#include "core/platform/fonts.h"
#include "core/platform/imagereading.h"
#include "core/platform/resources.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <type_traits>

extern "C" __attribute__((visibility("default"))) int kvrRunWindows(int argc, char** argv, int command) {
    static_assert(std::is_same_v<decltype(&kvrRunWindows), KvrRunWindows>);
    (void)command;                   // every command routed here opens the windows
    kvr::prepareFontConfiguration(); // read while the application connects to the display
    kvr::prepareImageThreads();      // a large picture never waits for a thread that cannot be made
    QApplication app(argc, argv);
    QApplication::setApplicationName("kestovar-card-creator");
    QGuiApplication::setDesktopFileName("com.quillora.KestovarCardCreator");
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(kvr::resources::art("icon"))));
    QApplication::setQuitOnLastWindowClosed(false); // closing the menu ends the program, nothing else does
    kvr::installFontSubstitutions();
    kvr::keepNoToolkitSettings();
    if (!kvr::Main(kvr::commandLineFrom(argc, argv)))
        return 0;
    return QApplication::exec();
}
