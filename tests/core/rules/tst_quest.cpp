// The rules of the treasure hunt, played without a window: placing the treasure, the enemies and the bonus
// spaces, the arrows, the clicks, the end of a game and the levels. A scripted random source places the
// pieces and answers the arrow, axis and enemy picture draws.
#include "core/common/scriptedrandom.h"
#include "core/rules/quest.h"

#include <QSet>
#include <QtTest>

using namespace kvr::game;
using Result = Release::Result;
using testsupport::ScriptedRandom;

// Lets the arrow table carry the expected Tile as a column.
Q_DECLARE_METATYPE(kvr::game::Tile)

namespace {

// Spaces that the tests below leave for the enemies and the bonus spaces.
const QList<int> Others = {140, 141, 142, 130, 131, 132, 120, 121, 122};

// A game together with the random source that drives it. The source is declared first because
// members are built in that order and the quest is given it on construction.
struct Board {
    ScriptedRandom random;
    Quest quest{random};

    // A new game at `level` with the pieces on the given spaces; the draws list starts empty afterwards.
    void start(int level, int treasure, const QList<int>& enemies, const QList<int>& bonus) {
        // The level has to be set before New, which is when it takes effect. The queue then
        // follows the order in which New places the pieces: the treasure, the enemies, the bonus
        // spaces.
        quest.setPendingLevel(level);
        random.queue({treasure});
        random.queue(enemies);
        random.queue(bonus);
        quest.New();
        // Draws left in the script would answer later questions, such as the arrow chance, and
        // give misleading failures. A list that does not fit the level therefore ends the whole
        // run at once.
        if (!random.scriptUsedUp() || int(enemies.size()) != enemyCount(level) ||
            int(bonus.size()) != bonusCount(level))
            qFatal("the pieces do not fit the level");
        // Forgets the placement draws, so that a test can compare the list with the draws of its
        // own clicks.
        random.draws.clear();
    }
    // The treasure where given, the enemies and the bonus spaces on the first of Others that are free.
    void start(int level, int treasure) {
        // The nine spaces of Others are just enough. Hard needs 5 enemies and 3 bonus spaces, and
        // eight are left even when the treasure takes one of the nine.
        QList<int> free = Others;
        free.removeAll(treasure);
        start(level, treasure, free.mid(0, enemyCount(level)),
              free.mid(enemyCount(level), bonusCount(level)));
    }
    // A full click, pressed and released on the same space. The press is needed, as a release on a
    // space that was not pressed does nothing.
    Release click(int space) {
        quest.mouseDown(space);
        return quest.mouseUp(space);
    }
    // Returns all slots, the unused ones as EmptySlot, so that a test can also check that nothing
    // is left in them.
    QList<int> enemies() const {
        QList<int> out;
        for (int slot = 0; slot < EnemySlots; ++slot)
            out << quest.enemy(slot);
        return out;
    }
    QList<int> bonus() const {
        QList<int> out;
        for (int slot = 0; slot < BonusSlots; ++slot)
            out << quest.bonus(slot);
        return out;
    }
};

// The comparisons are strict, so an arrow along the wrong axis fails when space and treasure share
// a row or a column. Rows are counted downward: for space 98 (row 8, column 2) and treasure 65
// (row 5, column 5) both Up and Right are right.
bool pointsToward(Tile arrow, int space, int treasure) {
    switch (arrow) {
    case Tile::Up:
        return row(treasure) < row(space);
    case Tile::Down:
        return row(treasure) > row(space);
    case Tile::Left:
        return column(treasure) < column(space);
    case Tile::Right:
        return column(treasure) > column(space);
    default:
        return false;
    }
}

// A pressed space still counts as covered: it has shown nothing and cost no try.
bool revealed(Tile t) {
    return t != Tile::Hidden && t != Tile::Pressed;
}

// Everything that must hold of a game at any moment; empty when it does, else what is wrong.
QString stateFault(const Quest& q) {
    // The level of the running game, not the pending one, decides how many slots must be filled.
    const int level = q.levelValue();
    QList<int> used{q.treasure()};
    for (int slot = 0; slot < EnemySlots; ++slot) {
        const bool inUse = slot < enemyCount(level);
        // Fails both ways, for an empty slot that should be in use and for a filled one that
        // should not. On Normal, enemy slots 0 to 2 hold a space and slots 3 and 4 hold EmptySlot.
        if (inUse != (q.enemy(slot) != EmptySlot))
            return QStringLiteral("enemy slot %1 is %2").arg(slot).arg(q.enemy(slot));
        if (inUse)
            used << q.enemy(slot);
    }
    for (int slot = 0; slot < BonusSlots; ++slot) {
        const bool inUse = slot < bonusCount(level);
        if (inUse != (q.bonus(slot) != EmptySlot))
            return QStringLiteral("bonus slot %1 is %2").arg(slot).arg(q.bonus(slot));
        if (inUse)
            used << q.bonus(slot);
    }
    for (int s : used)
        if (s < 0 || s >= Spaces)
            return QStringLiteral("a piece on space %1").arg(s);
    // A set drops duplicates, so it is smaller than the list as soon as two pieces lie on one
    // space.
    if (QSet<int>(used.begin(), used.end()).size() != used.size())
        return QStringLiteral("two pieces share a space");

    int pressed = 0, shown = 0;
    for (int s = 0; s < Spaces; ++s) {
        const Tile t = q.tile(s);
        pressed += t == Tile::Pressed;
        shown += revealed(t);
        if (!revealed(t))
            continue;
        // The slot whose enemy lies on this space, or -1. An unused slot holds EmptySlot and was
        // checked above.
        const int enemySlot = [&] {
            for (int slot = 0; slot < EnemySlots; ++slot)
                if (q.enemy(slot) == s)
                    return slot;
            return -1;
        }();
        const int bonusSlot = [&] {
            for (int slot = 0; slot < BonusSlots; ++slot)
                if (q.bonus(slot) == s)
                    return slot;
            return -1;
        }();
        // What a revealed space may show depends on what lies there. The bonus marker has to name
        // the card of its own slot, and an arrow on a free space has to point toward the treasure.
        bool right;
        if (s == q.treasure())
            right = t == Tile::Kestovar;
        else if (enemySlot >= 0)
            right = dragonPicture(t) >= 0;
        else if (bonusSlot >= 0)
            right = bonusCardOf(t) == bonusCardOfSlot(level, bonusSlot);
        else
            right = t == Tile::Empty || (isArrow(t) && pointsToward(t, s, q.treasure()));
        if (!right)
            return QStringLiteral("space %1 shows tile %2").arg(s).arg(int(t));
    }
    // Pressing a space covers the one pressed before, so two pressed spaces at once mean that a
    // press was not taken back.
    if (pressed > 1)
        return QStringLiteral("%1 spaces pressed").arg(pressed);
    switch (q.phase()) {
    case Phase::Playing:
        // During play each counted try reveals one space. After the end this no longer holds,
        // because the treasure and the enemies are uncovered too: a win on the first try on Normal
        // shows 4 spaces with 1 try.
        if (shown != q.tries())
            return QStringLiteral("%1 spaces revealed with %2 tries").arg(shown).arg(q.tries());
        if (q.message() != QStringLiteral("TRIES: %1").arg(q.tries()))
            return QStringLiteral("status \"%1\"").arg(q.message());
        if (q.statusColour() != StatusPlaying || !q.boardEnabled())
            return QStringLiteral("status bar of a finished game");
        if (q.tile(q.treasure()) == Tile::Kestovar)
            return QStringLiteral("the treasure found and the game going on");
        // Finding an enemy ends the game, so no enemy picture may be visible while the phase is
        // still Playing.
        for (int s = 0; s < Spaces; ++s)
            if (dragonPicture(q.tile(s)) >= 0)
                return QStringLiteral("an enemy found and the game going on");
        break;
    case Phase::Won:
    case Phase::Lost: {
        const bool won = q.phase() == Phase::Won;
        const QString text = won ? QStringLiteral("GAME OVER!  YOU WIN!  %1 TRIES")
                                 : QStringLiteral("GAME OVER!  YOU LOSE!  %1 TRIES");
        if (q.message() != text.arg(q.tries()))
            return QStringLiteral("status \"%1\"").arg(q.message());
        if (q.statusColour() != (won ? StatusWon : StatusLost) || q.boardEnabled())
            return QStringLiteral("status bar of a game still going");
        if (q.tile(q.treasure()) != Tile::Kestovar)
            return QStringLiteral("treasure not shown");
        // At the end every enemy in use is uncovered. The bonus spaces are not checked here, as
        // those not found stay hidden.
        for (int slot = 0; slot < enemyCount(level); ++slot)
            if (dragonPicture(q.tile(q.enemy(slot))) < 0)
                return QStringLiteral("enemy %1 not shown").arg(slot);
        if (pressed)
            return QStringLiteral("a pressed space on a finished board");
        break;
    }
    }
    return {};
}

} // namespace

class TestQuest : public QObject {
    Q_OBJECT
private slots:
    void newGame_data();
    void newGame();
    void arrowTable_data();
    void arrowTable();
    void arrowChance_data();
    void arrowChance();
    void arrowsPointTowardTheTreasure();
    void winning_data();
    void winning();
    void losing();
    void bonusSpaces_data();
    void bonusSpaces();
    void revealedSpaceIgnoresClicks_data();
    void revealedSpaceIgnoresClicks();
    void nothingReactsAfterTheEnd_data();
    void nothingReactsAfterTheEnd();
    void levelTakesEffectAtNew();
    void placementDrawsAgainUntilFree();
    void everySpaceReachableByEachRole_data();
    void everySpaceReachableByEachRole();
    void placementWithTheClockGenerator_data();
    void placementWithTheClockGenerator();
    void pressing();
    void anySequenceKeepsTheStateTable();
    void uniformDraws();
};

// With the treasure this makes 3, 6 and 9 pieces for the three levels.
void TestQuest::newGame_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("enemies");
    QTest::addColumn<int>("bonus");
    QTest::newRow("easy") << Easy << 1 << 1;
    QTest::newRow("normal") << Normal << 3 << 2;
    QTest::newRow("hard") << Hard << 5 << 3;
}

void TestQuest::newGame() {
    QFETCH(int, level);
    QFETCH(int, enemies);
    QFETCH(int, bonus);
    Board b;
    // A quest that was given no level starts on Normal.
    QCOMPARE(b.quest.levelValue(), Normal);
    b.quest.setPendingLevel(level);
    // Spaces 0, 10, 20 and so on are all different and end at 80 on Hard, so no piece has to be
    // drawn a second time.
    for (int i = 0; i < 1 + enemies + bonus; ++i)
        b.random.queue({10 * i});
    // The draws list records the bound of each draw, not its result. For Hard it must therefore
    // hold nine times Spaces.
    b.quest.New();
    QCOMPARE(b.quest.levelValue(), level);
    // Pieces drawn on free spaces: one draw of a space for the treasure and for each piece, nothing else.
    QCOMPARE(b.random.draws, QList<int>(1 + enemies + bonus, Spaces));
    QCOMPARE(b.quest.tries(), 0);
    QCOMPARE(b.quest.message(), QStringLiteral("TRIES: 0"));
    QCOMPARE(b.quest.phase(), Phase::Playing);
    for (int s = 0; s < Spaces; ++s)
        QCOMPARE(b.quest.tile(s), Tile::Hidden);
    QCOMPARE(stateFault(b.quest), QString());
}

// An even axis draw tries the vertical direction first, an odd one the horizontal. The other axis
// is used when space and treasure are level on the first.
void TestQuest::arrowTable_data() {
    QTest::addColumn<int>("treasure");
    QTest::addColumn<int>("space");
    QTest::addColumn<int>("axisDraw");
    QTest::addColumn<Tile>("arrow");
    // The treasure on row 5, column 5 (space 65).
    QTest::newRow("vertical first, treasure in a row above") << 65 << 98 << 0 << Tile::Up;
    // Space 33 is row 2, column 9. The treasure's row 5 lies below it, so the vertical arrow is
    // Down. The same space with an odd draw gives Left further down.
    QTest::newRow("vertical first, treasure in a row below") << 65 << 33 << 2 << Tile::Down;
    // Space 69 is row 5, column 9. The draw asks for vertical, but the rows are equal, so the
    // arrow falls back to Left.
    QTest::newRow("vertical first, same row, treasure to the left") << 65 << 69 << 98 << Tile::Left;
    QTest::newRow("vertical first, same row, treasure to the right") << 65 << 61 << 44 << Tile::Right;
    QTest::newRow("horizontal first, treasure in a column to the left") << 65 << 33 << 1 << Tile::Left;
    QTest::newRow("horizontal first, treasure in a column to the right") << 65 << 97 << 99 << Tile::Right;
    // Space 113 is row 9, column 5, in the treasure's column, so the horizontal choice falls back
    // to Up.
    QTest::newRow("horizontal first, same column, treasure above") << 65 << 113 << 3 << Tile::Up;
    QTest::newRow("horizontal first, same column, treasure below") << 65 << 5 << 57 << Tile::Down;
    // The far corners.
    QTest::newRow("top-left treasure, vertical first") << 0 << 143 << 10 << Tile::Up;
    QTest::newRow("top-left treasure, horizontal first") << 0 << 143 << 11 << Tile::Left;
    QTest::newRow("bottom-right treasure, vertical first") << 143 << 0 << 10 << Tile::Down;
    QTest::newRow("bottom-right treasure, horizontal first") << 143 << 0 << 11 << Tile::Right;
}

void TestQuest::arrowTable() {
    QFETCH(int, treasure);
    QFETCH(int, space);
    QFETCH(int, axisDraw);
    QFETCH(Tile, arrow);
    Board b;
    b.start(Normal, treasure);
    // The first draw decides whether there is an arrow at all, and 99 is above Normal's 50. The
    // second chooses the axis.
    b.random.queue({99, axisDraw});
    const Release r = b.click(space);
    QCOMPARE(r.result, Result::Revealed);
    QCOMPARE(b.quest.tile(space), arrow);
    // Both questions are drawn from 100 values, and nothing else is drawn for a click on a free
    // space.
    QCOMPARE(b.random.draws, QList<int>({100, 100}));
    QCOMPARE(b.quest.tries(), 1);
    QCOMPARE(b.quest.message(), QStringLiteral("TRIES: 1"));
}

void TestQuest::arrowChance_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("draw");
    QTest::addColumn<bool>("arrow");
    // The level's own value is the limit of the arrow draw. On Normal, with 50, a draw of 50
    // leaves the space empty and 51 gives an arrow, so a higher level gives fewer arrows.
    for (const auto& [name, level] :
         {std::pair{"easy", Easy}, std::pair{"normal", Normal}, std::pair{"hard", Hard}}) {
        QTest::addRow("%s, draw 0", name) << level << 0 << false;
        QTest::addRow("%s, draw at the level", name) << level << level << false;
        QTest::addRow("%s, draw above the level", name) << level << level + 1 << true;
        QTest::addRow("%s, draw 99", name) << level << 99 << true;
    }
}

void TestQuest::arrowChance() {
    QFETCH(int, level);
    QFETCH(int, draw);
    QFETCH(bool, arrow);
    Board b;
    b.start(level, 65);
    // Space 98 lies below the treasure's row, so axis draw 0 gives Up. Without an arrow the second
    // value simply stays in the queue.
    b.random.queue({draw, 0});
    b.click(98);
    QCOMPARE(b.quest.tile(98), arrow ? Tile::Up : Tile::Empty);
    // The axis is drawn only for an arrow.
    QCOMPARE(b.random.draws.size(), arrow ? 2 : 1);
}

void TestQuest::arrowsPointTowardTheTreasure() {
    // Every treasure space, every other space, both axes first: the arrow points toward the treasure, along
    // the row when the space shares the treasure's row and along the column when it shares its column.
    Board b;
    for (int t = 0; t < Spaces; ++t) {
        // Each treasure space gets a fresh game, which makes 144 * 143 * 2 = 41184 arrows in all.
        b.start(Normal, t);
        for (int s = 0; s < Spaces; ++s) {
            if (s == t)
                continue;
            for (int axis : {0, 1}) {
                b.random.queue({99, axis});
                // Called directly and not through a click, so the tile can be set again for the
                // second axis. Through the mouse a revealed space would ignore it, and an enemy's
                // space would end the game.
                b.quest.GetDirection(s);
                const Tile a = b.quest.tile(s);
                QVERIFY2(pointsToward(a, s, t),
                         qPrintable(QStringLiteral("space %1, treasure %2").arg(s).arg(t)));
                if (row(s) == row(t))
                    QVERIFY(a == Tile::Left || a == Tile::Right);
                else if (column(s) == column(t))
                    QVERIFY(a == Tile::Up || a == Tile::Down);
                else
                    QVERIFY(axis == 0 ? (a == Tile::Up || a == Tile::Down)
                                      : (a == Tile::Left || a == Tile::Right));
            }
        }
    }
}

void TestQuest::winning_data() {
    QTest::addColumn<QList<int>>("before"); // spaces clicked before the treasure
    QTest::addColumn<int>("card");
    // Spaces 98 and 33 are empty; 131 is the first bonus space.
    QTest::newRow("first try") << QList<int>{} << 16;
    // The bonus card is tied to the number of tries, not to what was found: a single click before
    // the treasure is enough to lose it.
    QTest::newRow("second try") << QList<int>{98} << 0;
    QTest::newRow("third try") << QList<int>{98, 33} << 0;
    QTest::newRow("after a bonus space") << QList<int>{131} << 0;
    // The second click on 98 does not count, so the game is won with 2 tries and not 3.
    QTest::newRow("after clicking a revealed space again") << QList<int>{98, 98} << 0;
}

void TestQuest::winning() {
    QFETCH(QList<int>, before);
    QFETCH(int, card);
    Board b;
    b.start(Normal, 65, {140, 141, 142}, {131, 132});
    // No release before the win may offer a card. The draws for these clicks are not scripted,
    // since the test does not depend on whether 98 and 33 show an arrow.
    for (int s : before)
        QCOMPARE(b.click(s).bonusCard, 0);
    // The winning click is itself a try, hence one more than before it.
    const int tries = b.quest.tries() + 1;
    b.random.draws.clear();
    // The pictures are drawn in slot order: 2 goes to the enemy on 140, 5 to 141 and 0 to 142. A
    // draw has 6 possible values.
    b.random.queue({2, 5, 0}); // the enemy pictures drawn for the end of the game
    const Release r = b.click(65);
    QCOMPARE(r.result, Result::Won);
    QCOMPARE(r.bonusCard, card);
    QCOMPARE(b.quest.phase(), Phase::Won);
    QCOMPARE(b.quest.tries(), tries);
    QCOMPARE(b.quest.message(), QStringLiteral("GAME OVER!  YOU WIN!  %1 TRIES").arg(tries));
    QCOMPARE(b.quest.statusColour(), StatusWon);
    QVERIFY(!b.quest.boardEnabled());
    QCOMPARE(b.quest.tile(65), Tile::Kestovar);
    QCOMPARE(b.quest.tile(140), Tile::Dragon2);
    QCOMPARE(b.quest.tile(141), Tile::Dragon5);
    QCOMPARE(b.quest.tile(142), Tile::Dragon0);
    QCOMPARE(b.random.draws, QList<int>({6, 6, 6}));
    // Bonus spaces not found stay hidden; a found one keeps its marker.
    QCOMPARE(b.quest.tile(132), Tile::Hidden);
    // 131 is the first bonus space of a Normal game and so belongs to card 11.
    QCOMPARE(b.quest.tile(131), before.contains(131) ? Tile::Bonus11 : Tile::Hidden);
    QCOMPARE(stateFault(b.quest), QString());
}

void TestQuest::losing() {
    Board b;
    b.start(Normal, 65, {140, 141, 142}, {131, 132});
    // 99 asks for an arrow and 0 for the vertical axis. The treasure is three rows above 98, so
    // the arrow is Up.
    b.random.queue({99, 0});
    b.click(98);
    QCOMPARE(b.quest.tile(98), Tile::Up);
    b.random.draws.clear();
    // The found enemy's picture, then one for each enemy at the end of the game.
    b.random.queue({1, 3, 4, 5});
    // The enemy on 141 first gets picture 1. The end of the game then draws 3, 4 and 5 for the
    // three slots and replaces it, so 141 ends as Dragon4.
    const Release r = b.click(141);
    QCOMPARE(r.result, Result::Lost);
    QCOMPARE(r.bonusCard, 0);
    QCOMPARE(b.random.draws, QList<int>({6, 6, 6, 6}));
    QCOMPARE(b.quest.phase(), Phase::Lost);
    // The click that loses the game is counted as well: one try for 98 and one for 141.
    QCOMPARE(b.quest.message(), QStringLiteral("GAME OVER!  YOU LOSE!  2 TRIES"));
    QCOMPARE(b.quest.statusColour(), StatusLost);
    QVERIFY(!b.quest.boardEnabled());
    QCOMPARE(b.quest.tile(65), Tile::Kestovar);
    QCOMPARE(b.quest.tile(140), Tile::Dragon3);
    QCOMPARE(b.quest.tile(141), Tile::Dragon4);
    QCOMPARE(b.quest.tile(142), Tile::Dragon5);
    QCOMPARE(b.quest.tile(98), Tile::Up); // revealed spaces keep their pictures
    QCOMPARE(b.quest.tile(131), Tile::Hidden);
    QCOMPARE(stateFault(b.quest), QString());
}

// The cards run on from level to level: 10 for Easy, 11 and 12 for Normal, 13 to 15 for Hard. Card
// 16 is left for the win on the first try.
void TestQuest::bonusSpaces_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("slot");
    QTest::addColumn<int>("card");
    QTest::newRow("easy") << Easy << 0 << 10;
    QTest::newRow("normal, first") << Normal << 0 << 11;
    QTest::newRow("normal, second") << Normal << 1 << 12;
    QTest::newRow("hard, first") << Hard << 0 << 13;
    QTest::newRow("hard, second") << Hard << 1 << 14;
    QTest::newRow("hard, third") << Hard << 2 << 15;
}

void TestQuest::bonusSpaces() {
    QFETCH(int, level);
    QFETCH(int, slot);
    QFETCH(int, card);
    Board b;
    b.start(level, 65);
    // The space is read from the game, because this form of start chooses the bonus spaces itself.
    const int space = b.quest.bonus(slot);
    QCOMPARE(b.quest.bonusCardShownAt(space), 0); // hidden: no marker to double-click yet
    const Release r = b.click(space);
    QCOMPARE(r.result, Result::Bonus);
    QVERIFY(r.countedTry());
    // Finding a bonus space does not hand out its card yet. The release reports 0, and the card is
    // named by bonusCardShownAt once the marker is visible.
    QCOMPARE(r.bonusCard, 0);
    QCOMPARE(b.quest.tries(), 1);
    QCOMPARE(b.quest.message(), QStringLiteral("TRIES: 1"));
    QCOMPARE(b.quest.phase(), Phase::Playing);
    QCOMPARE(b.quest.tile(space), bonusTile(card));
    QCOMPARE(b.quest.bonusCardShownAt(space), card);
    // A bonus space has a fixed marker, so revealing it asks for neither an arrow nor an axis.
    QVERIFY(b.random.draws.isEmpty());
    // The game goes on.
    b.random.queue({0});
    QCOMPARE(b.click(98).result, Result::Revealed);
    QCOMPARE(b.quest.tries(), 2);
    QCOMPARE(b.quest.tile(space), bonusTile(card));
}

void TestQuest::revealedSpaceIgnoresClicks_data() {
    QTest::addColumn<int>("space");
    QTest::addColumn<QList<int>>("draws"); // for the first click
    QTest::newRow("empty") << 98 << QList<int>{0};
    QTest::newRow("arrow") << 98 << QList<int>{99, 1};
    // No draws are queued, as a bonus marker needs none.
    QTest::newRow("bonus marker") << 131 << QList<int>{};
}

void TestQuest::revealedSpaceIgnoresClicks() {
    QFETCH(int, space);
    QFETCH(QList<int>, draws);
    Board b;
    b.start(Normal, 65, {140, 141, 142}, {131, 132});
    b.random.queue(draws);
    QVERIFY(b.click(space).countedTry());
    // Whatever the first click revealed is the reference for the three further clicks.
    const Tile shown = b.quest.tile(space);
    b.random.draws.clear();
    for (int i = 0; i < 3; ++i) {
        // The tile is checked between press and release too: a revealed space must not even look
        // pressed for a moment.
        b.quest.mouseDown(space);
        QCOMPARE(b.quest.tile(space), shown);
        QCOMPARE(b.quest.mouseUp(space).result, Result::Nothing);
    }
    QCOMPARE(b.quest.tile(space), shown);
    QCOMPARE(b.quest.tries(), 1);
    QCOMPARE(b.quest.message(), QStringLiteral("TRIES: 1"));
    QVERIFY(b.random.draws.isEmpty());
}

void TestQuest::nothingReactsAfterTheEnd_data() {
    QTest::addColumn<int>("last");
    QTest::newRow("won") << 65;
    QTest::newRow("lost") << 140;
}

void TestQuest::nothingReactsAfterTheEnd() {
    QFETCH(int, last);
    Board b;
    b.start(Normal, 65, {140, 141, 142}, {131, 132});
    // A bonus space is found first, so that the finished board has a visible marker to test.
    // Together with the last click this makes the 2 tries expected below.
    b.click(131);
    b.click(last);
    QVERIFY(b.quest.phase() != Phase::Playing);
    const auto tiles = b.quest.tiles();
    const QString message = b.quest.message();
    b.random.draws.clear();
    // Takes in two free spaces, the found and the hidden bonus space, two enemies and the
    // treasure, so that both covered and uncovered tiles are tried.
    for (int s : {0, 98, 131, 132, 141, 65, 140}) {
        b.quest.mouseDown(s);
        QCOMPARE(b.quest.mouseUp(s).result, Result::Nothing);
        QCOMPARE(b.quest.bonusCardShownAt(s), 0); // not even the marker found before
        b.quest.cancelPress();
    }
    QVERIFY(b.quest.tiles() == tiles);
    QCOMPARE(b.quest.message(), message);
    QCOMPARE(b.quest.tries(), 2);
    QVERIFY(b.random.draws.isEmpty());
    // "&New" starts over.
    b.quest.New();
    QCOMPARE(b.quest.phase(), Phase::Playing);
    QCOMPARE(b.quest.statusColour(), StatusPlaying);
    QCOMPARE(b.quest.message(), QStringLiteral("TRIES: 0"));
    for (int s = 0; s < Spaces; ++s)
        QCOMPARE(b.quest.tile(s), Tile::Hidden);
    // The new pieces were not scripted, so the bonus space is asked from the game. The click shows
    // that the board reacts again.
    QCOMPARE(b.click(b.quest.bonus(0)).result, Result::Bonus);
}

void TestQuest::levelTakesEffectAtNew() {
    Board b;
    b.start(Normal, 65, {140, 141, 142}, {131, 132});
    b.quest.setPendingLevel(Hard);
    QCOMPARE(b.quest.pendingLevelValue(), Hard);
    // The running game keeps its pieces and its arrow chance: 60 is above Normal's 50.
    QCOMPARE(b.quest.levelValue(), Normal);
    QCOMPARE(b.enemies(), QList<int>({140, 141, 142, EmptySlot, EmptySlot}));
    QCOMPARE(b.bonus(), QList<int>({131, 132, EmptySlot}));
    // 60 gives an arrow on Normal but none on Hard, so this click shows which limit is in force.
    b.random.queue({60, 0});
    b.click(98);
    QCOMPARE(b.quest.tile(98), Tile::Up);
    QCOMPARE(b.click(131).result, Result::Bonus);
    QCOMPARE(b.quest.tile(131), Tile::Bonus11);
    // A level chosen and chosen again: the last one counts.
    b.quest.setPendingLevel(Easy);
    b.quest.setPendingLevel(Hard);
    // One treasure, five enemies and three bonus spaces, in the order in which New draws them for
    // Hard.
    b.random.queue({65, 140, 141, 142, 143, 0, 131, 132, 133});
    b.quest.New();
    QCOMPARE(b.quest.levelValue(), Hard);
    QCOMPARE(b.enemies(), QList<int>({140, 141, 142, 143, 0}));
    QCOMPARE(b.bonus(), QList<int>({131, 132, 133}));
    for (int slot = 0; slot < BonusSlots; ++slot) {
        QCOMPARE(b.click(b.quest.bonus(slot)).result, Result::Bonus);
        // Slots 0, 1 and 2 must now show cards 13, 14 and 15, although the game before used 11 and
        // 12.
        QCOMPARE(b.quest.tile(b.quest.bonus(slot)), bonusTile(13 + slot));
    }
    // Hard's arrow chance: 60 is not above 90.
    b.random.queue({60});
    b.click(98);
    QCOMPARE(b.quest.tile(98), Tile::Empty);
    // Back to Easy at the next game: one enemy, one bonus space.
    b.quest.setPendingLevel(Easy);
    QCOMPARE(b.quest.levelValue(), Hard);
    b.quest.New();
    QCOMPARE(b.quest.levelValue(), Easy);
    // The first slot may hold any space, as this game was not scripted. The other slots must have
    // been emptied of Hard's pieces.
    QCOMPARE(b.enemies().mid(1), QList<int>(4, EmptySlot));
    QCOMPARE(b.bonus().mid(1), QList<int>(2, EmptySlot));
    QCOMPARE(stateFault(b.quest), QString());
    // A value that is no level changes nothing.
    b.quest.setPendingLevel(70);
    // Easy was the last valid choice and stays pending after the 70.
    QCOMPARE(b.quest.pendingLevelValue(), Easy);
}

void TestQuest::placementDrawsAgainUntilFree() {
    Board b;
    b.quest.setPendingLevel(Hard);
    // Each draw that hits a space already taken is drawn again.
    b.random.queue({7,                  // treasure
                    7,  8,              // E0
                    8,  7,  9,          // E1
                    9,  10,             // E2
                    7,  8,  9,  10, 11, // E3
                    12,                 // E4
                    7,  12, 13,         // B0
                    13, 11, 14,         // B1
                    14, 13, 15});       // B2
    // The script holds 23 draws for nine pieces. The fourth enemy, for example, meets 7, 8, 9 and
    // 10, all taken, and gets 11. The first bonus space meets the treasure on 7 and the last enemy
    // on 12 and gets 13.
    b.quest.New();
    // All draws used, together with the positions below, shows that each taken space costs one
    // further draw and no more.
    QVERIFY(b.random.scriptUsedUp());
    QCOMPARE(b.quest.treasure(), 7);
    QCOMPARE(b.enemies(), QList<int>({8, 9, 10, 11, 12}));
    QCOMPARE(b.bonus(), QList<int>({13, 14, 15}));
    QCOMPARE(stateFault(b.quest), QString());
}

// The role is the piece's place in the drawing order. On Normal 0 is the treasure, 1 to 3 are the
// enemies, and 4 and 5 the bonus spaces.
void TestQuest::everySpaceReachableByEachRole_data() {
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("role"); // 0 the treasure, then the enemy slots, then the bonus slots
    for (const auto& [name, level] :
         {std::pair{"easy", Easy}, std::pair{"normal", Normal}, std::pair{"hard", Hard}}) {
        QTest::addRow("%s, treasure", name) << level << 0;
        for (int e = 0; e < enemyCount(level); ++e)
            QTest::addRow("%s, enemy %d", name, e) << level << 1 + e;
        for (int k = 0; k < bonusCount(level); ++k)
            QTest::addRow("%s, bonus %d", name, k) << level << 1 + enemyCount(level) + k;
    }
}

void TestQuest::everySpaceReachableByEachRole() {
    QFETCH(int, level);
    QFETCH(int, role);
    const int pieces = 1 + enemyCount(level) + bonusCount(level);
    Board b;
    for (int s = 0; s < Spaces; ++s) {
        // The piece under test goes to space s and the others to spaces a few steps after it,
        // wrapping at the end of the board. For Normal, role 2 and s = 143 the draws are 0, 1,
        // 143, 3, 4, 5. The steps are at most 9, so no two pieces meet.
        QList<int> draws;
        for (int i = 0; i < pieces; ++i)
            draws << (i == role ? s : (s + 1 + i) % Spaces);
        b.quest.setPendingLevel(level);
        b.random.queue(draws);
        b.quest.New();
        QVERIFY(b.random.scriptUsedUp());
        // Put together in drawing order, so that the list can be compared with the script as a
        // whole.
        QList<int> placed{b.quest.treasure()};
        placed += b.enemies().mid(0, enemyCount(level));
        placed += b.bonus().mid(0, bonusCount(level));
        QCOMPARE(placed, draws);
        QCOMPARE(stateFault(b.quest), QString());
    }
}

void TestQuest::placementWithTheClockGenerator_data() {
    QTest::addColumn<int>("level");
    QTest::newRow("easy") << Easy;
    QTest::newRow("normal") << Normal;
    QTest::newRow("hard") << Hard;
}

void TestQuest::placementWithTheClockGenerator() {
    // The program's own generator (with a fixed seed here): the pieces of every game lie apart, and over
    // many games each piece comes to lie on every space.
    QFETCH(int, level);
    // The fixed seed makes each run play the same games, so a failure can be repeated.
    kvr::UniformRandom random(20240601);
    Quest q(random);
    q.setPendingLevel(level);
    const int pieces = 1 + enemyCount(level) + bonusCount(level);
    // One set of spaces for each piece, in the order treasure, enemies, bonus spaces.
    QList<QSet<int>> reached(pieces);
    // With 144 spaces, 4000 games put each piece on a space about 28 times on average, so a space
    // that is never reached points to the placement and not to chance.
    for (int game = 0; game < 4000; ++game) {
        q.New();
        QCOMPARE(stateFault(q), QString());
        reached[0].insert(q.treasure());
        for (int e = 0; e < enemyCount(level); ++e)
            reached[1 + e].insert(q.enemy(e));
        for (int k = 0; k < bonusCount(level); ++k)
            reached[1 + enemyCount(level) + k].insert(q.bonus(k));
    }
    for (int role = 0; role < pieces; ++role)
        QCOMPARE(reached[role].size(), Spaces);
}

void TestQuest::pressing() {
    Board b;
    b.start(Normal, 65, {140, 141, 142}, {131, 132});
    b.quest.mouseDown(98);
    QCOMPARE(b.quest.tile(98), Tile::Pressed);
    QCOMPARE(b.quest.tries(), 0);
    // A second press (another button) on the pressed space changes nothing; one release reveals it.
    b.quest.mouseDown(98);
    // A 0 leaves the space empty. One value is enough, because the second release below reveals
    // nothing and so draws nothing.
    b.random.queue({0});
    QCOMPARE(b.quest.mouseUp(98).result, Result::Revealed);
    QCOMPARE(b.quest.mouseUp(98).result, Result::Nothing);
    QCOMPARE(b.quest.tries(), 1);
    // A release over a space that was not pressed does nothing.
    QCOMPARE(b.quest.mouseUp(33).result, Result::Nothing);
    QCOMPARE(b.quest.tile(33), Tile::Hidden);
    // A press whose release never came is hidden again by the next press elsewhere.
    b.quest.mouseDown(33);
    b.quest.mouseDown(34);
    QCOMPARE(b.quest.tile(33), Tile::Hidden);
    QCOMPARE(b.quest.tile(34), Tile::Pressed);
    // Space 33 was pressed once, but that press ended when 34 was pressed, so its release must not
    // count.
    QCOMPARE(b.quest.mouseUp(33).result, Result::Nothing);
    // Takes the press back without a release: the space is covered again, and a release that
    // follows finds nothing pressed.
    b.quest.cancelPress();
    QCOMPARE(b.quest.tile(34), Tile::Hidden);
    QCOMPARE(b.quest.mouseUp(34).result, Result::Nothing);
    // "&New" while a space is pressed: its release counts nothing.
    b.quest.mouseDown(35);
    b.quest.New();
    // New has covered the whole board, so the press on 35 is gone and the new game stays at 0
    // tries.
    QCOMPARE(b.quest.mouseUp(35).result, Result::Nothing);
    QCOMPARE(b.quest.tries(), 0);
    QCOMPARE(stateFault(b.quest), QString());
}

void TestQuest::anySequenceKeepsTheStateTable() {
    // Presses, releases, double-clicks, new games and level changes in any order, after a win or a loss
    // too: every counted try reveals exactly the space pressed, and the state table holds after each step.
    ScriptedRandom gameRandom(77);
    Quest q(gameRandom);
    q.New();
    // The steps have a generator of their own, so the draws the game makes do not change which
    // steps follow.
    kvr::UniformRandom steps(4242);
    int near = 60;
    int finished = 0;
    for (int step = 0; step < 40000; ++step) {
        // Mostly spaces close to the last one, so that the same space is often pressed again.
        const int space =
            steps.draw(4) == 0 ? steps.draw(Spaces) : qBound(0, near + steps.draw(5) - 2, Spaces - 1);
        // The next space moves at most two from here in three of four steps, and is held within
        // the board by qBound.
        near = space;
        // Of 100 values, 40 press, 45 release, 7 ask for a bonus card, 3 cancel the press, 3
        // choose a level and 2 start a new game. New games are rare, so that most games get far
        // enough to end.
        const int action = steps.draw(100);
        // Tries, tile and phase are read before the action, because the checks below compare the
        // state on both sides of it.
        const int triesBefore = q.tries();
        const Tile before = q.tile(space);
        const Phase phaseBefore = q.phase();
        if (action < 40) {
            q.mouseDown(space);
        } else if (action < 85) {
            const Release r = q.mouseUp(space);
            // A release counts only while the game runs and only on the space that is pressed. In
            // all other cases neither the tries nor the tile may change.
            const bool counts = phaseBefore == Phase::Playing && before == Tile::Pressed;
            QCOMPARE(r.countedTry(), counts);
            QCOMPARE(q.tries(), triesBefore + (counts ? 1 : 0));
            if (counts)
                QVERIFY(revealed(q.tile(space)));
            else
                QCOMPARE(q.tile(space), before);
            // Compares two truth values, so card 16 has to come with a win on the first try and
            // may not come with anything else.
            QCOMPARE(r.bonusCard == 16, r.result == Result::Won && q.tries() == 1);
            finished += r.result == Result::Won || r.result == Result::Lost;
        } else if (action < 92) {
            const int card = q.bonusCardShownAt(space);
            // A marker that is still visible after the end gives 0, because the finished board no
            // longer offers cards.
            QCOMPARE(card, q.phase() == Phase::Playing ? bonusCardOf(before) : 0);
        } else if (action < 95) {
            q.cancelPress();
        } else if (action < 98) {
            // Chosen at any time, during play too. The state check uses the running level, so it
            // would notice if the choice took effect before New.
            q.setPendingLevel(std::array{Easy, Normal, Hard}[steps.draw(3)]);
        } else {
            q.New();
        }
        const QString fault = stateFault(q);
        QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(fault)));
    }
    // Makes sure the run did reach finished games; otherwise the checks on won and lost boards
    // would have passed without being used.
    QVERIFY(finished > 10);
}

void TestQuest::uniformDraws() {
    kvr::UniformRandom random(5);
    QList<int> counts(6);
    // Each of the six values is expected 10000 times. The limits allow 600 either way, more than
    // six times the usual spread of about 91.
    for (int i = 0; i < 60000; ++i) {
        const int d = random.draw(6);
        QVERIFY(d >= 0 && d < 6);
        ++counts[d];
    }
    for (int c : counts)
        QVERIFY2(c > 9400 && c < 10600, qPrintable(QString::number(c)));
    for (int i = 0; i < 1000; ++i) {
        const double u = random.unit();
        QVERIFY(u >= 0 && u < 1);
        // With a bound of 1 there is one possible result, the smallest case of the range from 0 to
        // below the bound.
        QCOMPARE(random.draw(1), 0);
    }
    // Two generators seeded from the clock at different moments draw differently.
    kvr::UniformRandom a(kvr::UniformRandom::clockSeed());
    // Gives the clock time to move on, so that the second seed differs from the first.
    QTest::qWait(2);
    kvr::UniformRandom b(kvr::UniformRandom::clockSeed());
    QList<int> fromA, fromB;
    // A single draw could easily agree, one time in 144. Twenty in a row agreeing by chance is
    // practically ruled out.
    for (int i = 0; i < 20; ++i) {
        fromA << a.draw(Spaces);
        fromB << b.draw(Spaces);
    }
    QVERIFY(fromA != fromB);
}

QTEST_GUILESS_MAIN(TestQuest)
#include "tst_quest.moc"
