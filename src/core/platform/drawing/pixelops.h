#pragma once
// Pixel operations on QImage standing in for the desktop's drawing calls.
#include <QImage>
#include <functional>
#include <vector>

namespace kvr::pixelops {

// The image with `margin` pixels more on every side, each continuing the nearest edge pixel outwards (the
// corners take the corner pixels): art that runs on past its edge, as printing with bleed needs. RGB32.
QImage extendEdges(const QImage& image, int margin);

// Surface flood fill: from seed, every 4-connected pixel of exactly the colour `surface` becomes `fill`.
// Nothing happens when the seed is outside the image or not of the surface colour. Works on RGB32 images.
void floodFillSurface(QImage& image, QPoint seed, QRgb surface, QRgb fill);

// The pixels (as y * width + x) of the 4-connected region of exactly the seed's colour that holds `seed`:
// what a surface fill from it would reach. Empty when the seed is outside the image.
std::vector<int> surfaceRegion(const QImage& image, QPoint seed);

// Draws src onto dst with its top-left at `at`, leaving out every pixel of the colour `key`.
void transparentBlit(QImage& dst, QPoint at, const QImage& src, QRgb key);

// Quarter turn clockwise, pixel by pixel: pixel (x, y) of src goes to (src.height() - 1 - y + margin,
// x + margin) of dst. dst must be large enough. `afterColumn` (when set) runs after each source column with
// the number of columns done.
void rotateClockwise(const QImage& src, QImage& dst, int margin,
                     const std::function<void(int columnsDone)>& afterColumn = {});

} // namespace kvr::pixelops
