#pragma once
#include "core/commandline/commandline.h"

#include <QString>

namespace kvr {

// Start-up. Empty command line: the splash screen. A card file (startUpOf): it is opened in its editor, and
// the menu, hidden meanwhile, is created when the editor closes and shows it; when the file opens nothing, a
// message says why and the menu is shown instead. Anything else: nothing. Designs a killed program left
// unsaved are offered first (before the splash; after the command line's card file), and restored ones
// show in place of the splash (app/recovery.h). Returns true when a window is up and the program is to run.
bool Main(const QString& commandLine);
// --deck [DECK]: the deck window, with the deck file when one is given (one that cannot be read is named in
// a message, and the deck starts empty); closing it shows the menu. Returns true: the window is up.
bool MainDeck(const QString& deckFile);

} // namespace kvr
