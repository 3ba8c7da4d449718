#pragma once
// What the benchmark programs share: the kinds of card they measure, with the keys and controls each is
// measured by, and the card files and pictures they are measured on (written into a folder of their own).
#include "core/cardfile/cardkind.h"

#include <QList>
#include <QPair>
#include <QSize>
#include <QString>
#include <QStringList>

namespace kvrbench {

struct BenchKind {
    kvr::CardKind kind;
    const char* id;         // in the benchmarks' names ("open/adventure")
    const char* name;       // as the tables show it
    const char* textBox;    // the text box a text change is typed into
    const char* textKey;    // the card file's key of that text
    const char* longKey;    // the key of the kind's longest text (text length)
    const char* pictureKey; // the key of the picture the card is drawn with
};

// Draws without a screen (offscreen) at 96 dots to the inch, unless the environment asks otherwise; before
// the application is made.
void useOffscreenScreen();

// Every kind of card, in the order of the tables.
const QList<BenchKind>& benchKinds();

using Keys = QList<QPair<QString, QString>>; // key of CARDPROPERTIES, value

// A card file of that kind in `folder`: CARDTYPE, then the keys in the order given; `pictureKeys` go to
// PICTUREPROPERTIES.
QString writeCardFile(const QString& folder, const QString& name, kvr::CardKind kind, const Keys& keys,
                      const Keys& pictureKeys = {});

// A photograph-like JPEG of that size in `folder` (gradients and fine detail, so that it does not compress
// to nothing); written once per size and folder.
QString writePhoto(const QString& folder, QSize size);

// A PNG of that size in `folder`, transparent but for a translucent patch of detail at its top-left (so
// that it compresses to little, as drawings with a transparent background do); written once per size,
// name and folder.
QString writeTransparentPng(const QString& folder, const QString& name, QSize size);

// A PNG of one pixel in `folder` whose text chunk claims 0x7FFFFFF0 bytes: a reader that believes it sets
// aside 2 GB.
QString writeChunkLengthPng(const QString& folder);

// "4000x3000"
QString sizeName(QSize size);

// A text of `length` characters made of words, as a card's text is.
QString wordText(int length);

// ImageMagick's own convert (/usr/bin/convert, from Debian's imagemagick package, which scripts/bench
// installs), or empty when it is not installed. Never the first convert on PATH, which may be a stand-in.
QString convertProgram();
// What the tables say where convert would be: it is not installed.
extern const char* const ConvertMissing;

// The arguments of one convert process composing a small card back as the program draws the bench's cards
// (a title of 8 points, not bold, in the default face): the texture tiled over the card area, the frame
// picture `frame` (bitmap 130, or at more than 96 dots to the inch its 300-dpi drawing) over it with its key
// colour transparent, the title centred, the card area on the white preview with the "CREATED WITH" line,
// turned upright. At 96 dots to the inch written to `out` as the 24-bit bitmap "[CREATE]" writes; at more,
// everything drawn at `dpi` (the texture's pixels as blocks of dots) and written as the program's PNG export is: 8-bit
// RGB at its deflate level (4), adaptive filtering, marked with its dots to the inch.
QStringList convertArguments(const QString& texture, const QString& frame, const QString& title,
                             const QString& out, int dpi = 96);

// The value of the command-line option `name` ("--repeats 5"), at least 1, or `fallback` without it.
int argument(int argc, char** argv, const char* name, int fallback);
// Whether the command line names the switch `name` ("--quick").
bool flag(int argc, char** argv, const char* name);

} // namespace kvrbench
