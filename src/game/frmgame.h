#pragma once
// "THE KESTOVAR QUEST": the treasure-hunt game's window. A board of 12 by 12 spaces over a status bar, with
// the menus File (New, Quit), Game (the three levels) and Help. The rules live in game::Quest; this
// window draws each space's tile and the status bar and hands the spaces' mouse events to it.
#include "core/platform/system/random.h"
#include "core/rules/quest.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;

namespace kvr {

class ImageControl;
class Label;
class PictureBox;

class frmGame : public QMainWindow {
    Q_OBJECT
public:
    // Without a random source of its own the game draws from a generator seeded from the clock. The source
    // is not owned and must outlive the window. Creating the window places the first game at level Normal.
    explicit frmGame(RandomSource* random = nullptr);
    ~frmGame() override;

    // Reveals the treasure and every enemy (the end of a game); the other operations of the game are those
    // of game(), which the window's events run.
    void ShowSpaces();
    // The message that a level chosen now takes effect with the next game.
    void ChangeLevel();

    const game::Quest& game() const { return m_game; }
    // The picture of a tile, as the hidden tile controls hold it.
    QImage tilePicture(game::Tile tile) const;

    QAction* mnuFile_New;
    QAction* mnuFile_Quit;
    QAction* mnuGame_Easy;
    QAction* mnuGame_Normal;
    QAction* mnuGame_Hard;
    QAction* mnuHelp_How;

    PictureBox* picBoard;
    std::array<ImageControl*, game::Spaces> Image1{};
    PictureBox* Picture2;
    Label* lblMessage;

    // The tiles, in hidden image controls.
    ImageControl* imgBoard;
    ImageControl* imgClick;
    ImageControl* imgEmpty;
    ImageControl* imgUp;
    ImageControl* imgDn;
    ImageControl* imgLf;
    ImageControl* imgRt;
    ImageControl* imgKestovar;
    std::array<ImageControl*, game::EnemyPictures> imgDragon{};
    ImageControl* imgBc10;
    ImageControl* imgBc11;
    ImageControl* imgBc12;
    ImageControl* imgBc13;
    ImageControl* imgBc14;
    ImageControl* imgBc15;

signals:
    // The user closed the game or chose "&Quit" (the menu is to show again).
    void gameClosed();
    // Ctrl+Q: the program is to end, as closing the menu ends it.
    void programEndRequested();
    // A hidden bonus card trigger of the game fired: a double-click on a marker (cards 10 to 15) or the
    // treasure found with the first try (card 16).
    void bonusCardTriggered(int number);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void mnuFile_New_Click();
    void mnuFile_Quit_Click();
    void mnuGame_Easy_Click();
    void mnuGame_Normal_Click();
    void mnuGame_Hard_Click();
    void mnuHelp_How_Click();

private:
    void Image1_MouseDown(int Index);
    void Image1_MouseUp(int Index);
    void Image1_DblClick(int Index);
    void chooseLevel(QAction* item, int levelValue);
    // Shows every space's tile, the status bar and whether the board takes clicks.
    void showBoard();
    // A message box of the game, OK only; a space left pressed is hidden again first, since the box takes
    // the mouse and its release.
    void showMessage(const QString& text, const QString& title);

    std::unique_ptr<UniformRandom> m_clockRandom;
    game::Quest m_game;
    std::array<game::Tile, game::Spaces> m_shown{};
    bool m_anyShown = false;
};

} // namespace kvr
