#pragma once
// The pictures of a PDF being written. The pictures drawn into a PDF through its PdfPictures (given to the
// face painter and the drawing routines as their drawing::PrintTarget) go in losslessly (never as JPEG), each
// distinct picture (the same pixels, whatever image holds them) as one image of the PDF however often and
// however far apart it is drawn, and a picture with more pixels than `dpi` dots to the inch where it is drawn
// reduced to that. One is made for each PDF, around all of its pages.
//
// The PDF writer knows a picture it has written again only by the very image it was given, so the store
// keeps that image: by the content of the picture it shows (a 128-bit hash of its size, format, colours and
// pixels) and the size it is drawn at. What it keeps is bounded (MostBytes): past it, the pictures drawn only
// once so far go first, the longest unused first; a picture drawn again, as one that every card shows, stays
// while the pictures drawn once can make room. A picture let go and drawn again is written again once more,
// and then kept as one drawn again. The pictures drawn once may hold a quarter of the bound, so that a deck
// of pictures none of which comes again keeps no more than that.
//
// A stencil, a 1-bit picture of one colour on transparency (as a card back's recoloured frame is drawn), is
// no picture of the PDF: its pixels of that colour are filled with it as rectangles (the runs of each row,
// rows of the same runs as one), all in one fill so that no seam shows between them, each shape found once
// whatever colours it is drawn in. A frame in a colour of its own on every card then costs the PDF no
// picture for each colour.
#include <QImage>
#include <QRectF>
#include <QtGlobal>

#include <memory>

class QPainter;

namespace kvr {

class PdfPictures {
public:
    // What the images kept may hold, and those of them drawn once so far.
    static constexpr qint64 MostBytes = qint64(64) << 20;
    static constexpr qint64 MostOnceBytes = MostBytes / 4;

    explicit PdfPictures(int dpi);
    ~PdfPictures();
    PdfPictures(const PdfPictures&) = delete;
    PdfPictures& operator=(const PdfPictures&) = delete;

    // Draws `image` into `target` of `painter` (a PDF's), the image reduced to the dots it prints at when
    // `reducible`.
    void draw(QPainter& painter, const QRectF& target, const QImage& image, bool reducible);

private:
    struct Store;
    std::unique_ptr<Store> m_store;
};

} // namespace kvr
