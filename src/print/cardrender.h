#pragma once
// Draws an editor's export (its ExportLayout) as the bitmap "[CREATE]" writes, again at print resolution, or
// into a PDF. The faces are drawn by their own paint code each time: at print resolution texts and lines are
// drawn at that resolution (in a PDF as text and vectors), built-in art is taken at print resolution, the
// user's metafiles drawn again as their vectors and the user's other pictures from their own pixels, while
// surfaces composed pixel by pixel keep their pixels.
#include "core/faces/face.h"
#include "print/exportlayout.h"

#include <QImage>
#include <QRectF>
#include <QString>

class QPainter;
class QPdfWriter;

namespace kvr::cardrender {

// The bitmap: every side copied one to one from its face as displayed (a turned side turned pixel by pixel)
// onto the export box's colour. These are the pixels "[CREATE]" writes. A null image when a face cannot be
// captured whole (it has no size, say).
QImage composeBitmap(const ExportLayout& layout);

// The export drawn again at `dpi` dots to the inch (96 gives the size of the bitmap): each edge at card pixel
// x lies at dot round(x * dpi / 96).
QImage composeAtDpi(const ExportLayout& layout, int dpi);

// One side drawn alone at `dpi` dots to the inch, upright as it is exported.
QImage composeSide(const ExportSide& side, int dpi);
// Bleed: paints the edge pixels of `art` (the picture of what is drawn in `trim`) continued outwards by
// `bleed` on every side of `trim` (the corners take the corner pixels), in the painter's coordinates.
void paintBleed(QPainter& painter, const QRectF& trim, double bleed, const QImage& art);

// Paints the export box with its sides into `painter`, whose coordinates are card pixels with (0,0) at the
// box's top-left.
void paintExport(QPainter& painter, const ExportLayout& layout);
// Paints one side with its top-left at (0,0) of `painter`'s card-pixel coordinates, turned where it is.
void paintSide(QPainter& painter, const ExportSide& side);

// Readies a PDF writer as every PDF of the program is written: its creator, and its unit of 1200 to the inch
// (so that a card pixel is 12.5 of them).
void preparePdf(QPdfWriter& pdf);

// Writes a PNG file marked with `dpi`, replacing the target atomically. False (with *error) on failure.
bool writePng(const QImage& image, int dpi, const QString& path, QString* error = nullptr);
// Writes the export as a PDF of one page of the export's true size (96 pixels to the inch), replacing the
// target atomically; its pictures at no more than `dpi` dots to the inch (see PdfPictures). False (with
// *error) on failure. With `bleed` (millimetres) the page is that much larger all round, the export's edge
// pixels continued into it, and the page names the export as its TrimBox and the export with its bleed as its
// BleedBox.
bool writePdf(const ExportLayout& layout, const QString& path, int dpi, QString* error = nullptr,
              double bleed = 0);

// The same for a card's face (core/faces), drawn by the face painter.
bool writePdf(const Face& face, const QString& path, int dpi, QString* error = nullptr, double bleed = 0);

} // namespace kvr::cardrender
