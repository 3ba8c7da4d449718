/*
 * Paints a face's sides, element by element in list order, onto a bitmap at the card's own pixels
 * or through a scaled painter. faceAtDpi picks the way: faceBitmap draws each side upright on an
 * image of its own and turns that image where needed, while drawnAtDpi scales a painter and
 * paintFace turns the painter instead. Both end in paintSide, which sends each element to the
 * ElementPainter overload for its type. Clips and the sides' transforms are set between a save and
 * a restore, so none reaches the next element or side.
 */
#include "core/faces/facepainter.h"

#include "core/platform/drawing/pixelops.h"
#include "core/platform/drawing/printframe.h"
#include "core/print/printlayout.h"

#include <QPainter>

#include <cmath>

namespace kvr::facepainter {

namespace {

struct ElementPainter {
    QPainter& p;
    bool atScale;
    const drawing::PrintTarget& into;

    void operator()(const FaceFill& e) const { drawing::fillToDots(p, e.rect, toQColor(e.colour)); }
    void operator()(const FaceOutline& e) const {
        // At scale drawPixelOutline sorts the corners of its lines, so an empty rectangle would
        // still leave pixels there.
        if (!e.rect.isEmpty())
            drawing::drawPixelOutline(p, e.rect, toQColor(e.colour), atScale);
    }
    void operator()(const FaceText& e) const {
        if (e.box.isEmpty() || e.clip.isEmpty())
            return;
        p.save();
        drawing::clipToDots(p, e.clip);
        drawing::drawText(p, e.box, e.font, toQColor(e.colour),
                          drawing::textFlags(e.align, e.wordWrap, e.mnemonic), e.text);
        p.restore();
    }
    void operator()(const FacePicture& e) const {
        if ((e.image.isNull() && !e.parts) || e.clip.isEmpty())
            return;
        p.save();
        drawing::clipToDots(p, e.clip);
        // A picture read by parts ignores `drawn` and `printImage`. The result is not passed on,
        // but a failed reading stays marked in the shared parts, where Face::lackedAPart finds it.
        if (e.parts) {
            drawing::drawPictureByParts(p, e.clip, e.target, e.stretch, *e.parts, atScale, into);
            p.restore();
            return;
        }
        switch (e.drawn) {
        case FacePicture::Drawn::Picture:
            drawing::drawPicture(p, e.target, e.image, atScale, e.printImage, into);
            break;
        case FacePicture::Drawn::PixelArt:
            drawing::drawPixelArt(p, e.target, e.image, atScale, into);
            break;
        case FacePicture::Drawn::Surface:
            // A surface takes only its corner from the target; its size is the image's. A bitmap
            // number of 0 means no frame, and no layers are made.
            if (e.framedBitmap)
                drawing::drawSurface(
                    p, e.target.topLeft(), e.image, atScale,
                    [bitmap = e.framedBitmap](const QImage& area) {
                        return resources::framedAreaForPrint(area, bitmap);
                    },
                    into);
            else
                drawing::drawSurface(p, e.target.topLeft(), e.image, atScale, {}, into);
            break;
        }
        p.restore();
    }
};

} // namespace

void paintSide(QPainter& painter, const FaceSide& side, bool atScale, const drawing::PrintTarget& into) {
    painter.save();
    drawing::clipToDots(painter, QRect(QPoint(0, 0), side.size));
    const ElementPainter draw{painter, atScale, into};
    for (const FaceElement& element : side.elements)
        std::visit(draw, element);
    painter.restore();
}

void paintFace(QPainter& painter, const Face& face, bool atScale, const drawing::PrintTarget& into) {
    drawing::fillToDots(painter, QRect(QPoint(0, 0), face.size), toQColor(face.background));
    for (const FaceSide& side : face.sides) {
        painter.save();
        painter.translate(side.at);
        if (side.quarterTurn) {
            // Turned clockwise: the side's left edge becomes the top, its bottom edge the left.
            painter.translate(side.size.height(), 0);
            // The last call acts first: a point (x, y) goes to (-y, x), then right by the height.
            // In a 200x300 side, (0, 300) lands at (0, 0) and (0, 0) at (300, 0).
            painter.rotate(90);
        }
        paintSide(painter, side, atScale, into);
        painter.restore();
    }
}

QImage faceBitmap(const Face& face, const std::function<void(int done, int total)>& turnProgress) {
    QImage box(face.size, QImage::Format_RGB32);
    box.fill(toQColor(face.background));
    QPainter out(&box);
    for (const FaceSide& side : face.sides) {
        if (side.size.isEmpty())
            continue;
        QImage drawn(side.size, QImage::Format_RGB32);
        drawn.fill(Qt::white);
        {
            // The painter has a block of its own so that it has ended before the image is read
            // below.
            QPainter p(&drawn);
            paintSide(p, side, false);
        }
        if (side.quarterTurn) {
            QImage turned(side.exportSize(), QImage::Format_RGB32);
            const int total = drawn.width();
            pixelops::rotateClockwise(drawn, turned, 0, [&](int done) {
                if (turnProgress)
                    turnProgress(done, total);
            });
            out.drawImage(side.at, turned);
        } else {
            out.drawImage(side.at, drawn);
        }
    }
    return box;
}

QImage faceAtDpi(const Face& face, int dpi) {
    // At the card's own resolution the dots are the bitmap's pixels, built-in art, texts and pictures drawn
    // as the preview shows them.
    if (dpi == printlayout::ScreenDpi) {
        QImage bitmap = faceBitmap(face);
        markDpi(bitmap, dpi);
        return bitmap;
    }
    return drawnAtDpi(face.size, toQColor(face.background), dpi,
                      [&](QPainter& p) { paintFace(p, face, true); });
}

void markDpi(QImage& image, int dpi) {
    // An inch is 0.0254 metres, so 300 dpi is 11811.02 dots a metre, stored as 11811.
    const qint32 perMetre = qint32(std::lround(dpi / 0.0254));
    image.setDotsPerMeterX(perMetre);
    image.setDotsPerMeterY(perMetre);
}

QImage drawnAtDpi(QSize size, const QColor& background, int dpi,
                  const std::function<void(QPainter&)>& paint) {
    const QSize dots = printlayout::toDots(size, dpi);
    QImage image(dots, QImage::Format_RGB32);
    image.fill(background);
    markDpi(image, dpi);
    if (size.isEmpty())
        return image;
    QPainter p(&image);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The scale comes from the whole dots, not from the dpi, so the card fills the image to its
    // last dot: 10 card pixels that came to 31 dots are drawn at 3.1. An empty size, which would
    // divide by 0, has returned above.
    p.scale(double(dots.width()) / size.width(), double(dots.height()) / size.height());
    paint(p);
    return image;
}

} // namespace kvr::facepainter
