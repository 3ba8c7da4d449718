#pragma once
// The face of a counter sheet: 25 square counters of 50x50 pixels (48 inside their border lines) in a 5-by-5
// sheet, neighbours sharing a border line, each filled with the sheet's background colour, the sheet's
// picture stretched over it, and its one line of text in the sheet's font: centred a pixel below the middle,
// or, too wide for the counter, from its left edge and cut at its right. Exported as the sheet's inner area,
// 246x246 pixels.
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

namespace kvr {

struct CounterGeometry {
    static constexpr int Counters = 25;
    static constexpr int Columns = 5;
    static constexpr int Step = 49;  // neighbouring counters share one border line
    static constexpr int Outer = 50; // a counter with its two border lines
    static constexpr int Inner = 48;
    static constexpr int Sheet = 246; // 4 x 49 + 50
    static constexpr int FirstFontSize = 8;
    static constexpr int FontSizes = 23;
    static constexpr int DefaultFontSizeIndex = 6;
};

// The picture every counter shows, made from the picture the sheet names: 48x48, smoothly.
QImage counterPicture(const QImage& picture);

// The face of a counter sheet (values of Counter).
Face counterFace(const CardValues& values, const FaceResources& resources);

} // namespace kvr
