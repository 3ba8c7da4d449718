#pragma once
// The command-line modes that render card files without any window:
//   --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines] [--bleed MM]
//   --export-all FOLDER [--format bmp|png|pdf] [--dpi N] [--cut-lines] [--bleed MM] CARD.kvr...
//   --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] CARD.kvr...
//   --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]
// Each card file is opened in a fresh editor of its kind, as the program opens it, and drawn from the same
// description of its export as "[CREATE]"; the editor is never shown on a screen. Messages that would come up
// in a box go to standard error, with the file they concern; a card that fails does not stop the others.
#include <QString>
#include <QStringList>

class QTextStream;

namespace kvr {

// The program's arguments (without the program itself), each read as a file name (filename.h), so that a
// name that is not valid text keeps its own bytes.
QStringList argumentsOf(int argc, char** argv);
// Keeps the toolkit's own notes (about running without a screen) off standard error.
void quietToolkitMessages();
// Whether the arguments ask for one of the modes (the first is "--export", "--export-all", "--sheet" or
// "--merge").
bool isPrintCommand(const QStringList& arguments);
// The lines that describe the modes, for the program's help.
QString printCommandsHelp();
// Runs the mode the arguments ask for, reporting to `errors`. Returns the exit status: 0 when everything was
// written, 1 when a card file, a picture it names or the output failed (the rest is still written), 2 when
// the arguments are not understood (nothing is written).
int runPrintCommand(const QStringList& arguments, QTextStream& errors);

} // namespace kvr
