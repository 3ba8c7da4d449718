// Colour values of card files and the fonts by pixel size.
#include "core/platform/drawing/colour.h"
#include "core/platform/drawing/fonts.h"

#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QTest>

using namespace kvr;

// Checks how a card file's colour numbers turn into Qt colours, and how point sizes and face names
// turn into fonts. Each test slot runs once per row of the slot with the same name plus _data and
// fetches its values by column name, so a renamed column has to change in both. System colours are
// checked one way only, ordinary colours there and back. The font tests need a GUI application and
// the Liberation and DejaVu fonts installed, since they ask which family was really matched.
class TestColour : public QObject {
    Q_OBJECT
private slots:
    void systemColours_data();
    void systemColours();
    void ordinaryColours_data();
    void ordinaryColours();
    void pixelSizes_data();
    void pixelSizes();
    void substitutions_data();
    void substitutions();
};

void TestColour::systemColours_data() {
    QTest::addColumn<quint32>("value");
    QTest::addColumn<QRgb>("rgb");
    // The top bit marks a system colour and the low byte is its index, so 0x80000005 is entry 5,
    // white.
    QTest::newRow("window background") << 0x80000005u << qRgb(255, 255, 255);
    QTest::newRow("window text") << 0x80000008u << qRgb(0, 0, 0);
    QTest::newRow("button face") << 0x8000000Fu << qRgb(192, 192, 192);
    QTest::newRow("button shadow") << 0x80000010u << qRgb(128, 128, 128);
    QTest::newRow("highlight") << 0x8000000Du << qRgb(0, 0, 128);
    QTest::newRow("button text") << 0x80000012u << qRgb(0, 0, 0);
    QTest::newRow("tool-tip background") << 0x80000018u << qRgb(255, 255, 225);
    // An index without an entry gives black instead of an error, and so does -1, which has every
    // bit set.
    QTest::newRow("unknown index") << 0x80000019u << qRgb(0, 0, 0);
    QTest::newRow("cancelled colour dialog (-1)") << 0xFFFFFFFFu << qRgb(0, 0, 0);
}

void TestColour::systemColours() {
    QFETCH(quint32, value);
    QFETCH(QRgb, rgb);
    const auto c = static_cast<Colour>(value);
    QCOMPARE(toRgb(c), rgb);
    QCOMPARE(toQColor(c), QColor::fromRgb(rgb));
}

void TestColour::ordinaryColours_data() {
    QTest::addColumn<int>("value");
    QTest::addColumn<QRgb>("rgb");
    QTest::newRow("black") << int(colours::Black) << qRgb(0, 0, 0);
    QTest::newRow("white") << int(colours::White) << qRgb(255, 255, 255);
    // Red sits in the lowest byte, the reverse of QRgb: 0x00123456 has red 0x56, green 0x34 and
    // blue 0x12.
    QTest::newRow("red") << 0x000000FF << qRgb(255, 0, 0);
    QTest::newRow("green") << 0x0000FF00 << qRgb(0, 255, 0);
    QTest::newRow("blue") << 0x00FF0000 << qRgb(0, 0, 255);
    QTest::newRow("mixed") << 0x00123456 << qRgb(0x56, 0x34, 0x12);
    QTest::newRow("key colour") << rgb(224, 23, 223) << qRgb(224, 23, 223);
    QTest::newRow("light grey") << int(colours::LightGrey) << qRgb(192, 192, 192);
}

void TestColour::ordinaryColours() {
    QFETCH(int, value);
    QFETCH(QRgb, rgb);
    QCOMPARE(toRgb(value), rgb);
    QCOMPARE(toQColor(value).rgb(), rgb);
    // System values have no such round trip, since window text and button text are both black.
    QCOMPARE(fromRgb(rgb), value);
    QCOMPARE(fromQColor(QColor::fromRgb(rgb)), value);
    QCOMPARE(fromQColor(QColor(qRed(rgb), qGreen(rgb), qBlue(rgb), 10)), value); // alpha dropped
}

void TestColour::pixelSizes_data() {
    QTest::addColumn<double>("points");
    QTest::addColumn<int>("pixels");
    // Pixels are points times 96/72, rounded: 3.75 gives 5, and 14 gives 18.67 and so 19.
    QTest::newRow("3.75") << 3.75 << 5;
    QTest::newRow("5.25") << 5.25 << 7;
    QTest::newRow("6") << 6.0 << 8;
    QTest::newRow("6.75") << 6.75 << 9;
    QTest::newRow("8.25") << 8.25 << 11;
    QTest::newRow("14") << 14.0 << 19;
    // 7.875 points are exactly 10.5 pixels; rounding half to even would give 10.
    QTest::newRow("half rounds up") << 7.875 << 11;
    QTest::newRow("36") << 36.0 << 48;
    // The result is held to at least 1, as QFont does not accept a pixel size of 0.
    QTest::newRow("zero") << 0.0 << 1;
}

void TestColour::pixelSizes() {
    QFETCH(double, points);
    QFETCH(int, pixels);
    QCOMPARE(pointsToPixels(points), pixels);
    const QFont f = makeFont("Arial", points, true);
    QCOMPARE(f.pixelSize(), pixels);
    QVERIFY(f.bold());
    QVERIFY(!makeFont("Arial", points).bold());
}

void TestColour::substitutions_data() {
    QTest::addColumn<QString>("face");
    QTest::addColumn<QString>("family");
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
    QTest::newRow("ARIAL") << "ARIAL"
                           << "Liberation Sans";
    QTest::newRow("arial") << "arial"
                           << "Liberation Sans";
    QTest::newRow("Small Fonts") << "Small Fonts"
                                 << "DejaVu Sans";
    QTest::newRow("SMALL FONTS") << "SMALL FONTS"
                                 << "DejaVu Sans";
    QTest::newRow("a real face stays") << "Liberation Serif"
                                       << "Liberation Serif";
}

void TestColour::substitutions() {
    QFETCH(QString, face);
    QFETCH(QString, family);
    const QFont f = makeFont(face, 6.75, true);
    // QFont::family() would only repeat the name asked for; QFontInfo tells which font is in use.
    const QFontInfo info(f);
    QCOMPARE(info.family(), family);
    // Liberation Serif passes through under its own name, so there is no substitute to look up.
    if (face.compare("Liberation Serif") != 0) {
        // Our own substitution, not a fallback that happens to agree (Qt keeps substitutes in lower case).
        QCOMPARE(QFont::substitute(face).toLower(), family.toLower());
    }
    QCOMPARE(info.pixelSize(), 9);
    QVERIFY(QFontMetrics(f).horizontalAdvance("CREATED  WITH  KVR 1.2") > 0);
}

QTEST_MAIN(TestColour)
#include "tst_colour.moc"
