#pragma once
// The one painter of card faces: draws a face (face.h) on any QPainter at any resolution - the bitmap that
// "[CREATE]" and a bitmap export write, PNG at any dots to the inch, PDF cards and sheets. At the card's own
// pixels it draws exactly the pixels the card shows; at another scale texts and lines are drawn at that
// resolution, pictures smoothly (built-in art at print resolution), surfaces composed pixel by pixel as their
// pixels (see drawing.h).
#include "core/faces/drawing.h"
#include "core/faces/face.h"

#include <QImage>

#include <functional>

class QPainter;

namespace kvr::facepainter {

// Paints one side upright with its top-left at the painter's (0,0), in card pixels; `atScale` as in
// drawing.h (the painter draws at another scale than the card's pixels), its pictures going `into` a PDF's
// store of pictures when it draws into one.
void paintSide(QPainter& painter, const FaceSide& side, bool atScale, const drawing::PrintTarget& into = {});
// Paints the export box with its sides, each turned where it is, in the painter's card-pixel coordinates
// with (0,0) at the box's top-left.
void paintFace(QPainter& painter, const Face& face, bool atScale, const drawing::PrintTarget& into = {});

// The bitmap "[CREATE]" writes: every side drawn at its own pixels, a turned side turned pixel by pixel, on
// the export box's colour. `turnProgress` (when set) runs after each column of a turned side is turned, with
// the columns done and the side's columns.
QImage faceBitmap(const Face& face, const std::function<void(int done, int total)>& turnProgress = {});
// The face drawn at `dpi` dots to the inch: each edge at card pixel x lies at dot round(x * dpi / 96); at 96
// dots to the inch, the bitmap's pixels.
QImage faceAtDpi(const Face& face, int dpi);

// Marks `image` as having `dpi` dots to the inch.
void markDpi(QImage& image, int dpi);
// An image of `size` card pixels at `dpi` dots to the inch, filled with `background` and marked with its
// dpi, on which `paint` draws in card pixels (texts anti-aliased); nothing is drawn when `size` is empty.
QImage drawnAtDpi(QSize size, const QColor& background, int dpi, const std::function<void(QPainter&)>& paint);

} // namespace kvr::facepainter
