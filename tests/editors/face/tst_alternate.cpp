// The alternate ending editor: its window and defaults, the title, front and back, the picture frame with
// its window border, the card file it writes and reads (bad values included), Clear, and the bitmap it
// exports.
#include "common/editorharness.h"

#include "app/windows.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/platform/pictures/resources.h"
#include "editors/common/cardpictureframe.h"
#include "editors/face/frmalternate.h"
#include "shell/frmmenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// Opaque grey as qRgb gives it, so it matches only pixels of exactly 128, 128, 128. The export
// test uses it to prove that a card without a back has no line drawn over its front.
const QRgb Grey = qRgb(128, 128, 128);
// One side of the card in pixels. The expected export sizes are built from it, and the pictures
// made for fronts and backs have this size so that they fill a side exactly.
const QSize SideSize(254, 300);

// QImage::copy takes a rectangle that reaches past the image and fills the outer part with zero
// pixels, so a wrong place makes the comparison fail instead of crashing the test.
QImage region(const QImage& image, QPoint at, QSize size) {
    return image.copy(QRect(at, size));
}

} // namespace

// The alternate ending editor in the harness.
struct Alternate : EditorHarness<frmAlternate> {
    // Fixes the card kind once, so that a test body starts with `Alternate h;` and needs no
    // arguments.
    Alternate() : EditorHarness(CardKind::AlternateEnding) {}
};

// Each test builds its own harness and works on an editor from h.fresh() or h.open(), so no test
// relies on what another one did. Slots ending in _data give the rows for the slot of the same
// name. item() looks a menu action up by its object name and gives null when there is none; its
// result is used unchecked, so renaming an action in the editor means changing the names here too.
class TestAlternate : public QObject {
    Q_OBJECT
    static QAction* item(frmAlternate* w, const char* name) { return w->findChild<QAction*>(name); }
    // setCurrentIndex alone does not emit activated, which Qt keeps for a choice made by the user,
    // so the signal is sent by hand. It also goes out when the index does not change, which lets a
    // test choose USER-DEFINED again while it is already selected.
    static void chooseBack(frmAlternate* w, int n) {
        w->cboBack->setCurrentIndex(n);
        emit w->cboBack->activated(n);
    }

private slots:
    // QtTest runs this after each test function and after each data row, also when a QCOMPARE has
    // failed and returned early. Windows left open by a failed test therefore do not reach the
    // next one.
    void cleanup() { closeAllWindows(); }

    void windowAndDefaults();
    void menuEntryOpensTheEditor();
    void freshCardSavedAtOnce();
    void titleAndItsColour();
    void borderSwitchesTheWindowBorder();
    void centerPictureByTheOuterSize();
    void frontChosenCancelledAndUnusable();
    void backListAndUserBack();
    void exportSizesAndPlaces_data();
    void exportSizesAndPlaces();
    void saveAndExportFailuresAreReported();
    void roundTripOfEveryKey();
    void userBackReopensWithoutADialog();
    void missingKeysGiveTheirRules();
    void badValuesInACardFile_data();
    void badValuesInACardFile();
    void everyKeyWithHostileValues_data();
    void everyKeyWithHostileValues();
    void clearAnsweredNoAndYes();
};

// Pins the untouched editor down to pixel positions, texts and menu states. Other tests build on
// these values: Clear has to bring many of them back, and the export sizes follow from the side
// size checked here.
void TestAlternate::windowAndDefaults() {
    Alternate h;
    frmAlternate* w = h.fresh();
    QCOMPARE(w->windowTitle(), QString("KESTOVAR CARD CREATOR [ALTERNATE ENDING]"));
    QCOMPARE(w->size(), QSize(540, 360));
    // Not centred: its own place on the screen.
    QCOMPARE(w->pos(), QPoint(105, 102));
    // The menu is hidden while the editor is open; the last check of this test sees it come back
    // when the editor closes.
    QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isHidden());

    QCOMPARE(w->fraPreview->geometry(), QRect(8, 8, 289, 345));
    QCOMPARE(w->fraProperties->geometry(), QRect(304, 8, 230, 157));
    QCOMPARE(w->fraButtons->geometry(), QRect(304, 164, 230, 42));
    // The two sides have the same size and the back lies 12 pixels further right and down, so a
    // strip of the back stays visible along the right and lower edges of the front. The face order
    // test clicks in that strip.
    QCOMPARE(w->picCardBack->geometry(), QRect(20, 28, 254, 300));
    QCOMPARE(w->picCardShadow->geometry(), QRect(32, 40, 254, 300));
    QCOMPARE(w->picCardBack->picture(), resources::bitmap(153));
    // Bitmap 127 is what the back shows while the list says NONE; cancelling a user back and Clear
    // both return to it.
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(127));
    QCOMPARE(w->Shape2->parentWidget(), w->picCardBack);
    QCOMPARE(w->Shape1->parentWidget(), w->picCardShadow);
    QCOMPARE(w->Shape1->borderColor(), colours::WindowText);
    QCOMPARE(w->picCreate->size(), SideSize);
    // The area the export is composed in lies to the right of the window's edge, so the user does
    // not see it.
    QVERIFY(w->picCreate->x() >= w->width());

    QCOMPARE(w->txtTitle->text(), QString("NEW ALTERNATE ENDING"));
    QCOMPARE(w->lblTitle->caption(), QString("NEW ALTERNATE ENDING"));
    QCOMPARE(w->lblTitle->foreColor(), colours::White);
    QCOMPARE(w->lblTitle->pos(), QPoint(0, 288));
    QCOMPARE(w->Label2->caption(), QString("CREATED  WITH  KVR 1.2"));
    QCOMPARE(w->Label2->pos(), QPoint(0, 282));
    QCOMPARE(w->cboBack->count(), 3);
    QStringList backs;
    for (int i = 0; i < w->cboBack->count(); ++i)
        backs << w->cboBack->itemText(i);
    // The order matters beyond the screen: the index is the number saved as CARDBACK, so NONE is 0
    // and ALTERNATE ENDING is 1.
    QCOMPARE(backs, QStringList({"NONE", "ALTERNATE ENDING", "USER-DEFINED"}));
    QCOMPARE(w->cboBack->currentText(), QString("NONE"));
    QVERIFY(!w->cboBack->isEditable());
    QVERIFY(w->txtFront->isReadOnly());
    QVERIFY(!w->chkCut->isChecked());
    for (QPushButton* b : {w->cmdClear, w->cmdSave, w->cmdCreate})
        QCOMPARE(b->size(), QSize(74, 25));
    QCOMPARE(w->cmdSave->pos(), QPoint(78, 11));

    CardPictureFrame* f = w->frame();
    QCOMPARE(f->box()->objectName(), QString("picCardPictureBox"));
    QCOMPARE(f->box()->pos(), QPoint(18, 18));
    // Pixels here, twips in the scale checks below, at 15 twips a pixel. The flat border takes one
    // pixel on each side: 218 - 2 = 216 pixels are 3240 twips, and 265 - 2 = 263 pixels are 3945.
    // The QWidget:: prefix asks for the widget's size in pixels.
    QCOMPARE(f->box()->QWidget::size(), QSize(218, 265));
    QCOMPARE(f->box()->border(), PictureBox::Border::Flat);
    QCOMPARE(f->box()->scaleWidth(), 3240.0);
    QCOMPARE(f->box()->scaleHeight(), 3945.0);
    QCOMPARE(f->picture()->width(), 3240.0);
    QCOMPARE(f->picture()->height(), 3945.0);
    // This editor's frame has no separate border shape, resize bar or visibility box, so these
    // three are null here and must not be used in this file's tests.
    QVERIFY(!f->borderShape());
    QVERIFY(!f->resizeBar());
    QVERIFY(!f->visibilityBox());
    QCOMPARE(f->pathBox()->geometry(), QRect(92, 48, 105, 22));
    QVERIFY(w->findChild<QMenu*>("mnuAlternate"));
    // With no picture chosen there is nothing to fit, centre or clear, so these items start
    // disabled, while Border works on the box itself and starts checked.
    for (const char* name : {"mnuAlternate_Fit", "mnuAlternate_Center", "mnuAlternate_Clear"})
        QVERIFY2(!item(w, name)->isEnabled(), name);
    QVERIFY(item(w, "mnuAlternate_Border")->isChecked());
    QVERIFY(!item(w, "mnuAlternate_Fit")->isChecked());

    closeWindow(w);
    QVERIFY(!windows().existing<frmMenu>(WindowId::Menu)->isHidden());
}

void TestAlternate::menuEntryOpensTheEditor() {
    Alternate h;
    h.checkMenuEntryOpensTheEditor("imgAlternateEnding");
}

void TestAlternate::freshCardSavedAtOnce() {
    Alternate h;
    frmAlternate* w = h.fresh();
    const QString file = h.save(w, "fresh.kvr");
    // The file is compared byte for byte, so the order of the sections and keys, the CRLF line
    // ends and the spaces all count. A number that is not negative has a space where the minus
    // sign would stand: \" 0\" here, \"-615\" in the centring test.
    QCOMPARE(readFile(file), QByteArray("[CARDPROPERTIES]\r\n"
                                        "CARDTYPE=ALTERNATEENDING\r\n"
                                        "CARDTITLE=NEW ALTERNATE ENDING\r\n"
                                        "CARDPICTURE=\r\n"
                                        "CARDBACK= 0\r\n"
                                        "CARDFRONT=\r\n"
                                        "CARDLINES= 0\r\n"
                                        "[PICTUREPROPERTIES]\r\n"
                                        "TOP= 0\r\n"
                                        "LEFT= 0\r\n"
                                        "SIZETOFIT=False\r\n"
                                        "BORDER=True\r\n"
                                        "BACKCOLOR= 16777215\r\n"
                                        "[FONTPROPERTIES]\r\n"
                                        "TITLETEXT= 16777215\r\n"));
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - SAVE CARD DATA"));
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    // The whole list is compared, so a second message of any kind would fail the test too.
    QCOMPARE(h.messageTexts(), QStringList({"Your card has been saved!"}));
}

void TestAlternate::titleAndItsColour() {
    Alternate h;
    frmAlternate* w = h.fresh();
    const QPoint frame = w->frame()->box()->pos();
    w->txtTitle->setText("");
    QCOMPARE(w->lblTitle->caption(), QString());
    QVERIFY(!w->lblTitle->isHidden());
    QCOMPARE(w->frame()->box()->pos(), frame); // nothing else moves
    // Typed key by key rather than set, so the label has to follow the box while the user types.
    // With mnemonics on, the ampersand would be taken as a shortcut mark and not be shown.
    QTest::keyClicks(w->txtTitle, "R&D");
    QCOMPARE(w->lblTitle->caption(), QString("R&D"));
    QVERIFY(!w->lblTitle->useMnemonic());

    // No colour is queued, so the dialog counts as cancelled and the label keeps its white. The
    // count of 2 below shows that the dialog did open this time as well.
    QTest::mouseDClick(w->lblTitle, Qt::LeftButton, {}, QPoint(120, 5)); // cancelled
    QCOMPARE(w->lblTitle->foreColor(), colours::White);
    h.dialogs.queueColour(rgb(200, 10, 10));
    QTest::mouseDClick(w->lblTitle, Qt::LeftButton, {}, QPoint(120, 5));
    QCOMPARE(w->lblTitle->foreColor(), rgb(200, 10, 10));
    QCOMPARE(h.dialogs.colourDialogs, 2);
    // The title is drawn in its colour on the black lower border of the plain front.
    const QImage image = h.create(w, "title.bmp");
    // The rectangle covers rows 287 to 299, the last 13 of the side's 300. There are no cutting
    // lines, so the front starts at (0, 0) in the export and needs no offset.
    QVERIFY(countColour(image, qRgb(200, 10, 10), QRect(0, 287, 254, 13)) > 0);
}

// Border switches the frame box's own window border: without it the inner area is the box's whole
// 218x265, while Size to fit keeps stretching the picture to 216x263.
void TestAlternate::borderSwitchesTheWindowBorder() {
    Alternate h;
    frmAlternate* w = h.fresh();
    CardPictureFrame* f = w->frame();
    // The answer has to be queued before the click, because the click runs the dialog at once and
    // a dialog that finds nothing queued counts as cancelled.
    h.dialogs.queueFile(writePicture(h.path("b.bmp"), QSize(40, 30), Qt::red));
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);

    item(w, "mnuAlternate_Border")->trigger();
    QCOMPARE(f->box()->border(), PictureBox::Border::None);
    QVERIFY(!item(w, "mnuAlternate_Border")->isChecked());
    // Without the border the inner area is the whole box: 218 x 15 = 3270 and 265 x 15 = 3975.
    QCOMPARE(f->box()->scaleWidth(), 3270.0);
    QCOMPARE(f->box()->scaleHeight(), 3975.0);
    item(w, "mnuAlternate_Fit")->trigger();
    QCOMPARE(f->picture()->width(), 3240.0);
    QCOMPARE(f->picture()->height(), 3945.0);
    // The picture's place is counted from the inner area. Its position is the same in both states,
    // but it lands on pixel (0, 0) without the border and on (1, 1) once the border is back.
    QCOMPARE(f->picture()->QWidget::geometry(), QRect(0, 0, 216, 263));
    QVERIFY(item(w, "mnuAlternate_Fit")->isChecked());

    // The public operations are the same toggles.
    w->mnuAlternate_Border_Click();
    QCOMPARE(f->box()->border(), PictureBox::Border::Flat);
    QVERIFY(item(w, "mnuAlternate_Border")->isChecked());
    QCOMPARE(f->picture()->QWidget::geometry(), QRect(1, 1, 216, 263));
    w->mnuAlternate_Fit_Click();
    QVERIFY(!f->picture()->stretch());
    // No longer stretched, the picture returns to its own width: 40 pixels x 15 = 600 twips.
    QCOMPARE(f->picture()->width(), 600.0);
    QVERIFY(!item(w, "mnuAlternate_Fit")->isChecked());
}

void TestAlternate::centerPictureByTheOuterSize() {
    Alternate h;
    frmAlternate* w = h.fresh();
    h.dialogs.queueFile(writePicture(h.path("c.bmp"), QSize(300, 200), Qt::green));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    // The border is on here, so the inner and the outer size differ and the test can tell which
    // one is used. The inner 3240 x 3945 would give -630 and 472.5 for this 4500 x 3000 twip
    // picture.
    item(w, "mnuAlternate_Center")->trigger();
    // (3270 - 4500) / 2 and (3975 - 3000) / 2: the border is part of the size.
    QCOMPARE(w->frame()->picture()->left(), -615.0);
    QCOMPARE(w->frame()->picture()->top(), 487.5);
    const QStringList keys = h.keyLines(h.save(w, "center.kvr"));
    // Half a twip is written to the file as it is, not rounded, so a centred picture returns to
    // the same place when the card is opened.
    QVERIFY(keys.contains("PICTUREPROPERTIES/TOP= 487.5"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/LEFT=-615"));
}

void TestAlternate::frontChosenCancelledAndUnusable() {
    Alternate h;
    frmAlternate* w = h.fresh();
    const QString red = writePicture(h.path("front.bmp"), SideSize, Qt::red);
    // The blanks around the path are there on purpose: the path box must show the trimmed path,
    // and the picture must still load.
    h.dialogs.queueFile("  " + red + " ");
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterPattern, QString("*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico"));
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    QCOMPARE(w->txtFront->text(), red);
    QCOMPARE(w->picCardBack->picture().pixel(3, 3), qRgb(255, 0, 0));

    // Cancelled: the front stays.
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    QCOMPARE(w->txtFront->text(), red);
    QCOMPARE(w->picCardBack->picture().pixel(3, 3), qRgb(255, 0, 0));

    // A file that is no picture is named; the front and its path stay.
    const QString empty = writeFile(h.path("empty.bmp"), QByteArray());
    // Clearing the records first makes the count of one below speak for this attempt alone. It
    // comes before queueFile, so the new answer is queued after the clearing.
    h.dialogs.clear();
    h.dialogs.queueFile(empty);
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
    QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(empty)));
    QCOMPARE(w->txtFront->text(), red);
    QCOMPARE(w->picCardBack->picture().pixel(3, 3), qRgb(255, 0, 0));

    // The same for the picture of the frame.
    h.dialogs.queueFile(writePicture(h.path("pic.bmp"), QSize(20, 20), Qt::blue));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    h.dialogs.clear();
    // The header claims 20000 x 20000 pixels. The editor must refuse such a picture with one
    // message and keep both the path and the 20 x 20 picture loaded just before.
    h.dialogs.queueFile(writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(w->frame()->pathBox()->text(), h.path("pic.bmp"));
    QCOMPARE(w->frame()->picture()->picture().size(), QSize(20, 20));
}

void TestAlternate::backListAndUserBack() {
    Alternate h;
    frmAlternate* w = h.fresh();
    chooseBack(w, 1);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(112));
    // Two sides with one column between them: 254 + 1 + 254 = 509. The height stays 300 because
    // the cutting lines are off.
    QCOMPARE(w->picCreate->size(), QSize(509, 300));

    const QString userBack = writePicture(h.path("userback.bmp"), SideSize, Qt::blue);
    h.dialogs.queueFile(userBack);
    chooseBack(w, 2);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN PICTURE"));
    QCOMPARE(w->userBackPath(), userBack);
    QCOMPARE(w->picCardShadow->picture().pixel(5, 5), qRgb(0, 0, 255));
    QCOMPARE(w->picCreate->size(), QSize(509, 300));

    // A file that is no picture: named, and the list returns to the user's back shown before.
    h.dialogs.clear();
    h.dialogs.queueFile(writeFile(h.path("junk.bmp"), "junk"));
    // The list already stands at USER-DEFINED with a working back, so going back to what was shown
    // before means index 2 with the old path, not NONE.
    chooseBack(w, 2);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(w->cboBack->currentIndex(), 2);
    QCOMPARE(w->userBackPath(), userBack);

    // The remembered path survives a built-in back; cancelling the dialog goes back to NONE.
    chooseBack(w, 1);
    // Nothing is queued for this choice, so it is cancelled. Unlike an unusable file, a cancelled
    // dialog does not return to the back shown before, which was index 1, but goes to NONE.
    chooseBack(w, 2);
    QCOMPARE(w->cboBack->currentIndex(), 0);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(127));
    QCOMPARE(w->picCreate->size(), SideSize);
    QCOMPARE(w->userBackPath(), userBack);

    // Face order: a click on the back's strip brings it up, a click on the front the front.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(250, 296));
    QVERIFY(w->children().indexOf(w->picCardShadow) > w->children().indexOf(w->picCardBack));
    QTest::mouseClick(w->picCardBack, Qt::LeftButton, {}, QPoint(5, 5));
    QVERIFY(w->children().indexOf(w->picCardBack) > w->children().indexOf(w->picCardShadow));
}

// The sizes follow from the 254 x 300 side. A back adds 1 + 254 columns, so it starts at x = 255
// and the width is 509. Cutting lines add one pixel on every edge, which moves both sides by (1,
// 1) and gives 256 x 302 or 511 x 302. A built-in and a user's back give the same numbers.
void TestAlternate::exportSizesAndPlaces_data() {
    QTest::addColumn<int>("back");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("front");
    QTest::addColumn<QPoint>("backAt"); // (-1,-1): no back
    const QPoint none(-1, -1);
    QTest::newRow("NONE") << 0 << false << QSize(254, 300) << QPoint(0, 0) << none;
    QTest::newRow("NONE, lines") << 0 << true << QSize(256, 302) << QPoint(1, 1) << none;
    QTest::newRow("ALTERNATE ENDING") << 1 << false << QSize(509, 300) << QPoint(0, 0) << QPoint(255, 0);
    QTest::newRow("ALTERNATE ENDING, lines")
        << 1 << true << QSize(511, 302) << QPoint(1, 1) << QPoint(256, 1);
    QTest::newRow("USER-DEFINED") << 2 << false << QSize(509, 300) << QPoint(0, 0) << QPoint(255, 0);
    QTest::newRow("USER-DEFINED, lines") << 2 << true << QSize(511, 302) << QPoint(1, 1) << QPoint(256, 1);
}

// Builds each combination of back and cutting lines with a plain red front, then reads the
// exported bitmap at places worked out from the row. Red at the corners shows that nothing covers
// the front there.
void TestAlternate::exportSizesAndPlaces() {
    QFETCH(int, back);
    QFETCH(bool, cut);
    QFETCH(QSize, size);
    QFETCH(QPoint, front);
    QFETCH(QPoint, backAt);
    Alternate h;
    frmAlternate* w = h.fresh();
    h.dialogs.queueFile(writePicture(h.path("xf.bmp"), SideSize, Qt::red));
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    QImage backArt = resources::bitmap(112);
    if (back == 2) {
        h.dialogs.queueFile(writeTwoColourPicture(h.path("xb.bmp"), SideSize, Qt::blue, Qt::green));
        // The expected back is read from the file the editor is given. Its two colours make a
        // mirrored or shifted copy show up, which one plain colour could hide.
        backArt = h.readBmp(h.path("xb.bmp"));
    }
    chooseBack(w, back);
    w->chkCut->setChecked(cut);
    // The area is resized as soon as the back or the box changes, before any export is asked for.
    QCOMPARE(w->picCreate->size(), size);

    const QImage image = h.create(w, "x.bmp");
    QCOMPARE(image.size(), size);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterDescription, QString("Bitmaps (*.bmp)"));
    QCOMPARE(h.dialogs.fileDialogs.last().defaultExtension, QString("*.bmp"));
    QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been created!"));
    // The front picture lies under everything, in the corners too: the outline was hidden for the copy.
    for (QPoint p : {QPoint(0, 0), QPoint(253, 0), QPoint(0, 299), QPoint(253, 299), QPoint(10, 150)})
        QCOMPARE(image.pixel(front + p), qRgb(255, 0, 0));
    // The frame: its black border at (18,18), its white inside.
    QCOMPARE(image.pixel(front + QPoint(18, 100)), qRgb(0, 0, 0));
    // No picture is chosen, so the inside of the frame shows the fresh card's white back colour.
    QCOMPARE(image.pixel(front + QPoint(60, 100)), qRgb(255, 255, 255));
    if (backAt.x() >= 0) {
        // The back as it is, unmirrored, without its outline.
        QCOMPARE(region(image, backAt, SideSize), backArt);
        // The column between the two sides is grey: x = 254 without cutting lines, and 255 with
        // them because the front then starts at 1.
        QVERIFY(greyColumn(image, front.x() + 254));
    } else {
        QCOMPARE(countColour(image, Grey, QRect(front, SideSize)), 0);
    }
    // The outer grey lines must be there exactly when the box is checked, so the rows without
    // lines test their absence.
    QCOMPARE(greyAllRound(image), cut);
    // The export hides the outlines for the copy and must show them again, and it must leave the
    // front on top; otherwise the preview would look different after each export.
    QVERIFY(!w->Shape1->isHidden());
    QVERIFY(!w->Shape2->isHidden());
    QVERIFY(w->children().indexOf(w->picCardBack) > w->children().indexOf(w->picCardShadow));
}

void TestAlternate::saveAndExportFailuresAreReported() {
    Alternate h;
    frmAlternate* w = h.fresh();
    h.checkSaveAndExportFailures(w, {w->Shape1, w->Shape2});
}

// A card using every key, saved, opened in a fresh editor and saved again gives the same keys, and the
// two exports have the same pixels.
void TestAlternate::roundTripOfEveryKey() {
    Alternate h;
    frmAlternate* w = h.fresh();
    w->txtTitle->setText("THE | END & AFTER");
    w->chkCut->setChecked(true);
    h.dialogs.queueFile(writeTwoColourPicture(h.path("rt-pic.bmp"), QSize(300, 200), Qt::red, Qt::darkGreen));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    item(w, "mnuAlternate_Fit")->trigger();
    ImageControl* pic = w->frame()->picture();
    // The drag goes 3 pixels right and 3 up. At 15 twips a pixel this is LEFT= 45 and TOP=-45 in
    // the expected keys, and switching the border off afterwards does not change them.
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(pic, QPoint(13, 7));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(13, 7));
    item(w, "mnuAlternate_Border")->trigger();
    h.dialogs.queueColour(rgb(10, 20, 30));
    item(w, "mnuAlternate_Back")->trigger();
    h.dialogs.queueFile(writeTwoColourPicture(h.path("rt-back.bmp"), SideSize, Qt::blue, Qt::cyan));
    chooseBack(w, 2);
    h.dialogs.queueFile(writePicture(h.path("rt-front.bmp"), SideSize, QColor(255, 255, 200)));
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    h.dialogs.queueColour(rgb(40, 0, 100));
    QTest::mouseDClick(w->lblTitle, Qt::LeftButton, {}, QPoint(100, 5));

    const QString first = h.save(w, "rt1.kvr");
    const QImage exported = h.create(w, "rt1.bmp");
    // CARDBACK holds the path of the user's picture here, where a back from the list would put its
    // number. The colours are computed with rgb(), so the expected text follows the same packing
    // as the editor's colour values.
    const QStringList keys = h.keyLines(first);
    QCOMPARE(
        keys,
        QStringList({"CARDPROPERTIES/CARDTYPE=ALTERNATEENDING", "CARDPROPERTIES/CARDTITLE=THE | END & AFTER",
                     "CARDPROPERTIES/CARDPICTURE=" + h.path("rt-pic.bmp"),
                     "CARDPROPERTIES/CARDBACK=" + h.path("rt-back.bmp"),
                     "CARDPROPERTIES/CARDFRONT=" + h.path("rt-front.bmp"), "CARDPROPERTIES/CARDLINES= 1",
                     "PICTUREPROPERTIES/TOP=-45", "PICTUREPROPERTIES/LEFT= 45",
                     "PICTUREPROPERTIES/SIZETOFIT=True", "PICTUREPROPERTIES/BORDER=False",
                     QString("PICTUREPROPERTIES/BACKCOLOR= %1").arg(rgb(10, 20, 30)),
                     QString("FONTPROPERTIES/TITLETEXT= %1").arg(rgb(40, 0, 100))}));

    // Emptied so that the two checks after opening prove that reading the card asks for no file
    // and reports nothing.
    h.dialogs.clear();
    frmAlternate* r = h.open(first);
    QVERIFY(r);
    QVERIFY(h.dialogs.fileDialogs.isEmpty());
    QVERIFY(h.dialogs.messages.isEmpty());
    // The loading state has to be over once the card is open, also after bad values; the tests for
    // missing and hostile keys check the same.
    QVERIFY(!r->loading());
    QCOMPARE(r->txtTitle->text(), QString("THE | END & AFTER"));
    QCOMPARE(r->cboBack->currentIndex(), 2);
    QVERIFY(item(r, "mnuAlternate_Fit")->isChecked());
    QVERIFY(!item(r, "mnuAlternate_Border")->isChecked());
    QVERIFY(item(r, "mnuAlternate_Center")->isEnabled());
    QCOMPARE(r->frame()->box()->border(), PictureBox::Border::None);
    QCOMPARE(h.keyLines(h.save(r, "rt2.kvr")), keys);
    // Equal keys alone would not show that the settings are also applied to what is drawn; equal
    // pixels do.
    QCOMPARE(h.create(r, "rt2.bmp"), exported);
    QCOMPARE(exported.size(), QSize(511, 302));
}

void TestAlternate::userBackReopensWithoutADialog() {
    Alternate h;
    frmAlternate* w = h.fresh();
    h.dialogs.queueFile(writePicture(h.path("ub.bmp"), SideSize, Qt::magenta));
    chooseBack(w, 2);
    const QString file = h.save(w, "ub.kvr");
    // The same file is opened afresh on each pass. It was saved without cutting lines, so the box
    // is set by hand after opening and the two widths, 509 and 511, come from one card.
    for (bool cut : {false, true}) {
        h.dialogs.clear();
        frmAlternate* r = h.open(file);
        QVERIFY(h.dialogs.fileDialogs.isEmpty());
        QCOMPARE(r->cboBack->currentText(), QString("USER-DEFINED"));
        QCOMPARE(r->picCardShadow->picture().pixel(100, 100), qRgb(255, 0, 255));
        QCOMPARE(r->userBackPath(), h.path("ub.bmp"));
        r->chkCut->setChecked(cut);
        // The export has its own name: writing to ub.bmp would overwrite the picture that the card
        // names as its back and that the next pass loads again.
        QCOMPARE(h.create(r, "ub.bmp.bmp").width(), cut ? 511 : 509);
    }
}

// A missing key does not mean the value of a fresh card. The title is empty instead of NEW
// ALTERNATE ENDING, and both colours are black instead of white, while the border stays on and the
// fit off.
void TestAlternate::missingKeysGiveTheirRules() {
    Alternate h;
    frmAlternate* r = h.open(h.cardFile("bare.kvr", {}));
    QVERIFY(r);
    QVERIFY(h.dialogs.messages.isEmpty());
    QCOMPARE(r->txtTitle->text(), QString());
    QCOMPARE(r->lblTitle->caption(), QString());
    // Without TITLETEXT the title is black (and cannot be seen on the plain front's black border).
    QCOMPARE(r->lblTitle->foreColor(), colours::Black);
    QCOMPARE(r->frame()->backColour(), colours::Black);
    QCOMPARE(r->picCardBack->picture(), resources::bitmap(153));
    QCOMPARE(r->cboBack->currentIndex(), 0);
    QCOMPARE(r->picCreate->size(), SideSize);
    QVERIFY(r->frame()->borderChecked());
    QVERIFY(!r->frame()->fitChecked());
    // No picture path was given, so there is nothing to clear. A card that names a picture which
    // cannot be loaded enables this item, as the bad values test checks.
    QVERIFY(!item(r, "mnuAlternate_Clear")->isEnabled());
    QVERIFY(!r->loading());
}

// Each row puts one bad or unusual value into a card and names the one property to look at. An
// empty message means that the card has to open without any message at all.
void TestAlternate::badValuesInACardFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("check"); // what is looked at
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    auto row = [](const char* name, const char* key, const QString& value, const char* check,
                  const QString& expected, const QString& message = QString()) {
        // The rows are built before the test has its harness, so the folder is not known yet;
        // <dir> stands for it and is filled in by the test itself.
        QTest::newRow(name) << QString(key) << value << QString(check) << expected << message;
    };
    const char* back = "CARDPROPERTIES/CARDBACK";
    const QString userBack = "The user-defined cardback file for this card was not found!";
    row("CARDBACK 99", back, " 99", "back", "0");
    row("CARDBACK -1", back, "-1", "back", "0");
    row("CARDBACK 1", back, " 1", "back", "1");
    // Index 2 needs a path, and the number alone brings none, so the card falls back to NONE. Only
    // values that name a place on disk bring the message about the missing file.
    row("CARDBACK 2: the user's back without a picture", back, " 2", "back", "0");
    row("CARDBACK ab", back, "ab", "back", "0");
    row("CARDBACK missing file", back, "<dir>/nothing.bmp", "back", "0", userBack);
    row("CARDBACK folder", back, "<dir>", "back", "0", userBack);
    row("CARDBACK empty file", back, "<dir>/zero.bmp", "back", "0", userBack);
    // A front that is not found keeps its path, while the picture of the frame loses it, as the
    // empty expected value in the next row shows.
    row("CARDFRONT missing file", "CARDPROPERTIES/CARDFRONT", "<dir>/nothing.bmp", "front",
        "<dir>/nothing.bmp", "The picture file for the front of this card was not found!");
    row("CARDPICTURE missing file", "CARDPROPERTIES/CARDPICTURE", "<dir>/nothing.bmp", "picture", "",
        "The picture file for this card was not found!");
    row("CARDPICTURE 20000x20000", "CARDPROPERTIES/CARDPICTURE", "<dir>/huge.bmp", "picture", "",
        "The picture file for this card was not found!");
    // Only 1 switches the lines on; any other number tried here leaves them off.
    row("CARDLINES 2", "CARDPROPERTIES/CARDLINES", " 2", "lines", "0");
    row("CARDLINES 1", "CARDPROPERTIES/CARDLINES", " 1", "lines", "1");
    // The words are matched with their case. \"true\" does not switch the fit on and \"false\"
    // does not switch the border off, so each keeps the state it has when the key is missing.
    row("SIZETOFIT true", "PICTUREPROPERTIES/SIZETOFIT", "true", "fit", "0");
    row("BORDER false", "PICTUREPROPERTIES/BORDER", "false", "border", "1");
    row("BORDER False", "PICTUREPROPERTIES/BORDER", "False", "border", "0");
    // A number too large for a position becomes 0, but one that merely lies far outside the frame
    // is kept and not moved into view.
    row("TOP 1e308", "PICTUREPROPERTIES/TOP", "1e308", "top", "0");
    row("TOP -99999999", "PICTUREPROPERTIES/TOP", "-99999999", "top", "-99999999");
    // The high bit is set, so as a signed 32-bit number the value is negative: -2147483640. The
    // cast gives the expected text the same sign as the stored colour.
    row("TITLETEXT system colour", "FONTPROPERTIES/TITLETEXT", "&H80000008", "title colour",
        QString::number(qint32(0x80000008u)));
    // A number that overflows leaves the colour at the fresh card's white, while text that is no
    // number reads as 0, which is black.
    row("TITLETEXT overflow keeps white", "FONTPROPERTIES/TITLETEXT", "1e308", "title colour",
        QString::number(colours::White));
    row("TITLETEXT junk", "FONTPROPERTIES/TITLETEXT", "junk", "title colour", "0");
    row("BACKCOLOR overflow keeps white", "PICTUREPROPERTIES/BACKCOLOR", "1e12", "back colour",
        QString::number(colours::White));
}

void TestAlternate::badValuesInACardFile() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    Alternate h;
    // Made for every row, though few use them, and before the card is opened, because the card's
    // values may name them.
    writeFile(h.path("zero.bmp"), QByteArray());
    writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);
    // Both texts need the folder: the row for a missing front expects the very path that the card
    // holds.
    value.replace("<dir>", h.folder());
    expected.replace("<dir>", h.folder());

    frmAlternate* r = h.open(h.cardFile("bad.kvr", {{key, value}}));
    QVERIFY(r);
    QCOMPARE(h.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));

    QString actual;
    if (check == "back") {
        actual = QString::number(r->cboBack->currentIndex());
        // The width of the export area shows whether the fallback was complete: with NONE the
        // back's 255 columns must be gone too, not just the list entry.
        QCOMPARE(r->picCreate->size().width(), actual == "0" ? 254 : 509);
    } else if (check == "front") {
        actual = r->txtFront->text();
        // The path is kept in its box, but the side shows the plain front.
        QCOMPARE(r->picCardBack->picture(), resources::bitmap(153));
    } else if (check == "picture") {
        actual = r->frame()->pathBox()->text();
        QVERIFY(!r->frame()->picture()->hasPicture());
        // Clear stays available although neither path nor picture is left, in contrast to a card
        // that names no picture.
        QVERIFY(item(r, "mnuAlternate_Clear")->isEnabled());
    } else if (check == "lines") {
        actual = QString::number(int(r->chkCut->isChecked()));
    } else if (check == "fit") {
        actual = QString::number(int(r->frame()->fitChecked()));
    } else if (check == "border") {
        actual = QString::number(int(r->frame()->borderChecked()));
    } else if (check == "top") {
        // Twelve digits are asked for because the default six would turn -99999999 into -1e+08 and
        // the comparison would fail.
        actual = QString::number(r->frame()->picture()->top(), 'g', 12);
    } else if (check == "title colour") {
        actual = QString::number(r->lblTitle->foreColor());
    } else if (check == "back colour") {
        actual = QString::number(r->frame()->backColour());
    }
    QCOMPARE(actual, expected);
    // A front path that could not be loaded is saved again as it was.
    if (check == "front")
        QVERIFY(h.keyLines(h.save(r, "again.kvr")).contains("CARDPROPERTIES/CARDFRONT=" + expected));
}

// Every key missing its value or holding a hostile one: the card opens with no other message than a picture
// one, and stays usable.
void TestAlternate::everyKeyWithHostileValues_data() {
    // Eleven keys with five values each make 55 rows. CARDTYPE is left out. The values are one of
    // each sort: nothing, text, a number too large for a 32-bit value, a negative one, and a run
    // of 100000 digits.
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    const QStringList keys = {
        "CARDPROPERTIES/CARDTITLE",    "CARDPROPERTIES/CARDPICTURE",  "CARDPROPERTIES/CARDBACK",
        "CARDPROPERTIES/CARDFRONT",    "CARDPROPERTIES/CARDLINES",    "PICTUREPROPERTIES/TOP",
        "PICTUREPROPERTIES/LEFT",      "PICTUREPROPERTIES/SIZETOFIT", "PICTUREPROPERTIES/BORDER",
        "PICTUREPROPERTIES/BACKCOLOR", "FONTPROPERTIES/TITLETEXT"};
    // Each value has a short name for the row's title, as in \"TOP junk\"; without it the long
    // value would end up in the test's output.
    const QList<QPair<const char*, QString>> values = {
        {"empty", ""}, {"junk", "junk"}, {"1e308", "1e308"}, {"-1", "-1"}, {"100000", QString(100000, '7')}};
    for (const QString& k : keys)
        for (const auto& [name, v] : values)
            QTest::newRow(qPrintable(k.section('/', 1) + " " + name)) << k << v;
}

void TestAlternate::everyKeyWithHostileValues() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    Alternate h;
    frmAlternate* r = h.open(h.cardFile("hostile.kvr", {{key, value}}));
    QVERIFY(r);
    QVERIFY(!r->loading());
    QVERIFY(h.dialogs.fileDialogs.isEmpty());
    // Some values are taken as paths, so a message that a file was not found is allowed. Anything
    // else, such as a complaint about a number, fails the row.
    for (const MessageRecord& m : h.dialogs.messages)
        QVERIFY2(m.title == "ERROR" && m.text.contains("not found"), qPrintable(m.text));
    // The long value is far over this limit, so the title must have been cut to at most 254
    // characters on the way in.
    QVERIFY(r->txtTitle->text().size() <= 254);
    h.dialogs.clear();
    // Twelve is the number of keys in a fresh card's file, so a bad value must not make the editor
    // drop a key or write extra lines.
    QCOMPARE(h.keyLines(h.save(r, "hostile-again.kvr")).size(), 12);
    // None of the values switches the cutting lines on, so the height is the plain 300 and not
    // 302.
    QCOMPARE(h.create(r, "hostile.bmp").height(), 300);
}

void TestAlternate::clearAnsweredNoAndYes() {
    Alternate h;
    frmAlternate* w = h.fresh();
    w->txtTitle->setText("GONE");
    w->chkCut->setChecked(true);
    h.dialogs.queueFile(writePicture(h.path("cp.bmp"), QSize(30, 30), Qt::red));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    item(w, "mnuAlternate_Fit")->trigger();
    item(w, "mnuAlternate_Border")->trigger();
    // The move is given in twips and starts from 0, so the picture ends at left 30 and top 60, the
    // values checked at the end.
    w->frame()->movePicture(30, 60);
    h.dialogs.queueFile(writePicture(h.path("cb.bmp"), SideSize, Qt::blue));
    chooseBack(w, 2);
    h.dialogs.queueFile(writePicture(h.path("cf.bmp"), SideSize, Qt::yellow));
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    h.dialogs.queueColour(rgb(9, 9, 9));
    QTest::mouseDClick(w->lblTitle, Qt::LeftButton, {}, QPoint(100, 5));
    h.dialogs.queueColour(rgb(8, 8, 8));
    item(w, "mnuAlternate_Back")->trigger();

    // No answer is queued for the first click on Clear, so it does not clear. Comparing the saved
    // files byte for byte covers every value the card keeps.
    const QByteArray before = readFile(h.save(w, "before.kvr"));
    h.dialogs.clear();
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(h.dialogs.messages[0].text, QString("Are you sure that you want to clear this card?"));
    QCOMPARE(h.dialogs.messages[0].title, QString("KESTOVAR CARD CREATOR"));
    QCOMPARE(h.dialogs.messages[0].buttons, MsgButtons::YesNo);
    QCOMPARE(h.dialogs.messages[0].icon, MsgIcon::Question);
    QCOMPARE(readFile(h.save(w, "after-no.kvr")), before);

    h.dialogs.queueAnswer(MsgResult::Yes);
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QCOMPARE(w->txtTitle->text(), QString("NEW ALTERNATE ENDING"));
    QCOMPARE(w->lblTitle->caption(), QString("NEW ALTERNATE ENDING"));
    QCOMPARE(w->lblTitle->foreColor(), colours::White);
    QVERIFY(w->frame()->pathBox()->text().isEmpty());
    QVERIFY(!w->frame()->picture()->hasPicture());
    QVERIFY(w->txtFront->text().isEmpty());
    QCOMPARE(w->picCardBack->picture(), resources::bitmap(153));
    QCOMPARE(w->cboBack->currentIndex(), 0);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(127));
    QCOMPARE(w->frame()->backColour(), colours::White);
    // Kept: the cut-out box, the frame's border and stretch, the menu's items, the picture's place and the
    // user's back.
    QVERIFY(w->chkCut->isChecked());
    // The back is gone but the lines are kept, so the size is one side plus a pixel on each edge:
    // 254 + 2 by 300 + 2.
    QCOMPARE(w->picCreate->size(), QSize(256, 302));
    QVERIFY(!w->frame()->borderChecked());
    QCOMPARE(w->frame()->box()->border(), PictureBox::Border::None);
    QVERIFY(item(w, "mnuAlternate_Fit")->isChecked());
    QVERIFY(item(w, "mnuAlternate_Clear")->isEnabled());
    QCOMPARE(w->frame()->picture()->left(), 30.0);
    QCOMPARE(w->frame()->picture()->top(), 60.0);
    // The path outlives the choice: the list says NONE, yet the editor still remembers which
    // picture the user had chosen.
    QCOMPARE(w->userBackPath(), h.path("cb.bmp"));
}

QTEST_MAIN(TestAlternate)
#include "tst_alternate.moc"
