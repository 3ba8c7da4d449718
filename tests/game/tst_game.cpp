// The game window: its layout, the spaces under real mouse events, the status bar, the menus and their
// messages, the bonus card triggers and closing.
#include "common/scripteddialogs.h"
#include "common/testsupport.h"
#include "controls/controls.h"
#include "core/common/scriptedrandom.h"
#include "game/frmgame.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace kvr;
using namespace kvr::game;
using namespace testsupport;

namespace {

// The first game of every test: the treasure on row 5, column 5, enemies on 140..142, bonus spaces 131, 132.
constexpr int Treasure = 65;
// Spaces count along the rows of twelve, so 140 is row 11, column 8. Three enemies and two bonus
// spaces are what a game at level Normal draws.
const QList<int> Enemies = {140, 141, 142};
const QList<int> Bonus = {131, 132};

// Maps the centre of w into the window's coordinates, which the window-level double-click needs.
QPoint centreIn(QWidget* window, QWidget* w) {
    return w->mapTo(window, w->rect().center());
}

} // namespace

// Each test drives one real window with scripted draws and recorded messages. Qt Test calls init()
// before and cleanup() after every test function, and for a data-driven one around every row, so
// no game state carries over between rows.
class TestGame : public QObject {
    Q_OBJECT
    std::unique_ptr<ScriptedRandom> m_random;
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    // Becomes null by itself when the window is deleted; closing() relies on this to see that the
    // window is really gone.
    QPointer<frmGame> m_game;

    // Opens a window whose first game is known in advance. The queue order is the order the game
    // draws in: treasure, enemies, bonus spaces. A test that needs later draws queues them after
    // this call.
    frmGame* open() {
        m_random->queue({Treasure});
        m_random->queue(Enemies);
        m_random->queue(Bonus);
        m_game = new frmGame(m_random.get());
        m_game->show();
        // Events sent through the window handle need a window that is really on screen, so a
        // failure here stops the whole run.
        if (!QTest::qWaitForWindowExposed(m_game))
            qFatal("the game window is not shown");
        // Forgets the draws made in setting up the game, so that a test counting draws sees just
        // its own.
        m_random->draws.clear();
        return m_game;
    }
    QImage shown(int space) const { return m_game->Image1[space]->picture(); }
    // Goes straight to the space's widget, at its centre, without passing through the window.
    void press(int space, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mousePress(m_game->Image1[space], button);
    }
    void release(int space, Qt::MouseButton button = Qt::LeftButton) {
        QTest::mouseRelease(m_game->Image1[space], button);
    }
    void click(int space, Qt::MouseButton button = Qt::LeftButton) {
        press(space, button);
        release(space, button);
    }
    // A double-click as the window system delivers it.
    void doubleClick(int space, Qt::MouseButton button = Qt::LeftButton) {
        // Goes through the window handle, so the space receives the whole series of a
        // double-click, the first click included. The widget overload of mouseDClick sends the
        // double-click event alone; quickClicksOnNeighbouringSpaces() uses that difference.
        QTest::mouseDClick(m_game->windowHandle(), button, {}, centreIn(m_game, m_game->Image1[space]));
    }
    // Every space shows the picture of its tile, and the status bar and the board follow the game.
    QString shownFault() const {
        // The expected picture comes from the game's own tile, so this finds a window lagging
        // behind its game, not a wrong game. The text returned names the first mismatch; an empty
        // one means that all agree.
        for (int s = 0; s < Spaces; ++s)
            if (shown(s) != m_game->tilePicture(m_game->game().tile(s)))
                return QStringLiteral("space %1 shows the wrong picture").arg(s);
        if (m_game->lblMessage->caption() != m_game->game().message())
            return QStringLiteral("status \"%1\"").arg(m_game->lblMessage->caption());
        if (m_game->Picture2->backColor() != m_game->game().statusColour())
            return QStringLiteral("status bar colour");
        if (m_game->picBoard->isEnabled() != m_game->game().boardEnabled())
            return QStringLiteral("board enabled %1").arg(m_game->picBoard->isEnabled());
        return {};
    }

private slots:
    void init() {
        m_random = std::make_unique<ScriptedRandom>();
        m_dialogs = std::make_unique<ScriptedDialogs>();
    }
    void cleanup() {
        // The windows go first, because the game window was handed a bare pointer to m_random and
        // must not outlive it.
        closeAllWindows();
        m_dialogs.reset();
        m_random.reset();
    }

    void layout() {
        frmGame* g = open();
        QCOMPARE(g->windowTitle(), QStringLiteral("THE KESTOVAR QUEST [V1.0]"));
        QWidget* client = g->centralWidget();
        // The board's 388 is twelve spaces of 32 plus a border of 2 on either side. The 413 is the
        // status bar's top at 392 plus its height of 21. The menu bar's height comes on top of
        // that.
        QCOMPARE(client->geometry(), QRect(0, g->menuBar()->height(), 388, 413));
        QCOMPARE(g->size(), QSize(388, 413 + g->menuBar()->height()));
        // Equal minimum and maximum sizes mean that the window cannot be resized.
        QCOMPARE(g->minimumSize(), g->maximumSize());
        QCOMPARE(g->palette().color(QPalette::Window), QColor(0xC0, 0xC0, 0xC0));
        QVERIFY(!(g->windowFlags() & Qt::WindowMaximizeButtonHint));

        QCOMPARE(g->picBoard->parentWidget(), client);
        QCOMPARE(g->picBoard->geometry(), QRect(0, 0, 388, 388));
        QCOMPARE(g->picBoard->borderWidth(), 2);
        for (int i = 0; i < Spaces; ++i) {
            QCOMPARE(g->Image1[i]->objectName(), QStringLiteral("Image1(%1)").arg(i));
            // Column is i % 12 and row is i / 12, both shifted by the border. Space 65 has column
            // 5 and row 5, so it lies at 2 + 160 = 162 both ways.
            QCOMPARE(g->Image1[i]->geometry(), QRect(2 + 32 * (i % 12), 2 + 32 * (i / 12), 32, 32));
            QCOMPARE(shown(i), g->imgBoard->picture());
        }
        QCOMPARE(g->findChild<ImageControl*>("Image1(143)"), g->Image1[143]);
        QCOMPARE(g->Picture2->geometry(), QRect(0, 392, 389, 21));
        QCOMPARE(g->Picture2->borderWidth(), 2);
        QCOMPARE(g->Picture2->backColor(), Colour(0x00C0C0C0));
        QCOMPARE(g->lblMessage->geometry(), QRect(4 + 2, 0 + 2, 285, 13));
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("TRIES: 0"));
        QCOMPARE(g->lblMessage->labelFont().family(), QStringLiteral("Arial"));
        QCOMPARE(g->lblMessage->labelFont().pixelSize(), 13);
        QVERIFY(g->lblMessage->labelFont().bold());
        QVERIFY(g->lblMessage->transparent());

        // The menus
        const QList<QAction*> bar = g->menuBar()->actions();
        QCOMPARE(bar.size(), 3);
        QStringList titles;
        for (QAction* a : bar)
            titles << a->text();
        QCOMPARE(titles, QStringList({"&File", "&Game", "&Help"}));
        // Lists a menu's entries in order, with a separator written as "-", so that its place is
        // checked too.
        auto items = [](QAction* menu) {
            QStringList out;
            for (QAction* a : menu->menu()->actions())
                out << (a->isSeparator() ? QStringLiteral("-") : a->text());
            return out;
        };
        QCOMPARE(items(bar[0]), QStringList({"&New", "-", "&Quit"}));
        QCOMPARE(items(bar[1]), QStringList({"&Easy", "&Normal", "&Hard"}));
        QCOMPARE(items(bar[2]), QStringList({"&How to play"}));
        QVERIFY(!g->mnuGame_Easy->isChecked());
        QVERIFY(g->mnuGame_Normal->isChecked());
        QVERIFY(!g->mnuGame_Hard->isChecked());
        // The actions must be findable by object name, since other tests pick their menu items
        // that way.
        QCOMPARE(g->findChild<QAction*>("mnuGame_Hard"), g->mnuGame_Hard);

        // The tiles: all different, 32x32 but for enemy picture 4, hidden.
        QList<ImageControl*> tiles{g->imgBoard, g->imgClick, g->imgEmpty,    g->imgUp,   g->imgDn,
                                   g->imgLf,    g->imgRt,    g->imgKestovar, g->imgBc10, g->imgBc11,
                                   g->imgBc12,  g->imgBc13,  g->imgBc14,     g->imgBc15};
        for (ImageControl* d : g->imgDragon)
            tiles << d;
        // The other tests recognise a tile by comparing pictures. Were two of them alike, a wrong
        // tile could pass for the right one, so each pair is compared once (j < i).
        for (int i = 0; i < tiles.size(); ++i) {
            QVERIFY(!tiles[i]->isVisible());
            QCOMPARE(tiles[i]->picture().size(), tiles[i] == g->imgDragon[4] ? QSize(32, 33) : QSize(32, 32));
            for (int j = 0; j < i; ++j)
                QVERIFY2(tiles[i]->picture() != tiles[j]->picture(),
                         qPrintable(tiles[i]->objectName() + " " + tiles[j]->objectName()));
        }
        // The first game is at level Normal.
        QCOMPARE(g->game().levelValue(), Normal);
        QCOMPARE(g->game().treasure(), Treasure);
    }

    void pressShowsPressedReleaseReveals_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
        QTest::newRow("middle") << Qt::MiddleButton;
    }
    void pressShowsPressedReleaseReveals() {
        QFETCH(Qt::MouseButton, button);
        frmGame* g = open();
        // Space 98 is row 8, column 2: three rows below the treasure and three columns left of it.
        // The queued 99 and 0 make its release show the up arrow.
        press(98, button);
        QCOMPARE(shown(98), g->imgClick->picture());
        // A press alone counts no try; the release does.
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("TRIES: 0"));
        m_random->queue({99, 0});
        release(98, button);
        QCOMPARE(shown(98), g->imgUp->picture());
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("TRIES: 1"));
        // What the board shows on screen, at the space's place.
        const QImage board = grabWidget(g->picBoard);
        // Space 98 starts at x = 2 + 64 = 66 and y = 2 + 256 = 258. QImage treats images of
        // different formats as unequal, hence the conversion before comparing.
        QCOMPARE(board.copy(2 + 32 * 2, 2 + 32 * 8, 32, 32),
                 g->imgUp->picture().convertToFormat(board.format()));
        // Pressing and releasing it again changes nothing.
        click(98, button);
        QCOMPARE(shown(98), g->imgUp->picture());
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("TRIES: 1"));
        // Both draws belong to the first release. The second click on the open space drew nothing.
        QCOMPARE(m_random->draws.size(), 2);
    }

    // The first release reveals the space and uses the single queued draw. The other button's
    // release then meets an open space and must neither count nor draw.
    void twoButtonsCountOneTry() {
        frmGame* g = open();
        m_random->queue({0});
        press(98, Qt::LeftButton);
        press(98, Qt::RightButton);
        release(98, Qt::LeftButton);
        release(98, Qt::RightButton);
        QCOMPARE(shown(98), g->imgEmpty->picture());
        QCOMPARE(g->game().tries(), 1);
    }

    void losing() {
        frmGame* g = open();
        m_random->queue({0});
        click(33);
        // Enemy 141 first gets picture 2. At the end the enemies are drawn anew in slot order,
        // giving 0, 1 and 3, so 141 finishes with picture 1.
        m_random->queue({2, 0, 1, 3}); // the enemy found, then each enemy at the end
        click(141);
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("GAME OVER!  YOU LOSE!  2 TRIES"));
        // A Colour keeps red in its lowest byte, so 0x008080FF is red FF, green 80, blue 80, as
        // the pixel check below confirms.
        QCOMPARE(g->Picture2->backColor(), Colour(0x008080FF));
        // The label ends at x = 6 + 285 = 291, so x = 300 shows bare background beside the text.
        QCOMPARE(grabWidget(g->Picture2).pixel(300, 10), qRgb(0xFF, 0x80, 0x80));
        QVERIFY(!g->picBoard->isEnabled());
        QCOMPARE(shown(Treasure), g->imgKestovar->picture());
        QCOMPARE(shown(140), g->imgDragon[0]->picture());
        QCOMPARE(shown(141), g->imgDragon[1]->picture());
        QCOMPARE(shown(142), g->imgDragon[3]->picture());
        QCOMPARE(g->Image1[142]->size(), QSize(32, 32));
        QCOMPARE(shown(33), g->imgEmpty->picture());
        // A bonus space not yet found stays hidden when the game ends, unlike the treasure and the
        // enemies.
        QCOMPARE(shown(131), g->imgBoard->picture());
        QCOMPARE(shownFault(), QString());
        // No space reacts any more.
        QSignalSpy requests(g, &frmGame::bonusCardTriggered);
        // One space of each kind: hidden, opened empty, hidden bonus and the shown treasure.
        for (int s : {0, 33, 131, Treasure}) {
            click(s);
            doubleClick(s);
        }
        QCOMPARE(g->game().tries(), 2);
        QCOMPARE(shown(0), g->imgBoard->picture());
        QVERIFY(requests.isEmpty());
        // Until "&New".
        g->mnuFile_New->trigger();
        QVERIFY(g->picBoard->isEnabled());
        QCOMPARE(g->Picture2->backColor(), Colour(0x00C0C0C0));
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("TRIES: 0"));
        for (int s = 0; s < Spaces; ++s)
            QCOMPARE(shown(s), g->imgBoard->picture());
        press(0);
        QCOMPARE(shown(0), g->imgClick->picture());
    }

    void enemyPictureFourIsTaller() {
        frmGame* g = open();
        // One draw for the enemy found and one for each of the three enemies at the end, all
        // picture 4.
        m_random->queue({4, 4, 4, 4});
        click(140);
        QCOMPARE(shown(140), g->imgDragon[4]->picture());
        QCOMPARE(g->Image1[140]->size(), QSize(32, 33));
        g->mnuFile_New->trigger();
        // The space grew by one pixel to fit the picture, and a new game has to bring it back to
        // 32.
        QCOMPARE(g->Image1[140]->size(), QSize(32, 32));
    }

    void winning_data() {
        QTest::addColumn<QList<int>>("before");
        QTest::addColumn<QList<int>>("requests");
        // Only a win on the very first try requests card 16. Any earlier click, even on a bonus
        // space, rules it out.
        QTest::newRow("first try") << QList<int>{} << QList<int>{16};
        QTest::newRow("second try") << QList<int>{33} << QList<int>{};
        QTest::newRow("after a bonus space") << QList<int>{131} << QList<int>{};
    }
    void winning() {
        QFETCH(QList<int>, before);
        QFETCH(QList<int>, requests);
        frmGame* g = open();
        QSignalSpy spy(g, &frmGame::bonusCardTriggered);
        for (int s : before)
            click(s);
        click(Treasure);
        QList<int> got;
        // The first argument of each signal is the card's number.
        for (const QList<QVariant>& args : spy)
            got << args.at(0).toInt();
        QCOMPARE(got, requests);
        const int tries = int(before.size()) + 1;
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("GAME OVER!  YOU WIN!  %1 TRIES").arg(tries));
        QCOMPARE(g->Picture2->backColor(), Colour(0x0072D392));
        QCOMPARE(grabWidget(g->Picture2).pixel(300, 10), qRgb(0x92, 0xD3, 0x72));
        QVERIFY(!g->picBoard->isEnabled());
        QCOMPARE(shown(Treasure), g->imgKestovar->picture());
        QCOMPARE(shownFault(), QString());
    }

    void doubleClickingBonusSpaces() {
        frmGame* g = open();
        QSignalSpy spy(g, &frmGame::bonusCardTriggered);
        // A hidden bonus space: the first click reveals the marker, the double-click offers its card.
        doubleClick(131);
        QCOMPARE(shown(131), g->imgBc11->picture());
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("TRIES: 1"));
        QCOMPARE(spy.size(), 1);
        QCOMPARE(spy.at(0).at(0).toInt(), 11);
        // The marker shown: each double-click offers the card again, no try is counted.
        doubleClick(131);
        QCOMPARE(spy.size(), 2);
        QCOMPARE(spy.at(1).at(0).toInt(), 11);
        QCOMPARE(g->game().tries(), 1);
        // Single clicks on the marker do nothing; the game goes on.
        click(131);
        QCOMPARE(spy.size(), 2);
        doubleClick(132);
        // The third request overall, at index 2: card 11 came twice before it.
        QCOMPARE(spy.at(2).at(0).toInt(), 12);
        QVERIFY(g->picBoard->isEnabled());
        // A hidden empty space double-clicked: one try, nothing offered; another button alike.
        m_random->queue({0, 0});
        doubleClick(33);
        doubleClick(34, Qt::RightButton);
        QCOMPARE(shown(33), g->imgEmpty->picture());
        QCOMPARE(shown(34), g->imgEmpty->picture());
        // The four tries are spaces 131, 132, 33 and 34, one each, however many clicks each
        // received.
        QCOMPARE(g->game().tries(), 4);
        QCOMPARE(spy.size(), 3);
        // A right double-click on a marker offers nothing.
        doubleClick(131, Qt::RightButton);
        QCOMPARE(spy.size(), 3);
        QCOMPARE(shownFault(), QString());
    }

    void quickClicksOnNeighbouringSpaces_data() {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void quickClicksOnNeighbouringSpaces() {
        // Two quick clicks close together on two spaces: the second press arrives as a double-click on the
        // second space. It is that space's press.
        QFETCH(Qt::MouseButton, button);
        frmGame* g = open();
        m_random->queue({0, 0});
        click(33, button);
        // This sends just the double-click event, with no release, so the space stays pressed
        // until release() below.
        QTest::mouseDClick(g->Image1[34], button);
        QCOMPARE(shown(34), g->imgClick->picture());
        release(34, button);
        QCOMPARE(shown(34), g->imgEmpty->picture());
        QCOMPARE(g->game().tries(), 2);
    }

    void levelChosenDuringAGame() {
        frmGame* g = open();
        m_random->queue({0});
        click(33);
        g->mnuGame_Hard->trigger();
        QCOMPARE(m_dialogs->messages.size(), 1);
        const MessageRecord m = m_dialogs->messages.at(0);
        QCOMPARE(m.text, QStringLiteral("This new level will take effect when you start a new game."));
        QCOMPARE(m.title, QStringLiteral("THE KESTOVAR QUEST"));
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(m.owner, g);
        // The check mark shows the level chosen for the next game, while levelValue() remains that
        // of the running one.
        QVERIFY(g->mnuGame_Hard->isChecked());
        QVERIFY(!g->mnuGame_Normal->isChecked());
        QVERIFY(!g->mnuGame_Easy->isChecked());
        // The running game is unchanged.
        QCOMPARE(g->game().levelValue(), Normal);
        QCOMPARE(shown(33), g->imgEmpty->picture());
        QCOMPARE(g->lblMessage->caption(), QStringLiteral("TRIES: 1"));
        doubleClick(132);
        QCOMPARE(shown(132), g->imgBc12->picture());
        // Choosing a level again shows the message again and moves the check mark.
        g->mnuGame_Easy->trigger();
        g->mnuGame_Hard->trigger();
        QCOMPARE(m_dialogs->messages.size(), 3);
        QVERIFY(g->mnuGame_Hard->isChecked());
        QVERIFY(!g->mnuGame_Easy->isChecked());
        // "&New" plays Hard: five enemies and three bonus spaces.
        m_random->queue({Treasure, 140, 141, 142, 143, 0, 131, 132, 133});
        g->mnuFile_New->trigger();
        QCOMPARE(g->game().levelValue(), Hard);
        for (int slot = 0; slot < EnemySlots; ++slot)
            QCOMPARE(g->game().enemy(slot), QList<int>({140, 141, 142, 143, 0}).at(slot));
        doubleClick(133);
        QCOMPARE(shown(133), g->imgBc15->picture());
        // Still the three messages from the menu choices: starting the new game shows none.
        QCOMPARE(m_dialogs->messages.size(), 3);
    }

    void howToPlay() {
        frmGame* g = open();
        g->mnuHelp_How->trigger();
        QCOMPARE(m_dialogs->messages.size(), 1);
        const MessageRecord m = m_dialogs->messages.at(0);
        QCOMPARE(m.text,
                 QStringLiteral("Click anywhere on the board. If you find an arrow, it points in the general "
                                "direction of the Kestovar; keep clicking. If you find an Enemy, the game is "
                                "over. If you find the Kestovar you win. Try to find it in as few clicks as "
                                "possible."));
        QCOMPARE(m.title, QStringLiteral("THE KESTOVAR QUEST [V1.0]"));
        QCOMPARE(m.buttons, MsgButtons::Ok);
        QCOMPARE(m.icon, MsgIcon::None);
        QCOMPARE(shownFault(), QString());
    }

    void messageWhileASpaceIsPressed_data() {
        QTest::addColumn<QString>("item");
        // Both items open a message box, one from the Help menu and one from the Game menu.
        QTest::newRow("help") << "mnuHelp_How";
        QTest::newRow("level") << "mnuGame_Easy";
    }
    void messageWhileASpaceIsPressed() {
        // The message box takes the mouse: the space's release never comes, and it is not left pressed.
        QFETCH(QString, item);
        frmGame* g = open();
        press(33);
        g->findChild<QAction*>(item)->trigger();
        QCOMPARE(shown(33), g->imgBoard->picture());
        // A late release must find nothing pressed, so it reveals no space and counts no try.
        release(33);
        QCOMPARE(shown(33), g->imgBoard->picture());
        QCOMPARE(g->game().tries(), 0);
        // The space is still playable: a complete click afterwards counts as usual.
        m_random->queue({0});
        click(33);
        QCOMPARE(shown(33), g->imgEmpty->picture());
        QCOMPARE(g->game().tries(), 1);
    }

    void newDuringAGame() {
        frmGame* g = open();
        click(131);
        // The press belongs to the old game. If it survived "&New", the release would open a space
        // in the new one.
        press(33);
        g->mnuFile_New->trigger();
        release(33);
        QCOMPARE(g->game().tries(), 0);
        for (int s = 0; s < Spaces; ++s)
            QCOMPARE(shown(s), g->imgBoard->picture());
        QCOMPARE(g->game().levelValue(), Normal);
    }

    void closing_data() {
        QTest::addColumn<bool>("quit");
        QTest::newRow("quit") << true;
        QTest::newRow("close") << false;
    }
    void closing() {
        QFETCH(bool, quit);
        frmGame* g = open();
        // Both ways out must report the closing exactly once.
        QSignalSpy closed(g, &frmGame::gameClosed);
        if (quit)
            g->mnuFile_Quit->trigger();
        else
            g->close();
        QCOMPARE(closed.size(), 1);
        // The window's deletion is deferred, so it is carried out here by hand. From then on g
        // dangles and only m_game may be looked at.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!m_game);
        // The next window starts a new game at level Normal.
        frmGame* again = open();
        QVERIFY(again->mnuGame_Normal->isChecked());
        QCOMPARE(again->game().levelValue(), Normal);
    }

    void anySequenceOfMouseEvents() {
        // Clicks, double-clicks, presses and releases with any button, menu choices in between, after wins
        // and losses too: every space always shows its tile, and no try is counted twice.
        frmGame* g = open();
        // Separate from m_random, so choosing the steps takes no draws from the game.
        UniformRandom steps(99);
        const Qt::MouseButton buttons[] = {Qt::LeftButton, Qt::LeftButton, Qt::RightButton, Qt::MiddleButton};
        int near = 60, games = 0;
        for (int step = 0; step < 3000; ++step) {
            // One step in three goes to any space; the others stay within two of the last one, so
            // that neighbours and repeats are common. With near at 1 and a draw of 0 the sum is
            // -1, which qBound raises to 0.
            const int space =
                steps.draw(3) == 0 ? steps.draw(Spaces) : qBound(0, near + steps.draw(5) - 2, Spaces - 1);
            near = space;
            const Qt::MouseButton button = buttons[steps.draw(4)];
            // Tries, tile and board state are read before the action, because the action changes
            // them.
            const int tries = g->game().tries();
            const Tile before = g->game().tile(space);
            const bool playing = g->game().boardEnabled();
            const int action = steps.draw(100);
            if (action < 55) {
                click(space, button);
                // A space left pressed by an earlier lone press counts too, since this click's
                // release opens it.
                const bool counts = playing && (before == Tile::Hidden || before == Tile::Pressed);
                QCOMPARE(g->game().tries(), tries + (counts ? 1 : 0));
            } else if (action < 75) {
                doubleClick(space, button);
                // Only an upper limit: a double-click on an open space or a finished board counts
                // nothing.
                QVERIFY(g->game().tries() <= tries + 1);
            } else if (action < 85) {
                press(space, button);
            } else if (action < 92) {
                release(space, button);
            } else if (action < 95) {
                g->findChild<QAction*>(
                     std::array{"mnuGame_Easy", "mnuGame_Normal", "mnuGame_Hard"}[steps.draw(3)])
                    ->trigger();
            } else if (action < 97) {
                g->mnuHelp_How->trigger();
            } else {
                // Counts games that had ended, so it must look before "&New" enables the board
                // again.
                games += !g->game().boardEnabled();
                g->mnuFile_New->trigger();
            }
            const QString fault = shownFault();
            QVERIFY2(fault.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(step).arg(fault)));
            int pressed = 0;
            for (int s = 0; s < Spaces; ++s)
                pressed += g->game().tile(s) == Tile::Pressed;
            // Pressing a second space must not leave the first one pressed as well.
            QVERIFY(pressed <= 1);
        }
        // Makes sure that the run really reached finished games; without this the checks on a
        // disabled board might never have been exercised.
        QVERIFY(games > 3);
    }
};

// Creates the application object and runs the private slots. The moc include after it is needed
// because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestGame)
#include "tst_game.moc"
