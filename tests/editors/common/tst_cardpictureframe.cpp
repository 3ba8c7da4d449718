// The card picture frame as the other face editors configure it: two frame boxes whose pictures move and
// change together, the frame box's own window border as the border, a fixed "Size to fit" size, a border
// that starts off; and the frame's pop-up menu with its items, states and check marks.
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "editors/common/cardpictureframe.h"

#include <QAction>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// Builds a small two-sided card editor around one CardPictureFrame and checks what a user or a
// stored card makes of it. A test makes a Window, drives the frame through its menu items,
// buttons, mouse events or stored text values, and then reads both frame boxes, since a change
// must reach the two sides alike. Dialogs are answered by a ScriptedDialogs object whose answers
// have to be queued before the action that opens the dialog. Window holds its owner widget by
// value and the other widgets are its descendants, so they die with it and the plain pointers own
// nothing.
struct Window {
    QWidget owner;
    PictureBox* face0 = nullptr;
    PictureBox* face1 = nullptr;
    QWidget* panel = nullptr;
    CardPictureFrame* frame = nullptr;
    Shape* border0 = nullptr;
    Shape* border1 = nullptr;
    PictureBox* background0 = nullptr;
    PictureBox* background1 = nullptr;

    // The order of the steps matters: the faces and any background boxes must exist before the
    // spec that points at them, the spec must be complete before the frame is built from it, and
    // external borders are handed over last. Without a fixedFit, "Size to fit" uses the live inner
    // size of the frame box.
    Window(CardPictureFrameSpec::BorderKind kind, bool borderOn, std::optional<QSizeF> fixedFit,
           bool pathShownWhenLoadFails = false, bool ownBackground = false) {
        owner.resize(400, 400);
        face0 = new PictureBox(&owner);
        // The face itself is placed in pixels, but what is put inside it is measured in twips, 15
        // to the pixel here. The face's 150x254 pixels therefore offer 2250x3810 twips to its
        // children.
        face0->setScaleMode(ScaleMode::Twips);
        face0->setGeometry(0, 0, 150, 254);
        face1 = new PictureBox(&owner);
        face1->setScaleMode(ScaleMode::Twips);
        face1->setGeometry(160, 0, 150, 254);
        panel = new QWidget(&owner);
        panel->setGeometry(0, 260, 300, 40);
        // Made before the frame because Qt stacks later siblings on top. At 120 to 2130 twips
        // across, a background reaches one pixel beyond the frame box (135 to 2115) on the left
        // and on the right.
        if (ownBackground) {
            // Background boxes of the editor's own, below the frame boxes, in the system window colour.
            background0 = new PictureBox(face0);
            background0->setGeometry(120, 120, 2010, 3570);
            background0->setBackColor(colours::WindowBackground);
            background1 = new PictureBox(face1);
            background1->setGeometry(120, 120, 2010, 3570);
            background1->setBackColor(colours::WindowBackground);
        }

        CardPictureFrameSpec spec;
        spec.owner = &owner;
        spec.menuName = QStringLiteral("mnuPlayingPiece");
        spec.boxes = {{face0, "picPlayingPieceBox(0)", "picCardPicture(0)"},
                      {face1, "picPlayingPieceBox(1)", "picCardPicture(1)"}};
        // In pixels this is 132x221 at (9, 24), so the box ends at (141, 245) and lies wholly
        // inside the 150x254 face.
        spec.boxGeometry = QRectF(135, 360, 1980, 3315);
        spec.pictureSize = QSizeF(1980, 3315);
        spec.borderKind = kind;
        spec.borderOn = borderOn;
        spec.fixedFitSize = fixedFit;
        spec.pathShownWhenLoadFails = pathShownWhenLoadFails;
        if (ownBackground)
            spec.backgroundBoxes = {background0, background1};
        spec.panel = panel;
        spec.pathGeometry = QRect(0, 0, 100, 21);
        spec.chooseGeometry = QRect(100, 0, 17, 21);
        frame = new CardPictureFrame(spec, &owner);
        // Only the External kind has rectangles to switch. With WindowBorder the border is the
        // frame box's own, so border0 and border1 stay null and must not be used by a test.
        if (kind == CardPictureFrameSpec::BorderKind::External) {
            border0 = new Shape(face0);
            border1 = new Shape(face1);
            frame->setExternalBorders({border0, border1});
        }
        owner.show();
    }
};

} // namespace

// One object runs all the slots, so the temporary directory is shared by them and removed at the
// end. Each slot builds its own Window, which keeps menu states and pictures from leaking into the
// next. Slots ending in _data supply the rows for the slot of the same name.
class TestCardPictureFrame : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void menuItemsAndInitialStates();
    void picturesMoveAndChangeTogether();
    void eachChangeIsSignalled_data();
    void eachChangeIsSignalled();
    void windowBorderAndFixedFit();
    void borderStartingOffIsSwitchedOnByTheFile();
    void storedPictureThatCannotBeLoaded_data();
    void storedPictureThatCannotBeLoaded();
    void storedPositions_data();
    void storedPositions();
    void backgroundColourOfTheFrameBoxes();
    void backgroundColourInTheEditorsOwnBoxes();
};

namespace {
// Shows what the frame would save: its values are put into a fresh playing piece and written out
// as card file text, so a test can search for a whole property line without writing a file.
QByteArray pictureProperties(const CardPictureFrame& frame) {
    CardValues v(CardKind::PlayingPiece);
    frame.storeInto(v);
    return cardFileBytes(v);
}
} // namespace

void TestCardPictureFrame::backgroundColourOfTheFrameBoxes() {
    ScriptedDialogs d;
    Window w(CardPictureFrameSpec::BorderKind::External, true, std::nullopt);
    QVERIFY(pictureProperties(*w.frame).contains("BACKCOLOR= 16777215\r\n"));
    // Nothing is queued yet, so the dialog ends without a colour and the white must survive. The
    // dialog still counts, which is why two have been opened after the next trigger.
    w.frame->backItem()->trigger(); // cancelled
    QCOMPARE(w.frame->box(0)->backColor(), colours::White);
    d.queueColour(rgb(1, 2, 3));
    w.frame->backItem()->trigger();
    QCOMPARE(d.colourDialogs, 2);
    QCOMPARE(w.frame->box(0)->backColor(), rgb(1, 2, 3));
    QCOMPARE(w.frame->box(1)->backColor(), rgb(1, 2, 3));
    QCOMPARE(w.frame->backColour(), rgb(1, 2, 3));
    QVERIFY(
        pictureProperties(*w.frame).contains(QByteArray("BACKCOLOR= ") + QByteArray::number(rgb(1, 2, 3))));
}

// The playing piece keeps the background in boxes of its own, which start at the system window colour: that
// colour is stored, and a new one colours those boxes and the frame boxes alike.
void TestCardPictureFrame::backgroundColourInTheEditorsOwnBoxes() {
    ScriptedDialogs d;
    Window w(CardPictureFrameSpec::BorderKind::External, true, std::nullopt, false, true);
    // With backgrounds of the editor's own, the frame's colour is read from them and not from its
    // boxes, which are still white. Reading the boxes instead would store white for an untouched
    // card.
    QCOMPARE(w.frame->backColour(), colours::WindowBackground);
    QCOMPARE(w.frame->box(0)->backColor(), colours::White);
    // A negative number follows the equals sign directly, while a positive one has a space in the
    // place of the sign, as in "BACKCOLOR= 255".
    QVERIFY(pictureProperties(*w.frame).contains("BACKCOLOR=-2147483643\r\n"));

    d.queueColour(rgb(10, 20, 30));
    w.frame->backItem()->trigger();
    for (PictureBox* b : {w.background0, w.background1, w.frame->box(0), w.frame->box(1)})
        QCOMPARE(b->backColor(), rgb(10, 20, 30));

    // The text has the leading space that a stored positive number carries. Red is the low byte of
    // a colour, so 255 is pure red, and it must reach the same four boxes as a colour picked from
    // the menu.
    w.frame->applyStoredBackColour(" 255");
    for (PictureBox* b : {w.background0, w.background1, w.frame->box(0), w.frame->box(1)})
        QCOMPARE(b->backColor(), rgb(255, 0, 0));
    QVERIFY(pictureProperties(*w.frame).contains("BACKCOLOR= 255\r\n"));
    w.frame->applyStoredBackColour("1e12"); // out of range: skipped
    QCOMPARE(w.background0->backColor(), rgb(255, 0, 0));
}

void TestCardPictureFrame::storedPictureThatCannotBeLoaded_data() {
    QTest::addColumn<bool>("pathShown");
    QTest::newRow("path box left empty") << false;
    QTest::newRow("path box keeps the stored path") << true;
}

void TestCardPictureFrame::storedPictureThatCannotBeLoaded() {
    QFETCH(bool, pathShown);
    ScriptedDialogs d;
    Window w(CardPictureFrameSpec::BorderKind::External, true, std::nullopt, pathShown);
    // filePath only joins the names and creates nothing, so loading is bound to fail.
    const QString missing = m_dir.filePath("missing.bmp");
    w.frame->applyStoredPicture(missing);
    QCOMPARE(d.messages.size(), 1);
    QCOMPARE(d.messages[0].text, QString("The picture file for this card was not found!"));
    QCOMPARE(d.messages[0].title, QString("ERROR"));
    QCOMPARE(d.messages[0].buttons, MsgButtons::Ok);
    QCOMPARE(d.messages[0].icon, MsgIcon::None);
    // A failed load leaves both sides without a picture, yet "Clear picture" and "Size to fit"
    // become available as they do after a successful one. Only the path box depends on
    // pathShownWhenLoadFails.
    QVERIFY(!w.frame->picture(0)->hasPicture() && !w.frame->picture(1)->hasPicture());
    QCOMPARE(w.frame->pathBox()->text(), pathShown ? missing : QString());
    QVERIFY(w.frame->clearItem()->isEnabled() && w.frame->fitItem()->isEnabled());
    // An empty value loads nothing and says nothing.
    d.clear();
    // The messages were cleared first, so the one about the missing file cannot be mistaken for a
    // new one.
    w.frame->applyStoredPicture(QString());
    QVERIFY(d.messages.isEmpty());
}

void TestCardPictureFrame::menuItemsAndInitialStates() {
    Window w(CardPictureFrameSpec::BorderKind::External, true, std::nullopt);
    // The menu is found by the name given in the spec, and the same name followed by an underscore
    // begins the name of each item.
    auto* menu = w.owner.findChild<QMenu*>("mnuPlayingPiece");
    QVERIFY(menu);
    QStringList names, captions;
    for (QAction* a : menu->actions()) {
        names << a->objectName();
        captions << (a->isSeparator() ? QStringLiteral("-") : a->text());
        // A separator with a text shows that text beside its line.
        if (a->isSeparator())
            QVERIFY2(a->text().isEmpty(), qPrintable(a->objectName()));
    }
    // The lists are compared in display order. The numbers in the separator names do not follow
    // it: Sep3 stands above Sep2.
    QCOMPARE(names, QStringList({"mnuPlayingPiece_Fit", "mnuPlayingPiece_Border", "mnuPlayingPiece_Sep1",
                                 "mnuPlayingPiece_Back", "mnuPlayingPiece_Sep3", "mnuPlayingPiece_Center",
                                 "mnuPlayingPiece_Sep2", "mnuPlayingPiece_Clear"}));
    QCOMPARE(captions, QStringList({"Size to fit", "Border", "-", "Back Color...", "-", "Center picture", "-",
                                    "Clear picture"}));
    // Fitting, centring and clearing need a picture and start disabled. The border and the
    // background colour exist without one, so their items work from the start.
    QVERIFY(!w.frame->fitItem()->isEnabled());
    QVERIFY(!w.frame->fitItem()->isChecked());
    QVERIFY(w.frame->borderItem()->isEnabled());
    QVERIFY(w.frame->borderItem()->isChecked());
    QVERIFY(w.frame->backItem()->isEnabled());
    QVERIFY(!w.frame->centerItem()->isEnabled());
    QVERIFY(!w.frame->clearItem()->isEnabled());

    // "Border" switches both rectangles of the editor's own.
    QVERIFY(!w.border0->isHidden() && !w.border1->isHidden());
    // Triggering the item flips its check mark and the rectangles together; the second trigger
    // shows that the way back works too.
    w.frame->borderItem()->trigger();
    QVERIFY(w.border0->isHidden() && w.border1->isHidden());
    QVERIFY(!w.frame->borderItem()->isChecked());
    w.frame->borderItem()->trigger();
    QVERIFY(!w.border0->isHidden() && w.frame->borderItem()->isChecked());
}

void TestCardPictureFrame::picturesMoveAndChangeTogether() {
    ScriptedDialogs d;
    Window w(CardPictureFrameSpec::BorderKind::External, true, std::nullopt);
    QCOMPARE(w.frame->boxCount(), 2);
    QCOMPARE(w.frame->box(1)->objectName(), QString("picPlayingPieceBox(1)"));
    QCOMPARE(w.frame->picture(1)->objectName(), QString("picCardPicture(1)"));

    // The file name must be queued before the click, because the click opens the dialog and loads
    // the picture before it returns.
    d.queueFile(writePicture(m_dir.filePath("p.bmp"), QSize(50, 40), Qt::red));
    QTest::mouseClick(w.frame->chooseButton(), Qt::LeftButton);
    for (int i = 0; i < 2; ++i) {
        QVERIFY(w.frame->picture(i)->hasPicture());
        // The picture comes in at its own size: 50 pixels times 15 twips make 750.
        QCOMPARE(w.frame->picture(i)->width(), 750.0);
    }
    QVERIFY(w.frame->clearItem()->isEnabled());

    // Dragging the back side's picture moves both.
    ImageControl* back = w.frame->picture(1);
    // The pointer goes from (10, 10) to (14, 13). That is 4 pixels across and 3 down, or 60 and 45
    // twips, counted from the corner where the picture starts.
    QTest::mousePress(back, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(back, QPoint(14, 13));
    QTest::mouseRelease(back, Qt::LeftButton, {}, QPoint(14, 13));
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(w.frame->picture(i)->left(), 60.0);
        QCOMPARE(w.frame->picture(i)->top(), 45.0);
    }

    // Size to fit (the live inner size, 132x221 pixels) and clearing act on both.
    w.frame->fitItem()->trigger();
    // Fitting also undoes the drag: left goes from 60 back to 0, as a picture as large as the box
    // would otherwise stick out of it.
    for (int i = 0; i < 2; ++i) {
        QCOMPARE(w.frame->picture(i)->width(), 1980.0);
        QCOMPARE(w.frame->picture(i)->height(), 3315.0);
        QCOMPARE(w.frame->picture(i)->left(), 0.0);
    }
    w.frame->clearItem()->trigger();
    QVERIFY(!w.frame->picture(0)->hasPicture() && !w.frame->picture(1)->hasPicture());
    QVERIFY(w.frame->pathBox()->text().isEmpty());
    // Clearing empties the path and both pictures but leaves the check mark of "Size to fit" as it
    // was.
    QVERIFY(w.frame->fitItem()->isChecked());
}

void TestCardPictureFrame::eachChangeIsSignalled_data() {
    QTest::addColumn<QString>("change");
    // These names are also the keys that the test compares to pick its action. A row without a
    // matching branch would change nothing and fail at the final check.
    for (const char* change : {"choose picture", "drag picture", "size to fit", "border", "back colour",
                               "centre", "clear picture", "built-in picture", "frame height", "frame width",
                               "frame top", "stored top", "stored left", "design reset"})
        QTest::newRow(change) << QString(change);
}

// Whatever the frame changes of what the card shows, it says so once it has changed it.
void TestCardPictureFrame::eachChangeIsSignalled() {
    QFETCH(QString, change);
    ScriptedDialogs d;
    Window w(CardPictureFrameSpec::BorderKind::External, true, std::nullopt, false, true);
    // The other changes start with a picture in place, since a disabled menu item does nothing
    // when triggered. At 50x40 pixels it is smaller than the 132x221 box and sits in its corner,
    // so fitting and centring really alter it.
    if (change != "choose picture") {
        d.queueFile(writePicture(m_dir.filePath("p.bmp"), QSize(50, 40), Qt::red));
        QTest::mouseClick(w.frame->chooseButton(), Qt::LeftButton);
    }
    // The spy starts only after the preparing choice, whose own signal would otherwise let any row
    // pass.
    QSignalSpy spy(w.frame, &CardPictureFrame::changed);
    const double leftBefore = w.frame->pictureLeft();
    if (change == "choose picture") {
        d.queueFile(writePicture(m_dir.filePath("p.bmp"), QSize(50, 40), Qt::red));
        QTest::mouseClick(w.frame->chooseButton(), Qt::LeftButton);
    } else if (change == "drag picture") {
        ImageControl* back = w.frame->picture(1);
        QTest::mousePress(back, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(back, QPoint(14, 13));
        QTest::mouseRelease(back, Qt::LeftButton, {}, QPoint(14, 13));
        QCOMPARE(w.frame->pictureLeft(), leftBefore + 60.0);
    } else if (change == "size to fit") {
        w.frame->fitItem()->trigger();
    } else if (change == "border") {
        w.frame->borderItem()->trigger();
    } else if (change == "back colour") {
        d.queueColour(rgb(200, 30, 40));
        w.frame->backItem()->trigger();
    } else if (change == "centre") {
        w.frame->centerItem()->trigger();
    } else if (change == "clear picture") {
        w.frame->clearItem()->trigger();
    } else if (change == "built-in picture") {
        QImage picture(8, 8, QImage::Format_RGB32);
        picture.fill(Qt::blue);
        w.frame->showBuiltInPicture(picture, 30, 45);
    } else if (change == "frame height") {
        w.frame->setFrameHeight(1000);
    } else if (change == "frame width") {
        w.frame->setFrameWidth(1000);
    } else if (change == "frame top") {
        w.frame->setFrameTop(500);
    } else if (change == "stored top") {
        w.frame->applyStoredTop(QStringLiteral("75"));
    } else if (change == "stored left") {
        w.frame->applyStoredLeft(QStringLiteral("75"));
    } else if (change == "design reset") {
        w.frame->resetDesign();
    }
    // One signal is enough; how many a change sends is left open. It has to arrive while the
    // action runs, as the test does not wait for a later one.
    QVERIFY2(!spy.isEmpty(), "the change is not signalled");
}

void TestCardPictureFrame::windowBorderAndFixedFit() {
    ScriptedDialogs d;
    // The fixed size is 216x263 pixels, larger than the 132x221 box. The two results differ, so
    // the checks below show that the fixed size is used and not the box's.
    Window w(CardPictureFrameSpec::BorderKind::WindowBorder, true, QSizeF(3240, 3945));
    QCOMPARE(w.frame->box()->borderWidth(), 1);
    w.frame->borderItem()->trigger();
    QCOMPARE(w.frame->box()->borderWidth(), 0);
    QCOMPARE(w.frame->box(1)->borderWidth(), 0);

    d.queueFile(writePicture(m_dir.filePath("q.bmp"), QSize(10, 10), Qt::blue));
    QTest::mouseClick(w.frame->chooseButton(), Qt::LeftButton);
    w.frame->fitItem()->trigger();
    QCOMPARE(w.frame->picture()->width(), 3240.0);
    QCOMPARE(w.frame->picture()->height(), 3945.0);
    // Turning it off returns the picture to its own size at the same corner.
    w.frame->movePicture(30, 45);
    w.frame->fitItem()->trigger();
    QCOMPARE(w.frame->picture()->width(), 150.0);
    QCOMPARE(w.frame->picture()->left(), 30.0);
    QCOMPARE(w.frame->picture()->top(), 45.0);
}

// Starts from an unchecked border so that switching it on is visible. Of the three stored texts
// only "True" does so, and the item's check mark and the box's border width must follow together.
void TestCardPictureFrame::borderStartingOffIsSwitchedOnByTheFile() {
    Window w(CardPictureFrameSpec::BorderKind::WindowBorder, false, std::nullopt);
    QVERIFY(!w.frame->borderItem()->isChecked());
    QCOMPARE(w.frame->box()->borderWidth(), 0);
    w.frame->applyStoredBorder("False");
    QVERIFY(!w.frame->borderItem()->isChecked());
    w.frame->applyStoredBorder("true"); // compared exactly
    QVERIFY(!w.frame->borderItem()->isChecked());
    w.frame->applyStoredBorder("True");
    QVERIFY(w.frame->borderItem()->isChecked());
    QCOMPARE(w.frame->box()->borderWidth(), 1);
}

// "taken" tells whether a position comes back at all; where it is false, the position column is
// only a filler. Text that is no number counts as 0, whereas a number beyond reach yields no
// position. Values far outside the frame are not pulled back into it, and fractions are not
// rounded.
void TestCardPictureFrame::storedPositions_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("taken");
    QTest::addColumn<double>("position");
    QTest::newRow("fraction") << " 12.5" << true << 12.5;
    QTest::newRow("negative") << "-135" << true << -135.0;
    QTest::newRow("far out") << "-99999999" << true << -99999999.0;
    QTest::newRow("no number") << "abc" << true << 0.0;
    QTest::newRow("empty") << "" << true << 0.0;
    QTest::newRow("beyond reach") << "1e308" << false << 0.0;
    // Nine hex digits need more than 32 bits. The text is then treated like one without a number
    // and gives 0, unlike "1e308", which is refused.
    QTest::newRow("too many hex digits") << "&H123456789" << true << 0.0;
}

void TestCardPictureFrame::storedPositions() {
    QFETCH(QString, value);
    QFETCH(bool, taken);
    QFETCH(double, position);
    const auto v = CardPictureFrame::storedPosition(value);
    QCOMPARE(v.has_value(), taken);
    // The value may be read only when there is one; for a refused text the empty result checked
    // above is the whole expectation.
    if (taken)
        QCOMPARE(*v, position);
}

QTEST_MAIN(TestCardPictureFrame)
#include "tst_cardpictureframe.moc"
