#pragma once
// The statistics images of the character card: for strength, craft, gold and lives a label (the word turned
// on its side), a plus and the digits 1 to 9, 6 pixels wide, transparent round the glyphs, in the
// statistic's colour; the left-edge images (strength, craft) read downwards, the right-edge ones (gold,
// lives) upwards. Written as art/stat_<statistic>_<label|plus|1..9>.png.
#include <QImage>
#include <QList>
#include <QString>

struct StatisticImage {
    QString statistic; // "strength", "craft", "gold", "lives"
    QString what;      // "label", "plus", "1" ... "9"
    QImage picture;
};

QList<StatisticImage> statisticImages();
