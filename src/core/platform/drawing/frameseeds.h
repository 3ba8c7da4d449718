#pragma once
// The flood-fill seeds of the card back editors' frame pictures, bitmaps 130 (the small card back, 18 pieces)
// and 131 (the large card back, 26 pieces): each seed lies inside exactly one piece of the frame and every
// piece holds one, so that filling from every seed recolours the whole frame piece by piece. The art
// generator checks its pictures against them, the drawings at 300 dots to the inch against the seeds'
// middle dots.
#include <QList>
#include <QPoint>

namespace kvr::resources {

// The seeds of the frame picture with that number, in the order they are filled; empty for any other number.
QList<QPoint> frameSeeds(int bitmap);
// The same seeds in the frame picture drawn at 300 dots to the inch (each the middle dot of its pixel), in
// the same order: each lies in the piece that holds the seed in the picture's own pixels.
QList<QPoint> printFrameSeeds(int bitmap);
// The middle dot of a pixel at 300 dots to the inch, where pixel x covers the dots round(x * 300 / 96) up to
// round((x + 1) * 300 / 96).
QPoint printDotOf(QPoint pixel);

} // namespace kvr::resources
