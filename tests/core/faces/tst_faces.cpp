// The faces drawn from a card's values alone, without any editor: each golden case of tests/data (card.kvr,
// "@DIR@" standing for the case's folder) read, its face made and painted at 96 dots to the inch, written as
// "[CREATE]" writes its bitmap, must give the case's expected.bmp byte for byte.
#include "core/cardfile/cardexport.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/picturepaths.h"
#include "core/faces/cardface.h"
#include "core/faces/facepainter.h"
#include "core/platform/pictures/picturefile.h"

#include "core/common/testfiles.h"
#include "core/common/testpictures.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>
#include <QTest>

using namespace kvr;
using namespace testsupport;

namespace {

QString dataRoot() {
    return QFINDTESTDATA("../../data");
}

Face faceOf(const CardValues& values, const FaceResources& resources) {
    const std::optional<Face> face = cardFace(values, resources);
    return face ? *face : Face();
}

// A metafile of shapes, a text and a bitmap, 200x160 pixels.
QByteArray frameMetafile() {
    QImage four(2, 2, QImage::Format_RGB32);
    four.setPixel(0, 0, qRgb(255, 0, 0));
    four.setPixel(1, 0, qRgb(0, 160, 0));
    four.setPixel(0, 1, qRgb(0, 0, 255));
    four.setPixel(1, 1, qRgb(255, 255, 0));
    MetafileWriter w(QRect(0, 0, 3000, 2400), 1440);
    w.select(w.pen(0, 25, qRgb(0, 0, 0)));
    w.select(w.brush(0, qRgb(200, 40, 40)));
    w.ellipse(QRect(150, 120, 1300, 1100));
    w.select(w.brush(2, qRgb(0, 0, 160), 3));
    w.polygon(QPolygon({QPoint(1600, 100), QPoint(2900, 300), QPoint(2400, 1500), QPoint(1700, 1200)}));
    w.stretchDib(QRect(200, 1400, 900, 900), four);
    w.select(w.font(-300, "Arial", 700));
    w.textColour(qRgb(0, 0, 255));
    w.textOut(QPoint(1300, 1700), "Kes");
    return w.bytes();
}

} // namespace

class TestFaces : public QObject {
    Q_OBJECT

private slots:
    void goldenBitmap_data() {
        QTest::addColumn<QString>("source");
        // A frame's picture read only as far as the card shows it, as a card drawn without a window reads it.
        QTest::addColumn<bool>("framesByParts");
        const QString root = dataRoot();
        QVERIFY2(!root.isEmpty(), "tests/data not found");
        for (const QString& source : goldenCases(root, GoldenKinds)) {
            const QString name =
                QFileInfo(QFileInfo(source).path()).fileName() + "/" + QFileInfo(source).fileName();
            QTest::newRow(qPrintable(name)) << source << false;
            QTest::newRow(qPrintable(name + ", frame picture by parts")) << source << true;
        }
    }
    void goldenBitmap() {
        QFETCH(QString, source);
        QFETCH(bool, framesByParts);
        const auto kind = cardKindFromType(QFileInfo(QFileInfo(source).path()).fileName().toUpper());
        QVERIFY(kind);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        copyGoldenCase(source, dir.path());
        const CardValues values = readCardValues(CardFileReader(dir.filePath("card.kvr")), *kind);
        const QImage bitmap =
            facepainter::faceBitmap(faceOf(values, picturesOfCardIn(dir.path(), framesByParts)));
        QVERIFY(cardexport::writeBmp24(bitmap, dir.filePath("face.bmp")));
        if (readFile(dir.filePath("face.bmp")) != readFile(source + "/expected.bmp")) {
            bitmap.save(QDir::temp().filePath(QFileInfo(source).fileName() + "-face.png"));
            QFAIL("the face's bitmap differs from expected.bmp");
        }
    }

    // Drawn at any resolution, a counter sheet shows nothing the bitmap does not: the counters' fills and
    // their shared border lines meet at whole dots, with no seam of the paper between them.
    void noColourBeyondTheBitmaps_data() {
        QTest::addColumn<int>("dpi");
        for (int dpi : {150, 200, 300, 400, 600, 1025})
            QTest::addRow("%d dpi", dpi) << dpi;
    }
    void noColourBeyondTheBitmaps() {
        QFETCH(int, dpi);
        CardValues values(CardKind::Counter);
        values.set(keys::counter::BackgroundColour, colours::Black);
        const Face face = faceOf(values, FaceResources());
        const QImage bitmap = facepainter::faceBitmap(face);
        QSet<QRgb> colours;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                colours.insert(bitmap.pixel(x, y));
        QCOMPARE(colours, QSet<QRgb>{qRgb(0, 0, 0)});
        const QImage printed = facepainter::faceAtDpi(face, dpi);
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x)
                if (!colours.contains(printed.pixel(x, y)))
                    QFAIL(qPrintable(QStringLiteral("dot (%1,%2) is #%3, which the bitmap does not show")
                                         .arg(x)
                                         .arg(y)
                                         .arg(printed.pixel(x, y) & 0xFFFFFF, 6, 16, QLatin1Char('0'))));
    }

    // An alternate ending's picture frame keeps its border line: a picture at its place (0,0) starts inside
    // the line, and dragged up and left over it, covers it.
    void pictureInsideTheFrameBorder_data() {
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("top");
        QTest::addColumn<QPoint>("line");    // a dot of the frame's border line
        QTest::addColumn<QRgb>("lineShows"); // what shows there
        QTest::newRow("at its place") << " 0"
                                      << " 0" << QPoint(18, 18) << qRgb(0, 0, 0);
        QTest::newRow("dragged over the line") << "-15"
                                               << "-15" << QPoint(18, 18) << qRgb(255, 0, 0);
    }
    void pictureInsideTheFrameBorder() {
        QFETCH(QString, left);
        QFETCH(QString, top);
        QFETCH(QPoint, line);
        QFETCH(QRgb, lineShows);
        CardValues values(CardKind::AlternateEnding);
        values.set(keys::Picture, QStringLiteral("red.bmp"));
        values.set(keys::Border, true);
        values.set(keys::Back, QStringLiteral(" 0"));
        values.set(keys::Left, readReal(left));
        values.set(keys::Top, readReal(top));
        QImage red(20, 20, QImage::Format_RGB32);
        red.fill(Qt::red);
        FaceResources pictures;
        pictures.picture = [red](const QString&, QSize) { return red; };
        const QImage bitmap = facepainter::faceBitmap(faceOf(values, pictures));
        QCOMPARE(bitmap.size(), QSize(254, 300));
        QCOMPARE(bitmap.pixel(line) & 0xFFFFFF, lineShows & 0xFFFFFF);
        QCOMPARE(bitmap.pixel(19, 19) & 0xFFFFFF, 0xFF0000u);
    }

    // A metafile in a picture frame, drawn without a window, is drawn only as far as the card shows it (the
    // part the frame shows, or the rows a stretched picture samples) and at print resolution again from its
    // records: it is never read whole, and the card is the same as with the picture read whole.
    void aFrameMetafileIsDrawnByParts_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<bool>("fit");
        QTest::addColumn<int>("dpi"); // 0: the bitmap
        const QList<std::pair<CardKind, const char*>> kinds = {
            {CardKind::Adventure, "adventure"},
            {CardKind::Character, "character"},
            {CardKind::PlayingPiece, "playing piece"},
            {CardKind::AlternateEnding, "alternate ending"}};
        for (const auto& [kind, name] : kinds)
            for (const bool fit : {false, true})
                for (const int dpi : {0, 300})
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3")
                                                 .arg(QLatin1String(name), fit ? "stretched" : "dragged",
                                                      dpi ? QStringLiteral("%1 dpi").arg(dpi) : "bitmap")))
                        << kind << fit << dpi;
    }
    void aFrameMetafileIsDrawnByParts() {
        QFETCH(CardKind, kind);
        QFETCH(bool, fit);
        QFETCH(int, dpi);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        writeFile(dir.filePath("frame.wmf"), frameMetafile());
        CardValues values(kind);
        values.set(keys::Picture, QStringLiteral("frame.wmf"));
        values.set(keys::SizeToFit, fit);
        values.set(keys::Left, -300.0);
        values.set(keys::Top, -165.0);
        if (kind == CardKind::Adventure) {
            values.set(keys::PictureVisible, true);
            values.set(keys::Resize, 2640.0); // the frame made larger
        }
        if (kind == CardKind::Character)
            values.set(keys::Resize, 1500.0);
        const auto draw = [&](const CardValues& v, const FaceResources& pictures) {
            const Face face = faceOf(v, pictures);
            return dpi ? facepainter::faceAtDpi(face, dpi) : facepainter::faceBitmap(face);
        };
        const QImage whole = draw(values, picturesOfCardIn(dir.path()));
        CardValues none = values;
        none.set(keys::Picture, QString());
        QVERIFY(draw(none, picturesOfCardIn(dir.path())) != whole); // the picture shows
        FaceResources byParts = picturesOfCardIn(dir.path(), true);
        bool readWhole = false;
        byParts.picture = [&readWhole, read = byParts.picture](const QString& stored, QSize part) {
            if (stored.endsWith(QLatin1String(".wmf")) && !part.isValid())
                readWhole = true;
            return read(stored, part);
        };
        const QImage drawn = draw(values, byParts);
        QVERIFY2(!readWhole, "the metafile was read whole");
        if (drawn != whole) {
            drawn.save(QDir::temp().filePath("frame-metafile-by-parts.png"));
            whole.save(QDir::temp().filePath("frame-metafile-whole.png"));
            QFAIL("the card differs from the card with its picture read whole");
        }
    }

    // A frame's picture read by parts whose part cannot be read when the face is drawn (the file changed
    // since, say) is missing from the drawing, and the face says so.
    void aPartThatCannotBeRead_data() {
        QTest::addColumn<bool>("readable");
        QTest::addColumn<QRgb>("frameShows"); // at the frame's top-left inside
        QTest::newRow("read") << true << qRgb(255, 0, 0);
        QTest::newRow("not read") << false << qRgb(255, 255, 255);
    }
    void aPartThatCannotBeRead() {
        QFETCH(bool, readable);
        QFETCH(QRgb, frameShows);
        CardValues values(CardKind::PlayingPiece);
        values.set(keys::Picture, QStringLiteral("picture.png"));
        values.set(keys::BackColour, colours::White);
        FaceResources pictures;
        pictures.pictureByParts = [readable](const QString&) {
            return std::optional<PictureParts>(PictureParts{QSize(400, 400),
                                                            [readable](const PictureRequest& request) {
                                                                QImage part(request.part.size(),
                                                                            QImage::Format_RGB32);
                                                                part.fill(Qt::red);
                                                                return readable ? part : QImage();
                                                            },
                                                            {},
                                                            {},
                                                            false});
        };
        const Face face = faceOf(values, pictures);
        const QImage bitmap = facepainter::faceBitmap(face);
        QCOMPARE(face.lackedAPart(), !readable);
        QCOMPARE(bitmap.pixel(9, 24) & 0xFFFFFF, frameShows & 0xFFFFFF);
    }
};

QTEST_MAIN(TestFaces)
#include "tst_faces.moc"
