#pragma once
#include <QImage>
#include <QList>
#include <QRectF>
#include <QString>

class QPainter;

namespace kvr {

// The longest side a picture is used at: a card is far smaller, and a larger picture is made this size.
constexpr int PictureMaxSide = 8192;

// Loads a picture file named by the user or a card file as an RGB32 image, the format decided by the file's
// content whatever its name says: bmp (run-length encoded ones too, as .rle files are), gif, jpg, ico (its
// largest image), wmf (see metafile.h) and the other formats Qt reads. A picture longer than PictureMaxSide
// on either side is read scaled down to that, keeping its proportions (see imagereading.h, which also
// refuses a picture whose data cannot hold the size its header claims). Transparent parts show white, as on
// a card. Refuses a missing file, a folder, an empty file and what is not a readable picture: null.
QImage loadPictureFile(const QString& path);

// The same, keeping only the top-left `part` of the picture (of the picture as loaded, scaled down and
// turned as above): for a use that can never show more, such as a texture tiled from the top-left corner
// of a card. Where the format allows, only that part is decoded, so that a large picture costs the memory
// of the part alone; a metafile's part is drawn with the pixels it has in the whole picture, within the part
// alone (metafile.h).
QImage loadPictureFile(const QString& path, QSize part);

// The same, keeping only `part` of the picture (a rectangle of the picture as loaded; null when the part
// lies outside it): for a use that shows no more of it.
QImage loadPictureFile(const QString& path, QRect part);

// The whole picture, for a drawing that samples only `rows` of it (one flag for each row of the picture as
// loaded): where the format allows, only those rows are read, and the picture's other rows, left
// unwritten, take no memory but hold nothing. A metafile's rows are drawn with the pixels they have in the
// whole picture, within those rows alone (metafile.h).
QImage loadPictureRows(const QString& path, const QList<bool>& rows);

// The whole picture, for a drawing at `size` on a device that takes the image itself (a PDF): where the
// format allows, read at that size when it is smaller (each pixel the mean of those it covers); else
// whole.
QImage loadPictureScaled(const QString& path, QSize size);

// The whole picture, for a use that never draws it longer than `side` pixels on either side (a picture
// stretched over a small box): a picture no longer than that loads as loadPictureFile loads it; a longer
// one (a metafile too) is read scaled down to `side` on its longer side, keeping its proportions, so that
// it costs the memory of what is drawn.
QImage loadPictureAtMost(const QString& path, int side);

// Why loadPictureFile refuses the file `path` names, in a few words for a message ("no such file", "not a
// PNG file", "too large: 63745 x 0", "ends before its pixels"); empty when it loads.
QString pictureFileFault(const QString& path);

// The size loadPictureFile gives the whole picture, from the file's headers alone, so that parts of it can
// be loaded as they are needed; invalid for a metafile (drawn whole) and for what is refused before
// decoding.
QSize pictureFileSize(const QString& path);

// The size loadPictureFile gives a metafile's picture, played through without keeping its pixels; invalid
// for any other file and for a metafile that cannot be drawn.
QSize metafilePictureSize(const QString& path);

// The metafile at `path` drawn from its records into `target` of `painter`, as its picture is drawn again
// for print (metafile::drawAgain), without drawing its pixels first; false for any other file and for a
// metafile that cannot be drawn.
bool drawMetafileFile(QPainter& painter, const QRectF& target, const QString& path);

} // namespace kvr
