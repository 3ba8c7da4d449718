#pragma once
// Reading a picture through Qt's image readers with bounded memory, the format decided by the content.
#include <QImage>

class QIODevice;

namespace kvr {

// Reads the picture held by `device` (from its current position to its end):
// - an icon file gives its largest image (of two as large, the one with more colours);
// - a picture whose header claims more pixels than its data could hold at its format's best compression
//   (a decompression bomb) is refused before anything is decoded; so is a bitmap whose pixels end before
//   its header says they do (its reader would fill the rows missing with black), and a PNG with a chunk
//   claiming to run past the end of the file;
// - a picture longer than `maxSide` on either side is decoded scaled down (the reader's scaled size) to
//   `maxSide` on its longer side, keeping its proportions;
// - a JPEG's orientation tag is applied as photo viewers do;
// - with a non-empty `part`, a reader that can decode a part of the picture alone decodes only its top-left
//   part of that size (of the picture as read, scaled down); the caller keeps that part of what comes.
// The image comes in the format it was decoded to; null on failure.
QImage readImage(QIODevice& device, int maxSide, QSize part = QSize());

// The size a picture of `size` is read at: itself, or scaled down to `maxSide` on its longer side.
QSize readingSize(QSize size, int maxSide);

} // namespace kvr
