#pragma once
#include <QString>
#include <QStringList>

namespace kvr {

// The command line as one text: the program's arguments (without the program itself) joined by single
// blanks, quotes as they came.
QString commandLineFrom(const QStringList& arguments);

// Start-up. Empty command line: the splash screen. Ending in "kvr" (any case): the menu is created hidden and
// the card file is opened in its editor; when it names no card file of a known kind, the menu is shown
// instead. Anything else: nothing. Returns true when a window is up and the program is to run.
bool Main(const QString& commandLine);

} // namespace kvr
