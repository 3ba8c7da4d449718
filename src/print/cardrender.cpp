#include "print/cardrender.h"

#include "core/faces/facepainter.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/pictures/pngwriting.h"
#include "core/print/pdfpages.h"
#include "core/print/pdfpictures.h"
#include "core/print/printlayout.h"

#include <QBuffer>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <algorithm>
#include <cmath>

namespace kvr::cardrender {

namespace {

// The PDF's own unit: 1200 to the inch, so that a card pixel is 12.5 of them.
constexpr int PdfResolution = 1200;

// The PNG's deflate level 4 (Qt takes a quality q as level (100 - q) * 9 / 91). Measured with bench_print
// on a 300-dpi export of an alternate ending (794x938): 66 ms and 480 KB, against 187 ms and 462 KB at the
// default level 6, 39 ms and 573 KB at level 1, 94 ms and 471 KB at level 5.
constexpr int PngQuality = 59;

} // namespace

Face sideAlone(const FaceSide& side) {
    Face one;
    one.size = side.exportSize();
    one.background = colours::White;
    one.sides.append(side);
    one.sides.first().at = QPoint(0, 0);
    return one;
}

void paintBleed(QPainter& painter, const QRectF& trim, double bleed, const QImage& art) {
    if (bleed <= 0 || art.isNull())
        return;
    const QImage rgb = art.convertToFormat(QImage::Format_RGB32);
    const int w = rgb.width(), h = rgb.height();
    // Each band is the row or column of edge pixels drawn out across the bleed; it reaches a little under
    // the art, which is drawn over it, so that no seam of paper shows between the two.
    const double under = std::min({0.5, trim.width() / 2, trim.height() / 2});
    const double l = trim.left(), t = trim.top(), r = trim.right(), b = trim.bottom();
    painter.drawImage(QRectF(l, t - bleed, trim.width(), bleed + under), rgb.copy(0, 0, w, 1));
    painter.drawImage(QRectF(l, b - under, trim.width(), bleed + under), rgb.copy(0, h - 1, w, 1));
    painter.drawImage(QRectF(l - bleed, t, bleed + under, trim.height()), rgb.copy(0, 0, 1, h));
    painter.drawImage(QRectF(r - under, t, bleed + under, trim.height()), rgb.copy(w - 1, 0, 1, h));
    const QSizeF corner(bleed + under, bleed + under);
    painter.fillRect(QRectF(QPointF(l - bleed, t - bleed), corner), QColor(rgb.pixel(0, 0)));
    painter.fillRect(QRectF(QPointF(r - under, t - bleed), corner), QColor(rgb.pixel(w - 1, 0)));
    painter.fillRect(QRectF(QPointF(l - bleed, b - under), corner), QColor(rgb.pixel(0, h - 1)));
    painter.fillRect(QRectF(QPointF(r - under, b - under), corner), QColor(rgb.pixel(w - 1, h - 1)));
}

void preparePdf(QPdfWriter& pdf) {
    pdf.setCreator(QStringLiteral("Kestovar Card Creator"));
    pdf.setResolution(PdfResolution);
}

bool writePng(const QImage& image, int dpi, const QString& path, QString* error) {
    auto unmade = [&] {
        if (error)
            *error = QStringLiteral("The picture could not be made into a PNG file.");
        return false;
    };
    if (image.isNull())
        return unmade();
    QImage marked = image;
    facepainter::markDpi(marked, dpi);
    // Written to its file as it is made, then put in place.
    atomicfile::Replacement file(path);
    if (!file.ok())
        return file.commit(error);
    if (!pngwriting::write(marked, file.device(), PngQuality) && file.ok())
        return unmade();
    return file.commit(error);
}

bool writePngWithBleed(const QImage& image, int bleed, int dpi, const QString& path, QString* error) {
    if (bleed <= 0 || image.isNull())
        return writePng(image, dpi, path, error);
    const QImage face = image.convertToFormat(QImage::Format_RGB32);
    const int w = face.width(), h = face.height();
    const qint32 perMetre = qint32(std::lround(dpi / 0.0254));
    pngwriting::RowSource rows{
        w + 2 * bleed, h + 2 * bleed, perMetre, perMetre, [&](int y, QRgb* room) -> const QRgb* {
            const auto* from =
                reinterpret_cast<const QRgb*>(face.constScanLine(std::clamp(y - bleed, 0, h - 1)));
            std::fill(room, room + bleed, from[0] | 0xFF000000u);
            std::copy(from, from + w, room + bleed);
            std::fill(room + bleed + w, room + w + 2 * bleed, from[w - 1] | 0xFF000000u);
            return room;
        }};
    atomicfile::Replacement file(path);
    if (!file.ok())
        return file.commit(error);
    if (!pngwriting::write(rows, file.device(), PngQuality) && file.ok()) {
        if (error)
            *error = QStringLiteral("The picture could not be made into a PNG file.");
        return false;
    }
    return file.commit(error);
}

bool writePdfOf(QSize size, const std::function<void(QPainter&, const drawing::PrintTarget& into)>& paint,
                const std::function<QImage()>& atPrintDpi, const QString& path, int dpi, QString* error,
                double bleedMillimetres) {
    const double bleed = printlayout::bleedPoints(bleedMillimetres);
    const QSizeF points = printlayout::toPoints(size);
    // PDF pages are whole points: the page is the card with its bleed rounded up, the card at its true size
    // in its top-left corner (within the bleed).
    const QSize page(int(std::ceil(points.width() + 2 * bleed - 1e-9)),
                     int(std::ceil(points.height() + 2 * bleed - 1e-9)));
    // Written to its file as it is made, then put in place; with bleed, made in memory first (one page),
    // for its page boxes to be added.
    atomicfile::Replacement file(path);
    if (!file.ok())
        return file.commit(error);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Its fonts and images named as print shops read them (see PrintReadyPdf).
    pdfpages::PrintReadyPdf named(bleed > 0 ? static_cast<QIODevice*>(&buffer) : file.device());
    {
        PdfPictures pictures(dpi);
        QPdfWriter pdf(&named);
        preparePdf(pdf);
        pdf.setPageLayout(QPageLayout(QPageSize(page, QString(), QPageSize::ExactMatch),
                                      QPageLayout::Portrait, QMarginsF(0, 0, 0, 0), QPageLayout::Point));
        QPainter p;
        if (!p.begin(&pdf)) {
            if (error)
                *error = QStringLiteral("The PDF could not be started.");
            return false;
        }
        p.setRenderHint(QPainter::LosslessImageRendering);
        const double scale = double(PdfResolution) / printlayout::ScreenDpi;
        p.scale(scale, scale);
        if (bleed > 0) {
            const double pixels = bleed * printlayout::ScreenDpi / 72.0;
            paintBleed(p, QRectF(QPointF(pixels, pixels), size), pixels, atPrintDpi());
            p.translate(pixels, pixels);
        }
        paint(p, drawing::PrintTarget{&pictures});
        p.end();
    }
    named.finish();
    if (bleed > 0) {
        // In PDF coordinates, from the page's bottom-left corner.
        const double top = page.height();
        const QRectF trim(bleed, top - bleed - points.height(), points.width(), points.height());
        bytes = pdfpages::withPageBoxes(bytes, trim, trim.adjusted(-bleed, -bleed, bleed, bleed));
        if (bytes.isEmpty()) {
            if (error)
                *error = QStringLiteral("The PDF's page could not be marked with its trim and bleed.");
            return false;
        }
        file.device()->write(bytes);
    }
    return file.commit(error);
}

bool writePdf(const Face& face, const QString& path, int dpi, QString* error, double bleedMillimetres) {
    return writePdfOf(
        face.size,
        [&](QPainter& p, const drawing::PrintTarget& into) { facepainter::paintFace(p, face, true, into); },
        [&] { return facepainter::faceAtDpi(face, printlayout::PrintDpi); }, path, dpi, error,
        bleedMillimetres);
}

} // namespace kvr::cardrender
