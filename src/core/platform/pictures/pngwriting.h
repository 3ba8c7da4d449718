#pragma once
// PNG files written as Qt's PNG writer writes them, byte for byte, but faster for the opaque pictures of
// exports: the rows are filtered on several threads (each row's filter depends only on it and the row above)
// while the rows filtered so far are compressed, in order, on the calling thread.
#include <QImage>

class QIODevice;

namespace kvr::pngwriting {

// Writes `image` to `device` as QImageWriter(device, "png") with setQuality(quality) would, byte for byte.
// An opaque 32-bit picture (RGB32) without texts or colour space, of more than a few rows, is written here;
// anything else by QImageWriter itself. False when the device takes no more.
bool write(const QImage& image, QIODevice* device, int quality);

} // namespace kvr::pngwriting
