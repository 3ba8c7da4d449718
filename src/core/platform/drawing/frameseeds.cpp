/*
 * Supplies the fixed points from which a frame picture's pieces are filled, in its own pixels or,
 * moved one by one through printDotOf(), in its 300-dpi drawing, so that index i means the same
 * piece in both lists.
 */
#include "core/platform/drawing/frameseeds.h"

#include "core/print/printlayout.h"

namespace kvr::resources {

QList<QPoint> frameSeeds(int bitmap) {
    switch (bitmap) {
    case 130:
        // The left and right bars and corners, then the top and bottom bars.
        return {{6, 30},   {6, 60},    {6, 90},   {6, 120},   {228, 30},  {228, 60},
                {228, 90}, {228, 120}, {60, 6},   {90, 6},    {120, 6},   {150, 6},
                {180, 6},  {60, 126},  {90, 126}, {120, 126}, {150, 126}, {180, 126}};
    case 131:
        return {{6, 30},   {6, 60},    {6, 90},    {6, 120},   {6, 150},   {6, 180},   {6, 210},
                {275, 30}, {275, 60},  {275, 90},  {275, 120}, {275, 150}, {275, 180}, {275, 210},
                {62, 6},   {93, 6},    {124, 6},   {155, 6},   {186, 6},   {217, 6},   {62, 229},
                {93, 229}, {124, 229}, {155, 229}, {186, 229}, {217, 229}};
    default:
        return {};
    }
}

QList<QPoint> printFrameSeeds(int bitmap) {
    QList<QPoint> seeds = frameSeeds(bitmap);
    for (QPoint& seed : seeds)
        seed = printDotOf(seed);
    return seeds;
}

QPoint printDotOf(QPoint pixel) {
    auto middle = [](int x) {
        using printlayout::PrintDpi;
        return (printlayout::toDots(x, PrintDpi) + printlayout::toDots(x + 1, PrintDpi) - 1) / 2;
    };
    return {middle(pixel.x()), middle(pixel.y())};
}

} // namespace kvr::resources
