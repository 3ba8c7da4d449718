/*
 * Builds the game's window and keeps it in step with m_game, which holds the state of play. A
 * mouse event on a space goes to m_game with the space's index, and showBoard then carries the
 * resulting tiles, message and status colour to the screen. The tile pictures lie in hidden
 * controls that the constructor fills before it draws the first game, since tilePicture reads them
 * from there. Closing, ending the program and bonus cards are only announced by signals; their
 * receivers decide what follows.
 */
#include "game/frmgame.h"

#include "controls/controls.h"
#include "controls/dialogs.h"
#include "controls/keyboardcommands.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "shell/editorwindow.h"

#include <QAction>
#include <QActionGroup>
#include <QCloseEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>

namespace kvr {

using game::Tile;

namespace {

const QString Caption = QStringLiteral("THE KESTOVAR QUEST [V1.0]");
const QString LevelTitle = QStringLiteral("THE KESTOVAR QUEST");
const QString LevelMessage = QStringLiteral("This new level will take effect when you start a new game.");
const QString HelpMessage = QStringLiteral(
    "Click anywhere on the board. If you find an arrow, it points in the general direction of the Kestovar; "
    "keep clicking. If you find an Enemy, the game is over. If you find the Kestovar you win. Try to find it "
    "in "
    "as few clicks as possible.");

// The board's 12 spaces of 32 pixels take 384 of the 388. The height ends with the status bar: its
// top at 392 plus its 21 pixels gives 413.
constexpr int ClientWidth = 388;
constexpr int ClientHeight = 413;
constexpr int SpaceSize = 32;

} // namespace

// m_clockRandom is declared before m_game, so it exists when m_game's initialiser dereferences it
// and is destroyed after m_game. Keep that order in the header. It stays null when the caller
// passes a source.
frmGame::frmGame(RandomSource* random)
    : QMainWindow(nullptr),
      m_clockRandom(random ? nullptr : std::make_unique<UniformRandom>(UniformRandom::clockSeed())),
      m_game(random ? *random : *m_clockRandom) {
    setObjectName(QStringLiteral("frmGame"));
    // Closing deletes the window, so it must be created with new, and a pointer to it must not be
    // used after it has closed.
    setAttribute(Qt::WA_DeleteOnClose);

    // Menus
    QMenu* file = menuBar()->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    mnuFile_New = file->addAction(QStringLiteral("&New"), this, &frmGame::mnuFile_New_Click);
    mnuFile_New->setObjectName(QStringLiteral("mnuFile_New"));
    file->addSeparator();
    mnuFile_Quit = file->addAction(QStringLiteral("&Quit"), this, &frmGame::mnuFile_Quit_Click);
    mnuFile_Quit->setObjectName(QStringLiteral("mnuFile_Quit"));

    QMenu* level = menuBar()->addMenu(QStringLiteral("&Game"));
    level->setObjectName(QStringLiteral("mnuGame"));
    mnuGame_Easy = level->addAction(QStringLiteral("&Easy"), this, &frmGame::mnuGame_Easy_Click);
    mnuGame_Easy->setObjectName(QStringLiteral("mnuGame_Easy"));
    mnuGame_Normal = level->addAction(QStringLiteral("&Normal"), this, &frmGame::mnuGame_Normal_Click);
    mnuGame_Normal->setObjectName(QStringLiteral("mnuGame_Normal"));
    mnuGame_Hard = level->addAction(QStringLiteral("&Hard"), this, &frmGame::mnuGame_Hard_Click);
    mnuGame_Hard->setObjectName(QStringLiteral("mnuGame_Hard"));
    // The group is exclusive by default, so checking one level clears the others.
    auto* levels = new QActionGroup(this);
    for (QAction* item : {mnuGame_Easy, mnuGame_Normal, mnuGame_Hard}) {
        item->setCheckable(true);
        levels->addAction(item);
    }
    // Only sets the mark. setChecked does not emit triggered, so chooseLevel does not run and no
    // message box opens while the window is being built.
    mnuGame_Normal->setChecked(true);

    QMenu* help = menuBar()->addMenu(QStringLiteral("&Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    mnuHelp_How = help->addAction(QStringLiteral("&How to play"), this, &frmGame::mnuHelp_How_Click);
    mnuHelp_How->setObjectName(QStringLiteral("mnuHelp_How"));

    // Ctrl+W and Escape close the game as its close box does (the menu comes back); Ctrl+Q ends the program
    // as it does in the editors.
    addKeyboardCommand(this, standardKeys(QKeySequence::Close, {Qt::CTRL | Qt::Key_W, Qt::Key_Escape}),
                       [this] { close(); });
    addKeyboardCommand(this, standardKeys(QKeySequence::Quit, {Qt::CTRL | Qt::Key_Q}),
                       [this] { emit programEndRequested(); });

    // The inner area below the menu bar.
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    // The menu bar takes its height from the window, not from the client area, so it is added
    // here. The menus are filled by now, so the size hint takes them into account.
    setUpFixedWindow(this, Caption, ClientWidth, ClientHeight + menuBar()->sizeHint().height());
    QPalette pal = palette();
    // This colour shows in the 4-pixel strip between the board, which ends at 388, and the status
    // bar, which starts at 392. showBoard leaves it alone when the status colour changes.
    pal.setColor(QPalette::Window, toQColor(game::StatusPlaying));
    setPalette(pal);

    // The tiles
    auto tileControl = [client](const QString& name, const QString& art) {
        auto* c = new ImageControl(client);
        c->setObjectName(name);
        c->setPicture(resources::art(art));
        c->hide();
        return c;
    };
    // The header gives these pointers no initial value, so each must be set before the first
    // showBoard, which reads pictures through them.
    imgBoard = tileControl(QStringLiteral("imgBoard"), QStringLiteral("game/board"));
    imgClick = tileControl(QStringLiteral("imgClick"), QStringLiteral("game/click"));
    imgEmpty = tileControl(QStringLiteral("imgEmpty"), QStringLiteral("game/empty"));
    imgUp = tileControl(QStringLiteral("imgUp"), QStringLiteral("game/up"));
    imgDn = tileControl(QStringLiteral("imgDn"), QStringLiteral("game/down"));
    imgLf = tileControl(QStringLiteral("imgLf"), QStringLiteral("game/left"));
    imgRt = tileControl(QStringLiteral("imgRt"), QStringLiteral("game/right"));
    imgKestovar = tileControl(QStringLiteral("imgKestovar"), QStringLiteral("game/kestovar"));
    // The index k must match the number game::dragonPicture gives for a tile, since tilePicture
    // uses that number to pick the control.
    for (int k = 0; k < game::EnemyPictures; ++k)
        imgDragon[k] =
            tileControl(QStringLiteral("imgDragon(%1)").arg(k), QStringLiteral("game/dragon%1").arg(k));
    imgBc10 = tileControl(QStringLiteral("imgBc10"), QStringLiteral("game/bc10"));
    imgBc11 = tileControl(QStringLiteral("imgBc11"), QStringLiteral("game/bc11"));
    imgBc12 = tileControl(QStringLiteral("imgBc12"), QStringLiteral("game/bc12"));
    imgBc13 = tileControl(QStringLiteral("imgBc13"), QStringLiteral("game/bc13"));
    imgBc14 = tileControl(QStringLiteral("imgBc14"), QStringLiteral("game/bc14"));
    imgBc15 = tileControl(QStringLiteral("imgBc15"), QStringLiteral("game/bc15"));

    // The board and its spaces
    picBoard = new PictureBox(client);
    picBoard->setObjectName(QStringLiteral("picBoard"));
    picBoard->setBorder(PictureBox::Border::Sunken);
    picBoard->setBackColor(game::StatusPlaying);
    picBoard->setGeometry(0, 0, 388, 388);
    for (int i = 0; i < game::Spaces; ++i) {
        auto* space = new ImageControl(picBoard);
        space->setObjectName(QStringLiteral("Image1(%1)").arg(i));
        space->move(SpaceSize * game::column(i), SpaceSize * game::row(i));
        space->installEventFilter(this);
        // The index is captured by value, so each space keeps reporting its own number after the
        // loop has moved on.
        connect(space, &ImageControl::mouseDown, this, [this, i] { Image1_MouseDown(i); });
        connect(space, &ImageControl::mouseUp, this, [this, i] { Image1_MouseUp(i); });
        connect(space, &ImageControl::doubleClicked, this, [this, i] { Image1_DblClick(i); });
        Image1[i] = space;
    }

    // The status bar
    Picture2 = new PictureBox(client);
    Picture2->setObjectName(QStringLiteral("Picture2"));
    Picture2->setBorder(PictureBox::Border::Sunken);
    Picture2->setBackColor(game::StatusPlaying);
    Picture2->setGeometry(0, 392, 389, 21);
    lblMessage = new Label(Picture2);
    lblMessage->setObjectName(QStringLiteral("lblMessage"));
    lblMessage->setLabelFont(makeFont(QStringLiteral("Arial"), 9.75, true));
    lblMessage->setTransparent(true);
    lblMessage->setGeometry(4, 0, 285, 13);
    lblMessage->setCaption(QStringLiteral("TRIES: 0"));

    // Load: the first game, at level Normal.
    centreOnScreen(this);
    m_game.RandomizeSpace();
    m_game.ResetBoard();
    // m_anyShown is still false here, so this first call sets the picture of every space.
    showBoard();
}

frmGame::~frmGame() = default;

// Tries the enemy pictures first, where a negative number means no enemy, then the bonus markers
// 10 to 15, then the tiles with a picture of their own. Whatever is left gets the plain board
// picture, so a new Tile value without a case here looks like an untouched space.
QImage frmGame::tilePicture(Tile tile) const {
    if (const int k = game::dragonPicture(tile); k >= 0)
        return imgDragon[k]->picture();
    switch (game::bonusCardOf(tile)) {
    case 10:
        return imgBc10->picture();
    case 11:
        return imgBc11->picture();
    case 12:
        return imgBc12->picture();
    case 13:
        return imgBc13->picture();
    case 14:
        return imgBc14->picture();
    case 15:
        return imgBc15->picture();
    default:
        break;
    }
    switch (tile) {
    case Tile::Pressed:
        return imgClick->picture();
    case Tile::Empty:
        return imgEmpty->picture();
    case Tile::Up:
        return imgUp->picture();
    case Tile::Down:
        return imgDn->picture();
    case Tile::Left:
        return imgLf->picture();
    case Tile::Right:
        return imgRt->picture();
    case Tile::Kestovar:
        return imgKestovar->picture();
    default:
        return imgBoard->picture();
    }
}

// Call this after each change to m_game that should be seen; nothing else updates the spaces.
void frmGame::showBoard() {
    for (int i = 0; i < game::Spaces; ++i) {
        const Tile t = m_game.tile(i);
        // m_shown remembers what each space last displayed, so one click usually sets few
        // pictures. The flag is needed because m_shown starts out zero-filled: a first tile with
        // that same value would otherwise be skipped and its space left without a picture.
        if (m_anyShown && m_shown[i] == t)
            continue;
        Image1[i]->setPicture(tilePicture(t));
        m_shown[i] = t;
    }
    m_anyShown = true;
    lblMessage->setCaption(m_game.message());
    if (Picture2->backColor() != m_game.statusColour())
        Picture2->setBackColor(m_game.statusColour());
    // Qt disables child widgets together with their parent, so this one call covers every space.
    picBoard->setEnabled(m_game.boardEnabled());
}

// ---------------------------------------------------------------------------------------- operations

void frmGame::ShowSpaces() {
    m_game.ShowSpaces();
    showBoard();
}

void frmGame::ChangeLevel() {
    showMessage(LevelMessage, LevelTitle);
}

void frmGame::showMessage(const QString& text, const QString& title) {
    m_game.cancelPress();
    // Redraws before the box opens, so that the cancelled press is not left on screen while the
    // box waits for its answer.
    showBoard();
    dialogs().message(this, text, title, MsgButtons::Ok, MsgIcon::None);
}

// ------------------------------------------------------------------------------------------- events

void frmGame::mnuFile_New_Click() {
    m_game.New();
    showBoard();
}

void frmGame::mnuFile_Quit_Click() {
    // Goes through closeEvent, so gameClosed is emitted just as for the close box.
    close();
}

// Stores the level as pending, moves the mark, and shows the message last, so the menu is already
// right while the box is open.
void frmGame::chooseLevel(QAction* item, int levelValue) {
    m_game.setPendingLevel(levelValue);
    // Sets all three marks itself, so the result does not depend on how the item was chosen.
    // setChecked emits no triggered signal, so this does not call back into the level slots.
    for (QAction* a : {mnuGame_Easy, mnuGame_Normal, mnuGame_Hard})
        a->setChecked(a == item);
    ChangeLevel();
}

void frmGame::mnuGame_Easy_Click() {
    chooseLevel(mnuGame_Easy, game::Easy);
}
void frmGame::mnuGame_Normal_Click() {
    chooseLevel(mnuGame_Normal, game::Normal);
}
void frmGame::mnuGame_Hard_Click() {
    chooseLevel(mnuGame_Hard, game::Hard);
}

void frmGame::mnuHelp_How_Click() {
    showMessage(HelpMessage, Caption);
}

void frmGame::Image1_MouseDown(int Index) {
    m_game.mouseDown(Index);
    showBoard();
}

void frmGame::Image1_MouseUp(int Index) {
    const game::Release release = m_game.mouseUp(Index);
    // A release that does not count as a try leaves the screen as the press last drew it.
    if (!release.countedTry())
        return;
    showBoard();
    // Last: the bonus card may close this window.
    if (release.bonusCard)
        emit bonusCardTriggered(release.bonusCard);
}

void frmGame::Image1_DblClick(int Index) {
    // A card number of 0 means that no marker is shown there. With a marker, the double-click only
    // fires the card and is not passed on as a press; the return touches no member, as the
    // receiver may have closed the window.
    if (const int card = m_game.bonusCardShownAt(Index)) {
        emit bonusCardTriggered(card);
        return;
    }
    // The second press of two quick clicks on neighbouring spaces arrives as a double-click on the second
    // space, which its first press never reached: it is that space's press.
    Image1_MouseDown(Index);
}

bool frmGame::eventFilter(QObject* watched, QEvent* event) {
    // A space reports only left double-clicks; the second press of two quick clicks with another button is
    // an ordinary press.
    if (event->type() == QEvent::MouseButtonDblClick &&
        static_cast<QMouseEvent*>(event)->button() != Qt::LeftButton)
        for (int i = 0; i < game::Spaces; ++i)
            if (Image1[i] == watched)
                Image1_MouseDown(i);
    // The filter only watches: the event still goes on to the space. Left double-clicks are left
    // out above because they already arrive through doubleClicked and would otherwise be handled
    // twice.
    return QMainWindow::eventFilter(watched, event);
}

// Quit, Ctrl+W, Escape and the close box all end here. Qt deletes the window later, from the event
// loop, so a directly connected receiver of gameClosed can still use it.
void frmGame::closeEvent(QCloseEvent* event) {
    event->accept();
    emit gameClosed();
}

} // namespace kvr
