#pragma once
// The check of the card back frame pictures against the seeds the editors fill them from.
#include <QImage>
#include <QList>
#include <QPoint>

// True when every seed lies on a frame pixel (colour `frame`), no two seeds lie in the same 4-connected
// piece and every piece holds a seed; otherwise says what is wrong on stderr.
bool eachPieceHoldsOneSeed(const QImage& img, const QList<QPoint>& seeds, QRgb frame);
