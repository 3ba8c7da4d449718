// Pixel operations used by the card back editors and the exports.
#include "core/platform/drawing/pixelops.h"

#include <QPainter>
#include <QTest>

using namespace kvr;

namespace {

// Checks the flood fill, the colour-keyed blit and the clockwise rotation of pixelops on generated
// images, comparing single pixels and counts of a colour with values worked out by hand. Each test
// builds its own images, so the tests share only the colour constants and two helpers and can run
// in any order. The operations change the image passed to them in place, and a test reads the
// result from that same image. Colours are compared as whole 32-bit values, alpha included, which
// is why the constants have an alpha of 0xFF.
constexpr QRgb White = 0xFFFFFFFF;
constexpr QRgb Black = 0xFF000000;
constexpr QRgb Red = 0xFFFF0000;
constexpr QRgb Key = 0xFFE017DF; // RGB(224,23,223)

// Format_RGB32 reads back with alpha 0xFF, so a pixel compares equal to the opaque constants
// above.
QImage filled(int w, int h, QRgb c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

int count(const QImage& img, QRgb c) {
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == c;
    return n;
}

} // namespace

class TestPixelOps : public QObject {
    Q_OBJECT
private slots:
    void floodFillRegion();
    void floodFillDiagonalGap();
    void floodFillNoOp_data();
    void floodFillNoOp();
    void floodFillLargeAndWinding();
    void floodFillOtherFormat();
    void transparentBlit();
    void transparentBlitClipped();
    void rotateCorners_data();
    void rotateCorners();
    void rotateWholeImage();
    void rotateProgress();
};

void TestPixelOps::floodFillRegion() {
    // A black ring splits the image into inside and outside.
    QImage img = filled(20, 20, White);
    QPainter p(&img);
    p.setPen(Black);
    // With a one-pixel pen the outline runs from 5 to 5 + 9 = 14 on both axes, which leaves 6 to
    // 13 inside: the 8 x 8 pixels counted below.
    p.drawRect(5, 5, 9, 9);
    // The painter has to let go of the image before the fill works on it.
    p.end();
    pixelops::floodFillSurface(img, QPoint(10, 10), White, Red);
    QCOMPARE(img.pixel(10, 10), Red);
    QCOMPARE(img.pixel(6, 6), Red);
    QCOMPARE(img.pixel(13, 13), Red);
    QCOMPARE(img.pixel(5, 5), Black);
    QCOMPARE(img.pixel(0, 0), White);
    QCOMPARE(count(img, Red), 8 * 8);
}

// 4-connected: a wall of pixels that touch only at their corners still holds the fill.
void TestPixelOps::floodFillDiagonalGap() {
    QImage img = filled(10, 10, White);
    for (int i = 0; i < 10; ++i)
        img.setPixel(i, 9 - i, Black); // a diagonal line from bottom-left to top-right
    pixelops::floodFillSurface(img, QPoint(0, 0), White, Red);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            // The wall is where x + y == 9. A fill that also stepped diagonally would get from
            // (4,4), sum 8, to (5,5), sum 10, and turn the lower right half red.
            const QRgb expected = x + y < 9 ? Red : (x + y == 9 ? Black : White);
            QCOMPARE(img.pixel(x, y), expected);
        }
    }
}

void TestPixelOps::floodFillNoOp_data() {
    QTest::addColumn<QPoint>("seed");
    QTest::addColumn<QRgb>("surface");
    QTest::addColumn<QRgb>("fill");
    // Filled pixels would still look like unfilled surface here, so a fill without a check for
    // equal colours might not end.
    QTest::newRow("fill equals surface") << QPoint(1, 1) << White << White;
    QTest::newRow("seed outside left") << QPoint(-1, 1) << White << Red;
    // The image is 8 pixels wide, so x = 8 is the first column outside it.
    QTest::newRow("seed outside right") << QPoint(8, 1) << White << Red;
    QTest::newRow("seed outside below") << QPoint(1, 8) << White << Red;
    QTest::newRow("seed not of surface") << QPoint(1, 1) << Black << Red;
}

void TestPixelOps::floodFillNoOp() {
    QFETCH(QPoint, seed);
    QFETCH(QRgb, surface);
    QFETCH(QRgb, fill);
    QImage img = filled(8, 8, White);
    // The copy shares its pixels with img until img is written to; then img detaches and this one
    // keeps the old picture.
    const QImage before = img;
    pixelops::floodFillSurface(img, seed, surface, fill);
    QCOMPARE(img, before);
}

// A big image with a long winding corridor: the fill must reach its end without recursing.
void TestPixelOps::floodFillLargeAndWinding() {
    // An odd size makes the last row, 1000, an open corridor. The 501 corridors and 500 gaps form
    // one path of 501 * 1001 + 500 = 502001 pixels.
    const int size = 1001;
    QImage img = filled(size, size, White);
    for (int y = 1; y < size; y += 2) {
        for (int x = 0; x < size; ++x)
            img.setPixel(x, y, Black);
        // Row 1 opens at the right end, row 3 at the left, and row 999 at the left again, so the
        // last corridor is entered at x = 0 and its far corner is the end of the path.
        img.setPixel((y / 2) % 2 ? 0 : size - 1, y, White); // a gap at alternating ends
    }
    pixelops::floodFillSurface(img, QPoint(0, 0), White, Red);
    QCOMPARE(img.pixel(size - 1, size - 1), Red);
    QCOMPARE(count(img, White), 0);
}

void TestPixelOps::floodFillOtherFormat() {
    // Three bytes a pixel: a row has 18 bytes of colour but takes 20, as QImage aligns rows to 4
    // bytes. Code that assumed 32-bit pixels or unpadded rows would fail here.
    QImage img(6, 6, QImage::Format_RGB888);
    img.fill(Qt::white);
    img.setPixel(3, 0, qRgb(0, 0, 0));
    for (int y = 0; y < 6; ++y)
        img.setPixel(3, y, qRgb(0, 0, 0));
    pixelops::floodFillSurface(img, QPoint(0, 0), qRgb(255, 255, 255), qRgb(0, 128, 0));
    QCOMPARE(img.pixel(2, 5), qRgb(0, 128, 0));
    QCOMPARE(img.pixel(4, 0), qRgb(255, 255, 255));
}

void TestPixelOps::transparentBlit() {
    QImage src = filled(4, 3, Key);
    src.setPixel(1, 1, Red);
    src.setPixel(2, 1, Black);
    src.setPixel(3, 2, 0xFF102030);
    QImage dst = filled(10, 10, White);
    // Source pixel (x, y) lands at (5 + x, 6 + y), so (1,1) goes to (6,7) and (3,2) to (8,8).
    pixelops::transparentBlit(dst, QPoint(5, 6), src, Key);
    QCOMPARE(dst.pixel(6, 7), Red);
    QCOMPARE(dst.pixel(7, 7), Black);
    QCOMPARE(dst.pixel(8, 8), QRgb(0xFF102030));
    QCOMPARE(dst.pixel(5, 6), White); // key colour left out
    QCOMPARE(count(dst, White), 100 - 3);
}

void TestPixelOps::transparentBlitClipped() {
    const QImage src = filled(5, 5, Red);
    QImage dst = filled(4, 4, White);
    // Source columns 2 to 4 land on x = 0 to 2 and source rows 0 and 1 on y = 2 and 3, which gives
    // the 3 * 2 red pixels; x = 3 lies beyond the source's right edge.
    pixelops::transparentBlit(dst, QPoint(-2, 2), src, Key);
    QCOMPARE(count(dst, Red), 3 * 2);
    QCOMPARE(dst.pixel(0, 2), Red);
    QCOMPARE(dst.pixel(2, 2), Red);
    QCOMPARE(dst.pixel(3, 3), White);
    pixelops::transparentBlit(dst, QPoint(100, 100), src, Key); // wholly outside: nothing
    QCOMPARE(count(dst, Red), 6);
}

void TestPixelOps::rotateCorners_data() {
    QTest::addColumn<int>("margin");
    QTest::newRow("no cut-out lines") << 0;
    QTest::newRow("cut-out lines") << 1;
}

// A landscape 254x150 picture becomes a portrait 150x254 one: its bottom-left corner is the top-left of
// the result and its left edge the top edge.
void TestPixelOps::rotateCorners() {
    QFETCH(int, margin);
    const int w = 254, h = 150;
    QImage src = filled(w, h, White);
    const QRgb topLeft = 0xFF000001, topRight = 0xFF000002, bottomLeft = 0xFF000003, bottomRight = 0xFF000004;
    src.setPixel(0, 0, topLeft);
    src.setPixel(w - 1, 0, topRight);
    src.setPixel(0, h - 1, bottomLeft);
    src.setPixel(w - 1, h - 1, bottomRight);
    QImage dst = filled(h + 2 * margin, w + 2 * margin, Black);
    // Source (x, y) goes to (h - 1 - y + margin, x + margin): with margin 1 the top right corner
    // (253,0) lands on (150,254).
    pixelops::rotateClockwise(src, dst, margin);
    QCOMPARE(dst.pixel(margin, margin), bottomLeft);
    QCOMPARE(dst.pixel(h - 1 + margin, margin), topLeft);
    QCOMPARE(dst.pixel(margin, w - 1 + margin), bottomRight);
    QCOMPARE(dst.pixel(h - 1 + margin, w - 1 + margin), topRight);
    if (margin) {
        // The margin is left as it was.
        for (int x = 0; x < dst.width(); ++x) {
            QCOMPARE(dst.pixel(x, 0), Black);
            QCOMPARE(dst.pixel(x, dst.height() - 1), Black);
        }
    }
}

void TestPixelOps::rotateWholeImage() {
    QImage src(7, 3, QImage::Format_RGB32);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x)
            src.setPixel(x, y, qRgb(x * 30, y * 80, 7));
    QImage dst = filled(3, 7, White);
    pixelops::rotateClockwise(src, dst, 0);
    QCOMPARE(dst, src.transformed(QTransform().rotate(90)));
    // A destination too small loses the pixels outside it, nothing more.
    QImage small = filled(2, 2, White);
    // Column 0 of the result is still the bottom source row, 2: the picture is cut off at the
    // right and below, not scaled or shifted.
    pixelops::rotateClockwise(src, small, 0);
    QCOMPARE(small.pixel(0, 0), src.pixel(0, 2));
    QCOMPARE(small.pixel(1, 1), src.pixel(1, 1));
}

void TestPixelOps::rotateProgress() {
    const QImage src = filled(5, 3, Red);
    QImage dst = filled(3, 5, White);
    QList<int> calls;
    QList<int> redAtCall;
    pixelops::rotateClockwise(src, dst, 0, [&](int done) {
        calls.append(done);
        // Counting inside the callback shows how far the copy has come at that moment; each source
        // column adds 3 pixels.
        redAtCall.append(count(dst, Red));
    });
    QCOMPARE(calls, (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(redAtCall, (QList<int>{3, 6, 9, 12, 15})); // called after each source column is copied
}

QTEST_GUILESS_MAIN(TestPixelOps)
#include "tst_pixelops.moc"
