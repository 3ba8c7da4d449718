// The export mechanics every editor shares: where the sides go in the export box, and the bitmap written.
#include "core/common/testfiles.h"

#include "core/cardfile/cardexport.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

// Checks the export geometry and the BMP writer against worked numbers. The placement rows feed
// one fixed side to the size and position functions, which have to agree on the same gap and
// margin. The bitmap test writes a small image, then checks raw bytes and the picture read back.
class TestCardExport : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void exportPlacement_data() {
        QTest::addColumn<bool>("back");
        QTest::addColumn<bool>("cut");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QPoint>("front");
        QTest::addColumn<QPoint>("backAt");
        // The back starts one pixel past the front, 150 + 1 = 151; backPosition is not told
        // whether a back is exported, so front-only rows expect a position too.
        QTest::newRow("front") << false << false << QSize(150, 254) << QPoint(0, 0) << QPoint(151, 0);
        QTest::newRow("front, lines") << false << true << QSize(152, 256) << QPoint(1, 1) << QPoint(152, 1);
        QTest::newRow("both") << true << false << QSize(301, 254) << QPoint(0, 0) << QPoint(151, 0);
        // Cut lines add a one-pixel margin: 150 + 1 + 150 + 2 = 303 wide, 254 + 2 = 256 high.
        QTest::newRow("both, lines") << true << true << QSize(303, 256) << QPoint(1, 1) << QPoint(152, 1);
    }
    void exportPlacement() {
        QFETCH(bool, back);
        QFETCH(bool, cut);
        QFETCH(QSize, size);
        QFETCH(QPoint, front);
        QFETCH(QPoint, backAt);
        const QSize side(150, 254);
        QCOMPARE(cardexport::exportSize(side, back, cut), size);
        QCOMPARE(cardexport::frontPosition(cut), front);
        QCOMPARE(cardexport::backPosition(side, cut), backAt);
    }

    void bitmapsAre24BitAndExact() {
        QImage image(7, 3, QImage::Format_RGB32); // odd width: rows are padded
        for (int y = 0; y < 3; ++y)
            for (int x = 0; x < 7; ++x)
                image.setPixel(x, y, qRgb(x * 30, y * 80, 255 - x));
        const QString path = m_dir.filePath("out.bmp");
        QVERIFY(cardexport::writeBmp24(image, path));
        const QByteArray bytes = readFile(path);
        QCOMPARE(bytes.left(2), QByteArray("BM"));
        QCOMPARE(int(quint8(bytes[28])), 24);
        // The headers take 14 + 40 = 54 bytes, and a row of 7 * 3 = 21 bytes is padded to 24.
        QCOMPARE(bytes.size(), 54 + 24 * 3);
        QCOMPARE(QImage(path).convertToFormat(QImage::Format_RGB32), image);

        QString error;
        // A folder cannot be opened as a file to write, which forces the failure path.
        QVERIFY(!cardexport::writeBmp24(image, m_dir.path(), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(TestCardExport)
#include "tst_cardexport.moc"
