#include "core/rules/quest.h"

#include "core/platform/system/random.h"

namespace kvr::game {

int enemyCount(int levelValue) {
    switch (levelValue) {
    case Easy:
        return 1;
    case Hard:
        return 5;
    default:
        return 3;
    }
}

int bonusCount(int levelValue) {
    switch (levelValue) {
    case Easy:
        return 1;
    case Hard:
        return 3;
    default:
        return 2;
    }
}

int bonusCardOfSlot(int levelValue, int slot) {
    if (slot < 0 || slot >= bonusCount(levelValue))
        return 0;
    switch (levelValue) {
    case Easy:
        return 10;
    case Hard:
        return 13 + slot;
    default:
        return 11 + slot;
    }
}

int dragonPicture(Tile t) {
    const int k = int(t) - int(Tile::Dragon0);
    return k >= 0 && k < EnemyPictures ? k : -1;
}

int bonusCardOf(Tile t) {
    const int k = int(t) - int(Tile::Bonus10);
    return k >= 0 && k < 6 ? 10 + k : 0;
}

bool isArrow(Tile t) {
    return t == Tile::Up || t == Tile::Down || t == Tile::Left || t == Tile::Right;
}

namespace {
QString triesText(int tries) {
    return QStringLiteral("TRIES: ") + QString::number(tries);
}
} // namespace

Quest::Quest(RandomSource& random) : m_random(random) {
    m_tiles.fill(Tile::Hidden);
    m_message = triesText(0);
}

void Quest::ResetBoard() {
    m_tiles.fill(Tile::Hidden);
    m_pressed = -1;
    m_tries = 0;
    m_message = triesText(0);
    m_level = m_pendingLevel;
}

bool Quest::taken(int space, int enemiesPlaced, int bonusPlaced) const {
    if (space == m_treasure)
        return true;
    for (int i = 0; i < enemiesPlaced; ++i)
        if (m_enemies[i] == space)
            return true;
    for (int i = 0; i < bonusPlaced; ++i)
        if (m_bonus[i] == space)
            return true;
    return false;
}

int Quest::drawFreeSpace(int enemiesPlaced, int bonusPlaced) {
    // Drawn again and again until the space is apart from the pieces placed before.
    int space;
    do
        space = m_random.draw(Spaces);
    while (taken(space, enemiesPlaced, bonusPlaced));
    return space;
}

void Quest::RandomizeSpace() {
    m_treasure = m_random.draw(Spaces);
    for (int slot = 0; slot < EnemySlots; ++slot)
        m_enemies[slot] = slot < enemyCount(m_level) ? drawFreeSpace(slot, 0) : EmptySlot;
    SetBonusCards();
}

void Quest::SetBonusCards() {
    for (int slot = 0; slot < BonusSlots; ++slot)
        m_bonus[slot] = slot < bonusCount(m_level) ? drawFreeSpace(enemyCount(m_level), slot) : EmptySlot;
}

void Quest::FindBonusCard(int CurSpc) {
    if (!valid(CurSpc))
        return;
    for (int slot = 0; slot < BonusSlots; ++slot) {
        if (m_bonus[slot] != CurSpc)
            continue;
        m_tiles[CurSpc] = bonusTile(bonusCardOfSlot(m_level, slot));
        m_bonusFound = true;
        return;
    }
}

void Quest::FindKestovar(int CurSpc) {
    if (!valid(CurSpc) || CurSpc != m_treasure)
        return;
    m_tiles[CurSpc] = Tile::Kestovar;
    m_treasureFound = true;
}

void Quest::FindDragon(int CurSpc) {
    if (!valid(CurSpc))
        return;
    for (int slot = 0; slot < EnemySlots; ++slot) {
        if (m_enemies[slot] != CurSpc)
            continue;
        m_tiles[CurSpc] = dragonTile(m_random.draw(EnemyPictures));
        m_enemyFound = true;
        return;
    }
}

void Quest::GetDirection(int CurSpc) {
    // The treasure's own space has no direction to show.
    if (!valid(CurSpc) || CurSpc == m_treasure)
        return;
    if (m_random.draw(100) <= m_level) {
        m_tiles[CurSpc] = Tile::Empty;
        return;
    }
    const bool verticalFirst = m_random.draw(100) % 2 == 0;
    const int r = row(CurSpc), c = column(CurSpc);
    const int tr = row(m_treasure), tc = column(m_treasure);
    const Tile vertical = r > tr ? Tile::Up : Tile::Down;
    const Tile horizontal = c > tc ? Tile::Left : Tile::Right;
    // The axis tried first decides unless the space shares that row or column with the treasure.
    if (verticalFirst)
        m_tiles[CurSpc] = r != tr ? vertical : horizontal;
    else
        m_tiles[CurSpc] = c != tc ? horizontal : vertical;
}

void Quest::ShowSpaces() {
    m_tiles[m_treasure] = Tile::Kestovar;
    for (int space : m_enemies)
        if (space != EmptySlot)
            m_tiles[space] = dragonTile(m_random.draw(EnemyPictures));
}

void Quest::New() {
    ResetBoard();
    RandomizeSpace();
    m_phase = Phase::Playing;
}

void Quest::setPendingLevel(int levelValue) {
    if (levelValue == Easy || levelValue == Normal || levelValue == Hard)
        m_pendingLevel = levelValue;
}

void Quest::mouseDown(int space) {
    if (m_phase != Phase::Playing || !valid(space))
        return;
    if (m_pressed != space)
        cancelPress();
    if (m_tiles[space] == Tile::Hidden) {
        m_tiles[space] = Tile::Pressed;
        m_pressed = space;
    }
}

void Quest::cancelPress() {
    if (valid(m_pressed) && m_tiles[m_pressed] == Tile::Pressed)
        m_tiles[m_pressed] = Tile::Hidden;
    m_pressed = -1;
}

Release Quest::mouseUp(int space) {
    Release release;
    if (m_phase != Phase::Playing || !valid(space) || m_tiles[space] != Tile::Pressed)
        return release;
    m_pressed = -1;
    ++m_tries;
    m_message = triesText(m_tries);
    FindBonusCard(space);
    FindKestovar(space);
    FindDragon(space);
    if (m_bonusFound) {
        m_bonusFound = false;
        release.result = Release::Result::Bonus;
    } else if (m_treasureFound) {
        endGame(Phase::Won, QStringLiteral("GAME OVER!  YOU WIN!  "));
        m_treasureFound = false;
        release.result = Release::Result::Won;
        if (m_tries == 1)
            release.bonusCard = 16;
    } else if (m_enemyFound) {
        endGame(Phase::Lost, QStringLiteral("GAME OVER!  YOU LOSE!  "));
        m_enemyFound = false;
        release.result = Release::Result::Lost;
    } else {
        GetDirection(space);
        release.result = Release::Result::Revealed;
    }
    return release;
}

void Quest::endGame(Phase phase, const QString& text) {
    m_phase = phase;
    m_message = text + QString::number(m_tries) + QStringLiteral(" TRIES");
    ShowSpaces();
}

int Quest::bonusCardShownAt(int space) const {
    if (m_phase != Phase::Playing || !valid(space))
        return 0;
    return bonusCardOf(m_tiles[space]);
}

Colour Quest::statusColour() const {
    switch (m_phase) {
    case Phase::Won:
        return StatusWon;
    case Phase::Lost:
        return StatusLost;
    default:
        return StatusPlaying;
    }
}

} // namespace kvr::game
