#pragma once
// The cards of a deck as the deck window holds them, and what it draws of them without any editor: each
// card's face (core/faces) from its card file or from the values of a design not saved, and its thumbnail.
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/print/printlayout.h"

#include <QImage>
#include <QList>
#include <QString>

#include <optional>

namespace kvr {

class PrintReport;

namespace deck {

// The most copies of a card a deck prints.
inline constexpr int MostCopies = 1000;

// One card of a deck: a card file, or a design of an editor that is not saved (drawn from its values).
struct Card {
    quint64 id = 0;                   // unique within the window, kept through undo and redo
    QString file;                     // the card file; empty for a design not saved
    int copies = 1;                   // 0 to MostCopies
    std::optional<CardValues> design; // the values of a design not saved
    QString pictureFolder;            // where such a design's pictures are read from (empty: as stored)
    QImage builtInPicture;            // a bonus card's own picture the design shows

    // The name the deck window shows: the card file's name, or the kind of a design not saved.
    QString caption() const;
    bool operator==(const Card& other) const { return id == other.id && copies == other.copies; }
};

// The print options of a deck.
struct Options {
    printlayout::Paper paper = printlayout::Paper::A4;
    bool duplex = false;
    double bleed = 0;                // millimetres, 0 to printlayout::MaxBleedMillimetres
    bool cutMarks = false;           // as a deck file that names none (deckfile::Deck)
    int dpi = printlayout::PrintDpi; // of the exports and the sheet's pictures
    bool operator==(const Options&) const = default;
};

// What drawing a card gives: its face and its thumbnail, or why it has none (a missing card).
struct Drawn {
    std::optional<Face> face;
    QImage thumbnail;
    QString why; // empty when drawn
};

// The scale of a thumbnail to its card: half the card's pixels.
inline constexpr double ThumbnailScale = 0.5;

// The face of a card, read and drawn as the print commands draw a card file (the messages about it go to
// `report`, the pictures that cannot be read among them when `namePictures`, which only the window's thread
// may ask for); none when the card file opens nothing or its kind has no face. Any thread.
std::optional<Face> faceOf(const Card& card, PrintReport& report, bool namePictures = true);
// The same for the card's values as valuesOf() gave them.
std::optional<Face> faceOf(const Card& card, const CardValues& values, PrintReport& report,
                           bool namePictures = true);
// The values of a card: its design, or its card file read; none when it opens nothing.
std::optional<CardValues> valuesOf(const Card& card, PrintReport& report);
// The thumbnail of a face: its front alone at ThumbnailScale, smoothly. Any thread.
QImage thumbnailOf(const Face& face);
// The card drawn: its face and thumbnail, or why there is none. Any thread.
Drawn draw(const Card& card);

} // namespace deck
} // namespace kvr
