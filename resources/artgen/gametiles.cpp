// The tiles of "THE KESTOVAR QUEST": 32x32 pictures of a board space (hidden, pressed, revealed empty, the
// four arrows), the treasure, six enemies (enemy 4 is one pixel taller) and the markers of bonus cards 10 to
// 15. Drawn with QPainter from fixed numbers, so every run draws the same pictures.
#include "gametiles.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTransform>

#include <cmath>

namespace {

// The width of a tile and, but for the 33-row tile of enemy 4, its height too. The shapes below
// are laid out in these 32 units.
constexpr int Size = 32;

const QColor kStone(98, 128, 96);
const QColor kStoneLight(170, 198, 160);
const QColor kStoneDark(42, 62, 42);
const QColor kGround(226, 210, 168);
const QColor kGroundEdge(150, 128, 88);
const QColor kInk(40, 26, 14);

// A fixed pseudo-random value in [0,1) for a pixel.
double grain(int x, int y, unsigned seed) {
    // Unsigned arithmetic wraps round at 32 bits by definition, so the mixing gives the same
    // number for the same pixel and seed on every run.
    unsigned h = unsigned(x) * 374761393u + unsigned(y) * 668265263u + seed * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    // The low 16 bits over 65536: the largest result is 65535/65536, which keeps 1 itself out of
    // the range.
    return double(h & 0xFFFFu) / 65536.0;
}

QImage newTile(int height = Size) {
    QImage img(Size, height, QImage::Format_RGB32);
    // 3780 dots to the metre are 96 to the inch (3780 * 0.0254 = 96.01).
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(kGround);
    return img;
}

void smooth(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
}

// A raised (or, pressed, sunken) stone tile with a small diamond in its middle.
QImage stoneTile(bool pressed) {
    QImage img = newTile();
    const QColor base = pressed ? kStone.darker(118) : kStone;
    for (int y = 0; y < Size; ++y)
        for (int x = 0; x < Size; ++x) {
            // From -7 up to just below 7, added alike to red, green and blue, so the grain changes
            // the brightness and hardly the hue. Stone red 98 thus comes out between 91 and 104.
            const double g = grain(x, y, 7) * 14 - 7;
            img.setPixelColor(x, y,
                              QColor(qBound(0, int(base.red() + g), 255),
                                     qBound(0, int(base.green() + g), 255),
                                     qBound(0, int(base.blue() + g), 255)));
        }
    // The light falls from the top left. Swapping the light and the dark edge is what makes the
    // pressed tile look sunken; its bevel is also one pixel thinner.
    const QColor topLeft = pressed ? kStoneDark : kStoneLight;
    const QColor bottomRight = pressed ? kStoneLight.darker(130) : kStoneDark;
    const int bevel = pressed ? 2 : 3;
    // Ring i is shortened by i pixels at both ends, which gives mitred corners. The top right and
    // bottom left pixels of a ring get both colours: the dark one at t = i, then the top-left
    // colour at the last t, which stays.
    for (int i = 0; i < bevel; ++i)
        for (int t = i; t < Size - i; ++t) {
            img.setPixelColor(t, i, topLeft);
            img.setPixelColor(i, t, topLeft);
            img.setPixelColor(t, Size - 1 - i, bottomRight);
            img.setPixelColor(Size - 1 - i, t, bottomRight);
        }
    QPainter p(&img);
    smooth(p);
    // The diamond moves one pixel right and down with the pressed stone. It is painted after the
    // grain and the bevel, which are written straight into the pixels.
    const double c = pressed ? 16.5 : 15.5;
    const QPolygonF diamond{{c, c - 5}, {c + 5, c}, {c, c + 5}, {c - 5, c}};
    p.setPen(QPen(base.darker(150), 1));
    p.setBrush(base.lighter(pressed ? 108 : 118));
    p.drawPolygon(diamond);
    return img;
}

// A revealed space: sandy ground, a shadow line along the top and the left edge.
QImage ground(int height = Size) {
    QImage img = newTile(height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < Size; ++x) {
            // The swing is -8 to just below 8. Blue takes only 0.8 of it further down, so lighter
            // and darker grains also differ slightly in warmth.
            const double g = grain(x, y, 3) * 16 - 8;
            img.setPixelColor(x, y,
                              QColor(qBound(0, int(kGround.red() + g), 255),
                                     qBound(0, int(kGround.green() + g), 255),
                                     qBound(0, int(kGround.blue() + g * 0.8), 255)));
        }
    // The shadow lines come after the grain, which would otherwise overwrite them. On the taller
    // tile the left line runs down all 33 rows.
    for (int t = 0; t < Size; ++t)
        img.setPixelColor(t, 0, kGroundEdge);
    for (int t = 0; t < height; ++t)
        img.setPixelColor(0, t, kGroundEdge);
    return img;
}

// An arrow on the ground; the angle turns the upward arrow clockwise.
QImage arrow(double angle) {
    QImage img = ground();
    QPainter p(&img);
    smooth(p);
    // The origin goes to the tile's middle before the turn, so the arrow spins about that point.
    // With y growing downwards a positive angle is clockwise: at 90 the tip (0,-12) lands at
    // (28,16), pointing right.
    p.translate(16, 16);
    p.rotate(angle);
    const QPolygonF shape{{0, -12}, {9, -2}, {4, -2}, {4, 11}, {-4, 11}, {-4, -2}, {-9, -2}};
    p.setPen(QPen(kInk, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(168, 34, 24));
    p.drawPolygon(shape);
    p.setPen(QPen(QColor(230, 120, 96), 1));
    // A highlight along the left slope of the head. It is drawn under the same rotation, so it
    // turns with the arrow.
    p.drawLine(QPointF(-1.5, -8), QPointF(-5.5, -3.5));
    return img;
}

// The Kestovar: a golden crown with three gems over a little heap of coins.
QImage kestovar() {
    QImage img = ground();
    QPainter p(&img);
    smooth(p);
    const QColor gold(222, 170, 40), goldDark(130, 88, 14), goldLight(252, 226, 120);
    // coins
    p.setPen(QPen(goldDark, 1));
    p.setBrush(gold);
    // The coins go down first, because the crown painted over them hides their upper parts.
    for (const QPointF c : {QPointF(8, 25), QPointF(24, 25), QPointF(16, 26.5)})
        p.drawEllipse(c, 5.5, 2.8);
    // crown
    QPainterPath crown;
    crown.moveTo(5, 22);
    crown.lineTo(4, 9);
    crown.lineTo(10, 15);
    crown.lineTo(16, 5);
    crown.lineTo(22, 15);
    crown.lineTo(28, 9);
    crown.lineTo(27, 22);
    crown.closeSubpath();
    // The gradient runs over the crown's own height, from the middle spike at y 5 to the base at y
    // 22.
    QLinearGradient shine(0, 5, 0, 22);
    shine.setColorAt(0, goldLight);
    shine.setColorAt(1, gold);
    p.setPen(QPen(goldDark, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(shine);
    p.drawPath(crown);
    p.setBrush(goldDark.lighter(130));
    p.drawRect(QRectF(5, 19, 22, 3));
    // gems
    p.setPen(QPen(QColor(60, 10, 10), 0.8));
    p.setBrush(QColor(200, 20, 30));
    p.drawEllipse(QPointF(16, 14), 2.4, 2.4);
    p.setBrush(QColor(30, 90, 200));
    p.drawEllipse(QPointF(9.5, 17), 1.7, 1.7);
    p.drawEllipse(QPointF(22.5, 17), 1.7, 1.7);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    for (const QPointF s : {QPointF(4, 9), QPointF(16, 5), QPointF(28, 9)})
        p.drawEllipse(s, 1.3, 1.3);
    return img;
}

// Enemy 0: a green dragon's head in profile, jaws open.
void dragonHead(QPainter& p) {
    const QColor scale(60, 140, 52), dark(20, 58, 20);
    p.setPen(QPen(dark, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // horns
    p.setBrush(QColor(236, 226, 196));
    // The horns come before the head, whose fill then covers their roots.
    p.drawPolygon(QPolygonF{{9, 9}, {4, 2}, {13, 7}});
    p.drawPolygon(QPolygonF{{14, 8}, {13, 1}, {18, 8}});
    QPainterPath head;
    head.moveTo(6, 27);
    head.cubicTo(3, 18, 6, 8, 15, 7);
    head.cubicTo(21, 7, 25, 11, 29, 13);
    head.lineTo(29, 17);
    head.lineTo(19, 18);
    head.lineTo(28, 22);
    head.lineTo(27, 25);
    head.cubicTo(20, 26, 16, 24, 14, 27);
    head.closeSubpath();
    p.setBrush(scale);
    p.drawPath(head);
    // the inside of the mouth and teeth
    p.setBrush(QColor(150, 24, 24));
    p.drawPolygon(QPolygonF{{19, 18}, {28, 17.5}, {27, 21}});
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF{{22, 17.5}, {23, 19.5}, {24, 17.5}});
    p.drawPolygon(QPolygonF{{25, 20.5}, {26, 18.5}, {27, 20.8}});
    // eye, nostril, scales
    p.setBrush(QColor(250, 210, 30));
    p.drawEllipse(QPointF(16, 11.5), 2.4, 1.8);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(16.4, 11.5), 0.8, 1.6);
    p.drawEllipse(QPointF(27, 14.2), 0.8, 0.7);
    p.setPen(QPen(dark, 0.8));
    p.setBrush(Qt::NoBrush);
    // Arc angles count in sixteenths of a degree from three o'clock, so 0 and 180 * 16 give the
    // upper half of each ellipse. The three scales step down to the right.
    for (int i = 0; i < 3; ++i)
        p.drawArc(QRectF(7 + i * 2.5, 16 + i * 2.8, 4, 3), 0, 180 * 16);
}

// Enemy 1: a skull over crossed bones.
void skull(QPainter& p) {
    const QColor bone(240, 236, 220), edge(70, 60, 50);
    p.setPen(QPen(edge, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(bone);
    for (int side : {-1, 1}) {
        // Save and restore keep the two turns apart. Without them the second bone would start from
        // the first one's turned axes, not from the upright tile.
        p.save();
        p.translate(16, 22);
        p.rotate(side * 40);
        p.drawRoundedRect(QRectF(-12, -1.6, 24, 3.2), 1.5, 1.5);
        p.drawEllipse(QPointF(-12, -1.5), 2, 2);
        p.drawEllipse(QPointF(-12, 1.5), 2, 2);
        p.drawEllipse(QPointF(12, -1.5), 2, 2);
        p.drawEllipse(QPointF(12, 1.5), 2, 2);
        p.restore();
    }
    QPainterPath head;
    head.addEllipse(QRectF(7, 3, 18, 16));
    head.addRoundedRect(QRectF(11, 15, 10, 8), 2, 2);
    // Merging the cranium and the jaw gives a single outline. Left as two overlapping shapes, the
    // odd-even fill would leave their overlap empty and the pen would draw the seam between them.
    p.drawPath(head.simplified());
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(30, 20, 20));
    p.drawEllipse(QRectF(10, 9, 5, 5));
    p.drawEllipse(QRectF(17, 9, 5, 5));
    p.drawPolygon(QPolygonF{{16, 14}, {14.6, 17}, {17.4, 17}});
    p.setPen(QPen(edge, 1));
    for (double x : {13.5, 16.0, 18.5})
        p.drawLine(QPointF(x, 20), QPointF(x, 22.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 40, 30));
    p.drawEllipse(QPointF(12.5, 11.5), 0.9, 0.9);
    p.drawEllipse(QPointF(19.5, 11.5), 0.9, 0.9);
}

// Enemy 2: a goblin's face with long ears and a tusked grin.
void goblin(QPainter& p) {
    const QColor skin(120, 160, 60), dark(40, 64, 18);
    p.setPen(QPen(dark, 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    // The ears are drawn before the face, which covers their inner edges.
    p.setBrush(skin.darker(110));
    p.drawPolygon(QPolygonF{{8, 13}, {1, 7}, {8, 19}});
    p.drawPolygon(QPolygonF{{24, 13}, {31, 7}, {24, 19}});
    p.setBrush(skin);
    QPainterPath face;
    face.moveTo(16, 4);
    face.cubicTo(24, 4, 26, 12, 25, 18);
    face.cubicTo(24, 25, 19, 29, 16, 29);
    face.cubicTo(13, 29, 8, 25, 7, 18);
    face.cubicTo(6, 12, 8, 4, 16, 4);
    p.drawPath(face);
    // brows and eyes
    p.drawLine(QPointF(10, 11), QPointF(14.5, 13));
    p.drawLine(QPointF(22, 11), QPointF(17.5, 13));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 230, 40));
    p.drawEllipse(QPointF(12.5, 15), 2.2, 1.6);
    p.drawEllipse(QPointF(19.5, 15), 2.2, 1.6);
    p.setBrush(QColor(160, 10, 10));
    p.drawEllipse(QPointF(12.5, 15), 0.8, 0.9);
    p.drawEllipse(QPointF(19.5, 15), 0.8, 0.9);
    // nose, mouth, tusks
    p.setBrush(skin.darker(130));
    p.drawEllipse(QPointF(16, 19), 1.8, 1.4);
    p.setPen(QPen(dark, 1.2, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(QColor(70, 20, 20));
    QPainterPath mouth;
    mouth.moveTo(11, 22);
    mouth.quadTo(16, 27, 21, 22);
    mouth.closeSubpath();
    p.drawPath(mouth);
    p.setPen(QPen(dark, 0.6));
    p.setBrush(QColor(250, 246, 226));
    p.drawPolygon(QPolygonF{{12.5, 22.6}, {13.5, 19.8}, {14.5, 23.6}});
    p.drawPolygon(QPolygonF{{19.5, 22.6}, {18.5, 19.8}, {17.5, 23.6}});
}

// Enemy 3: a coiled serpent with its tongue out.
void serpent(QPainter& p) {
    const QColor body(128, 56, 150), dark(50, 16, 60), belly(230, 200, 110);
    QPainterPath coil;
    coil.moveTo(4, 27);
    coil.cubicTo(10, 30, 26, 30, 27, 23);
    coil.cubicTo(28, 17, 8, 19, 8, 14);
    coil.cubicTo(8, 9, 20, 11, 21, 8);
    // The coil is an open path, so it must be stroked without a brush or its loops would be
    // filled. Stroking it 6.4 wide in dark and then 4.4 wide in the body colour leaves a 1 pixel
    // outline on each side; the dotted belly line goes on top.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(dark, 6.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(coil);
    p.setPen(QPen(body, 4.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(coil);
    p.setPen(QPen(belly, 1, Qt::DotLine, Qt::RoundCap));
    p.drawPath(coil);
    // head
    p.setPen(QPen(dark, 1.2));
    p.setBrush(body);
    p.drawEllipse(QPointF(22, 7), 5, 3.8);
    p.setPen(QPen(QColor(200, 20, 20), 1, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(26.5, 7.5), QPointF(29.5, 8));
    p.drawLine(QPointF(29.5, 8), QPointF(31, 6.5));
    p.drawLine(QPointF(29.5, 8), QPointF(31, 9.5));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(250, 220, 40));
    p.drawEllipse(QPointF(23, 5.8), 1.3, 1.1);
    p.setBrush(Qt::black);
    p.drawEllipse(QPointF(23.3, 5.8), 0.45, 1.0);
}

// Enemy 4 (32x33): a black spider hanging by its thread from the top edge.
void spider(QPainter& p) {
    const QColor leg(24, 20, 20);
    p.setPen(QPen(QColor(250, 250, 250), 0.8));
    p.drawLine(QPointF(16, 1), QPointF(16, 11));
    p.setPen(QPen(leg, 1.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::NoBrush);
    for (int side : {-1, 1})
        for (int i = 0; i < 4; ++i) {
            // Legs are counted from the top, mirrored by `side`. The first right leg goes from
            // (16,17) over the knee (24,11) to the foot (29,19); the last has its foot at y 34,
            // below the 33-row tile, where the image cuts it off.
            const double y = 15 + i * 2.6;
            QPainterPath legPath;
            legPath.moveTo(16, y + 2);
            legPath.lineTo(16 + side * (8 + i * 0.6), y - 4 + i * 2.2);
            legPath.lineTo(16 + side * (13 - i * 0.4), y + 4 + i * 2.4);
            p.drawPath(legPath);
        }
    p.setPen(QPen(Qt::black, 1));
    p.setBrush(QColor(40, 34, 34));
    // The body and the head cover the leg roots and the lower end of the thread, so they have to
    // follow them.
    p.drawEllipse(QPointF(16, 23.5), 6, 7);
    p.drawEllipse(QPointF(16, 14), 4, 3.6);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(210, 30, 20));
    p.drawPolygon(QPolygonF{{16, 20}, {18, 23.5}, {16, 27}, {14, 23.5}});
    p.setBrush(QColor(255, 60, 40));
    for (double x : {14.4, 17.6})
        p.drawEllipse(QPointF(x, 13.8), 1, 1);
}

// Enemy 5: a pale ghost with outstretched arms.
void ghost(QPainter& p) {
    QPainterPath body;
    body.moveTo(6, 28);
    body.lineTo(7, 13);
    body.cubicTo(7, 3, 25, 3, 25, 13);
    body.lineTo(26, 28);
    body.lineTo(22.5, 25);
    body.lineTo(19.5, 28.5);
    body.lineTo(16, 25);
    body.lineTo(12.5, 28.5);
    body.lineTo(9.5, 25);
    body.closeSubpath();
    p.setPen(QPen(QColor(90, 100, 130), 1.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(QColor(236, 242, 252));
    // The arms come first, so that the body hides where they join.
    p.drawPolygon(QPolygonF{{8, 16}, {1, 12}, {2, 15}, {8, 20}});
    p.drawPolygon(QPolygonF{{24, 16}, {31, 12}, {30, 15}, {24, 20}});
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(20, 24, 44));
    p.drawEllipse(QPointF(12.5, 12.5), 2.2, 3);
    p.drawEllipse(QPointF(19.5, 12.5), 2.2, 3);
    p.drawEllipse(QPointF(16, 19.5), 2.4, 3);
}

QImage enemy(int k) {
    // The height is settled before the painter opens, since the spider needs the extra row. Any k
    // outside 0 to 4 is drawn as the ghost.
    QImage img = ground(k == 4 ? Size + 1 : Size);
    QPainter p(&img);
    smooth(p);
    switch (k) {
    case 0:
        dragonHead(p);
        break;
    case 1:
        skull(p);
        break;
    case 2:
        goblin(p);
        break;
    case 3:
        serpent(p);
        break;
    case 4:
        spider(p);
        break;
    default:
        ghost(p);
        break;
    }
    return img;
}

// The marker of a bonus card: a small tilted card with a star and the card's number.
QImage bonusMarker(int card) {
    QImage img = ground();
    QPainter p(&img);
    smooth(p);
    // each marker has its own card colour
    static const QColor faces[] = {{196, 40, 40},  {40, 96, 190},  {40, 140, 70},
                                   {150, 60, 170}, {210, 120, 20}, {20, 140, 150}};
    // Cards 10 to 15 take colours 0 to 5 in turn, and 16 would start again at 0. A card below 10
    // would give a negative index, so callers must keep to 10 and up.
    const QColor face = faces[(card - 10) % 6];
    // Everything after this is laid out round the card's middle and tilted with it, the star and
    // the number included.
    p.translate(16, 16);
    p.rotate(-12);
    p.setPen(QPen(QColor(60, 40, 10), 1.2));
    p.setBrush(QColor(250, 244, 224));
    p.drawRoundedRect(QRectF(-9, -13, 18, 26), 2, 2);
    p.setPen(QPen(face.darker(140), 1));
    p.setBrush(face);
    p.drawRoundedRect(QRectF(-7, -11, 14, 22), 1.5, 1.5);
    QPolygonF star;
    // Ten corners, 36 degrees apart, alternate between the outer radius 5.4 and the inner 2.4. The
    // first points straight up, at (0, -9.9) on the card.
    for (int i = 0; i < 10; ++i) {
        const double r = i % 2 ? 2.4 : 5.4;
        const double a = -M_PI / 2 + i * M_PI / 5;
        star << QPointF(r * std::cos(a), -4.5 + r * std::sin(a));
    }
    p.setPen(QPen(QColor(120, 80, 0), 0.8));
    p.setBrush(QColor(255, 214, 60));
    p.drawPolygon(star);
    QFont f(QStringLiteral("DejaVu Sans"));
    f.setPixelSize(9);
    f.setBold(true);
    f.setHintingPreference(QFont::PreferNoHinting);
    QPainterPath number;
    // The number is drawn as an outline and centred by its real bounds at (0, 6.5). Font metrics
    // would include the space round the digits and set it off centre.
    number.addText(0, 0, f, QString::number(card));
    const QRectF b = number.boundingRect();
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPath(number.translated(-b.center().x(), 6.5 - b.center().y()));
    return img;
}

} // namespace

QList<GameTile> gameTiles() {
    QList<GameTile> tiles{
        {QStringLiteral("board"), stoneTile(false)}, {QStringLiteral("click"), stoneTile(true)},
        {QStringLiteral("empty"), ground()},         {QStringLiteral("up"), arrow(0)},
        {QStringLiteral("down"), arrow(180)},        {QStringLiteral("left"), arrow(270)},
        {QStringLiteral("right"), arrow(90)},        {QStringLiteral("kestovar"), kestovar()},
    };
    // The names built here become part of the file names and resource aliases, so a change of name
    // or number reaches whoever loads the picture.
    for (int k = 0; k < 6; ++k)
        tiles.append({QStringLiteral("dragon%1").arg(k), enemy(k)});
    for (int card = 10; card <= 15; ++card)
        tiles.append({QStringLiteral("bc%1").arg(card), bonusMarker(card)});
    return tiles;
}
