// The program as it runs on the desktop, holding a design not saved: built with the tests alone, for the
// test that kills the program while an editor holds a design. The card file named first on the command line
// comes up in its editor as a design brought back after a crash does (a deck file in the deck window as a
// deck brought back does), once the program's start is done
// (the first event of its loop); the rest of the command line is the program's own.
#include "app/recovery.h"
#include "app/windowedpart.h"
#include "core/commandline/commandline.h"

#include <QCoreApplication>
#include <QString>

#include <cstdio>

extern "C" int kvrRunWindows(int argc, char** argv, int command);

namespace {

QString g_card;

// Called as the program's application is made.
void holdOnceStarted() {
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [] {
            // A deck file comes up in the deck window as a deck not saved.
            const bool held = g_card.endsWith(QLatin1String(".kvrdeck"))
                                  ? kvr::recovery::holdUnsavedDeck(g_card)
                                  : kvr::recovery::holdUnsaved(g_card);
            if (!held) {
                std::fprintf(stderr, "The design of %s could not be put into its editor.\n",
                             qPrintable(g_card));
                QCoreApplication::exit(1);
            }
        },
        Qt::QueuedConnection);
}
Q_COREAPP_STARTUP_FUNCTION(holdOnceStarted)

} // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s CARD-FILE [ARGUMENTS OF THE PROGRAM]\n", argv[0]);
        return 2;
    }
    g_card = QString::fromLocal8Bit(argv[1]);
    argv[1] = argv[0]; // the program's own command line follows
    return kvrRunWindows(argc - 1, argv + 1, int(kvr::Command::Window));
}
