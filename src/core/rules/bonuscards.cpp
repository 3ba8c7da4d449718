/*
 * Holds the fixed data of the hidden bonus cards and hands it out by card number. One helper fills
 * the fields common to all cards, a second adds those of an adventure card, and two functions
 * build the Goatman's playing piece and character. The list is built on the first call of cards()
 * and then shared, so references and pointers into it stay valid while the program runs. A lookup
 * by number relies on the list holding the cards in number order without gaps.
 */
#include "core/rules/bonuscards.h"

namespace kvr::bonus {

namespace {

// Picture sizes, width before height. Wide differs from Small by a single pixel each way, so the
// two are easily mixed up when a card is added.
const QSize Small(132, 98);
const QSize Wide(133, 99);
const QSize Tall(135, 183);

// Ties a window to whether it closes when the card is taken, so that cards offered from the same
// window cannot disagree about it.
struct Trigger {
    Place place;
    bool closes;
};

// Sets what every card needs and leaves the rest at the defaults of BonusCard: empty texts, zero
// picture offsets, and -1 for the list positions. The callers overwrite what their editor uses.
BonusCard bonusCard(int number, CardKind editor, Trigger trigger, QSize pictureSize) {
    BonusCard c;
    c.number = number;
    c.editor = editor;
    c.trigger = trigger.place;
    c.closesTrigger = trigger.closes;
    // The picture number follows from the card number, so card 7 uses 1007. Renumbering a card
    // therefore also changes its picture.
    c.picture = 1000 + number;
    c.pictureSize = pictureSize;
    return c;
}

// Back and backEntry describe the same choice, once as a list position and once as its text, and
// nothing here checks that they agree; change them together. The texts are read as Latin-1, so a
// character outside ASCII in a UTF-8 source would come out as several wrong ones.
BonusCard adventureCard(int number, Trigger trigger, const char* type, const char* title, int back,
                        const char* backEntry, QSize size, const char* details, bool borderOff = false) {
    BonusCard c = bonusCard(number, CardKind::Adventure, trigger, size);
    c.type = QString::fromLatin1(type);
    c.title = QString::fromLatin1(title);
    c.back = back;
    c.backEntry = QString::fromLatin1(backEntry);
    c.borderOff = borderOff;
    c.details = QString::fromLatin1(details);
    return c;
}

// The menu, the adventure window and the large card back stay open when their card is taken; the
// other windows close first. The cards below name these constants instead of repeating the flag.
const Trigger Splash{Place::Splash, true};
const Trigger Menu{Place::Menu, false};
const Trigger Adventure{Place::Adventure, false};
const Trigger Piece{Place::PlayingPiece, true};
const Trigger Character{Place::Character, true};
const Trigger SmallBack{Place::SmallCardBack, true};
const Trigger LargeBack{Place::LargeCardBack, false};
const Trigger Game{Place::Game, true};

// This card has no type, details or card back, so those fields keep their defaults and back stays
// at -1.
BonusCard goatmanPiece() {
    BonusCard c = bonusCard(12, CardKind::PlayingPiece, Game, Tall);
    // The offset is in twips while the picture size is in pixels. At 96 dots per inch a pixel is
    // 15 twips, so 540 moves the picture by 36 pixels.
    c.pictureTop = 540;
    c.title = QStringLiteral("GOATMAN");
    return c;
}

// The only card here for the character editor, and so the only one to set alignment, start,
// strength, craft and the resize bar.
BonusCard goatmanCharacter() {
    BonusCard c = bonusCard(15, CardKind::Character, Game, Tall);
    c.pictureTop = 225;
    c.title = QStringLiteral("GOATMAN");
    c.alignment = QStringLiteral("EVIL");
    c.start = QStringLiteral("CRAGS");
    // Position 1 means "CHARACTER" in this editor but "ADVENTURE" in the adventure editor, so a
    // back position has a meaning only together with the card's editor.
    c.back = 1;
    c.backEntry = QStringLiteral("CHARACTER");
    // List positions, not values: the entries for strength and craft begin with "1" at position 0,
    // so each position is one less than the digit shown.
    c.strength = 2; // "3"
    c.craft = 1;    // "2"
    // The text column starts 60 twips right of the bar. With the bar at 2130 the column is 134 pixels
    // wide, enough for the abilities to end inside their box, and the frame still shows the figure and
    // its axe whole.
    c.barLeft = 2130;
    // The CR LF after the first ability separates the two paragraphs. The other literals are
    // joined with nothing between them, so each piece that runs on must end with its own blank.
    c.details = QStringLiteral(
        "1. You need not roll a die in the Crags, Forest and Chasm. You are always safe there.\r\n"
        "2. You may attempt to Ram an Enemy or Character in your path of movement. Roll a die and "
        "add your strength while the target rolls a die and adds its own strength. If you win, "
        "the target loses one life and is pushed a space aside, and you may go on with your move. "
        "If you lose, your move ends at once and you lose one life. You may Ram once a turn.");
    return c;
}

// The order matters: card() takes a card by its position, so each must stand at its number minus
// 1, which is why the Goatman's two cards sit between the adventure cards as 12 and 15. A new card
// goes at the end, together with a higher LastCard. The two "MYSTIC BREW" cards, 7 and 14, have an
// empty title and pass true for borderOff; the other adventure cards leave the border on.
QList<BonusCard> makeCards() {
    return {
        adventureCard(
            1, Splash, "EVENT", "YIN-YANG", 1, "ADVENTURE", Small,
            "Alignments shift throughout the outer and middle regions. Every Good character standing "
            "there becomes Evil and every Evil one becomes Good; Neutral characters stay as they are. "
            "Each character changed in this way may at once move one space."),
        adventureCard(
            2, Menu, "OBJECT", "POISON APPLE", 1, "ADVENTURE", Small,
            "If, as the result of combat or theft, you are required to lose an item, you may give up "
            "the Poison Apple in its place. Whoever takes it bites into it at once and loses a life "
            "unless they can cure poison; the apple is then discarded. Until it is eaten, keep this "
            "card amongst your items."),
        adventureCard(
            3, Adventure, "EVENT", "MORTAL KOMBAT", 1, "ADVENTURE", Small,
            "The two characters with the highest strength must engage in Mortal Kombat. Each rolls "
            "two dice and adds the total to their strength; the higher result wins and the loser "
            "loses one life. If several are tied for the highest strength, they roll a die to decide."),
        adventureCard(4, Piece, "EVENT", "MARKET SALE", 1, "ADVENTURE", Small,
                      "The character has caught a sale at the market and may buy up to one of each item from "
                      "the purchase deck at the cost of 1 gold per item."),
        adventureCard(5, Character, "OBJECT-MAGIC", "OSIRIS STATUE", 1, "ADVENTURE", Small,
                      "If you have this statue when you lose your last life, you rise again at the Chapel on "
                      "your next turn with one life and all of your items, but your followers stay where you "
                      "fell. The statue then crumbles into dust and this card is discarded."),
        adventureCard(
            6, Piece, "OBJECT-MAGIC", "FLAG OF TRUCE", 1, "ADVENTURE", Wide,
            "You automatically evade all strength based combat as long as you have the Flag of Truce. "
            "While you carry it you cannot attack anyone, nor claim the spoils of any fight."),
        adventureCard(
            7, SmallBack, "MYSTIC BREW", "", 7, "MYSTIC BREW", Small,
            "When you have finished this Ale a ghostly figure approaches you. It whispers the way to "
            "a hidden hoard: move at once to any Ruins space, draw two cards there and keep the one "
            "you like best. The figure then fades from view.",
            true),
        adventureCard(
            8, Character, "EVENT", "FLYING FISH", 5, "ISLAND", Small,
            "You are astonished to see a fish jump out of the water and glide across the deck of your "
            "Ship. You catch it before it can leap back and feast on it, gaining one life. Roll a "
            "die: on a one, it slips overboard first, and you lose your next turn chasing it along "
            "the rails instead."),
        adventureCard(
            9, LargeBack, "OBJECT-MAGIC", "BONE CROSS", 1, "ADVENTURE", Small,
            "If your Alignment is Evil, the Bone Cross will protect you from every spell cast against "
            "you by a Good character. If your Alignment is Good, you must discard the cross at once "
            "and lose one craft for touching the relic."),
        adventureCard(10, Game, "EVENT", "OOZE CUBE", 3, "DUNGEON", Small,
                      "The Ooze Cube appears at the Dungeon entrance. Each character who enters the Dungeon "
                      "must fight it first; it has strength 5. A loser is pushed back out, and the cube "
                      "swal- lows one of their items. A winner rolls a die: on a five or six, they re- "
                      "cover all the items it took."),
        adventureCard(
            11, Game, "OBJECT-MAGIC", "KESTOVARIC PENDANT", 10, "KESTOVAR", Small,
            "The Kestovaric Pendant in- creases your luck. Once each turn you may roll a die again "
            "and keep the better result. If you carry the pendant into the Kestovar's cham- ber, add "
            "one to every roll that you make there."),
        goatmanPiece(),
        adventureCard(
            13, Game, "SPELL", "ANIMATE OBJECT", 9, "SPELL", Wide,
            "Cast at any time by selecting one unused Object or Magic Object to cast the spell on. "
            "The object comes alive and fights beside you as a follower of strength 3 until the end "
            "of your next turn, when it goes still and is discarded. Discard this card after casting."),
        adventureCard(14, Game, "MYSTIC BREW", "", 7, "MYSTIC BREW", Small,
                      "After finishing this Ale, a group of little green men appear and demand that you take "
                      "them to your brewer. You must travel to the Tavern by the shortest way and may do "
                      "nothing else along the way. When you arrive, they pay you 3 gold for the ride, and "
                      "vanish in a puff of green smoke.",
                      true),
        goatmanCharacter(),
        adventureCard(
            16, Game, "OBJECT", "ONE SHOT WONDER", 1, "ADVENTURE", Small,
            "After moving, you may choose to launch this missile at any Enemy or Character within "
            "three spaces. Roll a die: if it is a three or more, it hits, and the target loses a life "
            "or, if it is an Enemy, is slain; if it is a one or two, it flies wide. Hit or miss, this "
            "card is then discarded."),
    };
}

} // namespace

const QList<BonusCard>& cards() {
    // A function-local static is built once, on the first call, even if several threads make that
    // call together.
    static const QList<BonusCard> all = makeCards();
    return all;
}

const BonusCard* card(int number) {
    // Without this check a number outside the range would reach at(), which requires a valid
    // index.
    if (number < FirstCard || number > LastCard)
        return nullptr;
    // Card 12 is at index 11. The pointer leads into the shared list, so the caller must not
    // delete it.
    return &cards().at(number - FirstCard);
}

QString prompt(int number) {
    return QStringLiteral("Congratulations! You have found bonus card #") + QString::number(number) +
           QStringLiteral(". Do you want Kestovar Card Creator to auto-generate this card for you?");
}

} // namespace kvr::bonus
