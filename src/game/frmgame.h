#pragma once
// "THE KESTOVAR QUEST": the treasure-hunt game's window. A board of 12 by 12 spaces over a status bar, with
// the menus File (New, Quit), Game (the three levels) and Help. The rules live in kvr::game::Quest; this
// window draws each space's tile and the status bar and hands the spaces' mouse events to it.
#include "game/quest.h"
#include "platform/random.h"

#include <QMainWindow>

#include <array>
#include <memory>

class QAction;

namespace kvr {
class ImageControl;
class Label;
class PictureBox;
} // namespace kvr

class frmGame : public QMainWindow {
    Q_OBJECT
public:
    // Without a random source of its own the game draws from a generator seeded from the clock. The source
    // is not owned and must outlive the window. Creating the window places the first game at level Normal.
    explicit frmGame(kvr::RandomSource* random = nullptr);
    ~frmGame() override;

    // The operations of the game, each on the game and then on the board shown.
    void ResetBoard();
    void RandomizeSpace();
    void SetBonusCards();
    void FindBonusCard(int CurSpc);
    void FindKestovar(int CurSpc);
    void FindDragon(int CurSpc);
    void GetDirection(int CurSpc);
    void ShowSpaces();
    // The message that a level chosen now takes effect with the next game.
    void ChangeLevel();

    const kvr::game::Quest& game() const { return m_game; }
    // The picture of a tile, as the hidden tile controls hold it.
    QImage tilePicture(kvr::game::Tile tile) const;

    QAction* mnuFile_New;
    QAction* mnuFile_Quit;
    QAction* mnuGame_Easy;
    QAction* mnuGame_Normal;
    QAction* mnuGame_Hard;
    QAction* mnuHelp_How;

    kvr::PictureBox* picBoard;
    std::array<kvr::ImageControl*, kvr::game::Spaces> Image1{};
    kvr::PictureBox* Picture2;
    kvr::Label* lblMessage;

    // The tiles, in hidden image controls.
    kvr::ImageControl* imgBoard;
    kvr::ImageControl* imgClick;
    kvr::ImageControl* imgEmpty;
    kvr::ImageControl* imgUp;
    kvr::ImageControl* imgDn;
    kvr::ImageControl* imgLf;
    kvr::ImageControl* imgRt;
    kvr::ImageControl* imgKestovar;
    std::array<kvr::ImageControl*, kvr::game::EnemyPictures> imgDragon{};
    kvr::ImageControl* imgBc10;
    kvr::ImageControl* imgBc11;
    kvr::ImageControl* imgBc12;
    kvr::ImageControl* imgBc13;
    kvr::ImageControl* imgBc14;
    kvr::ImageControl* imgBc15;

signals:
    // A hidden bonus card was found: a double-click on its marker (10 to 15) or the treasure found with the
    // first try (16).
    void bonusCardRequested(int number);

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

    std::unique_ptr<kvr::UniformRandom> m_clockRandom;
    kvr::game::Quest m_game;
    std::array<kvr::game::Tile, kvr::game::Spaces> m_shown{};
    bool m_anyShown = false;
};
