// The controls the windows are composed of: twips placement, image sizing, label layout and painting, the
// persistent drawing surface, grabbing and mouse reports.
#include "controls/controls.h"
#include "core/platform/drawing/fonts.h"

#include <QFontMetrics>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace kvr;

namespace {

// RGB32 is also the format the tests below expect of surfaces and grabs.
QImage solid(int w, int h, QColor c) {
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(c);
    return img;
}

} // namespace

// Qt Test runs the private slots as tests; a slot ending in _data supplies the rows for its
// namesake. Each test builds its own controls, so none depends on what another left behind.
class TestControls : public QObject {
    Q_OBJECT

private slots:
    void twipsPlacement_data();
    void twipsPlacement();
    void scaleChangeReplacesChildren();
    void imageSizesToPictureUnlessStretched();
    void labelAutoSizeKeepsAnchoredEdge_data();
    void labelAutoSizeKeepsAnchoredEdge();
    void labelEmptyCaptionIsOneLine();
    void labelWordWrapGrowsHeight();
    void labelMnemonics();
    void surfacePersistsAndClears();
    void grabShowsChildrenAsDisplayed();
    void mouseReportsInContainerUnits();
    void labelClickThenDoubleClick();
};

// Pixels are units / 15 rounded to the nearest, plus the border: 22 / 15 = 1.47 gives 1, 23 / 15 =
// 1.53 gives 2, -747.5 / 15 = -49.83 gives -50, and 120 inside a sunken border gives 8 + 2 = 10.
void TestControls::twipsPlacement_data() {
    QTest::addColumn<double>("units");
    QTest::addColumn<int>("border");
    QTest::addColumn<int>("pixels");
    QTest::newRow("0") << 0.0 << 0 << 0;
    QTest::newRow("22 twips rounds down") << 22.0 << 0 << 1;
    QTest::newRow("23 twips rounds up") << 23.0 << 0 << 2;
    QTest::newRow("120 twips") << 120.0 << 0 << 8;
    QTest::newRow("negative -747.5") << -747.5 << 0 << -50;
    QTest::newRow("inside a flat border") << 120.0 << 1 << 9;
    QTest::newRow("inside a sunken border") << 120.0 << 2 << 10;
}

void TestControls::twipsPlacement() {
    QFETCH(double, units);
    QFETCH(int, border);
    QFETCH(int, pixels);
    PictureBox box;
    box.setGeometry(0, 0, 200, 200);
    box.setBorder(border == 0   ? PictureBox::Border::None
                  : border == 1 ? PictureBox::Border::Flat
                                : PictureBox::Border::Sunken);
    box.setScaleMode(ScaleMode::Twips);
    // Declared after its container, so it is destroyed first; the other way round the box would
    // delete a child that lives on the stack. The tests below keep the same order.
    Shape s(&box);
    s.setGeometry(units, units, 2010, 1505);
    // The position is kept in units and not read back from the rounded pixels, so 22 stays 22
    // although it is drawn at pixel 1.
    QCOMPARE(s.left(), units);
    QCOMPARE(s.unitsPerPixel(), TwipsPerPixel);
    QCOMPARE(s.geometry(), QRect(pixels, pixels, 134, 100)); // 1505 / 15 = 100.33
    // The border is taken off both sides: with a sunken one, 200 - 4 = 196 pixels, or 2940 twips.
    QCOMPARE(box.scaleWidth(), (200.0 - 2 * border) * TwipsPerPixel);
}

// A new scale mode keeps the numbers of a child and reads them in the new unit: 30, 45, 60, 75
// were pixels and become twips, so 2, 3, 4, 5 pixels. A border then shifts the child by its width
// without changing its size.
void TestControls::scaleChangeReplacesChildren() {
    PictureBox box;
    box.setGeometry(0, 0, 100, 100);
    Shape s(&box);
    s.setGeometry(30, 45, 60, 75);
    QCOMPARE(s.geometry(), QRect(30, 45, 60, 75));
    box.setScaleMode(ScaleMode::Twips);
    QCOMPARE(s.geometry(), QRect(2, 3, 4, 5));
    box.setBorder(PictureBox::Border::Flat);
    QCOMPARE(s.geometry(), QRect(3, 4, 4, 5));
}

void TestControls::imageSizesToPictureUnlessStretched() {
    PictureBox box;
    box.setGeometry(0, 0, 100, 100);
    box.setScaleMode(ScaleMode::Twips);
    ImageControl img(&box);
    img.setGeometry(150, 300, 2010, 1505);
    QImage picture(20, 10, QImage::Format_RGB32);
    picture.fill(Qt::red);
    // The painter is a temporary that ends with this statement, so the image is no longer being
    // painted on when it is handed over.
    QPainter(&picture).fillRect(10, 0, 10, 10, Qt::blue);

    img.setPicture(picture);
    // The picture's 20 x 10 pixels times 15 replace the 2010 x 1505 set before; the position
    // stays, 150 / 15 = 10 and 300 / 15 = 20.
    QCOMPARE(img.width(), 300.0);
    QCOMPARE(img.height(), 150.0);
    QCOMPARE(img.geometry(), QRect(10, 20, 20, 10));

    img.setStretch(true);
    // 600 x 300 twips are 40 x 20 pixels, twice the picture, so the colours must meet exactly
    // between columns 19 and 20. Smooth scaling would mix them there and fail the checks.
    img.resize(600, 300);
    QImage shown = grabWidget(&img);
    QCOMPARE(shown.size(), QSize(40, 20));
    QCOMPARE(QColor(shown.pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(19, 19)), QColor(Qt::red));
    QCOMPARE(QColor(shown.pixel(20, 0)), QColor(Qt::blue));
    QCOMPARE(QColor(shown.pixel(39, 19)), QColor(Qt::blue));

    // A new picture while stretched keeps the box.
    img.setPicture(solid(5, 5, Qt::green));
    QCOMPARE(img.width(), 600.0);
    // Stretch off: the picture's own size, top-left kept.
    img.move(-45, 30);
    img.setStretch(false);
    QCOMPARE(img.left(), -45.0);
    QCOMPARE(img.top(), 30.0);
    // The 5 x 5 picture set while stretched now counts: 5 * 15 = 75.
    QCOMPARE(img.width(), 75.0);
    QCOMPARE(img.height(), 75.0);
    // Clearing keeps the box as it is.
    img.clearPicture();
    QVERIFY(!img.hasPicture());
    QCOMPARE(img.width(), 75.0);
}

void TestControls::labelAutoSizeKeepsAnchoredEdge_data() {
    QTest::addColumn<int>("anchor");
    QTest::newRow("left") << int(Label::Align::Left);
    QTest::newRow("right") << int(Label::Align::Right);
    QTest::newRow("centre") << int(Label::Align::Center);
}

// With auto size on, the box follows the caption while the edge named by the anchor stays where
// setGeometry() put it.
void TestControls::labelAutoSizeKeepsAnchoredEdge() {
    QFETCH(int, anchor);
    const auto edge = Label::Align(anchor);
    PictureBox box;
    box.setGeometry(0, 0, 150, 254);
    box.setScaleMode(ScaleMode::Twips);
    Label label(&box);
    label.setLabelFont(makeFont("Arial", 8.25));
    label.setGeometry(1005, 90, 1140, 150); // left 1005, right 2145, centre 1575
    label.setAutoSizeAnchor(edge);
    label.setAutoSize(true);
    const QFontMetrics fm(label.labelFont());
    // Any one-line caption would do here: its height is the measure for the captions that follow.
    label.setCaption(QStringLiteral("X"));
    const double oneLine = label.height();
    QVERIFY(oneLine >= fm.height() * TwipsPerPixel);

    // Two captions in a row, so that the edge has to hold over repeated changes and not only after
    // the first.
    for (const QString& text : {QStringLiteral("AB"), QStringLiteral("A MUCH LONGER TYPE NAME")}) {
        label.setCaption(text);
        // The huge rectangle keeps the text from being wrapped or cut, so this is its natural
        // width in pixels.
        const int textPx = fm.boundingRect(QRect(0, 0, 10000, 10000), Qt::TextShowMnemonic, text).width();
        QCOMPARE(label.width(), textPx * TwipsPerPixel);
        QCOMPARE(label.height(), oneLine);
        if (edge == Label::Align::Left)
            QCOMPARE(label.left(), 1005.0);
        else if (edge == Label::Align::Right)
            QCOMPARE(label.left() + label.width(), 2145.0);
        else
            QCOMPARE(label.left() + label.width() / 2, 1575.0);
    }
    // The right edge falls on a whole pixel, 2145 / 15 = 143. QRect::right() is the last column
    // inside, hence the + 1.
    if (edge == Label::Align::Right)
        QCOMPARE(label.geometry().right() + 1, 143);

    // Two lines by CR LF: twice the height, no wrap needed.
    label.setCaption(QStringLiteral("LEFT\r\nTYPE"));
    // Measured with LF alone, so the CR in the caption must add neither width nor a line.
    const QRect twoLines = fm.boundingRect(QRect(0, 0, 10000, 10000), 0, QStringLiteral("LEFT\nTYPE"));
    QVERIFY(twoLines.height() * TwipsPerPixel >= 2 * fm.height() * TwipsPerPixel);
    QCOMPARE(label.height(), twoLines.height() * TwipsPerPixel);
    QCOMPARE(label.width(), twoLines.width() * TwipsPerPixel);
}

// An empty caption shrinks the box to no width but keeps the height of a line, and the left edge
// does not move.
void TestControls::labelEmptyCaptionIsOneLine() {
    Label label;
    label.setLabelFont(makeFont("Arial", 8.25));
    label.setGeometry(10, 10, 100, 100);
    label.setAutoSize(true);
    label.setCaption(QStringLiteral("X"));
    const double oneLine = label.height();
    label.setCaption(QString());
    QCOMPARE(label.height(), oneLine);
    QCOMPARE(label.width(), 0.0);
    QCOMPARE(label.left(), 10.0);
    // With word wrap, auto size governs the height only, so a width set by hand stays even without
    // text.
    label.setWordWrap(true);
    label.setWidth(80);
    QCOMPARE(label.width(), 80.0);
    QCOMPARE(label.height(), oneLine);
}

void TestControls::labelWordWrapGrowsHeight() {
    Label label;
    label.setLabelFont(makeFont("Arial", 14, true));
    label.setGeometry(11, 0, 213, 10);
    label.setWordWrap(true);
    label.setAutoSize(true);
    // This caption has to fit into the width of 213, since its height serves as the one-line
    // measure below.
    label.setCaption(QStringLiteral("CARDBACK"));
    const double oneLine = label.height();
    QVERIFY(oneLine >= QFontMetrics(label.labelFont()).height());
    label.setCaption(QString());
    QCOMPARE(label.height(), oneLine);
    label.setCaption(QStringLiteral("A TITLE THAT IS MUCH TOO LONG FOR ONE LINE OF THE CARD"));
    QCOMPARE(label.width(), 213.0);
    QVERIFY2(label.height() >= 2 * oneLine, qPrintable(QString::number(label.height())));
    // Not autosized: the box stays, the text is wrapped and clipped inside it.
    label.setAutoSize(false);
    // Far too low for the wrapped text; with auto size still on, the height would grow again.
    label.resize(213, 10);
    QCOMPARE(label.height(), 10.0);
}

void TestControls::labelMnemonics() {
    // Renders into a fixed box on a white ground, so two images differ only through the text and
    // its mnemonic setting.
    auto render = [](const QString& text, bool mnemonic) {
        Label label;
        label.setLabelFont(makeFont("Arial", 12));
        label.setBackColor(colours::White);
        label.setGeometry(0, 0, 80, 24);
        label.setUseMnemonic(mnemonic);
        label.setCaption(text);
        return grabWidget(&label);
    };
    // "&&" with mnemonics is one "&", as a single "&" shown as written.
    QCOMPARE(render("R&&D", true), render("R&D", false));
    // "&A" underlines the A with mnemonics and shows "&A" without; neither is the plain "A".
    const QImage on = render("&A", true);
    const QImage off = render("&A", false);
    const QImage plain = render("A", false);
    // All three pairs are compared: a missing underline would make the first image equal the plain
    // one, and a swallowed "&" would do so for the second.
    QVERIFY(on != off);
    QVERIFY(on != plain);
    QVERIFY(off != plain);
}

void TestControls::surfacePersistsAndClears() {
    PictureBox box;
    box.setBorder(PictureBox::Border::Flat);
    box.setGeometry(0, 0, 22, 12);
    box.setPicture(solid(4, 4, Qt::red));
    box.setAutoRedraw(true);
    // The surface covers the inner area only: 22 x 12 less one border pixel on each side.
    QCOMPARE(box.surface().size(), QSize(20, 10));
    QCOMPARE(box.surface().format(), QImage::Format_RGB32);
    QCOMPARE(QColor(box.surface().pixel(0, 0)), QColor(Qt::red));
    QCOMPARE(QColor(box.surface().pixel(10, 5)), QColor(Qt::white));

    // Writing straight into the image tells the widget nothing, so refresh() has to follow before
    // the result is looked at.
    box.surface().setPixel(15, 8, qRgb(0, 255, 0));
    box.refresh();
    // Surface pixel (15, 8) shows at (16, 9), one further each way for the border.
    QCOMPARE(QColor(grabWidget(&box).pixel(16, 9)), QColor(Qt::green));
    QCOMPARE(QColor(grabWidget(&box).pixel(0, 0)), QColor(Qt::black)); // the flat border

    // Growing keeps the drawing at the top-left and fills the new part with the back colour.
    box.resize(32, 22);
    QCOMPARE(box.surface().size(), QSize(30, 20));
    QCOMPARE(QColor(box.surface().pixel(15, 8)), QColor(Qt::green));
    QCOMPARE(QColor(box.surface().pixel(25, 15)), QColor(Qt::white));

    // Clearing removes what was drawn but puts the picture back: (3, 3) lies inside its 4 x 4
    // pixels, (15, 8) outside.
    box.cls();
    QCOMPARE(QColor(box.surface().pixel(15, 8)), QColor(Qt::white));
    QCOMPARE(QColor(box.surface().pixel(3, 3)), QColor(Qt::red));

    // The green pixel is set anew before each change, to show that a new back colour, and below a
    // new picture, also discards the drawing.
    box.surface().setPixel(15, 8, qRgb(0, 255, 0));
    box.setBackColor(rgb(0, 0, 255));
    QCOMPARE(QColor(box.surface().pixel(15, 8)), QColor(Qt::blue));
    QCOMPARE(QColor(box.surface().pixel(0, 0)), QColor(Qt::red));

    box.surface().setPixel(15, 8, qRgb(0, 255, 0));
    box.setPicture(solid(2, 2, Qt::yellow));
    QCOMPARE(QColor(box.surface().pixel(15, 8)), QColor(Qt::blue));
    QCOMPARE(QColor(box.surface().pixel(1, 1)), QColor(Qt::yellow));
    // Red under the old 4 x 4 picture, but outside the new 2 x 2 one, so nothing of the old
    // picture may remain.
    QCOMPARE(QColor(box.surface().pixel(3, 3)), QColor(Qt::blue));
}

void TestControls::grabShowsChildrenAsDisplayed() {
    PictureBox box;
    box.setBorder(PictureBox::Border::Flat);
    box.setGeometry(0, 0, 40, 30);
    ImageControl img(&box);
    img.move(10, 10);
    QImage picture(6, 5, QImage::Format_RGB32);
    // Gives each pixel its own colour, so a shift by a single row or column shows up; the largest
    // values, 40 * 5 and 50 * 4, stay within 255.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 6; ++x)
            picture.setPixel(x, y, qRgb(40 * x, 50 * y, 7));
    img.setPicture(picture);
    Shape outline(&box);
    // Fills the inner area exactly, 40 - 2 by 30 - 2, so its line begins at (1, 1) in the grab.
    outline.setGeometry(0, 0, 38, 28);
    outline.setBorderColor(colours::Grey);

    const QImage all = grabWidget(&box);
    QCOMPARE(all.size(), QSize(40, 30));
    QCOMPARE(all.format(), QImage::Format_RGB32);
    // The image sits at (10, 10) inside a border of one pixel, hence (11, 11). Grabbed alone or
    // with its container, it must give the same pixels.
    QCOMPARE(all.copy(11, 11, 6, 5), grabWidget(&img));
    QCOMPARE(all.copy(11, 11, 6, 5), picture);
    QCOMPARE(QColor(all.pixel(1, 1)), QColor(128, 128, 128));
    QCOMPARE(QColor(all.pixel(20, 20)), QColor(Qt::white));

    // Hidden children drop out of the grab and leave the back colour, while the box's own border
    // remains.
    img.hide();
    outline.hide();
    const QImage without = grabWidget(&box);
    QCOMPARE(QColor(without.pixel(12, 12)), QColor(Qt::white));
    QCOMPARE(QColor(without.pixel(1, 1)), QColor(Qt::white));
    QCOMPARE(QColor(without.pixel(0, 0)), QColor(Qt::black));
}

void TestControls::mouseReportsInContainerUnits() {
    PictureBox box;
    box.setGeometry(0, 0, 100, 100);
    box.setScaleMode(ScaleMode::Twips);
    ImageControl img(&box);
    img.move(150, 300);
    img.setPicture(solid(20, 20, Qt::red));

    // The spies record only what is emitted after they are made, so they come before the first
    // event.
    QSignalSpy down(&img, &ImageControl::mouseDown);
    QSignalSpy moved(&img, &ImageControl::mouseMove);
    QSignalSpy up(&img, &ImageControl::mouseUp);
    QSignalSpy clicked(&img, &ImageControl::clicked);
    QTest::mousePress(&img, Qt::LeftButton, Qt::ShiftModifier, QPoint(3, 4));
    QCOMPARE(down.count(), 1);
    // The arguments are button, modifiers, x and y. The position counts from the image's own
    // corner but in the container's twips: 3 * 15 = 45 and 4 * 15 = 60.
    QCOMPARE(down[0], (QVariantList{1, 1, 45.0, 60.0}));
    QTest::mouseMove(&img, QPoint(8, 9));
    QCOMPARE(moved.count(), 1);
    QCOMPARE(moved[0], (QVariantList{1, 0, 120.0, 135.0}));
    QTest::mousePress(&img, Qt::RightButton, Qt::ControlModifier, QPoint(8, 9));
    // The right button and Ctrl are both reported as 2, where the left button and Shift were 1.
    QCOMPARE(down[1], (QVariantList{2, 2, 120.0, 135.0}));
    QTest::mouseMove(&img, QPoint(9, 9));
    // A move reports the held buttons added together, 1 + 2, where a press names just the one
    // pressed.
    QCOMPARE(moved[1].at(0).toInt(), 3); // both buttons held
    QTest::mouseRelease(&img, Qt::RightButton, {}, QPoint(9, 9));
    QTest::mouseRelease(&img, Qt::LeftButton, {}, QPoint(9, 9));
    QCOMPARE(up.count(), 2);
    // The left button was let go last, and its release still names it. Two releases make only one
    // click.
    QCOMPARE(up[1], (QVariantList{1, 0, 135.0, 135.0}));
    QCOMPARE(clicked.count(), 1);

    // The box reports in its own units, from its inner area.
    box.setBorder(PictureBox::Border::Flat);
    QSignalSpy boxDown(&box, &PictureBox::mouseDown);
    QTest::mousePress(&box, Qt::RightButton, {}, QPoint(51, 61));
    QCOMPARE(boxDown.count(), 1);
    // The border pixel is taken off before scaling: (51 - 1) * 15 = 750 and (61 - 1) * 15 = 900.
    QCOMPARE(boxDown[0], (QVariantList{2, 0, 750.0, 900.0}));
    QTest::mouseRelease(&box, Qt::RightButton, {}, QPoint(51, 61));
}

void TestControls::labelClickThenDoubleClick() {
    Label label;
    label.setGeometry(0, 0, 50, 20);
    QSignalSpy clicked(&label, &Label::clicked);
    QSignalSpy doubled(&label, &Label::doubleClicked);
    // The event sequence of a double click: press, release, press, double click, release.
    QTest::mouseClick(&label, Qt::LeftButton);
    QTest::mousePress(&label, Qt::LeftButton);
    QTest::mouseDClick(&label, Qt::LeftButton);
    QTest::mouseRelease(&label, Qt::LeftButton);
    // The click comes from the first press and release; the release that ends the double click
    // must not add another.
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(doubled.count(), 1);
    // A release outside the label is no click.
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(5, 5));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(80, 5));
    QCOMPARE(clicked.count(), 1);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source and not in a header.
QTEST_MAIN(TestControls)
#include "tst_controls.moc"
