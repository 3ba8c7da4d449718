#pragma once
// The drawing routines every card element is drawn with, by the controls on the screen and by the face
// painter (facepainter.h) for export and print alike: texts laid out as a label lays them out, pictures
// unscaled, stretched or as pixel art, 1-pixel outlines and lines of whole card pixels.
//
// `atScale` says that the painter draws at another scale than the card's own pixels (at print resolution,
// into a PDF): 1-pixel lines are then drawn as whole card pixels, pictures smoothly (built-in art at print
// resolution, a metafile again as its vectors), pixel art as blocks of colour.
#include "core/platform/drawing/colour.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

#include <functional>

class QPainter;

namespace kvr {

class PdfPictures;

// Where a text stands across its box.
enum class TextAlign { Left, Right, Center };

// A text with CR LF, a lone CR and a lone LF each turned into one LF, as Qt's text drawing and editing take
// line breaks.
QString toLfLineBreaks(const QString& text);

// What is read of a picture read by parts: a part of it; stretched, the whole picture, on a raster device
// with only the rows the drawing samples (a flag for each row), on one that takes the image itself (a PDF)
// scaled down to the size it is drawn at there.
struct PictureRequest {
    QRect part;
    QList<bool> rows; // none: all
    QSize scaledTo;   // invalid: not scaled
};
// The reading of what a drawing needs of a picture (null when it cannot be read).
using PartReading = std::function<QImage(const PictureRequest& request)>;
// The whole picture drawn again from what it is made of (a metafile's records) over `target`, at the
// painter's resolution; false when it cannot be.
using DrawingAgain = std::function<bool(QPainter& painter, const QRectF& target)>;
// A picture read only as far as it is drawn (a large picture need not be held whole): its size, its reading,
// and what was read of it last; where it is made of vectors, how it is drawn again from them at scale.
struct PictureParts {
    QSize size;
    PartReading read;
    PictureRequest lastRead; // what `part` holds
    QImage part;
    bool unreadable = false;     // a part a drawing needed could not be read
    DrawingAgain drawAgain = {}; // none: at scale too, its pixels are read
};

namespace drawing {

// What a drawing draws into beside its painter: the store of the pictures of the PDF it draws into
// (core/print/pdfpictures.h), through which each picture goes in once; none for any other device.
struct PrintTarget {
    PdfPictures* pdfPictures = nullptr;
};

// Whether the painter draws at another scale than the card's pixels (a scaled or turned transform).
bool scaledPainter(const QPainter& p);

// Whether the painter puts hard-edged parts (fills, lines, surfaces, pixel art) on whole dots: a raster image
// drawn at another scale than the card's pixels, where two parts sharing an edge at a fraction of a dot
// would otherwise round it apart and leave a seam of what lies under them.
bool drawsToDots(const QPainter& p);
// The dots of the painter's device that `r` (in its coordinates) covers, each edge at the nearest dot
// (halves up), so that two rectangles sharing an edge meet at one dot.
QRect dotsOf(const QPainter& p, const QRectF& r);
// Where the painter draws to dots, sets it so that `r` covers exactly dotsOf(r), its drawing stretched by
// the fraction of a dot each edge moves; elsewhere leaves it as it is.
void snapToDots(QPainter& p, const QRectF& r);
// A rectangle filled with `colour`, on whole dots where the painter draws to dots.
void fillToDots(QPainter& p, const QRect& r, const QColor& colour);
// Clips the painter to `r` as well, to its whole dots where the painter draws to dots.
void clipToDots(QPainter& p, const QRect& r);

// The text flags of a label: top-aligned, across as `align`, wrapped at word ends, "&x" underlining x.
int textFlags(TextAlign align, bool wordWrap, bool mnemonic);
// The box (in pixels) a label's text takes with `flags`: with word wrap `wrapWidth` across and the height
// of its lines; without it the text's width and height. An empty text takes no width and one line's height.
QSize textBoxSize(const QFont& font, const QString& text, int flags, int wrapWidth = 0);
// A label's text (line breaks as any of CR LF, CR, LF) drawn in `box` as a label draws it.
void drawText(QPainter& p, const QRect& box, const QFont& font, const QColor& colour, int flags,
              const QString& text);

// A line of whole card pixels from (x1, y1) to (x2, y2), ends included; the line is across or down.
void fillPixelLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour);
// The 1-pixel outline of `r`'s pixels.
void drawPixelOutline(QPainter& p, const QRect& r, const QColor& colour, bool atScale);

// An image drawn for print: into a PDF through the target's PdfPictures, elsewhere as it is.
void drawForPrint(QPainter& p, const QRectF& target, const QImage& image, bool reducible,
                  const PrintTarget& into);
// A picture at `target` (its own size: unscaled; another: stretched): at scale smoothly, or `printPicture`
// (the same picture with more pixels) in its place; a built-in bitmap is drawn there as the art generator
// drew it for print, a metafile again as its vectors.
void drawPicture(QPainter& p, const QRect& target, const QImage& picture, bool atScale,
                 const QImage& printPicture = QImage(), const PrintTarget& into = {});
// A surface composed pixel by pixel (what a picture box keeps drawn on it) with its top-left at `at`: its
// own pixels, at scale each pixel a block, unsmoothed; or, at scale with `printLayers`, the layers that
// function makes of it, one over the other across the surface's place, each unsmoothed.
using SurfaceLayers = std::function<QList<QImage>(const QImage& surface)>;
void drawSurface(QPainter& p, QPoint at, const QImage& surface, bool atScale,
                 const SurfaceLayers& printLayers = {}, const PrintTarget& into = {});
// A picture read by parts at `target` (stretched over it, or at its own size from its top-left), of which
// the part `drawn` of the painter's coordinates is drawn: what that needs is read unless it has been (a
// margin of the pixels beside it, which a drawing at another scale blends into its edge). False when what it
// needs cannot be read; nothing is drawn then. At scale, a picture made of vectors is drawn again from them
// (as drawPicture draws a metafile), and nothing of its pixels is read unless that fails.
bool drawPictureByParts(QPainter& p, QRect drawn, const QRect& target, bool stretch, PictureParts& parts,
                        bool atScale, const PrintTarget& into = {});
// Pixel art at `target`: at scale each pixel of `picture` a block of its colour (the pixels of one colour
// filled as one outline, so that a PDF holds them as one shape without seams); else the picture.
void drawPixelArt(QPainter& p, const QRect& target, const QImage& picture, bool atScale,
                  const PrintTarget& into = {});

} // namespace drawing
} // namespace kvr
