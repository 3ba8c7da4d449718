// kvr-artgen: draws the program's built-in art.
//
// Usage: kvr-artgen <resources directory>
//
// Writes bitmaps/<number>.png, cursors/<number>.png, art/<name>.png and resources.qrc into the directory, and
// bitmaps-print/<number>.png: the bitmaps that cards show drawn again at 300 dots to the inch (each edge at
// pixel x at dot round(x * 300 / 96)), from the same drawing, for the program's print output.
// Everything is drawn with QPainter or pixel by pixel from fixed numbers: the same program on the same
// machine always draws the same pictures (the only randomness is a seeded generator).
#include "bonuspictures.h"
#include "core/platform/drawing/frameseeds.h"
#include "core/platform/drawing/pixelops.h"
#include "frameseedcheck.h"
#include "gametiles.h"
#include "statistics.h"

#include <QByteArray>
#include <QColor>
#include <QDir>
#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QTextStream>
#include <QTransform>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>
#include <vector>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ----------------------------------------------------------------------------------------------------------
// Small helpers

struct Rng {
    // The whole state of a linear congruential generator: a given start value always yields the
    // same sequence. The multiplier is one more than a multiple of four and the increment is odd,
    // so all 32-bit states come by before one repeats.
    quint32 state;
    quint32 next() {
        state = state * 1664525u + 1013904223u;
        return state;
    }
    // Uses the upper 24 bits, as the low bits of such a generator repeat after short cycles. The
    // result is at least 0 and stays below 1.
    double unit() { return double(next() >> 8) / double(1u << 24); }
};

// A repeatable value for a lattice point and a seed. Dividing by the largest 24-bit number lets it
// reach 1 as well as 0. Negative coordinates wrap to large unsigned ones and are as good as any.
double hash01(int x, int y, quint32 seed) {
    quint32 h = quint32(x) * 374761393u + quint32(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return double(h & 0xffffffu) / double(0xffffffu);
}

// Eases 0..1 with a flat slope at both ends: 0 and 1 stay put and 0.25 becomes 0.15625. That slope
// is what hides the cell borders in valueNoise.
double smooth(double t) {
    return t * t * (3.0 - 2.0 * t);
}

double valueNoise(double x, double y, quint32 seed) {
    // Floor, and not a plain cast, keeps the cells even across zero: x = -0.5 falls in cell -1
    // with a fraction of 0.5, where a cast would give cell 0 and a negative fraction.
    const int ix = int(std::floor(x));
    const int iy = int(std::floor(y));
    const double fx = smooth(x - ix);
    const double fy = smooth(y - iy);
    const double a = hash01(ix, iy, seed);
    const double b = hash01(ix + 1, iy, seed);
    const double c = hash01(ix, iy + 1, seed);
    const double d = hash01(ix + 1, iy + 1, seed);
    // Blends the four corner values first across and then down, so the result stays within 0..1
    // and neighbouring cells agree along their shared edge.
    return (a * (1 - fx) + b * fx) * (1 - fy) + (c * (1 - fx) + d * fx) * fy;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    // The clamp lets callers pass a t outside 0..1, as paintParchment does, without leaving the
    // range fromRgbF accepts. At t = 0.25 a channel going from 200 to 100 becomes 175. Alpha is
    // blended like the colours.
    t = std::clamp(t, 0.0, 1.0);
    return QColor::fromRgbF(
        float(a.redF() * (1 - t) + b.redF() * t), float(a.greenF() * (1 - t) + b.greenF() * t),
        float(a.blueF() * (1 - t) + b.blueF() * t), float(a.alphaF() * (1 - t) + b.alphaF() * t));
}

QColor withAlpha(QColor c, int alpha) {
    c.setAlpha(alpha);
    return c;
}

// The scale the bitmaps are drawn at: 1 for their own pixels, PrintScale for print. Every picture is drawn in
// its own pixels; at another scale its image has that many times the pixels and that device pixel ratio, so
// that its painters draw the same shapes finer, and the pixel loops visit every pixel of it at the place in
// the picture's pixels it stands for.
constexpr double PrintScale = 300.0 / 96.0;
// Global state read by newImage, and through it by nearly every drawing here. It must be set
// before a picture is begun: main raises it for the print pass and puts it back before the cursors
// and the named art.
double g_scale = 1.0;

QImage newImage(int w, int h, QColor fill = Qt::white) {
    if (g_scale != 1.0) {
        // At 3.125 a 150x254 picture gets 469x794 dots (468.75 and 793.75 rounded). The device
        // pixel ratio lets a painter keep using the coordinates 0..150 and 0..254, while direct
        // pixel access counts in dots.
        QImage img(qRound(w * g_scale), qRound(h * g_scale), QImage::Format_RGB32);
        img.setDevicePixelRatio(g_scale);
        const int perMetre = qRound(3780 * g_scale);
        img.setDotsPerMeterX(perMetre);
        img.setDotsPerMeterY(perMetre);
        img.fill(fill);
        return img;
    }
    QImage img(w, h, QImage::Format_RGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(fill);
    return img;
}

// The image's rectangle in the picture's own pixels.
QRect pictureRect(const QImage& img) {
    // Undoes the rounding of newImage: 469 / 3.125 = 150.08 gives 150 again. The rounding error is
    // at most half a dot, well under half a pixel.
    const double s = img.devicePixelRatio();
    return QRect(0, 0, qRound(img.width() / s), qRound(img.height() / s));
}

// The pixels of the image that stand for `area` of the picture's own pixels (the same at scale 1).
QRect imagePixels(const QImage& img, const QRect& area) {
    const double s = img.devicePixelRatio();
    if (s == 1.0)
        return area;
    // The right and bottom of a QRect are its last pixel, hence the + 1 before scaling and the - 1
    // after. Pixel 10 alone becomes dots 31 to 33 (31.25 and 34.375 rounded). Neighbouring areas
    // share the same rounded edge, so they neither overlap nor leave a gap. The result is cut to
    // the image.
    return QRect(QPoint(qRound(area.left() * s), qRound(area.top() * s)),
                 QPoint(qRound((area.right() + 1) * s) - 1, qRound((area.bottom() + 1) * s) - 1)) &
           img.rect();
}

QImage newAlphaImage(int w, int h) {
    // Takes its size as given and does not look at g_scale; the cursors are built on it and exist
    // at one size only.
    QImage img(w, h, QImage::Format_ARGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::transparent);
    return img;
}

// Render hints belong to one painter, so each new painter needs this call before smooth shapes are
// drawn.
void beginSmooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// Colours shared by the pictures.
const QColor kParchLight(247, 236, 205);
const QColor kParchDark(214, 184, 128);
const QColor kInk(66, 40, 18);
const QColor kGold(190, 146, 52);
const QColor kGoldLight(236, 204, 118);

// Fills the image (or a rectangle of it) with an aged paper: light in the middle, darker and mottled
// towards the edges.
void paintParchment(QImage& img, const QRect& area, QColor light, QColor dark, quint32 seed) {
    // The middle and half-axes of the ellipse that the darkening follows, in the picture's own
    // pixels. The area must not be empty, since these half-axes are divisors below.
    const double cx = area.x() + area.width() / 2.0;
    const double cy = area.y() + area.height() / 2.0;
    const double rx = area.width() / 2.0;
    const double ry = area.height() / 2.0;
    const double s = img.devicePixelRatio();
    const QRect pixels = imagePixels(img, area);
    for (int y = pixels.top(); y <= pixels.bottom(); ++y) {
        // The line is read as 32-bit pixels, which holds for the RGB32 images newImage makes;
        // another depth would be misread.
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double py = y / s;
        for (int x = pixels.left(); x <= pixels.right(); ++x) {
            const double px = x / s;
            const double dx = (px - cx) / rx;
            const double dy = (py - cy) / ry;
            // The darkening by distance from the middle. Half-way along an edge the distance is 1,
            // giving 0.55; in a corner 2 to the power 1.6 is about 3.03, which times 0.55 is over
            // 1 and is clamped.
            const double vignette = std::clamp(std::pow(dx * dx + dy * dy, 1.6) * 0.55, 0.0, 1.0);
            // Coarse blotches of 19 pixels and finer ones of 6, shifted to different patterns by
            // the seed. They are sampled at the picture's own pixels, so the print drawing has its
            // blotches in the same places.
            const double cloud = valueNoise(px / 19.0, py / 19.0, seed) * 0.65 +
                                 valueNoise(px / 6.0, py / 6.0, seed + 7) * 0.35;
            // The fine grain is taken per dot of the image, not per picture pixel, so in print it
            // gets finer and does not turn into little squares.
            const double grain = hash01(x, y, seed + 99) * 0.06;
            // The cloud is centred on zero and can lighten as well as darken, so t may fall below
            // 0 in the middle; mix clamps it.
            const double t = vignette * 0.75 + (cloud - 0.5) * 0.45 + grain;
            const QColor c = mix(light, dark, t);
            const QColor old = QColor::fromRgb(line[x]);
            // With an opaque paper colour this is simply the new colour. A translucent one would
            // let the pixel already there show through.
            const QColor out = mix(old, c, c.alphaF());
            line[x] = qRgb(out.red(), out.green(), out.blue());
        }
    }
}

// A family that is on most systems with our look (a book face), with fallbacks.
QFont displayFont(int pixelSize, bool bold = true) {
    QFont f(QStringLiteral("P052"));
    f.setFamilies({QStringLiteral("P052"), QStringLiteral("C059"), QStringLiteral("URW Bookman"),
                   QStringLiteral("DejaVu Serif"), QStringLiteral("Serif")});
    // Qt does not accept a pixel size of zero or less, hence the floor of 1. Hinting is off so
    // that letter shapes do not snap to the pixel grid and keep their proportions at both scales.
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setStyleStrategy(QFont::PreferAntialias);
    return f;
}

QFont plainFont(int pixelSize, bool bold = true) {
    QFont f(QStringLiteral("DejaVu Sans"));
    // The fallbacks are tried in order. With another family the letter widths change, which
    // drawTitle absorbs by measuring the finished outline.
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Nimbus Sans"),
                   QStringLiteral("Liberation Sans"), QStringLiteral("Sans")});
    f.setPixelSize(std::max(1, pixelSize));
    f.setBold(bold);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// The lines of text as one path, each line centred on x = 0, the first baseline at y = 0.
QPainterPath textPath(const QStringList& lines, const QFont& font, double lineGap) {
    QPainterPath path;
    const QFontMetricsF fm(font);
    double baseline = 0;
    for (const QString& line : lines) {
        const double w = fm.horizontalAdvance(line);
        path.addText(-w / 2.0, baseline, font, line);
        // Steps by the height of a capital plus the gap, not by the font's line height, so that
        // lines of capitals sit close together. Letters with descenders would reach into the gap.
        baseline += fm.capHeight() + lineGap;
    }
    return path;
}

// Draws the lines as large engraved letters, the biggest size that fits the box, centred in it.
void drawTitle(QPainter& p, const QRectF& box, const QStringList& lines, QColor fill, QColor edge,
               QColor shadow, int maxPixels, double edgeWidth = 1.2, bool serif = true) {
    QPainterPath path;
    // Tries sizes downwards, rebuilding the path each time, until it fits with room for the
    // outline. If even 6 pixels are too large, the 6 pixel version is used and overflows the box.
    // A maximum below 6 leaves the path empty.
    for (int px = maxPixels; px >= 6; --px) {
        const QFont font = serif ? displayFont(px) : plainFont(px);
        path = textPath(lines, font, px * 0.32);
        const QRectF r = path.boundingRect();
        if (r.width() + edgeWidth * 2 <= box.width() && r.height() + edgeWidth * 2 <= box.height())
            break;
    }
    const QRectF r = path.boundingRect();
    // Centres the real outline of all lines together, so the blank space round the letters does
    // not push the title off the middle.
    path.translate(box.center() - r.center());
    p.save();
    // The order builds the engraved look: the shadow shifted down and right, then the letters with
    // their outline, then the fill once more without a pen. The last pass hides the inner half of
    // the outline, so thin strokes are not eaten up; a 1.2 wide edge shows 0.6 outside the letter.
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawPath(path.translated(1.0, 1.2));
    p.setBrush(fill);
    p.setPen(QPen(edge, edgeWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.drawPath(path);
    p.restore();
}

// A small diamond, the common ornament.
void diamond(QPainter& p, QPointF c, double rx, double ry, QColor fill) {
    QPolygonF poly;
    poly << QPointF(c.x(), c.y() - ry) << QPointF(c.x() + rx, c.y()) << QPointF(c.x(), c.y() + ry)
         << QPointF(c.x() - rx, c.y());
    // Leaves the painter without a pen and with this fill as its brush. Callers that go on drawing
    // must set their own again, or rely on it as the crown emblem does.
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawPolygon(poly);
}

// A decorative frame round the rectangle: a strong outer line, a thin inner line, rosettes in the corners
// and diamonds half-way along each side.
void paintOrnamentFrame(QPainter& p, const QRectF& r, QColor ink, QColor accent) {
    p.save();
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(ink, 2.4, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // Half the pen width of 2.4 is taken off each side, so the outer edge of the strong line falls
    // on r itself and nothing spills beyond it.
    p.drawRect(r.adjusted(1.2, 1.2, -1.2, -1.2));
    p.setPen(QPen(accent, 1.0));
    p.drawRect(r.adjusted(4.5, 4.5, -4.5, -4.5));
    p.setPen(QPen(ink, 0.8));
    p.drawRect(r.adjusted(6.5, 6.5, -6.5, -6.5));
    // The rosettes sit on the corners of the innermost line, 6.5 inside r, and cover its joints.
    const QPointF corners[4] = {r.topLeft() + QPointF(6.5, 6.5), r.topRight() + QPointF(-6.5, 6.5),
                                r.bottomLeft() + QPointF(6.5, -6.5), r.bottomRight() + QPointF(-6.5, -6.5)};
    for (const QPointF& c : corners) {
        p.setPen(QPen(ink, 1.0));
        p.setBrush(accent);
        p.drawEllipse(c, 4.2, 4.2);
        p.setBrush(ink);
        p.setPen(Qt::NoPen);
        p.drawEllipse(c, 1.6, 1.6);
        // little curls reaching along the sides
        const double sx = c.x() < r.center().x() ? 1 : -1;
        const double sy = c.y() < r.center().y() ? 1 : -1;
        p.setPen(QPen(ink, 1.0, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        QPainterPath curl;
        curl.moveTo(c + QPointF(sx * 5, sy * 2));
        curl.cubicTo(c + QPointF(sx * 12, sy * 2), c + QPointF(sx * 14, sy * 7),
                     c + QPointF(sx * 10, sy * 8));
        curl.moveTo(c + QPointF(sx * 2, sy * 5));
        curl.cubicTo(c + QPointF(sx * 2, sy * 12), c + QPointF(sx * 7, sy * 14),
                     c + QPointF(sx * 8, sy * 10));
        p.drawPath(curl);
    }
    const QPointF mids[4] = {
        QPointF(r.center().x(), r.top() + 6.5), QPointF(r.center().x(), r.bottom() - 6.5),
        QPointF(r.left() + 6.5, r.center().y()), QPointF(r.right() - 6.5, r.center().y())};
    for (const QPointF& m : mids) {
        // A small accent diamond on a larger one in ink leaves a 2 pixel rim. They stand on the
        // same inner line as the rosettes.
        diamond(p, m, 4.0, 4.0, ink);
        diamond(p, m, 2.0, 2.0, accent);
    }
    p.restore();
}

// A horizontal flourish: a line thinning out on both sides of a diamond.
void flourish(QPainter& p, QPointF c, double halfWidth, QColor ink) {
    p.save();
    for (int side = -1; side <= 1; side += 2) {
        QPainterPath path;
        path.moveTo(c.x() + side * 5, c.y() - 1.1);
        // Goes out along the upper side and comes back along the lower one: the sliver is 2.2
        // thick near the diamond and ends in a point at halfWidth.
        path.quadTo(c.x() + side * halfWidth * 0.6, c.y() - 0.6, c.x() + side * halfWidth, c.y());
        path.quadTo(c.x() + side * halfWidth * 0.6, c.y() + 0.6, c.x() + side * 5, c.y() + 1.1);
        path.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawPath(path);
        p.drawEllipse(QPointF(c.x() + side * halfWidth * 0.55, c.y()), 1.5, 1.5);
    }
    diamond(p, c, 4.5, 3.5, ink);
    p.restore();
}

// ----------------------------------------------------------------------------------------------------------
// Emblems, drawn in a box of -50..50 around the painter's origin; fg is the emblem, bg the ground it stands
// on (used for the cut-outs).

enum class Emblem {
    // Three pairs share their drawing code, the second of each adding to the first: Arch and
    // ArchTorches, Shield and ShieldCoin, Helm and MasterHelm. A change to the shared part shows
    // in both.
    Compass,
    Towers,
    Arch,
    Coins,
    Star,
    Crown,
    Shield,
    ShieldCoin,
    Scales,
    Scroll,
    ArchTorches,
    Flask,
    Island,
    Helm,
    MasterHelm,
    Hourglass
};

QPolygonF starPolygon(int points, double outer, double inner, double startDeg = -90) {
    QPolygonF poly;
    for (int i = 0; i < points * 2; ++i) {
        // Corners alternate between the two radii, 180 / points degrees apart: 36 for five points.
        // The default start of -90 puts the first point straight up, because y grows downwards.
        const double a = (startDeg + i * 180.0 / points) * kPi / 180.0;
        const double r = (i % 2 == 0) ? outer : inner;
        poly << QPointF(std::cos(a) * r, std::sin(a) * r);
    }
    return poly;
}

void coin(QPainter& p, QPointF c, double r, QColor fg, QColor bg) {
    // The rim is drawn in the ground colour, so a coin lying over other shapes stands out by a gap
    // and not by a line of its own colour.
    p.setPen(QPen(bg, 2.0));
    p.setBrush(fg);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(bg, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.74, r * 0.74);
    p.setPen(Qt::NoPen);
    p.setBrush(bg);
    p.drawPolygon(starPolygon(4, r * 0.5, r * 0.16).translated(c));
}

QPainterPath shieldPath(double w, double h) {
    QPainterPath s;
    s.moveTo(-w, -h);
    s.lineTo(w, -h);
    // w and h are half the width and height. The sides run straight to just above the middle, then
    // curve to the tip at (0, h), and the left curve mirrors the right one.
    s.lineTo(w, -h * 0.1);
    s.cubicTo(w, h * 0.55, w * 0.3, h * 0.85, 0, h);
    s.cubicTo(-w * 0.3, h * 0.85, -w, h * 0.55, -w, -h * 0.1);
    s.closeSubpath();
    return s;
}

void archShape(QPainter& p, QColor fg, QColor bg, bool torches) {
    QPainterPath outer;
    outer.addRect(-34, -8, 68, 50);
    outer.addEllipse(QRectF(-34, -42, 68, 68));
    // Merges the block and the circle into one area. Unmerged, their overlap would be left empty
    // by the path's odd-even fill rule.
    outer = outer.simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(outer);
    // stones of the arch
    p.setPen(QPen(bg, 1.6));
    for (int i = 0; i <= 6; ++i) {
        // The angles run from pi to 2 pi, which is the upper half with y growing downwards. The
        // seven joints, 30 degrees apart, cross the ring between the doorway's radius and the
        // outer one.
        const double a = kPi + i * kPi / 6;
        p.drawLine(QPointF(std::cos(a) * 24, -8 + std::sin(a) * 24),
                   QPointF(std::cos(a) * 34, -8 + std::sin(a) * 34));
    }
    for (int row = 0; row < 4; ++row) {
        const double y = -2 + row * 11;
        p.drawLine(QPointF(-34, y), QPointF(-24, y));
        p.drawLine(QPointF(24, y), QPointF(34, y));
    }
    // the dark doorway with its bars
    QPainterPath door;
    door.addRect(-22, -8, 44, 50);
    door.addEllipse(QRectF(-22, -30, 44, 44));
    door = door.simplified();
    p.setPen(Qt::NoPen);
    p.setBrush(bg.darker(260));
    p.drawPath(door);
    p.setPen(QPen(fg, 2.4));
    // Each bar away from the middle starts 2.5 lower, at -26, -23.5 and -21, to stay under the
    // round top of the doorway.
    for (int i = -2; i <= 2; ++i)
        p.drawLine(QPointF(i * 8.0, -26 + std::abs(i) * 2.5), QPointF(i * 8.0, 42));
    p.drawLine(QPointF(-22, 8), QPointF(22, 8));
    p.setPen(QPen(fg, 3));
    p.drawLine(QPointF(-46, 42), QPointF(46, 42));
    if (torches) {
        for (int side = -1; side <= 1; side += 2) {
            // The torches stand at 43 on either side, clear of the arch that ends at 34. Their
            // flames have fixed colours and do not follow fg.
            const double x = side * 43.0;
            p.setPen(QPen(fg, 3.0, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(x, 4), QPointF(x, 22));
            QPainterPath flame;
            flame.moveTo(x, -16);
            flame.cubicTo(x + 7, -6, x + 6, 2, x, 3);
            flame.cubicTo(x - 6, 2, x - 7, -6, x, -16);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(246, 150, 40));
            p.drawPath(flame);
            p.setBrush(QColor(255, 226, 120));
            p.drawEllipse(QPointF(x, -2), 2.2, 3.2);
        }
    }
}

void helm(QPainter& p, QColor fg, QColor bg, bool plume) {
    // The plume is painted before the helmet, which covers its root.
    if (plume) {
        QPainterPath pl;
        pl.moveTo(-2, -40);
        pl.cubicTo(16, -58, 44, -46, 46, -14);
        pl.cubicTo(38, -30, 24, -36, 10, -34);
        pl.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPath(pl);
    }
    QPainterPath h;
    h.moveTo(0, -42);
    h.cubicTo(22, -42, 30, -26, 30, -4);
    h.lineTo(30, 24);
    h.lineTo(36, 38);
    h.lineTo(9, 38);
    h.lineTo(6, 14);
    h.lineTo(-6, 14);
    h.lineTo(-9, 38);
    h.lineTo(-36, 38);
    h.lineTo(-30, 24);
    h.lineTo(-30, -4);
    h.cubicTo(-30, -26, -22, -42, 0, -42);
    h.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(fg);
    p.drawPath(h);
    // The visor slit is cut out by painting it in the ground colour, so bg has to match what lies
    // behind the emblem.
    p.setBrush(bg);
    QPainterPath slit;
    slit.moveTo(-24, -8);
    slit.quadTo(-12, -12, 0, -6);
    slit.quadTo(12, -12, 24, -8);
    slit.lineTo(22, -2);
    slit.quadTo(12, -5, 4, 0);
    slit.lineTo(4, 16);
    slit.lineTo(-4, 16);
    slit.lineTo(-4, 0);
    slit.quadTo(-12, -5, -22, -2);
    slit.closeSubpath();
    p.drawPath(slit);
    p.setPen(QPen(bg, 1.6));
    p.setBrush(Qt::NoBrush);
    p.drawLine(QPointF(0, -40), QPointF(0, -14));
    p.drawArc(QRectF(-26, -38, 52, 60), 20 * 16, 140 * 16);
    p.setPen(QPen(fg, 3));
    p.drawLine(QPointF(-40, 44), QPointF(40, 44));
}

void drawEmblem(QPainter& p, Emblem e, QPointF centre, double radius, QColor fg, QColor bg) {
    p.save();
    beginSmooth(p);
    p.translate(centre);
    // The designs fill about 50 units each way, so this makes 50 units equal to radius. Pen widths
    // shrink as well: on a small card back the radius is 42 * 0.68 = 28.56 and a 2.5 pen comes out
    // at about 1.4.
    p.scale(radius / 50.0, radius / 50.0);
    switch (e) {
    case Emblem::Compass: {
        p.setPen(QPen(fg, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 0), 34, 34);
        p.setPen(QPen(fg, 1.2));
        p.drawEllipse(QPointF(0, 0), 29, 29);
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        // The short diagonal star goes first, so the long one laid over it stays whole.
        p.drawPolygon(starPolygon(4, 30, 8, -45));
        p.drawPolygon(starPolygon(4, 47, 10));
        // shade one half of each long point
        p.setBrush(bg);
        for (int i = 0; i < 4; ++i) {
            // Each quarter turn starts from the saved axes. Turning by i * 90 without the restore
            // would add up and shade some points twice.
            p.save();
            p.rotate(i * 90);
            QPolygonF half;
            half << QPointF(0, -43) << QPointF(0, 0) << QPointF(-7, -7);
            p.drawPolygon(half);
            p.restore();
        }
        p.setBrush(fg);
        p.drawEllipse(QPointF(0, 0), 5, 5);
        break;
    }
    case Emblem::Towers: {
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawRect(QRectF(-13, -26, 26, 66));
        for (int i = 0; i < 3; ++i)
            p.drawRect(QRectF(-13 + i * 10, -34, 6, 9));
        p.drawRect(QRectF(-40, -4, 22, 44));
        p.drawRect(QRectF(18, -4, 22, 44));
        QPolygonF roofL, roofR;
        roofL << QPointF(-43, -4) << QPointF(-29, -30) << QPointF(-15, -4);
        roofR << QPointF(15, -4) << QPointF(29, -30) << QPointF(43, -4);
        p.drawPolygon(roofL);
        p.drawPolygon(roofR);
        p.setPen(QPen(fg, 1.4));
        p.drawLine(QPointF(-29, -30), QPointF(-29, -40));
        p.drawLine(QPointF(29, -30), QPointF(29, -40));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygonF() << QPointF(-29, -40) << QPointF(-20, -37) << QPointF(-29, -34));
        p.drawPolygon(QPolygonF() << QPointF(29, -40) << QPointF(38, -37) << QPointF(29, -34));
        p.setBrush(bg);
        QPainterPath gate;
        gate.addRect(-7, 24, 14, 16);
        gate.addEllipse(QRectF(-7, 17, 14, 14));
        p.drawPath(gate.simplified());
        for (double x : {-33.0, -25.0, 25.0, 33.0})
            p.drawRect(QRectF(x - 2, 8, 4, 8));
        p.drawRect(QRectF(-3, -14, 6, 10));
        p.setBrush(fg);
        p.drawRect(QRectF(-48, 40, 96, 4));
        break;
    }
    case Emblem::Arch:
        archShape(p, fg, bg, false);
        break;
    case Emblem::ArchTorches:
        p.scale(0.92, 0.92);
        archShape(p, fg, bg, true);
        break;
    case Emblem::Coins: {
        p.setPen(QPen(bg, 1.6));
        p.setBrush(fg);
        // The stack is built from the bottom up: each coin's upper face is covered in part by the
        // edge of the next one, and the large coin then overlaps the whole stack.
        for (int i = 0; i < 4; ++i) {
            p.drawRect(QRectF(-34, 30 - i * 8, 40, 8));
            p.drawEllipse(QRectF(-34, 26 - i * 8, 40, 8));
        }
        coin(p, QPointF(14, -8), 26, fg, bg);
        break;
    }
    case Emblem::Star: {
        p.setPen(QPen(fg, 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QPointF(0, 2), 40, 40);
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPolygon(starPolygon(5, 36, 14).translated(0, 4));
        p.setBrush(bg);
        p.drawEllipse(QPointF(0, 4), 5, 5);
        p.setBrush(fg);
        const QPointF sparks[4] = {QPointF(-38, -36), QPointF(40, -30), QPointF(-42, 38), QPointF(38, 40)};
        for (const QPointF& s : sparks)
            p.drawPolygon(starPolygon(4, 8, 2).translated(s));
        break;
    }
    case Emblem::Crown: {
        QPainterPath c;
        c.moveTo(-38, 18);
        c.lineTo(-44, -22);
        c.lineTo(-20, 0);
        c.lineTo(0, -32);
        c.lineTo(20, 0);
        c.lineTo(44, -22);
        c.lineTo(38, 18);
        c.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPath(c);
        p.drawRect(QRectF(-40, 20, 80, 14));
        p.drawEllipse(QPointF(-44, -24), 5, 5);
        p.drawEllipse(QPointF(0, -35), 6, 6);
        p.drawEllipse(QPointF(44, -24), 5, 5);
        p.setBrush(bg);
        p.drawEllipse(QPointF(0, 27), 5, 4);
        // The diamonds leave bg as the brush, and the ellipse after them is filled with it.
        diamond(p, QPointF(-24, 27), 4, 4, bg);
        diamond(p, QPointF(24, 27), 4, 4, bg);
        p.drawEllipse(QPointF(0, 2), 5, 6);
        break;
    }
    case Emblem::Shield:
    case Emblem::ShieldCoin: {
        // The shield is made smaller and moved up and left to leave room for the coin at the lower
        // right.
        if (e == Emblem::ShieldCoin) {
            p.translate(-8, -4);
            p.scale(0.86, 0.86);
        }
        const QPainterPath outer = shieldPath(36, 44);
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPath(outer);
        p.setPen(QPen(bg, 2.0));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shieldPath(29, 37));
        // a chevron and a star
        p.setPen(Qt::NoPen);
        p.setBrush(bg);
        QPolygonF chev;
        chev << QPointF(-27, 6) << QPointF(0, -14) << QPointF(27, 6) << QPointF(27, 16) << QPointF(0, -4)
             << QPointF(-27, 16);
        p.drawPolygon(chev);
        p.drawPolygon(starPolygon(5, 9, 3.6).translated(0, 22));
        p.drawPolygon(starPolygon(5, 7, 2.8).translated(-16, -24));
        p.drawPolygon(starPolygon(5, 7, 2.8).translated(16, -24));
        if (e == Emblem::ShieldCoin) {
            // Takes back the shrinking so that the coin is placed in plain emblem units. This also
            // drops a transform set by the caller, so the shield with a coin needs a painter
            // without one, as smallBack has.
            p.resetTransform();
            p.translate(centre);
            p.scale(radius / 50.0, radius / 50.0);
            coin(p, QPointF(28, 26), 19, fg, bg);
        }
        break;
    }
    case Emblem::Scales: {
        p.setPen(QPen(fg, 4.0, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(0, -36), QPointF(0, 36));
        p.drawLine(QPointF(-36, -26), QPointF(36, -26));
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawEllipse(QPointF(0, -38), 5, 5);
        p.drawPolygon(QPolygonF() << QPointF(-20, 42) << QPointF(0, 30) << QPointF(20, 42));
        for (int side = -1; side <= 1; side += 2) {
            const double x = side * 32.0;
            p.setPen(QPen(fg, 1.4));
            p.drawLine(QPointF(x, -26), QPointF(x - 14, 10));
            p.drawLine(QPointF(x, -26), QPointF(x + 14, 10));
            QPainterPath pan;
            pan.moveTo(x - 17, 10);
            pan.lineTo(x + 17, 10);
            // A negative sweep runs clockwise, here from the right end through the bottom to the
            // left: the bowl hangs below its rim at y 10.
            pan.arcTo(QRectF(x - 17, 0, 34, 20), 0, -180);
            p.setPen(Qt::NoPen);
            p.setBrush(fg);
            p.drawPath(pan);
        }
        break;
    }
    case Emblem::Scroll: {
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawRect(QRectF(-30, -30, 60, 58));
        p.drawRoundedRect(QRectF(-38, -38, 76, 12), 6, 6);
        p.drawRoundedRect(QRectF(-38, 24, 76, 12), 6, 6);
        p.setPen(QPen(bg, 2.0, Qt::SolidLine, Qt::RoundCap));
        // The fifth line stops at x 2, because the seal with its radius of 11 round (24,18) begins
        // at x 13.
        for (int i = 0; i < 5; ++i)
            p.drawLine(QPointF(-22, -18 + i * 8.0), QPointF(i == 4 ? 2 : 22, -18 + i * 8.0));
        p.drawLine(QPointF(-36, -32), QPointF(36, -32));
        p.drawLine(QPointF(-36, 30), QPointF(36, 30));
        p.setPen(Qt::NoPen);
        // The ribbons are painted before the seal, which hides their upper ends. Their red and the
        // star's yellow are fixed, whatever the emblem's colour.
        p.setBrush(QColor(170, 28, 32));
        p.drawPolygon(QPolygonF() << QPointF(14, 24) << QPointF(10, 46) << QPointF(18, 40) << QPointF(22, 46)
                                  << QPointF(22, 24));
        p.drawPolygon(QPolygonF() << QPointF(24, 24) << QPointF(28, 46) << QPointF(32, 40) << QPointF(38, 46)
                                  << QPointF(32, 24));
        p.setPen(QPen(bg, 1.4));
        p.drawEllipse(QPointF(24, 18), 11, 11);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(240, 200, 120));
        p.drawPolygon(starPolygon(5, 6, 2.4).translated(24, 18));
        break;
    }
    case Emblem::Flask: {
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawEllipse(QPointF(0, 14), 30, 30);
        p.drawRect(QRectF(-9, -34, 18, 28));
        p.drawRoundedRect(QRectF(-13, -40, 26, 8), 3, 3);
        p.setBrush(bg);
        p.drawEllipse(QPointF(0, 14), 25, 25);
        p.drawRect(QRectF(-5, -32, 10, 26));
        // the brew
        QPainterPath liquid;
        liquid.addEllipse(QPointF(0, 14), 25, 25);
        QPainterPath top;
        top.addRect(-30, -20, 60, 30);
        // Cutting away all above y 10 leaves the lower part of the round glass filled with a flat
        // surface; the wave then replaces that straight edge.
        liquid = liquid.subtracted(top);
        QPainterPath wave;
        wave.moveTo(-26, 10);
        wave.cubicTo(-12, 4, 12, 16, 26, 8);
        wave.lineTo(26, 12);
        wave.lineTo(-26, 12);
        // The wave is wider than the glass, so it is cut to the same circle before it is joined
        // on. Otherwise the brew would stick out at both sides.
        liquid = liquid.united(wave.intersected([] {
            QPainterPath c;
            c.addEllipse(QPointF(0, 14), 25, 25);
            return c;
        }()));
        p.setBrush(QColor(120, 200, 110));
        p.drawPath(liquid);
        p.setBrush(QColor(200, 240, 180));
        p.drawEllipse(QPointF(-8, 22), 3.5, 3.5);
        p.drawEllipse(QPointF(6, 28), 2.5, 2.5);
        p.drawEllipse(QPointF(9, 17), 2, 2);
        p.setBrush(fg);
        p.drawEllipse(QPointF(6, -46), 4, 4);
        p.drawEllipse(QPointF(-6, -50), 3, 3);
        p.drawEllipse(QPointF(2, -56), 2, 2);
        break;
    }
    case Emblem::Island: {
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawEllipse(QPointF(24, -28), 10, 10);
        QPainterPath land;
        land.moveTo(-40, 24);
        land.cubicTo(-24, 8, 20, 6, 38, 24);
        land.closeSubpath();
        p.drawPath(land);
        QPainterPath trunk;
        trunk.moveTo(-6, 18);
        trunk.cubicTo(-4, 0, -10, -14, -16, -24);
        trunk.lineTo(-12, -26);
        trunk.cubicTo(-4, -14, 2, 0, 0, 18);
        trunk.closeSubpath();
        p.drawPath(trunk);
        for (int i = 0; i < 5; ++i) {
            p.save();
            p.translate(-14, -26);
            // The five leaves turn about the top of the trunk, from -160 to 20 degrees in steps of
            // 45. The restore in each round keeps the turns from adding up.
            p.rotate(-160 + i * 45);
            p.drawEllipse(QRectF(0, -4, 26, 8));
            p.restore();
        }
        p.setPen(QPen(fg, 2.6, Qt::SolidLine, Qt::RoundCap));
        p.setBrush(Qt::NoBrush);
        for (int row = 0; row < 3; ++row) {
            QPainterPath w;
            const double y = 30 + row * 7;
            const double x0 = -44 + (row % 2) * 6;
            w.moveTo(x0, y);
            // One crest and one trough take 13 units, and seven of them span 91. The middle row
            // starts 6 further right, about half a wave, so crests do not stand above each other.
            for (int k = 0; k < 7; ++k) {
                w.quadTo(x0 + k * 13 + 3.25, y - 4, x0 + k * 13 + 6.5, y);
                w.quadTo(x0 + k * 13 + 9.75, y + 4, x0 + k * 13 + 13, y);
            }
            p.drawPath(w);
        }
        break;
    }
    case Emblem::Helm:
        helm(p, fg, bg, false);
        break;
    case Emblem::MasterHelm:
        helm(p, fg, bg, true);
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        for (int i = -1; i <= 1; ++i)
            p.drawPolygon(starPolygon(5, 6, 2.4).translated(i * 16.0, -52));
        break;
    case Emblem::Hourglass: {
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawRoundedRect(QRectF(-32, -44, 64, 8), 3, 3);
        p.drawRoundedRect(QRectF(-32, 36, 64, 8), 3, 3);
        p.drawRect(QRectF(-28, -36, 4, 72));
        p.drawRect(QRectF(24, -36, 4, 72));
        QPainterPath glass;
        glass.moveTo(-20, -36);
        glass.lineTo(20, -36);
        glass.cubicTo(20, -12, 4, -6, 3, 0);
        glass.cubicTo(4, 6, 20, 12, 20, 36);
        glass.lineTo(-20, 36);
        glass.cubicTo(-20, 12, -4, 6, -3, 0);
        glass.cubicTo(-4, -6, -20, -12, -20, -36);
        p.setPen(QPen(fg, 2.4));
        // The glass is filled with the ground colour and outlined; the sand is drawn on it
        // afterwards in three parts: the rest above, the heap below and the falling thread.
        p.setBrush(bg);
        p.drawPath(glass);
        p.setPen(Qt::NoPen);
        p.setBrush(fg);
        p.drawPolygon(QPolygonF() << QPointF(-12, -22) << QPointF(12, -22) << QPointF(1, -4)
                                  << QPointF(-1, -4));
        p.drawPolygon(QPolygonF() << QPointF(-16, 33) << QPointF(16, 33) << QPointF(0, 16));
        p.drawRect(QRectF(-0.8, -4, 1.6, 24));
        break;
    }
    }
    p.restore();
}

// A round medallion with a rim and an emblem on a coloured ground.
void medallion(QPainter& p, QPointF c, double r, QColor ground, QColor rim, Emblem e, QColor emblemColour) {
    p.save();
    beginSmooth(p);
    // The bright spot lies up and to the left of the middle, which makes the disc look domed.
    QRadialGradient g(c - QPointF(r * 0.3, r * 0.35), r * 1.3);
    g.setColorAt(0, ground.lighter(135));
    g.setColorAt(1, ground.darker(125));
    p.setPen(Qt::NoPen);
    p.setBrush(rim);
    // The rim is a full disc 3.5 larger than the ground; the ground painted over it leaves only
    // the ring visible. A medallion therefore needs r + 3.5 of room all round.
    p.drawEllipse(c, r + 3.5, r + 3.5);
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(QPen(kGoldLight, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r - 3, r - 3);
    p.setPen(QPen(rim, 0.8));
    for (int i = 0; i < 24; ++i) {
        const double a = i * kPi / 12;
        p.drawPoint(QPointF(c.x() + std::cos(a) * (r + 1.8), c.y() + std::sin(a) * (r + 1.8)));
    }
    p.restore();
    // The plain ground colour is passed for the cut-outs, which therefore look flat against the
    // shaded disc. At 0.68 of the radius the emblem keeps clear of the gold ring at r - 3.
    drawEmblem(p, e, c, r * 0.68, emblemColour, ground);
}

// ----------------------------------------------------------------------------------------------------------
// Card backs

struct BackStyle {
    // Used both as the bitmap's number and as the source of the paper's noise seed, so changing it
    // changes the mottling too.
    int id;
    // One entry per line of the title. smallBack lays the lower part out differently for one line
    // and for more.
    QStringList name;
    Emblem emblem;
    QColor accent; // the medallion's ground and the name's colour
    QColor ink;    // frame and outline
};

// A small card back, 150x254: parchment, an ornamental frame, a medallion and the back's name.
QImage smallBack(const BackStyle& s) {
    QImage img = newImage(150, 254);
    // A quarter of the accent is mixed into the dark paper, so the edges of each back take on a
    // hint of its own colour.
    paintParchment(img, pictureRect(img), kParchLight, mix(kParchDark, s.accent, 0.25), quint32(s.id) * 31u);
    QPainter p(&img);
    beginSmooth(p);
    paintOrnamentFrame(p, QRectF(3, 3, 144, 248), s.ink, kGold);
    medallion(p, QPointF(75, 86), 42, s.accent, s.ink, s.emblem, kParchLight);
    flourish(p, QPointF(75, 144), 50, s.ink);
    // A single line gets a box 44 high, from 152 to 196, and a longer name one of 60, to 212. The
    // flourish below follows at 206 or 222, so the two conditions have to change together.
    drawTitle(p, QRectF(16, 152, 118, s.name.size() > 1 ? 60 : 44), s.name, s.accent.darker(115), kGold,
              withAlpha(s.ink, 90), 26, 1.0);
    flourish(p, QPointF(75, s.name.size() > 1 ? 222 : 206), 40, s.ink);
    diamond(p, QPointF(75, 236), 3, 3, s.ink);
    return img;
}

// A blank card with a black decorative frame (shown where no back is chosen).
QImage blankFramed(int w, int h) {
    QImage img = newImage(w, h);
    QPainter p(&img);
    beginSmooth(p);
    // The same inset of 3 as on the named backs, so a blank card shows its frame in the same place
    // at each of the three sizes it is made in.
    paintOrnamentFrame(p, QRectF(3, 3, w - 6, h - 6), Qt::black, QColor(110, 110, 110));
    return img;
}

// A large landscape back for character cards: a coloured ground with a lattice, a frame, a medallion and the
// name beside it.
QImage characterBack(int id, QColor ground, const QStringList& name, const QString& over, Emblem e,
                     bool lattice) {
    QImage img = newImage(300, 254);
    paintParchment(img, pictureRect(img), ground.lighter(118), ground.darker(150), quint32(id) * 17u);
    QPainter p(&img);
    beginSmooth(p);
    const QColor ink = ground.darker(330);
    // a pattern on the ground
    p.save();
    // The pattern runs past the card on purpose and is cut to the inside of the frame. The restore
    // after it is needed, or the frame itself would be clipped.
    p.setClipRect(QRectF(10, 10, 280, 234));
    p.setPen(QPen(withAlpha(ink, 40), 1.0));
    if (lattice) {
        // Each line leans by the full height of 254, so starting near -260 and going on past the
        // width covers every corner in both directions. Neighbours are 16 apart.
        for (int k = -260; k < 560; k += 16) {
            p.drawLine(QPointF(k, 0), QPointF(k + 254, 254));
            p.drawLine(QPointF(k, 254), QPointF(k + 254, 0));
        }
    } else {
        // Rows alternate: at y 18 the diamonds start at x 27, at y 36 at x 18, half a step apart.
        for (int y = 18; y < 254; y += 18)
            for (int x = 18 + (y / 18 % 2) * 9; x < 300; x += 18)
                diamond(p, QPointF(x, y), 2.2, 2.2, withAlpha(ink, 45));
    }
    p.restore();
    paintOrnamentFrame(p, QRectF(3, 3, 294, 248), ink, kGoldLight);
    // a parchment plate behind the name
    const QRectF plate(106, 70, 178, 114);
    QPainterPath platePath;
    platePath.addRoundedRect(plate, 10, 10);
    p.setPen(QPen(ink, 2.0));
    // The plate is slightly translucent at 225 of 255, so the pattern shows through faintly.
    p.setBrush(withAlpha(kParchLight, 225));
    p.drawPath(platePath);
    p.setPen(QPen(kGold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(plate.adjusted(4, 4, -4, -4), 7, 7);
    medallion(p, QPointF(56, 127), 38, ground, ink, e, kParchLight);
    // With a line such as MASTER above it, the main title gets a lower and flatter box, 106 to 152
    // in place of 98 to 152, and the flourish moves down 2.
    if (!over.isEmpty())
        drawTitle(p, QRectF(118, 82, 154, 22), {over}, ink, kGoldLight, withAlpha(ink, 60), 18, 0.8);
    drawTitle(p, QRectF(114, over.isEmpty() ? 98 : 106, 162, over.isEmpty() ? 54 : 46), name,
              ground.darker(140), kGold, withAlpha(ink, 90), 28, 1.0);
    flourish(p, QPointF(195, over.isEmpty() ? 166 : 168), 60, ink);
    return img;
}

// The alternate ending back, 254x300 upright.
QImage alternateBack() {
    const QColor ground(46, 40, 92);
    QImage img = newImage(254, 300);
    paintParchment(img, pictureRect(img), ground.lighter(150), ground.darker(170), 112u);
    QPainter p(&img);
    beginSmooth(p);
    // rays from the middle
    p.save();
    p.setClipRect(QRectF(10, 10, 234, 280));
    // Thirty-six rays, one each 10 degrees and about 4 degrees wide (0.07 radians). Their length
    // of 260 reaches past the farthest corner of the clip, some 208 away, so none ends inside the
    // picture.
    for (int i = 0; i < 36; ++i) {
        const double a = i * kPi / 18;
        QPolygonF ray;
        ray << QPointF(127, 118) << QPointF(127 + std::cos(a) * 260, 118 + std::sin(a) * 260)
            << QPointF(127 + std::cos(a + 0.07) * 260, 118 + std::sin(a + 0.07) * 260);
        p.setPen(Qt::NoPen);
        p.setBrush(withAlpha(kGoldLight, 26));
        p.drawPolygon(ray);
    }
    p.restore();
    paintOrnamentFrame(p, QRectF(3, 3, 248, 294), kGoldLight, kGold);
    medallion(p, QPointF(127, 112), 54, QColor(96, 54, 130), kGold, Emblem::Hourglass, kParchLight);
    flourish(p, QPointF(127, 184), 80, kGoldLight);
    drawTitle(p, QRectF(20, 194, 214, 70), {QStringLiteral("ALTERNATE"), QStringLiteral("ENDING")},
              kGoldLight, kGold.darker(160), QColor(0, 0, 0, 110), 34, 1.0);
    flourish(p, QPointF(127, 274), 56, kGoldLight);
    return img;
}

// ----------------------------------------------------------------------------------------------------------
// Character card fronts, 300x254. The name band is across the top (the name is written at (99,1)), the
// side edges carry the statistics (x 3 and x 291), the picture sits at (16,20) 120x215 and the text column
// at (140,16) 142x217; along the bottom the captions OBJECTS and FOLLOWERS.

struct StatMark {
    int x;
    // The first and last pixel row of the mark, both included.
    int top;
    int bottom;
    QColor colour;
};

const StatMark kStatMarks[4] = {
    {10, 44, 95, QColor(200, 30, 30)},   // strength
    {10, 168, 204, QColor(40, 70, 200)}, // craft
    {287, 52, 86, QColor(230, 190, 20)}, // gold
    {287, 167, 201, QColor(30, 150, 50)} // lives
};

void paintStatMarks(QPainter& p) {
    for (const StatMark& m : kStatMarks) {
        p.setPen(Qt::NoPen);
        p.setBrush(m.colour);
        // The + 1 turns inclusive rows into a height: 44 to 95 are 52 rows. The diamonds then sit
        // 3 beyond either edge, which is bottom + 4 at the lower end.
        p.drawRect(QRectF(m.x, m.top, 3, m.bottom - m.top + 1));
        diamond(p, QPointF(m.x + 1.5, m.top - 3), 2.5, 2.5, m.colour);
        diamond(p, QPointF(m.x + 1.5, m.bottom + 4), 2.5, 2.5, m.colour);
    }
}

void paintNameBand(QPainter& p, QColor band, QColor edge) {
    QPolygonF poly;
    // A trapezoid that narrows downwards from the card's top edge, 144 wide above and 128 below.
    // The name is written over it later, so the band and the name colour have to contrast.
    poly << QPointF(78, 0) << QPointF(222, 0) << QPointF(214, 14) << QPointF(86, 14);
    p.setPen(QPen(edge, 1.0));
    p.setBrush(band);
    p.drawPolygon(poly);
    diamond(p, QPointF(84, 6), 2.5, 2.5, edge);
    diamond(p, QPointF(216, 6), 2.5, 2.5, edge);
}

void paintBottomCaptions(QPainter& p, QColor text) {
    const QFont f = plainFont(8, true);
    p.setFont(f);
    // The text colour has to stand out from the bottom bar, which starts at y 242 just above these
    // boxes. The bar must be painted before the captions.
    p.setPen(text);
    p.drawText(QRectF(16, 243, 120, 10), Qt::AlignCenter, QStringLiteral("OBJECTS"));
    p.drawText(QRectF(150, 243, 130, 10), Qt::AlignCenter, QStringLiteral("FOLLOWERS"));
    diamond(p, QPointF(143, 248), 2.5, 2.5, text);
}

// The frame of the standard and the starfield fronts: black edges, a top band behind the name.
void paintFrontFrame(QPainter& p, QColor frame, QColor band, QColor bandEdge, QColor captions) {
    // The bars go first. The name band, the marks, the captions and the gold diamonds all lie on
    // them and would be hidden if painted earlier.
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawRect(QRectF(0, 0, 14, 254));
    p.drawRect(QRectF(286, 0, 14, 254));
    p.drawRect(QRectF(0, 0, 300, 4));
    p.drawRect(QRectF(0, 242, 300, 12));
    // rounded inner corners
    for (const QPointF& c : {QPointF(14, 4), QPointF(286, 4), QPointF(14, 242), QPointF(286, 242)}) {
        // The signs point into the picture from each inner corner, so the same path works four
        // times.
        const double sx = c.x() < 150 ? 1 : -1;
        const double sy = c.y() < 127 ? 1 : -1;
        QPainterPath path;
        path.moveTo(c);
        path.lineTo(c + QPointF(sx * 6, 0));
        // With the corner itself as the control point the curve bends towards it and leaves a
        // small concave filler, which rounds the white area inside.
        path.quadTo(c, c + QPointF(0, sy * 6));
        path.closeSubpath();
        p.drawPath(path);
    }
    paintNameBand(p, band, bandEdge);
    paintStatMarks(p);
    paintBottomCaptions(p, captions);
    for (const QPointF& c : {QPointF(7, 10), QPointF(293, 10), QPointF(7, 236), QPointF(293, 236),
                             QPointF(7, 130), QPointF(293, 130)})
        diamond(p, c, 3, 3, kGold);
}

QImage standardFront() {
    QImage img = newImage(300, 254);
    QPainter p(&img);
    beginSmooth(p);
    // a faint watermark behind the text column
    drawEmblem(p, Emblem::Compass, QPointF(211, 150), 60, QColor(242, 242, 242), Qt::white);
    p.setPen(QPen(QColor(150, 150, 150), 0.8));
    // The half in y 53.5 puts the middle of the thin line in the middle of a pixel row, so at
    // scale 1 it stays in one row and is not smeared over two. The frame rectangle below uses
    // halves for the same reason.
    p.drawLine(QPointF(150, 53.5), QPointF(272, 53.5));
    p.setPen(QPen(Qt::black, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(16.5, 6.5, 267, 233));
    paintFrontFrame(p, Qt::black, Qt::black, kGold, Qt::white);
    return img;
}

// The starfield: dark blue deepening upwards, a faint nebula and stars of many sizes.
QImage starfield(int w, int h, quint32 seed, int density) {
    QImage img = newImage(w, h, Qt::black);
    const double s = img.devicePixelRatio();
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        const double py = y / s;
        for (int x = 0; x < img.width(); ++x) {
            const double px = x / s;
            // Runs from 0 at the top to nearly 1 at the bottom, where the blue is brightest: its
            // base goes from 22 to 60.
            const double t = py / h;
            // The power of 2.2 presses middling noise down towards zero, so that only its peaks
            // show as nebula.
            const double neb = std::pow(valueNoise(px / 28.0, py / 28.0, seed) * 0.7 +
                                            valueNoise(px / 9.0, py / 9.0, seed + 3) * 0.3,
                                        2.2);
            const int r = int(4 + 10 * t + 70 * neb * 0.6);
            const int g = int(6 + 12 * t + 30 * neb * 0.5);
            const int b = int(22 + 38 * t + 90 * neb * 0.7);
            // With the noise at its highest the channels reach about 56, 33 and 123, so the limits
            // at 255 matter only if the constants above are raised.
            line[x] = qRgb(std::min(r, 255), std::min(g, 255), std::min(b, 255));
        }
    }
    QPainter p(&img);
    beginSmooth(p);
    // The stars are placed in the picture's own pixels from the seed alone, so the screen and the
    // print drawing get the same sky.
    Rng rng{seed};
    // One star for every `density` square pixels, rounded down: 300 * 254 / 140 gives 544, and 155
    // * 207 / 90 gives 356. The density must not be zero.
    const int count = w * h / density;
    for (int i = 0; i < count; ++i) {
        // Each star draws five numbers in a fixed order: x, y, size, brightness, tint. One call
        // more, fewer or in another place would move all the stars after it.
        const double x = rng.unit() * w;
        const double y = rng.unit() * h;
        const double m = rng.unit();
        // About 3 in 100 stars are large, 12 in 100 middling and the rest small.
        const double size = m > 0.97 ? 1.5 : (m > 0.85 ? 0.9 : 0.55);
        const int bright = 120 + int(rng.unit() * 135);
        const double tint = rng.unit();
        const QColor c =
            tint > 0.8 ? QColor(bright, bright, 255)
                       : (tint > 0.65 ? QColor(255, bright, bright * 3 / 4) : QColor(bright, bright, bright));
        p.setPen(Qt::NoPen);
        p.setBrush(c);
        p.drawEllipse(QPointF(x, y), size, size);
        // Tests the same number as the size, so the rays go to the upper half of the large stars
        // and not to small ones.
        if (m > 0.985) {
            p.setPen(QPen(withAlpha(c, 150), 0.6));
            p.drawLine(QPointF(x - 4, y), QPointF(x + 4, y));
            p.drawLine(QPointF(x, y - 4), QPointF(x, y + 4));
        }
    }
    return img;
}

QImage varnholtFront() {
    QImage img = newImage(300, 254);
    {
        // The stars come as a finished image with the same device pixel ratio, so at print scale
        // it lands dot for dot. The inner block closes its painter before the next one opens,
        // since an image takes one painter at a time.
        const QImage stars = starfield(300, 254, 151u, 140);
        QPainter p(&img);
        p.drawImage(0, 0, stars);
    }
    QPainter p(&img);
    beginSmooth(p);
    p.setPen(QPen(QColor(200, 180, 90), 0.8));
    p.drawLine(QPointF(150, 53.5), QPointF(272, 53.5));
    p.setPen(QPen(kGold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(16.5, 6.5, 267, 233));
    // Painted over the sky, so the bars and bands hide the stars at the edges.
    paintFrontFrame(p, Qt::black, QColor(240, 222, 150), kGold, QColor(240, 222, 150));
    return img;
}

QImage dragonsFront() {
    const QColor green(34, 92, 52);
    const QColor pale(214, 236, 210);
    QImage img = newImage(300, 254);
    QPainter p(&img);
    beginSmooth(p);
    // scales on the side bars
    p.setPen(Qt::NoPen);
    p.setBrush(green);
    // The same bars as in paintFrontFrame, repeated here because the scales have to lie between
    // the bars and the band, marks and captions. A change of the frame's size has to be made in
    // both.
    p.drawRect(QRectF(0, 0, 14, 254));
    p.drawRect(QRectF(286, 0, 14, 254));
    p.drawRect(QRectF(0, 242, 300, 12));
    p.drawRect(QRectF(0, 0, 300, 4));
    p.setPen(QPen(green.lighter(150), 0.8));
    p.setBrush(Qt::NoBrush);
    // Rows of arcs 6 apart, the odd ones shifted by 3.5, half the arc width, so they overlap like
    // scales. Start and sweep of 180 degrees give the lower half of each circle.
    for (int y = 0; y < 254; y += 6) {
        for (int x : {0, 286}) {
            const double off = (y / 6 % 2) * 3.5;
            for (double cx = x + off; cx < x + 15; cx += 7)
                p.drawArc(QRectF(cx - 3.5, y - 3.5, 7, 7), 180 * 16, 180 * 16);
        }
    }
    // a pale wing-like sweep behind the text column
    QPainterPath wing;
    // The upper edge rises to the right in one sweep, and three scalloped notches lead back down.
    // It is almost white, so that text over it stays readable.
    wing.moveTo(150, 232);
    wing.cubicTo(170, 170, 220, 130, 278, 120);
    wing.cubicTo(262, 140, 268, 150, 276, 156);
    wing.cubicTo(256, 160, 258, 172, 266, 182);
    wing.cubicTo(246, 184, 246, 196, 252, 206);
    wing.cubicTo(226, 204, 200, 214, 188, 232);
    wing.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(238, 246, 236));
    p.drawPath(wing);
    p.setPen(QPen(green.lighter(130), 0.8));
    p.drawLine(QPointF(150, 53.5), QPointF(272, 53.5));
    p.setPen(QPen(green, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(16.5, 6.5, 267, 233));
    paintNameBand(p, pale, green);
    paintStatMarks(p);
    paintBottomCaptions(p, pale);
    for (const QPointF& c : {QPointF(7, 10), QPointF(293, 10), QPointF(7, 236), QPointF(293, 236),
                             QPointF(7, 130), QPointF(293, 130)})
        diamond(p, c, 3, 3, kGoldLight);
    return img;
}

// The alternate ending's plain front: a 13-pixel black border round white.
QImage plainFront() {
    QImage img = newImage(254, 300, Qt::black);
    // setPixel counts dots, so the border has to be converted first. At print scale 13 pixels end
    // at dot 41 (40.625 rounded).
    const QRect white = imagePixels(img, QRect(13, 13, 254 - 26, 300 - 26));
    for (int y = white.top(); y <= white.bottom(); ++y)
        for (int x = white.left(); x <= white.right(); ++x)
            img.setPixel(x, y, qRgb(255, 255, 255));
    return img;
}

// ----------------------------------------------------------------------------------------------------------
// The frame pictures of the card back editors: two colours, the key colour and black, drawn pixel by pixel.

constexpr QRgb kKey = qRgb(224, 23, 223);
// qRgb gives full alpha, and so does pixel() on an RGB32 image, so both colours can be compared
// directly. The frame pictures hold nothing but these two values, which is why they are written
// without smoothing.
constexpr QRgb kBlack = qRgb(0, 0, 0);

struct Box {
    // First and last column, then first and last row, in the picture's own pixels and all
    // included: the width is x1 - x0 + 1.
    int x0, x1, y0, y1;
};

// The pixel of the picture that dot `dot` of an image drawn at `scale` belongs to: pixel x covers the dots
// from round(x * scale) up to round((x + 1) * scale), as every edge of the print drawings lies.
int pixelOfDot(int dot, double scale) {
    // The guess from the dot's middle can be one off where an edge falls on half a dot, and the
    // loops correct it. Dot 12 at 3.125: 12.5 / 3.125 = 4, but pixel 4 starts at round(12.5) = 13,
    // so the answer is 3.
    int x = int(std::floor((dot + 0.5) / scale));
    while (qRound((x + 1) * scale) <= dot)
        ++x;
    while (x > 0 && qRound(x * scale) > dot)
        --x;
    return x;
}

// A corner ornament, in coordinates counted from the picture's corner inwards (u across, v down or up):
// the two legs of the frame, a diagonal stem and a solid diamond, with a thin inner line. The ornament
// encloses no background, so that a background fill from outside the frame reaches every part of it.
// (u, v) is the pixel, (cu, cv) the point within the picture's pixels it is asked for (the pixel's middle,
// u + 0.5, in the picture's own pixels): the legs and the thin lines are whole pixels at any scale, the stem
// and the diamond are drawn as the shapes their pixels stand for, finer where the picture has more dots.
bool cornerBlack(int u, int v, double cu, double cv, int w, int h) {
    // The legs are 5 pixels wide. They are tested in whole pixels u and v, so in print their edges
    // fall on the same rounded dots as those of the bars.
    const bool leg = (u <= 4 || v <= 4);
    // round off the legs' far ends
    if (leg && ((u == w - 1 && (v == 0 || v == 4)) || (v == h - 1 && (u == 0 || u == 4))))
        return false;
    if (leg)
        return true;
    // the stem, a band along the diagonal (in pixels |u - v| <= 1, u + v from 15 to 24); it starts beyond the
    // inner lines, so that the card area's pixel (10,10) stays background
    if (std::abs(cu - cv) <= 1.5 && cu + cv >= 15.5 && cu + cv <= 25.5)
        return true;
    // the diamond round the middle of pixel (15,15) (in pixels |u - 15| + |v - 15| <= 6)
    if (std::abs(cu - 15.5) + std::abs(cv - 15.5) <= 6.5)
        return true;
    // the line across starts beyond the line down, leaving the pocket at (5..6, 5..6) open downwards
    if ((u == 7 && v >= 5 && v <= 21) || (v == 7 && u >= 8 && u <= 21))
        return true;
    // What no shape claims stays as it is. paintCorner then writes nothing, and the key colour
    // laid down by framePicture remains.
    return false;
}

void paintCorner(QImage& img, const Box& b, bool right, bool bottom) {
    const int w = b.x1 - b.x0 + 1;
    const int h = b.y1 - b.y0 + 1;
    const double s = img.devicePixelRatio();
    // The loops run over dots. Each dot is asked for twice: as the whole pixel it belongs to, and
    // as its own middle in picture pixels for the finer shapes.
    const QRect dots = imagePixels(img, QRect(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1)));
    for (int dy = dots.top(); dy <= dots.bottom(); ++dy) {
        const int y = pixelOfDot(dy, s);
        const double py = (dy + 0.5) / s;
        for (int dx = dots.left(); dx <= dots.right(); ++dx) {
            const int x = pixelOfDot(dx, s);
            const double px = (dx + 0.5) / s;
            // On the right side counting starts at the box's last column: in the box 203 to 230,
            // column 230 is u = 0. This mirrors one design into all four corners.
            const int u = right ? b.x1 - x : x - b.x0;
            const int v = bottom ? b.y1 - y : y - b.y0;
            // Mirrored about the outer edge, x1 + 1, not about the last column. The middle of
            // column x1 then gives 0.5, as it does on the left side, and the stem and the diamond
            // stay symmetrical.
            const double cu = right ? b.x1 + 1 - px : px - b.x0;
            const double cv = bottom ? b.y1 + 1 - py : py - b.y0;
            if (cornerBlack(u, v, cu, cv, w, h))
                img.setPixel(dx, dy, kBlack);
        }
    }
}

// A bar: solid, with its four corner pixels left out.
void paintBar(QImage& img, const Box& b) {
    const double s = img.devicePixelRatio();
    const QRect dots = imagePixels(img, QRect(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1)));
    for (int dy = dots.top(); dy <= dots.bottom(); ++dy) {
        const int y = pixelOfDot(dy, s);
        for (int dx = dots.left(); dx <= dots.right(); ++dx) {
            const int x = pixelOfDot(dx, s);
            // Decided by picture pixel, so in print the whole block of dots of a corner pixel is
            // left out and the bar keeps its shape.
            const bool cornerPixel = (x == b.x0 || x == b.x1) && (y == b.y0 || y == b.y1);
            if (!cornerPixel)
                img.setPixel(dx, dy, kBlack);
        }
    }
}

struct FrameLayout {
    int width, height;
    // Corners and bars are kept apart because they are painted differently; the checks treat both
    // as pieces. No two boxes may overlap or touch.
    std::vector<Box> corners;
    std::vector<Box> bars;
};

FrameLayout layout130() {
    FrameLayout f{235, 133, {}, {}};
    // Boxes of 28x28, 4 pixels from the edges of the picture. Together with the 14 bars this makes
    // 18 pieces.
    for (int cy : {0, 1})
        for (int cx : {0, 1})
            f.corners.push_back({cx ? 203 : 4, cx ? 230 : 31, cy ? 101 : 4, cy ? 128 : 31});
    for (const auto& [x0, x1] :
         std::initializer_list<std::pair<int, int>>{{33, 65}, {67, 99}, {101, 133}, {135, 167}, {169, 201}}) {
        // Opposite bars go in as pairs. Each is 5 thick and 33 long, and single key-coloured
        // columns such as 32, 66 and 100 part the pieces. Closing one of these gaps would merge
        // two pieces for a fill.
        f.bars.push_back({x0, x1, 4, 8});
        f.bars.push_back({x0, x1, 124, 128});
    }
    for (const auto& [y0, y1] : std::initializer_list<std::pair<int, int>>{{33, 65}, {67, 99}}) {
        f.bars.push_back({4, 8, y0, y1});
        f.bars.push_back({226, 230, y0, y1});
    }
    return f;
}

FrameLayout layout131() {
    FrameLayout f{282, 236, {}, {}};
    for (int cy : {0, 1})
        for (int cx : {0, 1})
            f.corners.push_back({cx ? 249 : 4, cx ? 277 : 32, cy ? 204 : 4, cy ? 231 : 31});
    for (const auto& [x0, x1] : std::initializer_list<std::pair<int, int>>{
             {34, 67}, {69, 103}, {105, 139}, {141, 175}, {177, 211}, {213, 247}}) {
        // The bars are 34 or 35 long across and 33 or 34 down, as the sides do not divide evenly;
        // the one-pixel gaps stay. With 4 corners and 22 bars there are 26 pieces.
        f.bars.push_back({x0, x1, 4, 8});
        f.bars.push_back({x0, x1, 227, 231});
    }
    for (const auto& [y0, y1] :
         std::initializer_list<std::pair<int, int>>{{33, 65}, {67, 99}, {101, 134}, {136, 168}, {170, 202}}) {
        f.bars.push_back({4, 8, y0, y1});
        f.bars.push_back({273, 277, y0, y1});
    }
    return f;
}

// The frame picture at the scale g_scale: each piece in its box, the key colour all round.
QImage framePicture(const FrameLayout& f) {
    // The ground is the key colour throughout, and only black is added. The side a corner belongs
    // to is read from its box: one that starts beyond the middle is mirrored.
    QImage img = newImage(f.width, f.height, QColor(kKey));
    for (const Box& b : f.corners)
        paintCorner(img, b, b.x0 > f.width / 2, b.y0 > f.height / 2);
    for (const Box& b : f.bars)
        paintBar(img, b);
    return img;
}

// The dots of the image that stand for a box of the picture's pixels.
QRect boxDots(const QImage& img, const Box& b) {
    return imagePixels(img, QRect(QPoint(b.x0, b.y0), QPoint(b.x1, b.y1)));
}

// Checks that every piece is one 4-connected black region inside its box, that no two touch, and that the
// key colour stands at `keyAt` (the picture's pixel (2,2)) in one background that the frame encloses nowhere;
// at any scale, each box being the dots that stand for its pixels.
bool checkFrame(const QImage& img, const FrameLayout& f, QPoint keyAt) {
    // The boxes are turned into dots once, so that the rest of the check can work in image
    // coordinates at either scale.
    std::vector<QRect> boxes;
    for (const std::vector<Box>* group : {&f.corners, &f.bars})
        for (const Box& b : *group)
            boxes.push_back(boxDots(img, b));
    std::vector<int> label(size_t(img.width() * img.height()), -1);
    int components = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            // Only black that has no label yet starts a flood, so `components` counts each region
            // once.
            if (img.pixel(x, y) != kBlack || label[size_t(y * img.width() + x)] >= 0)
                continue;
            // 8-connected flood: pieces touching at a corner would merge here
            std::vector<QPoint> stack{{x, y}};
            label[size_t(y * img.width() + x)] = components;
            while (!stack.empty()) {
                const QPoint q = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        const int nx = q.x() + dx, ny = q.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= img.width() || ny >= img.height())
                            continue;
                        if (img.pixel(nx, ny) == kBlack && label[size_t(ny * img.width() + nx)] < 0) {
                            label[size_t(ny * img.width() + nx)] = components;
                            stack.push_back({nx, ny});
                        }
                    }
            }
            ++components;
        }
    // Too few regions mean that pieces touch, if only at a corner; too many mean that a piece has
    // fallen apart.
    if (components != int(boxes.size())) {
        std::fprintf(stderr, "frame %dx%d: %d black regions, %d pieces expected\n", img.width(), img.height(),
                     components, int(boxes.size()));
        return false;
    }
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) != kBlack)
                continue;
            const bool inside =
                std::any_of(boxes.begin(), boxes.end(), [&](const QRect& b) { return b.contains(x, y); });
            if (!inside) {
                std::fprintf(stderr, "frame %dx%d: black pixel (%d,%d) outside every box\n", img.width(),
                             img.height(), x, y);
                return false;
            }
        }
    // Ends without a message of its own; drawBitmaps reports the failure. The flood below has to
    // start on the key colour, so this comes first.
    if (img.pixel(keyAt) != kKey)
        return false;
    // The background is one 4-connected region: a fill from the key colour's place reaches it everywhere.
    std::vector<char> reached(size_t(img.width() * img.height()), 0);
    for (int p : kvr::pixelops::surfaceRegion(img, keyAt))
        reached[size_t(p)] = 1;
    // Background that the fill did not reach would keep the old colour when an editor recolours
    // the ground, so a single such pixel fails the picture.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (img.pixel(x, y) == kKey && !reached[size_t(y * img.width() + x)]) {
                std::fprintf(stderr, "frame %dx%d: background pixel (%d,%d) is enclosed by the frame\n",
                             img.width(), img.height(), x, y);
                return false;
            }
    return true;
}

// Checks that each seed (in the image's dots) lies in the box that holds the same seed in the picture's own
// pixels, `pixelSeeds`: with every piece inside one box, the fill from it recolours the same piece at any
// scale.
bool seedsInTheirBoxes(const QImage& img, const FrameLayout& f, const QList<QPoint>& seeds,
                       const QList<QPoint>& pixelSeeds) {
    // The lists are compared by position, so they must be the same length and in the same order.
    if (seeds.size() != pixelSeeds.size())
        return false;
    for (qsizetype i = 0; i < seeds.size(); ++i) {
        const QPoint at = pixelSeeds.at(i);
        bool inBox = false;
        for (const std::vector<Box>* group : {&f.corners, &f.bars})
            for (const Box& b : *group)
                if (at.x() >= b.x0 && at.x() <= b.x1 && at.y() >= b.y0 && at.y() <= b.y1)
                    inBox = boxDots(img, b).contains(seeds.at(i));
        // Boxes do not overlap, so at most one holds the pixel seed and sets the flag. A seed in
        // no box, such as one on the background, leaves it false and fails as well.
        if (!inBox) {
            std::fprintf(stderr, "frame %dx%d: seed (%d,%d) is not in the box of the seed (%d,%d)\n",
                         img.width(), img.height(), seeds.at(i).x(), seeds.at(i).y(), at.x(), at.y());
            return false;
        }
    }
    return true;
}

// ----------------------------------------------------------------------------------------------------------
// Cursors: pixel art without smoothing. A shape mask is filled white and outlined black, or filled black and
// outlined white.

QImage maskOf(const std::function<void(QPainter&)>& draw) {
    QImage mask(32, 32, QImage::Format_ARGB32);
    mask.fill(Qt::transparent);
    QPainter p(&mask);
    // Without smoothing each pixel is either in the shape or not. Half-covered pixels would have
    // some alpha, count as inside and thicken the shape.
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::black);
    draw(p);
    return mask;
}

bool inMask(const QImage& m, int x, int y) {
    // A place beyond the image counts as outside, so callers can ask for neighbours without range
    // checks, and a shape at the image's edge still gets its outline.
    return x >= 0 && y >= 0 && x < m.width() && y < m.height() && qAlpha(m.pixel(x, y)) > 0;
}

// inside colour for the mask, edge colour for mask pixels next to the outside
QImage outlined(const QImage& mask, QRgb inside, QRgb edge) {
    QImage out = newAlphaImage(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (!inMask(mask, x, y))
                continue;
            // The outline is made from the shape's own outermost pixels, so the cursor does not
            // grow. Only the four direct neighbours count, which keeps the line thin at slanted
            // edges.
            const bool border = !inMask(mask, x - 1, y) || !inMask(mask, x + 1, y) ||
                                !inMask(mask, x, y - 1) || !inMask(mask, x, y + 1);
            out.setPixel(x, y, border ? edge : inside);
        }
    return out;
}

// a black shape with a white rim round it (the rim is outside the shape)
QImage haloed(const QImage& mask) {
    QImage out = newAlphaImage(32, 32);
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            if (inMask(mask, x, y)) {
                out.setPixel(x, y, qRgba(0, 0, 0, 255));
                continue;
            }
            // Here all eight neighbours count, so the rim closes round corners too. It needs one
            // free pixel about the shape; where the image ends, the rim is cut off.
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy)
                for (int dx = -1; dx <= 1 && !near; ++dx)
                    near = inMask(mask, x + dx, y + dy);
            if (near)
                out.setPixel(x, y, qRgba(255, 255, 255, 255));
        }
    return out;
}

constexpr QRgb kCurWhite = 0xffffffffu;
// Fully opaque in 32-bit ARGB, as is the white; all else in a cursor is left transparent.
constexpr QRgb kCurBlack = 0xff000000u;

void cursorLine(QImage& img, int x0, int y0, int x1, int y1) {
    // Both ends are included and have to be in rising order, or nothing is drawn. With equal x or
    // equal y it is a line one pixel wide.
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            img.setPixel(x, y, kCurBlack);
}

// Open hand, hot spot (15,15).
QImage openHand() {
    const QImage mask = maskOf([](QPainter& p) {
        p.drawRoundedRect(QRect(8, 13, 16, 14), 4, 4); // palm
        p.drawRoundedRect(QRect(8, 6, 4, 12), 2, 2);   // index
        p.drawRoundedRect(QRect(12, 3, 4, 14), 2, 2);  // middle
        p.drawRoundedRect(QRect(16, 4, 4, 13), 2, 2);  // ring
        p.drawRoundedRect(QRect(20, 7, 4, 11), 2, 2);  // little
        p.drawPolygon(QPolygon() << QPoint(9, 24) << QPoint(3, 15) << QPoint(4, 13) << QPoint(6, 13)
                                 << QPoint(10, 18)); // thumb
        p.drawRect(QRect(11, 26, 11, 3));            // wrist
    });
    QImage img = outlined(mask, kCurWhite, kCurBlack);
    // Palm and fingers merge into one mask, so the outline runs only round the whole hand. These
    // lines put back the gaps between the fingers and have to follow it.
    cursorLine(img, 12, 8, 12, 14);
    cursorLine(img, 16, 7, 16, 14);
    cursorLine(img, 20, 9, 20, 14);
    return img;
}

// Closed hand, hot spot (15,15).
QImage closedHand() {
    const QImage mask = maskOf([](QPainter& p) {
        p.drawRoundedRect(QRect(8, 12, 16, 15), 4, 4);
        p.drawRoundedRect(QRect(8, 10, 4, 6), 2, 2);
        p.drawRoundedRect(QRect(12, 9, 4, 6), 2, 2);
        p.drawRoundedRect(QRect(16, 9, 4, 6), 2, 2);
        p.drawRoundedRect(QRect(20, 10, 4, 6), 2, 2);
        p.drawPolygon(QPolygon() << QPoint(8, 22) << QPoint(5, 17) << QPoint(6, 15) << QPoint(9, 16));
        p.drawRect(QRect(11, 26, 11, 3));
    });
    QImage img = outlined(mask, kCurWhite, kCurBlack);
    // The same build as the open hand with shorter fingers, so the gaps begin lower. Palm and
    // wrist sit in nearly the same place, which keeps the hand steady when one cursor replaces the
    // other.
    cursorLine(img, 12, 11, 12, 14);
    cursorLine(img, 16, 10, 16, 14);
    cursorLine(img, 20, 11, 20, 14);
    cursorLine(img, 10, 18, 13, 18); // the thumb folded across
    return img;
}

// The resize bar's pointer: a double bar across, an arrow up and an arrow down; hot spot (14,12).
QImage upDownCursor() {
    const QImage mask = maskOf([](QPainter& p) {
        p.drawRect(QRect(4, 10, 21, 1)); // upper bar, row 10
        p.drawRect(QRect(4, 14, 21, 1)); // lower bar, row 14
        p.drawRect(QRect(13, 4, 3, 5));  // upper stem, rows 4-8
        p.drawRect(QRect(13, 16, 3, 5)); // lower stem, rows 16-20
        p.drawPolygon(QPolygon() << QPoint(14, 0) << QPoint(19, 5) << QPoint(9, 5));
        p.drawPolygon(QPolygon() << QPoint(9, 19) << QPoint(19, 19) << QPoint(14, 24));
    });
    // The thin bars are one pixel high, and an inner outline would use them up. A black shape with
    // a rim outside keeps them visible on light and dark grounds.
    return haloed(mask);
}

// The menu's pointing hand; hot spot (10,1), the tip of the finger.
QImage pointingHand() {
    const QImage mask = maskOf([](QPainter& p) {
        p.drawRoundedRect(QRect(8, 0, 5, 18), 2, 2);   // index finger
        p.drawRoundedRect(QRect(8, 13, 17, 13), 4, 4); // palm
        p.drawRoundedRect(QRect(13, 10, 4, 8), 2, 2);
        p.drawRoundedRect(QRect(17, 11, 4, 7), 2, 2);
        p.drawRoundedRect(QRect(21, 12, 4, 6), 2, 2);
        p.drawPolygon(QPolygon() << QPoint(9, 24) << QPoint(3, 17) << QPoint(4, 15) << QPoint(6, 15)
                                 << QPoint(10, 19));
        p.drawRect(QRect(11, 25, 12, 4));
    });
    QImage img = outlined(mask, kCurWhite, kCurBlack);
    // The gaps start at the knuckles of the folded fingers. The index finger stands above them,
    // and its left side is free.
    cursorLine(img, 13, 13, 13, 16);
    cursorLine(img, 17, 13, 17, 16);
    cursorLine(img, 21, 14, 21, 16);
    return img;
}

// ----------------------------------------------------------------------------------------------------------
// Named art: splash, progress strip, icon, the menu's pictures.

// A small card seen from the front, for the menu pictures: a rounded rectangle with a frame.
void miniCard(QPainter& p, const QRectF& r, QColor face, QColor edge, double angle = 0) {
    p.save();
    // The card is laid out round its own middle, so the angle turns it in place and r gives its
    // position before the turn.
    p.translate(r.center());
    p.rotate(angle);
    const QRectF local(-r.width() / 2, -r.height() / 2, r.width(), r.height());
    p.setPen(QPen(QColor(0, 0, 0, 60), 1.0));
    p.setBrush(QColor(0, 0, 0, 45));
    // The shadow is painted first and is offset along the turned axes, so it leans with the card.
    p.drawRoundedRect(local.translated(1.2, 1.2), 2.5, 2.5);
    p.setPen(QPen(edge, 1.2));
    p.setBrush(face);
    p.drawRoundedRect(local, 2.5, 2.5);
    p.setPen(QPen(withAlpha(edge, 150), 0.6));
    p.setBrush(Qt::NoBrush);
    p.drawRect(local.adjusted(2.5, 2.5, -2.5, -2.5));
    p.restore();
}

QImage menuTile(quint32 seed) {
    QImage img = newImage(48, 48);
    paintParchment(img, pictureRect(img), kParchLight, kParchDark, seed);
    return img;
}

void tileEdge(QPainter& p) {
    p.setPen(QPen(kInk, 1.0));
    p.setBrush(Qt::NoBrush);
    // At 0.5 a one-pixel line falls on the outermost pixels, from 0 to 47. The gold line starts
    // two pixels further in.
    p.drawRect(QRectF(0.5, 0.5, 47, 47));
    p.setPen(QPen(kGold, 1.0));
    p.drawRect(QRectF(2.5, 2.5, 43, 43));
}

QImage menuPicture(const QString& what) {
    // The name also picks the mottling of the paper, so tiles do not share the same blotches. A
    // name that none of the branches knows yields the bare tile with its edge.
    QImage img = menuTile(qHash(what));
    QPainter p(&img);
    beginSmooth(p);
    const QColor red(150, 30, 30);
    if (what == QLatin1String("adventure")) {
        miniCard(p, QRectF(15, 6, 20, 34), QColor(250, 246, 236), kInk, -8);
        drawEmblem(p, Emblem::Compass, QPointF(25, 19), 9, QColor(40, 110, 60), QColor(250, 246, 236));
        p.setPen(QPen(kInk, 0.8));
        for (int i = 0; i < 3; ++i)
            p.drawLine(QPointF(19 + i * 0.4, 30 + i * 3), QPointF(30 + i * 0.4, 28.5 + i * 3));
    } else if (what == QLatin1String("character")) {
        miniCard(p, QRectF(6, 12, 36, 24), QColor(250, 246, 236), kInk);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.drawRect(QRectF(16, 12.5, 16, 3));
        drawEmblem(p, Emblem::Helm, QPointF(15, 26), 7.5, kInk, QColor(250, 246, 236));
        p.setPen(QPen(kInk, 0.8));
        for (int i = 0; i < 4; ++i)
            p.drawLine(QPointF(24, 19 + i * 3.5), QPointF(37, 19 + i * 3.5));
        p.setPen(QPen(red, 1.4));
        p.drawLine(QPointF(8, 18), QPointF(8, 24));
        p.setPen(QPen(QColor(40, 70, 200), 1.4));
        p.drawLine(QPointF(8, 27), QPointF(8, 32));
    } else if (what == QLatin1String("alternateending")) {
        miniCard(p, QRectF(12, 5, 26, 36), QColor(46, 40, 92), kGold);
        drawEmblem(p, Emblem::Hourglass, QPointF(25, 20), 10, kGoldLight, QColor(46, 40, 92));
        p.setPen(QPen(kGoldLight, 1.0));
        p.drawLine(QPointF(17, 35), QPointF(33, 35));
    } else if (what == QLatin1String("playingpiece")) {
        // a stand-up piece: a folded card on a base
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(QColor(120, 90, 60));
        p.drawRoundedRect(QRectF(9, 36, 30, 6), 2, 2);
        miniCard(p, QRectF(15, 6, 18, 31), QColor(250, 246, 236), kInk);
        drawEmblem(p, Emblem::Helm, QPointF(24, 18), 7, red, QColor(250, 246, 236));
        p.setPen(QPen(kInk, 0.8));
        p.drawLine(QPointF(18, 30), QPointF(30, 30));
    } else if (what == QLatin1String("counters")) {
        const QColor cols[4] = {QColor(200, 40, 40), QColor(40, 90, 190), QColor(220, 180, 30),
                                QColor(40, 140, 60)};
        for (int i = 0; i < 4; ++i) {
            // Two to a row: i % 2 is the column and i / 2 the row, so the fourth counter stands at
            // (25,25).
            const QRectF r(7 + (i % 2) * 18, 7 + (i / 2) * 18, 16, 16);
            p.setPen(QPen(kInk, 1.0));
            p.setBrush(cols[i]);
            p.drawRect(r);
            p.setFont(plainFont(10));
            p.setPen(Qt::white);
            p.drawText(r, Qt::AlignCenter, QString::number(i + 1));
        }
    } else if (what == QLatin1String("smallcardback")) {
        miniCard(p, QRectF(14, 5, 20, 36), QColor(196, 160, 96), kInk, 6);
        p.save();
        // The emblem is placed under the same shift and tilt of 6 degrees as the card, whose
        // middle is (24,23), so it stays straight on it.
        p.translate(24, 23);
        p.rotate(6);
        drawEmblem(p, Emblem::Star, QPointF(0, -5), 7, kParchLight, QColor(196, 160, 96));
        diamond(p, QPointF(0, 9), 4, 3, kInk);
        p.restore();
    } else if (what == QLatin1String("largecardback")) {
        miniCard(p, QRectF(5, 11, 38, 26), QColor(170, 40, 40), kInk);
        drawEmblem(p, Emblem::Crown, QPointF(17, 24), 8, kGoldLight, QColor(170, 40, 40));
        p.setPen(QPen(kGoldLight, 1.0));
        p.drawLine(QPointF(27, 21), QPointF(38, 21));
        p.drawLine(QPointF(27, 25), QPointF(38, 25));
        p.drawLine(QPointF(27, 29), QPointF(35, 29));
    } else if (what == QLatin1String("game")) {
        // a board of spaces with a treasure chest
        p.setPen(QPen(kInk, 0.8));
        for (int j = 0; j < 4; ++j)
            for (int i = 0; i < 4; ++i) {
                // Fields where column and row add up to an odd number get the green, which makes
                // the chequer pattern. The chest painted next covers the lower right ones.
                p.setBrush((i + j) % 2 ? QColor(160, 200, 130) : QColor(220, 210, 160));
                p.drawRect(QRectF(6 + i * 9, 6 + j * 9, 9, 9));
            }
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(QColor(150, 90, 40));
        p.drawRect(QRectF(22, 28, 20, 13));
        p.setBrush(QColor(170, 110, 50));
        p.drawChord(QRectF(22, 22, 20, 12), 0, 180 * 16);
        p.setBrush(kGoldLight);
        p.drawRect(QRectF(30, 30, 4, 4));
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 150));
        p.drawPolygon(starPolygon(4, 4, 1).translated(40, 20));
    } else if (what == QLatin1String("onlinehelp")) {
        QRadialGradient g(QPointF(20, 18), 22);
        g.setColorAt(0, QColor(140, 190, 240));
        g.setColorAt(1, QColor(30, 80, 150));
        p.setPen(QPen(kInk, 1.2));
        p.setBrush(g);
        p.drawEllipse(QPointF(24, 24), 17, 17);
        p.setPen(QPen(QColor(230, 240, 250), 0.9));
        p.setBrush(Qt::NoBrush);
        p.drawEllipse(QRectF(17, 7, 14, 34));
        p.drawLine(QPointF(24, 7), QPointF(24, 41));
        p.drawLine(QPointF(7, 24), QPointF(41, 24));
        p.drawLine(QPointF(9.5, 16), QPointF(38.5, 16));
        p.drawLine(QPointF(9.5, 32), QPointF(38.5, 32));
    } else if (what == QLatin1String("open")) {
        // an open folder with a card peeking out
        p.setPen(QPen(kInk, 1.0));
        p.setBrush(QColor(200, 150, 60));
        p.drawPolygon(QPolygonF() << QPointF(6, 14) << QPointF(18, 14) << QPointF(21, 17) << QPointF(40, 17)
                                  << QPointF(40, 38) << QPointF(6, 38));
        // The card is drawn between the back and the front of the folder; that order makes it look
        // tucked in.
        miniCard(p, QRectF(17, 8, 16, 24), QColor(250, 246, 236), kInk, 10);
        p.setBrush(QColor(232, 186, 90));
        p.drawPolygon(QPolygonF() << QPointF(4, 22) << QPointF(38, 22) << QPointF(42, 38) << QPointF(6, 38));
    }
    // Smoothing goes off for the edge only, so its one-pixel lines stay crisp. The edge comes last
    // and covers what a picture may have spilt over the rim.
    p.setRenderHint(QPainter::Antialiasing, false);
    tileEdge(p);
    return img;
}

// The progress strip shown while a card back is turned: 224x32, gold vine on a dark ground.
QImage progressStrip() {
    QImage img = newImage(224, 32);
    paintParchment(img, pictureRect(img), QColor(120, 40, 36), QColor(60, 16, 16), 224u);
    QPainter p(&img);
    beginSmooth(p);
    p.setPen(QPen(kGold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRectF(1.5, 1.5, 221, 29));
    p.setPen(QPen(kGoldLight, 1.2));
    QPainterPath vine;
    vine.moveTo(4, 16);
    // Each step is a 16 pixel arc, bending up for even k and down for odd. All arcs meet at y 16,
    // and the fourteenth ends at 228, just past the right edge, so the vine seems to run on.
    for (int k = 0; k < 14; ++k) {
        const double x = 4 + k * 16;
        vine.cubicTo(x + 4, k % 2 ? 22 : 10, x + 12, k % 2 ? 22 : 10, x + 16, 16);
    }
    p.drawPath(vine);
    for (int k = 0; k < 14; ++k) {
        // The middle of each arc, where it is farthest from the centre line. The leaf goes outside
        // the bend and the diamond into the hollow on the other side.
        const double x = 12 + k * 16;
        const double y = k % 2 ? 23.5 : 8.5;
        p.setPen(Qt::NoPen);
        p.setBrush(kGoldLight);
        p.drawEllipse(QPointF(x, y), 2.3, 1.5);
        diamond(p, QPointF(x, k % 2 ? 9 : 23), 2.5, 2.5, kGold);
    }
    return img;
}

// The window icon, drawn on 64x64 and at any other size for the desktop's icon themes.
QImage windowIcon(int size = 64) {
    // Made directly and not through newImage, as it needs a transparent ground and brings its own
    // size; the print scale has no effect on it.
    QImage img(size, size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    beginSmooth(p);
    if (size != 64)
        p.scale(size / 64.0, size / 64.0);
    miniCard(p, QRectF(10, 6, 32, 50), QColor(40, 90, 60), kInk, -12);
    p.save();
    p.translate(35, 31);
    p.rotate(10);
    const QRectF face(-15, -25, 30, 50);
    p.setPen(QPen(kInk, 1.6));
    QLinearGradient g(face.topLeft(), face.bottomRight());
    g.setColorAt(0, kParchLight);
    g.setColorAt(1, kParchDark);
    p.setBrush(g);
    p.drawRoundedRect(face, 3, 3);
    p.setPen(QPen(kGold, 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRect(face.adjusted(3, 3, -3, -3));
    drawEmblem(p, Emblem::Star, QPointF(0, -7), 11, QColor(150, 30, 30), kParchLight);
    drawTitle(p, QRectF(-12, 7, 24, 12), {QStringLiteral("KVR")}, QColor(150, 30, 30), kGold, Qt::transparent,
              12, 0.6);
    p.restore();
    return img;
}

// The splash screen, 350x211. The program writes a date at (76,72), its version at (270,72) and two credit
// lines at (68,164) and (68,188); those places are left plain.
QImage splash(const QImage& adventureBack, const QImage& spellBack, const QImage& dungeonBack) {
    QImage img = newImage(350, 211);
    paintParchment(img, pictureRect(img), kParchLight, kParchDark, 350u);
    QPainter p(&img);
    beginSmooth(p);
    paintOrnamentFrame(p, QRectF(1, 1, 348, 209), kInk, kGold);
    drawTitle(p, QRectF(60, 11, 230, 36), {QStringLiteral("KESTOVAR")}, QColor(140, 28, 28), kGold,
              withAlpha(kInk, 110), 40, 1.4);
    drawTitle(p, QRectF(110, 50, 130, 16), {QStringLiteral("CARD  CREATOR")}, kInk, kGoldLight,
              Qt::transparent, 14, 0.6);
    flourish(p, QPointF(60, 58), 40, kInk);
    flourish(p, QPointF(290, 58), 40, kInk);
    // a fan of three cards in the middle
    const QImage* cards[3] = {&dungeonBack, &spellBack, &adventureBack};
    const double angles[3] = {-20, 20, 0};
    for (int i = 0; i < 3; ++i) {
        p.save();
        // All three cards turn about (205,204). Their rectangle ends 50 above that point, which
        // spreads them like a fan held from below.
        p.translate(205, 204);
        p.rotate(angles[i]);
        // 42 by 71 has nearly the proportions of the 150x254 backs, so they shrink without visible
        // distortion.
        const QRectF target(-21, -121, 42, 71);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0, 0, 0, 50));
        p.drawRect(target.translated(1.5, 1.5));
        p.drawImage(target, *cards[i]);
        p.setPen(QPen(kInk, 0.8));
        p.setBrush(Qt::NoBrush);
        p.drawRect(target);
        p.restore();
    }
    // a shield on the left
    drawEmblem(p, Emblem::Shield, QPointF(36, 132), 26, QColor(40, 60, 120), kParchLight);
    p.setPen(QPen(kGold, 1.0));
    p.setBrush(Qt::NoBrush);
    // The emblem's outer shield is 36 by 44 in units of 50, so 26 / 50 gives the same outline at
    // radius 26. Both have to change together.
    p.drawPath(shieldPath(36 * 26 / 50.0, 44 * 26 / 50.0).translated(36, 132));
    return img;
}

// ----------------------------------------------------------------------------------------------------------

struct Output {
    QString dir;
    // Collected as files are written and put out by writeQrc in that order.
    QStringList qrcEntries;
    // Falls to false at the first failed write and is not raised again. The run goes on with the
    // remaining files, and main turns it into the exit code.
    bool ok = true;

    QString write(const QImage& img, const QString& folder, const QString& name) {
        // Creates the folder with its parents if it is missing and does nothing if it is there, so
        // no folder has to be prepared.
        QDir().mkpath(dir + QLatin1Char('/') + folder);
        const QString rel = folder + QLatin1Char('/') + name + QStringLiteral(".png");
        if (!img.save(dir + QLatin1Char('/') + rel, "PNG")) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(rel));
            ok = false;
        }
        // The path is relative to the resources directory, as the resource file in that directory
        // needs it. Called directly, this writes a file without listing it, as for the desktop
        // icons.
        return rel;
    }
    void save(const QImage& img, const QString& folder, const QString& name, const QString& alias) {
        // The picture is written while the entry is being put together. Passing both texts in one
        // arg call keeps a percent sign in the first from being taken for a placeholder.
        qrcEntries << QStringLiteral("    <file alias=\"%1\">%2</file>").arg(alias, write(img, folder, name));
    }
    void bitmap(int id, const QImage& img) {
        // Stored without an alpha channel, whatever format the drawing has; cursors and art are
        // saved in their own format and keep theirs.
        save(img.convertToFormat(QImage::Format_RGB32), QStringLiteral("bitmaps"), QString::number(id),
             QStringLiteral("bitmaps/%1").arg(id));
    }
    void printBitmap(int id, const QImage& img) {
        save(img.convertToFormat(QImage::Format_RGB32), QStringLiteral("bitmaps-print"), QString::number(id),
             QStringLiteral("print/%1").arg(id));
    }
    // The pieces of a frame picture's 300-dpi drawing, each the dots a fill from its seed reaches (none for a
    // seed on the key colour), stored so that a print need not find them: 16-bit little-endian numbers, the
    // drawing's width, height and number of pieces, then each piece's number of runs and its runs (row, first
    // column, length) row by row (src/core/platform/drawing/printframe.cpp reads them).
    void printPieces(int id, const QImage& img, const QList<QPoint>& seeds, QPoint keyAt) {
        QByteArray data;
        const auto put16 = [&data](int n) {
            // Low byte first: 734 is stored as DE 02. Only 16 bits are kept, so each number must
            // lie within 0 to 65535; the larger drawing is 881 dots wide.
            data.append(char(n & 0xFF));
            data.append(char((n >> 8) & 0xFF));
        };
        put16(img.width());
        put16(img.height());
        put16(int(seeds.size()));
        for (const QPoint& seed : seeds) {
            std::vector<int> dots;
            // A seed outside the drawing or on the background colour gives no dots. Its piece is
            // still written, with a run count of 0, so pieces and seeds keep the same numbering.
            if (img.rect().contains(seed) && img.pixel(seed) != img.pixel(keyAt))
                dots = kvr::pixelops::surfaceRegion(img, seed);
            // A dot's number is row * width + column, so sorting puts the dots in reading order,
            // which the joining into runs depends on.
            std::sort(dots.begin(), dots.end());
            QList<std::array<int, 3>> runs;
            for (const int d : dots) {
                const int y = d / img.width();
                const int x = d % img.width();
                // A dot lengthens the last run only if it is in the same row and directly follows
                // it: columns 3, 4 and 5 of row 2 become (2, 3, 3). Without the row test a run
                // ending at column 9 would swallow column 10 of the next row.
                if (!runs.isEmpty() && runs.last()[0] == y && runs.last()[1] + runs.last()[2] == x)
                    ++runs.last()[2];
                else
                    runs.append({y, x, 1});
            }
            put16(int(runs.size()));
            for (const std::array<int, 3>& run : runs)
                for (const int n : run)
                    put16(n);
        }
        const QString rel = QStringLiteral("bitmaps-print/%1-pieces.bin").arg(id);
        QFile file(dir + QLatin1Char('/') + rel);
        // The folder is not created here, so printBitmap must have run before. A short write
        // counts as a failure, just as a file that will not open.
        if (!file.open(QIODevice::WriteOnly) || file.write(data) != data.size()) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(rel));
            ok = false;
        }
        qrcEntries << QStringLiteral("    <file alias=\"print/%1-pieces\">%2</file>").arg(id).arg(rel);
    }
    void cursor(int id, const QImage& img) {
        save(img, QStringLiteral("cursors"), QString::number(id), QStringLiteral("cursors/%1").arg(id));
    }
    void art(const QString& file, const QString& alias, const QImage& img) {
        save(img, QStringLiteral("art"), file, QStringLiteral("art/") + alias);
    }
    void writeQrc() {
        // Has to come after everything that is saved, as it lists only the entries gathered so
        // far. An existing file is replaced.
        QFile f(dir + QStringLiteral("/resources.qrc"));
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            ok = false;
            return;
        }
        QTextStream out(&f);
        out << "<!DOCTYPE RCC>\n<!-- Written by kvr-artgen (resources/artgen); see resources/README.md -->\n"
            << "<RCC version=\"1.0\">\n  <qresource prefix=\"/\">\n";
        for (const QString& e : qrcEntries)
            out << e << '\n';
        out << "  </qresource>\n</RCC>\n";
    }
};

// Draws the numbered bitmaps at the scale g_scale, handing each to `put` in the order of the resource file.
// False when a frame picture is not sound.
bool drawBitmaps(const std::function<void(int id, const QImage&)>& put) {
    // small card backs
    const BackStyle backs[] = {
        {100, {QStringLiteral("ADVENTURE")}, Emblem::Compass, QColor(46, 110, 62), QColor(40, 56, 30)},
        {101, {QStringLiteral("CITY")}, Emblem::Towers, QColor(62, 88, 140), QColor(34, 40, 66)},
        {102, {QStringLiteral("DUNGEON")}, Emblem::Arch, QColor(104, 86, 70), QColor(44, 34, 26)},
        {103, {QStringLiteral("PURCHASE")}, Emblem::Coins, QColor(176, 128, 30), QColor(80, 52, 12)},
        {104, {QStringLiteral("SPELL")}, Emblem::Star, QColor(104, 52, 150), QColor(48, 22, 72)},
        {105, {QStringLiteral("KESTOVAR")}, Emblem::Crown, QColor(150, 28, 36), QColor(70, 14, 18)},
        {106, {QStringLiteral("VARNHOLT")}, Emblem::Shield, QColor(30, 60, 130), QColor(16, 26, 60)},
        {107,
         {QStringLiteral("VARNHOLT"), QStringLiteral("PURCHASE")},
         Emblem::ShieldCoin,
         QColor(40, 72, 140),
         QColor(92, 64, 14)},
        {108, {QStringLiteral("LOAN")}, Emblem::Scales, QColor(30, 118, 116), QColor(16, 52, 52)},
        {109, {QStringLiteral("WARRANT")}, Emblem::Scroll, QColor(136, 58, 30), QColor(62, 26, 12)},
        {114,
         {QStringLiteral("DUNGEON"), QStringLiteral("(ALT)")},
         Emblem::ArchTorches,
         QColor(64, 60, 62),
         QColor(150, 70, 20)},
        {115,
         {QStringLiteral("MYSTIC"), QStringLiteral("BREW")},
         Emblem::Flask,
         QColor(86, 50, 120),
         QColor(30, 80, 40)},
        {116, {QStringLiteral("ISLAND")}, Emblem::Island, QColor(30, 130, 160), QColor(20, 60, 80)},
    };
    // The order of the put calls is the order of the entries in the resource file.
    for (const BackStyle& b : backs)
        put(b.id, smallBack(b));

    // character backs, the alternate ending back, the blank framed backs
    put(110, characterBack(110, QColor(168, 34, 30), {QStringLiteral("CHARACTER")}, QString(), Emblem::Helm,
                           false));
    put(111, characterBack(111, QColor(214, 170, 30), {QStringLiteral("CHARACTER")}, QStringLiteral("MASTER"),
                           Emblem::MasterHelm, false));
    put(113, characterBack(113, QColor(222, 110, 24), {QStringLiteral("CHARACTER")}, QStringLiteral("MASTER"),
                           Emblem::MasterHelm, true));
    put(112, alternateBack());
    put(125, blankFramed(150, 254));
    put(126, blankFramed(300, 254));
    put(127, blankFramed(254, 300));

    // the frame pictures of the card back editors, which recolour them piece by piece from their seeds: at
    // print scale the seeds are the middle dots of their pixels, each in the same piece
    for (const auto& [id, layout] : {std::pair{130, layout130()}, std::pair{131, layout131()}}) {
        const QImage img = framePicture(layout);
        // The scale decides which set of seeds belongs to the drawing. The seeds in picture pixels
        // are still needed in print, to compare the boxes.
        const bool print = g_scale != 1.0;
        const QList<QPoint> seeds =
            print ? kvr::resources::printFrameSeeds(id) : kvr::resources::frameSeeds(id);
        const QPoint keyAt = print ? kvr::resources::printDotOf(QPoint(2, 2)) : QPoint(2, 2);
        // The three checks run in this order and stop at the first failure. They come before the
        // picture is handed on, so an unsound frame is not written, though the bitmaps before it
        // already are.
        if (!checkFrame(img, layout, keyAt) || !eachPieceHoldsOneSeed(img, seeds, kBlack) ||
            !seedsInTheirBoxes(img, layout, seeds, kvr::resources::frameSeeds(id))) {
            std::fprintf(stderr, "frame picture %d is not sound%s\n", id, print ? " at print scale" : "");
            return false;
        }
        put(id, img);
    }

    // character fronts, the starfield, the alternate ending's plain front
    put(150, standardFront());
    put(151, varnholtFront());
    put(152, dragonsFront());
    put(153, plainFront());
    // The same drawing as the sky behind front 151, but with its own seed and more stars to the
    // area.
    put(175, starfield(155, 207, 175u, 90));

    // the pictures of the bonus cards
    for (const BonusPicture& b : bonusPictures(g_scale))
        put(b.id, b.picture);
    return true;
}

} // namespace

int main(int argc, char** argv) {
    // Has to be set before the application object is made, which reads it. Drawing offscreen needs
    // no display; a platform chosen by the user is left alone.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Needed before fonts can be used. It also takes Qt's own options out of argc and argv, so the
    // count is checked only after it.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: kvr-artgen <resources directory>\n");
        // 2 stands for a wrong call; 1, further down, for an unsound frame or a file that could
        // not be written.
        return 2;
    }
    Output out;
    out.dir = QString::fromLocal8Bit(argv[1]);

    // the numbered bitmaps, then those that cards show again at print scale
    QImage adventure, spell, dungeon;
    // Besides being written, the three backs that the splash screen shows are kept. This is the
    // pass at scale 1, so they have their plain size of 150x254.
    const bool sound = drawBitmaps([&](int id, const QImage& img) {
        out.bitmap(id, img);
        if (id == 100)
            adventure = img;
        if (id == 104)
            spell = img;
        if (id == 102)
            dungeon = img;
    });
    // From here on newImage makes print-size images, so the same drawing code gives the finer set.
    g_scale = PrintScale;
    // After an unsound first pass the second is not started. Either failure ends the run before
    // writeQrc, so an earlier resource file stays as it was.
    if (!sound || !drawBitmaps([&](int id, const QImage& img) { out.printBitmap(id, img); }))
        return 1;
    // Needs the print scale still set, because the frames are drawn anew, and the print folder
    // that the pass above has made.
    for (const auto& [id, layout] : {std::pair{130, layout130()}, std::pair{131, layout131()}})
        out.printPieces(id, framePicture(layout).convertToFormat(QImage::Format_RGB32),
                        kvr::resources::printFrameSeeds(id), kvr::resources::printDotOf(QPoint(2, 2)));
    // The splash, the progress strip and the menu tiles also come from newImage and would
    // otherwise be made at print size.
    g_scale = 1.0;

    // cursors
    out.cursor(0, upDownCursor());
    out.cursor(201, openHand());
    out.cursor(202, closedHand());
    out.cursor(203, pointingHand());

    // named art
    out.art(QStringLiteral("splash"), QStringLiteral("splash"), splash(adventure, spell, dungeon));
    out.art(QStringLiteral("progress"), QStringLiteral("progress"), progressStrip());
    out.art(QStringLiteral("icon"), QStringLiteral("icon"), windowIcon());
    // The program's icon for the desktop, in the sizes icon themes use (installed, not built in).
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256})
        out.write(windowIcon(size), QStringLiteral("icons"), QString::number(size));
    for (const char* m : {"adventure", "character", "alternateending", "playingpiece", "counters",
                          "smallcardback", "largecardback", "game", "onlinehelp", "open"}) {
        const QString name = QString::fromLatin1(m);
        out.art(QStringLiteral("menu_") + name, QStringLiteral("menu/") + name, menuPicture(name));
    }
    // The same drawing as cursor 203, stored a second time as a picture for the menu.
    out.art(QStringLiteral("menu_pointer"), QStringLiteral("menu/pointer"), pointingHand());
    for (const GameTile& t : gameTiles())
        out.art(QStringLiteral("game_") + t.name, QStringLiteral("game/") + t.name,
                t.picture.convertToFormat(QImage::Format_RGB32));
    for (const StatisticImage& s : statisticImages())
        out.art(QStringLiteral("stat_%1_%2").arg(s.statistic, s.what),
                QStringLiteral("stat/%1/%2").arg(s.statistic, s.what), s.picture);

    // The last step, once all entries are in. It can still clear `ok`, so the exit code is read
    // after it.
    out.writeQrc();
    return out.ok ? 0 : 1;
}
