#pragma once
// What the program's command line asks for, decided before anything needs a display or a window: the
// launcher (app/main.cpp) answers the help, the version and arguments not understood on its own, and loads
// the program's windows only for what needs them.
#include "core/commandline/printoptions.h"

#include <QString>
#include <QStringList>

namespace kvr {

// The program's arguments (without the program itself), each read as a file name (filename.h), so that a
// name that is not valid text keeps its own bytes.
QStringList argumentsOf(int argc, char** argv);

// The command line as one text: the program's arguments (without the program itself) joined by single
// blanks, quotes as they came.
QString commandLineFrom(const QStringList& arguments);

// The same from the raw arguments, each read as a file name (filename.h), so that a name that is not valid
// text keeps its own bytes.
QString commandLineFrom(int argc, char** argv);

// What the help or the version prints (it needs an application object, no window).
QString optionText(Option option);

// What a command line opens: the splash screen (empty), a card file (ending in "kvr", any case; or naming a
// file that begins like a card file, whatever its name, as a desktop passes a renamed card file), or
// nothing. A name that begins with "-" is not read to find out: unless it ends in "kvr" it is an option.
enum class StartUp { Splash, CardFile, Nothing };
StartUp startUpOf(const QString& commandLine);

// What the program's arguments ask for, decided before anything needs a display:
// - none: the program's window (the splash);
// - a mode named anywhere ("--export", "--sheet", also as "--export=..."): a print command, whatever else the
//   arguments hold, its options in any order (or the help or the version, when one of them is asked too);
// - else the arguments joined by blanks, when they open a card file (startUpOf): the program's window, so
//   that even "--x.kvr" stays a card file path;
// - else, when they begin with "-": options; "--help" and "--version" print and end, anything else is not
//   understood (a print command that refuses them with the usage, status 2);
// - else the program ends at once, without a window.
// "--deck" (with a deck file or without) is read as a mode is, and asks for the deck window (Deck): the
// program's windows open it with the deck file of parsePrintOptions(arguments).files, if any. So does a
// deck file given alone (isLoneDeckFile), as a desktop opens it.
enum class Command { Window, Help, Version, Print, End, Deck };
Command commandOf(const QStringList& arguments);

} // namespace kvr
