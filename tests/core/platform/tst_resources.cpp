// The built-in bitmaps, cursors and named art.
#include "core/common/testpictures.h"
#include "core/platform/drawing/frameseeds.h"
#include "core/platform/drawing/pixelops.h"
#include "core/platform/drawing/printframe.h"
#include "core/platform/pictures/resources.h"
#include "core/print/printlayout.h"

#include <QPixmap>
#include <QSet>
#include <QTest>

#include <vector>

using namespace kvr;

namespace {

constexpr QRgb kKey = 0xffe017dfu; // RGB(224, 23, 223)
constexpr QRgb kBlack = 0xff000000u;

struct Box {
    int x0, x1, y0, y1;
    bool contains(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

struct FrameSpec {
    QSize size;
    std::vector<Box> boxes;
    std::vector<QPoint> seeds;
};

// The seeds the card back editors fill the frame from.
std::vector<QPoint> seedsOf(int bitmap) {
    const QList<QPoint> seeds = resources::frameSeeds(bitmap);
    return {seeds.begin(), seeds.end()};
}

std::vector<QPoint> seedsOfPrint(int bitmap) {
    const QList<QPoint> seeds = resources::printFrameSeeds(bitmap);
    return {seeds.begin(), seeds.end()};
}

FrameSpec smallFrame() {
    FrameSpec f{{235, 133}, {}, {}};
    for (int x0 : {4, 203})
        for (int y0 : {4, 101})
            f.boxes.push_back({x0, x0 + 27, y0, y0 + 27});
    for (auto [x0, x1] : {std::pair{33, 65}, std::pair{67, 99}, std::pair{101, 133}, std::pair{135, 167},
                          std::pair{169, 201}}) {
        f.boxes.push_back({x0, x1, 4, 8});
        f.boxes.push_back({x0, x1, 124, 128});
    }
    for (auto [y0, y1] : {std::pair{33, 65}, std::pair{67, 99}}) {
        f.boxes.push_back({4, 8, y0, y1});
        f.boxes.push_back({226, 230, y0, y1});
    }
    f.seeds = seedsOf(130);
    return f;
}

FrameSpec largeFrame() {
    FrameSpec f{{282, 236}, {}, {}};
    for (int x0 : {4, 249})
        for (int y0 : {4, 204})
            f.boxes.push_back({x0, x0 + 28, y0, y0 + 27});
    for (auto [x0, x1] : {std::pair{34, 67}, std::pair{69, 103}, std::pair{105, 139}, std::pair{141, 175},
                          std::pair{177, 211}, std::pair{213, 247}}) {
        f.boxes.push_back({x0, x1, 4, 8});
        f.boxes.push_back({x0, x1, 227, 231});
    }
    for (auto [y0, y1] : {std::pair{33, 65}, std::pair{67, 99}, std::pair{101, 134}, std::pair{136, 168},
                          std::pair{170, 202}}) {
        f.boxes.push_back({4, 8, y0, y1});
        f.boxes.push_back({273, 277, y0, y1});
    }
    f.seeds = seedsOf(131);
    return f;
}

// The frame at 300 dots to the inch: each box the dots that stand for its pixels, each seed its pixel's
// middle dot.
FrameSpec frameAtPrint(const FrameSpec& pixels, int bitmap) {
    auto dots = [](int x) { return printlayout::toDots(x, printlayout::PrintDpi); };
    FrameSpec f{printlayout::toDots(pixels.size, printlayout::PrintDpi), {}, seedsOfPrint(bitmap)};
    for (const Box& b : pixels.boxes)
        f.boxes.push_back({dots(b.x0), dots(b.x1 + 1) - 1, dots(b.y0), dots(b.y1 + 1) - 1});
    return f;
}

// Labels the black pixels by connected region; eight = true joins pixels that only touch at a corner.
std::vector<int> blackRegions(const QImage& img, bool eight, int* count) {
    const int w = img.width();
    std::vector<int> label(size_t(w * img.height()), -1);
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < w; ++x) {
            if (img.pixel(x, y) != kBlack || label[size_t(y * w + x)] >= 0)
                continue;
            std::vector<QPoint> stack{{x, y}};
            label[size_t(y * w + x)] = n;
            while (!stack.empty()) {
                const QPoint q = stack.back();
                stack.pop_back();
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        if ((dx == 0 && dy == 0) || (!eight && dx != 0 && dy != 0))
                            continue;
                        const int nx = q.x() + dx, ny = q.y() + dy;
                        if (nx < 0 || ny < 0 || nx >= w || ny >= img.height())
                            continue;
                        if (img.pixel(nx, ny) == kBlack && label[size_t(ny * w + nx)] < 0) {
                            label[size_t(ny * w + nx)] = n;
                            stack.push_back({nx, ny});
                        }
                    }
            }
            ++n;
        }
    *count = n;
    return label;
}

} // namespace

class TestResources : public QObject {
    Q_OBJECT
private slots:
    void bitmapSizes_data();
    void bitmapSizes();
    void unknownBitmapIsNull();
    void printBitmaps_data();
    void printBitmaps();
    void printBitmapOnlyOfTheBuiltInPixels();
    void framePicture_data();
    void framePicture();
    void framePictureRecolouredPerPiece();
    void framedAreaForPrint_data();
    void framedAreaForPrint();
    void framedAreaWithNothingToDrawAgain_data();
    void framedAreaWithNothingToDrawAgain();
    void storedPrintFramePieces_data();
    void storedPrintFramePieces();
    void plainFrontHasItsBorder();
    void cursors_data();
    void cursors();
    void unknownCursorIsArrow();
    void namedArt_data();
    void namedArt();
    void statisticImages_data();
    void statisticImages();
};

void TestResources::bitmapSizes_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QSize>("size");
    for (int id : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 114, 115, 116, 125})
        QTest::addRow("%d", id) << id << QSize(150, 254);
    for (int id : {110, 111, 113, 126, 150, 151, 152})
        QTest::addRow("%d", id) << id << QSize(300, 254);
    for (int id : {112, 127, 153})
        QTest::addRow("%d", id) << id << QSize(254, 300);
    QTest::addRow("130") << 130 << QSize(235, 133);
    QTest::addRow("131") << 131 << QSize(282, 236);
    QTest::addRow("175") << 175 << QSize(155, 207);
}

void TestResources::bitmapSizes() {
    QFETCH(int, id);
    QFETCH(QSize, size);
    const QImage img = resources::bitmap(id);
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), size);
    QCOMPARE(img.format(), QImage::Format_RGB32);
}

void TestResources::unknownBitmapIsNull() {
    QVERIFY(resources::bitmap(99).isNull());
    QVERIFY(resources::bitmap(-1).isNull());
    QVERIFY(resources::bitmap(201).isNull()); // a cursor, not a bitmap
}

void TestResources::printBitmaps_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<bool>("drawn");
    for (int id : {100, 101, 102, 103, 104, 105, 106, 107, 108, 109, 110, 111, 112,
                   113, 114, 115, 116, 125, 126, 127, 150, 151, 152, 153, 175})
        QTest::addRow("%d", id) << id << true;
    for (int id = 1001; id <= 1016; ++id)
        QTest::addRow("%d", id) << id << true;
    // The card back editors' frame pictures, which they recolour piece by piece, also for print.
    QTest::addRow("130") << 130 << true;
    QTest::addRow("131") << 131 << true;
}

// Every bitmap a card shows is also drawn at 300 dots to the inch: each edge where its pixel's edge falls,
// and the same picture (scaled down to the bitmap's size, it differs from it only slightly).
void TestResources::printBitmaps() {
    QFETCH(int, id);
    QFETCH(bool, drawn);
    const QImage bitmap = resources::bitmap(id);
    QVERIFY(!bitmap.isNull());
    const QImage print = resources::printBitmapOf(bitmap);
    QCOMPARE(!print.isNull(), drawn);
    if (!drawn)
        return;
    QCOMPARE(print.size(), printlayout::toDots(bitmap.size(), printlayout::PrintDpi));
    QCOMPARE(print.format(), QImage::Format_RGB32);
    const double mean = testsupport::meanDifference(
        print.scaled(bitmap.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation), bitmap);
    QVERIFY2(mean < 6, qPrintable(QStringLiteral("mean difference %1 per channel").arg(mean)));
}

// Only the bitmap as it was handed out has a print drawing: not a copy painted on, nor other pixels.
void TestResources::printBitmapOnlyOfTheBuiltInPixels() {
    const QImage bitmap = resources::bitmap(100);
    QImage copy = bitmap;
    QVERIFY(!resources::printBitmapOf(copy).isNull()); // shares the pixels
    copy.setPixel(0, 0, qRgb(1, 2, 3));
    QVERIFY(resources::printBitmapOf(copy).isNull());
    QVERIFY(!resources::printBitmapOf(bitmap).isNull());
    QVERIFY(resources::printBitmapOf(bitmap.copy()).isNull());
    QVERIFY(resources::printBitmapOf(QImage()).isNull());
}

void TestResources::framePicture_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("pieces");
    QTest::addColumn<bool>("print");
    QTest::addRow("small card back frame") << 130 << 18 << false;
    QTest::addRow("large card back frame") << 131 << 26 << false;
    QTest::addRow("small card back frame at 300 dpi") << 130 << 18 << true;
    QTest::addRow("large card back frame at 300 dpi") << 131 << 26 << true;
}

// The frame pictures as the card back editors need them, in their own pixels and in the drawings at 300 dots
// to the inch (there each box is the dots of its pixels and each seed the middle dot of its pixel).
void TestResources::framePicture() {
    QFETCH(int, id);
    QFETCH(int, pieces);
    QFETCH(bool, print);
    FrameSpec spec = id == 130 ? smallFrame() : largeFrame();
    QPoint keyAt(2, 2);
    QPoint fillSurfaceAt(10, 10);
    if (print) {
        spec = frameAtPrint(spec, id);
        keyAt = resources::printDotOf(keyAt);
        fillSurfaceAt = resources::printDotOf(fillSurfaceAt);
    }
    QCOMPARE(int(spec.boxes.size()), pieces);
    QCOMPARE(int(spec.seeds.size()), pieces);
    const QImage img = print ? resources::printBitmapOf(resources::bitmap(id)) : resources::bitmap(id);
    QCOMPARE(img.size(), spec.size);

    // two colours only, the key colour where the picture is read for it
    QSet<QRgb> colours;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            colours.insert(img.pixel(x, y));
    QCOMPARE(colours, (QSet<QRgb>{kKey, kBlack}));
    QCOMPARE(img.pixel(keyAt), kKey);
    // a background fill takes its surface colour from the card area's pixel (10,10): it must not be frame
    QCOMPARE(img.pixel(fillSurfaceAt), kKey);

    int regions4 = 0;
    int regions8 = 0;
    const std::vector<int> label = blackRegions(img, false, &regions4);
    blackRegions(img, true, &regions8);
    QCOMPARE(regions4, pieces);
    QCOMPARE(regions8, pieces); // no two pieces touch, not even at a corner

    // each seed is on black, in its own piece
    std::vector<int> seedOfRegion(size_t(pieces), -1);
    for (int s = 0; s < pieces; ++s) {
        const QPoint seed = spec.seeds[size_t(s)];
        QVERIFY2(img.pixel(seed) == kBlack,
                 qPrintable(QStringLiteral("seed (%1,%2) is not on the frame").arg(seed.x()).arg(seed.y())));
        const int r = label[size_t(seed.y() * img.width() + seed.x())];
        QVERIFY2(seedOfRegion[size_t(r)] < 0,
                 qPrintable(QStringLiteral("seed (%1,%2) shares its piece").arg(seed.x()).arg(seed.y())));
        seedOfRegion[size_t(r)] = s;
    }

    // every black pixel lies in the box that holds its piece's seed
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            if (img.pixel(x, y) != kBlack)
                continue;
            const QPoint seed = spec.seeds[size_t(seedOfRegion[size_t(label[size_t(y * img.width() + x)])])];
            bool inSeedsBox = false;
            for (const Box& b : spec.boxes)
                if (b.contains(seed.x(), seed.y()))
                    inSeedsBox = b.contains(x, y);
            QVERIFY2(inSeedsBox,
                     qPrintable(QStringLiteral("(%1,%2) lies outside its piece's box").arg(x).arg(y)));
        }
}

// What the card back editors rely on: filling from each seed recolours exactly one piece, and after all the
// seeds no black is left.
void TestResources::framePictureRecolouredPerPiece() {
    for (const auto& [id, print] :
         {std::pair{130, false}, std::pair{131, false}, std::pair{130, true}, std::pair{131, true}}) {
        const FrameSpec spec = print       ? frameAtPrint(id == 130 ? smallFrame() : largeFrame(), id)
                               : id == 130 ? smallFrame()
                                           : largeFrame();
        QImage img = print ? resources::printBitmapOf(resources::bitmap(id)) : resources::bitmap(id);
        const QPoint keyAt = print ? resources::printDotOf(QPoint(2, 2)) : QPoint(2, 2);
        const int blackBefore = [&] {
            int n = 0;
            for (int y = 0; y < img.height(); ++y)
                for (int x = 0; x < img.width(); ++x)
                    n += img.pixel(x, y) == kBlack;
            return n;
        }();
        int changed = 0;
        const QRgb red = 0xffff0000u;
        for (const QPoint& seed : spec.seeds) {
            QCOMPARE(img.pixel(seed), kBlack); // not reached by an earlier fill
            std::vector<QPoint> stack{seed};
            img.setPixel(seed, red);
            ++changed;
            while (!stack.empty()) {
                const QPoint q = stack.back();
                stack.pop_back();
                for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                    const QPoint n = q + d;
                    if (img.rect().contains(n) && img.pixel(n) == kBlack) {
                        img.setPixel(n, red);
                        ++changed;
                        stack.push_back(n);
                    }
                }
            }
        }
        QCOMPARE(changed, blackBefore);
        QCOMPARE(img.pixel(keyAt), kKey);

        // The frame encloses no background: a fill from (2,2), as a background colour is filled on opening a
        // card file, reaches every background pixel, also inside the corner ornaments.
        pixelops::floodFillSurface(img, keyAt, kKey, red);
        int enclosed = 0;
        for (int y = 0; y < img.height(); ++y)
            for (int x = 0; x < img.width(); ++x)
                enclosed += img.pixel(x, y) == kKey;
        QCOMPARE(enclosed, 0);
    }
}

namespace {

constexpr QRgb kBackground = 0xff2060c0u;

// The colour the card back editor gives piece i in these tests: each its own.
QRgb pieceColour(int i) {
    return qRgb(20 + 9 * i, 200 - 5 * i, 40 + 7 * i);
}

// The frame picture (its own pixels or at 300 dpi) filled from its seeds as the card back editor fills it,
// piece i in pieceColour(i), the piece `left` (when one) in the key colour, so that it is not drawn.
QImage recolouredFrame(int bitmap, bool print, int left = -1) {
    QImage frame = print ? resources::printBitmapOf(resources::bitmap(bitmap)) : resources::bitmap(bitmap);
    const QList<QPoint> seeds = print ? resources::printFrameSeeds(bitmap) : resources::frameSeeds(bitmap);
    for (int i = 0; i < seeds.size(); ++i)
        pixelops::floodFillSurface(frame, seeds[i], frame.pixel(seeds[i]), i == left ? kKey : pieceColour(i));
    return frame;
}

} // namespace

void TestResources::framedAreaForPrint_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<int>("paintedOver"); // the piece painted on after the frame was drawn, or -1
    // The frame's pieces found where first needed, or on the thread pool as a card back being printed has
    // them found (the first row of each picture decides).
    QTest::addColumn<bool>("prepared");
    QTest::addRow("small card back, each piece its colour") << 130 << -1 << false;
    QTest::addRow("large card back, each piece its colour, found on the pool") << 131 << -1 << true;
    QTest::addRow("small card back, a piece painted over") << 130 << 4 << false;
    QTest::addRow("large card back, a corner painted over") << 131 << 0 << false;
}

// A card area as the card back editor draws it (a background colour, the frame recoloured piece by piece over
// it) is drawn for print as its background with the frame taken out, under the 300-dpi frame filled from the
// seeds' middle dots in the same colours. A piece painted over keeps its own pixels and is not drawn again.
void TestResources::framedAreaForPrint() {
    QFETCH(int, id);
    QFETCH(int, paintedOver);
    QFETCH(bool, prepared);
    if (prepared)
        resources::prepareFramedAreaForPrint(id);
    const QImage builtIn = resources::bitmap(id);
    QImage area(builtIn.size(), QImage::Format_RGB32);
    area.fill(kBackground);
    pixelops::transparentBlit(area, QPoint(0, 0), recolouredFrame(id, false), kKey);
    if (paintedOver >= 0)
        area.setPixel(resources::frameSeeds(id)[paintedOver], qRgb(255, 255, 0));

    const QList<QImage> layers = resources::framedAreaForPrint(area, id);
    QCOMPARE(layers.size(), 2);
    const QImage& background = layers[0];
    QCOMPARE(background.size(), area.size());
    // Under the pieces drawn again the background shows; the piece painted over keeps its pixels.
    const QImage painted = recolouredFrame(id, false, paintedOver);
    int wrong = 0;
    for (int y = 0; y < area.height(); ++y)
        for (int x = 0; x < area.width(); ++x) {
            const bool drawnAgain = painted.pixel(x, y) != kKey;
            wrong += background.pixel(x, y) != (drawnAgain ? kBackground : area.pixel(x, y));
        }
    QCOMPARE(wrong, 0);

    const QImage frame = layers[1].convertToFormat(QImage::Format_ARGB32);
    const QImage expected = recolouredFrame(id, true, paintedOver);
    QCOMPARE(frame.size(), printlayout::toDots(area.size(), printlayout::PrintDpi));
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            const QRgb want = expected.pixel(x, y) == kKey ? 0u : expected.pixel(x, y);
            wrong += frame.pixel(x, y) != want;
        }
    QCOMPARE(wrong, 0);
    if (paintedOver >= 0)
        QCOMPARE(qAlpha(frame.pixel(resources::printFrameSeeds(id)[paintedOver])), 0);
}

void TestResources::storedPrintFramePieces_data() {
    QTest::addColumn<int>("id");
    QTest::addRow("small card back frame") << 130;
    QTest::addRow("large card back frame") << 131;
}

// The pieces stored beside the 300-dpi drawing are those a fill from the seeds finds in it (a drawing made
// again leaves no stale pieces).
void TestResources::storedPrintFramePieces() {
    QFETCH(int, id);
    const QList<QList<int>> stored = resources::printFramePieces(id, true);
    QCOMPARE(stored.size(), resources::frameSeeds(id).size());
    QCOMPARE(stored, resources::printFramePieces(id, false));
}

void TestResources::framedAreaWithNothingToDrawAgain_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QImage>("area");
    // A texture shows where the frame would be: a frame drawn in the key colour over it left it as it was.
    QImage texture(resources::bitmap(130).size(), QImage::Format_RGB32);
    for (int y = 0; y < texture.height(); ++y)
        for (int x = 0; x < texture.width(); ++x)
            texture.setPixel(x, y, qRgb(x * 7 % 256, y * 13 % 256, (x + y) % 256));
    QTest::addRow("a texture where the frame was") << 130 << texture;
    QImage small(resources::bitmap(131).size(), QImage::Format_RGB32);
    small.fill(kBackground);
    pixelops::transparentBlit(small, QPoint(0, 0), recolouredFrame(131, false), kKey);
    QTest::addRow("an area of another size") << 130 << small;
    QTest::addRow("no frame picture of that number") << 100 << small;
}

void TestResources::framedAreaWithNothingToDrawAgain() {
    QFETCH(int, id);
    QFETCH(QImage, area);
    const QList<QImage> layers = resources::framedAreaForPrint(area, id);
    QCOMPARE(layers.size(), 1);
    QCOMPARE(layers[0], area);
}

void TestResources::plainFrontHasItsBorder() {
    const QImage img = resources::bitmap(153);
    QCOMPARE(img.pixel(12, 150), kBlack);
    QCOMPARE(img.pixel(13, 150), 0xffffffffu);
    QCOMPARE(img.pixel(127, 12), kBlack);
    QCOMPARE(img.pixel(127, 13), 0xffffffffu);
    QCOMPARE(img.pixel(240, 150), 0xffffffffu);
    QCOMPARE(img.pixel(241, 150), kBlack);
    QCOMPARE(img.pixel(127, 286), 0xffffffffu);
    QCOMPARE(img.pixel(127, 287), kBlack);
}

void TestResources::cursors_data() {
    QTest::addColumn<int>("id");
    QTest::addColumn<QPoint>("hotSpot");
    QTest::addRow("resize bar") << 0 << QPoint(14, 12);
    QTest::addRow("open hand") << 201 << QPoint(15, 15);
    QTest::addRow("closed hand") << 202 << QPoint(15, 15);
    QTest::addRow("menu pointer") << 203 << QPoint(10, 1);
}

void TestResources::cursors() {
    QFETCH(int, id);
    QFETCH(QPoint, hotSpot);
    const QCursor c = resources::cursor(id);
    QCOMPARE(c.shape(), Qt::BitmapCursor);
    QCOMPARE(c.hotSpot(), hotSpot);
    const QImage img = c.pixmap().toImage().convertToFormat(QImage::Format_ARGB32);
    QCOMPARE(img.size(), QSize(32, 32));
    // black and white on a transparent ground, nothing in between
    bool hasBlack = false;
    bool hasWhite = false;
    bool hasClear = false;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0) {
                hasClear = true;
                continue;
            }
            QCOMPARE(qAlpha(p), 255);
            QVERIFY(p == kBlack || p == 0xffffffffu);
            hasBlack |= p == kBlack;
            hasWhite |= p == 0xffffffffu;
        }
    QVERIFY(hasBlack && hasWhite && hasClear);
}

void TestResources::unknownCursorIsArrow() {
    QCOMPARE(resources::cursor(1).shape(), Qt::ArrowCursor);
    QCOMPARE(resources::cursor(130).shape(), Qt::ArrowCursor);
}

void TestResources::namedArt_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    QTest::addRow("splash") << QStringLiteral("splash") << QSize(350, 211);
    QTest::addRow("progress") << QStringLiteral("progress") << QSize(224, 32);
    QTest::addRow("icon") << QStringLiteral("icon") << QSize(64, 64);
    QTest::addRow("menu pointer") << QStringLiteral("menu/pointer") << QSize(32, 32);
    for (const char* m : {"adventure", "character", "alternateending", "playingpiece", "counters",
                          "smallcardback", "largecardback", "game", "onlinehelp", "open"})
        QTest::addRow("menu/%s", m) << QStringLiteral("menu/") + QLatin1String(m) << QSize(48, 48);
    QTest::addRow("underscore form") << QStringLiteral("menu_open") << QSize(48, 48);
}

void TestResources::namedArt() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage img = resources::art(name);
    QVERIFY(!img.isNull());
    QCOMPARE(img.size(), size);
    QVERIFY(resources::art(QStringLiteral("menu/none")).isNull());
    QVERIFY(resources::art(QString()).isNull());
}

void TestResources::statisticImages_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QSize>("size");
    const std::pair<const char*, int> labels[] = {
        {"strength", 41}, {"craft", 26}, {"gold", 21}, {"lives", 21}};
    for (const auto& [statistic, length] : labels) {
        const QString base = QStringLiteral("stat/") + QLatin1String(statistic) + QLatin1Char('/');
        QTest::addRow("%s label", statistic) << base + "label" << QSize(6, length);
        QTest::addRow("%s plus", statistic) << base + "plus" << QSize(6, 4);
        for (int d = 1; d <= 9; ++d)
            QTest::addRow("%s %d", statistic, d) << base + QString::number(d) << QSize(6, 4);
    }
}

// Each statistics image is its glyphs in one colour on a transparent ground, with nothing half-covered.
void TestResources::statisticImages() {
    QFETCH(QString, name);
    QFETCH(QSize, size);
    const QImage img = resources::art(name);
    QCOMPARE(img.size(), size);
    QVERIFY(img.hasAlphaChannel());
    QList<QRgb> colours;
    int clear = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const QRgb p = img.pixel(x, y);
            if (qAlpha(p) == 0) {
                ++clear;
                continue;
            }
            QCOMPARE(qAlpha(p), 255);
            if (!colours.contains(p))
                colours << p;
        }
    QCOMPARE(colours.size(), 1);
    QVERIFY(clear > 0);
}

QTEST_MAIN(TestResources)
#include "tst_resources.moc"
