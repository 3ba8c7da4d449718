// Loading the user's picture files: what is refused, and pictures with transparent parts.
#include "core/common/testfiles.h"

#include "core/platform/picturefile.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// A 24-bit bitmap of 2x3 pixels whose top row is red and the rest blue, stored top-down (negative height)
// or bottom-up.
QByteArray bitmap(bool topDown, int claimedWidth = 2, int claimedHeight = 3) {
    const int w = 2, h = 3, row = 8; // 6 bytes of pixels, padded to 8
    QByteArray b(54 + row * h, '\0');
    auto put16 = [&](int at, quint16 v) { qToLittleEndian(v, b.data() + at); };
    auto put32 = [&](int at, quint32 v) { qToLittleEndian(v, b.data() + at); };
    b[0] = 'B';
    b[1] = 'M';
    put32(2, quint32(b.size()));
    put32(10, 54);
    put32(14, 40);
    put32(18, quint32(claimedWidth));
    put32(22, quint32(topDown ? -claimedHeight : claimedHeight));
    put16(26, 1);
    put16(28, 24);
    put32(34, quint32(row * h));
    for (int y = 0; y < h; ++y) {
        const int stored = topDown ? y : h - 1 - y;
        for (int x = 0; x < w; ++x) {
            char* px = b.data() + 54 + stored * row + 3 * x;
            const bool red = y == 0;
            px[0] = red ? 0 : char(0xFF); // blue
            px[1] = 0;                    // green
            px[2] = red ? char(0xFF) : 0; // red
        }
    }
    return b;
}

} // namespace

class TestPictureFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void formatsLoadAsRgb32_data() {
        QTest::addColumn<QByteArray>("format");
        for (const char* f : {"bmp", "png", "jpg"})
            QTest::newRow(f) << QByteArray(f);
    }
    void formatsLoadAsRgb32() {
        QFETCH(QByteArray, format);
        // The name's extension says nothing: the content decides.
        const QString path = writePicture(m_dir.filePath("picture." + format + ".dat"), QSize(7, 5),
                                          QColor(255, 255, 255), format.constData());
        const QImage image = loadPictureFile(path);
        QCOMPARE(image.size(), QSize(7, 5));
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(countColour(image, qRgb(255, 255, 255)), 35);
    }

    void transparentPartsShowWhite() {
        QImage picture(4, 4, QImage::Format_ARGB32);
        picture.fill(Qt::transparent);
        picture.setPixel(1, 1, qRgba(0, 0, 255, 255));
        const QString path = m_dir.filePath("alpha.png");
        QVERIFY(picture.save(path, "png"));
        const QImage image = loadPictureFile(path);
        QCOMPARE(image.format(), QImage::Format_RGB32);
        QCOMPARE(image.pixel(1, 1), qRgb(0, 0, 255));
        QCOMPARE(countColour(image, qRgb(255, 255, 255)), 15);
    }

    void bitmapsOpenTheRightWayUp_data() {
        QTest::addColumn<bool>("topDown");
        QTest::newRow("bottom-up") << false;
        QTest::newRow("top-down") << true;
    }
    void bitmapsOpenTheRightWayUp() {
        QFETCH(bool, topDown);
        const QImage image = loadPictureFile(writeFile(m_dir.filePath("b.bmp"), bitmap(topDown)));
        QCOMPARE(image.size(), QSize(2, 3));
        QCOMPARE(image.pixel(0, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(1, 0), qRgb(255, 0, 0));
        QCOMPARE(image.pixel(0, 2), qRgb(0, 0, 255));
        // A top-down header claiming a picture larger than any card can use is refused like any other.
        QVERIFY(
            loadPictureFile(writeFile(m_dir.filePath("huge.bmp"), bitmap(topDown, 20000, 20000))).isNull());
    }

    void whatIsNotAPictureGivesNone_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << QString("missing.bmp");
        QTest::newRow("folder") << QString("folder");
        QTest::newRow("empty file") << QString("empty.bmp");
        QTest::newRow("text") << QString("words.bmp");
        QTest::newRow("too wide") << QString("wide.png");
        QTest::newRow("empty path") << QString();
    }
    void whatIsNotAPictureGivesNone() {
        QFETCH(QString, name);
        QDir(m_dir.path()).mkpath("folder");
        writeFile(m_dir.filePath("empty.bmp"), QByteArray());
        writeFile(m_dir.filePath("words.bmp"), "these are words");
        writePicture(m_dir.filePath("wide.png"), QSize(8193, 1), Qt::black, "png");
        QVERIFY(loadPictureFile(name.isEmpty() ? QString() : m_dir.filePath(name)).isNull());
    }
};

QTEST_MAIN(TestPictureFile)
#include "tst_picturefile.moc"
