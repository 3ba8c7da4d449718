#pragma once
// Draws an editor's export (its ExportLayout) as the bitmap "[CREATE]" writes, again at print resolution, or
// into a PDF. The faces are drawn by their own paint code each time: at print resolution texts and lines are
// drawn at that resolution (in a PDF as text and vectors), built-in art is taken at print resolution, the
// user's metafiles drawn again as their vectors and the user's other pictures from their own pixels, while
// surfaces composed pixel by pixel keep their pixels.
#include "core/faces/drawing.h"
#include "shell/exportlayout.h"

#include <QImage>
#include <QString>

class QPainter;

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

// Paints the export box with its sides into `painter`, whose coordinates are card pixels with (0,0) at the
// box's top-left; into a PDF, its pictures go `into` the PDF's store of pictures.
void paintExport(QPainter& painter, const ExportLayout& layout, const drawing::PrintTarget& into = {});
// Paints one side with its top-left at (0,0) of `painter`'s card-pixel coordinates, turned where it is.
void paintSide(QPainter& painter, const ExportSide& side, const drawing::PrintTarget& into = {});

// Writes the export as a PDF of one page of the export's true size (print/cardrender.h, writePdfOf).
bool writePdf(const ExportLayout& layout, const QString& path, int dpi, QString* error = nullptr,
              double bleed = 0);

} // namespace kvr::cardrender
