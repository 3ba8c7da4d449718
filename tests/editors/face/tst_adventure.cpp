// The adventure card editor: its type and title rules, the picture frame with its bar layout and pop-up
// menu, the card file it writes and reads (bad values included), Clear, and the bitmap it exports.
#include "common/editorharness.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/common/testpictures.h"
#include "core/platform/pictures/resources.h"
#include "editors/common/cardpictureframe.h"
#include "editors/face/frmadventure.h"
#include "shell/frmmenu.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// Captions and file texts in these tests break lines with carriage return plus line feed. The
// expected values must use the same pair, because a bare line feed would compare unequal with the
// two-line corner captions and the details text.
const QString NL = QStringLiteral("\r\n");

} // namespace

// The adventure card editor in the harness.
struct Adventure : EditorHarness<frmAdventure> {
    // Fixes the card kind for the shared harness. Each test makes its own object, then calls
    // fresh() for an empty card or open() for a card file; save() and create() drive the two
    // writing paths, and the dialogs member holds queued answers and records what was shown.
    Adventure() : EditorHarness(CardKind::Adventure) {}
};

// Qt Test runs the private slots in the order they are declared, so the memory test has to stay
// the first one. A slot whose name ends in _data fills the table for the slot of the same name,
// which then runs once for each row.
class TestAdventure : public QObject {
    Q_OBJECT
    static QAction* item(frmAdventure* w, const char* name) { return w->findChild<QAction*>(name); }
    // Replaces the text of an editable list box by way of its line edit. The box sees an empty
    // text first and then every prefix of the new one, so rules tied to the text run on each step,
    // just as they do for a user. A caller that needs a value kept must expect it to survive those
    // steps too.
    static void type(QComboBox* box, const QString& text) {
        box->lineEdit()->clear();
        QTest::keyClicks(box->lineEdit(), text);
    }

private slots:
    // Qt Test calls this after each test function and each data row, including those that a failed
    // check left early. Without it, windows still open from one test would be found by the next,
    // which looks windows up by their id.
    void cleanup() { closeAllWindows(); }

    void largeFrontAndBackPicturesCostWhatTheFacesShow();
    void windowAndDefaults();
    void textBoxesSelectAllOnFocus();
    void freshCardSavedAtOnce();
    void typingAType();
    void leavingTheTypeBoxKeepsTheNumber();
    void typeListEnter();
    void enterInTheListsFromTheKeyboard();
    void typeLineModes();
    void numberFollowsItsBox();
    void barLayoutLimits_data();
    void barLayoutLimits();
    void barDraggedWithTheMouse();
    void boldTextMovesALowBarUp();
    void titleRule();
    void titleTypedBackWhileTheBarLiesHigh();
    void picturePopUpMenuAndDrag();
    void centerPictureIsSavedWithItsFraction();
    void fitClearAndChooseAgain();
    void visibilityBox();
    void unusablePicturesChosenInDialogs();
    void backListAndUserBack();
    void frontCancelRemovesIt();
    void labelColours();
    void roundTripOfEveryKey();
    void barTypedIntoTheDetails();
    void builtInBacksReopen_data();
    void builtInBacksReopen();
    void shippingHazardReopens();
    void missingKeysGiveTheirRules();
    void badValuesInACardFile_data();
    void badValuesInACardFile();
    void longTextsAreCut();
    void exportSizesAndPlaces_data();
    void exportSizesAndPlaces();
    void saveAndExportFailuresAreReported();
    void clearAnsweredNoAndYes();
};

// First, while this process is small: the front and back pictures, drawn unscaled from the top-left corners
// of the faces, are read only as far as the faces show them, so that large ones cost little.
void TestAdventure::largeFrontAndBackPicturesCostWhatTheFacesShow() {
    Adventure h;
    // At four bytes a pixel, a full decode of 8192 x 8192 takes 256 MB, while a face is only 150 x
    // 254 pixels. Noise keeps the file from shrinking to a trivial size.
    const QString picture = writeFile(h.path("large.png"), noisyPng(QSize(8192, 8192)));
    const QString card =
        writeFile(h.path("large.kvr"), ("[CARDPROPERTIES]" + NL + "CARDTYPE=ADVENTURE" + NL +
                                        "CARDBACK=" + picture + NL + "CARDFRONT=" + picture + NL)
                                           .toUtf8());
    // The measure is a peak and cannot fall again, so a test that had already used much memory
    // would hide a full read here. That is why the position of this test in the class matters.
    const qint64 before = peakMemoryKb();
    QVERIFY(h.open(card));
    // The measure is in kilobytes, so the allowance is 64 MB for both pictures together. One
    // picture decoded whole would need about four times that, which leaves a wide margin for the
    // window itself.
    QVERIFY2(peakMemoryKb() - before < 64 * 1024, "a picture was read whole");
    QCOMPARE(h.messageTexts(), QStringList());
}

// Pins the state of a new editor, on which later tests build their arithmetic: the bar at 2040,
// the frame's top at 525 and the list sizes. If one of these defaults changes, the expected values
// in the layout, menu and file tests have to be worked out again.
void TestAdventure::windowAndDefaults() {
    Adventure h;
    frmAdventure* w = h.fresh();
    QCOMPARE(w->windowTitle(), QString("KESTOVAR CARD CREATOR [ADVENTURE CARD]"));
    QCOMPARE(w->size(), QSize(428, 364));
    QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isHidden());
    QCOMPARE(w->cboType->count(), 18);
    QCOMPARE(w->cboType->currentText(), QString());
    QCOMPARE(w->cboNumber->count(), 6);
    QCOMPARE(w->cboBack->count(), 15);
    QCOMPARE(w->cboBack->currentText(), QString("NONE"));
    // The last of the fifteen entries, index 14, is the one that asks for a picture file. The
    // tests below choose it by that number, so adding a back to the list would shift it.
    QCOMPARE(w->cboBack->itemText(14), QString("USER-DEFINED"));
    QVERIFY(!w->cboBack->isEditable());
    QCOMPARE(w->txtTitle->text(), QString("NEW CARD"));
    QCOMPARE(w->lblCardTitle->caption(), QString("NEW CARD"));
    QCOMPARE(w->lblCreatedWith0->caption(), QString("CREATED  WITH  KVR 1.2"));
    QCOMPARE(w->lblCreatedWith0->objectName(), QString("lblCreatedWith(0)"));
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(125));
    // Without a back only the front is exported, so the picture to be written is one face of 150 x
    // 254 pixels. Choosing a back widens it to 301, and the cut-out box adds two pixels each way.
    QCOMPARE(w->picCreate->size(), QSize(150, 254));

    CardPictureFrame* f = w->frame();
    QCOMPARE(f->box()->objectName(), QString("picCardPictureBox"));
    // Control positions are in twips, 15 to the pixel, while pos() gives pixels: 120 / 15 = 8 and
    // 525 / 15 = 35. The layout numbers also fit together: the frame ends 10 above the bar, 525 +
    // 1505 + 10 = 2040, and the details start 10 below it, at 2050.
    QCOMPARE(f->box()->left(), 120.0);
    QCOMPARE(f->box()->top(), 525.0);
    QCOMPARE(f->box()->height(), 1505.0);
    QCOMPARE(f->box()->pos(), QPoint(8, 35));
    QCOMPARE(f->resizeBar()->top(), 2040.0);
    QCOMPARE(w->lblCardDescription->top(), 2050.0);
    QCOMPARE(w->lblCardDescription->height(), 1625.0);
    QCOMPARE(f->borderShape()->objectName(), QString("Shape3"));
    QVERIFY(f->visibilityBox()->isChecked());
    QCOMPARE(f->visibilityBox()->text(), QString("Check1"));
    QVERIFY(w->findChild<QMenu*>("mnuAdventure"));
    // These three commands need a picture to work on, so they start disabled; the border command
    // works on the frame itself and starts checked.
    for (const char* name : {"mnuAdventure_Fit", "mnuAdventure_Center", "mnuAdventure_Clear"})
        QVERIFY2(!item(w, name)->isEnabled(), name);
    QVERIFY(item(w, "mnuAdventure_Border")->isChecked());

    // Closing the editor shows the menu again.
    closeWindow(w);
    QVERIFY(!windows().existing<frmMenu>(WindowId::Menu)->isHidden());
}

void TestAdventure::textBoxesSelectAllOnFocus() {
    Adventure h;
    frmAdventure* w = h.fresh();
    w->activateWindow();
    w->txtDescription->setText("some" + NL + "details");
    for (QWidget* box : std::initializer_list<QWidget*>{w->txtTitle, w->txtBoldText, w->txtDescription}) {
        // The box gets its text just before the focus, since with an empty box the comparison of
        // selected text and text would hold even if nothing were selected.
        if (box == w->txtBoldText)
            w->txtBoldText->setText("bold");
        box->setFocus();
        // Focus arrives through the event loop and the selection may follow later still, so both
        // are polled instead of being checked once.
        QTRY_VERIFY(box->hasFocus());
        if (auto* line = qobject_cast<QLineEdit*>(box))
            QTRY_COMPARE(line->selectedText(), line->text());
        else
            QTRY_COMPARE(w->txtDescription->textCursor().selectedText().size(), 12);
    }
}

// Compares the whole file byte by byte, so section order, key order and number format are all
// pinned. Numbers carry a leading blank where a minus sign would stand, the two switches of the
// picture section are written as words, and texts follow the equals sign directly.
void TestAdventure::freshCardSavedAtOnce() {
    Adventure h;
    frmAdventure* w = h.fresh();
    const QString file = h.save(w, "fresh.kvr");
    const QByteArray expected = "[CARDPROPERTIES]\r\n"
                                "CARDTYPE=ADVENTURE\r\n"
                                "CARDTYPELR=\r\n"
                                "CARDNUMBER=\r\n"
                                "CARDTITLE=NEW CARD\r\n"
                                "CARDPICTUREVISIBLE= 1\r\n"
                                "CARDPICTURE=\r\n"
                                "CARDBACK= 0\r\n"
                                "CARDFRONT=\r\n"
                                "CARDLINES= 0\r\n"
                                "CARDBOLDTEXT=\r\n"
                                "CARDDETAILS=\r\n"
                                "[PICTUREPROPERTIES]\r\n"
                                "TOP= 0\r\n"
                                "LEFT= 0\r\n"
                                "SIZETOFIT=False\r\n"
                                "BORDER=True\r\n"
                                "RESIZE= 2040\r\n"
                                "BACKCOLOR= 16777215\r\n"
                                "[FONTPROPERTIES]\r\n"
                                "TYPETEXT= 0\r\n"
                                "NUMBERTEXT= 0\r\n"
                                "TITLETEXT= 0\r\n"
                                "BOLDTEXT= 0\r\n"
                                "DETAILTEXT= 0\r\n";
    QCOMPARE(readFile(file), expected);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - SAVE CARD DATA"));
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been saved!"));
}

// Typing "EVENT-LAW" letter by letter runs the rule at every letter: the number is set at "EVENT" and again
// at "EVENT-LAW"; in between the user's own number stays.
void TestAdventure::typingAType() {
    Adventure h;
    frmAdventure* w = h.fresh();
    QLineEdit* edit = w->cboType->lineEdit();
    const QString word = "EVENT-LAW";
    for (int i = 0; i < word.size(); ++i) {
        // One key at a time, because the checks below look at the state after each letter; typing
        // the word in one go would only show the end result.
        QTest::keyClick(edit, word.at(i).toLatin1());
        const QString text = word.left(i + 1);
        QCOMPARE(w->cboType->currentText(), text);
        if (text == "EVENT") {
            QCOMPARE(w->cboNumber->currentText(), QString("1"));
            QCOMPARE(w->lblCardNumber->caption(), QString("1"));
            QCOMPARE(w->lblCardTypeLeft->caption(), QString("EVENT"));
            QCOMPARE(w->lblCardTypeLeft->top(), 90.0);
            // Puts a number of the user's own over the one set at EVENT. The following letters
            // must leave the 9 alone until the text matches a listed type again at EVENT-LAW,
            // which puts back 1.
            type(w->cboNumber, "9");
        } else if (text == "EVENT-") {
            // The hyphen turns the corner text into two lines, even while the second is still
            // empty. The right corner mirrors the first line, with its hyphen in front, and both
            // labels move up from 90 to 30 to make room.
            QCOMPARE(w->lblCardTypeLeft->caption(), "EVENT-" + NL);
            QCOMPARE(w->lblCardTypeRite->caption(), "-EVENT" + NL);
            QCOMPARE(w->lblCardTypeLeft->top(), 30.0);
            QCOMPARE(w->cboNumber->currentText(), QString("9"));
        } else if (text == "EVENT-LAW") {
            QCOMPARE(w->cboNumber->currentText(), QString("1"));
            QCOMPARE(w->lblCardNumber->caption(), QString("1"));
            QCOMPARE(w->lblCardTypeLeft->caption(), "EVENT-" + NL + "LAW");
            QCOMPARE(w->lblCardTypeRite->caption(), "-EVENT" + NL + "LAW");
        } else if (i < 4) {
            QCOMPARE(w->cboNumber->currentText(), QString());
        }
    }
    // A type of the user's own leaves the number alone; the corners show it as typed.
    type(w->cboNumber, "4");
    // Listed types are matched with their case: EVENT would have set the number to 1, while the
    // lower-case word leaves the 4 in place. The 4 also survives the moment when the type box is
    // empty.
    type(w->cboType, "event");
    QCOMPARE(w->lblCardTypeLeft->caption(), QString("event"));
    QCOMPARE(w->lblCardTypeRite->caption(), QString("event"));
    QCOMPARE(w->cboNumber->currentText(), QString("4"));
    // Choosing SPELL after PLACE empties the number.
    w->cboType->setCurrentIndex(w->cboType->findText("PLACE"));
    QCOMPARE(w->cboNumber->currentText(), QString("6"));
    w->cboType->setCurrentIndex(w->cboType->findText("SPELL"));
    QCOMPARE(w->cboNumber->currentText(), QString());
    QCOMPARE(w->lblCardNumber->caption(), QString());
}

// Leaving the type box is no choice from its list: an opened card's own number stays.
void TestAdventure::leavingTheTypeBoxKeepsTheNumber() {
    Adventure h;
    // The card gives number 7 to a type whose listed number is 2, so the two sources can be told
    // apart. Opening must let the stored number win over the one that the type rule sets.
    frmAdventure* w = h.open(h.cardFile(
        "leave.kvr", {{"CARDPROPERTIES/CARDTYPELR", "ENEMY-DRAGON"}, {"CARDPROPERTIES/CARDNUMBER", "7"}}));
    QVERIFY(w);
    QCOMPARE(w->cboNumber->currentText(), QString("7"));
    w->activateWindow();
    w->cboType->setFocus();
    QTRY_VERIFY(w->cboType->hasFocus());
    // Moving the focus ends the editing of the type box while its text equals a list entry. If
    // that were handled like a choice, the number would jump from 7 to 2.
    w->txtTitle->setFocus();
    QTRY_VERIFY(w->txtTitle->hasFocus());
    QCOMPARE(w->cboNumber->currentText(), QString("7"));
    QCOMPARE(w->lblCardNumber->caption(), QString("7"));
    // Choosing from the list is a choice: the listed number comes back.
    w->cboType->setCurrentIndex(w->cboType->findText("ENEMY-DRAGON"));
    // The text already reads ENEMY-DRAGON, so setting the index changes no text, and Qt sends
    // activated only for a user's choice, not for setCurrentIndex. The signal is therefore sent by
    // hand to play the choice.
    emit w->cboType->activated(w->cboType->currentIndex());
    QCOMPARE(w->cboNumber->currentText(), QString("2"));
}

// Enter adds the typed text to the list in sorted place and does not look for an equal entry: two
// presses take the list from 18 to 20 with GHOST-SHIP twice, between FOLLOWER and HAND OF FATE.
// The typed text and its corner captions stay as they were.
void TestAdventure::typeListEnter() {
    Adventure h;
    frmAdventure* w = h.fresh();
    QLineEdit* edit = w->cboType->lineEdit();
    type(w->cboType, "GHOST-SHIP");
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w->cboType->count(), 20);
    QStringList items;
    for (int i = 0; i < w->cboType->count(); ++i)
        items << w->cboType->itemText(i);
    QCOMPARE(items.count("GHOST-SHIP"), 2);
    const int at = items.indexOf("GHOST-SHIP");
    QCOMPARE(items.at(at - 1), QString("FOLLOWER"));
    QCOMPARE(items.at(at + 2), QString("HAND OF FATE"));
    QCOMPARE(w->cboType->currentText(), QString("GHOST-SHIP"));
    QCOMPARE(w->lblCardTypeLeft->caption(), "GHOST-" + NL + "SHIP");

    // Enter on SHIPPING HAZARD keeps the corners empty and leaves the number label alone.
    type(w->cboType, "SHIPPING HAZARD");
    // This type is shown in the label for the number instead of in the corners, and the number box
    // stays empty. Whatever is typed into the number box afterwards takes the label over, so the 3
    // below must survive an Enter in the type box.
    QCOMPARE(w->lblCardNumber->caption(), QString("SHIPPING HAZARD"));
    type(w->cboNumber, "3");
    QTest::keyClick(edit, Qt::Key_Return);
    QCOMPARE(w->lblCardTypeLeft->caption(), QString());
    QCOMPARE(w->lblCardTypeRite->caption(), QString());
    QCOMPARE(w->lblCardNumber->caption(), QString("3"));
    QCOMPARE(w->cboNumber->currentText(), QString("3"));
}

// Keys as the window system delivers them reach the focused list box, not its line edit.
void TestAdventure::enterInTheListsFromTheKeyboard() {
    Adventure h;
    frmAdventure* w = h.fresh();
    w->activateWindow();
    // Keys sent to a window handle go to whatever has the focus in the active window, so the
    // window has to be active before the first one is sent. Sent too early, they could be lost.
    QVERIFY(QTest::qWaitForWindowActive(w));
    auto keys = [w](const QString& text) {
        // Goes through the window instead of a widget, unlike the type helper above. The list box
        // has to pass ordinary letters on to its line edit and still act on Return itself, once
        // per press.
        for (QChar c : text)
            QTest::keyClick(w->windowHandle(), c.toLatin1());
    };
    w->cboType->setFocus();
    QTRY_VERIFY(w->cboType->hasFocus());
    keys("FAIRY");
    QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    QTest::keyClick(w->windowHandle(), Qt::Key_Return);
    QStringList items;
    for (int i = 0; i < w->cboType->count(); ++i)
        items << w->cboType->itemText(i);
    QCOMPARE(items.count("FAIRY"), 2);
    QCOMPARE(items.indexOf("FAIRY"), items.indexOf("EVENT-LAW") + 1);
    QCOMPARE(items.at(items.indexOf("FAIRY") + 2), QString("FOLLOWER"));
    QCOMPARE(w->lblCardTypeLeft->caption(), QString("FAIRY"));

    w->cboNumber->setFocus();
    QTRY_VERIFY(w->cboNumber->hasFocus());
    keys("12");
    // The Enter key of the number pad has its own key code in Qt, so it is tried here beside the
    // Return key used for the type list.
    QTest::keyClick(w->windowHandle(), Qt::Key_Enter);
    QCOMPARE(w->cboNumber->count(), 7);
    // The numbers are sorted as text, not by value: 12 lands at index 1 of the seven entries, with
    // five entries after it.
    QCOMPARE(w->cboNumber->itemText(1), QString("12"));
    QCOMPARE(w->lblCardNumber->caption(), QString("12"));
}

// Covers the two ways of splitting a type. A hyphen breaks it into two lines and shows it in both
// corners; a tilde gives each corner its own part. The label height depends on the line count: top
// 30 for two lines and 90 for one.
void TestAdventure::typeLineModes() {
    Adventure h;
    frmAdventure* w = h.fresh();
    type(w->cboType, "ENEMY-ALIEN");
    QCOMPARE(w->lblCardTypeLeft->top(), 30.0);
    QCOMPARE(w->lblCardTypeRite->top(), 30.0);
    QCOMPARE(w->cboNumber->currentText(), QString("2"));
    type(w->cboType, "LEFT~RIGHT");
    QCOMPARE(w->lblCardTypeLeft->top(), 90.0);
    QCOMPARE(w->lblCardTypeRite->top(), 90.0);
    QCOMPARE(w->lblCardTypeLeft->caption(), QString("LEFT"));
    QCOMPARE(w->lblCardTypeRite->caption(), QString("RIGHT"));
    // The right label keeps its right edge, the left one its left edge.
    QCOMPARE(w->lblCardTypeLeft->left(), 105.0);
    // The label's width follows its text, so the test checks left plus width instead of left
    // alone. A face is 150 pixels or 2250 twips wide, which makes 2145 the same 105 margin as on
    // the left side.
    QCOMPARE(w->lblCardTypeRite->left() + w->lblCardTypeRite->width(), 2145.0);
    type(w->cboType, "A~B-C");
    // Only the right part has a hyphen, yet the left label moves up as well: the two corners share
    // one line mode. The caption of the left part itself stays a single line.
    QCOMPARE(w->lblCardTypeLeft->top(), 30.0);
    QCOMPARE(w->lblCardTypeLeft->caption(), QString("A"));
    w->ResizeType(7); // any other mode changes nothing
    QCOMPARE(w->lblCardTypeLeft->top(), 30.0);
    w->ResizeType(0);
    QCOMPARE(w->lblCardTypeRite->top(), 90.0);
}

void TestAdventure::numberFollowsItsBox() {
    Adventure h;
    frmAdventure* w = h.fresh();
    type(w->cboNumber, "A&B");
    QCOMPARE(w->lblCardNumber->caption(), QString("A&B"));
    // With mnemonics on, Qt would take the ampersand as a shortcut mark and draw the label without
    // it, although the caption still held it.
    QVERIFY(!w->lblCardNumber->useMnemonic());
    QTest::keyClick(w->cboNumber->lineEdit(), Qt::Key_Return);
    QTest::keyClick(w->cboNumber->lineEdit(), Qt::Key_Return);
    QCOMPARE(w->cboNumber->count(), 8);
    // Letters sort after the digits, so both copies land behind the six entries that were there.
    // As in the type list, a second Enter adds a second copy.
    QCOMPARE(w->cboNumber->itemText(6), QString("A&B"));
    QCOMPARE(w->cboNumber->itemText(7), QString("A&B"));
}

// The bar starts at 2040 and the pointer offset is added to it, then the result is limited. The
// first row gives 2040 + 960 = 3000; an offset of 5000 would give 7040 and is cut to 3660, or to
// 3330 when a bold line needs room under the bar.
void TestAdventure::barLayoutLimits_data() {
    QTest::addColumn<QString>("bold");
    QTest::addColumn<QString>("title");
    QTest::addColumn<double>("pointer"); // pointer offset from the press on the bar, twips
    QTest::addColumn<double>("bar");
    QTest::addColumn<double>("detailsTop");
    QTest::addColumn<double>("detailsHeight");
    QTest::newRow("plain, within") << ""
                                   << "T" << 960.0 << 3000.0 << 3010.0 << 665.0;
    QTest::newRow("plain, upper limit") << ""
                                        << "T" << 5000.0 << 3660.0 << 3670.0 << 5.0;
    QTest::newRow("bold, within") << "B"
                                  << "T" << 960.0 << 3000.0 << 3175.0 << 335.0;
    QTest::newRow("bold, upper limit") << "B"
                                       << "T" << 5000.0 << 3330.0 << 3505.0 << 5.0;
    // The lower limit follows the top of the frame, which is 525 with a title and 345 without one.
    // The bar stops 40 below it, at 565 or 385, and in both cases leaves a frame 30 twips high.
    QTest::newRow("lower limit with a title") << ""
                                              << "T" << -5000.0 << 565.0 << 575.0 << 3100.0;
    QTest::newRow("lower limit without a title") << ""
                                                 << "" << -5000.0 << 385.0 << 395.0 << 3280.0;
}

void TestAdventure::barLayoutLimits() {
    QFETCH(QString, bold);
    QFETCH(QString, title);
    QFETCH(double, pointer);
    QFETCH(double, bar);
    QFETCH(double, detailsTop);
    QFETCH(double, detailsHeight);
    Adventure h;
    frmAdventure* w = h.fresh();
    // The texts go in before the drag, because the limits are taken from them. Set afterwards,
    // they would move the bar a second time and the row would test something else.
    w->txtBoldText->setText(bold);
    w->txtTitle->setText(title);
    CardPictureFrame* f = w->frame();
    // The press lies 30 twips inside the bar, and the move is given from the same origin, so only
    // the difference counts. If the anchor were ignored, the first row would end at 3030 instead
    // of 3000.
    f->barMouseDown(1, 0, 0, 30);
    f->barMouseMove(1, 0, 0, 30 + pointer);
    f->barMouseUp(1, 0, 0, 30 + pointer);
    QCOMPARE(f->barAnchor(), 0);
    QCOMPARE(f->resizeBar()->top(), bar);
    QCOMPARE(w->lblCardDescription->top(), detailsTop);
    // The details reach down to a fixed bottom, so their height is what remains: 3675 - 3010 =
    // 665. With a bold line they start 175 below the bar instead of 10 and end at 3510, which
    // gives 3510 - 3175 = 335.
    QCOMPARE(w->lblCardDescription->height(), detailsHeight);
    // The frame's bottom stays 10 above the bar wherever the bar goes. For the first row that is
    // 3000 - 10 - 525 = 2465, and for the last one, whose frame starts at 345, it is 385 - 10 -
    // 345 = 30.
    QCOMPARE(f->box()->height(), bar - 10 - f->box()->top());
    QCOMPARE(f->borderShape()->height(), f->box()->height());
    if (!bold.isEmpty())
        QCOMPARE(w->lblBoldText->top(), bar + 10);
}

void TestAdventure::barDraggedWithTheMouse() {
    Adventure h;
    frmAdventure* w = h.fresh();
    ImageControl* bar = w->frame()->resizeBar();
    QCOMPARE(bar->cursor().shape(), resources::cursor(0).shape());
    // Unlike the limit test, which calls the handlers with twips, this one sends real mouse events
    // in pixels. Moving from y 2 to y 22 is 20 pixels or 300 twips, so the bar goes from 2040 to
    // 2340 and the frame ends at 2340 - 10 = 2330.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 2));
    QTest::mouseMove(bar, QPoint(50, 22));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(50, 22));
    QCOMPARE(bar->top(), 2340.0);
    QCOMPARE(w->frame()->box()->height(), 1805.0);
    // A move with another button held does nothing.
    w->frame()->barMouseMove(3, 0, 0, 900);
    w->frame()->barMouseMove(2, 0, 0, 900);
    // Had either call been taken as a drag, its 900 twips would have moved the bar to 3240, which
    // lies within the limits and so would show here.
    QCOMPARE(bar->top(), 2340.0);
}

void TestAdventure::boldTextMovesALowBarUp() {
    Adventure h;
    frmAdventure* w = h.fresh();
    CardPictureFrame* f = w->frame();
    f->barMouseDown(1, 0, 0, 0);
    // The offset puts the bar at 3640, allowed without a bold line (limit 3660) but too low with
    // one (limit 3330). The first letter of bold text must therefore pull it up at once; otherwise
    // the details would have no height left.
    f->barMouseMove(1, 0, 0, 1600);
    QCOMPARE(f->resizeBar()->top(), 3640.0);
    QTest::keyClicks(w->txtBoldText, "X");
    QCOMPARE(f->resizeBar()->top(), 3330.0);
    QCOMPARE(w->lblBoldText->caption(), QString("X"));
    QCOMPARE(w->lblBoldText->top(), 3340.0);
    QCOMPARE(w->lblCardDescription->height(), 5.0);
}

void TestAdventure::titleRule() {
    Adventure h;
    frmAdventure* w = h.fresh();
    CardPictureFrame* f = w->frame();
    // An empty title hides its label and gives its 180 twips to the frame: the top moves from 525
    // to 345 and the height grows by the same amount. The bar keeps its place, so the texts below
    // it do not move.
    w->txtTitle->setText("");
    QVERIFY(w->lblCardTitle->isHidden());
    QCOMPARE(f->box()->top(), 345.0);
    QCOMPARE(f->box()->height(), 1505.0 + 180.0);
    QCOMPARE(f->resizeBar()->top(), 2040.0);
    w->txtTitle->setText("DRAGON");
    QVERIFY(!w->lblCardTitle->isHidden());
    QCOMPARE(w->lblCardTitle->caption(), QString("DRAGON"));
    QCOMPARE(f->box()->top(), 525.0);
    QCOMPARE(f->box()->height(), 1505.0);
}

void TestAdventure::titleTypedBackWhileTheBarLiesHigh() {
    Adventure h;
    frmAdventure* w = h.fresh();
    CardPictureFrame* f = w->frame();
    w->txtTitle->setText("");
    // The bar is first pushed to the limit that holds without a title, 385. That is above 525,
    // where the frame's top returns once a title is typed, so keeping it would give the frame a
    // negative height.
    f->barMouseDown(1, 0, 0, 0);
    f->barMouseMove(1, 0, 0, -5000);
    QCOMPARE(f->resizeBar()->top(), 385.0);
    QCOMPARE(f->box()->height(), 30.0);
    QTest::keyClicks(w->txtTitle, "T");
    // The frame would end above its top: the bar goes to the lower limit with a title instead.
    QCOMPARE(f->box()->top(), 525.0);
    QCOMPARE(f->resizeBar()->top(), 565.0);
    QCOMPARE(f->box()->height(), 30.0);
    QCOMPARE(w->lblCardDescription->top(), 575.0);
}

void TestAdventure::picturePopUpMenuAndDrag() {
    Adventure h;
    frmAdventure* w = h.fresh();
    CardPictureFrame* f = w->frame();
    QCOMPARE(f->picture()->cursor().shape(), resources::cursor(201).shape());
    // The blanks around the path must be stripped before the file is loaded and before the path is
    // shown. The answer has to be queued before the click, because the dialog opens and is
    // answered within it.
    h.dialogs.queueFile("  " + writePicture(h.path("pic.bmp"), QSize(300, 200), Qt::red) + "  ");
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterPattern, QString("*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico"));
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    QCOMPARE(f->pathBox()->text(), h.path("pic.bmp"));
    // An unfitted picture is shown at its own size: 300 x 200 pixels at 15 twips each are 4500 x
    // 3000.
    QCOMPARE(f->picture()->width(), 4500.0);
    QCOMPARE(f->picture()->height(), 3000.0);
    for (const char* name : {"mnuAdventure_Fit", "mnuAdventure_Center", "mnuAdventure_Clear"})
        QVERIFY2(item(w, name)->isEnabled(), name);

    ImageControl* pic = f->picture();
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(20, 20));
    // Both hand cursors carry a pixmap, so their shape value is the same and would not show the
    // change. The images are compared instead: 202 while the button is down, 201 again after the
    // release.
    QCOMPARE(pic->cursor().pixmap().toImage(), resources::cursor(202).pixmap().toImage());
    QTest::mouseMove(pic, QPoint(10, 25));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(10, 25));
    // The move from (20,20) to (10,25) is 10 pixels left and 5 down, which is -150 and 75 twips
    // from the starting corner at 0,0. Negative places are allowed, so a large picture can be
    // shifted to show another part.
    QCOMPARE(pic->left(), -150.0);
    QCOMPARE(pic->top(), 75.0);
    QCOMPARE(pic->cursor().pixmap().toImage(), resources::cursor(201).pixmap().toImage());

    // Dragged wholly out of the frame, it stays there.
    sendMouse(pic, QEvent::MouseButtonPress, QPoint(0, 0), Qt::LeftButton);
    sendMouse(pic, QEvent::MouseMove, QPoint(200, 0), Qt::NoButton);
    sendMouse(pic, QEvent::MouseButtonRelease, QPoint(200, 0), Qt::LeftButton);
    // The 200 pixels add 3000 twips to the -150 from the first drag. The place lies beyond the
    // inner width of 2010, so nothing of the picture shows, and it must not be pulled back.
    QCOMPARE(pic->left(), 2850.0);

    // The right button opens the pop-up menu, on the picture and on the frame where it shows.
    QTest::mousePress(pic, Qt::RightButton, {}, QPoint(5, 5));
    // The menu opens through the event loop, so its appearance is awaited. It has to be hidden
    // before the next press, or it would still be open and take that press itself.
    QTRY_VERIFY(f->menu()->isVisible());
    f->menu()->hide();
    QTest::mouseRelease(pic, Qt::RightButton, {}, QPoint(5, 5));
    // The picture now starts 190 pixels to the right, so the point (2,2) is bare frame and the
    // press reaches the frame box itself.
    QTest::mousePress(f->box(), Qt::RightButton, {}, QPoint(2, 2));
    QTRY_VERIFY(f->menu()->isVisible());
    f->menu()->hide();
}

void TestAdventure::centerPictureIsSavedWithItsFraction() {
    Adventure h;
    frmAdventure* w = h.fresh();
    h.dialogs.queueFile(writePicture(h.path("c.bmp"), QSize(300, 200), Qt::green));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    item(w, "mnuAdventure_Center")->trigger();
    // The picture is larger than the frame, so the centred place is negative: (2010 - 4500) / 2 =
    // -1245 and (1505 - 3000) / 2 = -747.5. Rounding the half away, here or in the file, would
    // shift the picture each time a card is saved and opened.
    QCOMPARE(w->frame()->picture()->left(), -1245.0);
    QCOMPARE(w->frame()->picture()->top(), -747.5);
    const QStringList keys = h.keyLines(h.save(w, "center.kvr"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/TOP=-747.5"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/LEFT=-1245"));
}

void TestAdventure::fitClearAndChooseAgain() {
    Adventure h;
    frmAdventure* w = h.fresh();
    CardPictureFrame* f = w->frame();
    h.dialogs.queueFile(writePicture(h.path("f1.bmp"), QSize(40, 30), Qt::red));
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    item(w, "mnuAdventure_Fit")->trigger();
    QVERIFY(item(w, "mnuAdventure_Fit")->isChecked());
    // Fitting stretches the picture to the inner size of the frame and ignores its proportions: 40
    // x 30 pixels become 134 x 100.
    QCOMPARE(f->picture()->width(), 2010.0);
    QCOMPARE(f->picture()->height(), 1500.0); // the frame box's inner height: 100 pixels
    // The bar stretches a fitted picture with the frame.
    f->barMouseDown(1, 0, 0, 0);
    f->barMouseMove(1, 0, 0, 300);
    QCOMPARE(f->picture()->height(), 1800.0);
    item(w, "mnuAdventure_Clear")->trigger();
    QVERIFY(!f->picture()->hasPicture());
    QVERIFY(f->pathBox()->text().isEmpty());
    QVERIFY(!item(w, "mnuAdventure_Fit")->isEnabled());
    // Clear removes the picture and its path but keeps the Fit setting, even though the command is
    // now disabled. The next picture chosen is therefore fitted from the start: 500 pixels wide,
    // it is shown at 2010 and not at 7500.
    QVERIFY(item(w, "mnuAdventure_Fit")->isChecked());
    h.dialogs.queueFile(writePicture(h.path("f2.bmp"), QSize(500, 20), Qt::blue));
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    QCOMPARE(f->picture()->width(), 2010.0);
    QCOMPARE(f->picture()->left(), 0.0);
    QVERIFY(f->picture()->stretch());
    item(w, "mnuAdventure_Fit")->trigger();
    // Switching Fit off goes back to the picture's own width, 500 x 15 = 7500, so the size before
    // stretching must still be known at that point.
    QCOMPARE(f->picture()->width(), 7500.0);
    QVERIFY(!item(w, "mnuAdventure_Fit")->isChecked());
    // Border hides and shows the border rectangle.
    item(w, "mnuAdventure_Border")->trigger();
    QVERIFY(f->borderShape()->isHidden());
    QVERIFY(!item(w, "mnuAdventure_Border")->isChecked());
    // Back Color...: cancelled changes nothing, a colour is applied.
    item(w, "mnuAdventure_Back")->trigger();
    QCOMPARE(f->box()->backColor(), colours::White);
    h.dialogs.queueColour(rgb(1, 2, 3));
    item(w, "mnuAdventure_Back")->trigger();
    QCOMPARE(f->box()->backColor(), rgb(1, 2, 3));
}

void TestAdventure::visibilityBox() {
    Adventure h;
    frmAdventure* w = h.fresh();
    CardPictureFrame* f = w->frame();
    f->visibilityBox()->click();
    QVERIFY(f->box()->isHidden());
    // The bar and the texts keep working while the frame is hidden.
    w->txtBoldText->setText("B");
    QCOMPARE(w->lblBoldText->top(), 2050.0);
    f->visibilityBox()->click();
    QVERIFY(!f->box()->isHidden());
}

// A file chosen in a dialog that cannot be loaded is named in a message; the picture shown before and its
// path stay.
void TestAdventure::unusablePicturesChosenInDialogs() {
    Adventure h;
    frmAdventure* w = h.fresh();
    CardPictureFrame* f = w->frame();
    const QString good = writePicture(h.path("good.bmp"), QSize(20, 20), Qt::red);
    const QString empty = writeFile(h.path("empty.bmp"), QByteArray());
    // The header states 20000 x 20000 pixels, which would take 1.6 GB at four bytes a pixel. Such
    // a file has to be refused like an empty one, with a message and not with an attempt to hold
    // it.
    const QString huge = writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);

    h.dialogs.queueFile(good);
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    for (const QString& bad : {empty, huge}) {
        h.dialogs.clear();
        h.dialogs.queueFile(bad);
        QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
        QCOMPARE(h.dialogs.messages.size(), 1);
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
        // The message shows the path with the separators of the platform, while the path box keeps
        // the form in which it was chosen; the test therefore converts one and not the other.
        QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(bad)));
        QCOMPARE(f->pathBox()->text(), good);
        QCOMPARE(f->picture()->picture().size(), QSize(20, 20));
    }

    // The front.
    h.dialogs.queueFile(good);
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    h.dialogs.clear();
    h.dialogs.queueFile(empty);
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(empty)));
    QCOMPARE(w->txtFront->text(), good);
    QVERIFY(w->picCardBack->hasPicture());

    // The user's back: the list returns to the back shown before.
    w->cboBack->setCurrentIndex(3);
    emit w->cboBack->activated(3);
    h.dialogs.clear();
    h.dialogs.queueFile(huge);
    w->cboBack->setCurrentIndex(14);
    emit w->cboBack->activated(14);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(huge)));
    QCOMPARE(w->cboBack->currentIndex(), 3);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(102));
    // The failed file must not be remembered as the user's back, or later uses of entry 14 would
    // refer to a picture that cannot be loaded.
    QVERIFY(w->userBackPath().isEmpty());
}

void TestAdventure::backListAndUserBack() {
    Adventure h;
    frmAdventure* w = h.fresh();
    // Plays a choice by the user: setCurrentIndex moves the list, but Qt sends activated only for
    // real input, so the signal is sent by hand. For entry 14 the dialog answer has to be queued
    // before the call.
    auto choose = [&](int n) {
        w->cboBack->setCurrentIndex(n);
        emit w->cboBack->activated(n);
    };
    choose(10);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(105));
    QCOMPARE(w->picCreate->size(), QSize(301, 254));
    const QString userBack = writePicture(h.path("userback.bmp"), QSize(150, 254), Qt::blue);
    h.dialogs.queueFile(userBack);
    choose(14);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN PICTURE"));
    QCOMPARE(w->userBackPath(), userBack);
    QCOMPARE(w->picCardShadow->picture().pixel(5, 5), qRgb(0, 0, 255));
    // The remembered path survives a built-in back; cancelling the dialog goes back to NONE.
    choose(1);
    QCOMPARE(w->userBackPath(), userBack);
    choose(14);
    // Cancelling is treated differently from a file that fails to load: it goes to NONE although
    // back 1 was shown before, and the export size shrinks to a single face again. The remembered
    // path stays through both.
    QCOMPARE(w->cboBack->currentIndex(), 0);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(125));
    QCOMPARE(w->picCreate->size(), QSize(150, 254));
    QCOMPARE(w->userBackPath(), userBack);

    // Face order: a click on the back's strip brings it up, on the front face the front.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(145, 250));
    QCOMPARE(w->children().indexOf(w->picCardShadow) > w->children().indexOf(w->picCardBack), true);
    QTest::mouseClick(w->lblCardTitle, Qt::LeftButton, {}, QPoint(2, 2));
    QCOMPARE(w->children().indexOf(w->picCardBack) > w->children().indexOf(w->picCardShadow), true);
}

void TestAdventure::frontCancelRemovesIt() {
    Adventure h;
    frmAdventure* w = h.fresh();
    h.dialogs.queueFile(writePicture(h.path("front.bmp"), QSize(150, 254), Qt::yellow));
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    QVERIFY(w->picCardBack->hasPicture());
    QCOMPARE(w->txtFront->text(), h.path("front.bmp"));
    // The second click has no file queued and so is cancelled. For the front that removes the
    // picture and its path, whereas a file that fails to load leaves both in place.
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    QVERIFY(!w->picCardBack->hasPicture());
    QVERIFY(w->txtFront->text().isEmpty());
}

void TestAdventure::labelColours() {
    Adventure h;
    frmAdventure* w = h.fresh();
    type(w->cboType, "EVENT");
    h.dialogs.queueColour(rgb(200, 0, 0));
    QTest::mouseDClick(w->lblCardTypeLeft, Qt::LeftButton, {}, QPoint(1, 1));
    h.dialogs.queueColour(rgb(0, 200, 0));
    QTest::mouseDClick(w->lblCardTypeRite, Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseDClick(w->lblCardTitle, Qt::LeftButton, {}, QPoint(1, 1)); // cancelled
    QCOMPARE(w->lblCardTypeLeft->foreColor(), rgb(200, 0, 0));
    QCOMPARE(w->lblCardTypeRite->foreColor(), rgb(0, 200, 0));
    QCOMPARE(w->lblCardTitle->foreColor(), colours::Black);
    // The cancelled dialog for the title counts too: it did open, and the title stayed black
    // because no colour came back.
    QCOMPARE(h.dialogs.colourDialogs, 3);

    frmAdventure* r = h.open(h.save(w, "colours.kvr"));
    QVERIFY(r);
    QCOMPARE(r->lblCardTypeLeft->foreColor(), rgb(200, 0, 0));
    // The file has one colour key for the two type labels and it takes the colour of the left one.
    // The right label's own green is therefore gone after reopening, and both come back red.
    QCOMPARE(r->lblCardTypeRite->foreColor(), rgb(200, 0, 0));
}

// A card using every key, saved, opened in a fresh editor and saved again gives the same keys, and the
// two exports have the same pixels.
void TestAdventure::roundTripOfEveryKey() {
    Adventure h;
    frmAdventure* w = h.fresh();
    type(w->cboType, "ENEMY-DRAGON");
    type(w->cboNumber, "7");
    w->txtTitle->setText("FIRE | DRAKE");
    QTest::keyClicks(w->txtBoldText, "Strength 9");
    w->txtDescription->setText("First line" + NL + "second" + NL + NL + "last");
    w->chkCut->setChecked(true);

    h.dialogs.queueFile(writeTwoColourPicture(h.path("rt-pic.bmp"), QSize(300, 200), Qt::red, Qt::darkGreen));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    item(w, "mnuAdventure_Fit")->trigger();
    ImageControl* pic = w->frame()->picture();
    // The picture is moved after fitting, by 3 pixels right and 3 up. That gives the file values
    // LEFT 45 and TOP -45, and shows that a fitted picture keeps a place of its own.
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(pic, QPoint(13, 7));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(13, 7));
    item(w, "mnuAdventure_Border")->trigger();
    h.dialogs.queueColour(rgb(10, 20, 30));
    item(w, "mnuAdventure_Back")->trigger();
    w->frame()->barMouseDown(1, 0, 0, 0);
    w->frame()->barMouseMove(1, 0, 0, 600);

    h.dialogs.queueFile(writeTwoColourPicture(h.path("rt-back.bmp"), QSize(150, 254), Qt::blue, Qt::cyan));
    w->cboBack->setCurrentIndex(14);
    emit w->cboBack->activated(14);
    h.dialogs.queueFile(writePicture(h.path("rt-front.bmp"), QSize(150, 254), QColor(255, 255, 200)));
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);

    int n = 0;
    for (Label* l :
         {w->lblCardTypeLeft, w->lblCardNumber, w->lblCardTitle, w->lblBoldText, w->lblCardDescription}) {
        // Each label gets a different colour, from (40,0,100) to (120,40,100), so that two colour
        // keys swapped on writing or reading would be noticed.
        h.dialogs.queueColour(rgb(40 + 20 * n, 10 * n, 100));
        ++n;
        QTest::mouseDClick(l, Qt::LeftButton, {}, QPoint(1, 1));
    }
    // The right type label gets the same colour as the left one. The file stores only one for the
    // pair, so with different colours the reopened card would export other pixels than the first.
    h.dialogs.queueColour(rgb(40, 0, 100));
    QTest::mouseDClick(w->lblCardTypeRite, Qt::LeftButton, {}, QPoint(1, 1));

    const QString first = h.save(w, "rt1.kvr");
    const QImage exported = h.create(w, "rt1.bmp");
    const QStringList keys = h.keyLines(first);
    // Eleven card keys, six picture keys and five colour keys, the same set that a fresh card
    // writes. A new key has to be added to this count and to the byte comparison of the fresh
    // card.
    QCOMPARE(keys.size(), 22);
    QVERIFY(keys.contains("CARDPROPERTIES/CARDTITLE=FIRE | DRAKE"));
    // Line breaks in the details are written as bars to keep the text on one line of the file, and
    // an empty line gives two in a row. The bar in the title above is an ordinary character and is
    // not turned into a break.
    QVERIFY(keys.contains("CARDPROPERTIES/CARDDETAILS=First line|second||last"));
    QVERIFY(keys.contains("CARDPROPERTIES/CARDBACK=" + h.path("rt-back.bmp")));
    QVERIFY(keys.contains("PICTUREPROPERTIES/TOP=-45"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/LEFT= 45"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/SIZETOFIT=True"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/BORDER=False"));
    QVERIFY(keys.contains("PICTUREPROPERTIES/RESIZE= 2640"));
    QVERIFY(keys.contains(QString("PICTUREPROPERTIES/BACKCOLOR= %1").arg(rgb(10, 20, 30))));

    h.dialogs.clear();
    frmAdventure* r = h.open(first);
    QVERIFY(r);
    // The saved back is a path and selects entry 14 on opening. That must load the picture
    // directly; going through the user's choice would open a file dialog.
    QVERIFY(h.dialogs.fileDialogs.isEmpty());
    QVERIFY(h.dialogs.messages.isEmpty());
    QCOMPARE(r->cboNumber->currentText(), QString("7"));
    QCOMPARE(r->cboBack->currentIndex(), 14);
    QVERIFY(item(r, "mnuAdventure_Fit")->isChecked());
    QVERIFY(item(r, "mnuAdventure_Center")->isEnabled());
    QVERIFY(r->frame()->borderShape()->isHidden());
    QCOMPARE(r->txtDescription->text(), "First line" + NL + "second" + NL + NL + "last");
    QCOMPARE(h.keyLines(h.save(r, "rt2.kvr")), keys);
    QCOMPARE(h.create(r, "rt2.bmp"), exported);
    // Front, dividing column and back make 150 + 1 + 150 = 301 by 254; the cut-out outline adds
    // one pixel on every side.
    QCOMPARE(exported.size(), QSize(303, 256));
}

// A "|" typed into the details is stored as it stands and comes back as a line break; in the other texts
// it stays a "|".
void TestAdventure::barTypedIntoTheDetails() {
    Adventure h;
    frmAdventure* w = h.fresh();
    w->txtDescription->setText("one | two");
    QTest::keyClicks(w->txtBoldText, "A|B");
    frmAdventure* r = h.open(h.save(w, "bar.kvr"));
    // Only the bar itself becomes a break, so the blanks beside it stay at the end of the first
    // line and the start of the second.
    QCOMPARE(r->txtDescription->text(), "one " + NL + " two");
    QCOMPARE(r->lblCardDescription->caption(), "one " + NL + " two");
    QCOMPARE(r->txtBoldText->text(), QString("A|B"));
}

void TestAdventure::builtInBacksReopen_data() {
    QTest::addColumn<int>("back");
    for (int n : {1, 4, 10, 11, 12, 13})
        QTest::newRow(qPrintable(frmAdventure::backEntries().at(n))) << n;
}

void TestAdventure::builtInBacksReopen() {
    QFETCH(int, back);
    Adventure h;
    frmAdventure* w = h.fresh();
    w->cboBack->setCurrentIndex(back);
    emit w->cboBack->activated(back);
    const QString file = h.save(w, "back.kvr");
    // A built-in back is stored as its list index with a leading blank, a user's back as a path.
    // Reading has to tell the two apart by the value, so the order of the list is part of the file
    // format.
    QVERIFY(h.keyLines(file).contains(QString("CARDPROPERTIES/CARDBACK= %1").arg(back)));
    frmAdventure* r = h.open(file);
    QCOMPARE(r->cboBack->currentIndex(), back);
    QCOMPARE(r->picCardShadow->picture(), resources::bitmap(frmAdventure::backBitmap(back)));
    QCOMPARE(r->picCreate->size(), QSize(301, 254));
}

void TestAdventure::shippingHazardReopens() {
    Adventure h;
    frmAdventure* w = h.fresh();
    type(w->cboType, "SHIPPING HAZARD");
    QCOMPARE(w->lblCardNumber->caption(), QString("SHIPPING HAZARD"));
    frmAdventure* r = h.open(h.save(w, "hazard.kvr"));
    QCOMPARE(r->lblCardNumber->caption(), QString("SHIPPING HAZARD"));
    // The number is saved empty, so the text in the label can only come from applying the type
    // rule again while opening. Loading the empty number must not wipe it afterwards.
    QCOMPARE(r->cboNumber->currentText(), QString());
    QCOMPARE(r->lblCardTypeLeft->caption(), QString());
}

// An absent key does not fall back to the default of a new card. Visibility reads as off, the
// colour as black and the bar as a value below the limit, which puts it at 565; an absent BORDER
// still means on and an absent SIZETOFIT off.
void TestAdventure::missingKeysGiveTheirRules() {
    Adventure h;
    frmAdventure* r = h.open(h.cardFile("bare.kvr", {{"CARDPROPERTIES/CARDTITLE", "BARE"}}));
    QVERIFY(r);
    QVERIFY(h.dialogs.messages.isEmpty());
    QVERIFY(!r->frame()->visibilityBox()->isChecked());
    QVERIFY(r->frame()->box()->isHidden());
    QCOMPARE(r->frame()->resizeBar()->top(), 565.0);
    QCOMPARE(r->frame()->box()->height(), 30.0);
    QCOMPARE(r->frame()->box()->backColor(), colours::Black);
    QCOMPARE(r->cboBack->currentIndex(), 0);
    QCOMPARE(r->cboType->currentText(), QString());
    QVERIFY(r->frame()->borderChecked());
    QVERIFY(!r->frame()->fitChecked());
    // The flag must be down again after opening, also for a card with hardly any keys. If it
    // stayed up, the editor would go on behaving as if the card were still being read.
    QVERIFY(!r->loading());
}

// Each row replaces or adds one key in an otherwise plain card and names the one property to look
// at, with its expected value as text. An empty message means that opening must show none; <dir>
// stands for the test's folder.
void TestAdventure::badValuesInACardFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("check"); // what is looked at
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");

    QTest::newRow("TOP 1e308") << "PICTUREPROPERTIES/TOP"
                               << "1e308"
                               << "top"
                               << "0"
                               << "";
    // A large place that still fits is kept as it is, however far outside the frame, while 1e308
    // and plain text both give 0. Pictures may be dragged out of sight, so being far away is no
    // error.
    QTest::newRow("TOP -99999999") << "PICTUREPROPERTIES/TOP"
                                   << "-99999999"
                                   << "top"
                                   << "-99999999"
                                   << "";
    QTest::newRow("TOP abc") << "PICTUREPROPERTIES/TOP"
                             << "abc"
                             << "top"
                             << "0"
                             << "";
    QTest::newRow("LEFT 1e308") << "PICTUREPROPERTIES/LEFT"
                                << "1e308"
                                << "left"
                                << "0"
                                << "";
    QTest::newRow("LEFT -99999999") << "PICTUREPROPERTIES/LEFT"
                                    << "-99999999"
                                    << "left"
                                    << "-99999999"
                                    << "";
    QTest::newRow("LEFT abc") << "PICTUREPROPERTIES/LEFT"
                              << "abc"
                              << "left"
                              << "0"
                              << "";
    QTest::newRow("RESIZE -5") << "PICTUREPROPERTIES/RESIZE"
                               << "-5"
                               << "bar"
                               << "565"
                               << "";
    // Values out of range go to the nearer limit: -5 to 565, and 1e9 and even 1e308 to 3660. The
    // bar is not reset to its default of 2040.
    QTest::newRow("RESIZE 1e9") << "PICTUREPROPERTIES/RESIZE"
                                << "1e9"
                                << "bar"
                                << "3660"
                                << "";
    QTest::newRow("RESIZE 1e308") << "PICTUREPROPERTIES/RESIZE"
                                  << "1e308"
                                  << "bar"
                                  << "3660"
                                  << "";
    QTest::newRow("CARDBACK 99") << "CARDPROPERTIES/CARDBACK"
                                 << " 99"
                                 << "back"
                                 << "0"
                                 << "";
    QTest::newRow("CARDBACK -1") << "CARDPROPERTIES/CARDBACK"
                                 << "-1"
                                 << "back"
                                 << "0"
                                 << "";
    QTest::newRow("CARDBACK ab") << "CARDPROPERTIES/CARDBACK"
                                 << "ab"
                                 << "back"
                                 << "0"
                                 << "";
    QTest::newRow("CARDBACK 13") << "CARDPROPERTIES/CARDBACK"
                                 << " 13"
                                 << "back"
                                 << "13"
                                 << "";
    // Index 14 is in range but names no picture, so it cannot be shown and becomes NONE. Index 13
    // above it is the last one accepted as a number.
    QTest::newRow("CARDBACK 14: the user's back without a picture") << "CARDPROPERTIES/CARDBACK"
                                                                    << " 14"
                                                                    << "back"
                                                                    << "0"
                                                                    << "";
    QTest::newRow("CARDBACK missing file") << "CARDPROPERTIES/CARDBACK"
                                           << "<dir>/nothing.bmp"
                                           << "back"
                                           << "0"
                                           << "The picture file for the card back was not found!";
    QTest::newRow("CARDBACK folder") << "CARDPROPERTIES/CARDBACK"
                                     << "<dir>"
                                     << "back"
                                     << "0"
                                     << "The picture file for the card back was not found!";
    QTest::newRow("CARDFRONT empty file") << "CARDPROPERTIES/CARDFRONT"
                                          << "<dir>/zero.bmp"
                                          << "front"
                                          << ""
                                          << "The picture file for the front of this card was not found!";
    QTest::newRow("CARDPICTURE empty file") << "CARDPROPERTIES/CARDPICTURE"
                                            << "<dir>/zero.bmp"
                                            << "picture"
                                            << ""
                                            << "The picture file for this card was not found!";
    QTest::newRow("CARDPICTURE 20000x20000") << "CARDPROPERTIES/CARDPICTURE"
                                             << "<dir>/huge.bmp"
                                             << "picture"
                                             << ""
                                             << "The picture file for this card was not found!";
    // A system colour has its top bit set and is kept as a signed 32-bit number, so &H80000008
    // reads back as -2147483640.
    QTest::newRow("colour system") << "FONTPROPERTIES/TITLETEXT"
                                   << "&H80000008"
                                   << "title colour" << QString::number(qint32(0x80000008u)) << "";
    QTest::newRow("colour junk") << "FONTPROPERTIES/TITLETEXT"
                                 << "junk"
                                 << "title colour"
                                 << "0"
                                 << "";
    // A background that does not fit gives white, 16777215, although an absent key gives black and
    // junk in a label colour gives 0. The three cases follow different rules.
    QTest::newRow("colour overflow") << "PICTUREPROPERTIES/BACKCOLOR"
                                     << "1e12"
                                     << "back colour"
                                     << "16777215"
                                     << "";
    QTest::newRow("lines 2") << "CARDPROPERTIES/CARDLINES"
                             << " 2"
                             << "lines"
                             << "0"
                             << "";
    QTest::newRow("visible 7") << "CARDPROPERTIES/CARDPICTUREVISIBLE"
                               << " 7"
                               << "visible"
                               << "1"
                               << "";
}

void TestAdventure::badValuesInACardFile() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    Adventure h;
    writeFile(h.path("zero.bmp"), QByteArray());
    writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);
    value.replace("<dir>", h.folder());

    // The title keeps the bar's lower limit at 565 rather than 385, and the visible mark keeps the
    // frame shown. The row's key is set after these, so it takes the place of a value listed here.
    CardFileKeys keys = {{"CARDPROPERTIES/CARDTITLE", "T"},
                         {"CARDPROPERTIES/CARDPICTUREVISIBLE", " 1"},
                         {"PICTUREPROPERTIES/BACKCOLOR", " 255"}};
    setCardFileKey(keys, key, value);
    frmAdventure* r = h.open(h.cardFile("bad.kvr", keys));
    QVERIFY(r);
    QCOMPARE(h.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));

    QString actual;
    if (check == "top")
        actual = QString::number(r->frame()->picture()->top(), 'g', 12);
    else if (check == "left")
        actual = QString::number(r->frame()->picture()->left(), 'g', 12);
    else if (check == "bar")
        actual = QString::number(r->frame()->resizeBar()->top());
    else if (check == "back")
        actual = QString::number(r->cboBack->currentIndex());
    else if (check == "front")
        actual = r->txtFront->text();
    else if (check == "picture") {
        actual = r->frame()->pathBox()->text();
        QVERIFY(!r->frame()->picture()->hasPicture());
        // The command stays available although no picture is loaded.
        QVERIFY(item(r, "mnuAdventure_Clear")->isEnabled());
    } else if (check == "title colour")
        actual = QString::number(r->lblCardTitle->foreColor());
    else if (check == "back colour")
        actual = QString::number(r->frame()->box()->backColor());
    else if (check == "lines")
        actual = QString::number(int(r->chkCut->isChecked()));
    else if (check == "visible")
        actual = QString::number(int(r->frame()->visibilityBox()->isChecked()));
    QCOMPARE(actual, expected);

    // The card stays usable: it saves and exports.
    QVERIFY(!h.keyLines(h.save(r, "bad-again.kvr")).isEmpty());
    QVERIFY(!h.create(r, "bad.bmp").isNull());
}

void TestAdventure::longTextsAreCut() {
    Adventure h;
    const QString details(100000, QChar('d'));
    const QString title(300, QChar('t'));
    frmAdventure* r = h.open(h.cardFile(
        "long.kvr", {{"CARDPROPERTIES/CARDTITLE", title}, {"CARDPROPERTIES/CARDDETAILS", details}}));
    QVERIFY(r);
    // The file gives 100000 characters for the details and 300 for the title; what arrives is cut
    // to 1999 and 254. The rest is dropped without failing the opening.
    QCOMPARE(r->txtDescription->text().size(), 1999);
    QCOMPARE(r->txtTitle->text().size(), 254);
}

void TestAdventure::exportSizesAndPlaces_data() {
    // The rows come from the shared harness. Each one gives the two switches, the export size and
    // the place of each face; a negative x for the back means that none is drawn.
    addExportPlacementRows();
}

void TestAdventure::exportSizesAndPlaces() {
    QFETCH(bool, withBack);
    QFETCH(bool, cut);
    QFETCH(QSize, size);
    QFETCH(QPoint, front);
    QFETCH(QPoint, back);
    Adventure h;
    frmAdventure* w = h.fresh();
    h.dialogs.queueFile(writePicture(h.path("xf.bmp"), QSize(150, 254), Qt::red));
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    if (withBack) {
        h.dialogs.queueFile(writeTwoColourPicture(h.path("xb.bmp"), QSize(150, 254), Qt::blue, Qt::green));
        w->cboBack->setCurrentIndex(14);
        emit w->cboBack->activated(14);
    }
    w->chkCut->setChecked(cut);
    // The size already follows the back and the cut-out box when they are changed, before any
    // export: 150 x 254 for the front alone, 301 x 254 with a back, and two more each way with the
    // outline.
    QCOMPARE(w->picCreate->size(), size);

    const QImage image = h.create(w, "x.bmp");
    QCOMPARE(image.size(), size);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
    QCOMPARE(h.dialogs.fileDialogs.last().defaultExtension, QString("*.bmp"));
    QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been created!"));
    // The front's corners show the front picture: the grey outline was hidden for the copy.
    for (QPoint p : {QPoint(0, 0), QPoint(149, 0), QPoint(0, 253), QPoint(149, 253)})
        QCOMPARE(image.pixel(front + p), qRgb(255, 0, 0));
    // The frame (white, with its border) lies at (8,35) on the front.
    QCOMPARE(image.pixel(front + QPoint(60, 70)), qRgb(255, 255, 255));
    if (back.x() >= 0) {
        // Unmirrored: blue on the left, green on the right; the outline hidden.
        QCOMPARE(image.pixel(back + QPoint(0, 0)), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(back + QPoint(10, 127)), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(back + QPoint(140, 127)), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(back + QPoint(149, 253)), qRgb(0, 255, 0));
        // The column right after the front's 150 pixels separates the two faces, which is why an
        // export with a back is 301 wide and not 300.
        QVERIFY(greyColumn(image, front.x() + 150));
    }
    // The grey outline has to run round the whole image exactly when the box is checked, so the
    // two are compared in both directions.
    QCOMPARE(greyAllRound(image), cut);
    QVERIFY(!w->Shape1->isHidden());
    QVERIFY(!w->Shape2->isHidden());
    // Hiding the outlines for the copy must be undone, and the front has to lie above the back
    // afterwards, so that the editor looks the same as before the export.
    QVERIFY(w->children().indexOf(w->picCardBack) > w->children().indexOf(w->picCardShadow));
}

void TestAdventure::saveAndExportFailuresAreReported() {
    Adventure h;
    frmAdventure* w = h.fresh();
    h.checkSaveAndExportFailures(w, {w->Shape1, w->Shape2});
}

void TestAdventure::clearAnsweredNoAndYes() {
    Adventure h;
    frmAdventure* w = h.fresh();
    type(w->cboType, "OBJECT-MAGIC");
    w->txtTitle->setText("AMULET");
    QTest::keyClicks(w->txtBoldText, "Bold");
    w->txtDescription->setText("Details");
    w->chkCut->setChecked(true);
    h.dialogs.queueFile(writePicture(h.path("cp.bmp"), QSize(30, 30), Qt::red));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    item(w, "mnuAdventure_Fit")->trigger();
    // Moves the fitted picture from 0,0 to 30,60, so that a place reset by Clear could be told
    // from one that was kept.
    w->frame()->movePicture(30, 60);
    h.dialogs.queueFile(writePicture(h.path("cb.bmp"), QSize(150, 254), Qt::blue));
    w->cboBack->setCurrentIndex(14);
    emit w->cboBack->activated(14);
    h.dialogs.queueFile(writePicture(h.path("cf.bmp"), QSize(150, 254), Qt::yellow));
    QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    h.dialogs.queueColour(rgb(9, 9, 9));
    QTest::mouseDClick(w->lblCardTitle, Qt::LeftButton, {}, QPoint(1, 1));
    h.dialogs.queueColour(rgb(8, 8, 8));
    item(w, "mnuAdventure_Back")->trigger();
    w->frame()->visibilityBox()->setChecked(false);
    w->frame()->barMouseDown(1, 0, 0, 0);
    w->frame()->barMouseMove(1, 0, 0, 300);
    // The bar is remembered from the control rather than written as a number; the drag of 300
    // takes it from 2040 to 2340, away from the default that a reset would give.
    const double bar = w->frame()->resizeBar()->top();

    const QByteArray before = readFile(h.save(w, "before.kvr"));
    h.dialogs.clear();
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    h.verifyClearQuestion();
    // Comparing the saved bytes covers every value the file holds at once, so any part of the card
    // touched before the answer was No would show up. No answer is queued for that first click.
    QCOMPARE(readFile(h.save(w, "after-no.kvr")), before);

    h.dialogs.queueAnswer(MsgResult::Yes);
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    QCOMPARE(w->cboType->currentText(), QString());
    QCOMPARE(w->lblCardTypeLeft->caption(), QString());
    QCOMPARE(w->cboNumber->currentText(), QString());
    QCOMPARE(w->txtTitle->text(), QString("NEW CARD"));
    QCOMPARE(w->lblCardTitle->foreColor(), colours::Black);
    QVERIFY(w->frame()->pathBox()->text().isEmpty());
    QVERIFY(!w->frame()->picture()->hasPicture());
    QCOMPARE(w->cboBack->currentIndex(), 0);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(125));
    QVERIFY(w->txtDescription->text().isEmpty());
    QVERIFY(w->txtBoldText->text().isEmpty());
    QVERIFY(!w->picCardBack->hasPicture());
    QVERIFY(w->txtFront->text().isEmpty());
    QCOMPARE(w->frame()->box()->backColor(), colours::White);
    // Kept: the cut-out box, the visibility box, the bar, the picture's place, the menu and the user back.
    QVERIFY(w->chkCut->isChecked());
    QVERIFY(!w->frame()->visibilityBox()->isChecked());
    QCOMPARE(w->frame()->resizeBar()->top(), bar);
    QCOMPARE(w->frame()->picture()->left(), 30.0);
    QVERIFY(item(w, "mnuAdventure_Fit")->isChecked());
    QVERIFY(item(w, "mnuAdventure_Clear")->isEnabled());
    QCOMPARE(w->userBackPath(), h.path("cb.bmp"));
    // With the back gone and the cut-out box still checked, the size is one face plus the outline:
    // 150 + 2 by 254 + 2.
    QCOMPARE(w->picCreate->size(), QSize(152, 256));

    // A shipping hazard shows its type in the number label while the number box is empty: cleared too.
    type(w->cboType, "SHIPPING HAZARD");
    QCOMPARE(w->lblCardNumber->caption(), QString("SHIPPING HAZARD"));
    h.dialogs.queueAnswer(MsgResult::Yes);
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    // Emptying a number box that is already empty changes no text, so the label would keep the
    // type if Clear relied on that change alone.
    QCOMPARE(w->lblCardNumber->caption(), QString());
}

// Supplies main() with an application object, which the widgets need. The include after it is the
// generated code for Q_OBJECT, required because the class is declared in a source file and not in
// a header.
QTEST_MAIN(TestAdventure)
#include "tst_adventure.moc"
