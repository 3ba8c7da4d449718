#pragma once
// Deck files (".kvrdeck"): the cards of a print run, each with its copies, and the run's options, kept as a
// plain text file in the card files' own INI form:
//   [DECK]   PAPER=A4|LETTER, DUPLEX=True|False, BLEED=millimetres (0 to 20), CUTMARKS=True|False,
//            DPI=the exports' resolution (10 to 2400)
//   [CARD1], [CARD2], ...   FILE=the card file, COUNT=its copies (0 to 1000)
// A card file in or below the deck's folder is named relative to it, any other by its absolute path, and a
// card file that is no longer where the deck says (the folder moved, or came from another machine) is found
// again as the pictures of a card file are (picturepaths::locate).
#include "core/print/printlayout.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

namespace kvr::deckfile {

// The file name ending of deck files (without its dot).
inline constexpr auto Suffix = "kvrdeck";
// A deck file holds a few hundred cards at most: a larger file is refused unread.
inline constexpr qint64 MaxFileSize = 4 * 1024 * 1024;
inline constexpr int MaxCount = 1000;

struct DeckCard {
    QString file;         // as found, absolute
    int count = 1;        // copies on a sheet
    bool missing = false; // no card file stands at `file`
};

struct Deck {
    printlayout::Paper paper = printlayout::Paper::A4;
    bool duplex = false;
    double bleed = 0; // millimetres
    bool cutMarks = false;
    int dpi = printlayout::PrintDpi;
    QList<DeckCard> cards;
};

// The deck file `path`. A card whose file cannot be found reads with `missing` set; the deck is refused
// (nullopt, with *why naming the file and the section and key) when the file cannot be read or a value is
// not one a deck file holds. A key that is not there takes its default.
std::optional<Deck> readDeck(const QString& path, QString* why = nullptr);

// Writes `deck` as the deck file `path`, replacing it whole in one step (as card files are saved); false,
// with *why, when it cannot be written or a value is not one a deck file holds.
bool writeDeck(const Deck& deck, const QString& path, QString* why = nullptr);

// The bytes of the deck file `deck` as writeDeck() writes it into `deckFolder`; empty, with *why, when a
// value is not one a deck file holds.
QByteArray deckFileBytes(const Deck& deck, const QString& deckFolder, QString* why = nullptr);

// The FILE a deck file in `deckFolder` writes for the card file `file`: relative to the folder when the
// file lies in it or below it, else absolute.
QString storedPath(const QString& file, const QString& deckFolder);

} // namespace kvr::deckfile
