#pragma once
// The cards a --sheet or --export-all run draws: the card files given, and in place of a deck file
// (core/cardfile/deckfile.h) the cards it lists with their copies. A deck's options (paper, both sides,
// bleed, cut-out lines, resolution) are those of the run where the command line gives none.
#include "core/commandline/printoptions.h"

#include <QList>
#include <QString>

namespace kvr {

class PrintReport;

namespace printrun {

class RunInputs;

// A file given to a run that is a deck file: its name ends in ".kvrdeck" (any letter case).
bool isDeckFile(const QString& path);

struct RunCard {
    QString file;   // the card file, as given or as its deck found it
    int copies = 1; // on a sheet
};

struct RunCards {
    QList<RunCard> cards;
    PrintOptions options; // the command line's, with the first deck's where it gives none
    bool cutMarks = true; // a sheet's cut marks: the first deck's CUTMARKS, on when no deck is given
};

// The cards of `files` in order, each deck file read in its place (a deck that cannot be read is reported
// and gives none; a card it lists that is missing is given as it is, for the run to report), and the options
// `options` with the first deck's options where the command line leaves them open. Each deck file is added
// to `inputs`, when given.
RunCards runCards(const PrintOptions& options, const QStringList& files, PrintReport& report,
                  RunInputs* inputs = nullptr);

} // namespace printrun
} // namespace kvr
