#pragma once
// Pixel operations on QImage standing in for the desktop's drawing calls.
#include <QImage>
#include <functional>

namespace kvr::pixelops {

// Surface flood fill: from seed, every 4-connected pixel of exactly the colour `surface` becomes `fill`.
// Nothing happens when the seed is outside the image or not of the surface colour. Works on RGB32 images.
void floodFillSurface(QImage& image, QPoint seed, QRgb surface, QRgb fill);

// Draws src onto dst with its top-left at `at`, leaving out every pixel of the colour `key`.
void transparentBlit(QImage& dst, QPoint at, const QImage& src, QRgb key);

// Quarter turn clockwise, pixel by pixel: pixel (x, y) of src goes to (src.height() - 1 - y + margin,
// x + margin) of dst. dst must be large enough. `afterColumn` (when set) runs after each source column with
// the number of columns done.
void rotateClockwise(const QImage& src, QImage& dst, int margin,
                     const std::function<void(int columnsDone)>& afterColumn = {});

} // namespace kvr::pixelops
