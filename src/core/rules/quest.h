#pragma once
// The rules of "THE KESTOVAR QUEST", without a window: a board of 12 by 12 hidden spaces, one of which hides
// the treasure (the Kestovar), some enemies and some bonus card markers. Every space shows one tile; the
// window only draws the tile of each space and the status line, and hands its mouse events here.
//
// Space i lies in row i / 12 and column i % 12 (row 0 at the top, column 0 at the left).
#include "core/platform/drawing/colour.h"

#include <QString>

#include <array>

namespace kvr {
class RandomSource;
}

namespace kvr::game {

constexpr int Rows = 12;
constexpr int Columns = 12;
constexpr int Spaces = Rows * Columns;
constexpr int EnemySlots = 5;
constexpr int BonusSlots = 3;
constexpr int EmptySlot = 255; // a slot that the active level does not use
constexpr int EnemyPictures = 6;

// Level values: an empty space shows an arrow when a draw from 0..99 is above the value.
constexpr int Easy = 25;
constexpr int Normal = 50;
constexpr int Hard = 90;

// Number of enemies and of bonus spaces a level places (Easy 1 and 1, Normal 3 and 2, Hard 5 and 3).
int enemyCount(int levelValue);
int bonusCount(int levelValue);
// The bonus card whose marker bonus slot `slot` shows on a level: Easy 10; Normal 11, 12; Hard 13, 14, 15.
int bonusCardOfSlot(int levelValue, int slot);

constexpr int row(int space) {
    return space / Columns;
}
constexpr int column(int space) {
    return space % Columns;
}

// What a space shows.
enum class Tile {
    Hidden,
    Pressed,
    Empty,
    Up,
    Down,
    Left,
    Right,
    Kestovar,
    Dragon0, // Dragon0 + k: enemy picture k (0..5)
    Dragon1,
    Dragon2,
    Dragon3,
    Dragon4,
    Dragon5,
    Bonus10, // Bonus10 + (n - 10): the marker of bonus card n (10..15)
    Bonus11,
    Bonus12,
    Bonus13,
    Bonus14,
    Bonus15,
};
constexpr Tile dragonTile(int picture) {
    return Tile(int(Tile::Dragon0) + picture);
}
constexpr Tile bonusTile(int card) {
    return Tile(int(Tile::Bonus10) + card - 10);
}
// The enemy picture (0..5) of a tile, or -1.
int dragonPicture(Tile t);
// The bonus card (10..15) whose marker a tile is, or 0.
int bonusCardOf(Tile t);
bool isArrow(Tile t);

enum class Phase { Playing, Won, Lost };

// What releasing the mouse over a space did.
struct Release {
    enum class Result { Nothing, Revealed, Bonus, Won, Lost };
    Result result = Result::Nothing;
    // A bonus card the release triggers (16 for the treasure found with the first try), or 0.
    int bonusCard = 0;
    bool countedTry() const { return result != Result::Nothing; }
};

// The status bar while playing (grey), after a win (green) and after a loss (light red).
constexpr Colour StatusPlaying = 0x00C0C0C0;
constexpr Colour StatusWon = 0x0072D392;
constexpr Colour StatusLost = 0x008080FF;

class Quest {
public:
    // The source is not owned and must outlive the game. A new quest is at level Normal with both level
    // values 50 and nothing placed: call New (or RandomizeSpace and ResetBoard) to start a game.
    explicit Quest(RandomSource& random);

    // --- the operations of the game
    // Every space hidden, no tries, "TRIES: 0"; the pending level value becomes the active one.
    void ResetBoard();
    // Places the treasure and the enemies for the active level, then the bonus spaces (SetBonusCards).
    void RandomizeSpace();
    // Places the bonus spaces for the active level, apart from the treasure, the enemies and each other.
    void SetBonusCards();
    // Each shows the tile of its role on the space when the space holds that role and sets its flag.
    void FindBonusCard(int CurSpc);
    void FindKestovar(int CurSpc);
    void FindDragon(int CurSpc); // draws the enemy picture
    // Shows an arrow toward the treasure or the empty tile on a space that is not the treasure.
    void GetDirection(int CurSpc);
    // The end of a game: the treasure and every enemy shown (each enemy picture drawn anew).
    void ShowSpaces();

    // --- a game from the user's side
    // "&New": a new board at the pending level, the board playable again and the status bar grey.
    void New();
    // A level chosen from the menu: it takes effect at the next New (or ResetBoard).
    void setPendingLevel(int levelValue);
    // Mouse down with any button: a hidden space shows itself pressed (a space left pressed elsewhere, whose
    // release never came, is hidden again first).
    void mouseDown(int space);
    // Mouse up: a pressed space is revealed and counts one try; any other space does nothing.
    Release mouseUp(int space);
    // A pressed space whose release will not come (a message box took the mouse) is hidden again.
    void cancelPress();
    // The bonus card whose marker the space shows (10..15), or 0: what a double-click on it triggers.
    int bonusCardShownAt(int space) const;

    // --- state
    Tile tile(int space) const { return m_tiles.at(space); }
    const std::array<Tile, Spaces>& tiles() const { return m_tiles; }
    int treasure() const { return m_treasure; }
    int enemy(int slot) const { return m_enemies.at(slot); }
    int bonus(int slot) const { return m_bonus.at(slot); }
    int levelValue() const { return m_level; }
    int pendingLevelValue() const { return m_pendingLevel; }
    int tries() const { return m_tries; }
    Phase phase() const { return m_phase; }
    bool boardEnabled() const { return m_phase == Phase::Playing; }
    // The status line and its colour.
    QString message() const { return m_message; }
    Colour statusColour() const;

private:
    bool valid(int space) const { return space >= 0 && space < Spaces; }
    bool taken(int space, int enemiesPlaced, int bonusPlaced) const;
    int drawFreeSpace(int enemiesPlaced, int bonusPlaced);
    void endGame(Phase phase, const QString& text);

    RandomSource& m_random;
    std::array<Tile, Spaces> m_tiles{};
    int m_treasure = 0;
    std::array<int, EnemySlots> m_enemies{EmptySlot, EmptySlot, EmptySlot, EmptySlot, EmptySlot};
    std::array<int, BonusSlots> m_bonus{EmptySlot, EmptySlot, EmptySlot};
    int m_level = Normal;
    int m_pendingLevel = Normal;
    int m_tries = 0;    // at most one per space: it cannot leave the 16-bit range
    int m_pressed = -1; // the space that shows itself pressed, or -1
    bool m_treasureFound = false;
    bool m_enemyFound = false;
    bool m_bonusFound = false;
    Phase m_phase = Phase::Playing;
    QString m_message;
};

} // namespace kvr::game
