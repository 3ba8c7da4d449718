#pragma once
// The pictures of a PDF: each distinct picture held once, however often a card draws it.
#include <QImage>
#include <QRectF>

#include <memory>

class QPainter;

namespace kvr {

// While one exists, the pictures drawn into a PDF (by the controls or the face painter) go into it losslessly
// (never as JPEG), each distinct picture (the same pixels, whatever image holds them) as one image of the PDF
// however often it is drawn, and a picture with more pixels than `dpi` dots to the inch where it is drawn
// reduced to that. The PDF's own unit is `pdfResolution` to the inch. One is made for each PDF, around all of
// its pages.
class PdfPictures {
public:
    PdfPictures(int dpi, int pdfResolution);
    ~PdfPictures();
    PdfPictures(const PdfPictures&) = delete;
    PdfPictures& operator=(const PdfPictures&) = delete;

    // The one in force, or null.
    static PdfPictures* current();
    // Draws `image` into `target` of `painter` (a PDF's), the image reduced to the dots it prints at when
    // `reducible`.
    void draw(QPainter& painter, const QRectF& target, const QImage& image, bool reducible);

private:
    struct Store;
    std::unique_ptr<Store> m_store;
    PdfPictures* m_outer = nullptr;
};

} // namespace kvr
