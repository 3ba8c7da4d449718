/*
 * Lays out and draws texts, fills, lines and pictures for painters at the card's own pixels and at
 * other scales alike. At scale on a raster image, fills and clips are worked out in device dots:
 * drawsToDots decides, dotsOf rounds the edges, and the painter's transform is changed for the one
 * call and set back. Pictures go from drawPictureByParts, which reads what is needed, to
 * drawPicture, which picks the source and ends in drawForPrint. What was read last is kept between
 * calls in the caller's PictureParts.
 */
#include "core/faces/drawing.h"

#include "core/platform/pictures/metafile.h"
#include "core/platform/pictures/resources.h"
#include "core/print/pdfpictures.h"

#include <QFontMetrics>
#include <QHash>
#include <QList>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <climits>
#include <cmath>

namespace kvr {

QString toLfLineBreaks(const QString& text) {
    QString out = text;
    // The pairs go first: were lone CRs replaced before them, each CR LF would become two line
    // breaks.
    out.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    out.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return out;
}

namespace drawing {

namespace {

// The rows of a picture of `height` rows stretched over `target` that a drawing of its part `drawn` on a
// raster device samples: for each row of the device, the picture's row it falls on and those beside it
// (which a smooth drawing blends in).
QList<bool> rowsSampled(const QPainter& p, const QRect& drawn, const QRect& target, int height) {
    QList<bool> rows(height, false);
    const QTransform& t = p.deviceTransform();
    // Device rows are mapped back by their centres. With x taken as 0 this holds only for a
    // transform without rotation, and the target's height must not be 0; drawPictureByParts checks
    // both before it calls.
    const QTransform back = t.inverted();
    const QRectF device = t.mapRect(QRectF(drawn & target));
    for (int y = int(std::floor(device.top())); y < int(std::ceil(device.bottom())); ++y) {
        // For 100 picture rows over a target 50 high from 0, at scale 1, device row 10 has its
        // centre at 10.5, which gives 21, so rows 20, 21 and 22 are marked.
        const double at = (back.map(QPointF(0, y + 0.5)).y() - target.top()) * height / target.height();
        const int row = int(std::floor(at));
        for (int r = std::max(0, row - 1); r <= std::min(height - 1, row + 1); ++r)
            rows[r] = true;
    }
    return rows;
}

// Whether what was `read` holds what is `wanted`.
bool holds(const PictureRequest& read, const PictureRequest& wanted) {
    // A null part means nothing has been read yet. The scaled size must be equal, as it sets how
    // many pixels the image has.
    if (read.part.isNull() || !read.part.contains(wanted.part) || read.scaledTo != wanted.scaledTo)
        return false;
    if (read.rows.isEmpty())
        return true;
    if (wanted.rows.isEmpty() || wanted.rows.size() != read.rows.size())
        return false;
    for (qsizetype i = 0; i < wanted.rows.size(); ++i)
        if (wanted.rows[i] && !read.rows[i])
            return false;
    return true;
}

} // namespace

bool scaledPainter(const QPainter& p) {
    return p.deviceTransform().type() > QTransform::TxTranslate;
}

bool drawsToDots(const QPainter& p) {
    return p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster && p.device() &&
           p.device()->devicePixelRatio() == 1 && scaledPainter(p);
}

QRect dotsOf(const QPainter& p, const QRectF& r) {
    const QRectF d = p.deviceTransform().mapRect(r);
    // The nearest dot, halves up; an edge a rounding error short of a half is taken as the half.
    const auto at = [](double v) { return int(std::floor(v + 0.5 + 1e-9)); };
    // QRect's right and bottom are the last dots inside, hence the minus one. Edges at 2.4 and 7.5
    // become 2 and 8, thus dots 2 to 7; a neighbour starting at 7.5 begins at dot 8, with neither
    // gap nor overlap.
    return QRect(QPoint(at(d.left()), at(d.top())), QPoint(at(d.right()) - 1, at(d.bottom()) - 1));
}

void snapToDots(QPainter& p, const QRectF& r) {
    if (!drawsToDots(p))
        return;
    const QRectF d = p.deviceTransform().mapRect(r);
    if (d.width() <= 0 || d.height() <= 0)
        return;
    const QRect dots = dotsOf(p, r);
    // In device coordinates: the rectangle as drawn moved and stretched onto its dots.
    const QTransform onto = QTransform::fromTranslate(-d.left(), -d.top()) *
                            QTransform::fromScale(dots.width() / d.width(), dots.height() / d.height()) *
                            QTransform::fromTranslate(dots.left(), dots.top());
    // The world transform that gives the device transform followed by that (a widget drawn through a
    // redirection has a device transform of its own under its world).
    const QTransform device = p.deviceTransform();
    // Qt applies the left factor first. The inverse device transform times the world undoes just
    // the redirection that follows the world, so the new device transform comes out as device *
    // onto.
    p.setWorldTransform(device * onto * device.inverted() * p.worldTransform());
}

namespace {

// Sets the painter to draw in its device's dots, returning the world transform to set again.
QTransform drawInDots(QPainter& p) {
    const QTransform world = p.worldTransform();
    // The inverse cancels the world and whatever follows it, so the device transform becomes the
    // identity and coordinates are dots. The caller must set the returned transform again, or
    // later drawing would miss the card's scale.
    p.setWorldTransform(p.deviceTransform().inverted() * world);
    return world;
}

} // namespace

void fillToDots(QPainter& p, const QRect& r, const QColor& colour) {
    if (!drawsToDots(p)) {
        p.fillRect(r, colour);
        return;
    }
    const QRect dots = dotsOf(p, r);
    if (dots.isEmpty())
        return;
    const QTransform world = drawInDots(p);
    p.fillRect(dots, colour);
    p.setWorldTransform(world);
}

void clipToDots(QPainter& p, const QRect& r) {
    if (!drawsToDots(p)) {
        p.setClipRect(r, Qt::IntersectClip);
        return;
    }
    const QRect dots = dotsOf(p, r);
    const QTransform world = drawInDots(p);
    p.setClipRect(dots, Qt::IntersectClip);
    // The clip stays on the dots it was set on; a later change of the transform does not move it.
    p.setWorldTransform(world);
}

int textFlags(TextAlign align, bool wordWrap, bool mnemonic) {
    int flags = Qt::AlignTop;
    switch (align) {
    case TextAlign::Left:
        flags |= Qt::AlignLeft;
        break;
    case TextAlign::Right:
        flags |= Qt::AlignRight;
        break;
    case TextAlign::Center:
        flags |= Qt::AlignHCenter;
        break;
    }
    if (wordWrap)
        flags |= Qt::TextWordWrap;
    if (mnemonic)
        flags |= Qt::TextShowMnemonic;
    return flags;
}

QSize textBoxSize(const QFont& font, const QString& caption, int flags, int wrapWidth) {
    const QFontMetrics fm(font);
    const QString text = toLfLineBreaks(caption);
    // An empty text still takes the height of one line, laid out as any text is.
    const int oneLine =
        fm.boundingRect(QRect(0, 0, INT_MAX / 4, INT_MAX / 4), flags, QStringLiteral(" ")).height();
    if (flags & Qt::TextWordWrap) {
        // The width stays; the height follows the lines the text wraps into.
        const int width = std::max(0, wrapWidth);
        // A negative wrap width has become 0 here, and the width is given back as asked for even
        // where a single word is wider.
        if (text.isEmpty())
            return {width, oneLine};
        return {width, fm.boundingRect(QRect(0, 0, width, INT_MAX / 4), flags, text).height()};
    }
    if (text.isEmpty())
        return {0, oneLine};
    return fm.boundingRect(QRect(0, 0, INT_MAX / 4, INT_MAX / 4), flags, text).size();
}

void drawText(QPainter& p, const QRect& box, const QFont& font, const QColor& colour, int flags,
              const QString& text) {
    p.setFont(font);
    p.setPen(colour);
    p.drawText(box, flags, toLfLineBreaks(text));
}

void fillPixelLine(QPainter& p, int x1, int y1, int x2, int y2, const QColor& colour) {
    // The corners are sorted, so the ends may come in either order. A QRect made from two points
    // includes both: (2, 5) to (6, 5) is 5 pixels wide and 1 high.
    fillToDots(p,
               QRect(QPoint(std::min(x1, x2), std::min(y1, y2)), QPoint(std::max(x1, x2), std::max(y1, y2))),
               colour);
}

void drawPixelOutline(QPainter& p, const QRect& r, const QColor& colour, bool atScale) {
    if (atScale) {
        fillPixelLine(p, r.left(), r.top(), r.right(), r.top(), colour);
        fillPixelLine(p, r.left(), r.bottom(), r.right(), r.bottom(), colour);
        fillPixelLine(p, r.left(), r.top(), r.left(), r.bottom(), colour);
        fillPixelLine(p, r.right(), r.top(), r.right(), r.bottom(), colour);
        return;
    }
    // A pen of width 0 is one device pixel wide. drawRect covers one pixel more each way than the
    // rectangle's size, so a 10x10 rectangle is passed as 9x9 to stay within its pixels.
    p.setPen(QPen(colour, 0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(r.adjusted(0, 0, -1, -1));
}

void drawForPrint(QPainter& p, const QRectF& target, const QImage& image, bool reducible,
                  const PrintTarget& into) {
    if (into.pdfPictures && p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Pdf)
        into.pdfPictures->draw(p, target, image, reducible);
    else
        p.drawImage(target, image);
}

void drawPicture(QPainter& p, const QRect& target, const QImage& picture, bool atScale,
                 const QImage& printPicture, const PrintTarget& into) {
    if (!atScale) {
        if (target.size() == picture.size())
            p.drawImage(target.topLeft(), picture);
        else
            p.drawImage(target, picture);
        return;
    }
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    // The sources are tried in order: the caller's print picture, the built-in bitmap for print, a
    // metafile's vectors, then the picture's own pixels.
    const QImage builtIn = printPicture.isNull() ? resources::printBitmapOf(picture) : QImage();
    // A metafile is drawn again, as the vectors it holds.
    if (printPicture.isNull() && builtIn.isNull() && metafile::drawAgain(p, target, picture)) {
        p.restore();
        return;
    }
    const QImage& drawn = !printPicture.isNull() ? printPicture : !builtIn.isNull() ? builtIn : picture;
    // Drawn larger than its pixels, a picture shows them as the preview does, each a hard-edged block (in a
    // PDF, see PdfPictures); drawn smaller, it is smoothed.
    const QRectF dots = p.deviceTransform().mapRect(QRectF(target));
    // One side drawn larger is enough; the tiny margin keeps a rounding error at equal size from
    // counting. A 100x100 picture over 50x50 card pixels takes 150 dots each way at scale 3 and
    // stays hard-edged; at scale 1.5 it takes 75 and is smoothed.
    const bool enlarged = dots.width() > drawn.width() + 1e-6 || dots.height() > drawn.height() + 1e-6;
    p.setRenderHint(QPainter::SmoothPixmapTransform, !enlarged);
    drawForPrint(p, target, drawn, true, into);
    p.restore();
}

void drawSurface(QPainter& p, QPoint at, const QImage& surface, bool atScale,
                 const SurfaceLayers& printLayers, const PrintTarget& into) {
    if (!atScale) {
        p.drawImage(at, surface);
        return;
    }
    const QRect area(at, surface.size());
    p.save();
    p.setRenderHint(QPainter::SmoothPixmapTransform, false);
    snapToDots(p, area);
    if (!printLayers) {
        drawForPrint(p, area, surface, false, into);
        p.restore();
        return;
    }
    for (const QImage& layer : printLayers(surface))
        drawForPrint(p, area, layer, false, into);
    p.restore();
}

bool drawPictureByParts(QPainter& p, QRect drawn, const QRect& target, bool stretch, PictureParts& parts,
                        bool atScale, const PrintTarget& into) {
    // A margin of the pixels beside what is drawn, which a drawing at another scale blends into its edge.
    constexpr int Margin = 2;
    if (atScale && parts.drawAgain && !target.isEmpty()) {
        p.save();
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const bool again = parts.drawAgain(p, stretch ? target : QRect(target.topLeft(), parts.size));
        p.restore();
        if (again)
            return true;
    }
    const QRect whole(QPoint(0, 0), parts.size);
    PictureRequest wanted{whole, {}, {}};
    const QTransform& t = p.deviceTransform();
    if (!stretch) {
        // The drawn area in the picture's own pixels: 20x10 at (110, 60) with the target at (100,
        // 50) is 20x10 at (10, 10), with the margin 24x14 at (8, 8), then cut to the picture.
        wanted.part = drawn.translated(-target.topLeft()).adjusted(-Margin, -Margin, Margin, Margin) & whole;
    } else if (t.type() <= QTransform::TxScale && !target.isEmpty()) {
        if (p.paintEngine() && p.paintEngine()->type() == QPaintEngine::Raster) {
            wanted.rows = rowsSampled(p, drawn, target, parts.size.height());
        } else {
            const QSize drawnAt(int(std::ceil(std::abs(t.m11()) * target.width())),
                                int(std::ceil(std::abs(t.m22()) * target.height())));
            // Scaled down only where both sides shrink: 4000x3000 drawn at 1000x750 is read at
            // 1000x750, but drawn at 5000x750 it is read in full.
            if (drawnAt.width() < whole.width() && drawnAt.height() < whole.height())
                wanted.scaledTo = drawnAt;
        }
    }
    if (wanted.part.isEmpty() || !parts.read)
        return true;
    if (!holds(parts.lastRead, wanted)) {
        parts.part = parts.read(wanted);
        // After a failed reading the request is emptied, and as holds() refuses a null part, the
        // next drawing tries again. The unreadable flag is not cleared here; Face::lackedAPart
        // reports it.
        parts.lastRead = parts.part.isNull() ? PictureRequest{} : wanted;
        if (parts.part.isNull()) {
            parts.unreadable = true;
            return false;
        }
    }
    if (parts.part.isNull())
        return true;
    // The place comes from the last reading, not from what is wanted now, since a kept part may be
    // larger and begin further up or left.
    drawPicture(p,
                stretch ? target : QRect(target.topLeft() + parts.lastRead.part.topLeft(), parts.part.size()),
                parts.part, atScale, QImage(), into);
    return true;
}

void drawPixelArt(QPainter& p, const QRect& target, const QImage& picture, bool atScale,
                  const PrintTarget& into) {
    if (!atScale || picture.isNull() || target.isEmpty()) {
        drawPicture(p, target, picture, atScale, QImage(), into);
        return;
    }
    const QImage pixels = picture.convertToFormat(QImage::Format_ARGB32);
    QHash<QRgb, QPainterPath> shapes;
    QList<QRgb> order;
    for (int y = 0; y < pixels.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
        for (int x = 0; x < pixels.width();) {
            const QRgb c = line[x];
            int end = x + 1;
            // Joins equal neighbours in a row into one rectangle: red, red, blue gives one 2 wide
            // at 0 and one 1 wide at 2.
            while (end < pixels.width() && line[end] == c)
                ++end;
            if (qAlpha(c) > 0) {
                // A QHash has no fixed order, so the colours are also listed as they first appear
                // and are filled in that order.
                if (!shapes.contains(c))
                    order.append(c);
                shapes[c].addRect(x, y, end - x, 1);
            }
            x = end;
        }
    }
    p.save();
    p.setRenderHint(QPainter::Antialiasing, false);
    p.translate(target.topLeft());
    p.scale(double(target.width()) / pixels.width(), double(target.height()) / pixels.height());
    for (QRgb c : std::as_const(order))
        p.fillPath(shapes[c].simplified(), QColor::fromRgba(c));
    p.restore();
}

} // namespace drawing
} // namespace kvr
