#pragma once
// The command-line modes that render card files without any window, all of them in one entry:
//   --export, --export-all and --sheet, drawn by their values alone (print/printcommands.h), and
//   --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]
// whose options core/commandline/printoptions reads. A merge checks every cell by the card schema and opens
// each row's card in an editor of its kind (never shown on a screen, keeping no undo history) to see its
// pictures load and to take the values the editor shows; it writes card files through the schema, and draws
// its exports and sheets from the faces of the values the editor holds.
// Messages that would come up in a box go to standard error, with the file they concern; a card that fails
// does not stop the others.
#include "core/commandline/commandline.h"
#include "print/printcommands.h"

#include <QString>
#include <QStringList>

class QTextStream;

namespace kvr {

// Runs the mode the arguments ask for, reporting to `errors`. Returns the exit status: 0 when everything was
// written, 1 when a card file, a picture it names or the output failed (the rest is still written), 2 when
// the arguments are not understood (nothing is written). Arguments that ask for --help or --version
// (optionOf) are the caller's to answer; here they are not understood.
int runPrintCommand(const QStringList& arguments, QTextStream& errors);

} // namespace kvr
