#pragma once
// --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]: one card a
// row of the table, each the template with the row's values written into it. Every cell is checked against
// the value its kind's schema takes for the column's key; the card is opened as its editor opens it, without
// any editor: the values the editor would hold (core/cardfile/openedcard) and their face, whose pictures are
// read to see them load (each that cannot be read reported with its editor's message, in its editor's
// order). A value the editor would hold otherwise than the cell gives it is reported. The cards are written
// as card files through the schema, or drawn from their faces as exports or onto a sheet. Each row that
// fails is reported once, by its first fault, naming its row and column, and the rest of the deck is made.
#include "core/commandline/printoptions.h"

namespace kvr {

class PrintReport;

// Runs the merge the options ask for (o.mode is PrintMode::Merge), reporting to `report`.
void runMerge(const PrintOptions& o, PrintReport& report);

} // namespace kvr
