// The PNG writer of exports: byte for byte what Qt's PNG writer writes.
#include "core/platform/pictures/pngwriting.h"

#include <QBuffer>
#include <QImageWriter>
#include <QPainter>
#include <QTest>

using namespace kvr;

namespace {

// A picture of the kind `kind`: "noise" (no two neighbours alike), "drawing" (flat colours, edges and
// gradients, as a card), "flat" (one colour: the stream ends within its first chunk), "halves" (noise above
// a flat colour).
QImage picture(const QString& kind, QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(QColor(250, 244, 230));
    quint32 noise = 7;
    auto nextNoise = [&] {
        noise = noise * 1664525u + 1013904223u;
        return noise >> 8;
    };
    if (kind == QLatin1String("noise") || kind == QLatin1String("halves")) {
        const int rows = kind == QLatin1String("halves") ? size.height() / 2 : size.height();
        for (int y = 0; y < rows; ++y)
            for (int x = 0; x < size.width(); ++x)
                image.setPixel(x, y, 0xFF000000u | nextNoise());
    } else if (kind == QLatin1String("drawing")) {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient gradient(0, 0, size.width(), size.height());
        gradient.setColorAt(0, QColor(20, 90, 40));
        gradient.setColorAt(1, QColor(230, 200, 60));
        p.fillRect(QRect(QPoint(0, 0), size).adjusted(8, 8, -8, -8), gradient);
        p.setPen(QPen(Qt::black, 3));
        for (int i = 0; i < 12; ++i)
            p.drawEllipse(QPointF(size.width() * (i + 1) / 13.0, size.height() / 2.0), 9.0 + i, 17.0 + 2 * i);
    }
    return image;
}

QByteArray written(const QImage& image, int quality, bool ours) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (ours) {
        if (!pngwriting::write(image, &buffer, quality))
            return "failed";
    } else {
        QImageWriter writer(&buffer, "png");
        writer.setQuality(quality);
        if (!writer.write(image))
            return "Qt failed";
    }
    return bytes;
}

} // namespace

class TestPngWriting : public QObject {
    Q_OBJECT
private slots:
    void asQtWrites_data();
    void asQtWrites();
    void rowsAsThePicture_data() { asQtWrites_data(); }
    void rowsAsThePicture();
    void deviceThatTakesNothing();
};

void TestPngWriting::asQtWrites_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("quality");
    QTest::addColumn<int>("dpi"); // 0: no resolution
    // An export's shapes: a small card back at 300 dpi, upright and turned; long thin ones (many bands of
    // rows, or one band of long rows); one just large enough to be written here; levels 4 (exports), the
    // default, none and the highest.
    QTest::newRow("drawing 469x794 level 4") << "drawing" << QSize(469, 794) << 59 << 300;
    QTest::newRow("drawing 794x469 default") << "drawing" << QSize(794, 469) << -1 << 300;
    QTest::newRow("noise 300x200 level 4") << "noise" << QSize(300, 200) << 59 << 96;
    QTest::newRow("noise 300x200 stored") << "noise" << QSize(300, 200) << 100 << 0;
    QTest::newRow("halves 640x480 level 9") << "halves" << QSize(640, 480) << 0 << 600;
    QTest::newRow("flat 1000x700 level 4") << "flat" << QSize(1000, 700) << 59 << 300;
    QTest::newRow("noise 7x5000 level 4") << "noise" << QSize(7, 5000) << 59 << 300;
    QTest::newRow("drawing 3000x9 level 4") << "drawing" << QSize(3000, 9) << 59 << 300;
    QTest::newRow("noise 80x69 level 4") << "noise" << QSize(80, 69) << 59 << 300;
    QTest::newRow("noise 30x30 level 4") << "noise" << QSize(30, 30) << 59 << 300;
}

void TestPngWriting::asQtWrites() {
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(int, quality);
    QFETCH(int, dpi);
    QImage image = picture(kind, size);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    const QByteArray qt = written(image, quality, false);
    const QByteArray ours = written(image, quality, true);
    QCOMPARE(ours.size(), qt.size());
    QVERIFY(ours == qt);
}

// The same picture handed over row by row (every other row copied into the writer's room) is written byte
// for byte as the picture itself.
void TestPngWriting::rowsAsThePicture() {
    QFETCH(QString, kind);
    QFETCH(QSize, size);
    QFETCH(int, quality);
    QFETCH(int, dpi);
    QImage image = picture(kind, size);
    image.setDotsPerMeterX(qRound(dpi / 0.0254));
    image.setDotsPerMeterY(qRound(dpi / 0.0254));
    const pngwriting::RowSource rows{image.width(), image.height(), image.dotsPerMeterX(),
                                     image.dotsPerMeterY(), [&](int y, QRgb* room) -> const QRgb* {
                                         const auto* line =
                                             reinterpret_cast<const QRgb*>(image.constScanLine(y));
                                         if (y % 2 == 0)
                                             return line;
                                         std::copy(line, line + image.width(), room);
                                         return room;
                                     }};
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    QVERIFY(pngwriting::write(rows, &buffer, quality));
    const QByteArray qt = written(image, quality, false);
    QCOMPARE(bytes.size(), qt.size());
    QVERIFY(bytes == qt);
}

void TestPngWriting::deviceThatTakesNothing() {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QVERIFY(!pngwriting::write(picture(QStringLiteral("drawing"), QSize(469, 794)), &buffer, 59));
}

QTEST_GUILESS_MAIN(TestPngWriting)
#include "tst_pngwriting.moc"
