#pragma once
// The sixteen hidden bonus cards: the editor each one fills and what it puts into it, the window that holds
// its trigger and whether that window goes when the card is taken, and the question that offers it.
#include "core/cardfile/cardkind.h"

#include <QList>
#include <QSize>
#include <QString>

namespace kvr::bonus {

constexpr int FirstCard = 1;
constexpr int LastCard = 16;

// The window whose hidden trigger offers a card.
enum class Place { Splash, Menu, Adventure, PlayingPiece, Character, SmallCardBack, LargeCardBack, Game };

struct BonusCard {
    int number = 0;
    CardKind editor = CardKind::Adventure; // Adventure, PlayingPiece or Character
    Place trigger = Place::Game;
    bool closesTrigger = false; // taking the card closes the trigger's window first

    // The picture: a built-in bitmap, its size, and its offsets in its frame (twips).
    int picture = 0;
    QSize pictureSize;
    double pictureTop = 0;
    double pictureLeft = 0;

    QString type;  // adventure: the type text
    QString title; // adventure, playing piece: the title; character: the name
    // The card back list position and its entry (adventure: "ADVENTURE" at 1 ...; character: "CHARACTER").
    int back = -1;
    QString backEntry;
    bool borderOff = false; // adventure: the frame's border switched off, the title emptied once more
    QString details;        // adventure: the details; character: the abilities (CR LF between paragraphs)

    // Character only.
    QString alignment;
    QString start;
    int strength = -1; // list positions
    int craft = -1;
    double barLeft = 0; // the resize bar's left edge, twips
};

// Cards 1 to 16 in order.
const QList<BonusCard>& cards();
// The card with that number, or nullptr.
const BonusCard* card(int number);

// The question that offers a card, and its title.
QString prompt(int number);
inline const QString PromptTitle = QStringLiteral("KESTOVAR CARD CREATOR - HIDDEN BONUS CARD");

} // namespace kvr::bonus
