// Print output in numbers: resolutions, the pages of a print sheet, cut marks and the places of the backs.
#include "core/print/printlayout.h"

#include <QPageSize>
#include <QtTest>

#include <cmath>

using namespace kvr;
using namespace kvr::printlayout;

namespace {

const QSizeF Small = toPoints(QSize(150, 254));
const QSizeF Large = toPoints(QSize(300, 254));
const QSizeF Upright = toPoints(QSize(254, 300));
const QSizeF Counters = toPoints(QSize(246, 246));

// A deck of every size in turn.
QList<QSizeF> mixedDeck(int count) {
    const QList<QSizeF> sizes = {Small, Large, Small, Upright, Counters, Small, Small};
    QList<QSizeF> deck;
    for (int i = 0; i < count; ++i)
        deck.append(sizes[i % sizes.size()]);
    return deck;
}

bool lineMeetsRect(const QLineF& line, const QRectF& rect) {
    // The marks are horizontal or vertical: their bounding box meets the rectangle or it does not.
    const QRectF box = QRectF(line.p1(), line.p2()).normalized();
    return box.left() <= rect.right() && box.right() >= rect.left() && box.top() <= rect.bottom() &&
           box.bottom() >= rect.top();
}

// The distance between two rectangles along the axis that separates them (negative when they overlap).
double separation(const QRectF& a, const QRectF& b) {
    const double dx = std::max(b.left() - a.right(), a.left() - b.right());
    const double dy = std::max(b.top() - a.bottom(), a.top() - b.bottom());
    return std::max(dx, dy);
}

} // namespace

class TestPrintLayout : public QObject {
    Q_OBJECT

private slots:
    void dotsAtResolution_data() {
        QTest::addColumn<int>("pixels");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("dots");
        QTest::newRow("small card width") << 150 << 300 << 469;  // 468.75
        QTest::newRow("small card height") << 254 << 300 << 794; // 793.75
        QTest::newRow("front and back") << 301 << 300 << 941;    // 940.625
        QTest::newRow("with cut-out lines") << 152 << 300 << 475;
        QTest::newRow("one pixel") << 1 << 300 << 3;         // 3.125
        QTest::newRow("two pixels") << 2 << 300 << 6;        // 6.25
        QTest::newRow("a half rounds up") << 8 << 300 << 25; // 25.0
        QTest::newRow("an inch") << 96 << 300 << 300;
        QTest::newRow("nothing") << 0 << 300 << 0;
        QTest::newRow("as designed") << 254 << 96 << 254;
        QTest::newRow("600 dpi") << 150 << 600 << 938; // 937.5
        QTest::newRow("72 dpi") << 150 << 72 << 113;   // 112.5
    }
    void dotsAtResolution() {
        QFETCH(int, pixels);
        QFETCH(int, dpi);
        QFETCH(int, dots);
        QCOMPARE(toDots(pixels, dpi), dots);
        QCOMPARE(toDots(QSize(pixels, 1), dpi).width(), dots);
    }

    void papers_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("known");
        QTest::addColumn<QSizeF>("points");
        QTest::newRow("a4") << "a4" << true << QSizeF(595.28, 841.89);
        QTest::newRow("A4") << "A4" << true << QSizeF(595.28, 841.89);
        QTest::newRow("letter") << "letter" << true << QSizeF(612, 792);
        QTest::newRow("Letter") << "Letter" << true << QSizeF(612, 792);
        QTest::newRow("legal") << "legal" << false << QSizeF();
        QTest::newRow("blank after") << "a4 " << false << QSizeF();
        QTest::newRow("empty") << "" << false << QSizeF();
    }
    void papers() {
        QFETCH(QString, name);
        QFETCH(bool, known);
        QFETCH(QSizeF, points);
        const auto paper = paperFromName(name);
        QCOMPARE(paper.has_value(), known);
        if (!known)
            return;
        const QPageLayout page = sheetPageLayout(*paper);
        QCOMPARE(page.orientation(), QPageLayout::Portrait);
        const QRectF full = page.fullRect(QPageLayout::Point);
        QVERIFY(qAbs(full.width() - points.width()) < 0.5);
        QVERIFY(qAbs(full.height() - points.height()) < 0.5);
        const QRectF paint = page.paintRect(QPageLayout::Point);
        QVERIFY(qAbs(paint.left() - 10 * MillimetrePoints) < 0.01);
        QVERIFY(qAbs(full.right() - paint.right() - 10 * MillimetrePoints) < 0.01);
    }

    // Twelve small cards fit a page of either paper: four across, three down.
    void smallCardsInRows_data() {
        QTest::addColumn<int>("paper");
        QTest::newRow("a4") << int(Paper::A4);
        QTest::newRow("letter") << int(Paper::Letter);
    }
    void smallCardsInRows() {
        QFETCH(int, paper);
        const QPageLayout page = sheetPageLayout(Paper(paper));
        const QList<Placement> placed = layOutSheet(page, QList<QSizeF>(20, Small));
        QCOMPARE(placed.size(), 20);
        QCOMPARE(pageCount(placed), 2);
        const QRectF area = page.paintRect(QPageLayout::Point);
        for (int i = 0; i < 20; ++i) {
            const int onPage = i % 12;
            QCOMPARE(placed[i].page, i / 12);
            QCOMPARE(placed[i].rect.size(), Small);
            const QPointF expected(area.left() + (onPage % 4) * (Small.width() + CardGap),
                                   area.top() + (onPage / 4) * (Small.height() + CardGap));
            QVERIFY2((placed[i].rect.topLeft() - expected).manhattanLength() < 1e-9,
                     qPrintable(QString::number(i)));
        }
    }

    // Whatever the sizes: every card lies within the margins, the cards keep the gap between them, no cut
    // mark touches a card; every page holds cards of one size in full rows and columns on one grid, so that
    // the lines along every card's edges cross no other card of the page (each cut runs across the whole
    // page); the cards of a size keep their order, and a page of a size is part-filled only as its last.
    void mixedCards_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<int>("count");
        QTest::newRow("a4, 20") << int(Paper::A4) << 20;
        QTest::newRow("letter, 20") << int(Paper::Letter) << 20;
        QTest::newRow("a4, 61") << int(Paper::A4) << 61;
        QTest::newRow("letter, 1") << int(Paper::Letter) << 1;
    }
    void mixedCards() {
        QFETCH(int, paper);
        QFETCH(int, count);
        const QPageLayout page = sheetPageLayout(Paper(paper));
        const QList<QSizeF> deck = mixedDeck(count);
        const QList<Placement> placed = layOutSheet(page, deck);
        QCOMPARE(placed.size(), count);
        const QRectF area = page.paintRect(QPageLayout::Point);
        const QRectF full = page.fullRect(QPageLayout::Point);
        const SheetLayout layout(page);
        QMap<int, QList<int>> onPage; // the cards of each page, in the order given
        for (int i = 0; i < count; ++i)
            onPage[placed[i].page].append(i);
        QCOMPARE(onPage.size(), pageCount(placed));
        QCOMPARE(onPage.lastKey(), pageCount(placed) - 1);
        for (int i = 0; i < count; ++i) {
            const Placement& p = placed[i];
            QCOMPARE(p.rect.size(), deck[i]);
            QVERIFY(area.adjusted(-1e-6, -1e-6, 1e-6, 1e-6).contains(p.rect));
            // Its place on the page's grid is its place among the page's cards, row by row.
            const int k = int(onPage[p.page].indexOf(i));
            const int across = layout.grid(deck[i]).width();
            const QPointF expected(area.left() + (k % across) * (deck[i].width() + CardGap),
                                   area.top() + (k / across) * (deck[i].height() + CardGap));
            QVERIFY2((p.rect.topLeft() - expected).manhattanLength() < 1e-9, qPrintable(QString::number(i)));
            for (int j : onPage[p.page]) {
                QCOMPARE(deck[j], deck[i]); // one size a page
                if (j != i) {
                    QVERIFY(separation(p.rect, placed[j].rect) >= CardGap - 1e-6);
                    // The cuts along this card's edges, across the whole page, miss the other cards.
                    for (double y : {p.rect.top(), p.rect.bottom()})
                        QVERIFY(y <= placed[j].rect.top() + 1e-6 || y >= placed[j].rect.bottom() - 1e-6);
                    for (double x : {p.rect.left(), p.rect.right()})
                        QVERIFY(x <= placed[j].rect.left() + 1e-6 || x >= placed[j].rect.right() - 1e-6);
                }
                for (const QLineF& mark : cutMarks(p.rect)) {
                    QVERIFY(!lineMeetsRect(mark, placed[j].rect));
                    QVERIFY(full.contains(mark.p1()) && full.contains(mark.p2()));
                }
            }
        }
        // The order within a size, and only a size's last page part-filled.
        for (int i = 0; i < count; ++i) {
            for (int j = i + 1; j < count; ++j) {
                if (deck[j] != deck[i])
                    continue;
                QVERIFY(placed[j].page >= placed[i].page);
                if (placed[j].page > placed[i].page) {
                    const QSize g = layout.grid(deck[i]);
                    QCOMPARE(onPage[placed[i].page].size(), g.width() * g.height());
                }
            }
        }
    }

    // How many cards of each export size go across and down a page, worked out by hand from the sheet's
    // rules: the room within the 10 mm margins is 190 x 277 mm on A4 and 195.9 x 259.4 mm on Letter; a card
    // is 25.4 / 96 mm a pixel (with bleed, twice the bleed more each way), and n cards of length l take
    // n l + (n - 1) 5 mm, which must be no more than the room. Each size's comment gives its length in
    // millimetres and what the rows and columns on either side of the answer take.
    void gridInNumbers_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("bleed"); // millimetres
        QTest::addColumn<QSize>("grid");   // across, down
        QTest::addColumn<int>("perPage");
        // a small card, small card back or playing piece side: 39.69 x 67.20 mm; 4 across 173.75, 5 across
        // 218.44, 3 down 211.61, 4 down 283.82
        QTest::newRow("a4, 150x254") << int(Paper::A4) << QSize(150, 254) << 0.0 << QSize(4, 3) << 12;
        QTest::newRow("letter, 150x254") << int(Paper::Letter) << QSize(150, 254) << 0.0 << QSize(4, 3) << 12;
        // a small card, small card back or playing piece side, with 3 mm bleed: 45.69 x 73.20 mm; 3 across
        // 147.06, 4 across 197.75, 3 down 229.61, 4 down 307.82
        QTest::newRow("a4, 150x254, bleed 3") << int(Paper::A4) << QSize(150, 254) << 3.0 << QSize(3, 3) << 9;
        QTest::newRow("letter, 150x254, bleed 3")
            << int(Paper::Letter) << QSize(150, 254) << 3.0 << QSize(3, 3) << 9;
        // the same with cut-out lines: 40.22 x 67.73 mm; 4 across 175.87, 5 across 221.08, 3 down 213.20, 4
        // down 285.93
        QTest::newRow("a4, 152x256") << int(Paper::A4) << QSize(152, 256) << 0.0 << QSize(4, 3) << 12;
        QTest::newRow("letter, 152x256") << int(Paper::Letter) << QSize(152, 256) << 0.0 << QSize(4, 3) << 12;
        // the same with cut-out lines, with 3 mm bleed: 46.22 x 73.73 mm; 3 across 148.65, 4 across 199.87, 3
        // down 231.20, 4 down 309.93
        QTest::newRow("a4, 152x256, bleed 3") << int(Paper::A4) << QSize(152, 256) << 3.0 << QSize(3, 3) << 9;
        QTest::newRow("letter, 152x256, bleed 3")
            << int(Paper::Letter) << QSize(152, 256) << 3.0 << QSize(3, 3) << 9;
        // a character card or large card back: 79.38 x 67.20 mm; 2 across 163.75, 3 across 248.12, 3 down
        // 211.61, 4 down 283.82
        QTest::newRow("a4, 300x254") << int(Paper::A4) << QSize(300, 254) << 0.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 300x254") << int(Paper::Letter) << QSize(300, 254) << 0.0 << QSize(2, 3) << 6;
        // a character card or large card back, with 3 mm bleed: 85.38 x 73.20 mm; 2 across 175.75, 3 across
        // 266.12, 3 down 229.61, 4 down 307.82
        QTest::newRow("a4, 300x254, bleed 3") << int(Paper::A4) << QSize(300, 254) << 3.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 300x254, bleed 3")
            << int(Paper::Letter) << QSize(300, 254) << 3.0 << QSize(2, 3) << 6;
        // the same with cut-out lines: 79.90 x 67.73 mm; 2 across 164.81, 3 across 249.71, 3 down 213.20, 4
        // down 285.93
        QTest::newRow("a4, 302x256") << int(Paper::A4) << QSize(302, 256) << 0.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 302x256") << int(Paper::Letter) << QSize(302, 256) << 0.0 << QSize(2, 3) << 6;
        // the same with cut-out lines, with 3 mm bleed: 85.90 x 73.73 mm; 2 across 176.81, 3 across 267.71, 3
        // down 231.20, 4 down 309.93
        QTest::newRow("a4, 302x256, bleed 3") << int(Paper::A4) << QSize(302, 256) << 3.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 302x256, bleed 3")
            << int(Paper::Letter) << QSize(302, 256) << 3.0 << QSize(2, 3) << 6;
        // an alternate ending, or the large card back turned: 67.20 x 79.38 mm; 2 across 139.41, 3 across
        // 211.61, 3 down 248.12, 4 down 332.50
        QTest::newRow("a4, 254x300") << int(Paper::A4) << QSize(254, 300) << 0.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 254x300") << int(Paper::Letter) << QSize(254, 300) << 0.0 << QSize(2, 3) << 6;
        // an alternate ending, or the large card back turned, with 3 mm bleed: 73.20 x 85.38 mm; 2 across
        // 151.41, 3 across 229.61, 2 down 175.75, 3 down 266.12, 4 down 356.50
        QTest::newRow("a4, 254x300, bleed 3") << int(Paper::A4) << QSize(254, 300) << 3.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 254x300, bleed 3")
            << int(Paper::Letter) << QSize(254, 300) << 3.0 << QSize(2, 2) << 4;
        // the same with cut-out lines: 67.73 x 79.90 mm; 2 across 140.47, 3 across 213.20, 3 down 249.71, 4
        // down 334.62
        QTest::newRow("a4, 256x302") << int(Paper::A4) << QSize(256, 302) << 0.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 256x302") << int(Paper::Letter) << QSize(256, 302) << 0.0 << QSize(2, 3) << 6;
        // the same with cut-out lines, with 3 mm bleed: 73.73 x 85.90 mm; 2 across 152.47, 3 across 231.20, 2
        // down 176.81, 3 down 267.71, 4 down 358.62
        QTest::newRow("a4, 256x302, bleed 3") << int(Paper::A4) << QSize(256, 302) << 3.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 256x302, bleed 3")
            << int(Paper::Letter) << QSize(256, 302) << 3.0 << QSize(2, 2) << 4;
        // a small card or playing piece with its back beside: 79.64 x 67.20 mm; 2 across 164.28, 3 across
        // 248.92, 3 down 211.61, 4 down 283.82
        QTest::newRow("a4, 301x254") << int(Paper::A4) << QSize(301, 254) << 0.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 301x254") << int(Paper::Letter) << QSize(301, 254) << 0.0 << QSize(2, 3) << 6;
        // a small card or playing piece with its back beside, with 3 mm bleed: 85.64 x 73.20 mm; 2 across
        // 176.28, 3 across 266.92, 3 down 229.61, 4 down 307.82
        QTest::newRow("a4, 301x254, bleed 3") << int(Paper::A4) << QSize(301, 254) << 3.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 301x254, bleed 3")
            << int(Paper::Letter) << QSize(301, 254) << 3.0 << QSize(2, 3) << 6;
        // the same with cut-out lines: 80.17 x 67.73 mm; 2 across 165.34, 3 across 250.51, 3 down 213.20, 4
        // down 285.93
        QTest::newRow("a4, 303x256") << int(Paper::A4) << QSize(303, 256) << 0.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 303x256") << int(Paper::Letter) << QSize(303, 256) << 0.0 << QSize(2, 3) << 6;
        // the same with cut-out lines, with 3 mm bleed: 86.17 x 73.73 mm; 2 across 177.34, 3 across 268.51, 3
        // down 231.20, 4 down 309.93
        QTest::newRow("a4, 303x256, bleed 3") << int(Paper::A4) << QSize(303, 256) << 3.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 303x256, bleed 3")
            << int(Paper::Letter) << QSize(303, 256) << 3.0 << QSize(2, 3) << 6;
        // an alternate ending with its back beside: 134.67 x 79.38 mm; 1 across 134.67, 2 across 274.35, 3
        // down 248.12, 4 down 332.50
        QTest::newRow("a4, 509x300") << int(Paper::A4) << QSize(509, 300) << 0.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 509x300") << int(Paper::Letter) << QSize(509, 300) << 0.0 << QSize(1, 3) << 3;
        // an alternate ending with its back beside, with 3 mm bleed: 140.67 x 85.38 mm; 1 across 140.67, 2
        // across 286.35, 2 down 175.75, 3 down 266.12, 4 down 356.50
        QTest::newRow("a4, 509x300, bleed 3") << int(Paper::A4) << QSize(509, 300) << 3.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 509x300, bleed 3")
            << int(Paper::Letter) << QSize(509, 300) << 3.0 << QSize(1, 2) << 2;
        // the same with cut-out lines: 135.20 x 79.90 mm; 1 across 135.20, 2 across 275.40, 3 down 249.71, 4
        // down 334.62
        QTest::newRow("a4, 511x302") << int(Paper::A4) << QSize(511, 302) << 0.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 511x302") << int(Paper::Letter) << QSize(511, 302) << 0.0 << QSize(1, 3) << 3;
        // the same with cut-out lines, with 3 mm bleed: 141.20 x 85.90 mm; 1 across 141.20, 2 across 287.40,
        // 2 down 176.81, 3 down 267.71, 4 down 358.62
        QTest::newRow("a4, 511x302, bleed 3") << int(Paper::A4) << QSize(511, 302) << 3.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 511x302, bleed 3")
            << int(Paper::Letter) << QSize(511, 302) << 3.0 << QSize(1, 2) << 2;
        // a character card with its back beside: 159.01 x 67.20 mm; 1 across 159.01, 2 across 323.03, 3 down
        // 211.61, 4 down 283.82
        QTest::newRow("a4, 601x254") << int(Paper::A4) << QSize(601, 254) << 0.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 601x254") << int(Paper::Letter) << QSize(601, 254) << 0.0 << QSize(1, 3) << 3;
        // a character card with its back beside, with 3 mm bleed: 165.01 x 73.20 mm; 1 across 165.01, 2
        // across 335.03, 3 down 229.61, 4 down 307.82
        QTest::newRow("a4, 601x254, bleed 3") << int(Paper::A4) << QSize(601, 254) << 3.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 601x254, bleed 3")
            << int(Paper::Letter) << QSize(601, 254) << 3.0 << QSize(1, 3) << 3;
        // the same with cut-out lines: 159.54 x 67.73 mm; 1 across 159.54, 2 across 324.09, 3 down 213.20, 4
        // down 285.93
        QTest::newRow("a4, 603x256") << int(Paper::A4) << QSize(603, 256) << 0.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 603x256") << int(Paper::Letter) << QSize(603, 256) << 0.0 << QSize(1, 3) << 3;
        // the same with cut-out lines, with 3 mm bleed: 165.54 x 73.73 mm; 1 across 165.54, 2 across 336.09,
        // 3 down 231.20, 4 down 309.93
        QTest::newRow("a4, 603x256, bleed 3") << int(Paper::A4) << QSize(603, 256) << 3.0 << QSize(1, 3) << 3;
        QTest::newRow("letter, 603x256, bleed 3")
            << int(Paper::Letter) << QSize(603, 256) << 3.0 << QSize(1, 3) << 3;
        // the counter sheet: 65.09 x 65.09 mm; 2 across 135.17, 3 across 205.26, 3 down 205.26, 4 down
        // 275.35, 5 down 345.44
        QTest::newRow("a4, 246x246") << int(Paper::A4) << QSize(246, 246) << 0.0 << QSize(2, 4) << 8;
        QTest::newRow("letter, 246x246") << int(Paper::Letter) << QSize(246, 246) << 0.0 << QSize(2, 3) << 6;
        // the counter sheet, with 3 mm bleed: 71.09 x 71.09 mm; 2 across 147.17, 3 across 223.26, 3 down
        // 223.26, 4 down 299.35
        QTest::newRow("a4, 246x246, bleed 3") << int(Paper::A4) << QSize(246, 246) << 3.0 << QSize(2, 3) << 6;
        QTest::newRow("letter, 246x246, bleed 3")
            << int(Paper::Letter) << QSize(246, 246) << 3.0 << QSize(2, 3) << 6;
        // The most bleed: a small card 79.69 x 107.20 mm (2 across 164.38, 3 across 249.06; 2 down 219.41, 3
        // down 331.61); the counter sheet 105.09 x 105.09 mm (1 across, 2 across 215.17; 2 down 215.17, 3
        // down 325.26).
        QTest::newRow("a4, 150x254, bleed 20")
            << int(Paper::A4) << QSize(150, 254) << 20.0 << QSize(2, 2) << 4;
        QTest::newRow("letter, 246x246, bleed 20")
            << int(Paper::Letter) << QSize(246, 246) << 20.0 << QSize(1, 2) << 2;
    }
    void gridInNumbers() {
        QFETCH(int, paper);
        QFETCH(QSize, pixels);
        QFETCH(double, bleed);
        QFETCH(QSize, grid);
        QFETCH(int, perPage);
        const QSizeF card = toPoints(pixels) + QSizeF(2 * bleedPoints(bleed), 2 * bleedPoints(bleed));
        SheetLayout layout(sheetPageLayout(Paper(paper)));
        QCOMPARE(layout.grid(card), grid);
        // The card that fills a page makes it, with all of them; the next one waits for a page of its own.
        for (int i = 1; i < perPage; ++i)
            QVERIFY2(!layout.add(card), qPrintable(QStringLiteral("a page made by card %1").arg(i)));
        const std::optional<SheetLayout::Page> full = layout.add(card);
        QVERIFY(full.has_value());
        QCOMPARE(full->cards.size(), perPage);
        QVERIFY(!layout.add(card).has_value());
        const QList<SheetLayout::Page> rest = layout.finish();
        QCOMPARE(rest.size(), 1);
        QCOMPARE(rest[0].cards, QList<int>{perPage});
    }

    // Places on the page in millimetres from its top-left corner, worked out by hand: the first card at the
    // margins (10 mm), each next one its length and 5 mm further (with bleed, the places are of the card with
    // its bleed).
    void placesInMillimetres_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QSize>("pixels");
        QTest::addColumn<double>("bleed");
        QTest::addColumn<int>("card"); // from 0, all of the size
        QTest::addColumn<int>("page");
        QTest::addColumn<QPointF>("at"); // millimetres
        // 39.6875 x 67.2042 mm, 4 x 3 to a page.
        QTest::newRow("a4, first small card")
            << int(Paper::A4) << QSize(150, 254) << 0.0 << 0 << 0 << QPointF(10, 10);
        QTest::newRow("a4, second small card")
            << int(Paper::A4) << QSize(150, 254) << 0.0 << 1 << 0 << QPointF(54.6875, 10);
        QTest::newRow("a4, fifth small card")
            << int(Paper::A4) << QSize(150, 254) << 0.0 << 4 << 0 << QPointF(10, 82.2042);
        QTest::newRow("letter, twelfth small card")
            << int(Paper::Letter) << QSize(150, 254) << 0.0 << 11 << 0 << QPointF(144.0625, 154.4083);
        QTest::newRow("a4, thirteenth small card")
            << int(Paper::A4) << QSize(150, 254) << 0.0 << 12 << 1 << QPointF(10, 10);
        // 65.0875 mm square, 2 x 4 to an A4 page, 2 x 3 to a Letter page.
        QTest::newRow("a4, eighth counter sheet")
            << int(Paper::A4) << QSize(246, 246) << 0.0 << 7 << 0 << QPointF(80.0875, 220.2625);
        QTest::newRow("letter, seventh counter sheet")
            << int(Paper::Letter) << QSize(246, 246) << 0.0 << 6 << 1 << QPointF(10, 10);
        QTest::newRow("letter, sixth counter sheet")
            << int(Paper::Letter) << QSize(246, 246) << 0.0 << 5 << 0 << QPointF(80.0875, 150.175);
        // With 3 mm bleed 45.6875 x 73.2042 mm, 3 x 3 to a page.
        QTest::newRow("a4, fifth small card, bleed 3")
            << int(Paper::A4) << QSize(150, 254) << 3.0 << 4 << 0 << QPointF(60.6875, 88.2042);
        // With 3 mm bleed 73.2042 x 85.375 mm, 2 x 2 to a Letter page.
        QTest::newRow("letter, fourth turned large back, bleed 3")
            << int(Paper::Letter) << QSize(254, 300) << 3.0 << 3 << 0 << QPointF(88.2042, 100.375);
        // 159.0146 x 67.2042 mm, one across.
        QTest::newRow("a4, third character card with its back beside")
            << int(Paper::A4) << QSize(601, 254) << 0.0 << 2 << 0 << QPointF(10, 154.4083);
    }
    void placesInMillimetres() {
        QFETCH(int, paper);
        QFETCH(QSize, pixels);
        QFETCH(double, bleed);
        QFETCH(int, card);
        QFETCH(int, page);
        QFETCH(QPointF, at);
        const QSizeF size = toPoints(pixels) + QSizeF(2 * bleedPoints(bleed), 2 * bleedPoints(bleed));
        const QList<Placement> placed =
            layOutSheet(sheetPageLayout(Paper(paper)), QList<QSizeF>(card + 1, size));
        QCOMPARE(placed[card].page, page);
        const QPointF mm = placed[card].rect.topLeft() / MillimetrePoints;
        QVERIFY2(std::abs(mm.x() - at.x()) < 0.001 && std::abs(mm.y() - at.y()) < 0.001,
                 qPrintable(QStringLiteral("at (%1, %2) mm").arg(mm.x()).arg(mm.y())));
    }

    void cardLargerThanThePage() {
        const QPageLayout page = sheetPageLayout(Paper::A4);
        const QList<Placement> placed = layOutSheet(page, {Small, QSizeF(2000, 2000), Small});
        const QRectF area = page.paintRect(QPageLayout::Point);
        // Its page is made at once; the small cards part-fill the page after it.
        QCOMPARE(placed[1].page, 0);
        QCOMPARE(placed[1].rect.topLeft(), area.topLeft());
        QCOMPARE(placed[0].page, 1);
        QCOMPARE(placed[0].rect.topLeft(), area.topLeft());
        QCOMPARE(placed[2].page, 1);
        QCOMPARE(placed[2].rect.left(), area.left() + Small.width() + CardGap);
    }

    void marksAtTheCorners() {
        const QList<QLineF> marks = cutMarks(QRectF(100, 200, 50, 80), 3, 9);
        const QList<QLineF> expected = {QLineF(88, 200, 97, 200),   QLineF(153, 200, 162, 200),
                                        QLineF(88, 280, 97, 280),   QLineF(153, 280, 162, 280),
                                        QLineF(100, 188, 100, 197), QLineF(150, 188, 150, 197),
                                        QLineF(100, 283, 100, 292), QLineF(150, 283, 150, 292)};
        QCOMPARE(marks, expected);
    }

    void backsMirrored_data() {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QRectF>("front");
        QTest::addColumn<QRectF>("back");
        // Qt gives A4 as 595 points wide, Letter as 612.
        QTest::newRow("a4, left") << int(Paper::A4) << QRectF(28.35, 28.35, 112.5, 190.5)
                                  << QRectF(595 - 140.85, 28.35, 112.5, 190.5);
        QTest::newRow("letter, middle")
            << int(Paper::Letter) << QRectF(250, 300, 112, 190) << QRectF(250, 300, 112, 190);
        QTest::newRow("letter, right")
            << int(Paper::Letter) << QRectF(400, 500, 100, 50) << QRectF(112, 500, 100, 50);
    }
    void backsMirrored() {
        QFETCH(int, paper);
        QFETCH(QRectF, front);
        QFETCH(QRectF, back);
        const QPageLayout page = sheetPageLayout(Paper(paper));
        const QRectF placed = duplexPlace(front, page);
        QVERIFY2(qAbs(placed.left() - back.left()) < 0.01, qPrintable(QString::number(placed.left())));
        QCOMPARE(placed.top(), back.top());
        QCOMPARE(placed.size(), back.size());
        QVERIFY(qAbs(duplexPlace(placed, page).left() - front.left()) < 1e-9);
    }
};

QTEST_GUILESS_MAIN(TestPrintLayout)
#include "tst_printlayout.moc"
