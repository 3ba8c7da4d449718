#pragma once
// The command-line modes that draw card files without any window, by their values alone:
//   --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines] [--bleed MM]
//   --export-all FOLDER [--format bmp|png|pdf] [--dpi N] [--cut-lines] [--bleed MM] CARD.kvr...
//   --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] [--dpi N] CARD.kvr...
//   --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]
// whose options core/commandline/printoptions reads. Each card file is read by its kind's rows, its face
// made from its values (core/faces) and drawn by the face painter; a merge's cards are the template with a
// row's values in it (printmerge.h). No widget is made.
// Messages go to standard error, with the file they concern; a card that fails does not stop the others.
#include "core/commandline/printoptions.h"

#include <QStringList>

class QTextStream;

namespace kvr {

class PrintReport;

// Keeps the toolkit's own notes (about running without a screen) off standard error.
void quietToolkitMessages();
// Ends the process of a print command with `status` once `errors` and every file are written: at once,
// instead of taking the toolkit down piece by piece (a few milliseconds of every run); under the address
// sanitizer it returns `status` for the process to end as usual, for the leak check.
int endPrintProcess(int status, QTextStream& errors);
// Runs --export, --export-all, --sheet or --merge as the options ask, reporting to `report`.
void runPrintCommand(const PrintOptions& options, PrintReport& report);
// The same for the arguments, reporting to `errors`. Returns the exit status: 0 when everything was written,
// 1 when a card file, a picture it names or the output failed (the rest is still written), 2 when the
// arguments are not understood (nothing is written). Arguments that ask for --help or --version
// (optionOf) are the caller's to answer; here they are not understood.
int runPrintCommand(const QStringList& arguments, QTextStream& errors);

} // namespace kvr
