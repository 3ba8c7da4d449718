#pragma once
// The flood-fill seeds of the card back editors' frame pictures, bitmaps 130 (the small card back, 18 pieces)
// and 131 (the large card back, 26 pieces): each seed lies inside exactly one piece of the frame and every
// piece holds one, so that filling from every seed recolours the whole frame piece by piece. The art
// generator checks its pictures against them.
#include <QList>
#include <QPoint>

namespace kvr::resources {

// The seeds of the frame picture with that number, in the order they are filled; empty for any other number.
QList<QPoint> frameSeeds(int bitmap);

} // namespace kvr::resources
