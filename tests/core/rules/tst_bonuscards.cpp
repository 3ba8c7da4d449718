// The sixteen bonus cards as data: what each card puts into its editor, its texts, its picture, the window
// of its trigger, and the question that offers it.
#include "core/platform/pictures/resources.h"
#include "core/rules/bonuscards.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace kvr;
using namespace kvr::bonus;

// Lets the enum travel through the test table as a column type. The macro has to stand outside any
// namespace, hence the full names.
Q_DECLARE_METATYPE(kvr::CardKind)
Q_DECLARE_METATYPE(kvr::bonus::Place)

class TestBonusCards : public QObject {
    Q_OBJECT
private slots:
    void eachCard_data();
    void eachCard();
    void abilitiesOfTheCharacter();
    void hyphenationsOfTheNarrowDetails();
    void numbersOutsideTheSet();
    void prompt_data();
    void prompt();
};

// One row for each card. The long texts are not repeated in full: a row gives the opening words
// and the total length, so a change further on is noticed when it alters the length.
void TestBonusCards::eachCard_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<CardKind>("editor");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("back");
    QTest::addColumn<QString>("backEntry");
    QTest::addColumn<QSize>("pictureSize");
    QTest::addColumn<QString>("opening"); // the details' opening words (the whole text when as long)
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("borderOff");
    QTest::addColumn<Place>("trigger");
    QTest::addColumn<bool>("closesTrigger");

    const CardKind A = CardKind::Adventure;
    // The pictures come in three sizes: two landscape ones that differ by a single pixel each way,
    // and a tall one for the cards with a figure.
    const QSize small(132, 98);
    const QSize wide(133, 99);
    const QSize tall(135, 183);
    // Keeps the rows short by turning the plain literals into the column types. The order of the
    // values must follow the addColumn calls above, as QTest matches them by position and checks
    // their types when the test runs.
    auto row = [&](int n, CardKind editor, const char* type, const char* title, int back, const char* entry,
                   QSize size, const char* opening, int length, bool borderOff, Place trigger, bool closes) {
        QTest::addRow("card %d", n) << n << editor << QString(type) << QString(title) << back
                                    << QString(entry) << size << QString(opening) << length << borderOff
                                    << trigger << closes;
    };
    row(1, A, "EVENT", "YIN-YANG", 1, "ADVENTURE", small,
        "Alignments shift throughout the outer and middle regions.", 239, false, Place::Splash, true);
    row(2, A, "OBJECT", "POISON APPLE", 1, "ADVENTURE", small,
        "If, as the result of combat or theft, you are required to lose an item", 286, false, Place::Menu,
        false);
    row(3, A, "EVENT", "MORTAL KOMBAT", 1, "ADVENTURE", small,
        "The two characters with the highest strength must engage in Mortal Kombat.", 258, false,
        Place::Adventure, false);
    // The opening is the whole text here: its two pieces have 99 and 36 characters, together the
    // 135 of the length column.
    row(4, A, "EVENT", "MARKET SALE", 1, "ADVENTURE", small,
        "The character has caught a sale at the market and may buy up to one of each item from the purchase "
        "deck at the cost of 1 gold per item.",
        135, false, Place::PlayingPiece, true);
    row(5, A, "OBJECT-MAGIC", "OSIRIS STATUE", 1, "ADVENTURE", small,
        "If you have this statue when you lose your last life", 240, false, Place::Character, true);
    row(6, A, "OBJECT-MAGIC", "FLAG OF TRUCE", 1, "ADVENTURE", wide,
        "You automatically evade all strength based combat as long as you have the Flag of Truce.", 168,
        false, Place::PlayingPiece, true);
    // The two MYSTIC BREW cards, 7 and 14, are the rows without a title among the adventure cards,
    // and the rows with the border switched off.
    row(7, A, "MYSTIC BREW", "", 7, "MYSTIC BREW", small,
        "When you have finished this Ale a ghostly figure approaches you.", 222, true, Place::SmallCardBack,
        true);
    row(8, A, "EVENT", "FLYING FISH", 5, "ISLAND", small,
        "You are astonished to see a fish jump out of the water and glide across the deck of your Ship.", 278,
        false, Place::Character, true);
    row(9, A, "OBJECT-MAGIC", "BONE CROSS", 1, "ADVENTURE", small,
        "If your Alignment is Evil, the Bone Cross will protect you", 218, false, Place::LargeCardBack,
        false);
    row(10, A, "EVENT", "OOZE CUBE", 3, "DUNGEON", small, "The Ooze Cube appears at the Dungeon entrance.",
        274, false, Place::Game, true);
    // The blank after the hyphen in "in- creases" belongs to the expected text;
    // hyphenationsOfTheNarrowDetails looks for the same pattern.
    row(11, A, "OBJECT-MAGIC", "KESTOVARIC PENDANT", 10, "KESTOVAR", small,
        "The Kestovaric Pendant in- creases your luck.", 212, false, Place::Game, true);
    // A playing piece has no back, so the index is -1 and the entry is empty. It has no details
    // either: an empty opening matches any text, and it is the length 0 that requires the text to
    // be empty.
    row(12, CardKind::PlayingPiece, "", "GOATMAN", -1, "", tall, "", 0, false, Place::Game, true);
    row(13, A, "SPELL", "ANIMATE OBJECT", 9, "SPELL", wide,
        "Cast at any time by selecting one unused Object or Magic Object to cast the spell on.", 261, false,
        Place::Game, true);
    row(14, A, "MYSTIC BREW", "", 7, "MYSTIC BREW", small,
        "After finishing this Ale, a group of little green men appear and demand that you take them to your "
        "brewer.",
        283, true, Place::Game, true);
    // The length is the sum of the first paragraph, the CR LF between the two and the second
    // paragraph: 85 + 2 + 347 = 434. abilitiesOfTheCharacter checks the two parts one by one.
    row(15, CardKind::Character, "", "GOATMAN", 1, "CHARACTER", tall,
        "1. You need not roll a die in the Crags, Forest and Chasm. You are always safe there.\r\n2. You may "
        "attempt to Ram an Enemy or Character in your path of movement.",
        85 + 2 + 347, false, Place::Game, true);
    row(16, A, "OBJECT", "ONE SHOT WONDER", 1, "ADVENTURE", small,
        "After moving, you may choose to launch this missile at any Enemy or Character within three spaces.",
        286, false, Place::Game, true);
}

void TestBonusCards::eachCard() {
    QFETCH(int, number);
    const BonusCard* c = card(number);
    // A failed QVERIFY returns from the test, so the null pointer is not used below.
    QVERIFY(c);
    QCOMPARE(c->number, number);
    // QTEST compares with the named column of the current row, which saves a QFETCH for values
    // that are needed once.
    QTEST(c->editor, "editor");
    QTEST(c->type, "type");
    QTEST(c->title, "title");
    QTEST(c->back, "back");
    QTEST(c->backEntry, "backEntry");
    QTEST(c->borderOff, "borderOff");
    QTEST(c->trigger, "trigger");
    QTEST(c->closesTrigger, "closesTrigger");

    QFETCH(QString, opening);
    QFETCH(int, length);
    QCOMPARE(c->details.left(opening.size()), opening);
    QCOMPARE(c->details.size(), length);
    // Card files hold Windows-1252 text: the texts keep to plain ASCII, single blanks, no tabs.
    for (const QChar ch : c->details)
        QVERIFY2(ch.unicode() < 128 && (ch.isPrint() || ch == '\r' || ch == '\n'), qPrintable(c->details));
    // Looks for two blanks in a row, which are easily left behind where a long literal is joined
    // from pieces.
    QVERIFY(!c->details.contains(QStringLiteral("  ")));
    QVERIFY(c->details == c->details.trimmed());
    // An adventure card's text has to be one paragraph. The character card is left out of this
    // check because its two abilities are parted by CR LF.
    if (c->editor == CardKind::Adventure)
        QVERIFY2(!c->details.contains('\r') && !c->details.contains('\n'), "one paragraph");

    // The picture is built in, at its size, and is a picture (not one flat colour).
    QCOMPARE(c->picture, 1000 + number);
    QFETCH(QSize, pictureSize);
    // The size is checked twice, once as stored with the card and once on the bitmap itself, so
    // the two cannot drift apart.
    QCOMPARE(c->pictureSize, pictureSize);
    const QImage picture = resources::bitmap(c->picture);
    QCOMPARE(picture.size(), pictureSize);
    QSet<QRgb> colours;
    // Looking at every third pixel each way is enough to count colours: a picture of 132 by 98
    // gives 44 * 33 = 1452 samples, of which more than 12 must differ.
    for (int y = 0; y < picture.height(); y += 3)
        for (int x = 0; x < picture.width(); x += 3)
            colours.insert(picture.pixel(x, y));
    QVERIFY2(colours.size() > 12, "a drawn picture");
}

void TestBonusCards::abilitiesOfTheCharacter() {
    const BonusCard* c = card(15);
    QVERIFY(c);
    // Splitting at CR LF also shows that the text has exactly one break; a second one would give a
    // third paragraph.
    const QStringList paragraphs = c->details.split(QStringLiteral("\r\n"));
    QCOMPARE(paragraphs.size(), 2);
    QCOMPARE(paragraphs[0],
             QStringLiteral(
                 "1. You need not roll a die in the Crags, Forest and Chasm. You are always safe there."));
    QCOMPARE(paragraphs[0].size(), 85);
    QVERIFY(paragraphs[1].startsWith(
        QStringLiteral("2. You may attempt to Ram an Enemy or Character in your path of movement.")));
    QCOMPARE(paragraphs[1].size(), 347);
    // These values have no column in the table of eachCard, so they are checked here for the one
    // character card.
    QCOMPARE(c->alignment, QStringLiteral("EVIL"));
    QCOMPARE(c->start, QStringLiteral("CRAGS"));
    QCOMPARE(c->strength, 2);
    QCOMPARE(c->craft, 1);
    QCOMPARE(c->pictureTop, 225.0);
    QCOMPARE(c->pictureLeft, 0.0);
    QCOMPARE(c->barLeft, 2130.0);

    // The playing piece shares the title GOATMAN with card 15, but its picture has another top:
    // 540 instead of 225.
    const BonusCard* piece = card(12);
    QCOMPARE(piece->pictureTop, 540.0);
    QCOMPARE(piece->pictureLeft, 0.0);
    // The adventure cards' pictures lie at the frame's corner.
    for (const BonusCard& a : cards())
        if (a.editor == CardKind::Adventure)
            QCOMPARE(QPointF(a.pictureLeft, a.pictureTop), QPointF(0, 0));
}

void TestBonusCards::hyphenationsOfTheNarrowDetails() {
    // A hyphen and a blank inside a word, as "in- creases": cards 10 and 11 have them, no other card does.
    static const QRegularExpression hyphenated(QStringLiteral("[a-z]- [a-z]"));
    // Comparing the two truth values checks both directions: cards 10 and 11 must have such a
    // break, and the other fourteen must not.
    for (const BonusCard& c : cards())
        QCOMPARE(c.details.contains(hyphenated), c.number == 10 || c.number == 11);
}

void TestBonusCards::numbersOutsideTheSet() {
    QCOMPARE(cards().size(), 16);
    // The numbers just outside 1 to 16 and a negative one give a null pointer. So does 1016, which
    // is the picture number of card 16 and not a card number.
    for (int n : {-1, 0, 17, 1016})
        QVERIFY(!card(n));
}

// One number with two digits and one with a single digit, to show that the number goes into the
// text without padding.
void TestBonusCards::prompt_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("text");
    QTest::newRow("12")
        << 12
        << "Congratulations! You have found bonus card #12. Do you want Kestovar Card Creator "
           "to auto-generate this card for you?";
    QTest::newRow("1") << 1
                       << "Congratulations! You have found bonus card #1. Do you want Kestovar Card Creator "
                          "to auto-generate this card for you?";
}

void TestBonusCards::prompt() {
    QFETCH(int, number);
    // The namespace is written out because the test method prompt hides the function of that name.
    QTEST(bonus::prompt(number), "text");
    QCOMPARE(PromptTitle, QStringLiteral("KESTOVAR CARD CREATOR - HIDDEN BONUS CARD"));
}

QTEST_GUILESS_MAIN(TestBonusCards)
#include "tst_bonuscards.moc"
