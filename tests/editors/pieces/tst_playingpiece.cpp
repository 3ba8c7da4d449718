// The playing piece editor: its two sides kept alike (title, colours, picture, its place, border and
// background), the bonus spot and the hidden word, the side order, the bitmaps it exports, Clear, and the
// card file it writes and reads, bad values included.
#include "common/editorharness.h"

#include "app/windows.h"
#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/platform/pictures/resources.h"
#include "editors/common/cardpictureframe.h"
#include "editors/pieces/frmplayingpiece.h"
#include "shell/frmmenu.h"

#include <QAction>
#include <QCheckBox>
#include <QGroupBox>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// These two index picBg, shpBorder, picPlayingPieceBox and picCardPicture. The lblName pair is
// numbered on its own terms: lblName[1] sits on the front and lblName[0] on the back, so don't
// index it with Front or Back.
constexpr int Front = frmPlayingPiece::Front;
constexpr int Back = frmPlayingPiece::Back;
// A QRgb, for comparing with pixels of exported images; colours::White is the value that controls
// take and return.
const QRgb White = qRgb(255, 255, 255);

// Cursors are compared by their pixels, so a control passes when it shows the right picture,
// whichever QCursor object it holds. In these tests 201 is the cursor over a picture at rest and
// 202 the one shown while the button is down.
QImage cursorImage(int id) {
    return resources::cursor(id).pixmap().toImage();
}

// Qt paints siblings in the order of the parent's child list, the last one uppermost, and raise()
// moves a widget to the end of that list. A higher index therefore means nearer the viewer.
// Despite the names, picCardBack holds the front side and picCardShadow the back. The answer has a
// meaning only while both are direct children of the window.
bool frontOnTop(frmPlayingPiece* w) {
    return w->children().indexOf(w->picCardBack) > w->children().indexOf(w->picCardShadow);
}

} // namespace

// The playing piece editor in the harness.
struct PlayingPiece : EditorHarness<frmPlayingPiece> {
    PlayingPiece() : EditorHarness(CardKind::PlayingPiece) {}
    // Picks a picture the way a user does. The answer has to be queued before the click, because
    // the click itself opens the file dialog; with nothing queued the dialog counts as cancelled.
    void choosePicture(frmPlayingPiece* w, const QString& file) {
        dialogs.queueFile(file);
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    }
};

// Each test builds its own PlayingPiece harness and opens its window through it, so tests can run
// alone or in another order. What they share is the application's window registry, which cleanup()
// empties of open windows between them.
class TestPlayingPiece : public QObject {
    Q_OBJECT
    static QAction* item(frmPlayingPiece* w, const char* name) { return w->findChild<QAction*>(name); }
    // The two sides are alike in everything the design holds.
    static void verifySidesAlike(frmPlayingPiece* w) {
        // A failing QCOMPARE in this helper returns from the helper only. The test is marked as
        // failed, but the caller carries on with its next line, so later failures in the same test
        // may be mere consequences of the first.
        QCOMPARE(w->lblName[0]->caption(), w->lblName[1]->caption());
        QCOMPARE(w->lblName[0]->foreColor(), w->lblName[1]->foreColor());
        QCOMPARE(w->picBg[0]->backColor(), w->picBg[1]->backColor());
        QCOMPARE(w->picPlayingPieceBox[0]->backColor(), w->picPlayingPieceBox[1]->backColor());
        QCOMPARE(w->shpBorder[0]->isHidden(), w->shpBorder[1]->isHidden());
        ImageControl* a = w->picCardPicture[0];
        ImageControl* b = w->picCardPicture[1];
        QCOMPARE(a->picture(), b->picture());
        QCOMPARE(a->stretch(), b->stretch());
        // Place and size are compared in the control's own units, fifteen to a pixel, and as
        // floating point. A comparison of geometry() would work in whole pixels and miss a
        // difference such as 157.5 against 150.
        QCOMPARE(QRectF(a->left(), a->top(), a->width(), a->height()),
                 QRectF(b->left(), b->top(), b->width(), b->height()));
    }

private slots:
    // Qt Test runs this after every test function and every data row, also when a check has failed
    // halfway. A window left open by a failed test would otherwise still be there when the next
    // one looks up the menu or opens its editor.
    void cleanup() { closeAllWindows(); }

    void windowAndDefaults();
    void freshCardSavedAtOnce();
    void titleAndItsColourOnBothSides();
    void hiddenTriggers();
    void picturesMoveAndChangeTogether();
    void popUpMenuOnEitherSide();
    void unusablePicturesChosenInTheDialog();
    void clickedSideComesToTheTop();
    void exportSizesAndPlaces_data();
    void exportSizesAndPlaces();
    void saveAndExportFailures();
    void clearAnsweredNoAndYes();
    void roundTripOfEveryKey_data();
    void roundTripOfEveryKey();
    void storedFitAndBorder();
    void missingKeysGiveTheirRules();
    void systemBackColourComesBackAsSuch();
    void badValuesInACardFile_data();
    void badValuesInACardFile();
};

// Pins the layout and starting values that the later tests build on: their click points, pixel
// positions and picture sizes are all worked out from the rectangles checked here. When the design
// moves, change those along with these.
void TestPlayingPiece::windowAndDefaults() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    QCOMPARE(w->windowTitle(), QString("KESTOVAR CARD CREATOR [PLAYING PIECE]"));
    QCOMPARE(w->size(), QSize(428, 312));
    // The menu window stays in existence while an editor is open and is merely hidden; the end of
    // this test checks that closing the editor shows it again.
    QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isHidden());

    QCOMPARE(w->fraPreview->title(), QString("[CARD PREVIEW]"));
    QCOMPARE(w->fraPreview->geometry(), QRect(8, 8, 185, 297));
    QCOMPARE(w->fraProperties->geometry(), QRect(200, 8, 221, 129));
    QCOMPARE(w->fraButtons->geometry(), QRect(200, 136, 221, 42));
    QCOMPARE(w->picCardBack->geometry(), QRect(20, 28, 150, 254));
    // The back lies 12 pixels right of and 12 below the front (32 - 20 and 40 - 28) at the same
    // size. That leaves a strip of the back visible at the right and bottom, and a strip of the
    // front at the left and top once the back is raised.
    QCOMPARE(w->picCardShadow->geometry(), QRect(32, 40, 150, 254));
    QVERIFY(frontOnTop(w));
    for (int i : {Front, Back}) {
        QCOMPARE(w->picBg[i]->objectName(), QString("picBg(%1)").arg(i));
        // The background box is placed within its side, so it covers x 8 to 141 and y 8 to 245
        // there. The export test reads its border pixels at these same coordinates.
        QCOMPARE(w->picBg[i]->geometry(), QRect(8, 8, 134, 238));
        QCOMPARE(w->picBg[i]->backColor(), colours::WindowBackground);
        QCOMPARE(w->shpBorder[i]->parentWidget(), w->picBg[i]);
        QCOMPARE(w->shpBorder[i]->geometry(), QRect(0, 0, 134, 238));
        QVERIFY(!w->shpBorder[i]->isHidden());
        QCOMPARE(w->picPlayingPieceBox[i]->objectName(), QString("picPlayingPieceBox(%1)").arg(i));
        // The box is one pixel inside the background box at the left, right and bottom: it covers
        // x 9 to 140 and y 24 to 244, against 8 to 141 and down to 245. The border's lines stay
        // visible there, and the 16 rows above y 24 are left as the band for the title.
        QCOMPARE(w->picPlayingPieceBox[i]->geometry(), QRect(9, 24, 132, 221));
        QCOMPARE(w->picPlayingPieceBox[i]->backColor(), colours::White);
        QCOMPARE(w->picCardPicture[i]->objectName(), QString("picCardPicture(%1)").arg(i));
        QCOMPARE(w->picCardPicture[i]->geometry(), QRect(0, 0, 132, 221));
        QCOMPARE(w->picCardPicture[i]->cursor().pixmap().toImage(), cursorImage(201));
        // The picture box lies above the background box.
        QWidget* side = w->picPlayingPieceBox[i]->parentWidget();
        // A later place in the child list means painted above. In the other order the background
        // box, which is larger, would cover the picture box altogether.
        QVERIFY(side->children().indexOf(w->picPlayingPieceBox[i]) > side->children().indexOf(w->picBg[i]));
    }
    // The names mislead: the front side is built in picCardBack and the back side in
    // picCardShadow.
    QCOMPARE(w->picPlayingPieceBox[Front]->parentWidget(), w->picCardBack);
    QCOMPARE(w->picPlayingPieceBox[Back]->parentWidget(), w->picCardShadow);
    // lblName(1) is the front's title, lblName(0) the back's.
    QCOMPARE(w->lblName[1]->parentWidget(), w->picBg[Front]);
    QCOMPARE(w->lblName[0]->parentWidget(), w->picBg[Back]);
    for (int i : {0, 1}) {
        QCOMPARE(w->lblName[i]->objectName(), QString("lblName(%1)").arg(i));
        QCOMPARE(w->lblName[i]->caption(), QString("NEW CHARACTER"));
        QCOMPARE(w->lblName[i]->geometry(), QRect(0, 3, 134, 14));
        // With mnemonics on, a label swallows an ampersand and underlines the next letter; a title
        // such as "SIR & KNAVE" has to show as typed.
        QVERIFY(!w->lblName[i]->useMnemonic());
        QVERIFY(w->lblName[i]->transparent());
    }
    QCOMPARE(w->lblCreatedWith0->objectName(), QString("lblCreatedWith(0)"));
    QCOMPARE(w->lblCreatedWith0->caption(), QString("CREATED  WITH  KVR 1.2"));
    QCOMPARE(w->lblCreatedWith0->parentWidget(), w->picCardBack);
    QCOMPARE(w->lblCreatedWith0->geometry(), QRect(0, 247, 150, 6));
    // findChildren() searches the whole tree below the back, so a count of one also rules out a
    // second "CREATED WITH" line nested in one of its boxes.
    QVERIFY(w->picCardShadow->findChildren<Label*>().size() == 1); // the back's title only

    QCOMPARE(w->txtTitle->text(), QString("NEW CHARACTER"));
    QCOMPARE(w->txtTitle->geometry(), QRect(80, 20, 129, 21));
    QVERIFY(w->txtPicture->isReadOnly());
    QCOMPARE(w->txtPicture->geometry(), QRect(80, 48, 109, 21));
    QCOMPARE(w->cmdPicture->text(), QString(".."));
    QCOMPARE(w->cmdPicture->geometry(), QRect(192, 48, 17, 21));
    QCOMPARE(w->chkSides->text(), QString("[SAVE BOTH SIDES]"));
    QVERIFY(w->chkSides->isChecked());
    QCOMPARE(w->chkCut->text(), QString("[ADD CUT-OUT LINES]"));
    QVERIFY(!w->chkCut->isChecked());
    QCOMPARE(w->cmdClear->text(), QString("[CLEAR]"));
    QCOMPARE(w->cmdSave->geometry(), QRect(75, 11, 71, 25));
    QCOMPARE(w->cmdCreate->text(), QString("[CREATE]"));
    QCOMPARE(w->cmdCreate->geometry(), QRect(146, 11, 71, 25));

    // The bonus spot. It holds no picture, so the crosshair shown when the pointer crosses it is
    // its only visible sign; hiddenTriggers() clicks it.
    QCOMPARE(w->Image1->geometry(), QRect(388, 276, 20, 20));
    QCOMPARE(w->Image1->cursor().shape(), Qt::CrossCursor);
    QVERIFY(!w->Image1->hasPicture());
    // Room for both sides with one column between them: 150 + 1 + 150 = 301 wide, 254 high. This
    // is the size for "both sides" on and "cut-out lines" off, the two check boxes' starting
    // state.
    QCOMPARE(w->picCreate->size(), QSize(301, 254));
    // The window is 428 wide, so a box that starts there or further right is outside the visible
    // area.
    QVERIFY(w->picCreate->x() >= 428);

    QCOMPARE(w->mnuPlayingPiece->objectName(), QString("mnuPlayingPiece"));
    // These three act on a picture, and a fresh card has none. Border and Back Color work on the
    // side itself and stay available.
    for (const char* name : {"mnuPlayingPiece_Fit", "mnuPlayingPiece_Center", "mnuPlayingPiece_Clear"})
        QVERIFY2(!item(w, name)->isEnabled(), name);
    QVERIFY(item(w, "mnuPlayingPiece_Border")->isChecked());
    QVERIFY(item(w, "mnuPlayingPiece_Back")->isEnabled());
    QVERIFY(!w->frame()->resizeBar());
    QVERIFY(!w->frame()->visibilityBox());

    // Closing the editor must hand the screen back to the menu; otherwise the user would be left
    // with no window at all.
    closeWindow(w);
    QVERIFY(!windows().existing<frmMenu>(WindowId::Menu)->isHidden());
}

// Compares the saved file byte for byte, which the other tests don't do: they look at key lines
// only. This is the one that notices a change in line ends, section order or number format.
void TestPlayingPiece::freshCardSavedAtOnce() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    const QString file = h.save(w, "fresh.kvr");
    // The format is strict: CRLF line ends, sections and keys in this order, numbers with a
    // leading space that a minus sign replaces ("= 0" but "=-2147483643"), and True or False in
    // English. The negative BACKCOLOR is the system window colour, kept as that and not turned
    // into the red, green and blue it stands for at the moment.
    const QByteArray expected = "[CARDPROPERTIES]\r\n"
                                "CARDTYPE=PLAYINGPIECE\r\n"
                                "CARDTITLE=NEW CHARACTER\r\n"
                                "CARDPICTURE=\r\n"
                                "CARDBOTHSIDES= 1\r\n"
                                "CARDLINES= 0\r\n"
                                "[PICTUREPROPERTIES]\r\n"
                                "TOP= 0\r\n"
                                "LEFT= 0\r\n"
                                "SIZETOFIT=False\r\n"
                                "BORDER=True\r\n"
                                "BACKCOLOR=-2147483643\r\n"
                                "[FONTPROPERTIES]\r\n"
                                "TITLETEXT= 0\r\n";
    QCOMPARE(readFile(file), expected);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - SAVE CARD DATA"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterDescription, QString("Kestovar Card (*.kvr)"));
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been saved!"));
}

void TestPlayingPiece::titleAndItsColourOnBothSides() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    // The text is typed key by key into an emptied box, so the captions have to follow the edits
    // as they happen; no focus change or button press comes before the check.
    w->txtTitle->clear();
    QTest::keyClicks(w->txtTitle, "SIR & KNAVE");
    for (Label* l : w->lblName)
        QCOMPARE(l->caption(), QString("SIR & KNAVE"));

    // Double-clicking either title recolours both; a cancelled dialog changes neither.
    h.dialogs.queueColour(rgb(200, 0, 0));
    // The colour is picked on the front's title and checked on the back's, and the next step goes
    // the other way round. A link that worked in one direction only would fail one of the two.
    QTest::mouseDClick(w->lblName[1], Qt::LeftButton, {}, QPoint(60, 5));
    QCOMPARE(w->lblName[0]->foreColor(), rgb(200, 0, 0));
    h.dialogs.queueColour(rgb(0, 0, 200));
    sendMouse(w->lblName[0], QEvent::MouseButtonDblClick, QPoint(60, 5), Qt::LeftButton); // under the front
    QCOMPARE(w->lblName[1]->foreColor(), rgb(0, 0, 200));
    // Nothing is queued now, so this dialog is cancelled. The count of three below proves that it
    // did open, and that the unchanged colour isn't due to a missed double-click.
    QTest::mouseDClick(w->lblName[1], Qt::LeftButton, {}, QPoint(60, 5));
    QCOMPARE(h.dialogs.colourDialogs, 3);
    verifySidesAlike(w);
    QCOMPARE(w->lblName[1]->foreColor(), rgb(0, 0, 200));
    QVERIFY(frontOnTop(w)); // a title is no part of the side that a click brings up

    // The title box selects its whole text when it gets the focus.
    w->activateWindow();
    // The focus is put elsewhere first, so that the next line is a real change of focus. If the
    // title box had it already, setFocus() would send no event and nothing would be selected.
    w->chkCut->setFocus();
    w->txtTitle->setFocus();
    // Focus depends on the window being activated, which the window system may do a little later,
    // hence the checks that retry until they hold or time out.
    QTRY_VERIFY(w->txtTitle->hasFocus());
    QTRY_COMPARE(w->txtTitle->selectedText(), QString("SIR & KNAVE"));
}

void TestPlayingPiece::hiddenTriggers() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    QSignalSpy spy(w, &EditorWindow::bonusCardTriggered);
    QTest::mouseClick(w->Image1, Qt::LeftButton, {}, QPoint(10, 10));
    QCOMPARE(spy.size(), 1);
    // The signal's argument tells which trigger fired: 4 for the spot, 6 for the word below.
    // takeFirst() also empties the spy, so the counting for the word starts at zero.
    QCOMPARE(spy.takeFirst().at(0).toInt(), 4);

    w->activateWindow();
    // The word is looked at when the title box loses the focus, and focus events reach only an
    // active window. Without this wait the loop of wrong words could pass simply because nothing
    // was ever checked.
    QVERIFY(QTest::qWaitForWindowActive(w));
    // Gives the title box the focus, sets the text and moves the focus on, waiting after both
    // moves. The text is set while the box has the focus, so the trigger sees it on leaving. A
    // failed wait returns from the lambda only, and the test goes on.
    auto leaveTitleWith = [&](const QString& text) {
        w->txtTitle->setFocus();
        QTRY_VERIFY(w->txtTitle->hasFocus());
        w->txtTitle->setText(text);
        w->chkSides->setFocus();
        QTRY_VERIFY(w->chkSides->hasFocus());
    };
    // The word must match exactly: other case, a space before or after it, and one letter more all
    // give no signal.
    for (const QString& other : {QString("orvik"), QString(" ORVIK"), QString("ORVIK "), QString("ORVIKS")})
        leaveTitleWith(other);
    QCOMPARE(spy.size(), 0);
    // Entered twice on purpose: the trigger fires on every leaving of the box with the word in it,
    // and is not used up by the first.
    leaveTitleWith("ORVIK");
    leaveTitleWith("ORVIK");
    QCOMPARE(spy.size(), 2);
    QCOMPARE(spy.at(0).at(0).toInt(), 6);
}

// Whatever is done to one side's picture is done to the other's.
void TestPlayingPiece::picturesMoveAndChangeTogether() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    // The picture is larger than the 132x221 box in width and smaller in height, so centring later
    // gives a negative left and a positive top.
    const QString file = writeTwoColourPicture(h.path("pic.bmp"), QSize(300, 200), Qt::red, Qt::green);
    h.choosePicture(w, file);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterPattern, QString("*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico"));
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    QCOMPARE(w->txtPicture->text(), file);
    for (ImageControl* p : w->picCardPicture) {
        QCOMPARE(p->picture().size(), QSize(300, 200));
        // The controls measure in units of a fifteenth of a pixel: 300 x 15 = 4500 and 200 x 15 =
        // 3000.
        QCOMPARE(QRectF(p->left(), p->top(), p->width(), p->height()), QRectF(0, 0, 4500, 3000));
    }
    for (const char* name : {"mnuPlayingPiece_Fit", "mnuPlayingPiece_Center", "mnuPlayingPiece_Clear"})
        QVERIFY2(item(w, name)->isEnabled(), name);

    // Dragging the back's picture (covered by the front on the screen) moves the front's by as much.
    ImageControl* back = w->picCardPicture[Back];
    // The event is sent straight to the control, as the front covers the back on the screen.
    sendMouse(back, QEvent::MouseButtonPress, QPoint(20, 20), Qt::LeftButton);
    QCOMPARE(back->cursor().pixmap().toImage(), cursorImage(202));
    sendMouse(back, QEvent::MouseMove, QPoint(10, 25), Qt::NoButton);
    // The release at the same point adds no movement of its own. The single move from (20,20) to
    // (10,25) accounts for the whole distance.
    sendMouse(back, QEvent::MouseButtonRelease, QPoint(10, 25), Qt::LeftButton);
    QCOMPARE(back->cursor().pixmap().toImage(), cursorImage(201));
    // Ten pixels left and five down: -10 x 15 = -150 and 5 x 15 = 75.
    QCOMPARE(w->picCardPicture[Front]->left(), -150.0);
    QCOMPARE(w->picCardPicture[Front]->top(), 75.0);
    verifySidesAlike(w);
    // And the front's, dragged with the real mouse, moves the back's.
    ImageControl* front = w->picCardPicture[Front];
    QTest::mousePress(front, Qt::LeftButton, {}, QPoint(30, 30));
    QTest::mouseMove(front, QPoint(33, 28));
    QTest::mouseRelease(front, Qt::LeftButton, {}, QPoint(33, 28));
    // The second drag adds to the first: three pixels right give -150 + 45 = -105, two pixels up
    // give 75 - 30 = 45.
    QCOMPARE(back->left(), -105.0);
    QCOMPARE(back->top(), 45.0);
    const QStringList keys = h.keyLines(h.save(w, "dragged.kvr"));
    // The file holds the place in the same units as the control, not in pixels. The positive
    // number has a space where the negative one has its sign.
    QVERIFY(keys.contains("PICTUREPROPERTIES/TOP= 45"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/LEFT=-105"));

    // Size to fit: both stretched to 132x221 at (0,0); off again, both at their own size where they are.
    item(w, "mnuPlayingPiece_Fit")->trigger();
    QVERIFY(item(w, "mnuPlayingPiece_Fit")->isChecked());
    // The picture box's size in control units: 132 x 15 = 1980 and 221 x 15 = 3315. The place goes
    // back to (0,0), which drops the result of the two drags.
    QCOMPARE(QRectF(back->left(), back->top(), back->width(), back->height()), QRectF(0, 0, 1980, 3315));
    QVERIFY(back->stretch());
    verifySidesAlike(w);
    // Moved while fitted, so that the next step shows what switching the fit off does: the size
    // returns to 4500x3000, the place stays at (30,45).
    w->frame()->movePicture(30, 45);
    item(w, "mnuPlayingPiece_Fit")->trigger();
    QCOMPARE(QRectF(back->left(), back->top(), back->width(), back->height()), QRectF(30, 45, 4500, 3000));
    verifySidesAlike(w);

    // Center picture: by the picture box's size, a larger picture off to the left.
    item(w, "mnuPlayingPiece_Center")->trigger();
    // (1980 - 4500) / 2 = -1260: a picture wider than its box starts left of the box's edge, cut
    // off equally on both sides.
    QCOMPARE(front->left(), (1980 - 4500) / 2.0);
    QCOMPARE(front->top(), (3315 - 3000) / 2.0);
    verifySidesAlike(w);
    // The height gives (3315 - 3000) / 2 = 157.5, half a unit that neither the control nor the
    // file may round away.
    QVERIFY(h.keyLines(h.save(w, "centred.kvr")).contains("PICTUREPROPERTIES/TOP= 157.5"));

    // Border frames both background boxes.
    item(w, "mnuPlayingPiece_Border")->trigger();
    QVERIFY(w->shpBorder[Front]->isHidden());
    QVERIFY(!item(w, "mnuPlayingPiece_Border")->isChecked());
    verifySidesAlike(w);
    item(w, "mnuPlayingPiece_Border")->trigger();
    QVERIFY(!w->shpBorder[Back]->isHidden());

    // Back Color...: cancelled nothing; a colour goes into both background boxes and both picture boxes.
    item(w, "mnuPlayingPiece_Back")->trigger();
    // No colour was queued for this first try, so the dialog was cancelled and the box keeps its
    // starting colour.
    QCOMPARE(w->picBg[Front]->backColor(), colours::WindowBackground);
    h.dialogs.queueColour(rgb(1, 2, 3));
    item(w, "mnuPlayingPiece_Back")->trigger();
    for (int i : {Front, Back}) {
        QCOMPARE(w->picBg[i]->backColor(), rgb(1, 2, 3));
        QCOMPARE(w->picPlayingPieceBox[i]->backColor(), rgb(1, 2, 3));
    }

    // Clear picture: both empty, the path gone, the three items disabled.
    item(w, "mnuPlayingPiece_Clear")->trigger();
    for (ImageControl* p : w->picCardPicture)
        QVERIFY(!p->hasPicture());
    QVERIFY(w->txtPicture->text().isEmpty());
    for (const char* name : {"mnuPlayingPiece_Fit", "mnuPlayingPiece_Center", "mnuPlayingPiece_Clear"})
        QVERIFY2(!item(w, name)->isEnabled(), name);
    verifySidesAlike(w);
}

void TestPlayingPiece::popUpMenuOnEitherSide() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    // At 40x40 the picture leaves most of the 132x221 box bare, so the point (100,200) used below
    // hits the box and not the picture.
    h.choosePicture(w, writePicture(h.path("small.bmp"), QSize(40, 40), Qt::blue));
    QMenu* menu = w->mnuPlayingPiece;
    for (int i : {Front, Back}) {
        // On the picture, and on the picture box where the picture does not cover it.
        sendMouse(w->picCardPicture[i], QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        // Hidden again before the next press; a menu still open from this one would let the
        // following check pass without a new one.
        menu->hide();
        sendMouse(w->picPlayingPieceBox[i], QEvent::MouseButtonPress, QPoint(100, 200), Qt::RightButton);
        QTRY_VERIFY(menu->isVisible());
        menu->hide();
    }
    // A left press on the picture box opens nothing.
    sendMouse(w->picPlayingPieceBox[Front], QEvent::MouseButtonPress, QPoint(100, 200), Qt::LeftButton);
    sendMouse(w->picPlayingPieceBox[Front], QEvent::MouseButtonRelease, QPoint(100, 200), Qt::LeftButton);
    // The checks above wait for the menu, so it may come up only after the event has been handled.
    // Pending events are run here first, or "not visible" might just mean "not yet".
    QCoreApplication::processEvents();
    QVERIFY(!menu->isVisible());
}

// A file chosen in the dialog that cannot be loaded is named in the one message; the picture shown before
// and its path stay, on both sides.
void TestPlayingPiece::unusablePicturesChosenInTheDialog() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    const QString good = writePicture(h.path("good.bmp"), QSize(20, 30), Qt::red);
    // Three ways to fail: a file without content, a header that announces 20000x20000 pixels, and
    // a folder whose name looks like a bitmap's.
    const QString empty = writeFile(h.path("empty.bmp"), QByteArray());
    const QString huge = writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);
    QDir().mkpath(h.path("folder.bmp"));
    h.choosePicture(w, good);
    // Moved away from (0,0), so that a failed load that reset the place would be noticed as well
    // as one that dropped the picture.
    w->frame()->movePicture(45, 60);
    for (const QString& bad : {empty, huge, h.path("folder.bmp")}) {
        // The recorded messages are dropped for each file, so the count of one below is the count
        // for this file alone.
        h.dialogs.clear();
        h.choosePicture(w, bad);
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
        // The message shows the path with the platform's separators, while the path built here may
        // use forward slashes.
        QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(bad)));
        QCOMPARE(w->txtPicture->text(), good);
        for (ImageControl* p : w->picCardPicture) {
            QCOMPARE(p->picture().size(), QSize(20, 30));
            QCOMPARE(p->left(), 45.0);
        }
    }
    // Cancelled: nothing changes, nothing is said.
    h.dialogs.clear();
    QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    QVERIFY(h.dialogs.messages.isEmpty());
    QCOMPARE(w->txtPicture->text(), good);
}

void TestPlayingPiece::clickedSideComesToTheTop() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    QVERIFY(frontOnTop(w));
    // The back shows as a strip right of and below the front.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(146, 120));
    // The click at x 146 of the back is at 32 + 146 = 178 in the window, past the front's last
    // column, 169.
    QVERIFY(!frontOnTop(w));
    // With the back on top, the front is reachable only where the back doesn't cover it: x 4 of
    // the front is 24 in the window, and the back starts at 32.
    QTest::mouseClick(w->picCardBack, Qt::LeftButton, {}, QPoint(4, 120));
    QVERIFY(frontOnTop(w));
    // The same strip lower down: y 250 of the back is 290 in the window, below the front's last
    // row at 281.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(70, 250));
    QVERIFY(!frontOnTop(w));
    // A press on a box of the side brings nothing up.
    QTest::mouseClick(w->picBg[Front], Qt::LeftButton, {}, QPoint(1, 50));
    // The point clicked on the background box is at x 20 + 8 + 1 = 29, in the visible strip of the
    // front, so it is the box taking the click that keeps the side down and not the back covering
    // it.
    QVERIFY(!frontOnTop(w));
    QTest::mouseClick(w->picCardBack, Qt::LeftButton, {}, QPoint(100, 4));
    QVERIFY(frontOnTop(w));
}

// The rows come from the harness. They give the two check boxes, the expected bitmap size and
// where the two sides start in it; a negative x for the back means that it isn't in the bitmap.
void TestPlayingPiece::exportSizesAndPlaces_data() {
    addExportPlacementRows();
}

void TestPlayingPiece::exportSizesAndPlaces() {
    QFETCH(bool, withBack);
    QFETCH(bool, cut);
    QFETCH(QSize, size);
    QFETCH(QPoint, front);
    QFETCH(QPoint, back);
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    // A picture that fills the picture box: red on its left half, green on its right.
    h.choosePicture(w, writeTwoColourPicture(h.path("x.bmp"), QSize(132, 221), Qt::red, Qt::green));
    h.dialogs.queueColour(rgb(0, 0, 255));
    item(w, "mnuPlayingPiece_Back")->trigger();
    w->chkSides->setChecked(withBack);
    w->chkCut->setChecked(cut);
    // The bitmap's size follows the check boxes at once, before anything is exported.
    QCOMPARE(w->picCreate->size(), size);
    // The back is raised before the export. The side on top must make no difference to the bitmap,
    // and the last check wants the front on top again afterwards.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(146, 120)); // the back on top

    const QImage image = h.create(w, "x.bmp");
    QCOMPARE(image.size(), size);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterDescription, QString("Bitmaps (*.bmp)"));
    QCOMPARE(h.dialogs.fileDialogs.last().defaultExtension, QString("*.bmp"));
    QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been created!"));

    QList<QPoint> sides = {front};
    if (back.x() >= 0)
        sides << back;
    for (QPoint at : sides) {
        // The side's corners are white: its grey outline was hidden for the copy.
        for (QPoint p : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 253), QPoint(149, 253)})
            QCOMPARE(image.pixel(at + p), White);
        // The background band above the picture, its border, and the picture the same way round.
        QCOMPARE(image.pixel(at + QPoint(10, 22)), qRgb(0, 0, 255));
        // Left and right lines of the border: the background box starts at x 8 and is 134 wide, so
        // its last column is 8 + 134 - 1 = 141.
        QCOMPARE(image.pixel(at + QPoint(8, 100)), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(at + QPoint(141, 100)), qRgb(0, 0, 0));
        QCOMPARE(image.pixel(at + QPoint(9, 24)), qRgb(255, 0, 0));
        // The picture's last pixel: 9 + 132 - 1 = 140 across and 24 + 221 - 1 = 244 down. Together
        // with (9,24) above it proves that the picture is copied unscaled and in its place.
        QCOMPARE(image.pixel(at + QPoint(140, 244)), qRgb(0, 255, 0));
        // The title on the band.
        QVERIFY(countColour(image, qRgb(0, 0, 0), QRect(at + QPoint(20, 12), QSize(110, 10))) > 10);
    }
    // Only the front carries the "CREATED  WITH  KVR 1.2" line.
    const QRect createdWith(front + QPoint(0, 247), QSize(150, 6));
    // The line's rectangle is white paper with text on it, so fewer than 150 x 6 = 900 white
    // pixels means that some text was drawn. On the back the same rectangle has to be white
    // throughout.
    QVERIFY(countColour(image, White, createdWith) < 150 * 6);
    if (back.x() >= 0) {
        QCOMPARE(countColour(image, White, createdWith.translated(back - front)), 150 * 6);
        // The column right after the front's 150 divides the two sides and is grey even when no
        // cut-out lines are asked for.
        QVERIFY(greyColumn(image, front.x() + 150));
    }
    // Compared in both directions: the outer lines have to be there when asked for and absent when
    // not.
    QCOMPARE(greyAllRound(image), cut);
    // The outlines are hidden only while the sides are copied, and have to show again when the
    // export is over.
    QVERIFY(!w->Shape1->isHidden());
    QVERIFY(!w->Shape2->isHidden());
    QVERIFY(frontOnTop(w));
}

// Cancelled or unwritable, the outlines show again and the front lies on top, also when the back lay there; a
// save aimed at a folder is reported and leaves the folder.
void TestPlayingPiece::saveAndExportFailures() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    // The back is raised first; otherwise the check after the failures would hold even if they
    // never brought the front up.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(146, 120));
    QVERIFY(!frontOnTop(w));
    h.checkSaveAndExportFailures(w, {w->Shape1, w->Shape2});
    QVERIFY(frontOnTop(w));

    // A folder already has the name that the save is aimed at, so the file can't be written.
    QDir().mkpath(h.path("taken.kvr"));
    h.dialogs.clear();
    h.save(w, "taken.kvr");
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
    QVERIFY(QFileInfo(h.path("taken.kvr")).isDir());
}

void TestPlayingPiece::clearAnsweredNoAndYes() {
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    // From here to the check boxes the settings are moved off their starting values, so that what
    // Clear resets can be told from what it leaves alone.
    w->txtTitle->setText("GOBLIN");
    h.choosePicture(w, writePicture(h.path("cp.bmp"), QSize(30, 30), Qt::red));
    item(w, "mnuPlayingPiece_Fit")->trigger();
    item(w, "mnuPlayingPiece_Border")->trigger();
    w->frame()->movePicture(30, 60);
    h.dialogs.queueColour(rgb(9, 9, 9));
    QTest::mouseDClick(w->lblName[1], Qt::LeftButton, {}, QPoint(60, 5));
    h.dialogs.queueColour(rgb(8, 8, 8));
    item(w, "mnuPlayingPiece_Back")->trigger();
    w->chkSides->setChecked(false);
    w->chkCut->setChecked(true);

    // Taken before the question is asked: the file and the bitmap together describe the whole
    // card, and after "No" both must come out identical.
    const QByteArray before = readFile(h.save(w, "before.kvr"));
    const QImage exported = h.create(w, "before.bmp");
    h.dialogs.clear();
    // No answer is queued for this click, which counts as "No".
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    h.verifyClearQuestion();
    QCOMPARE(readFile(h.save(w, "after-no.kvr")), before);
    QCOMPARE(h.create(w, "after-no.bmp"), exported);

    h.dialogs.queueAnswer(MsgResult::Yes);
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QCOMPARE(w->txtTitle->text(), QString("NEW CHARACTER"));
    for (Label* l : w->lblName) {
        QCOMPARE(l->caption(), QString("NEW CHARACTER"));
        QCOMPARE(l->foreColor(), colours::Black);
    }
    QVERIFY(w->txtPicture->text().isEmpty());
    for (int i : {Front, Back}) {
        QVERIFY(!w->picCardPicture[i]->hasPicture());
        // Clear sets plain white, not the system window colour that a fresh window has. A cleared
        // card therefore isn't saved with the same BACKCOLOR as a new one.
        QCOMPARE(w->picBg[i]->backColor(), colours::White);
        QCOMPARE(w->picPlayingPieceBox[i]->backColor(), colours::White);
    }
    // Kept: the check boxes, the menu's marks and enabled items, the pictures' place.
    QVERIFY(!w->chkSides->isChecked());
    QVERIFY(w->chkCut->isChecked());
    QVERIFY(item(w, "mnuPlayingPiece_Fit")->isChecked());
    // The picture items stay enabled though the pictures are gone, unlike after the menu's own
    // Clear picture, which disables them.
    QVERIFY(item(w, "mnuPlayingPiece_Fit")->isEnabled());
    QVERIFY(item(w, "mnuPlayingPiece_Clear")->isEnabled());
    QVERIFY(!item(w, "mnuPlayingPiece_Border")->isChecked());
    QVERIFY(w->shpBorder[Back]->isHidden());
    QCOMPARE(w->picCardPicture[Back]->left(), 30.0);
    QCOMPARE(w->picCardPicture[Back]->top(), 60.0);
    verifySidesAlike(w);
    // The check boxes were kept, so the bitmap is still that of one side with a line all round:
    // 150 + 2 by 254 + 2.
    QCOMPARE(w->picCreate->size(), QSize(152, 256));
}

void TestPlayingPiece::roundTripOfEveryKey_data() {
    // This column also decides the border and the cut-out lines, so the two rows between them
    // cover both values of the file's four on/off keys.
    QTest::addColumn<bool>("stretched"); // else centred at its own size
    QTest::addColumn<bool>("bothSides");
    QTest::newRow("stretched and dragged, both sides, lines") << true << true;
    QTest::newRow("centred at its own size, front alone, no lines, no border") << false << false;
}

// A piece using every key, saved, opened in a fresh editor and saved again gives the same keys, and the two
// exports have the same pixels.
void TestPlayingPiece::roundTripOfEveryKey() {
    QFETCH(bool, stretched);
    QFETCH(bool, bothSides);
    PlayingPiece h;
    frmPlayingPiece* w = h.fresh();
    // Quotes, an ampersand and a bar are characters that a file format might treat specially; they
    // have to come back unchanged. The picture's name has a space in it for the same reason.
    w->txtTitle->setText("LADY | \"FAIR\" & 'TRUE'");
    h.choosePicture(w, writeTwoColourPicture(h.path("rt pic.bmp"), QSize(170, 150), Qt::red, Qt::darkGreen));
    if (stretched) {
        item(w, "mnuPlayingPiece_Fit")->trigger();
        // Dragged after the fit was switched on, since fitting puts the picture back at (0,0).
        // Three pixels right and three up give LEFT 45 and TOP -45.
        QTest::mousePress(w->picCardPicture[Front], Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(w->picCardPicture[Front], QPoint(13, 7));
        QTest::mouseRelease(w->picCardPicture[Front], Qt::LeftButton, {}, QPoint(13, 7));
    } else {
        item(w, "mnuPlayingPiece_Center")->trigger();
        item(w, "mnuPlayingPiece_Border")->trigger();
    }
    h.dialogs.queueColour(rgb(10, 20, 30));
    item(w, "mnuPlayingPiece_Back")->trigger();
    h.dialogs.queueColour(rgb(200, 100, 0));
    QTest::mouseDClick(w->lblName[1], Qt::LeftButton, {}, QPoint(60, 5));
    w->chkSides->setChecked(bothSides);
    w->chkCut->setChecked(stretched);

    const QString first = h.save(w, "rt1.kvr");
    const QImage exported = h.create(w, "rt1.bmp");
    const QStringList keys = h.keyLines(first);
    // Five keys for the card, five for the picture and one for the font. The list is in file
    // order, so the indices below check the order too.
    QCOMPARE(keys.size(), 11);
    QCOMPARE(keys.at(0), QString("CARDPROPERTIES/CARDTYPE=PLAYINGPIECE"));
    QCOMPARE(keys.at(1), QString("CARDPROPERTIES/CARDTITLE=LADY | \"FAIR\" & 'TRUE'"));
    QCOMPARE(keys.at(2), "CARDPROPERTIES/CARDPICTURE=" + h.path("rt pic.bmp"));
    QCOMPARE(keys.at(3), QString("CARDPROPERTIES/CARDBOTHSIDES= %1").arg(int(bothSides)));
    QCOMPARE(keys.at(4), QString("CARDPROPERTIES/CARDLINES= %1").arg(int(stretched)));
    if (stretched) {
        QCOMPARE(keys.at(5), QString("PICTUREPROPERTIES/TOP=-45"));
        QCOMPARE(keys.at(6), QString("PICTUREPROPERTIES/LEFT= 45"));
    } else {
        // Centred by the box's size: (3315 - 150 x 15) / 2 = 532.5 for the top and (1980 - 170 x
        // 15) / 2 = -285 for the left.
        QCOMPARE(keys.at(5), QString("PICTUREPROPERTIES/TOP= 532.5"));
        QCOMPARE(keys.at(6), QString("PICTUREPROPERTIES/LEFT=-285"));
    }
    QCOMPARE(keys.at(7), QString("PICTUREPROPERTIES/SIZETOFIT=%1").arg(stretched ? "True" : "False"));
    QCOMPARE(keys.at(8), QString("PICTUREPROPERTIES/BORDER=%1").arg(stretched ? "True" : "False"));
    QCOMPARE(keys.at(9), QString("PICTUREPROPERTIES/BACKCOLOR= %1").arg(rgb(10, 20, 30)));
    QCOMPARE(keys.at(10), QString("FONTPROPERTIES/TITLETEXT= %1").arg(rgb(200, 100, 0)));

    // The saves above left their messages behind. They are dropped so that the checks below can
    // show that opening a sound card asks and says nothing.
    h.dialogs.clear();
    frmPlayingPiece* r = h.open(first);
    QVERIFY(r);
    QVERIFY(h.dialogs.fileDialogs.isEmpty());
    QVERIFY(h.dialogs.messages.isEmpty());
    // The loading state has to end with the opening.
    QVERIFY(!r->loading());
    QCOMPARE(r->txtTitle->text(), QString("LADY | \"FAIR\" & 'TRUE'"));
    QCOMPARE(r->txtPicture->text(), h.path("rt pic.bmp"));
    QCOMPARE(item(r, "mnuPlayingPiece_Fit")->isChecked(), stretched);
    QVERIFY(item(r, "mnuPlayingPiece_Center")->isEnabled());
    QCOMPARE(r->picCreate->size(), exported.size());
    verifySidesAlike(r);
    // The first file and the first bitmap are the yardstick: the keys catch a value lost on the
    // way, the pixels one that was read but not applied to the sides.
    QCOMPARE(h.keyLines(h.save(r, "rt2.kvr")), keys);
    QCOMPARE(h.create(r, "rt2.bmp"), exported);
}

void TestPlayingPiece::storedFitAndBorder() {
    PlayingPiece h;
    const QString picture = writePicture(h.path("fit.bmp"), QSize(40, 50), Qt::red);
    frmPlayingPiece* r = h.open(h.cardFile("fit.kvr", {{"CARDPROPERTIES/CARDPICTURE", picture},
                                                       {"PICTUREPROPERTIES/SIZETOFIT", "True"},
                                                       {"PICTUREPROPERTIES/BORDER", "False"}}));
    QVERIFY(r);
    QVERIFY(item(r, "mnuPlayingPiece_Fit")->isChecked());
    QVERIFY(!item(r, "mnuPlayingPiece_Border")->isChecked());
    for (int i : {Front, Back}) {
        ImageControl* p = r->picCardPicture[i];
        QVERIFY(p->stretch());
        // The 40x50 picture is stretched to the box on opening, without anyone touching the menu.
        QCOMPARE(p->geometry(), QRect(0, 0, 132, 221));
        QVERIFY(r->shpBorder[i]->isHidden());
    }
    // The marks are compared exactly.
    r = h.open(h.cardFile("fit-lower.kvr", {{"CARDPROPERTIES/CARDPICTURE", picture},
                                            {"PICTUREPROPERTIES/SIZETOFIT", "true"},
                                            {"PICTUREPROPERTIES/BORDER", "false"}}));
    // In lower case neither mark is recognised, and they fall to opposite sides: "true" isn't
    // "True", so there is no fit, and "false" isn't "False", so the border stays.
    QVERIFY(!item(r, "mnuPlayingPiece_Fit")->isChecked());
    QCOMPARE(r->picCardPicture[Back]->geometry(), QRect(0, 0, 40, 50));
    QVERIFY(!r->shpBorder[Back]->isHidden());
}

// The card is opened with none of the keys set. What it gets is not what a fresh window shows: the
// title is empty and not "NEW CHARACTER", and the background is black.
void TestPlayingPiece::missingKeysGiveTheirRules() {
    PlayingPiece h;
    frmPlayingPiece* r = h.open(h.cardFile("bare.kvr", {}));
    QVERIFY(r);
    QVERIFY(h.dialogs.messages.isEmpty());
    QVERIFY(r->txtTitle->text().isEmpty());
    for (Label* l : r->lblName) {
        QVERIFY(l->caption().isEmpty());
        QCOMPARE(l->foreColor(), colours::Black);
    }
    for (int i : {Front, Back}) {
        // A missing colour reads as 0, which is black; it isn't replaced by the starting colour.
        // Compare the overflowing values in badValuesInACardFile(), which are skipped.
        QCOMPARE(r->picBg[i]->backColor(), colours::Black);
        QCOMPARE(r->picPlayingPieceBox[i]->backColor(), colours::Black);
        // The border is hidden by "False" alone, so a missing key leaves it showing.
        QVERIFY(!r->shpBorder[i]->isHidden());
        QVERIFY(!r->picCardPicture[i]->hasPicture());
    }
    QVERIFY(!r->chkSides->isChecked());
    QVERIFY(!r->chkCut->isChecked());
    // Missing check box values read as off, so the bitmap is the front alone without lines, though
    // a fresh card has both sides on.
    QCOMPARE(r->picCreate->size(), QSize(150, 254));
    QVERIFY(!item(r, "mnuPlayingPiece_Fit")->isChecked());
    // No picture path was stored, so there is nothing to clear. A path that fails to load leaves
    // the item enabled, as the bad value rows show.
    QVERIFY(!item(r, "mnuPlayingPiece_Clear")->isEnabled());
    QVERIFY(r->isVisible());
    QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isHidden());
}

// A piece saved before a background colour was ever chosen holds the system window colour, which opens as
// that colour again and is saved as it was.
void TestPlayingPiece::systemBackColourComesBackAsSuch() {
    PlayingPiece h;
    frmPlayingPiece* r = h.open(h.cardFile("system.kvr", {{"PICTUREPROPERTIES/BACKCOLOR", "-2147483643"}}));
    QVERIFY(r);
    for (int i : {Front, Back})
        QCOMPARE(r->picBg[i]->backColor(), colours::WindowBackground);
    // The number must survive as it is. If it were resolved to red, green and blue on opening, the
    // saved card would no longer follow the system's colour.
    QVERIFY(h.keyLines(h.save(r, "system-again.kvr")).contains("PICTUREPROPERTIES/BACKCOLOR=-2147483643"));
    // For the bitmap the system colour does have to become a real one; the point (10,22) is on the
    // band above the picture.
    QCOMPARE(h.create(r, "system.bmp").pixel(10, 22), White);
}

void TestPlayingPiece::badValuesInACardFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value"); // "<dir>" stands for the test's folder
    QTest::addColumn<QString>("check"); // what is looked at
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    // Digits on purpose: as a title or path it is a text that is far too long, as a number one
    // that is far too large. Text comes back cut to 254 characters.
    const QString longText(100000, QChar('7'));
    const QString notFound = "The picture file for this card was not found!";
    // A plain row type keeps the table readable; the loop below turns its entries into Qt Test
    // rows.
    struct Row {
        const char* key;
        QString value;
        const char* check;
        QString expected;
        QString message;
    };
    // The rules differ by key. For CARDBOTHSIDES any number but 0 means on, so -1 gives 1, while
    // for CARDLINES -1 and 1e308 give 0. Text without a number reads as 0. A place that is out of
    // range becomes 0, but -99999999 is kept. An overflowing BACKCOLOR leaves the starting colour,
    // whereas "junk" gives black. "&HFF" is read as hexadecimal, 255.
    const QList<Row> rows = {
        {"CARDPROPERTIES/CARDTITLE", longText, "title", QString(254, QChar('7')), ""},
        {"CARDPROPERTIES/CARDTITLE", "junk", "title", "junk", ""},
        {"CARDPROPERTIES/CARDPICTURE", "junk", "picture", "junk", notFound},
        {"CARDPROPERTIES/CARDPICTURE", "-1", "picture", "-1", notFound},
        {"CARDPROPERTIES/CARDPICTURE", longText, "picture", QString(254, QChar('7')), notFound},
        {"CARDPROPERTIES/CARDPICTURE", "<dir>/zero.bmp", "picture", "<dir>/zero.bmp", notFound},
        {"CARDPROPERTIES/CARDPICTURE", "<dir>", "picture", "<dir>", notFound},
        {"CARDPROPERTIES/CARDPICTURE", "<dir>/huge.bmp", "picture", "<dir>/huge.bmp", notFound},
        {"CARDPROPERTIES/CARDBOTHSIDES", "", "sides", "0", ""},
        {"CARDPROPERTIES/CARDBOTHSIDES", "junk", "sides", "0", ""},
        {"CARDPROPERTIES/CARDBOTHSIDES", "-1", "sides", "1", ""},
        {"CARDPROPERTIES/CARDBOTHSIDES", "1e308", "sides", "1", ""},
        {"CARDPROPERTIES/CARDBOTHSIDES", longText, "sides", "1", ""},
        {"CARDPROPERTIES/CARDLINES", " 1", "lines", "1", ""},
        {"CARDPROPERTIES/CARDLINES", "-1", "lines", "0", ""},
        {"CARDPROPERTIES/CARDLINES", "1e308", "lines", "0", ""},
        {"PICTUREPROPERTIES/TOP", "1e308", "top", "0", ""},
        {"PICTUREPROPERTIES/TOP", "-99999999", "top", "-99999999", ""},
        {"PICTUREPROPERTIES/TOP", "junk", "top", "0", ""},
        {"PICTUREPROPERTIES/TOP", "-1", "top", "-1", ""},
        {"PICTUREPROPERTIES/TOP", longText, "top", "0", ""},
        {"PICTUREPROPERTIES/LEFT", "1e308", "left", "0", ""},
        {"PICTUREPROPERTIES/LEFT", "-99999999", "left", "-99999999", ""},
        {"PICTUREPROPERTIES/LEFT", "junk", "left", "0", ""},
        {"PICTUREPROPERTIES/LEFT", " 12.5", "left", "12.5", ""},
        {"PICTUREPROPERTIES/SIZETOFIT", "junk", "fit", "0", ""},
        {"PICTUREPROPERTIES/SIZETOFIT", longText, "fit", "0", ""},
        {"PICTUREPROPERTIES/BORDER", "junk", "border", "1", ""},
        {"PICTUREPROPERTIES/BORDER", "", "border", "1", ""},
        {"PICTUREPROPERTIES/BACKCOLOR", "junk", "back colour", "0", ""},
        {"PICTUREPROPERTIES/BACKCOLOR", "-1", "back colour", "-1", ""},
        {"PICTUREPROPERTIES/BACKCOLOR", "&HFF", "back colour", "255", ""},
        {"PICTUREPROPERTIES/BACKCOLOR", "1e308", "back colour", "-2147483643", ""},
        {"PICTUREPROPERTIES/BACKCOLOR", longText, "back colour", "-2147483643", ""},
        {"FONTPROPERTIES/TITLETEXT", "junk", "title colour", "0", ""},
        {"FONTPROPERTIES/TITLETEXT", " 255", "title colour", "255", ""},
        {"FONTPROPERTIES/TITLETEXT", "1e308", "title colour", "0", ""},
        {"FONTPROPERTIES/TITLETEXT", "-1", "title colour", "-1", ""},
    };
    for (const Row& r : rows) {
        // Row names appear in the test's output and are used to pick a row on the command line, so
        // the 100000-character values are given by their length.
        const QString shown = r.value.size() > 20 ? QString("%1 characters").arg(r.value.size()) : r.value;
        QTest::newRow(qPrintable(QString("%1 %2").arg(r.key, shown)))
            << r.key << r.value << r.check << r.expected << r.message;
    }
}

void TestPlayingPiece::badValuesInACardFile() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    PlayingPiece h;
    writeFile(h.path("zero.bmp"), QByteArray());
    writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);
    // The folder belongs to the harness made for this row and isn't known when the table is built,
    // so its placeholder is filled in here, in the expected text as well.
    value.replace("<dir>", h.folder());
    expected.replace("<dir>", h.folder());

    // Every other key holds a sound value, so that only the bad one is seen.
    CardFileKeys keys = {{"CARDPROPERTIES/CARDTITLE", "T"},
                         {"CARDPROPERTIES/CARDBOTHSIDES", " 1"},
                         {"CARDPROPERTIES/CARDLINES", " 0"},
                         {"PICTUREPROPERTIES/BORDER", "True"},
                         {"PICTUREPROPERTIES/BACKCOLOR", "-2147483643"}};
    // Done after the sound values are listed, so that the row's value takes the place of the sound
    // one for the same key.
    setCardFileKey(keys, key, value);
    frmPlayingPiece* r = h.open(h.cardFile("bad.kvr", keys));
    QVERIFY(r);
    // The whole list is compared, so a second message fails the test just as a missing one does.
    QCOMPARE(h.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty()) {
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
        QCOMPARE(h.dialogs.messages[0].buttons, MsgButtons::Ok);
        QCOMPARE(h.dialogs.messages[0].icon, MsgIcon::None);
    }

    // Whatever is looked at is turned into text, so one column of expected values serves for
    // titles, switches, places and colours. A misspelt check name leaves this empty and fails the
    // comparison, since no row expects an empty text.
    QString actual;
    if (check == "title") {
        actual = r->txtTitle->text();
        QCOMPARE(r->lblName[1]->caption(), actual);
    } else if (check == "picture") {
        // The stored path stays while the pictures stay empty; the picture items are enabled.
        actual = r->txtPicture->text();
        for (ImageControl* p : r->picCardPicture)
            QVERIFY(!p->hasPicture());
        QVERIFY(item(r, "mnuPlayingPiece_Clear")->isEnabled());
        QVERIFY(item(r, "mnuPlayingPiece_Fit")->isEnabled());
    } else if (check == "sides") {
        actual = QString::number(int(r->chkSides->isChecked()));
    } else if (check == "lines") {
        actual = QString::number(int(r->chkCut->isChecked()));
    } else if (check == "top") {
        // Twelve digits, because the default of six would turn -99999999 into -1e+08 and no longer
        // match the row.
        actual = QString::number(r->picCardPicture[Front]->top(), 'g', 12);
    } else if (check == "left") {
        actual = QString::number(r->picCardPicture[Front]->left(), 'g', 12);
    } else if (check == "fit") {
        actual = QString::number(int(r->frame()->fitChecked()));
    } else if (check == "border") {
        // Hidden is turned round here: 1 stands for a border that shows, as in the table.
        actual = QString::number(int(!r->shpBorder[Front]->isHidden()));
    } else if (check == "back colour") {
        // A skipped value leaves both boxes as they start: the background in the system colour, the
        // picture box white.
        const Colour bg = r->picBg[Front]->backColor();
        // Colours are signed numbers here, which is why the system colour and -1 appear with a
        // minus sign in the table.
        actual = QString::number(bg);
        QCOMPARE(r->picPlayingPieceBox[Front]->backColor(),
                 bg == colours::WindowBackground ? colours::White : bg);
    } else if (check == "title colour") {
        actual = QString::number(r->lblName[1]->foreColor());
    }
    QCOMPARE(actual, expected);
    // The branches above look mostly at the front; this makes sure that the bad value had the same
    // effect on the back.
    verifySidesAlike(r);

    // The piece stays usable: it saves and exports.
    QCOMPARE(h.keyLines(h.save(r, "bad-again.kvr")).size(), 11);
    QVERIFY(!h.create(r, "bad.bmp").isNull());
}

// Supplies main() with the application object that the widgets need. The include below it is
// needed because the test class, with its Q_OBJECT, is defined in a source file and not in a
// header.
QTEST_MAIN(TestPlayingPiece)
#include "tst_playingpiece.moc"
