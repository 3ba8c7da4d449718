#pragma once
// The tiles of the treasure-hunt game, by name ("board", "click", "empty", "up", "down", "left", "right",
// "kestovar", "dragon0" ... "dragon5", "bc10" ... "bc15"); written as art/game_<name>.png.
#include <QImage>
#include <QList>
#include <QString>

struct GameTile {
    QString name;
    QImage picture;
};

QList<GameTile> gameTiles();
