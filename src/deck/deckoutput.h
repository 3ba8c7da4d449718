#pragma once
// What the deck window writes: the PDF sheet of its cards (the sheet --sheet writes, through PrintSheet),
// the export of every card into a folder (as --export-all writes them), the sheet printed, and one page of
// the sheet drawn for its preview. Long runs report their progress and may be cancelled: nothing is then
// left under the output's name that is not whole.
#include "deck/deckcards.h"

#include <QImage>
#include <QList>
#include <QPageLayout>
#include <QString>

#include <functional>

class QPrinter;

namespace kvr::deck {

// Told the cards done and all of them; false cancels the run.
using Progress = std::function<bool(int done, int total)>;

struct RunResult {
    bool cancelled = false;
    bool failed = false; // something was not written (see messages)
    QString messages;    // one line each, naming the card file
};

// The sheet's page: the paper with margins of 10 mm, as --sheet has it.
QPageLayout pageLayoutOf(const Options& options);

// The PDF sheet of the cards, each laid as many times as its copies, to `path`.
RunResult savePdfSheet(const QList<Card>& cards, const Options& options, const QString& path,
                       const Progress& progress);
// Every card exported into `folder` as `format` ("bmp", "png" or "pdf") at the options' resolution and bleed,
// with its cut-out lines when the options have cut marks (as --export-all exports a deck file's cards),
// named after its card file (a design not saved after its place in the deck: "card-3").
RunResult exportCards(const QList<Card>& cards, const Options& options, const QString& folder,
                      const QString& format, const Progress& progress);
// The sheet printed on `printer`, at its true size on the printer's paper (margins of 10 mm).
RunResult printSheet(const QList<Card>& cards, const Options& options, QPrinter& printer,
                     const Progress& progress);

// A face laid on the sheet that many times.
struct Laid {
    const Face* face = nullptr;
    int copies = 0;
};
// One page of the sheet of `cards` drawn at `dotsPerPoint`, and how many pages the sheet has.
struct PreviewPage {
    QImage image; // null when the sheet has no such page
    int pages = 0;
};
PreviewPage previewPage(const QList<Laid>& cards, const Options& options, int page, double dotsPerPoint);

} // namespace kvr::deck
