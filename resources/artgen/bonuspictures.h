#pragma once
// The pictures of the sixteen bonus cards, bitmaps 1001 to 1016: 132x98 pixels, 1006 and 1013 133x99, the two
// goatmen 1012 and 1015 135x183.
#include <QImage>
#include <QList>

struct BonusPicture {
    int id;
    QImage picture;
};

// Drawn at `scale`: 1 for their own pixels, more for as many times the pixels.
QList<BonusPicture> bonusPictures(double scale = 1.0);
