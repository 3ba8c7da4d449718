#pragma once
// Windows metafiles (wmf), read by libwmf's interpreter and drawn by a device of our own onto a QPainter.
// The interpreter's library is loaded when the first metafile is read; where it cannot be, a warning says
// why and every metafile is refused.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>

class QPainter;

namespace kvr::metafile {

// Whether the first bytes of a file are those of a metafile: the placeable key, or a metafile header (in
// memory or on disk, header of 9 words, version 1 or 3).
bool looksLikeMetafile(const QByteArray& head);

// Draws the metafile on white, at the size its placeable header gives (its frame at 96 pixels to the inch)
// or, without one, at the size of what it draws; a picture longer than `maxSide` on either side is drawn
// smaller, keeping its proportions. Lines, polygons, rectangles, ellipses, arcs, pies, chords, regions,
// text, pens, brushes (solid, hatched and pattern) and embedded bitmaps are drawn with their raster
// operations; flood fills are skipped, as is every record the interpreter does not know. RGB32; null when
// the file is not a metafile or breaks off before its end.
// With a `part` (a rectangle of the picture so drawn), only that part is kept: the same pixels as that part
// of the whole picture, drawn within it alone on memory set aside for the whole picture but taken only where
// the part is (a part costs its own memory however large the picture's frame); null when the part lies
// outside the picture. Such a part cannot be drawn again (drawAgain).
QImage render(const QByteArray& bytes, int maxSide, QRect part = QRect());

// The whole picture as render() draws it, for a drawing that samples only `rows` of it (one flag for each
// row of the picture): those rows drawn as in the whole picture and nothing beyond them, the others holding
// nothing, on memory set aside for the whole picture but taken only where the rows are. Null when the flags
// are not one for each row of the picture, or as render().
QImage renderRows(const QByteArray& bytes, int maxSide, const QList<bool>& rows);

// The size of the picture render() would draw, played through without keeping its pixels; invalid when it
// would draw none.
QSize drawnSize(const QByteArray& bytes, int maxSide);
// Whether render() would draw the metafile (a picture that is not null), played through without keeping
// its pixels.
bool drawable(const QByteArray& bytes, int maxSide);

// Draws a picture render() made (or a copy of it not painted on) again from its metafile, as its vectors,
// into `target` of `painter` (on white, inside the target): at print resolution, or into a PDF, lines and
// texts are drawn at the painter's resolution, each pen as wide in the picture's pixels as in the picture.
// False when the picture is not one of the metafiles read lately; nothing is drawn then.
bool drawAgain(QPainter& painter, const QRectF& target, const QImage& picture);
// The metafile drawn as drawAgain draws the picture render() makes of it, from its records alone (no pixels
// of the picture are drawn first); false when render() would draw none.
bool drawFromRecords(QPainter& painter, const QRectF& target, const QByteArray& bytes, int maxSide);

} // namespace kvr::metafile
