#pragma once
// PNG files written as Qt's PNG writer writes them, byte for byte, but faster for the opaque pictures of
// exports: the rows are filtered on several threads (each row's filter depends only on it and the row above)
// while the rows filtered so far are compressed, in order, on the calling thread.
#include <QImage>

#include <functional>

class QIODevice;

namespace kvr::pngwriting {

// Writes `image` to `device` as QImageWriter(device, "png") with setQuality(quality) would, byte for byte.
// An opaque 32-bit picture (RGB32) without texts or colour space, of more than a few rows, is written here;
// anything else by QImageWriter itself. False when the device takes no more.
bool write(const QImage& image, QIODevice* device, int quality);

// A picture handed over row by row, never whole: `row(y, room)` gives row y's `width` pixels (opaque, as
// RGB32 holds them), either in `room` (room for `width` pixels) or elsewhere; it may be asked from several
// threads at once, each with its own room.
struct RowSource {
    int width = 0;
    int height = 0;
    int dotsPerMeterX = 0;
    int dotsPerMeterY = 0;
    std::function<const QRgb*(int y, QRgb* room)> row;
};
// Writes the rows of `source` as write() writes the RGB32 picture of those rows and dots per metre, byte
// for byte; only a few rows at a time are held.
bool write(const RowSource& source, QIODevice* device, int quality);

} // namespace kvr::pngwriting
