#pragma once
// The command-line modes that render card files without any window:
//   --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines] [--bleed MM]
//   --export-all FOLDER [--format bmp|png|pdf] [--dpi N] [--cut-lines] [--bleed MM] CARD.kvr...
//   --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] [--dpi N] CARD.kvr...
//   --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]
// read with QCommandLineParser: options in any order, among the files or after them, as "--dpi 300" or
// "--dpi=300"; "--" ends the options, so that a file whose name begins with "-" can follow it.
// Each card file is opened in an editor of its kind, as the program opens it (a fresh one, or on a sheet one
// that has drawn an earlier card of the kind, which makes the same card); the editor is never shown on a
// screen and keeps no undo history. A card's own export (--export, --export-all, a merge's exports) is drawn
// from its face, made from the values the editor holds (core/faces); a sheet draws the editor's description
// of its export, as "[CREATE]" does.
// Messages that would come up in a box go to standard error, with the file they concern; a card that fails
// does not stop the others.
#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace kvr {

// The program's arguments (without the program itself), each read as a file name (filename.h), so that a
// name that is not valid text keeps its own bytes.
QStringList argumentsOf(int argc, char** argv);
// Keeps the toolkit's own notes (about running without a screen) off standard error.
void quietToolkitMessages();
// Whether the arguments name a mode: "--export", "--export-all", "--sheet" or "--merge" anywhere before a
// "--", alone or as "--export=CARD.kvr", "--sheet=OUT.pdf" and so on. Such arguments are always read as
// options, never as a card file.
bool isPrintCommand(const QStringList& arguments);
// The program's two options that print and end: "--help" and "--version".
enum class Option { Version, Help };
// The arguments read as options (runPrintCommand): the option they ask for when every argument is understood
// (the version before the help), else none.
std::optional<Option> optionOf(const QStringList& arguments);
// The lines that describe the modes, for the program's help.
QString printCommandsHelp();
// Runs the mode the arguments ask for, reporting to `errors`. Returns the exit status: 0 when everything was
// written, 1 when a card file, a picture it names or the output failed (the rest is still written), 2 when
// the arguments are not understood (nothing is written). Arguments that ask for --help or --version
// (optionOf) are the caller's to answer; here they are not understood.
int runPrintCommand(const QStringList& arguments, QTextStream& errors);

} // namespace kvr
