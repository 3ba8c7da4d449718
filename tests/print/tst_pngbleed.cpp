// A PNG export with bleed: its rows made as they are written are the bytes of the picture extended whole.
#include "core/platform/drawing/pixelops.h"
#include "print/cardrender.h"

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

using namespace kvr;

namespace {

// A card-like picture: a gradient, rings, and a different colour in each corner pixel, so that every edge
// and corner continued outwards is seen.
QImage face(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 244, 230));
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, size.width(), size.height());
    gradient.setColorAt(0, QColor(20, 90, 40));
    gradient.setColorAt(1, QColor(230, 200, 60));
    p.fillRect(QRect(QPoint(0, 0), size).adjusted(2, 2, -2, -2), gradient);
    p.setPen(QPen(Qt::black, 2));
    for (int i = 0; i < 6; ++i)
        p.drawEllipse(QPointF(size.width() * (i + 1) / 7.0, size.height() / 2.0), 3.0 + i, 5.0 + 2 * i);
    p.end();
    image.setPixel(0, 0, qRgb(255, 0, 0));
    image.setPixel(size.width() - 1, 0, qRgb(0, 255, 0));
    image.setPixel(0, size.height() - 1, qRgb(0, 0, 255));
    image.setPixel(size.width() - 1, size.height() - 1, qRgb(255, 0, 255));
    return image;
}

QByteArray contents(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("unreadable");
}

} // namespace

class TestPngBleed : public QObject {
    Q_OBJECT
private slots:
    void asTheExtendedPicture_data();
    void asTheExtendedPicture();
};

void TestPngBleed::asTheExtendedPicture_data() {
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("bleed");
    QTest::addColumn<int>("dpi");
    // A card at 300 dpi with 3 mm of bleed; a bleed wider than the card; one dot of bleed; a picture small
    // enough to be left to Qt's writer.
    QTest::newRow("card 300 dpi, 35 dots") << QSize(469, 794) << 35 << 300;
    QTest::newRow("narrow, wide bleed") << QSize(20, 300) << 60 << 1200;
    QTest::newRow("one dot") << QSize(640, 480) << 1 << 600;
    QTest::newRow("small") << QSize(6, 4) << 2 << 96;
}

void TestPngBleed::asTheExtendedPicture() {
    QFETCH(QSize, size);
    QFETCH(int, bleed);
    QFETCH(int, dpi);
    QTemporaryDir dir;
    const QImage image = face(size);
    const QString whole = dir.filePath("whole.png"), rows = dir.filePath("rows.png");
    QVERIFY(cardrender::writePng(pixelops::extendEdges(image, bleed), dpi, whole));
    QVERIFY(cardrender::writePngWithBleed(image, bleed, dpi, rows));
    const QByteArray expected = contents(whole), made = contents(rows);
    QCOMPARE(made.size(), expected.size());
    QVERIFY(made == expected);
}

QTEST_GUILESS_MAIN(TestPngBleed)
#include "tst_pngbleed.moc"
