/*
 * Turns the command line into the first window: the splash when it is empty, a card's editor when
 * it ends in "kvr", else none.
 */
#include "shell/startup.h"

#include "cardfile/cardfile.h"
#include "shell/frmmenu.h"
#include "shell/frmsplash.h"
#include "shell/windows.h"

namespace kvr {

// mid(1) drops the program's name; a path split at blanks is joined again.
QString commandLineFrom(const QStringList& arguments) { return arguments.mid(1).join(QLatin1Char(' ')); }

bool Main(const QString& commandLine) {
    if (commandLine.isEmpty()) {
        Windows::splash()->show();
        return true;
    }
    if (commandLine.right(3).toLower() != QLatin1String("kvr"))
        return false;
    Windows::menu();  // created hidden
    if (!OpenCardFile(commandLine))
        Windows::showMenu();  // never leave the program running without a window
    return true;
}

}  // namespace kvr
