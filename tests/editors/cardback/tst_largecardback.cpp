// The large card back editor: its window and defaults, the frame of its 26 pieces, tiling, "[ROTATE]" with
// the export sizes and the quarter turn, Clear, the card file it writes and reads (bad values included).
#include "common/editorharness.h"

#include "app/windows.h"
#include "core/platform/drawing/frameseeds.h"
#include "core/platform/pictures/resources.h"
#include "editors/cardback/frmlargecardback.h"
#include "shell/frmmenu.h"

#include <QFontInfo>
#include <QSet>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// Marks the pixels of bitmap 131 that are not part of the frame; the tests take any other colour
// in that bitmap as frame. qRgb sets the alpha byte to 255, so it has to be masked with 0xFFFFFF
// before it is compared with a result of rgbOf.
const QRgb KeyColour = qRgb(224, 23, 223);
// The size of the preview box and of an export with neither box ticked. The other export sizes
// follow from it: cut-out lines add one pixel on each side (302 by 256), and the quarter turn
// swaps width and height (254 by 300, or 256 by 302 with lines).
const QSize Preview(300, 254);

// The large card back editor in the harness.
struct LargeCardBack : EditorHarness<frmLargeCardBack> {
    LargeCardBack() : EditorHarness(CardKind::LargeCardBack) {}
};

// Drops the alpha byte, so that pixels of images in different formats compare equal and can be
// checked against plain literals such as 0x00A000u.
QRgb rgbOf(const QImage& image, int x, int y) {
    return image.pixel(x, y) & 0xFFFFFF;
}

// The preview box as it is exported: without its grey outline.
QImage previewOf(frmLargeCardBack* w) {
    // The outline is as large as the box itself, so a grab taken with it showing would carry its
    // grey. It has to be shown again afterwards, because the editor goes on being used after the
    // grab.
    w->Shape1->hide();
    const QImage image = grabWidget(w->picBorder);
    w->Shape1->show();
    return image;
}

// A picture in which every pixel has a colour of its own (so that any other turn or mirror shows).
QImage distinctPicture(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    for (int y = 0; y < size.height(); ++y)
        for (int x = 0; x < size.width(); ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 40 + (x / 256) * 100 + (y / 256) * 50));
    return image;
}

// Records where the progress box's cover is moved while it is shown.
class CoverWatch : public QObject {
public:
    // Records only what happens after its construction, so it has to exist before the export
    // starts. Qt drops the event filter by itself when the watch is destroyed.
    explicit CoverWatch(QWidget* cover) : m_cover(cover) { cover->installEventFilter(this); }
    // The cover's x positions, oldest first, one for each move seen while its box was visible.
    QList<int> shownAt;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // Qt delivers a move event to a visible widget after its geometry has changed, so x() is
        // already the new position. Asking whether the parent is visible keeps moves made in a
        // hidden box, such as a return to 0, out of the list.
        if (watched == m_cover && event->type() == QEvent::Move && m_cover->parentWidget()->isVisible())
            shownAt << m_cover->x();
        // Returning false lets the event go on to the cover, so watching does not change how it
        // behaves.
        return false;
    }

private:
    QWidget* m_cover;
};

} // namespace

// Each test builds its own harness and editor, so none depends on the order of the slots. Qt Test
// does not run a slot ending in _data as a test: it calls it to fill the table, then runs the test
// of the same name once for each row.
class TestLargeCardBack : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each test and after each data row, also when a check has failed and
    // the test returned early, so no open window is carried into the next one.
    void cleanup() { closeAllWindows(); }

    void windowAndDefaults();
    void menuEntryOpensTheEditor();
    void freshCardSavedAtOnce();
    void titleLayout();
    void eachFramePieceTakesTheBorderColour();
    void smallTextureIsTiledFromTheTopLeft_data();
    void smallTextureIsTiledFromTheTopLeft();
    void exportSizesInEveryOrderOfClicking_data();
    void exportSizesInEveryOrderOfClicking();
    void unrotatedExportIsThePreview();
    void rotatedExportIsThePreviewTurnedClockwise_data();
    void rotatedExportIsThePreviewTurnedClockwise();
    void aCardThatCannotBeCapturedIsNotExported_data();
    void aCardThatCannotBeCapturedIsNotExported();
    void saveAndExportFailuresAreReported();
    void clearUnchecksRotate();
    void roundTripOfEveryKey();
    void fileWithoutRotateOpensUnrotated();
    void anotherFontShowsInTheBoxAndOnThePreview();
    void badValuesInACardFile_data();
    void badValuesInACardFile();
    void everyKeyWithHostileValues_data();
    void everyKeyWithHostileValues();
};

void TestLargeCardBack::windowAndDefaults() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    QCOMPARE(w->windowTitle(), QString("KESTOVAR CARD CREATOR [LARGE CARD BACK]"));
    QCOMPARE(w->size(), QSize(600, 320));
    // The menu is hidden while the editor is open and has to be back once the editor is closed,
    // which the end of this test checks.
    QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isHidden());
    QCOMPARE(w->Picture1->geometry(), QRect(20, 32, 302, 256));
    QCOMPARE(w->picBorder->geometry(), QRect(16, 28, 300, 254));
    // The card area leaves a margin of 9 pixels on every side of the 300 by 254 box: 9 + 282 + 9 =
    // 300 and 9 + 236 + 9 = 254. The pixel positions in the rotation test rest on this.
    QCOMPARE(w->picCardBack->geometry(), QRect(9, 9, 282, 236));
    QCOMPARE(w->shpBorder->QWidget::size(), QSize(282, 236));
    QVERIFY(w->shpBorder->isHidden());
    QCOMPARE(w->Shape1->QWidget::size(), QSize(300, 254));
    QCOMPARE(w->lblCreatedWith[0]->geometry(), QRect(0, 245, 300, 6));
    QCOMPARE(w->lblCreatedWith[0]->caption(), QString("CREATED  WITH  KVR 1.2"));
    QCOMPARE(w->fraProperties->geometry(), QRect(340, 8, 253, 265));
    QCOMPARE(w->txtTitle->geometry(), QRect(104, 20, 141, 45));
    QCOMPARE(w->txtTitle->text(), QString("CARD BACK"));
    QCOMPARE(w->lblTitle->caption(), QString("CARD BACK"));
    QCOMPARE(w->txtFont->text(), QString("ARIAL"));
    QCOMPARE(w->cboFontSize->currentText(), QString("14"));
    // Valid indexes run from 0 to 22. A card file holds the index and not the point size: the
    // default 14 is written as 6.
    QCOMPARE(w->cboFontSize->count(), 23);
    QVERIFY(w->chkBold->isChecked());
    QCOMPARE(w->cmdBorderColor->pos(), QPoint(128, 212));
    QCOMPARE(w->fraRotate->geometry(), QRect(160, 176, 85, 81));
    QCOMPARE(w->chkRotate->text(), QString("[ROTATE]"));
    QCOMPARE(w->chkRotate->geometry(), QRect(4, 10, 73, 14));
    QVERIFY(!w->chkRotate->isChecked());
    QCOMPARE(w->lblLabel8->objectName(), QString("lblLabel(8)"));
    QCOMPARE(w->lblLabel8->caption(),
             QString("(SELECT IF YOU PLAN TO USE THIS CARD BACK IN THE ALTERNATE ENDING CARD CREATOR)"));
    QCOMPARE(w->lblLabel8->geometry(), QRect(4, 28, 77, 44));
    QCOMPARE(w->chkCut->geometry(), QRect(4, 244, 149, 17));
    QCOMPARE(w->cmdCreate->geometry(), QRect(167, 11, 82, 25));
    QCOMPARE(w->picStatusBack->geometry(), QRect(186, 144, 228, 36));
    QVERIFY(w->picStatusBack->isHidden());
    QCOMPARE(w->picMaster->surface(), resources::bitmap(131));
    QCOMPARE(w->picImage->size(), Preview);
    QCOMPARE(w->picCreate->size(), Preview);
    // The two work boxes lie beyond the window's right edge, where they hold pictures without
    // being seen.
    for (QWidget* box : {static_cast<QWidget*>(w->picMaster), static_cast<QWidget*>(w->picCreate)})
        QVERIFY(box->x() >= w->width());

    closeWindow(w);
    QVERIFY(!windows().existing<frmMenu>(WindowId::Menu)->isHidden());
}

void TestLargeCardBack::menuEntryOpensTheEditor() {
    LargeCardBack h;
    h.checkMenuEntryOpensTheEditor("imgLargeCardBack");
}

void TestLargeCardBack::freshCardSavedAtOnce() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    h.save(w, "new.kvr");
    // Compared byte for byte, so the order of the keys, the CRLF line ends and the space before
    // each number are all fixed. An unset picture is still written, as an empty value, and white
    // is 16777215, which is 0xFFFFFF.
    QCOMPARE(readFile(h.path("new.kvr")), QByteArray("[CARDPROPERTIES]\r\n"
                                                     "CARDTYPE=LARGECARDBACK\r\n"
                                                     "CARDTITLE=CARD BACK\r\n"
                                                     "CARDFONT=ARIAL\r\n"
                                                     "CARDFONTSIZE= 6\r\n"
                                                     "CARDFONTBOLD= 1\r\n"
                                                     "CARDPICTURE=\r\n"
                                                     "CARDBORDER= 0\r\n"
                                                     "CARDLINES= 0\r\n"
                                                     "CARDTEXTCOLOR= 0\r\n"
                                                     "CARDBGCOLOR= 16777215\r\n"
                                                     "CARDBORDERCOLOR= 0\r\n"
                                                     "CARDROTATE= 0\r\n"));
    QCOMPARE(h.messageTexts(), QStringList({"Your card has been saved!"}));
}

void TestLargeCardBack::titleLayout() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    // A short line, one long word with no place to break, and three lines: left edge and width
    // must stay the same for all of them, and only the height may vary.
    for (const QString& title : {QString("ONE"), QString(60, 'W'), QString("A\r\nB\r\nC")}) {
        w->txtTitle->setText(title);
        QCOMPARE(w->lblTitle->left(), 11.0);
        QCOMPARE(w->lblTitle->width(), 260.0);
        QVERIFY(w->lblTitle->height() > 0);
        // The label is centred in the card area's height of 236, in fractions of a pixel: a height
        // of 20 would put the top at 108, a height of 21 at 107.5.
        QCOMPARE(w->lblTitle->top(), (236 - w->lblTitle->height()) / 2);
    }
    // The loop has left its last title, the one of three lines, in the box, so this is the height
    // to compare a single line with.
    const double threeLines = w->lblTitle->height();
    w->txtTitle->setText("ONE");
    QVERIFY(w->lblTitle->height() < threeLines);
}

// Every piece of the frame takes the frame colour, through its own seed; no pixel outside the frame does.
void TestLargeCardBack::eachFramePieceTakesTheBorderColour() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    // The ground is made green before the frame is made red, so that a frame pixel left unfilled
    // and a fill that leaks over the ground both give a wrong colour in the comparison below.
    h.dialogs.queueColour(rgb(0, 160, 0));
    QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
    h.dialogs.queueColour(rgb(255, 0, 0));
    QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);
    QCOMPARE(w->picBorderColor->backColor(), rgb(255, 0, 0));

    const QImage art = resources::bitmap(131);
    const QImage card = w->picCardBack->surface();
    QCOMPARE(card.size(), art.size());
    int frame = 0;
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            // The built-in bitmap decides which pixels belong to the frame, and the card is then
            // compared with it at the same position, which needs both to have the same size.
            const bool onFrame = rgbOf(art, x, y) != (KeyColour & 0xFFFFFF);
            frame += onFrame;
            QCOMPARE(rgbOf(card, x, y), onFrame ? 0xFF0000u : 0x00A000u);
        }
    QVERIFY(frame > 0);

    // Piece by piece: each seed's piece of the built-in frame is wholly red.
    const QList<QPoint> seeds = resources::frameSeeds(131);
    QCOMPARE(seeds.size(), 26);
    // A working copy for a flood fill from each seed. Black means frame not reached yet, and a
    // visited pixel is set to qRgb(1, 1, 1), which no longer counts as black but looks nearly the
    // same.
    QImage pieces = art.convertToFormat(QImage::Format_RGB32);
    for (const QPoint& seed : seeds) {
        QCOMPARE(rgbOf(pieces, seed.x(), seed.y()), 0u); // not reached from an earlier seed
        std::vector<QPoint> stack{seed};
        // Marked when it goes on the stack and not when it is taken off, so no pixel is pushed
        // twice and size counts each pixel of the piece once.
        pieces.setPixel(seed, qRgb(1, 1, 1));
        int size = 0;
        while (!stack.empty()) {
            const QPoint q = stack.back();
            stack.pop_back();
            ++size;
            QVERIFY2(rgbOf(card, q.x(), q.y()) == 0xFF0000u,
                     qPrintable(QString("seed %1,%2").arg(seed.x()).arg(seed.y())));
            // Only the four direct neighbours count, so two pieces that touch at a corner remain
            // separate and each needs a seed of its own.
            for (const QPoint d : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)})
                if (pieces.rect().contains(q + d) && rgbOf(pieces, (q + d).x(), (q + d).y()) == 0) {
                    pieces.setPixel(q + d, qRgb(1, 1, 1));
                    stack.push_back(q + d);
                }
        }
        // A seed that lands on a stray speck instead of a real piece would fill only a few pixels
        // and fail here.
        QVERIFY(size > 20);
    }
    QCOMPARE(countColour(pieces, qRgb(0, 0, 0)), 0); // every piece was some seed's
}

void TestLargeCardBack::smallTextureIsTiledFromTheTopLeft_data() {
    QTest::addColumn<QSize>("tile");
    // The sizes go from a single pixel, through tiles that are cut off at the right and bottom
    // edges, to the exact card area and pictures larger than it. With 100x50, for example, 282
    // holds two whole tiles and 82 pixels of a third.
    QTest::newRow("1x1") << QSize(1, 1);
    QTest::newRow("7x5") << QSize(7, 5);
    QTest::newRow("100x50") << QSize(100, 50);
    QTest::newRow("282x236") << QSize(282, 236);
    QTest::newRow("1000x800") << QSize(1000, 800);
    QTest::newRow("8000x8000") << QSize(8000, 8000);
}

void TestLargeCardBack::smallTextureIsTiledFromTheTopLeft() {
    QFETCH(QSize, tile);
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    // A large picture is made of few colours, so that its file stays small.
    QImage picture = tile.width() > 1000 ? QImage(tile, QImage::Format_Indexed8) : distinctPicture(tile);
    // One byte for each pixel keeps the 8000 by 8000 picture at about 64 MB in memory, where a
    // 32-bit one would take four times as much.
    if (picture.format() == QImage::Format_Indexed8) {
        picture.setColorTable({qRgb(10, 20, 30), qRgb(200, 100, 50)});
        picture.fill(0);
        // Only the top-left 300 by 300 pixels get the chequered pattern. That is enough, since no
        // more than 282 by 236 of them can show on the card.
        for (int y = 0; y < 300; ++y)
            for (int x = 0; x < 300; ++x)
                picture.setPixel(x, y, (x + y) % 2);
    } else if (tile == QSize(1, 1)) {
        // Replaces the colour qRgb(0, 0, 40) that distinctPicture gives to its first pixel with
        // one in which all three channels differ and none is zero, so swapped or lost channels
        // show.
        picture.setPixel(0, 0, qRgb(30, 60, 90));
    }
    QVERIFY(picture.save(h.path("tile.png")));
    // Only the top-left part of a picture larger than the card area can show.
    const QImage expected = picture.copy(0, 0, qMin(tile.width(), 282), qMin(tile.height(), 236))
                                .convertToFormat(QImage::Format_RGB32);
    // Releases the source picture before the editor loads the file, so the largest one is not held
    // twice. What is needed for the comparison has already been copied into expected.
    picture = QImage();

    h.dialogs.queueFile(h.path("tile.png"));
    QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    QVERIFY2(h.dialogs.messages.isEmpty(), qPrintable(h.messageTexts().join(' ')));
    QCOMPARE(w->txtPicture->text(), h.path("tile.png"));
    QVERIFY(!w->picTexture->hasPicture()); // emptied after the tiling

    const QImage art = resources::bitmap(131);
    const QImage card = w->picCardBack->surface();
    for (int y = 0; y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x) {
            // Where the frame bitmap has the key colour the texture shows through, and its pixel
            // is found by wrapping the position: with a 7 by 5 tile, card pixel (10, 12) must
            // equal tile pixel (3, 2). For tiles larger than the card area the remainder is the
            // position itself, which stays inside the cropped copy.
            const QRgb want = rgbOf(art, x, y) == (KeyColour & 0xFFFFFF)
                                  ? expected.pixel(x % tile.width(), y % tile.height()) & 0xFFFFFF
                                  : 0u; // the black frame over it
            if (rgbOf(card, x, y) != want)
                QFAIL(qPrintable(QString("pixel %1,%2").arg(x).arg(y)));
        }
}

// Each click toggles its box, so only the final state of the two may decide the size, whatever the
// order. "RCRC" ends with both off and must come back to 300 by 254, with no pixel left over from
// the steps between.
void TestLargeCardBack::exportSizesInEveryOrderOfClicking_data() {
    QTest::addColumn<QString>("clicks"); // C: cut-out lines, R: rotate
    QTest::addColumn<QSize>("size");
    QTest::newRow("none") << "" << QSize(300, 254);
    QTest::newRow("lines") << "C" << QSize(302, 256);
    QTest::newRow("rotate") << "R" << QSize(254, 300);
    QTest::newRow("lines, rotate") << "CR" << QSize(256, 302);
    QTest::newRow("rotate, lines") << "RC" << QSize(256, 302);
    QTest::newRow("lines, rotate, rotate") << "CRR" << QSize(302, 256);
    QTest::newRow("rotate, lines, lines") << "RCC" << QSize(254, 300);
    QTest::newRow("rotate, lines, rotate, lines") << "RCRC" << QSize(300, 254);
}

void TestLargeCardBack::exportSizesInEveryOrderOfClicking() {
    QFETCH(QString, clicks);
    QFETCH(QSize, size);
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    // The point (70, 7) lies inside both check boxes, which are 149 by 17 and 73 by 14, so one
    // position serves for either.
    for (QChar c : clicks)
        QTest::mouseClick(c == 'C' ? w->chkCut : w->chkRotate, Qt::LeftButton, {}, QPoint(70, 7));
    // The target picture takes its new size at the click itself, before anything is exported; the
    // written file must then agree with it.
    QCOMPARE(w->picCreate->size(), size);
    const QImage image = h.create(w, "x.bmp");
    QCOMPARE(image.size(), size);
    QCOMPARE(greyAllRound(image), w->chkCut->isChecked());
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
    QCOMPARE(h.dialogs.fileDialogs.last().defaultExtension, QString("*.bmp"));
    QCOMPARE(h.messageTexts(), QStringList({"Your card has been created!"}));
    // The export must leave the window as it was: the outline visible again and the progress box
    // hidden.
    QVERIFY(!w->Shape1->isHidden());
    QVERIFY(w->picStatusBack->isHidden());
}

void TestLargeCardBack::unrotatedExportIsThePreview() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    h.dialogs.queueColour(rgb(20, 40, 200));
    QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
    w->chkBorder->setChecked(true);
    const QImage preview = previewOf(w);
    QCOMPARE(h.create(w, "plain.bmp"), preview);
    w->chkCut->setChecked(true);
    const QImage lined = h.create(w, "lined.bmp");
    // The cut-out lines surround the card and do not cover it, so the same preview must be found
    // one pixel in from the left and the top.
    QCOMPARE(lined.copy(1, 1, 300, 254), preview);
    QVERIFY(greyAllRound(lined));
}

void TestLargeCardBack::rotatedExportIsThePreviewTurnedClockwise_data() {
    QTest::addColumn<bool>("cut");
    QTest::newRow("without cut-out lines") << false;
    QTest::newRow("with cut-out lines") << true;
}

// The export is the preview turned clockwise: its left edge the export's top edge, its bottom row the
// export's first column; checked on a card area whose every pixel differs (the frame given the key colour
// draws nothing over the texture, so the corners differ too). The progress box's cover moves right while the
// preview turns.
void TestLargeCardBack::rotatedExportIsThePreviewTurnedClockwise() {
    QFETCH(bool, cut);
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    h.dialogs.queueColour(fromRgb(KeyColour));
    QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);
    QVERIFY(distinctPicture(QSize(282, 236)).save(h.path("distinct.bmp")));
    h.dialogs.queueFile(h.path("distinct.bmp"));
    QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    // Without a title no letters cover the texture, and each pixel of the card area keeps its own
    // colour.
    w->txtTitle->setText(QString());
    w->chkRotate->setChecked(true);
    w->chkCut->setChecked(cut);
    const QImage preview = previewOf(w);
    // The corner pixels of the card area inside the box: it starts at 9, and its last column and
    // row are 9 + 282 - 1 = 290 and 9 + 236 - 1 = 244.
    const QList<QPoint> corners = {{9, 9}, {290, 9}, {9, 244}, {290, 244}};
    QSet<QRgb> cornerColours;
    for (const QPoint& p : corners)
        cornerColours << preview.pixel(p);
    // The corner checks further down mean something only if the four colours differ. From
    // distinctPicture they are (0, 0, 40), (25, 0, 140), (0, 235, 40) and (25, 235, 140).
    QCOMPARE(cornerColours.size(), 4);

    CoverWatch watch(w->picStatus);
    const QImage image = h.create(w, "turned.bmp");
    // The cut-out line moves the whole card by one pixel right and down, so this is added to every
    // position read from the export.
    const int c = cut ? 1 : 0;
    QCOMPARE(image.size(), QSize(254 + 2 * c, 300 + 2 * c));
    // A clockwise quarter turn takes preview pixel (x, y) to (253 - y, x): (0, 0) goes to (253,
    // 0), the top right, and (0, 253) goes to (0, 0). Every preview pixel is checked, the plain
    // margin included.
    for (int y = 0; y < 254; ++y)
        for (int x = 0; x < 300; ++x)
            if (image.pixel(253 - y + c, x + c) != preview.pixel(x, y))
                QFAIL(qPrintable(QString("preview pixel %1,%2").arg(x).arg(y)));
    // The card's corners: top left to top right, top right to bottom right, and so on round.
    QCOMPARE(image.pixel(253 - 9 + c, 9 + c), preview.pixel(9, 9));
    QCOMPARE(image.pixel(253 - 9 + c, 290 + c), preview.pixel(290, 9));
    QCOMPARE(image.pixel(253 - 244 + c, 290 + c), preview.pixel(290, 244));
    QCOMPARE(image.pixel(253 - 244 + c, 9 + c), preview.pixel(9, 244));
    // By the edges: the preview's left edge is the export's top edge, its bottom row the first column.
    QCOMPARE(image.copy(c, c, 254, 1), preview.copy(0, 0, 1, 254).transformed(QTransform().rotate(90)));
    QCOMPARE(image.copy(c, c, 1, 300), preview.copy(0, 253, 300, 1).transformed(QTransform().rotate(90)));
    QCOMPARE(greyAllRound(image), cut);

    // The turn has to report its progress in at least 16 steps that never go back, ending near the
    // right end of the box, which is 228 pixels wide. Afterwards the box is hidden and the cover
    // is at 0 again, ready for the next export.
    QVERIFY(watch.shownAt.size() >= 16);
    for (int i = 1; i < watch.shownAt.size(); ++i)
        QVERIFY(watch.shownAt[i] >= watch.shownAt[i - 1]);
    QVERIFY(watch.shownAt.last() >= 220);
    QVERIFY(w->picStatusBack->isHidden());
    QCOMPARE(w->picStatus->left(), 0.0);

    // The turn itself, on a capture whose every pixel differs, margin included.
    const QImage capture = distinctPicture(Preview);
    // Writes straight into the captured picture and calls the turn alone, so no new grab replaces
    // it. This has to come after the export above, whose result has already been compared.
    w->picImage->surface() = capture;
    QVERIFY(w->NewRotate());
    const QImage turned = w->picCreate->surface();
    QCOMPARE(turned.copy(c, c, 254, 300), capture.transformed(QTransform().rotate(90)));
    QCOMPARE(greyAllRound(turned), cut);
}

void TestLargeCardBack::aCardThatCannotBeCapturedIsNotExported_data() {
    QTest::addColumn<bool>("rotate");
    QTest::newRow("landscape") << false;
    QTest::newRow("turned") << true;
}

// A preview that cannot be captured is reported: no blank or partial bitmap is written, nothing is asked.
void TestLargeCardBack::aCardThatCannotBeCapturedIsNotExported() {
    QFETCH(bool, rotate);
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    w->chkRotate->setChecked(rotate);
    // A box with no area leaves nothing to grab, which is how this test brings about the failed
    // capture.
    w->picBorder->resize(0, 0);
    // An answer is queued all the same, so an editor that did ask for a file name would get one
    // and go on to write the bitmap. The checks below would then find the file and the recorded
    // dialog.
    h.dialogs.queueFile(h.path("blank.bmp"));
    QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
    QVERIFY(!QFile::exists(h.path("blank.bmp")));
    QCOMPARE(h.dialogs.fileDialogs.size(), 0);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
    QVERIFY(h.dialogs.messages[0].text.contains("could not be captured"));
    // The outline has to come back on the failing path too, not only after a finished export.
    QVERIFY(!w->Shape1->isHidden());

    // The quarter turn itself refuses a missing capture.
    w->picImage->surface() = QImage();
    // With an empty capture the turn returns false and must not leave its progress box on the
    // screen.
    QVERIFY(!w->NewRotate());
    QVERIFY(w->picStatusBack->isHidden());
}

void TestLargeCardBack::saveAndExportFailuresAreReported() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    // With the box ticked, the failures are met by an export that includes the quarter turn.
    w->chkRotate->setChecked(true);
    h.checkSaveAndExportFailures(w, {w->Shape1});
}

void TestLargeCardBack::clearUnchecksRotate() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    writePicture(h.path("p.bmp"), QSize(20, 20), Qt::yellow);
    h.dialogs.queueFile(h.path("p.bmp"));
    QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    h.dialogs.queueFont("DejaVu Serif");
    QTest::mouseClick(w->cmdFont, Qt::LeftButton);
    w->cboFontSize->setCurrentIndex(10);
    w->chkCut->setChecked(true);
    w->chkRotate->setChecked(true);
    w->chkBold->setChecked(false);
    w->txtTitle->setText("MINE");
    // Both boxes are on at this point. That gives the later sizes their meaning: 302 by 256 once
    // only the turn is undone, and 300 by 254 once the lines are off as well.
    QCOMPARE(w->picCreate->size(), QSize(256, 302));

    // Answering No must leave everything as it is; the turn and the title stand for the rest here.
    h.clear(w, MsgResult::No);
    QCOMPARE(h.dialogs.messages.last().text, QString("Are you sure that you want to clear this card?"));
    QVERIFY(w->chkRotate->isChecked());
    QCOMPARE(w->txtTitle->text(), QString("MINE"));

    h.clear(w, MsgResult::Yes);
    QVERIFY(!w->chkRotate->isChecked());
    QCOMPARE(w->picCreate->size(), QSize(302, 256));
    QCOMPARE(w->txtTitle->text(), QString("CARD BACK"));
    QVERIFY(w->chkBold->isChecked());
    // Kept: the font, its size, the cut-out lines and the picture's path.
    QCOMPARE(w->txtFont->text(), QString("DejaVu Serif"));
    QCOMPARE(w->cboFontSize->currentIndex(), 10);
    QVERIFY(w->chkCut->isChecked());
    QCOMPARE(w->txtPicture->text(), h.path("p.bmp"));
    // The picture is gone from the card although its path stays in the box: (1, 1) is plain white
    // ground again, and (6, 30), a pixel of the frame, is black.
    QCOMPARE(rgbOf(w->picCardBack->surface(), 1, 1), 0xFFFFFFu);
    QCOMPARE(rgbOf(w->picCardBack->surface(), 6, 30), 0u);
    w->chkCut->setChecked(false);
    QCOMPARE(w->picCreate->size(), Preview);
}

// A card using every key, saved, opened in a fresh editor and saved again gives the same keys, and the two
// exports have the same pixels.
void TestLargeCardBack::roundTripOfEveryKey() {
    LargeCardBack h;
    frmLargeCardBack* w = h.fresh();
    h.dialogs.queueColour(rgb(0, 90, 200));
    QTest::mouseClick(w->cmdBackColor, Qt::LeftButton);
    writeTwoColourPicture(h.path("bg.bmp"), QSize(40, 30), QColor(10, 200, 30), QColor(250, 250, 200));
    h.dialogs.queueFile(h.path("bg.bmp"));
    QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    h.dialogs.queueFont("DejaVu Serif");
    QTest::mouseClick(w->cmdFont, Qt::LeftButton);
    w->txtTitle->setText("FIRST\r\nSECOND & THIRD");
    w->cboFontSize->setCurrentIndex(3);
    w->chkBold->setChecked(false);
    w->chkBorder->setChecked(true);
    w->chkCut->setChecked(true);
    w->chkRotate->setChecked(true);
    h.dialogs.queueColour(rgb(200, 0, 0));
    QTest::mouseClick(w->cmdTextColor, Qt::LeftButton);
    h.dialogs.queueColour(rgb(0, 0, 90));
    QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);

    const QStringList keys = h.keyLines(h.save(w, "design.kvr"));
    // In these lines the title's line break reads as a bar, numbers keep their leading space, and
    // a colour has its red in the lowest byte, so rgb(200, 0, 0) is 200.
    QCOMPARE(
        keys,
        QStringList({"CARDPROPERTIES/CARDTYPE=LARGECARDBACK", "CARDPROPERTIES/CARDTITLE=FIRST|SECOND & THIRD",
                     "CARDPROPERTIES/CARDFONT=DejaVu Serif", "CARDPROPERTIES/CARDFONTSIZE= 3",
                     "CARDPROPERTIES/CARDFONTBOLD= 0", "CARDPROPERTIES/CARDPICTURE=" + h.path("bg.bmp"),
                     "CARDPROPERTIES/CARDBORDER= 1", "CARDPROPERTIES/CARDLINES= 1",
                     "CARDPROPERTIES/CARDTEXTCOLOR= 200",
                     QString("CARDPROPERTIES/CARDBGCOLOR= %1").arg(rgb(0, 90, 200)),
                     QString("CARDPROPERTIES/CARDBORDERCOLOR= %1").arg(rgb(0, 0, 90)),
                     "CARDPROPERTIES/CARDROTATE= 1"}));
    const QImage exported = h.create(w, "before.bmp");
    QCOMPARE(exported.size(), QSize(256, 302));

    // Forgets the messages from saving and exporting, so that the check after opening sees only
    // what the opening itself reports.
    h.dialogs.clear();
    frmLargeCardBack* r = h.open(h.path("design.kvr"));
    QVERIFY(r);
    QVERIFY(h.dialogs.messages.isEmpty());
    QVERIFY(!r->loading());
    QVERIFY(r->chkRotate->isChecked());
    QCOMPARE(r->txtTitle->text(), QString("FIRST\r\nSECOND & THIRD"));
    QCOMPARE(r->txtFont->text(), QString("DejaVu Serif"));
    QCOMPARE(r->txtPicture->text(), h.path("bg.bmp"));
    QCOMPARE(r->picCreate->size(), QSize(256, 302));
    QCOMPARE(h.keyLines(h.save(r, "again.kvr")), keys);
    // Equal keys alone would not show that the opened card is drawn the same, so the exported
    // pixels are compared as well, with lines, turn and picture in use.
    QCOMPARE(h.create(r, "after.bmp"), exported);
}

void TestLargeCardBack::fileWithoutRotateOpensUnrotated() {
    LargeCardBack h;
    // The file has no CARDROTATE key at all, which must count as not rotated, while the CARDLINES
    // it does have still takes effect and gives 302 by 256.
    frmLargeCardBack* w = h.open(
        h.cardFile("plain.kvr", {{"CARDPROPERTIES/CARDTITLE", "PLAIN"}, {"CARDPROPERTIES/CARDLINES", " 1"}}));
    QVERIFY(w);
    QVERIFY(!w->chkRotate->isChecked());
    QCOMPARE(w->picCreate->size(), QSize(302, 256));
    QCOMPARE(h.create(w, "plain.bmp").size(), QSize(302, 256));
}

void TestLargeCardBack::anotherFontShowsInTheBoxAndOnThePreview() {
    LargeCardBack h;
    // The two files differ only in the font, so a difference between the previews can come from
    // nothing else.
    frmLargeCardBack* arial = h.open(h.cardFile("arial.kvr", {{"CARDPROPERTIES/CARDTITLE", "FONT"},
                                                              {"CARDPROPERTIES/CARDFONT", "ARIAL"},
                                                              {"CARDPROPERTIES/CARDBGCOLOR", " 16777215"},
                                                              {"CARDPROPERTIES/CARDFONTSIZE", " 12"}}));
    QVERIFY(arial);
    const QImage inArial = previewOf(arial);
    frmLargeCardBack* w = h.open(h.cardFile("serif.kvr", {{"CARDPROPERTIES/CARDTITLE", "FONT"},
                                                          {"CARDPROPERTIES/CARDFONT", "DejaVu Serif"},
                                                          {"CARDPROPERTIES/CARDBGCOLOR", " 16777215"},
                                                          {"CARDPROPERTIES/CARDFONTSIZE", " 12"}}));
    QVERIFY(w);
    QCOMPARE(w->txtFont->text(), QString("DejaVu Serif"));
    QCOMPARE(w->lblTitle->labelFont().family(), QString("DejaVu Serif"));
    // QFont::family gives the name asked for, while QFontInfo gives the font really used. This
    // line therefore needs DejaVu Serif to be installed and fails if another font was substituted.
    QCOMPARE(QFontInfo(w->lblTitle->labelFont()).family(), QString("DejaVu Serif"));
    QVERIFY(previewOf(w) != inArial);
}

void TestLargeCardBack::badValuesInACardFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // The check column names the control that badValuesInACardFile reads back. "<dir>" in a value
    // or an expected result stands for the harness folder, which is known only once the test runs.
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, const char* key, const QString& value, const char* check,
                  const QString& expected, const QString& message = QString()) {
        QTest::newRow(name) << QString(key) << value << QString(check) << expected << message;
    };
    const QString notFound = "The picture file for this card was not found!";
    // Only the number 1 ticks the box: neither 2 nor a word counts as yes.
    row("CARDROTATE 2", "CARDROTATE", " 2", "rotate", "0");
    row("CARDROTATE yes", "CARDROTATE", "yes", "rotate", "0");
    row("CARDROTATE 1", "CARDROTATE", " 1", "rotate", "1");
    // An index outside 0 to 22 falls back to the default 6, while 22, the last entry, is still
    // accepted.
    row("CARDFONTSIZE 99", "CARDFONTSIZE", "99", "size", "6");
    row("CARDFONTSIZE -3", "CARDFONTSIZE", "-3", "size", "6");
    row("CARDFONTSIZE 22", "CARDFONTSIZE", " 22", "size", "22");
    // The name of a font that is not installed is kept as it stands, but a name longer than 254
    // characters is cut to that length.
    row("CARDFONT missing font", "CARDFONT", "No Such Font At All", "font", "No Such Font At All");
    row("CARDFONT 300 characters", "CARDFONT", QString(300, 'F'), "font", QString(254, 'F'));
    row("CARDPICTURE missing file", "CARDPICTURE", "<dir>/nothing.bmp", "picture", "", notFound);
    row("CARDPICTURE folder", "CARDPICTURE", "<dir>", "picture", "", notFound);
    // The file claims 400 million pixels and has to be treated like a missing one, with the same
    // message and an empty path, whereas a picture of a single pixel is accepted.
    row("CARDPICTURE 20000x20000", "CARDPICTURE", "<dir>/huge.bmp", "picture", "", notFound);
    row("CARDPICTURE 1x1", "CARDPICTURE", "<dir>/one.bmp", "picture", "<dir>/one.bmp");
}

void TestLargeCardBack::badValuesInACardFile() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    LargeCardBack h;
    writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);
    writePicture(h.path("one.bmp"), QSize(1, 1), Qt::red);
    value.replace("<dir>", h.folder());
    expected.replace("<dir>", h.folder());
    frmLargeCardBack* w = h.open(
        h.cardFile("bad.kvr", {{"CARDPROPERTIES/CARDTITLE", "BAD"}, {"CARDPROPERTIES/" + key, value}}));
    QVERIFY(w);
    // Exactly the expected message, once, or none at all: every bad value other than a picture's
    // is put right without a word to the user.
    QCOMPARE(h.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    QString actual;
    if (check == "rotate") {
        actual = QString::number(int(w->chkRotate->isChecked()));
        QCOMPARE(w->picCreate->size(), actual == "1" ? QSize(254, 300) : Preview);
    } else if (check == "size") {
        actual = QString::number(w->cboFontSize->currentIndex());
    } else if (check == "font") {
        actual = w->txtFont->text();
        QCOMPARE(w->lblTitle->labelFont().family(), expected);
    } else if (check == "picture") {
        actual = w->txtPicture->text();
    }
    QCOMPARE(actual, expected);
    // Whatever value was read, the card must still be fit to export.
    QVERIFY(!h.create(w, "bad.bmp").isNull());
}

// Every key missing its value or holding a hostile one: the card opens with no other message than the
// picture's, and stays usable.
void TestLargeCardBack::everyKeyWithHostileValues_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Each of the 11 keys is given each of the 5 values, which makes 55 rows. The last value is a
    // run of 100000 digits, far longer than any text box or number can take.
    const QList<QPair<const char*, QString>> values = {
        {"empty", ""}, {"junk", "junk"}, {"1e308", "1e308"}, {"-1", "-1"}, {"100000", QString(100000, '7')}};
    for (const char* k :
         {"CARDTITLE", "CARDFONT", "CARDFONTSIZE", "CARDFONTBOLD", "CARDPICTURE", "CARDBORDER", "CARDLINES",
          "CARDTEXTCOLOR", "CARDBGCOLOR", "CARDBORDERCOLOR", "CARDROTATE"})
        for (const auto& [name, v] : values)
            QTest::newRow(qPrintable(QString(k) + " " + name)) << QString(k) << v;
}

void TestLargeCardBack::everyKeyWithHostileValues() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    LargeCardBack h;
    frmLargeCardBack* w = h.open(h.cardFile("hostile.kvr", {{"CARDPROPERTIES/" + key, value}}));
    QVERIFY(w);
    QVERIFY(!w->loading());
    for (const MessageRecord& m : h.dialogs.messages)
        QVERIFY2(m.text == "The picture file for this card was not found!", qPrintable(m.text));
    // Text boxes hold at most 254 characters, so the long value has to be cut and not kept whole.
    QVERIFY(w->txtTitle->text().size() <= 254);
    QVERIFY(w->txtFont->text().size() <= 254);
    h.dialogs.clear();
    // Saving writes the full set of 12 keys, CARDTYPE and the 11 tested ones, even though the file
    // that was opened held a single property.
    QCOMPARE(h.keyLines(h.save(w, "hostile-again.kvr")).size(), 12);
    const QImage image = h.create(w, "hostile.bmp");
    // Only the two landscape sizes are allowed. A hostile value may end up switching the cut-out
    // lines on, but none of them, -1 included, may turn the card.
    QVERIFY(image.size() == Preview || image.size() == QSize(302, 256));
}

// Supplies main with the application object that the widgets need. The moc file has to be included
// after it because the class with Q_OBJECT is defined in this source file and not in a header.
QTEST_MAIN(TestLargeCardBack)
#include "tst_largecardback.moc"
