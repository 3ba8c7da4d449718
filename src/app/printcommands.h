#pragma once
// The command-line modes that render card files without any window:
//   --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines] [--bleed MM]
//   --export-all FOLDER [--format bmp|png|pdf] [--dpi N] [--cut-lines] [--bleed MM] CARD.kvr...
//   --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] [--dpi N] CARD.kvr...
//   --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]
// whose options core/commandline/printoptions reads.
// Each card file is opened in an editor of its kind, as the program opens it (a fresh one, or on a sheet one
// that has drawn an earlier card of the kind, which makes the same card), and drawn from the same
// description of its export as "[CREATE]"; the editor is never shown on a screen and keeps no undo history.
// Messages that would come up in a box go to standard error, with the file they concern; a card that fails
// does not stop the others.
#include "core/commandline/commandline.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace kvr {

// Keeps the toolkit's own notes (about running without a screen) off standard error.
void quietToolkitMessages();
// Runs the mode the arguments ask for, reporting to `errors`. Returns the exit status: 0 when everything was
// written, 1 when a card file, a picture it names or the output failed (the rest is still written), 2 when
// the arguments are not understood (nothing is written). Arguments that ask for --help or --version
// (optionOf) are the caller's to answer; here they are not understood.
int runPrintCommand(const QStringList& arguments, QTextStream& errors);

} // namespace kvr
