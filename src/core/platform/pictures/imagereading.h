#pragma once
// Reading a picture through Qt's image readers with bounded memory, the format decided by the content.
#include <QImage>
#include <QList>
#include <QString>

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
// - with a non-null `part` (a rectangle of the picture as read: scaled down and turned), only that part of
//   the picture comes; a reader that can decode a part alone decodes only that part, and a PNG is read row
//   by row, keeping only the rows and columns of the part.
// The image comes in the format it was decoded to (a PNG read row by row as RGB32, its transparent parts on
// white: see onWhite); null on failure, and when the part lies outside the picture.
QImage readImage(QIODevice& device, int maxSide, QRect part = QRect());

// The whole picture held by `device`, of which only `rows` are needed (one flag for each row of the
// picture as read): a PNG or a JPEG (not turned by its orientation tag) is read row by row, only those rows
// into the picture, whose other rows are left unwritten (they take no memory, but hold nothing), with the
// pixels Qt's reader gives them; any other picture comes whole, as readImage gives it.
QImage readImageRows(QIODevice& device, int maxSide, const QList<bool>& rows);

// The whole picture held by `device` for a drawing at `size`, smaller than the picture: a PNG is read row by
// row into a picture of that size, each pixel the mean of those it covers (transparent parts on white), an
// interlaced one pass by pass when `size` is at most a third of the picture; so are a bitmap, a GIF and a
// JPEG (not turned by its orientation tag) not scaled down on reading; another interlaced PNG and any other
// picture come whole, as readImage gives them.
QImage readImageScaled(QIODevice& device, int maxSide, QSize size);

// The whole picture held by `device`, for a use that never draws it longer than `side` pixels on either
// side: a picture longer than that is read scaled down to `side` on its longer side, keeping its
// proportions (a PNG, bitmap or GIF row by row, each pixel the mean of those it covers; another by its
// reader's scaled size); any other comes as readImage gives it.
QImage readImageAtMost(QIODevice& device, int maxSide, int side);

// The size readImage gives the whole picture held by `device`, from its headers alone; invalid for what it
// would refuse before decoding.
QSize readSize(QIODevice& device, int maxSide);

// Why the last reading of a picture in this thread refused it, in a few words for a message ("not a PNG
// file", "too large: 63745 x 0", "ends before its pixels"); empty when it was not refused or no reason was
// found.
QString readingFault();

// The picture as RGB32 with its transparent parts on white, as on a card: converted and drawn a few rows at
// a time, which Qt does in the calling thread (a whole large image it hands to a pool of threads, and
// waits for ever when no thread can be made). Null when the memory for it cannot be had.
QImage onWhite(const QImage& image);

// A picture of `size` (RGB32, or another format of 32-bit pixels) on memory set aside for the whole of it but
// taken from the system only where it is written (what is not written reads as black), given back with the
// picture's last copy: for a picture of which a drawing needs only some rows or a part. Null when the memory
// cannot be set aside.
QImage sparseImage(QSize size, QImage::Format format = QImage::Format_RGB32);

// The size a picture of `size` is read at: itself, or scaled down to `maxSide` on its longer side.
QSize readingSize(QSize size, int maxSide);

// Qt hands the work on a large image (scaling it, drawing it, converting it) to its global pool of threads
// and waits for them; a thread that cannot be made then (no memory left) leaves it waiting for ever. This
// makes the pool's threads at once and keeps them for the life of the process, so that no image ever waits
// for a thread to be made. For the start of the program, before any picture is read (a process that forks
// afterwards must not call it in the parent: threads do not survive a fork).
void prepareImageThreads();

} // namespace kvr
