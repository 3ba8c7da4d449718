// Print output in numbers: resolutions, the pages of a print sheet, cut marks and the places of the backs.
#include "core/print/printlayout.h"

#include <QPageSize>
#include <QtTest>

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
