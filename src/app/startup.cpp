#include "app/startup.h"

#include "app/opencardfile.h"
#include "app/recovery.h"
#include "app/windows.h"
#include "deck/frmdeck.h"

namespace kvr {

bool Main(const QString& commandLine) {
    const StartUp startUp = startUpOf(commandLine);
    if (startUp == StartUp::Nothing)
        return false;
    recovery::keepCopies();
    if (startUp == StartUp::Splash) {
        // Designs brought back after a crash are asked for first, with nothing else on the screen; those
        // restored come up as opened card files do, without the splash, the menu hidden.
        if (!recovery::offerCopies()) {
            QWidget* splash = windows().window(WindowId::Splash);
            splash->show();
            splash->activateWindow(); // it takes the keys that close it
        }
        return true;
    }
    // The menu is not needed before the editor closes (closing it shows the menu, which creates it then),
    // so that the editor comes up without waiting for it.
    if (!OpenCardFile(commandLine))
        showMenu(); // never leave the program running without a window
    recovery::offerCopies();
    return true;
}

bool MainDeck(const QString& deckFile) {
    recovery::keepCopies();
    frmDeck* d = deckWindow();
    d->show();
    if (!deckFile.isEmpty())
        d->openDeck(deckFile);
    d->raise();
    d->activateWindow();
    recovery::offerCopies();
    return true;
}

} // namespace kvr
