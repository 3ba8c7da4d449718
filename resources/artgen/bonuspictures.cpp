// The pictures of the bonus cards: each card's subject in a small scene of its own, drawn with QPainter from
// fixed numbers (a seeded generator places the stars, bubbles and sparkles), so every run draws the same.
#include "bonuspictures.h"

#include <QColor>
#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRadialGradient>
#include <QTransform>

#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;

// Sizes in the painters' own units. The scenes are mostly written in literal coordinates made for
// these sizes, so a change here alters the canvas but does not move or stretch what is drawn on
// it.
const QSize kSmall(132, 98);
const QSize kWide(133, 99);
const QSize kTall(135, 183);

// A linear congruential generator: the same seed gives the same sequence, and each call moves the
// state on. An extra call in the middle of a scene therefore shifts every value drawn after it.
struct Seeded {
    quint32 state;
    double unit() {
        // The unsigned 32-bit arithmetic wraps, which serves as the generator's modulus of 2^32.
        state = state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which vary least in such a generator, and divides the remaining 24
        // by 2^24. The largest result is (2^24 - 1) / 2^24, so 1 is not reached.
        return double(state >> 8) / double(1u << 24);
    }
    double range(double lo, double hi) { return lo + (hi - lo) * unit(); }
};

// A picture of that size in its own pixels, painted smoothly by `paint` at `scale` (an image of that many
// times the pixels).
QImage draw(QSize size, void (*paint)(QPainter&), double scale) {
    // The image holds size times scale pixels, rounded: 132 by 98 at scale 2 gives 264 by 196.
    QImage img(scale == 1.0 ? size : QSize(qRound(size.width() * scale), qRound(size.height() * scale)),
               QImage::Format_RGB32);
    // With the device pixel ratio set, the painter works in units of the unscaled size, so a scene
    // is painted with the same coordinates at any scale. It has to be set before the painter is
    // opened on the image.
    img.setDevicePixelRatio(scale);
    // 3780 dots per metre is about 96 per inch (3780 x 0.0254 = 96.01). Multiplying by the scale
    // keeps the picture's physical size the same however many pixels it has.
    img.setDotsPerMeterX(qRound(3780 * scale));
    img.setDotsPerMeterY(qRound(3780 * scale));
    // A new QImage has undefined contents, so it is filled before a scene paints over it.
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    paint(p);
    return img;
}

// The gradient runs from the top left to the bottom left corner of the rectangle, so the colour
// changes only downwards. The painter's pen and brush are left as they were.
void verticalSky(QPainter& p, const QRectF& r, QColor top, QColor bottom) {
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, top);
    g.setColorAt(1, bottom);
    p.fillRect(r, g);
}

// Beyond the radius the gradient goes on with the outer colour, so the rectangle's corners are
// filled too: in yinYang they lie about 82 from the centre, with a radius of 80. With an outer
// colour of alpha 0 the glow fades into what is already painted.
void radialGlow(QPainter& p, const QRectF& r, QPointF centre, double radius, QColor inner, QColor outer) {
    QRadialGradient g(centre, radius);
    g.setColorAt(0, inner);
    g.setColorAt(1, outer);
    p.fillRect(r, g);
}

// Ground along the bottom edge: from (0, startY) along quadratic curves (control point, end point).
void ground(QPainter& p, QSizeF size, double startY,
            std::initializer_list<std::pair<QPointF, QPointF>> curves, QColor colour) {
    // The last curve should end on the right edge, since the path goes from there to the bottom
    // right corner. The pen is left off and the brush changed; oneShotWonder relies on that pen
    // for the shapes it draws next.
    QPainterPath path;
    path.moveTo(0, startY);
    for (const auto& [control, end] : curves)
        path.quadTo(control, end);
    path.lineTo(size.width(), size.height());
    path.lineTo(0, size.height());
    path.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(path);
}

// A four-pointed sparkle.
void sparkle(QPainter& p, QPointF c, double r, QColor colour) {
    // Each side bends towards the centre, which is its control point: halfway along, a side is at
    // r/4 across and r/4 up instead of the r/2 of a straight edge. The pen is left off and the
    // brush changed for the caller.
    QPainterPath s;
    s.moveTo(c.x(), c.y() - r);
    s.quadTo(c, QPointF(c.x() + r, c.y()));
    s.quadTo(c, QPointF(c.x(), c.y() + r));
    s.quadTo(c, QPointF(c.x() - r, c.y()));
    s.quadTo(c, QPointF(c.x(), c.y() - r));
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    p.drawPath(s);
}

// Scatters sparkles over the top left part of the picture that `size` describes, which may be
// smaller than the picture itself. Centres keep 2 units from its edges, but an arm longer than
// that can reach past them.
void stars(QPainter& p, QSize size, quint32 seed, int count, QColor colour, double maxRadius) {
    Seeded rng{seed};
    for (int i = 0; i < count; ++i) {
        const QPointF c(rng.range(2, size.width() - 2), rng.range(2, size.height() - 2));
        sparkle(p, c, rng.range(1.0, maxRadius), colour);
    }
}

// The families are tried in order. The size is in pixels, so it does not follow the screen's
// resolution, and without hinting the letter shapes are not fitted to a pixel grid. Fonts in Qt
// need a QGuiApplication to exist.
QFont signFont(int pixels) {
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Liberation Sans"), QStringLiteral("Sans")});
    f.setPixelSize(pixels);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// ------------------------------------------------------------------------------------------- 1001 YIN-YANG

void yinYang(QPainter& p) {
    const QRectF all(QPointF(0, 0), QSizeF(kSmall));
    radialGlow(p, all, {66, 49}, 80, QColor(170, 160, 220), QColor(28, 20, 64));
    stars(p, kSmall, 1001u, 14, QColor(255, 250, 220), 2.2);

    const QPointF c(66, 49);
    const double r = 38;
    // The pen is centred on the outline, so a 3 wide pen at radius 39 covers 37.5 to 40.5. The
    // dark half, painted afterwards with radius 38, overlaps the inner half unit of the gold.
    p.setPen(QPen(QColor(214, 176, 80), 3));
    p.setBrush(QColor(246, 244, 236));
    p.drawEllipse(c, r + 1, r + 1);

    QPainterPath right;
    right.moveTo(c.x(), c.y() - r);
    // QPainterPath angles are in degrees, counted anticlockwise from the right. Starting at 90 and
    // sweeping -180 goes from the top (66, 11) round the right side to the bottom (66, 87);
    // closing the path adds the straight diameter.
    right.arcTo(QRectF(c.x() - r, c.y() - r, 2 * r, 2 * r), 90, -180);
    right.closeSubpath();
    QPainterPath top;
    top.addEllipse(QPointF(c.x(), c.y() - r / 2), r / 2, r / 2);
    QPainterPath bottom;
    bottom.addEllipse(QPointF(c.x(), c.y() + r / 2), r / 2, r / 2);
    // Taking the lower small circle out of the right half and adding the upper one turns the
    // diameter into an S. Both have radius 19, half the large one, and touch at the centre: they
    // span y 11 to 49 and 49 to 87.
    const QPainterPath dark = right.subtracted(bottom).united(top);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(22, 20, 30));
    p.drawPath(dark);
    p.setBrush(QColor(246, 244, 236));
    p.drawEllipse(QPointF(c.x(), c.y() - r / 2), r / 7, r / 7);
    p.setBrush(QColor(22, 20, 30));
    p.drawEllipse(QPointF(c.x(), c.y() + r / 2), r / 7, r / 7);
}

// --------------------------------------------------------------------------------------- 1002 POISON APPLE

void poisonApple(QPainter& p) {
    // Later shapes cover earlier ones: background, shadow, apple, drips, stem and leaf, then the
    // skull on the skin.
    verticalSky(p, QRectF(0, 0, 132, 98), QColor(24, 58, 34), QColor(6, 20, 10));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 110));
    p.drawEllipse(QPointF(66, 88), 34, 6);

    QPainterPath apple;
    apple.addEllipse(QPointF(55, 56), 27, 29);
    QPainterPath other;
    other.addEllipse(QPointF(77, 56), 27, 29);
    apple = apple.united(other);
    QPainterPath dip;
    dip.addEllipse(QPointF(66, 26), 9, 6);
    apple = apple.subtracted(dip);
    // The bite and its rim share a centre; the rim is 3 larger both ways, which gives the flesh
    // its thickness.
    const QPointF biteCentre(101, 50);
    QPainterPath bite;
    bite.addEllipse(biteCentre, 12, 13);
    QPainterPath rim;
    rim.addEllipse(biteCentre, 15, 16);
    // The flesh is cut from the apple while the apple still fills the rim. After the next
    // statement nothing would be left there to intersect with.
    const QPainterPath flesh = apple.intersected(rim).subtracted(bite);
    apple = apple.subtracted(rim);

    QRadialGradient skin(QPointF(50, 42), 46);
    skin.setColorAt(0, QColor(255, 92, 84));
    skin.setColorAt(0.55, QColor(196, 18, 26));
    skin.setColorAt(1, QColor(92, 0, 12));
    p.setBrush(skin);
    p.drawPath(apple);
    p.setBrush(QColor(246, 238, 196));
    p.drawPath(flesh);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawEllipse(QPointF(46, 40), 7, 10);

    // The poison dripping from the bite.
    p.setBrush(QColor(120, 232, 60));
    // Each drip is a stem 4.4 wide with a rounded end 6 wide. For x 93, y 61 and length 13 the
    // end's box runs from y 71 to 77; the arc starts at its right side (96, 74) and goes clockwise
    // under to the left.
    for (auto [x, y, len] : {std::tuple{93.0, 61.0, 13.0}, std::tuple{99.0, 62.0, 7.0}}) {
        QPainterPath drop;
        drop.moveTo(x - 2.2, y);
        drop.lineTo(x + 2.2, y);
        drop.lineTo(x + 2.2, y + len);
        drop.arcTo(QRectF(x - 3, y + len - 3, 6, 6), 0, -180);
        drop.closeSubpath();
        p.drawPath(drop);
    }
    p.drawEllipse(QPointF(93, 86), 5, 1.8);

    // Stem and leaf.
    p.setPen(QPen(QColor(92, 56, 24), 3.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(66, 30), QPointF(69, 14));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(70, 160, 60));
    // The leaf is drawn about its own centre in a moved and turned frame. A negative angle turns
    // anticlockwise on screen, so its right end points up. The frame has to be restored because
    // the skull uses scene coordinates again.
    p.save();
    p.translate(78, 16);
    p.rotate(-25);
    p.drawEllipse(QPointF(0, 0), 10, 4.5);
    p.restore();

    // A skull and crossbones on the skin: poison.
    const QPointF s(56, 60);
    p.setPen(QPen(QColor(250, 250, 240), 2.6, Qt::SolidLine, Qt::RoundCap));
    // The bones come first so that the skull hides the place where they cross, 4 below its centre.
    p.drawLine(s + QPointF(-11, -4), s + QPointF(11, 12));
    p.drawLine(s + QPointF(11, -4), s + QPointF(-11, 12));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 250, 240));
    p.drawEllipse(s, 8, 7.5);
    p.drawRoundedRect(QRectF(s.x() - 4.5, s.y() + 3, 9, 6), 1.5, 1.5);
    p.setBrush(QColor(60, 0, 6));
    p.drawEllipse(s + QPointF(-3.2, -0.5), 2.3, 2.6);
    p.drawEllipse(s + QPointF(3.2, -0.5), 2.3, 2.6);
    p.drawRect(QRectF(s.x() - 0.6, s.y() + 6, 1.2, 3));
}

// -------------------------------------------------------------------------------------- 1003 MORTAL KOMBAT

// A sword from its pommel (at the origin) along +y, `length` long.
void sword(QPainter& p, double length, QColor guard) {
    // `length` includes the hilt: the guard lies at 15 to 19, the blade starts at 18 and narrows
    // to its point over the last 9. A length of 96 gives full width down to 87, and lengths of 27
    // or less would fold the blade back over itself.
    const double grip = 15;
    QLinearGradient steel(QPointF(-3, 0), QPointF(3, 0));
    steel.setColorAt(0, QColor(150, 156, 170));
    steel.setColorAt(0.5, QColor(250, 252, 255));
    steel.setColorAt(1, QColor(110, 116, 130));
    QPolygonF blade;
    blade << QPointF(-3.4, grip + 3) << QPointF(3.4, grip + 3) << QPointF(3.0, length - 9)
          << QPointF(0, length) << QPointF(-3.0, length - 9);
    p.setPen(QPen(QColor(60, 64, 76), 0.8));
    p.setBrush(steel);
    p.drawPolygon(blade);
    p.setPen(QPen(QColor(170, 176, 190), 0.7));
    p.drawLine(QPointF(0, grip + 5), QPointF(0, length - 8));
    p.setPen(QPen(QColor(60, 40, 10), 0.8));
    p.setBrush(guard);
    // The guard is painted after the blade and covers its root, where the two overlap by one unit.
    p.drawRoundedRect(QRectF(-11, grip, 22, 4), 2, 2);
    p.setBrush(QColor(96, 54, 26));
    p.drawRect(QRectF(-2.2, 4, 4.4, grip - 4));
    p.setBrush(guard);
    p.drawEllipse(QPointF(0, 3), 4, 4);
}

void mortalKombat(QPainter& p) {
    const QRectF all(0, 0, 132, 98);
    radialGlow(p, all, {66, 46}, 78, QColor(255, 196, 72), QColor(96, 8, 8));
    // Flames along the bottom.
    Seeded rng{1003u};
    // The 22 flames stand 6.3 apart but are 12 wide at the foot, so they overlap into one wall
    // across the 132 units; the last is centred near 132.3. Each takes three numbers from the
    // generator: position, height and the lean of its tip.
    for (int i = 0; i < 22; ++i) {
        const double x = i * 6.3 + rng.range(-2, 2);
        const double h = rng.range(12, 30);
        QPainterPath f;
        f.moveTo(x - 6, 98);
        f.quadTo(x - 4, 98 - h * 0.6, x + rng.range(-2, 2), 98 - h);
        f.quadTo(x + 4, 98 - h * 0.6, x + 6, 98);
        f.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(i % 2 ? QColor(255, 120, 20, 200) : QColor(255, 210, 60, 190));
        p.drawPath(f);
    }
    for (int side : {-1, 1}) {
        p.save();
        p.translate(66 - side * 40, 86);
        // A sword points down its own y axis, so a turn near 180 makes it point up. For side 1 it
        // starts at (26, 86) and turns 222 degrees: each unit of length moves about 0.67 right and
        // 0.74 up. It passes x 66 near y 42 and ends near (90, 15). Side -1 mirrors this, so the
        // blades cross near the sparks at (66, 40).
        p.rotate(180 + side * 42);
        sword(p, 96, QColor(226, 178, 60));
        p.restore();
    }
    // Sparks where the blades meet.
    const QPointF hit(66, 40);
    p.setPen(QPen(QColor(255, 250, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 10; ++i) {
        // Ten rays, 36 degrees apart. The added 0.2 radians turns the whole star a little, so that
        // no ray lies exactly level.
        const double a = i * 2 * kPi / 10 + 0.2;
        p.drawLine(hit + QPointF(std::cos(a) * 5, std::sin(a) * 5),
                   hit + QPointF(std::cos(a) * 13, std::sin(a) * 13));
    }
    sparkle(p, hit, 7, QColor(255, 255, 230));
}

// ---------------------------------------------------------------------------------------- 1004 MARKET SALE

void marketSale(QPainter& p) {
    verticalSky(p, QRectF(0, 0, 132, 70), QColor(120, 180, 236), QColor(210, 232, 250));
    // Cobbles.
    p.fillRect(QRectF(0, 84, 132, 14), QColor(150, 144, 136));
    p.setPen(QPen(QColor(110, 104, 98), 0.8));
    // The second row is moved left by 5, half the spacing of 10, so that its joints fall between
    // those of the first. Fourteen stones are enough to pass the right edge even after the shift.
    for (int row = 0; row < 2; ++row)
        for (int i = 0; i < 14; ++i)
            p.drawRoundedRect(QRectF(i * 10 - row * 5, 85 + row * 6.5, 9, 5.5), 2, 2);
    // Posts.
    p.setPen(Qt::NoPen);
    // The posts go in before the awning and the counter, which then cover parts of them.
    p.setBrush(QColor(110, 70, 36));
    p.drawRect(QRectF(12, 26, 5, 60));
    p.drawRect(QRectF(115, 26, 5, 60));
    // The striped awning with its scalloped edge.
    for (int i = 0; i < 8; ++i) {
        // Stripes are 15 wide and adjoin: x runs from 6 to 111, and the last ends at 126. The
        // upper edge is set 4 to the right of the lower one, which makes the awning lean.
        const double x = 6 + i * 15;
        p.setBrush(i % 2 ? QColor(250, 246, 236) : QColor(208, 36, 40));
        QPainterPath stripe;
        stripe.moveTo(x + 4, 8);
        stripe.lineTo(x + 19, 8);
        stripe.lineTo(x + 15, 28);
        // The scallop is the lower half of an ellipse centred at y 28, the stripe's lower edge. It
        // runs clockwise from the right corner through y 34 to the left corner, and closing the
        // path returns to the top.
        stripe.arcTo(QRectF(x, 22, 15, 12), 0, -180);
        stripe.closeSubpath();
        p.drawPath(stripe);
    }
    // The counter and the goods.
    p.setBrush(QColor(150, 96, 50));
    p.drawRect(QRectF(16, 60, 100, 26));
    p.setBrush(QColor(120, 74, 36));
    p.drawRect(QRectF(14, 56, 104, 5));
    for (int i = 0; i < 3; ++i) {
        // The three jars end at y 56, where the counter top begins, so they stand on it.
        const double x = 24 + i * 11;
        p.setBrush(QColor(90, 140, 200));
        p.drawRoundedRect(QRectF(x, 40, 9, 16), 3, 3);
        p.setBrush(QColor(170, 120, 70));
        p.drawRect(QRectF(x + 1.5, 37, 6, 4));
    }
    p.setBrush(QColor(214, 160, 80));
    p.drawRoundedRect(QRectF(60, 44, 22, 12), 6, 6);
    p.setPen(QPen(QColor(170, 114, 50), 1));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(65 + i * 6, 46), QPointF(63 + i * 6, 54));
    p.setPen(Qt::NoPen);
    // The lower fruits are centred at y 52 with radius 4 and so rest on the counter at 56. The
    // upper ones sit midway between them, about 8.1 from each neighbour's centre, just over the 8
    // at which they would touch.
    for (auto [x, y] : {std::pair{90.0, 52.0}, std::pair{98.0, 52.0}, std::pair{106.0, 52.0},
                        std::pair{94.0, 45.0}, std::pair{102.0, 45.0}}) {
        p.setBrush(QColor(210, 30, 36));
        p.drawEllipse(QPointF(x, y), 4, 4);
        p.setBrush(QColor(255, 160, 150));
        p.drawEllipse(QPointF(x - 1.3, y - 1.3), 1, 1);
    }
    // The sign.
    p.setBrush(QColor(246, 232, 180));
    p.setPen(QPen(QColor(90, 50, 20), 1.4));
    p.drawRoundedRect(QRectF(38, 63, 56, 19), 3, 3);
    // The word is turned into an outline so that its real extent can be measured. Moving the
    // centre of that extent to (66, 72.5), the middle of the sign, keeps it centred whichever of
    // the fonts is found.
    QPainterPath word;
    const QFont f = signFont(14);
    word.addText(0, 0, f, QStringLiteral("SALE!"));
    const QRectF b = word.boundingRect();
    word.translate(QPointF(66, 72.5) - b.center());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(200, 20, 24));
    p.drawPath(word);
    // A few coins on the counter's edge.
    for (double x : {100.0, 106.0}) {
        p.setBrush(QColor(236, 196, 70));
        p.setPen(QPen(QColor(150, 110, 20), 0.8));
        p.drawEllipse(QPointF(x, 67), 3.5, 3.5);
    }
}

// -------------------------------------------------------------------------------------- 1005 OSIRIS STATUE

void osirisStatue(QPainter& p) {
    verticalSky(p, QRectF(0, 0, 132, 98), QColor(248, 196, 110), QColor(255, 236, 180));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(214, 160, 88));
    // The right corner at 140 lies outside the 132 wide picture and is cut off there. The darker
    // triangle after this shares its peak and right edge, which gives the pyramid a shaded side.
    p.drawPolygon(QPolygonF({QPointF(84, 82), QPointF(112, 38), QPointF(140, 82)}));
    p.setBrush(QColor(180, 126, 66));
    p.drawPolygon(QPolygonF({QPointF(112, 38), QPointF(140, 82), QPointF(120, 82)}));
    ground(p, kSmall, 80, {{{40, 70}, {80, 80}}, {{110, 86}, {132, 78}}}, QColor(226, 186, 110));

    // Pedestal.
    p.setBrush(QColor(150, 130, 104));
    p.drawRect(QRectF(42, 84, 48, 12));
    p.setBrush(QColor(184, 164, 134));
    p.drawRect(QRectF(46, 80, 40, 5));

    // The figure's axis. Its parts are placed as distances from it, with mirrored signs for left
    // and right.
    const double cx = 66;
    // The wrapped body, narrowing to the feet.
    QPainterPath body;
    body.moveTo(cx - 14, 40);
    body.quadTo(cx - 15, 62, cx - 8, 80);
    body.lineTo(cx + 8, 80);
    body.quadTo(cx + 15, 62, cx + 14, 40);
    body.closeSubpath();
    p.setBrush(QColor(238, 232, 212));
    p.setPen(QPen(QColor(150, 140, 110), 0.8));
    p.drawPath(body);
    p.setPen(QPen(QColor(196, 186, 156), 0.8));
    // Each wrapping is 4 lower than the one before and 0.9 shorter at either end, following the
    // narrowing body: the first runs from cx - 12 to cx + 12, the sixth from cx - 7.5 to cx + 7.5.
    for (int i = 0; i < 6; ++i)
        p.drawLine(QPointF(cx - 12 + i * 0.9, 56 + i * 4), QPointF(cx + 12 - i * 0.9, 53 + i * 4));
    // Gold collar.
    p.setPen(Qt::NoPen);
    QRadialGradient gold(QPointF(cx, 38), 16);
    gold.setColorAt(0, QColor(255, 226, 120));
    gold.setColorAt(1, QColor(190, 134, 30));
    p.setBrush(gold);
    // QPainter counts angles in sixteenths of a degree, hence the factor 16, while
    // QPainterPath::arcTo takes whole degrees. Starting at 180 and sweeping 180 anticlockwise
    // gives the lower half of the box, y 40 to 50.
    p.drawChord(QRectF(cx - 15, 30, 30, 20), 180 * 16, 180 * 16);
    p.setPen(QPen(QColor(40, 90, 170), 1.2));
    p.drawArc(QRectF(cx - 12, 33, 24, 14), 200 * 16, 140 * 16);
    // Green face and the beard.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(58, 140, 84));
    p.drawEllipse(QPointF(cx, 31), 5.5, 7);
    p.setBrush(QColor(60, 40, 20));
    p.drawRoundedRect(QRectF(cx - 1.5, 36, 3, 7), 1, 1);
    p.setBrush(QColor(20, 20, 20));
    p.drawEllipse(QPointF(cx - 2.2, 29.5), 1, 0.8);
    p.drawEllipse(QPointF(cx + 2.2, 29.5), 1, 0.8);
    // The tall white crown with its feathers.
    QPainterPath crown;
    // The crown is drawn after the face, whose top reaches y 24, and covers it down to 26; the
    // eyes at 29.5 stay clear.
    crown.moveTo(cx - 6, 26);
    crown.quadTo(cx - 6, 10, cx, 4);
    crown.quadTo(cx + 6, 10, cx + 6, 26);
    crown.closeSubpath();
    p.setBrush(QColor(250, 250, 244));
    p.setPen(QPen(QColor(170, 160, 140), 0.8));
    p.drawPath(crown);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 186, 70));
    p.drawEllipse(QPointF(cx, 4.5), 2, 2);
    // Multiplying the distances by -1 and 1 mirrors one feather about the axis. Both use the gold
    // brush and the switched-off pen set for the knob on the crown.
    for (int side : {-1, 1}) {
        QPainterPath feather;
        feather.moveTo(cx + side * 6, 26);
        feather.quadTo(cx + side * 12, 16, cx + side * 9, 6);
        feather.quadTo(cx + side * 7, 16, cx + side * 5.5, 24);
        feather.closeSubpath();
        p.drawPath(feather);
    }
    // Crossed arms holding the crook and the flail.
    p.setPen(QPen(QColor(58, 140, 84), 3.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(cx - 12, 44), QPointF(cx + 4, 52));
    p.drawLine(QPointF(cx + 12, 44), QPointF(cx - 4, 52));
    p.setPen(QPen(QColor(220, 170, 50), 2.2, Qt::SolidLine, Qt::RoundCap));
    QPainterPath crook;
    crook.moveTo(cx + 3, 56);
    crook.lineTo(cx - 9, 36);
    // The hook starts at the right side of its small box and turns 200 degrees anticlockwise, over
    // the top and a little past the left side. arcTo joins it to the shaft with a short straight
    // line.
    crook.arcTo(QRectF(cx - 16, 30, 8, 8), 0, 200);
    // The hook is an open path, and drawPath would fill it with the gold brush still set from the
    // crown if the brush were not switched off.
    p.setBrush(Qt::NoBrush);
    p.drawPath(crook);
    p.drawLine(QPointF(cx - 3, 56), QPointF(cx + 9, 36));
    p.setPen(QPen(QColor(40, 90, 170), 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 3; ++i)
        p.drawLine(QPointF(cx + 9, 36), QPointF(cx + 13 + i * 2, 40 + i * 1.5));
}

// -------------------------------------------------------------------------------------- 1006 FLAG OF TRUCE

void flagOfTruce(QPainter& p) {
    verticalSky(p, QRectF(0, 0, 133, 99), QColor(110, 170, 232), QColor(220, 238, 255));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 210));
    // Each cloud part is given by centre and half width, and its half height is 0.6 of that: 14
    // gives 8.4. Overlapping parts look denser because the white is partly transparent.
    for (auto [x, y, w] :
         {std::tuple{96.0, 18.0, 14.0}, std::tuple{108.0, 14.0, 12.0}, std::tuple{118.0, 19.0, 10.0},
          std::tuple{20.0, 70.0, 10.0}, std::tuple{30.0, 66.0, 9.0}})
        p.drawEllipse(QPointF(x, y), w, w * 0.6);
    ground(p, kWide, 84, {{{50, 72}, {133, 86}}}, QColor(90, 160, 70));

    // Pole.
    p.setBrush(QColor(122, 80, 40));
    p.drawRect(QRectF(34, 10, 4, 80));
    p.setBrush(QColor(236, 196, 70));
    p.drawEllipse(QPointF(36, 9), 4, 4);
    // The white flag, waving.
    QPainterPath flag;
    // The hoist side starts at x 38, the right edge of the pole. From left to right both long
    // edges first bend up and then down (controls 6 and 24 around 14, 46 and 64 around 56), so the
    // cloth keeps roughly its width through the wave. The lower edge is traced from right to left,
    // hence the reversed order of its controls.
    flag.moveTo(38, 14);
    flag.cubicTo(62, 6, 80, 24, 112, 14);
    flag.cubicTo(108, 30, 114, 42, 110, 56);
    flag.cubicTo(80, 64, 62, 46, 38, 56);
    flag.closeSubpath();
    // The gradient runs along the flag's length; the darker stop at 0.6 reads as a fold, as do the
    // two lines drawn afterwards.
    QLinearGradient cloth(QPointF(38, 0), QPointF(112, 0));
    cloth.setColorAt(0, QColor(236, 236, 236));
    cloth.setColorAt(0.35, QColor(255, 255, 255));
    cloth.setColorAt(0.6, QColor(214, 216, 222));
    cloth.setColorAt(1, QColor(250, 250, 252));
    p.setBrush(cloth);
    p.setPen(QPen(QColor(150, 154, 164), 1));
    p.drawPath(flag);
    p.setPen(QPen(QColor(196, 198, 206), 1));
    p.drawLine(QPointF(66, 18), QPointF(64, 50));
    p.drawLine(QPointF(88, 20), QPointF(86, 54));
}

// ---------------------------------------------------------------------------- the tavern and the tankard

void tavern(QPainter& p, QSize size) {
    // The backdrop shared by the two brew pictures. Wall and planks fill the picture down to the
    // last 20 units, which are the table; in a picture 98 high it begins at y 78, and vessels
    // standing at 84 or 86 are therefore on it.
    const QRectF all(QPointF(0, 0), QSizeF(size));
    verticalSky(p, all, QColor(92, 58, 32), QColor(40, 22, 12));
    p.setPen(QPen(QColor(30, 16, 8, 160), 1));
    for (int x = 0; x < size.width(); x += 14)
        p.drawLine(QPointF(x, 0), QPointF(x, size.height() - 20));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(128, 82, 42));
    p.drawRect(QRectF(0, size.height() - 20, size.width(), 20));
    p.setBrush(QColor(160, 108, 58));
    p.drawRect(QRectF(0, size.height() - 20, size.width(), 3));
}

// A wooden tankard of frothing ale, `w` wide, standing on `bottom`.
void tankard(QPainter& p, double left, double bottom, double w, double h) {
    // Shapes are measured down from the rim. For ghostBrew, bottom 84 and height 38 put the rim at
    // y 46.
    const double top = bottom - h;
    p.setPen(QPen(QColor(60, 34, 14), 1.2));
    p.setBrush(Qt::NoBrush);
    QPainterPath handle;
    handle.moveTo(left + w, top + h * 0.25);
    handle.cubicTo(left + w + w * 0.45, top + h * 0.25, left + w + w * 0.45, top + h * 0.8, left + w,
                   top + h * 0.8);
    // The handle is stroked before the body, which then hides its round ends. Its curve reaches
    // three quarters of the way to its controls: with w 30 that is 0.75 x 13.5, about 10 beyond
    // the side.
    p.setPen(QPen(QColor(110, 66, 30), 4.5, Qt::SolidLine, Qt::RoundCap));
    p.drawPath(handle);
    QLinearGradient wood(QPointF(left, 0), QPointF(left + w, 0));
    wood.setColorAt(0, QColor(120, 72, 32));
    wood.setColorAt(0.4, QColor(186, 126, 62));
    wood.setColorAt(1, QColor(96, 56, 24));
    p.setPen(QPen(QColor(60, 34, 14), 1));
    p.setBrush(wood);
    p.drawRect(QRectF(left, top, w, h));
    p.setBrush(QColor(150, 150, 156));
    // The two hoops lie at fixed parts of the height and stand out half a unit on either side, so
    // they follow a tankard of another size.
    for (double y : {top + h * 0.18, top + h * 0.78})
        p.drawRect(QRectF(left - 0.5, y, w + 1, 3.5));
    // Froth running over the rim.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(252, 248, 232));
    // Five blobs at 10, 30, 50, 70 and 90 percent of the width. Each is 32 percent wide, so
    // neighbours overlap, and the outer two hang over the sides by 6 percent (1.8 for a width of
    // 30).
    for (int i = 0; i < 5; ++i)
        p.drawEllipse(QPointF(left + w * (0.1 + i * 0.2), top - 1), w * 0.16, w * 0.14);
    p.drawEllipse(QPointF(left + w * 0.15, top + 5), 2.5, 4.5);
    p.drawEllipse(QPointF(left + w * 0.75, top + 4), 2, 3.5);
}

// ----------------------------------------------------------------------------- 1007 MYSTIC BREW, the ghost

void ghostBrew(QPainter& p) {
    tavern(p, kSmall);
    // The glow's rectangle begins at x 50, which is the centre 94 less the radius 44. The light
    // has faded to nothing there, so no edge shows on the wall.
    radialGlow(p, QRectF(50, 0, 82, 98), {94, 40}, 44, QColor(180, 220, 255, 120), QColor(180, 220, 255, 0));
    tankard(p, 14, 84, 30, 38);

    // The ghost rising behind the table, reaching for the tankard.
    QPainterPath ghost;
    ghost.moveTo(82, 30);
    // The head is the upper half of a circle, from its left side clockwise to its right side (108,
    // 26). From there the body runs down to a hem of curves and back up on the left.
    ghost.arcTo(QRectF(80, 12, 28, 28), 180, -180);
    ghost.cubicTo(110, 50, 116, 66, 112, 80);
    ghost.quadTo(106, 74, 102, 82);
    ghost.quadTo(96, 74, 90, 80);
    ghost.quadTo(88, 64, 80, 52);
    ghost.closeSubpath();
    p.setPen(QPen(QColor(220, 240, 255, 220), 1));
    // The fill is partly transparent, so the tavern shows through the ghost. For the same reason
    // it has to be painted after the wall and the table.
    p.setBrush(QColor(226, 240, 255, 180));
    p.drawPath(ghost);
    QPainterPath arm;
    arm.moveTo(86, 46);
    arm.quadTo(72, 42, 58, 48);
    p.setPen(QPen(QColor(226, 240, 255, 180), 6, Qt::SolidLine, Qt::RoundCap));
    // The arm is an open curve drawn with a thick round pen; without a brush only the stroke
    // appears and not the area under the curve. It ends at (58, 48), close to the tankard's
    // handle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(arm);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 40, 70, 230));
    p.drawEllipse(QPointF(89, 25), 2.8, 4);
    p.drawEllipse(QPointF(99, 25), 2.8, 4);
    p.drawEllipse(QPointF(94, 34), 3, 4);
    // The smaller size keeps these four sparkles in the top left corner, above and around the
    // tankard.
    stars(p, QSize(40, 60), 1007u, 4, QColor(255, 255, 255, 200), 2.0);
}

// ---------------------------------------------------------------------------------------- 1008 FLYING FISH

void flyingFish(QPainter& p) {
    verticalSky(p, QRectF(0, 0, 132, 56), QColor(250, 200, 130), QColor(190, 220, 244));
    // The sea is a second gradient directly below the sky. It ends at y 82, beneath the rail that
    // is painted later from 80 to 84.
    verticalSky(p, QRectF(0, 56, 132, 26), QColor(40, 110, 170), QColor(20, 60, 110));
    p.setPen(QPen(QColor(200, 230, 255, 170), 1));
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i < 9; ++i) {
            // Each row of crests is moved 6 to the right of the one above, so that they do not
            // line up in columns. A crest is the upper half of an ellipse, 0 to 180 degrees in
            // sixteenths.
            const double x = i * 16 + row * 6;
            const double y = 61 + row * 7;
            p.drawArc(QRectF(x, y, 10, 5), 0, 180 * 16);
        }
    // The ship's deck and rail in front.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(140, 92, 48));
    p.drawRect(QRectF(0, 90, 132, 8));
    p.setBrush(QColor(112, 70, 34));
    p.drawRect(QRectF(0, 80, 132, 4));
    for (int x = 4; x < 132; x += 12)
        p.drawRect(QRectF(x, 84, 4, 6));

    // Splashes where it left the water.
    p.setBrush(QColor(230, 244, 255));
    for (auto [x, y, r] : {std::tuple{20.0, 60.0, 2.0}, std::tuple{26.0, 54.0, 1.6},
                           std::tuple{32.0, 50.0, 1.3}, std::tuple{14.0, 57.0, 1.4}})
        p.drawEllipse(QPointF(x, y), r, r);

    p.save();
    // The fish is drawn level, with its nose towards +x, about its own origin. The frame then puts
    // it at (70, 36) and tilts the nose up by 12 degrees.
    p.translate(70, 36);
    p.rotate(-12);
    // Wing-like fins.
    QPainterPath wing;
    wing.moveTo(-4, -2);
    wing.cubicTo(-10, -26, 16, -30, 24, -20);
    wing.cubicTo(12, -14, 6, -6, 4, -2);
    wing.closeSubpath();
    p.setPen(QPen(QColor(70, 120, 170), 0.8));
    p.setBrush(QColor(190, 226, 250, 210));
    p.drawPath(wing);
    // The second fin is the first one mirrored about the fish's long axis. Only the path is
    // mapped, so the painter's frame stays as it is for the body, which is drawn next and covers
    // both roots.
    p.drawPath(QTransform().scale(1, -1).map(wing));
    // Body.
    QLinearGradient scales(QPointF(0, -7), QPointF(0, 7));
    scales.setColorAt(0, QColor(30, 70, 150));
    scales.setColorAt(0.5, QColor(120, 170, 220));
    scales.setColorAt(1, QColor(236, 240, 246));
    p.setBrush(scales);
    p.setPen(QPen(QColor(20, 40, 90), 0.8));
    p.drawEllipse(QPointF(4, 0), 24, 7);
    QPolygonF tail;
    // The tail's point at -18 lies inside the body, whose end is at -20, so the two join without a
    // gap.
    tail << QPointF(-18, 0) << QPointF(-32, -9) << QPointF(-27, 0) << QPointF(-32, 9);
    p.setBrush(QColor(60, 110, 180));
    p.drawPolygon(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawEllipse(QPointF(20, -2), 3, 3);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(20.8, -2), 1.5, 1.5);
    p.restore();
}

// ----------------------------------------------------------------------------------------- 1009 BONE CROSS

void bone(QPainter& p, QPointF a, QPointF b, double thickness) {
    const QColor ivory(236, 226, 196);
    const QColor edge(120, 100, 70);
    const QPointF d = b - a;
    const double len = std::hypot(d.x(), d.y());
    // The unit vector square to the bone, used to give the shaft its width. The two ends must
    // differ, because their distance is the divisor. From (66, 10) to (66, 90) it is (-1, 0), and
    // a thickness of 8 makes the shaft run from x 62 to 70.
    const QPointF n(-d.y() / len, d.x() / len);
    QPainterPath shape;
    shape.moveTo(a + n * thickness / 2);
    shape.lineTo(b + n * thickness / 2);
    shape.lineTo(b - n * thickness / 2);
    shape.lineTo(a - n * thickness / 2);
    shape.closeSubpath();
    // Each end gets two knobs wider than the shaft: at thickness 8 their centres lie 4.4 to either
    // side with a radius of 4.96, so they reach 9.36 from the axis against the shaft's 4. Uniting
    // them with the shaft keeps its edges from being stroked across them.
    for (QPointF end : {a, b}) {
        QPainterPath knob;
        knob.addEllipse(end + n * thickness * 0.55, thickness * 0.62, thickness * 0.62);
        knob.addEllipse(end - n * thickness * 0.55, thickness * 0.62, thickness * 0.62);
        shape = shape.united(knob);
    }
    p.setPen(QPen(edge, 1.2));
    p.setBrush(ivory);
    p.drawPath(shape.simplified());
}

void boneCross(QPainter& p) {
    const QRectF all(0, 0, 132, 98);
    radialGlow(p, all, {66, 40}, 70, QColor(120, 40, 110), QColor(12, 4, 16));
    // A second glow laid over the first. Its outer colour is transparent and its rectangle reaches
    // past the radius of 36 on the left and right, so it blends in without a visible border.
    radialGlow(p, QRectF(26, 0, 80, 80), {66, 36}, 36, QColor(255, 70, 40, 110), QColor(255, 70, 40, 0));
    // The bones cross at (66, 34), the centre used for the skull, which is painted last and hides
    // the crossing.
    bone(p, QPointF(66, 10), QPointF(66, 90), 8);
    bone(p, QPointF(34, 34), QPointF(98, 34), 8);
    // The skull where the bones cross.
    const QPointF s(66, 34);
    p.setPen(QPen(QColor(120, 100, 70), 1));
    p.setBrush(QColor(244, 236, 212));
    QPainterPath skull;
    skull.addEllipse(s + QPointF(0, -2), 11, 10);
    skull.addRoundedRect(QRectF(s.x() - 6.5, s.y() + 3, 13, 9), 2.5, 2.5);
    p.drawPath(skull.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 10, 20));
    p.drawEllipse(s + QPointF(-4.3, -1), 3.2, 3.6);
    p.drawEllipse(s + QPointF(4.3, -1), 3.2, 3.6);
    p.drawPolygon(QPolygonF({s + QPointF(0, 3), s + QPointF(-1.8, 6.5), s + QPointF(1.8, 6.5)}));
    p.setPen(QPen(QColor(30, 10, 20), 0.9));
    for (int i = -2; i <= 2; ++i)
        p.drawLine(s + QPointF(i * 2.4, 8.5), s + QPointF(i * 2.4, 11.5));
}

// ------------------------------------------------------------------------------------------ 1010 OOZE CUBE

void oozeCube(QPainter& p) {
    // The dungeon wall of blocks.
    p.fillRect(QRectF(0, 0, 132, 98), QColor(88, 84, 80));
    p.setPen(QPen(QColor(50, 46, 44), 1));
    // Nine rows of 11 cover the height of 98. Odd rows are moved by 10, half a block, so that the
    // upright joints alternate as in laid stone.
    for (int row = 0; row < 9; ++row) {
        const double y = row * 11;
        p.drawLine(QPointF(0, y), QPointF(132, y));
        for (int i = 0; i < 8; ++i) {
            const double x = i * 20 + (row % 2) * 10;
            p.drawLine(QPointF(x, y), QPointF(x, y + 11));
        }
    }
    // The entrance: a dark archway.
    QPainterPath arch;
    arch.moveTo(34, 98);
    arch.lineTo(34, 36);
    // The arch is the upper half of an ellipse centred at y 36, where the left wall ends. It goes
    // clockwise from (34, 36) through the top at y 10 to (98, 36).
    arch.arcTo(QRectF(34, 10, 64, 52), 180, -180);
    arch.lineTo(98, 98);
    arch.closeSubpath();
    p.setPen(QPen(QColor(140, 132, 120), 4));
    p.setBrush(QColor(14, 10, 10));
    p.drawPath(arch);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(60, 56, 52));
    // The floor strip comes after the archway and covers its lower outline.
    p.drawRect(QRectF(0, 90, 132, 8));

    // The cube, seen from the front and a little above.
    const QPointF o(40, 44);
    const double s = 44;
    // The shift from the front face to the back one. It goes right and up, so the right side and
    // the top are the faces that show; with other signs the two polygons built from it would be
    // hidden ones.
    const QPointF depth(12, -10);
    QPolygonF front({o, o + QPointF(s, 0), o + QPointF(s, s), o + QPointF(0, s)});
    QPolygonF top({o, o + depth, o + depth + QPointF(s, 0), o + QPointF(s, 0)});
    QPolygonF side(
        {o + QPointF(s, 0), o + depth + QPointF(s, 0), o + depth + QPointF(s, s), o + QPointF(s, s)});
    p.setPen(QPen(QColor(40, 120, 20), 1.2));
    p.setBrush(QColor(110, 220, 60, 150));
    // The order makes the cube look filled: the side first, then the sword, then the front and
    // top. The front is partly transparent, so the sword shows through it tinted green.
    p.drawPolygon(side);
    // A sword it has swallowed, seen through the ooze.
    p.setPen(QPen(QColor(200, 204, 214), 2.4, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(8, 36), o + QPointF(36, 10));
    p.setPen(QPen(QColor(170, 120, 40), 2.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(o + QPointF(5, 32), o + QPointF(12, 40));
    p.setPen(QPen(QColor(40, 120, 20), 1.2));
    p.setBrush(QColor(130, 236, 70, 150));
    p.drawPolygon(front);
    p.setBrush(QColor(180, 250, 120, 170));
    p.drawPolygon(top);
    // Bubble centres lie between 5 and 39 on the front face of 44, and no radius exceeds 3.2, so
    // the bubbles stay within the face. Separate radii for width and height make them slightly
    // oval.
    Seeded rng{1010u};
    p.setPen(QPen(QColor(220, 255, 200, 200), 0.8));
    p.setBrush(QColor(200, 255, 170, 90));
    for (int i = 0; i < 9; ++i)
        p.drawEllipse(o + QPointF(rng.range(5, s - 5), rng.range(5, s - 5)), rng.range(1.2, 3.2),
                      rng.range(1.2, 3.2));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 120));
    p.drawRect(QRectF(o.x() + 4, o.y() + 4, 5, s - 14));
    // Ooze dripping on the floor.
    p.setBrush(QColor(120, 220, 60, 200));
    p.drawEllipse(QPointF(62, 90), 30, 3.5);
}

// ---------------------------------------------------------------------------------- 1011 KESTOVARIC PENDANT

void kestovaricPendant(QPainter& p) {
    const QRectF all(0, 0, 132, 98);
    radialGlow(p, all, {66, 56}, 80, QColor(190, 30, 56), QColor(54, 4, 14));
    // The chain: links along two curves meeting at the bail.
    const QColor gold(232, 186, 70);
    const QColor goldDark(150, 104, 20);
    for (int side : {-1, 1}) {
        for (int i = 0; i <= 14; ++i) {
            // t runs from 0 at the picture's top edge to 1 at the bail. The links start at x 22
            // and 110, y -2, which is just outside the picture, pass 53 and 79 at y 18.5 halfway,
            // and end at 62 and 70, y 34. The squared term makes the chain swing in quickly and
            // then hang nearly straight.
            const double t = i / 14.0;
            const double x = 66 + side * (44 * (1 - t) * (1 - t) + 4 * t);
            const double y = -2 + 36 * t + 10 * t * (1 - t);
            p.setPen(QPen(goldDark, 1));
            p.setBrush(Qt::NoBrush);
            // Even links are wide and odd ones tall, which suggests a chain whose links are turned
            // against each other.
            p.drawEllipse(QPointF(x, y), i % 2 ? 1.6 : 2.6, i % 2 ? 2.6 : 1.6);
        }
    }
    p.setPen(QPen(goldDark, 1.2));
    p.setBrush(gold);
    // The bail spans y 34 to 42, so the chain's ends meet its top, and the medallion, whose upper
    // edge is at 41, is painted over its lowest part.
    p.drawEllipse(QPointF(66, 38), 4, 4);
    // The medallion.
    const QPointF c(66, 64);
    // The gradient's centre is up and to the left of the medallion's. The gem uses a similar
    // offset and has its highlight on that side, so the light seems to come from one direction.
    QRadialGradient face(c + QPointF(-6, -8), 30);
    face.setColorAt(0, QColor(255, 236, 150));
    face.setColorAt(0.7, gold);
    face.setColorAt(1, goldDark);
    p.setPen(QPen(QColor(110, 70, 10), 1.4));
    p.setBrush(face);
    p.drawEllipse(c, 23, 23);
    p.setPen(QPen(goldDark, 1.2));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 18, 18);
    // Twelve marks, 30 degrees apart, from the inner ring at 18 outwards to 21, short of the rim
    // at 23.
    for (int i = 0; i < 12; ++i) {
        const double a = i * kPi / 6;
        p.drawLine(c + QPointF(std::cos(a) * 18, std::sin(a) * 18),
                   c + QPointF(std::cos(a) * 21, std::sin(a) * 21));
    }
    QRadialGradient gem(c + QPointF(-3, -4), 12);
    gem.setColorAt(0, QColor(255, 140, 150));
    gem.setColorAt(0.5, QColor(210, 10, 40));
    gem.setColorAt(1, QColor(90, 0, 16));
    p.setPen(QPen(QColor(80, 0, 10), 1));
    p.setBrush(gem);
    p.drawEllipse(c, 10, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 200));
    p.drawEllipse(c + QPointF(-3.5, -5), 2.5, 3.5);
    for (auto [x, y, r] : {std::tuple{30.0, 60.0, 5.0}, std::tuple{102.0, 52.0, 6.0},
                           std::tuple{96.0, 86.0, 4.0}, std::tuple{38.0, 86.0, 3.5}})
        sparkle(p, QPointF(x, y), r, QColor(255, 246, 200));
}

// ----------------------------------------------------------------------------------------- 1012, 1015
// GOATMAN

// The goatman standing, centred on x; holding a staff (the piece) or an axe (the character).
void goatman(QPainter& p, double cx, bool axe) {
    // Heights in this function are fixed for the tall picture, and only cx moves the figure
    // sideways. It is built from back to front: legs, torso, arms, weapon, gripping hand, then
    // beard, ears, face and horns.
    const QColor fur(140, 96, 58);
    const QColor furDark(96, 62, 34);
    const QColor hoof(50, 44, 40);
    const QColor outline(50, 30, 14);

    // Legs, bending backwards at the hock, ending in hooves.
    for (int side : {-1, 1}) {
        QPainterPath leg;
        // The terms with `side` mirror the bend of the leg, while the plain numbers give its
        // width. At the hock the edges are at side * 4 - 2 and side * 4 + 5, and at the foot at
        // side - 3 and side + 4, so both legs are 7 wide at either place.
        const double x = cx + side * 9;
        leg.moveTo(x - 7, 120);
        leg.cubicTo(x - 9, 136, x + side * 2 - 2, 142, x + side * 4 - 2, 146);
        leg.lineTo(x + side * 1 - 3, 168);
        leg.lineTo(x + side * 1 + 4, 168);
        leg.lineTo(x + side * 4 + 5, 146);
        leg.cubicTo(x + side * 2 + 6, 138, x + 8, 132, x + 7, 120);
        leg.closeSubpath();
        p.setPen(QPen(outline, 1));
        p.setBrush(fur);
        p.drawPath(leg);
        p.setBrush(hoof);
        // The hoof is 11 wide and centred on x + side + 0.5, the same x at which the cleft is
        // drawn. It ends at y 173, the height of the shadow in goatmanPicture.
        p.drawRoundedRect(QRectF(x + side * 1 - 5, 166, 11, 7), 2, 2);
        p.setPen(QPen(QColor(90, 80, 74), 1));
        p.drawLine(QPointF(x + side * 1 + 0.5, 167), QPointF(x + side * 1 + 0.5, 173));
    }
    // Torso in a leather vest, with a belt.
    QPainterPath torso;
    // The torso reaches down to y 124 and so covers the tops of the legs, which begin at 120.
    torso.moveTo(cx - 20, 76);
    torso.quadTo(cx - 22, 100, cx - 16, 124);
    torso.lineTo(cx + 16, 124);
    torso.quadTo(cx + 22, 100, cx + 20, 76);
    torso.quadTo(cx, 68, cx - 20, 76);
    torso.closeSubpath();
    p.setPen(QPen(outline, 1));
    p.setBrush(fur);
    p.drawPath(torso);
    p.setBrush(QColor(92, 50, 28));
    QPainterPath vest;
    vest.moveTo(cx - 19, 78);
    vest.quadTo(cx - 20, 100, cx - 15, 118);
    vest.lineTo(cx - 5, 118);
    vest.lineTo(cx - 4, 80);
    vest.closeSubpath();
    p.drawPath(vest);
    // Mirrors the left half of the vest about the axis: the scaling acts on the points first and
    // the shift second, so x becomes 2 * cx - x. With cx 58, the edge at 39 lands on 77. In the
    // other order the mirrored half would fall outside the picture.
    p.drawPath(QTransform().translate(2 * cx, 0).scale(-1, 1).map(vest));
    p.setBrush(QColor(60, 34, 18));
    // The belt lies over the vest's lower edge at 118.
    p.drawRect(QRectF(cx - 17, 114, 34, 6));
    p.setBrush(QColor(230, 190, 70));
    p.drawRect(QRectF(cx - 3.5, 113.5, 7, 7));
    // Arms.
    p.setPen(QPen(outline, 1));
    p.setBrush(fur);
    // The arms are separate shapes and not mirrored: this one hangs down to a hand at y 116, while
    // the other reaches out to about (cx + 36, 103), where the weapon is held.
    QPainterPath left;
    left.moveTo(cx - 20, 78);
    left.cubicTo(cx - 30, 86, cx - 32, 102, cx - 30, 114);
    left.lineTo(cx - 23, 114);
    left.cubicTo(cx - 24, 102, cx - 22, 92, cx - 16, 86);
    left.closeSubpath();
    p.drawPath(left);
    QPainterPath right;
    right.moveTo(cx + 20, 78);
    right.cubicTo(cx + 30, 84, cx + 34, 94, cx + 38, 100);
    right.lineTo(cx + 33, 105);
    right.cubicTo(cx + 28, 98, cx + 24, 94, cx + 16, 88);
    right.closeSubpath();
    p.drawPath(right);
    p.setBrush(furDark);
    p.drawEllipse(QPointF(cx - 26.5, 116), 4.5, 4.5);

    if (!axe) {
        // A staff topped with a green crystal.
        p.setPen(QPen(QColor(90, 56, 24), 3.5, Qt::SolidLine, Qt::RoundCap));
        // The staff runs from y 40 to 172, with the crystal over its upper end. At cx 58 it stands
        // at x 96.
        p.drawLine(QPointF(cx + 38, 40), QPointF(cx + 38, 172));
        QPolygonF crystal(
            {QPointF(cx + 38, 24), QPointF(cx + 44, 34), QPointF(cx + 38, 44), QPointF(cx + 32, 34)});
        p.setPen(QPen(QColor(20, 90, 40), 1));
        p.setBrush(QColor(90, 220, 120));
        p.drawPolygon(crystal);
        sparkle(p, QPointF(cx + 44, 26), 4, QColor(230, 255, 230));
    } else {
        // A battle axe over the shoulder.
        p.setPen(QPen(QColor(90, 56, 24), 3.5, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(QPointF(cx + 36, 104), QPointF(cx + 50, 36));
        QPainterPath head;
        // The two inner corners of the axe head lie close to the shaft: at y 52 the shaft is at
        // about cx + 46.7, against the corner's cx + 45. The cutting edge curves away to the
        // right.
        head.moveTo(cx + 48, 42);
        head.cubicTo(cx + 64, 40, cx + 66, 56, cx + 60, 66);
        head.lineTo(cx + 45, 52);
        head.closeSubpath();
        p.setPen(QPen(QColor(60, 64, 76), 1));
        QLinearGradient steel(QPointF(cx + 45, 0), QPointF(cx + 64, 0));
        steel.setColorAt(0, QColor(130, 136, 150));
        steel.setColorAt(1, QColor(236, 240, 248));
        p.setBrush(steel);
        p.drawPath(head);
    }
    p.setPen(QPen(outline, 1));
    p.setBrush(furDark);
    // This hand is painted after the staff or axe so that it closes over the shaft. Drawn with the
    // other hand, it would end up behind the weapon.
    p.drawEllipse(QPointF(cx + 36, 103), 4.5, 4.5);

    // Head: a long goat face with ears, curling horns and a beard.
    const double hy = 40;
    // The beard comes before the face, which hides its straight upper edge at hy + 22. Its curve
    // comes down to hy + 33, halfway to the control point at hy + 44, and so shows below the chin.
    p.setBrush(QColor(236, 230, 214));
    QPainterPath beard;
    beard.moveTo(cx - 7, hy + 22);
    beard.quadTo(cx, hy + 44, cx + 7, hy + 22);
    beard.closeSubpath();
    p.drawPath(beard);
    // The ears are also drawn before the face, because their roots at 8 from the axis lie within
    // it.
    for (int side : {-1, 1}) {
        QPainterPath ear;
        ear.moveTo(cx + side * 8, hy - 4);
        ear.quadTo(cx + side * 24, hy - 6, cx + side * 26, hy + 2);
        ear.quadTo(cx + side * 16, hy + 4, cx + side * 8, hy + 2);
        ear.closeSubpath();
        p.setBrush(fur);
        p.drawPath(ear);
    }
    QPainterPath face;
    face.moveTo(cx - 11, hy - 8);
    face.quadTo(cx - 12, hy + 10, cx - 6, hy + 22);
    face.quadTo(cx, hy + 27, cx + 6, hy + 22);
    face.quadTo(cx + 12, hy + 10, cx + 11, hy - 8);
    face.quadTo(cx, hy - 18, cx - 11, hy - 8);
    face.closeSubpath();
    // Dark at both sides and light in the middle, which rounds the face.
    QLinearGradient faceShade(QPointF(cx - 12, 0), QPointF(cx + 12, 0));
    faceShade.setColorAt(0, furDark);
    faceShade.setColorAt(0.5, QColor(176, 128, 82));
    faceShade.setColorAt(1, furDark);
    p.setBrush(faceShade);
    p.drawPath(face);
    p.setBrush(QColor(70, 44, 30));
    p.drawEllipse(QPointF(cx, hy + 20), 5, 3.5);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 14, 10));
    p.drawEllipse(QPointF(cx - 2, hy + 19.5), 1.1, 1.3);
    p.drawEllipse(QPointF(cx + 2, hy + 19.5), 1.1, 1.3);
    for (int side : {-1, 1}) {
        p.setBrush(QColor(240, 200, 40));
        p.drawEllipse(QPointF(cx + side * 5.5, hy + 1), 3, 2.4);
        p.setBrush(QColor(20, 14, 10));
        // The pupil is a level bar, 4.4 wide and 1 high, rather than a round dot.
        p.drawRect(QRectF(cx + side * 5.5 - 2.2, hy + 0.5, 4.4, 1));
    }
    // Horns sweeping up and back.
    for (int side : {-1, 1}) {
        // The horns are drawn after the face, so that their roots stand on the forehead. The
        // outline goes out along the upper curve to the tip at 30 from the axis and comes back
        // along a lower one, which makes the horn taper.
        QPainterPath horn;
        horn.moveTo(cx + side * 3, hy - 12);
        horn.cubicTo(cx + side * 6, hy - 34, cx + side * 26, hy - 36, cx + side * 30, hy - 18);
        horn.cubicTo(cx + side * 24, hy - 28, cx + side * 12, hy - 26, cx + side * 9, hy - 10);
        horn.closeSubpath();
        p.setPen(QPen(QColor(90, 70, 40), 1));
        p.setBrush(QColor(214, 196, 150));
        p.drawPath(horn);
    }
}

// Paints the figure in one of two settings: a meadow by day, or mountains at dusk with the axe in
// place of the staff. The shadow and the figure are placed the same way in both.
void goatmanPicture(QPainter& p, bool character) {
    const double w = kTall.width();
    const double h = kTall.height();
    if (!character) {
        verticalSky(p, QRectF(0, 0, w, h), QColor(150, 196, 238), QColor(232, 242, 250));
        ground(p, kTall, 160, {{{w / 2, 150}, {w, 162}}}, QColor(104, 168, 80));
    } else {
        verticalSky(p, QRectF(0, 0, w, h), QColor(70, 44, 96), QColor(236, 140, 80));
        // The stars are kept to the top 60 units, and the mountains are painted after them, so a
        // star behind a peak is covered.
        stars(p, QSize(int(w), 60), 1015u, 10, QColor(255, 246, 220), 1.8);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(70, 64, 72));
        p.drawPolygon(QPolygonF({QPointF(0, 183), QPointF(0, 110), QPointF(18, 84), QPointF(30, 104),
                                 QPointF(44, 76), QPointF(60, 118), QPointF(60, 183)}));
        p.drawPolygon(QPolygonF({QPointF(70, 183), QPointF(86, 120), QPointF(104, 70), QPointF(118, 96),
                                 QPointF(135, 80), QPointF(135, 183)}));
        p.setBrush(QColor(100, 92, 98));
        p.drawPolygon(QPolygonF({QPointF(0, 183), QPointF(0, 150), QPointF(40, 140), QPointF(96, 146),
                                 QPointF(135, 138), QPointF(135, 183)}));
    }
    // The daytime branch has already switched the pen off through ground(), and the other branch
    // on its own; here it is set for both, so the shadow gets no outline.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 80));
    p.drawEllipse(QPointF(62, 173), 28, 5);
    // Centred at 58 rather than in the middle of the 135, which leaves room on the right for the
    // weapon: the axe's shaft reaches x 108 and its head further.
    goatman(p, 58, character);
}

// draw() takes a plain function with only a painter as argument, so this and the next function
// each fix the choice that goatmanPicture needs.
void goatmanPiece(QPainter& p) {
    goatmanPicture(p, false);
}

void goatmanCharacter(QPainter& p) {
    goatmanPicture(p, true);
}

// ------------------------------------------------------------------------------------- 1013 ANIMATE OBJECT

void animateObject(QPainter& p) {
    const QRectF all(0, 0, 133, 99);
    radialGlow(p, all, {66, 50}, 76, QColor(150, 90, 220), QColor(30, 8, 60));
    stars(p, kWide, 1013u, 16, QColor(255, 240, 160), 3.2);

    // A chest come alive: little legs, a grinning lid and eyes.
    p.setPen(QPen(QColor(50, 28, 10), 2.6, Qt::SolidLine, Qt::RoundCap));
    // Each pair gives the x of a leg at the box and at the floor. The foot then turns outwards, 4
    // to the left for legs left of 66 and 4 to the right for the others.
    for (auto [x0, x1] :
         {std::pair{44.0, 38.0}, std::pair{56.0, 54.0}, std::pair{78.0, 80.0}, std::pair{90.0, 96.0}}) {
        p.drawLine(QPointF(x0, 84), QPointF(x1, 93));
        p.drawLine(QPointF(x1, 93), QPointF(x1 + (x1 < 66 ? -4 : 4), 93));
    }
    QLinearGradient wood(QPointF(0, 50), QPointF(0, 86));
    wood.setColorAt(0, QColor(170, 104, 50));
    wood.setColorAt(1, QColor(100, 56, 24));
    p.setPen(QPen(QColor(50, 28, 10), 1.2));
    p.setBrush(wood);
    p.drawRect(QRectF(34, 52, 66, 34));
    // The open mouth with teeth between box and lid.
    p.setBrush(QColor(120, 10, 30));
    // The mouth overlaps the box by 2 at y 52 to 54, and the lid, drawn later, begins where it
    // ends at 46.
    p.drawRect(QRectF(36, 46, 62, 8));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 248, 236));
    for (int i = 0; i < 8; ++i) {
        // Upper teeth point down to 51, and lower ones point up to 49.5, standing 2 further right.
        // The tips pass each other, so the rows seem to interlock.
        const double x = 37 + i * 7.6;
        p.drawPolygon(QPolygonF({QPointF(x, 46), QPointF(x + 6, 46), QPointF(x + 3, 51)}));
        p.drawPolygon(QPolygonF({QPointF(x + 2, 54), QPointF(x + 8, 54), QPointF(x + 5, 49.5)}));
    }
    // The lid, tilted open.
    QPainterPath lid;
    lid.moveTo(33, 46);
    lid.lineTo(33, 34);
    // The curve rises half as far as its control point: from 34 towards 16 it peaks at y 25. At x
    // 46, where the first metal band starts, it is near 28, the top of the bands.
    lid.quadTo(66, 16, 101, 34);
    lid.lineTo(101, 46);
    lid.closeSubpath();
    p.setPen(QPen(QColor(50, 28, 10), 1.2));
    p.setBrush(QColor(160, 96, 44));
    p.drawPath(lid);
    p.setBrush(QColor(226, 180, 60));
    p.drawRect(QRectF(46, 28, 5, 18));
    p.drawRect(QRectF(83, 28, 5, 18));
    p.drawRect(QRectF(46, 52, 5, 34));
    p.drawRect(QRectF(83, 52, 5, 34));
    p.drawRoundedRect(QRectF(62, 58, 10, 12), 2, 2);
    p.setBrush(QColor(40, 24, 10));
    p.drawEllipse(QPointF(67, 63), 1.4, 1.4);
    // Eyes on the lid.
    for (double x : {59.0, 75.0}) {
        p.setPen(QPen(QColor(40, 20, 10), 1));
        p.setBrush(Qt::white);
        p.drawEllipse(QPointF(x, 35), 5, 5.5);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        // The pupils sit 1 right of and 1 below the middle of each eye, so the chest looks down to
        // one side.
        p.drawEllipse(QPointF(x + 1, 36), 2.2, 2.6);
    }
    // The spell's streaks.
    p.setPen(QPen(QColor(255, 240, 160, 200), 1.4, Qt::SolidLine, Qt::RoundCap));
    // The spans 90 to 210 and -30 to 90 degrees are mirror images, so the two streaks curve round
    // the chest from either side.
    p.drawArc(QRectF(18, 20, 20, 30), 90 * 16, 120 * 16);
    p.drawArc(QRectF(96, 20, 20, 30), -30 * 16, 120 * 16);
}

// ------------------------------------------------------------------------ 1014 MYSTIC BREW, the green men

void littleGreenMan(QPainter& p, QPointF feet, double scale) {
    const QColor green(96, 200, 70);
    const QColor dark(30, 90, 20);
    // The figure is drawn with its feet at the origin and its height along negative y, up to the
    // feelers at -46. The scaling applies to line widths too: at 0.75 the 1.6 pen becomes 1.2.
    p.save();
    p.translate(feet);
    p.scale(scale, scale);
    p.setPen(QPen(dark, 1.6, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(-3, -10), QPointF(-5, 0));
    p.drawLine(QPointF(3, -10), QPointF(5, 0));
    p.drawLine(QPointF(-5, -18), QPointF(-11, -12));
    p.drawLine(QPointF(5, -18), QPointF(11, -24));
    p.drawLine(QPointF(-3, -36), QPointF(-7, -44));
    p.drawLine(QPointF(3, -36), QPointF(7, -44));
    p.setPen(QPen(dark, 1));
    p.setBrush(green);
    // Body, head and feeler tips are filled after the lines and so cover the ends of the limbs and
    // feelers.
    p.drawEllipse(QPointF(-7, -44), 2, 2);
    p.drawEllipse(QPointF(7, -44), 2, 2);
    p.drawEllipse(QPointF(0, -16), 6, 8);
    p.drawEllipse(QPointF(0, -30), 9, 8);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(10, 10, 10));
    // Each eye gets a nested frame for its tilt; restoring it returns to the figure's own frame,
    // and the last restore to the scene's.
    p.save();
    p.translate(-3.5, -31);
    p.rotate(20);
    p.drawEllipse(QPointF(0, 0), 3, 1.8);
    p.restore();
    p.save();
    p.translate(3.5, -31);
    p.rotate(-20);
    p.drawEllipse(QPointF(0, 0), 3, 1.8);
    p.restore();
    p.setPen(QPen(dark, 0.9));
    p.drawArc(QRectF(-3, -28, 6, 3), 200 * 16, 140 * 16);
    p.restore();
}

void greenMenBrew(QPainter& p) {
    tavern(p, kSmall);
    tankard(p, 50, 86, 30, 40);
    littleGreenMan(p, QPointF(24, 86), 1.0);
    littleGreenMan(p, QPointF(104, 86), 1.0);
    // This one stands in the froth: the tankard's rim is at y 46 and the froth reaches up to about
    // 41, so feet at 44 are in it. It is painted last and shows in front.
    littleGreenMan(p, QPointF(66, 44), 0.75);
}

// ------------------------------------------------------------------------------------ 1016 ONE SHOT WONDER

void oneShotWonder(QPainter& p) {
    verticalSky(p, QRectF(0, 0, 132, 98), QColor(60, 120, 200), QColor(190, 220, 246));
    ground(p, kSmall, 86, {{{40, 74}, {80, 84}}, {{110, 90}, {132, 80}}}, QColor(96, 150, 70));
    // The target.
    for (int i = 0; i < 4; ++i) {
        // The rings are painted from the largest to the smallest (14, 10.5, 7, 3.5), because each
        // covers the middle of the one before.
        p.setBrush(i % 2 ? QColor(250, 250, 250) : QColor(210, 30, 30));
        p.drawEllipse(QPointF(112, 70), 14 - i * 3.5, 14 - i * 3.5);
    }
    // The smoke trail behind the missile, thinning out.
    p.setBrush(QColor(240, 240, 240, 190));
    // The direction in which the missile flies. The angle has to match the rotation used for the
    // missile below, or the trail would leave its axis.
    const double ax = std::cos(22 * kPi / 180);
    const double ay = std::sin(22 * kPi / 180);
    for (int i = 1; i <= 6; ++i)
        p.drawEllipse(QPointF(72 - ax * (24 + i * 8), 38 - ay * (24 + i * 8)), 6 - i * 0.7, 6 - i * 0.7);

    p.save();
    p.translate(72, 38);
    // A positive angle turns clockwise on screen, so the nose, which lies towards +x, points down
    // to the right, the side where the target stands.
    p.rotate(22);
    // Flame.
    QPainterPath flame;
    // The flame starts at -22, the rear end of the body, and reaches back to -31. No pen is set
    // yet, so it has no outline.
    flame.moveTo(-22, -5);
    flame.quadTo(-40, 0, -22, 5);
    flame.closeSubpath();
    p.setBrush(QColor(255, 140, 20));
    p.drawPath(flame);
    p.setBrush(QColor(255, 236, 90));
    p.drawEllipse(QPointF(-25, 0), 5, 2.6);
    // Fins.
    p.setPen(QPen(QColor(90, 10, 10), 0.8));
    p.setBrush(QColor(200, 30, 30));
    // The fins' roots at 5 from the axis lie inside the body's half height of 6, and the body is
    // painted over them.
    p.drawPolygon(QPolygonF({QPointF(-20, -5), QPointF(-28, -13), QPointF(-12, -5)}));
    p.drawPolygon(QPolygonF({QPointF(-20, 5), QPointF(-28, 13), QPointF(-12, 5)}));
    // Body and nose.
    QLinearGradient metal(QPointF(0, -6), QPointF(0, 6));
    metal.setColorAt(0, QColor(250, 250, 252));
    metal.setColorAt(0.5, QColor(200, 204, 214));
    metal.setColorAt(1, QColor(130, 134, 150));
    p.setPen(QPen(QColor(60, 64, 76), 0.8));
    p.setBrush(metal);
    p.drawRoundedRect(QRectF(-22, -6, 34, 12), 2, 2);
    QPainterPath nose;
    // The nose begins at x 12, where the body of 34 units from -22 ends.
    nose.moveTo(12, -6);
    nose.quadTo(26, -4, 30, 0);
    nose.quadTo(26, 4, 12, 6);
    nose.closeSubpath();
    p.setBrush(QColor(210, 30, 30));
    p.drawPath(nose);
    p.setBrush(QColor(90, 150, 220));
    p.drawEllipse(QPointF(2, 0), 3, 3);
    p.restore();
}

} // namespace

// Paints every scene anew on each call and pairs it with its card number. One of the scenes sets
// text, so a QGuiApplication has to exist first.
QList<BonusPicture> bonusPictures(double scale) {
    // This local draw binds the scale and hides the function of the same name; the leading :: is
    // needed to reach that function from inside it.
    const auto draw = [scale](QSize size, void (*paint)(QPainter&)) { return ::draw(size, paint, scale); };
    return {
        {1001, draw(kSmall, yinYang)},           {1002, draw(kSmall, poisonApple)},
        {1003, draw(kSmall, mortalKombat)},      {1004, draw(kSmall, marketSale)},
        {1005, draw(kSmall, osirisStatue)},      {1006, draw(kWide, flagOfTruce)},
        {1007, draw(kSmall, ghostBrew)},         {1008, draw(kSmall, flyingFish)},
        {1009, draw(kSmall, boneCross)},         {1010, draw(kSmall, oozeCube)},
        {1011, draw(kSmall, kestovaricPendant)}, {1012, draw(kTall, goatmanPiece)},
        {1013, draw(kWide, animateObject)},      {1014, draw(kSmall, greenMenBrew)},
        {1015, draw(kTall, goatmanCharacter)},   {1016, draw(kSmall, oneShotWonder)},
    };
}
