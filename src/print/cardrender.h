#pragma once
// The files a card's export is written as - a PNG marked with its resolution, a PDF of the card's true size
// with or without bleed - and a card's side drawn alone at print resolution. Nothing here draws a window.
#include "core/faces/drawing.h"
#include "core/faces/face.h"

#include <QImage>
#include <QRectF>
#include <QString>

#include <functional>

class QPainter;
class QPdfWriter;

namespace kvr::cardrender {

// One side of a face alone, on white, at the top-left of an export box of its size (turned where it is).
Face sideAlone(const FaceSide& side);
// Bleed: paints the edge pixels of `art` (the picture of what is drawn in `trim`) continued outwards by
// `bleed` on every side of `trim` (the corners take the corner pixels), in the painter's coordinates.
void paintBleed(QPainter& painter, const QRectF& trim, double bleed, const QImage& art);

// Readies a PDF writer as every PDF of the program is written: its creator, and its unit of 1200 to the inch
// (so that a card pixel is 12.5 of them).
void preparePdf(QPdfWriter& pdf);

// Writes a PNG file marked with `dpi`, replacing the target atomically. False (with *error) on failure.
bool writePng(const QImage& image, int dpi, const QString& path, QString* error = nullptr);
// Writes `image` with `bleed` pixels more on every side, each continuing the nearest edge pixel outwards
// (pixelops::extendEdges), as writePng would write the extended picture, byte for byte; the extended picture
// is never made whole, its rows made as they are written.
bool writePngWithBleed(const QImage& image, int bleed, int dpi, const QString& path,
                       QString* error = nullptr);
// Writes a PDF of one page holding an export of `size` card pixels (96 to the inch), drawn by `paint` (card
// pixels, (0,0) at the export's top-left; its pictures into the PDF's store of pictures, which it is given),
// replacing the target atomically; its pictures at no more than `dpi` dots to the inch (see PdfPictures).
// False (with *error) on failure. With `bleed` (millimetres) the page is that much larger all round, the
// export's edge pixels (`atPrintDpi`: the export at print resolution) continued into it, and the page names
// the export as its TrimBox and the export with its bleed as its BleedBox.
bool writePdfOf(QSize size, const std::function<void(QPainter&, const drawing::PrintTarget& into)>& paint,
                const std::function<QImage()>& atPrintDpi, const QString& path, int dpi, QString* error,
                double bleed);

// A card's face (core/faces) as such a PDF, drawn by the face painter.
bool writePdf(const Face& face, const QString& path, int dpi, QString* error = nullptr, double bleed = 0);

} // namespace kvr::cardrender
