#pragma once
// A card back's card area drawn for print. The card back editors draw their frame picture (bitmap 130 or 131)
// over the card area's background, recoloured piece by piece by filling from the frame's seeds. At print
// resolution each piece is drawn from the art generator's 300-dpi drawing of the frame instead, filled from
// the seeds' middle dots in the colour the card area shows that piece in, so that a recoloured frame prints
// sharp; the background keeps its own pixels.
#include <QImage>
#include <QList>

namespace kvr::resources {

// `area`: a card area's pixels with the frame picture `bitmap` drawn over them at (0,0). The layers that draw
// it at print resolution, each across the whole area, one over the other: the area's pixels with the pieces
// drawn again taken out (filled in from the pixels beside them), then the 300-dpi frame with those pieces in
// their colours on transparency. A piece whose pixels do not all show one colour (painted over, or a frame
// drawn in the key colour over a texture) is not drawn again: it keeps its own pixels. Only `area` itself
// when no piece is drawn again (no frame picture of that number and size).
QList<QImage> framedAreaForPrint(const QImage& area, int bitmap);
// Begins finding the pieces of the frame picture `bitmap` in its pixels and its 300-dpi drawing, which
// framedAreaForPrint() needs first, on the thread pool, while the caller goes on (an editor that is being
// built to be printed). Nothing when they are found already.
void prepareFramedAreaForPrint(int bitmap);
// The dots (y * width + x) of each piece of the 300-dpi drawing of the frame picture `bitmap`, in the order
// of its seeds, each piece's dots in rising order: as the art generator stored them beside the drawing, so
// that a print need not decode the drawing and fill it (`stored`; none when they are not stored), or as
// filling the drawing from the seeds finds them.
QList<QList<int>> printFramePieces(int bitmap, bool stored);

} // namespace kvr::resources
