// Loading the user's picture files: what is refused, and pictures with transparent parts.
#include "core/common/testfiles.h"

#include "core/platform/picturefile.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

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
