// The character card editor: its texts and lists, the statistics along the edges, the card fronts and backs,
// the picture frame with its sideways resize bar, the card file it writes and reads (bad values included),
// Clear, the bitmap it exports, its bonus card triggers and the special ability library it opens.
#include "common/editorharness.h"

#include "app/windows.h"
#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/platform/pictures/resources.h"
#include "core/rules/characterstatistics.h"
#include "editors/character/frmcharacter.h"
#include "editors/character/frmsal.h"
#include "editors/common/cardpictureframe.h"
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
using character::Statistic;

namespace {

// The line break as text boxes and captions hold it. In a card file the same break is stored as
// "|".
const QString NL = QStringLiteral("\r\n");

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// A list position chosen as the user chooses it.
void choose(QComboBox* box, int position) {
    box->setCurrentIndex(position);
    // Qt sends this signal for a user's choice and not for setCurrentIndex, so it is sent by hand.
    // It also makes choosing the current entry again count: setCurrentIndex reports no change
    // then, and choosing "USER-DEFINED" twice depends on that.
    emit box->activated(position);
}

// Goes through key events, so that the box sees typed text and not text set by code. An empty text
// leaves the box cleared.
void type(QComboBox* box, const QString& text) {
    box->lineEdit()->clear();
    QTest::keyClicks(box->lineEdit(), text);
}

// The one opaque colour of a statistics image.
QRgb glyphColour(const QImage& art) {
    // Partly transparent pixels at a glyph's edge are passed over, because they blend with the
    // background and have no fixed colour in the export.
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x)
            if (qAlpha(art.pixel(x, y)) == 255)
                return art.pixel(x, y) | 0xFF000000u;
    // Without an opaque pixel the result is 0, which has alpha 0 and so does not match an opaque
    // pixel of an export.
    return 0;
}

// Whether the exported pixels at `at` show exactly the glyphs of `art` in its colour (or, not shown, none of
// that colour outside `other`, where another image of the statistic may lie).
bool showsGlyphs(const QImage& exported, QPoint at, const QImage& art, bool shown, QRect other = QRect()) {
    // The comparison works both ways: a glyph pixel must have the colour, and a pixel between the
    // glyphs must not, so a wrong digit fails as surely as a missing one. With `shown` false no
    // pixel may have it. This needs a background that does not use the glyph colour itself.
    const QRgb colour = glyphColour(art);
    for (int y = 0; y < art.height(); ++y)
        for (int x = 0; x < art.width(); ++x) {
            const QPoint p = at + QPoint(x, y);
            if (!shown && other.contains(p))
                continue;
            const bool glyph = shown && qAlpha(art.pixel(x, y)) == 255;
            if ((exported.pixel(p) == colour) != glyph)
                return false;
        }
    return true;
}

QString statisticArt(Statistic s, const QString& what) {
    return QStringLiteral("stat/") + character::artName(s) + QLatin1Char('/') + what;
}

} // namespace

// The character card editor in the harness.
struct Character : EditorHarness<frmCharacter> {
    Character() : EditorHarness(CardKind::Character) {}
};

// Each test builds its own harness and a fresh or opened editor, so no test relies on another's
// card. Sizes and places of the controls are given in two units: pos() and size() in pixels,
// left(), top(), width() and height() of the editor's own controls in twips, 15 to a pixel. The
// statistics, the bar and the picture frame are checked in twips, exported images in pixels.
class TestCharacter : public QObject {
    Q_OBJECT
    static QAction* item(frmCharacter* w, const char* name) { return w->findChild<QAction*>(name); }

private slots:
    // Runs after each test and data row, failed ones included. The ability library stays open when
    // its editor closes, so closing just the editors would carry it over into the next test.
    void cleanup() { closeAllWindows(); }

    void windowAndDefaults();
    void freshCardSavedAtOnce();
    void nameAndLines();
    void enterAddsToTheLists();
    // QtTest finds a test's rows by the name with "_data" added, so the two names have to be
    // changed together.
    void statisticsDisplay_data();
    void statisticsDisplay();
    void resizeBarLimits_data();
    void resizeBarLimits();
    void resizeBarFirstMove();
    void resizeBarDraggedWithTheMouse();
    void cardFronts_data();
    void cardFronts();
    void userFront();
    void cardBacks();
    void unusablePicturesChosenInDialogs();
    void pictureFrame();
    void labelColours();
    void bonusCardTriggers();
    void roundTripOfEveryKey();
    void missingKeysGiveTheirRules();
    void badValuesInACardFile_data();
    void badValuesInACardFile();
    void longTextsAreCut();
    void exportSizesAndPlaces_data();
    void exportSizesAndPlaces();
    void saveAndExportFailuresAreReported();
    void clearAnsweredNoAndYes();
    void abilityLibrary();
};

// The state of an editor just opened, before a card file or the user has touched it. Other tests
// rely on these values, for instance when a bad value in a card file leaves a list "as it was".
void TestCharacter::windowAndDefaults() {
    Character h;
    frmCharacter* w = h.fresh();
    QCOMPARE(w->windowTitle(), QString("KESTOVAR CARD CREATOR [CHARACTER CARD]"));
    QCOMPARE(w->size(), QSize(600, 384));
    QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isHidden());

    QCOMPARE(w->txtName->text(), QString("NEW CHARACTER"));
    // The label starts with a blank at its end that the name box does not have. Typing a name or
    // clearing the card replaces the caption with the box's own text.
    QCOMPARE(w->lblCharacterName->caption(), QString("NEW CHARACTER "));
    QCOMPARE(items(w->cboAlignment), QStringList({"AS PREVIOUS", "EVIL", "GOOD", "NEUTRAL"}));
    QCOMPARE(w->cboAlignment->currentText(), QString("AS PREVIOUS"));
    QCOMPARE(w->lblAlignment->caption(), QString("ALIGNMENT: AS PREVIOUS"));
    QCOMPARE(w->cboStart->count(), 17);
    QCOMPARE(w->cboStart->itemText(3), QString("CURRENT LOCATION"));
    QCOMPARE(w->cboStart->itemText(16), QString("WOODS"));
    QCOMPARE(w->lblStart->caption(), QString("START: CHAPEL"));
    QCOMPARE(w->lblSpecial->caption(), QString("SPECIAL ABILITIES"));
    QVERIFY(w->cboAlignment->isEditable() && w->cboStart->isEditable());
    QCOMPARE(items(w->cboBack), QStringList({"NONE", "CHARACTER", "MASTER", "MASTER (ALT)", "USER-DEFINED"}));
    QCOMPARE(items(w->cboFront), QStringList({"NONE", "STANDARD", "VARNHOLT", "DRAGONS", "USER-DEFINED"}));
    QCOMPARE(w->cboBack->currentIndex(), 0);
    QCOMPARE(w->cboFront->currentIndex(), 1);
    QCOMPARE(w->picCardBack->picture(), resources::bitmap(150));
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(126));
    // Strength and craft have nine plain digits at positions 0 to 8, "---" at 9 and "+1" to "+9"
    // at 10 to 18. Gold and lives have no plain digits: "---" at 0, then "+1" to "+9", ten entries
    // in all.
    QCOMPARE(w->cboStrength->count(), 19);
    QCOMPARE(w->cboStrength->itemText(9), QString("---"));
    QCOMPARE(w->cboStrength->itemText(10), QString("+1"));
    QCOMPARE(items(w->cboGold).first(), QString("---"));
    QCOMPARE(w->cboLives->count(), 10);
    for (QComboBox* box : {w->cboBack, w->cboFront, w->cboStrength, w->cboCraft, w->cboGold, w->cboLives})
        QVERIFY2(!box->isEditable(), qPrintable(box->objectName()));
    QCOMPARE(w->cboStrength->currentText(), QString("---"));
    QCOMPARE(w->cboCraft->currentText(), QString("---"));
    QCOMPARE(w->cboGold->currentText(), QString("---"));
    QCOMPARE(w->cboLives->currentText(), QString("---"));
    QVERIFY(!w->chkCut->isChecked());
    QCOMPARE(w->cmdSal->text(), QString("[SAL]"));
    QCOMPARE(w->lblCreatedWith1->objectName(), QString("lblCreatedWIth(1)"));
    QCOMPARE(w->lblCreatedWith1->caption(), QString("CREATED  WITH  KVR 1.2"));
    // The export has room for the front alone while the back is "NONE".
    QCOMPARE(w->picCreate->size(), QSize(300, 254));

    // The face colours of "STANDARD".
    QCOMPARE(w->lblCharacterName->foreColor(), colours::White);
    QCOMPARE(w->lblAbility->foreColor(), colours::Black);

    CardPictureFrame* f = w->frame();
    // Pixels here, twips in the next lines: the box is 1800 / 15 = 120 pixels wide and 3225 / 15 =
    // 215 high.
    QCOMPARE(f->box()->pos(), QPoint(16, 20));
    QCOMPARE(f->box()->width(), 1800.0);
    QCOMPARE(f->box()->height(), 3225.0);
    QCOMPARE(f->picture()->width(), 1805.0);
    QCOMPARE(f->box()->backColor(), colours::White);
    QVERIFY(f->borderShape()->isHidden());
    QVERIFY(!item(w, "mnuCharacter_Border")->isChecked());
    // These three act on a loaded picture and are off without one. The back colour belongs to the
    // frame box and can be chosen at once.
    for (const char* name : {"mnuCharacter_Fit", "mnuCharacter_Center", "mnuCharacter_Clear"})
        QVERIFY2(!item(w, name)->isEnabled(), name);
    QVERIFY(item(w, "mnuCharacter_Back")->isEnabled());
    // 2055 twips are 2055 / 15 = 137 pixels, as the next line has it. The text column starts 45
    // twips to the right of the bar, at 2100; once the bar has been moved the distance is 60.
    QCOMPARE(f->resizeBar()->left(), 2055.0);
    QCOMPARE(f->resizeBar()->pos(), QPoint(137, 20));
    QCOMPARE(w->lblAbility->left(), 2100.0);
    QCOMPARE(w->lblAbility->width(), 2130.0);
    QCOMPARE(w->lblAbility->pos(), QPoint(140, 56));
    // Cursor 201 is the picture's resting pointer; 202 replaces it while the picture is dragged.
    QCOMPARE(f->picture()->cursor().pixmap().toImage(), resources::cursor(201).pixmap().toImage());

    // Closing the editor shows the menu again.
    closeWindow(w);
    QVERIFY(!windows().existing<frmMenu>(WindowId::Menu)->isHidden());
}

void TestCharacter::freshCardSavedAtOnce() {
    Character h;
    frmCharacter* w = h.fresh();
    // The lists are stored by position, so "---" is 9 for strength and craft but 0 for gold and
    // lives. Flags in the picture section are written as True or False, while CARDLINES is a
    // number. RESIZE is the bar's left edge in twips.
    const QByteArray expected = "[CARDPROPERTIES]\r\n"
                                "CARDTYPE=CHARACTER\r\n"
                                "CARDNAME=NEW CHARACTER\r\n"
                                "CARDALIGNMENT=AS PREVIOUS\r\n"
                                "CARDSTART=CHAPEL\r\n"
                                "CARDPICTURE=\r\n"
                                "CARDBACK= 0\r\n"
                                "CARDFRONT= 1\r\n"
                                "CARDSTRENGTH= 9\r\n"
                                "CARDCRAFT= 9\r\n"
                                "CARDGOLD= 0\r\n"
                                "CARDLIVES= 0\r\n"
                                "CARDABILITY=\r\n"
                                "CARDLINES= 0\r\n"
                                "[PICTUREPROPERTIES]\r\n"
                                "TOP= 0\r\n"
                                "LEFT= 0\r\n"
                                "SIZETOFIT=False\r\n"
                                "BORDER=False\r\n"
                                "RESIZE= 2055\r\n"
                                "BACKCOLOR= 16777215\r\n"
                                "[FONTPROPERTIES]\r\n"
                                "NAMETEXT= 16777215\r\n"
                                "ALIGNMENTTEXT= 0\r\n"
                                "STARTTEXT= 0\r\n"
                                "SPECIALTEXT= 0\r\n"
                                "ABILITYTEXT= 0\r\n";
    QCOMPARE(readFile(h.save(w, "fresh.kvr")), expected);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - SAVE CARD DATA"));
    // QCOMPARE wants both sides to have the same type, hence the cast to the base class.
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    QCOMPARE(h.messageTexts(), QStringList{"Your card has been saved!"});
}

void TestCharacter::nameAndLines() {
    Character h;
    frmCharacter* w = h.fresh();
    w->txtName->clear();
    // The "&" must appear as typed. A label that took it as a mnemonic would swallow it and
    // underline the next letter.
    QTest::keyClicks(w->txtName, "R&D GNOME");
    QCOMPARE(w->lblCharacterName->caption(), QString("R&D GNOME"));
    QVERIFY(!w->lblCharacterName->useMnemonic());
    // The name keeps its left edge as it grows.
    QCOMPARE(w->lblCharacterName->left(), 1485.0);
    // The label grows to the right with its text. A label centred on its place would move its left
    // edge instead.
    const double width = w->lblCharacterName->width();
    QTest::keyClicks(w->txtName, " THE GREAT");
    QVERIFY(w->lblCharacterName->width() > width);
    QCOMPARE(w->lblCharacterName->left(), 1485.0);

    // A typed alignment shows at once, before Enter.
    type(w->cboAlignment, "CHAOTIC");
    QCOMPARE(w->lblAlignment->caption(), QString("ALIGNMENT: CHAOTIC"));
    w->cboStart->setCurrentIndex(w->cboStart->findText("TAVERN"));
    QCOMPARE(w->lblStart->caption(), QString("START: TAVERN"));
    type(w->cboStart, "");
    QCOMPARE(w->lblStart->caption(), QString("START: "));

    w->txtAbility->setText("1. Fly." + NL + "2. Swim & dive.");
    QCOMPARE(w->lblAbility->caption(), "1. Fly." + NL + "2. Swim & dive.");
    QVERIFY(!w->lblAbility->useMnemonic());
    QVERIFY(w->lblAbility->wordWrap());
}

void TestCharacter::enterAddsToTheLists() {
    Character h;
    frmCharacter* w = h.fresh();
    type(w->cboAlignment, "LAWFUL");
    QTest::keyClick(w->cboAlignment->lineEdit(), Qt::Key_Return);
    // The second Enter adds the same text again: the list does not filter duplicates. Both land
    // between "GOOD" and "NEUTRAL", because the list is kept in alphabetical order.
    QTest::keyClick(w->cboAlignment->lineEdit(), Qt::Key_Return);
    QCOMPARE(items(w->cboAlignment),
             QStringList({"AS PREVIOUS", "EVIL", "GOOD", "LAWFUL", "LAWFUL", "NEUTRAL"}));
    QCOMPARE(w->lblAlignment->caption(), QString("ALIGNMENT: LAWFUL"));
    type(w->cboStart, "DOCKS");
    // Key_Enter is the key of the number pad; it must work like the Key_Return used above.
    QTest::keyClick(w->cboStart->lineEdit(), Qt::Key_Enter);
    QCOMPARE(w->cboStart->itemText(w->cboStart->findText("CURRENT LOCATION") + 1), QString("DOCKS"));
    QCOMPARE(w->lblStart->caption(), QString("START: DOCKS"));
    // Added entries are not stored: the card file holds the texts only.
    const QStringList keys = h.keyLines(h.save(w, "added.kvr"));
    QVERIFY(keys.contains("CARDPROPERTIES/CARDALIGNMENT=LAWFUL"));
    QVERIFY(keys.contains("CARDPROPERTIES/CARDSTART=DOCKS"));
}

void TestCharacter::statisticsDisplay_data() {
    QTest::addColumn<int>("statistic");
    QTest::addColumn<int>("position");
    QTest::addColumn<double>("labelTop");
    QTest::addColumn<bool>("plus");
    QTest::addColumn<int>("digit"); // 0: none shown
    // `none` is the label's top while the list stands at "---", `shown` its top with a value, both
    // in twips. Strength and craft have their word 70 twips lower without a value, gold and lives
    // 70 twips higher.
    struct Tops {
        Statistic s;
        const char* name;
        double none;
        double shown;
    };
    const Tops tops[] = {{Statistic::Strength, "strength", 740, 670},
                         {Statistic::Craft, "craft", 2590, 2520},
                         {Statistic::Gold, "gold", 890, 960},
                         {Statistic::Lives, "lives", 2615, 2685}};
    for (const Tops& t : tops) {
        const bool digits = t.s == Statistic::Strength || t.s == Statistic::Craft;
        // Counts the list position along with the rows. For strength it runs through the digits (0
        // to 8), "---" (9) and the plus values (10 to 18); for gold and lives "---" is 0 and "+9"
        // is 9. That makes 19 + 19 + 10 + 10 = 58 rows.
        int position = 0;
        if (digits)
            for (int d = 1; d <= 9; ++d, ++position)
                QTest::addRow("%s %d", t.name, d) << int(t.s) << position << t.shown << false << d;
        QTest::addRow("%s ---", t.name) << int(t.s) << position++ << t.none << false << 0;
        for (int d = 1; d <= 9; ++d, ++position)
            QTest::addRow("%s +%d", t.name, d) << int(t.s) << position << t.shown << true << d;
    }
}

// Every list position of each statistic: the label's top, the plus and the digit, on the widgets and on the
// exported pixels of the edge.
void TestCharacter::statisticsDisplay() {
    QFETCH(int, statistic);
    QFETCH(int, position);
    QFETCH(double, labelTop);
    QFETCH(bool, plus);
    QFETCH(int, digit);
    const auto s = Statistic(statistic);
    Character h;
    frmCharacter* w = h.fresh();
    // Start from another position, so that the choice is a change.
    w->statisticList(s)->setCurrentIndex(position == 1 ? 2 : 1);
    choose(w->statisticList(s), position);

    const frmCharacter::StatisticImages& images = w->statisticImages(s);
    QCOMPARE(images.label->top(), labelTop);
    QCOMPARE(images.plus->isVisible(), plus);
    QCOMPARE(images.digit->isVisible(), digit != 0);
    // The digit image is checked only when a digit is shown; with "---" its picture does not
    // matter as long as it is hidden.
    if (digit)
        QCOMPARE(images.digit->picture(), resources::art(statisticArt(s, QString::number(digit))));
    // Strength and craft stand at the card's left edge, 45 twips or 3 pixels in. Gold and lives
    // stand at the right edge: 4365 twips are pixel 291 of 300.
    const bool left = s == Statistic::Strength || s == Statistic::Craft;
    QCOMPARE(images.label->left(), left ? 45.0 : 4365.0);
    QCOMPARE(images.label->picture(), resources::art(statisticArt(s, "label")));

    const QImage exported = h.create(w, "stat.bmp");
    QVERIFY(showsGlyphs(exported, images.label->pos(), images.label->picture(), true));
    // Without a value the word moves towards where the plus would be.
    const QRect word = images.label->geometry();
    QVERIFY(showsGlyphs(exported, images.plus->pos(), images.plus->picture(), plus, word));
    // With no digit to look for, the art of "1" supplies the colour and the area that must be free
    // of it. The word's own rectangle is left out, as the word has the same colour and may reach
    // into that area.
    QVERIFY(showsGlyphs(exported, images.digit->pos(),
                        resources::art(statisticArt(s, QString::number(digit ? digit : 1))), digit != 0,
                        word));
}

// The bar goes to 2055 plus the pointer's offset, held between 260 and 2600. The text column
// starts 60 twips to its right and ends at 4200: for an offset of 150 the bar is at 2205, the text
// at 2265 and its width 4200 - 2265 = 1935. The offset of -1794 gives 261, one twip inside the
// limit.
void TestCharacter::resizeBarLimits_data() {
    QTest::addColumn<double>("pointer"); // the pointer's offset from the press on the bar, twips
    QTest::addColumn<double>("bar");
    QTest::addColumn<double>("textLeft");
    QTest::addColumn<double>("textWidth");
    QTest::newRow("within") << 150.0 << 2205.0 << 2265.0 << 1935.0;
    QTest::newRow("back to its start") << 0.0 << 2055.0 << 2115.0 << 2085.0;
    QTest::newRow("left limit") << -5000.0 << 260.0 << 320.0 << 3880.0;
    QTest::newRow("just inside the left limit") << -1794.0 << 261.0 << 321.0 << 3879.0;
    QTest::newRow("right limit") << 5000.0 << 2600.0 << 2660.0 << 1540.0;
}

void TestCharacter::resizeBarLimits() {
    QFETCH(double, pointer);
    QFETCH(double, bar);
    QFETCH(double, textLeft);
    QFETCH(double, textWidth);
    Character h;
    frmCharacter* w = h.fresh();
    CardPictureFrame* f = w->frame();
    // A fitted picture has to follow the frame box, so one is loaded and fitted before the bar
    // moves.
    h.dialogs.queueFile(writePicture(h.path("p.bmp"), QSize(40, 30), Qt::red));
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    item(w, "mnuCharacter_Fit")->trigger();
    // The press at x = 30 sets the anchor, and the move is measured from it. Passing 30 + pointer
    // therefore moves the bar by `pointer`, wherever on the bar it was pressed.
    f->barMouseDown(1, 0, 30, 100);
    w->picResize_MouseMove(1, 0, 30 + pointer, 100);
    QCOMPARE(f->resizeBar()->left(), bar);
    for (Label* l : {w->lblAbility, w->lblSpecial, w->lblAlignment, w->lblStart}) {
        QCOMPARE(l->left(), textLeft);
        QCOMPARE(l->width(), textWidth);
    }
    // The frame box starts at 240 twips, the 16 pixels of its place, and ends 10 twips before the
    // bar. With the bar at 2205 it is 1955 wide.
    QCOMPARE(f->box()->width(), bar - 10 - 240);
    QCOMPARE(f->borderShape()->width(), f->box()->width());
    // A fitted picture takes the frame box's new inner size.
    QCOMPARE(f->picture()->width(), f->box()->scaleWidth());
    // The bar changes widths only; the height is still that of the frame box.
    QCOMPARE(f->picture()->height(), 3225.0);
}

// Before the bar is first moved the front keeps its first layout; the first move, even by nothing, lays the
// text column out from the bar.
void TestCharacter::resizeBarFirstMove() {
    Character h;
    frmCharacter* w = h.fresh();
    CardPictureFrame* f = w->frame();
    // The column stands at 2100 and is 2130 wide at first, which is not what the bar's formula
    // gives for 2055. The move below brings it to 2055 + 60 = 2115 and 4200 - 2115 = 2085, and the
    // frame box from 1800 to 2055 - 250 = 1805.
    QCOMPARE(w->lblAlignment->left(), 2100.0);
    QCOMPARE(w->lblSpecial->width(), 2130.0);
    // Other button states do nothing.
    for (int button : {0, 2, 3, 4})
        w->picResize_MouseMove(button, 0, 900, 0);
    QCOMPARE(f->resizeBar()->left(), 2055.0);
    QCOMPARE(w->lblAbility->left(), 2100.0);
    QCOMPARE(f->box()->width(), 1800.0);
    // The left button with the pointer at the anchor (0 on a fresh editor): the bar stays, the column moves.
    w->picResize_MouseMove(1, 0, 0, 0);
    QCOMPARE(f->resizeBar()->left(), 2055.0);
    QCOMPARE(w->lblAbility->left(), 2115.0);
    QCOMPARE(w->lblAbility->width(), 2085.0);
    QCOMPARE(w->lblStart->left(), 2115.0);
    QCOMPARE(f->box()->width(), 1805.0);
    // The bonus card's step: the bar placed, then the layout for its place.
    f->resizeBar()->setLeft(2250);
    // With pointer and anchor both 0 the bar keeps the place it was just given, and the column
    // follows: 2250 + 60 = 2310. Setting the bar's place alone would not move the column, so the
    // move call has to come second.
    w->picResize_MouseMove(1, 0, 0, 0);
    QCOMPARE(w->lblAbility->left(), 2310.0);
}

void TestCharacter::resizeBarDraggedWithTheMouse() {
    Character h;
    frmCharacter* w = h.fresh();
    ImageControl* bar = w->frame()->resizeBar();
    // The bar's pointer shows its sideways move.
    QVERIFY(bar->cursor().pixmap().toImage() != resources::cursor(0).pixmap().toImage());
    // Both pictures are brought to one pixel format, as images of different formats do not compare
    // equal even where they look the same.
    const auto argb = [](const QImage& i) { return i.convertToFormat(QImage::Format_ARGB32); };
    QCOMPARE(argb(bar->cursor().pixmap().toImage()),
             argb(resources::cursor(0).pixmap().toImage()).transformed(QTransform().rotate(90)));
    // From x = 2 to x = -18 the pointer goes 20 pixels to the left, 300 twips: the bar moves from
    // 2055 to 1755 and the text starts at 1815.
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(bar, QPoint(-18, 50));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(-18, 50));
    QCOMPARE(bar->left(), 1755.0);
    QCOMPARE(w->lblAbility->left(), 1815.0);
    // The release puts the anchor back to 0. A leftover anchor would shift the bar on a later move
    // call made with pointer 0, such as the bonus card's step.
    QCOMPARE(w->frame()->barAnchor(), 0);
}

// `art` and `boxImage` are bitmap numbers, with 0 for no picture. "VARNHOLT" is the one front with
// an image behind the frame box, a black box and light text, which makes it the starting point for
// the other rows.
void TestCharacter::cardFronts_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("art"); // bitmap, 0: none
    QTest::addColumn<Colour>("name");
    QTest::addColumn<Colour>("lines");
    QTest::addColumn<Colour>("box");
    QTest::addColumn<int>("boxImage");
    QTest::addColumn<Colour>("abilities");
    QTest::newRow("NONE") << 0 << 0 << colours::Black << colours::Black << colours::White << 0
                          << colours::Black;
    QTest::newRow("STANDARD") << 1 << 150 << colours::White << colours::Black << colours::White << 0
                              << colours::Black;
    QTest::newRow("VARNHOLT") << 2 << 151 << colours::Black << rgb(255, 255, 128) << colours::Black << 175
                              << rgb(255, 255, 0);
    QTest::newRow("DRAGONS") << 3 << 152 << colours::Black << colours::Black << colours::White << 0
                             << colours::Black;
}

void TestCharacter::cardFronts() {
    QFETCH(int, position);
    QFETCH(int, art);
    QFETCH(Colour, name);
    QFETCH(Colour, lines);
    QFETCH(Colour, box);
    QFETCH(int, boxImage);
    QFETCH(Colour, abilities);
    Character h;
    frmCharacter* w = h.fresh();
    // From the starfield front, so that every colour is set by the choice.
    choose(w->cboFront, 2);
    choose(w->cboFront, position);
    QCOMPARE(w->picCardBack->picture(), art ? resources::bitmap(art) : QImage());
    QCOMPARE(w->lblCharacterName->foreColor(), name);
    QCOMPARE(w->lblAlignment->foreColor(), lines);
    QCOMPARE(w->lblStart->foreColor(), lines);
    QCOMPARE(w->lblSpecial->foreColor(), lines);
    QCOMPARE(w->lblAbility->foreColor(), abilities);
    QCOMPARE(w->frame()->box()->backColor(), box);
    QCOMPARE(w->frame()->box()->picture(), boxImage ? resources::bitmap(boxImage) : QImage());
    QCOMPARE(w->picCreate->size(), QSize(300, 254)); // the front does not change the export

    // On the exported front: the art, and the frame box with its background image behind the picture.
    h.dialogs.queueFile(writePicture(h.path("small.bmp"), QSize(20, 20), Qt::red));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    const QImage exported = h.create(w, "front.bmp");
    QCOMPARE(exported.pixel(20, 30), qRgb(255, 0, 0)); // the picture at the frame box's corner (16,20)
    const QImage expectedBox = boxImage ? resources::bitmap(boxImage) : QImage();
    const QRgb boxPixel = expectedBox.isNull() ? toQColor(box).rgb() : expectedBox.pixel(60, 100);
    QCOMPARE(exported.pixel(16 + 60, 20 + 100), boxPixel);
    // x = 220 lies right of the frame box, which ends at pixel 136, inside the abilities text.
    // That text is empty on a fresh card, so the front's art shows there, or white for "NONE".
    const QRgb artPixel = art ? resources::bitmap(art).pixel(220, 100) : qRgb(255, 255, 255);
    QCOMPARE(exported.pixel(220, 100), artPixel);
}

void TestCharacter::userFront() {
    Character h;
    frmCharacter* w = h.fresh();
    // Starts from the front with its own colours and box image, because a user's front is expected
    // to leave those alone. From "STANDARD" a wrong reset could not be told from no change.
    choose(w->cboFront, 2);
    // The picture is moved by twips: 30 to the left and 45 down. Choosing another front must not
    // put it back.
    w->frame()->movePicture(-30, 45);
    const QString picture = writeTwoColourPicture(h.path("front.bmp"), QSize(300, 254), Qt::yellow, Qt::cyan);
    h.dialogs.queueFile(picture);
    choose(w->cboFront, 4);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterDescription, QString("Picture Files (*.*)"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterPattern, QString("*.bmp;*.wmf;*.gif;*jpg;*.rle;*.ico"));
    QCOMPARE(h.dialogs.fileDialogs.last().owner, static_cast<QWidget*>(w));
    QCOMPARE(w->picCardBack->picture().pixel(10, 10), qRgb(255, 255, 0));
    QCOMPARE(w->userFrontPath(), picture);
    // The colours of the front chosen before stay, and so does the user's picture's place.
    QCOMPARE(w->lblAbility->foreColor(), rgb(255, 255, 0));
    QCOMPARE(w->frame()->box()->picture(), resources::bitmap(175));
    QCOMPARE(w->frame()->picture()->left(), -30.0);
    QCOMPARE(w->frame()->picture()->top(), 45.0);
    // For a user's front the key holds the path of the picture instead of the list position, and
    // has no blank before it.
    QVERIFY(h.keyLines(h.save(w, "userfront.kvr")).contains("CARDPROPERTIES/CARDFRONT=" + picture));

    // Cancelled: the list returns to "NONE", which applies its row; the remembered path stays.
    choose(w->cboFront, 4);
    QCOMPARE(w->cboFront->currentIndex(), 0);
    QVERIFY(!w->picCardBack->hasPicture());
    QCOMPARE(w->lblAbility->foreColor(), colours::Black);
    QCOMPARE(w->frame()->box()->backColor(), colours::White);
    QVERIFY(!w->frame()->box()->hasPicture());
    QCOMPARE(w->userFrontPath(), picture);
}

void TestCharacter::cardBacks() {
    Character h;
    frmCharacter* w = h.fresh();
    // Pairs of list position and bitmap. "NONE" comes last, so that the export's size is also seen
    // to shrink again after the backs have widened it.
    const std::pair<int, int> backs[] = {{1, 110}, {2, 111}, {3, 113}, {0, 126}};
    for (const auto& [position, bitmap] : backs) {
        choose(w->cboBack, position);
        QCOMPARE(w->picCardShadow->picture(), resources::bitmap(bitmap));
        // With a back the export is 300 + 1 + 300 = 601 pixels wide: the front, one column between
        // them, and the back.
        QCOMPARE(w->picCreate->size(), position ? QSize(601, 254) : QSize(300, 254));
    }
    const QString picture = writePicture(h.path("back.bmp"), QSize(300, 254), Qt::blue);
    h.dialogs.queueFile(picture);
    choose(w->cboBack, 4);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN PICTURE"));
    // The back's picture is checked by a pixel of the user's own file, since there is no built-in
    // bitmap to compare it with.
    QCOMPARE(w->picCardShadow->picture().pixel(5, 5), qRgb(0, 0, 255));
    QCOMPARE(w->userBackPath(), picture);
    QCOMPARE(w->picCreate->size(), QSize(601, 254));
    choose(w->cboBack, 4); // cancelled
    QCOMPARE(w->cboBack->currentIndex(), 0);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(126));
    QCOMPARE(w->picCreate->size(), QSize(300, 254));

    // A click on the back's visible strip brings it up; on a label of the front, the front.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(295, 250));
    // Qt keeps a widget's children in stacking order, and raising one moves it to the end of the
    // list. A higher index therefore means further in front.
    QVERIFY(w->children().indexOf(w->picCardShadow) > w->children().indexOf(w->picCardBack));
    QTest::mouseClick(w->lblCharacterName, Qt::LeftButton, {}, QPoint(2, 2));
    QVERIFY(w->children().indexOf(w->picCardBack) > w->children().indexOf(w->picCardShadow));
}

// A file chosen in a dialog that cannot be loaded is named in the one message; the picture, list entry and
// path shown before stay, and so do the colours the entry had set.
void TestCharacter::unusablePicturesChosenInDialogs() {
    Character h;
    frmCharacter* w = h.fresh();
    CardPictureFrame* f = w->frame();
    const QString good = writePicture(h.path("good.bmp"), QSize(20, 20), Qt::red);
    const QString empty = writeFile(h.path("empty.bmp"), QByteArray());
    // 20000 by 20000 pixels would take 1.6 GB at four bytes each. Such a file must be refused with
    // a message like an empty one.
    const QString huge = writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);

    h.dialogs.queueFile(good);
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    // Clears what the first, successful choice left behind, so that the message count below
    // belongs to the failing file alone.
    h.dialogs.clear();
    h.dialogs.queueFile(empty);
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));
    QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(empty)));
    QCOMPARE(f->pathBox()->text(), good);
    QCOMPARE(f->picture()->picture().size(), QSize(20, 20));

    choose(w->cboFront, 2);
    // The name gets a colour that no front sets. If the failed choice made the list apply its
    // entry again on the way back to 2, this colour would be overwritten.
    h.dialogs.queueColour(rgb(1, 2, 3));
    QTest::mouseDClick(w->lblCharacterName, Qt::LeftButton, {}, QPoint(1, 1));
    h.dialogs.clear();
    h.dialogs.queueFile(huge);
    choose(w->cboFront, 4);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QVERIFY(h.dialogs.messages[0].text.contains(QDir::toNativeSeparators(huge)));
    QCOMPARE(w->cboFront->currentIndex(), 2);
    QCOMPARE(w->picCardBack->picture(), resources::bitmap(151));
    QCOMPARE(w->lblCharacterName->foreColor(), rgb(1, 2, 3));
    // The path is remembered only for a picture that could be loaded; here it stays empty, as no
    // user's front was shown before.
    QVERIFY(w->userFrontPath().isEmpty());

    // The same for the back. The export keeps the width for two sides, because "MASTER (ALT)" is
    // still shown.
    choose(w->cboBack, 3);
    h.dialogs.clear();
    h.dialogs.queueFile(empty);
    choose(w->cboBack, 4);
    QCOMPARE(h.dialogs.messages.size(), 1);
    QCOMPARE(w->cboBack->currentIndex(), 3);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(113));
    QCOMPARE(w->picCreate->size(), QSize(601, 254));
    QVERIFY(w->userBackPath().isEmpty());
}

void TestCharacter::pictureFrame() {
    Character h;
    frmCharacter* w = h.fresh();
    CardPictureFrame* f = w->frame();
    h.dialogs.queueFile("  " + writePicture(h.path("pic.bmp"), QSize(300, 200), Qt::red) + "  ");
    QTest::mouseClick(f->chooseButton(), Qt::LeftButton);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
    QCOMPARE(f->pathBox()->text(), h.path("pic.bmp"));
    // The picture has its natural size at first: 300 pixels * 15 = 4500 twips, wider than the
    // frame box that cuts it off.
    QCOMPARE(f->picture()->width(), 4500.0);
    for (const char* name : {"mnuCharacter_Fit", "mnuCharacter_Center", "mnuCharacter_Clear"})
        QVERIFY2(item(w, name)->isEnabled(), name);

    ImageControl* pic = f->picture();
    // The drag goes 10 pixels to the left and 5 down, -150 and 75 twips. The pointer changes to
    // cursor 202 at the press, before any movement, and back at the release.
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(20, 20));
    QCOMPARE(pic->cursor().pixmap().toImage(), resources::cursor(202).pixmap().toImage());
    QTest::mouseMove(pic, QPoint(10, 25));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(10, 25));
    QCOMPARE(pic->left(), -150.0);
    QCOMPARE(pic->top(), 75.0);
    QCOMPARE(pic->cursor().pixmap().toImage(), resources::cursor(201).pixmap().toImage());

    // "Center picture" by the frame box's size.
    item(w, "mnuCharacter_Center")->trigger();
    // Centring a picture wider than the box gives a negative left edge: (1800 - 4500) / 2 = -1350.
    // Its height of 200 pixels is 3000 twips, so its top is 112.5.
    QCOMPARE(pic->left(), (1800 - 4500) / 2.0);
    QCOMPARE(pic->top(), (3225 - 3000) / 2.0);
    // "Border" shows the border rectangle, which the character card starts without.
    item(w, "mnuCharacter_Border")->trigger();
    QVERIFY(!f->borderShape()->isHidden());
    QVERIFY(item(w, "mnuCharacter_Border")->isChecked());
    // "Size to fit" takes the frame box's inner size.
    item(w, "mnuCharacter_Fit")->trigger();
    QCOMPARE(pic->width(), 1800.0);
    QCOMPARE(pic->height(), 3225.0);
    // Fitting also puts the picture back into the box's corner; the centred place from before does
    // not stay.
    QCOMPARE(pic->left(), 0.0);
    // "Back Color..." colours the frame box; cancelled, nothing changes.
    item(w, "mnuCharacter_Back")->trigger();
    QCOMPARE(f->box()->backColor(), colours::White);
    h.dialogs.queueColour(rgb(1, 2, 3));
    item(w, "mnuCharacter_Back")->trigger();
    QCOMPARE(f->box()->backColor(), rgb(1, 2, 3));
    // Takes away the picture and its path together, after which the entries that need a picture
    // are off again.
    item(w, "mnuCharacter_Clear")->trigger();
    QVERIFY(!pic->hasPicture());
    QVERIFY(f->pathBox()->text().isEmpty());
    QVERIFY(!item(w, "mnuCharacter_Fit")->isEnabled());

    // The right button opens the pop-up menu on the frame box.
    QTest::mousePress(f->box(), Qt::RightButton, {}, QPoint(2, 2));
    // The menu opens through the event loop, hence the wait. It is hidden afterwards because an
    // open pop-up keeps the mouse for itself.
    QTRY_VERIFY(f->menu()->isVisible());
    f->menu()->hide();
}

void TestCharacter::labelColours() {
    Character h;
    frmCharacter* w = h.fresh();
    int n = 0;
    for (Label* l : {w->lblCharacterName, w->lblAlignment, w->lblStart, w->lblSpecial}) {
        // Red goes up by ten per label, 10, 20, 30 and 40, so a colour that landed on the wrong
        // label would be noticed.
        h.dialogs.queueColour(rgb(10 * ++n, 0, 0));
        QTest::mouseDClick(l, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(l->foreColor(), rgb(10 * n, 0, 0));
    }
    // The abilities text takes a single click.
    h.dialogs.queueColour(rgb(0, 0, 99));
    QTest::mouseClick(w->lblAbility, Qt::LeftButton, {}, QPoint(1, 1));
    QCOMPARE(w->lblAbility->foreColor(), rgb(0, 0, 99));
    // Four double clicks and one click make five dialogs: a double click must not open the dialog
    // twice.
    QCOMPARE(h.dialogs.colourDialogs, 5);
    // Cancelled: the colour stays.
    QTest::mouseDClick(w->lblSpecial, Qt::LeftButton, {}, QPoint(1, 1));
    // 40 is the colour the loop gave this label as its fourth.
    QCOMPARE(w->lblSpecial->foreColor(), rgb(40, 0, 0));
}

void TestCharacter::bonusCardTriggers() {
    Character h;
    frmCharacter* w = h.fresh();
    QSignalSpy fired(w, &EditorWindow::bonusCardTriggered);
    w->activateWindow();
    // The name is looked at when its box loses the focus, so the text is set while the box has it
    // and the focus then moves on. Focus changes arrive through the event loop, and the window has
    // to be active for them, which is why it is activated first.
    auto leaveName = [&](const QString& text) {
        w->txtName->setFocus();
        QTRY_VERIFY(w->txtName->hasFocus());
        w->txtName->setText(text);
        w->txtAbility->setFocus();
        QTRY_VERIFY(w->txtAbility->hasFocus());
    };
    // The match is exact: another letter case, a blank on either side or one letter more does not
    // fire.
    for (const char* text : {"orvik", "ORVIK ", " ORVIK", "ORVIKS"})
        leaveName(text);
    QCOMPARE(fired.size(), 0);
    leaveName("ORVIK");
    // Leaving the box again with the name unchanged fires again, so two signals are expected. The
    // argument is the number of the bonus card, 5 for this name and 8 for the gold label.
    leaveName("ORVIK");
    QCOMPARE(fired.size(), 2);
    QCOMPARE(fired[0][0].toInt(), 5);

    fired.clear();
    QCOMPARE(w->imgGoldLabel->objectName(), QString("imgGoldLabel"));
    QCOMPARE(w->imgGoldLabel->cursor().shape(), Qt::CrossCursor);
    QTest::mouseClick(w->imgGoldLabel, Qt::LeftButton, {}, QPoint(2, 5));
    QCOMPARE(fired.size(), 1);
    QCOMPARE(fired[0][0].toInt(), 8);
}

// A card using every key, saved, opened in a fresh editor and saved again gives the same keys, and the two
// exports have the same pixels.
void TestCharacter::roundTripOfEveryKey() {
    Character h;
    frmCharacter* w = h.fresh();
    // A "|" typed into the one-line name is kept as it is; only in the abilities text does it
    // stand for a line break.
    w->txtName->setText("MOTH | QUEEN");
    type(w->cboAlignment, "CHAOTIC");
    w->cboStart->setCurrentIndex(w->cboStart->findText("VORTEX"));
    // Position 12 is "+3", because "+1" stands at 10. Craft position 4 is the plain digit 5.
    choose(w->cboStrength, 12);
    choose(w->cboCraft, 4);
    choose(w->cboGold, 3);
    choose(w->cboLives, 9);
    w->txtAbility->setText("1. Flies by night." + NL + "2. Light draws her." + NL + NL + "3. Last");
    w->chkCut->setChecked(true);

    h.dialogs.queueFile(writeTwoColourPicture(h.path("rt-pic.bmp"), QSize(300, 200), Qt::red, Qt::darkGreen));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    item(w, "mnuCharacter_Fit")->trigger();
    ImageControl* pic = w->frame()->picture();
    // Dragged after fitting, by 3 pixels right and 3 up. The file then has LEFT 45 and TOP -45,
    // and opening it must fit the picture without losing that place.
    QTest::mousePress(pic, Qt::LeftButton, {}, QPoint(10, 10));
    QTest::mouseMove(pic, QPoint(13, 7));
    QTest::mouseRelease(pic, Qt::LeftButton, {}, QPoint(13, 7));
    item(w, "mnuCharacter_Border")->trigger();
    h.dialogs.queueColour(rgb(10, 20, 30));
    item(w, "mnuCharacter_Back")->trigger();
    w->frame()->barMouseDown(1, 0, 0, 0);
    // The anchor is 0, so the bar goes from 2055 to 2055 - 555 = 1500.
    w->picResize_MouseMove(1, 0, -555, 0);

    h.dialogs.queueFile(writeTwoColourPicture(h.path("rt-back.bmp"), QSize(300, 254), Qt::blue, Qt::cyan));
    choose(w->cboBack, 4);
    h.dialogs.queueFile(writeTwoColourPicture(h.path("rt-front.bmp"), QSize(300, 254), QColor(255, 255, 200),
                                              QColor(200, 255, 255)));
    choose(w->cboFront, 4);

    int n = 0;
    for (Label* l : {w->lblCharacterName, w->lblAlignment, w->lblStart, w->lblSpecial}) {
        h.dialogs.queueColour(rgb(40 + 20 * n, 10 * n, 100));
        ++n;
        QTest::mouseDClick(l, Qt::LeftButton, {}, QPoint(1, 1));
    }
    h.dialogs.queueColour(rgb(0, 120, 0));
    QTest::mouseClick(w->lblAbility, Qt::LeftButton, {}, QPoint(1, 1));

    const QString first = h.save(w, "rt1.kvr");
    const QImage exported = h.create(w, "rt1.bmp");
    const QStringList keys = h.keyLines(first);
    // 13 card keys, 6 picture keys and 5 font keys. The expected list leaves out the first,
    // CARDTYPE, and so has 23.
    QCOMPARE(keys.size(), 24);
    const QStringList expected = {
        "CARDPROPERTIES/CARDNAME=MOTH | QUEEN",
        "CARDPROPERTIES/CARDALIGNMENT=CHAOTIC",
        "CARDPROPERTIES/CARDSTART=VORTEX",
        "CARDPROPERTIES/CARDPICTURE=" + h.path("rt-pic.bmp"),
        "CARDPROPERTIES/CARDBACK=" + h.path("rt-back.bmp"),
        "CARDPROPERTIES/CARDFRONT=" + h.path("rt-front.bmp"),
        "CARDPROPERTIES/CARDSTRENGTH= 12",
        "CARDPROPERTIES/CARDCRAFT= 4",
        "CARDPROPERTIES/CARDGOLD= 3",
        "CARDPROPERTIES/CARDLIVES= 9",
        "CARDPROPERTIES/CARDABILITY=1. Flies by night.|2. Light draws her.||3. Last",
        "CARDPROPERTIES/CARDLINES= 1",
        "PICTUREPROPERTIES/TOP=-45",
        "PICTUREPROPERTIES/LEFT= 45",
        "PICTUREPROPERTIES/SIZETOFIT=True",
        "PICTUREPROPERTIES/BORDER=True",
        "PICTUREPROPERTIES/RESIZE= 1500",
        QString("PICTUREPROPERTIES/BACKCOLOR= %1").arg(rgb(10, 20, 30)),
        QString("FONTPROPERTIES/NAMETEXT= %1").arg(rgb(40, 0, 100)),
        QString("FONTPROPERTIES/ALIGNMENTTEXT= %1").arg(rgb(60, 10, 100)),
        QString("FONTPROPERTIES/STARTTEXT= %1").arg(rgb(80, 20, 100)),
        QString("FONTPROPERTIES/SPECIALTEXT= %1").arg(rgb(100, 30, 100)),
        QString("FONTPROPERTIES/ABILITYTEXT= %1").arg(rgb(0, 120, 0))};
    QCOMPARE(keys.mid(1), expected);

    h.dialogs.clear();
    frmCharacter* r = h.open(first);
    QVERIFY(r);
    // Choosing "USER-DEFINED" by hand asks for a file. Opening a card sets the same entry from the
    // stored path and must not ask.
    QVERIFY(h.dialogs.fileDialogs.isEmpty());
    QVERIFY(h.dialogs.messages.isEmpty());
    QCOMPARE(r->cboBack->currentIndex(), 4);
    QCOMPARE(r->cboFront->currentIndex(), 4);
    // Front, column between and back are 601 wide; the cut lines add 2 to the width and 2 to the
    // height.
    QCOMPARE(r->picCreate->size(), QSize(603, 256));
    QCOMPARE(r->cboStrength->currentText(), QString("+3"));
    QVERIFY(item(r, "mnuCharacter_Fit")->isChecked());
    QVERIFY(item(r, "mnuCharacter_Center")->isEnabled());
    QVERIFY(!r->frame()->borderShape()->isHidden());
    QCOMPARE(r->frame()->resizeBar()->left(), 1500.0);
    // Opening lays the text column out from the stored bar: 1500 + 60. The fresh editor's first
    // layout would have left it at 2100.
    QCOMPARE(r->lblAbility->left(), 1560.0);
    QCOMPARE(r->txtAbility->text(), "1. Flies by night." + NL + "2. Light draws her." + NL + NL + "3. Last");
    QCOMPARE(r->lblCharacterName->caption(), QString("MOTH | QUEEN"));
    // The loading state must be over once the card is open.
    QVERIFY(!r->loading());
    QCOMPARE(h.keyLines(h.save(r, "rt2.kvr")), keys);
    QCOMPARE(h.create(r, "rt2.bmp"), exported);
    QCOMPARE(exported.size(), QSize(603, 256));
}

void TestCharacter::missingKeysGiveTheirRules() {
    Character h;
    // A missing number reads as 0, and what 0 means depends on the key: "1" for strength and
    // craft, "---" for gold and lives, "NONE" for back and front, black for the colours. This
    // differs from a fresh editor, which has "---", "STANDARD" and a white frame box.
    frmCharacter* r = h.open(h.cardFile("bare.kvr", {{"CARDPROPERTIES/CARDNAME", "BARE"}}));
    QVERIFY(r);
    QVERIFY(h.dialogs.messages.isEmpty());
    QCOMPARE(r->cboStrength->currentText(), QString("1"));
    QCOMPARE(r->cboCraft->currentText(), QString("1"));
    QCOMPARE(r->cboGold->currentText(), QString("---"));
    QCOMPARE(r->cboLives->currentText(), QString("---"));
    QVERIFY(r->statisticImages(Statistic::Strength).digit->isVisible());
    QVERIFY(!r->statisticImages(Statistic::Gold).digit->isVisible());
    QVERIFY(!r->statisticImages(Statistic::Lives).plus->isVisible());
    QCOMPARE(r->cboBack->currentIndex(), 0);
    QCOMPARE(r->cboFront->currentIndex(), 0);
    QVERIFY(!r->picCardBack->hasPicture());
    QCOMPARE(r->lblAlignment->caption(), QString("ALIGNMENT: "));
    QCOMPARE(r->lblStart->caption(), QString("START: "));
    for (Label* l : {r->lblCharacterName, r->lblAlignment, r->lblStart, r->lblSpecial, r->lblAbility})
        QCOMPARE(l->foreColor(), colours::Black);
    QCOMPARE(r->frame()->box()->backColor(), colours::Black);
    // Without RESIZE the bar stands at its left limit: the frame box is 10 twips wide and the text column
    // starts at 320 twips.
    QCOMPARE(r->frame()->resizeBar()->left(), 260.0);
    // The bar's limit of 260 less the 250 twips before it: 260 - 10 - 240 = 10.
    QCOMPARE(r->frame()->box()->width(), 10.0);
    QCOMPARE(r->lblAbility->left(), 320.0);
    QCOMPARE(r->lblAbility->width(), 3880.0);
    QVERIFY(!r->frame()->borderChecked());
    QVERIFY(!r->frame()->fitChecked());
    QVERIFY(!r->chkCut->isChecked());
}

void TestCharacter::badValuesInACardFile_data() {
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    // Names the part of the editor the test reads for the row. The value is compared as text, so
    // one column serves for captions, positions, twips and colours.
    QTest::addColumn<QString>("check"); // what is looked at
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("message");
    // The back, the front and the card's picture have a message each, so a row also shows which of
    // the three was reported.
    const QString backMissing = "The picture file for the card back was not found!";
    const QString frontMissing = "The picture file for the front of this card was not found!";
    const QString pictureMissing = "The picture file for this card was not found!";
    // The file's own values are strength 5 (position 4), back "MASTER", front "DRAGONS", bar 1200.
    const struct {
        const char* name;
        const char* key;
        // "<dir>" in a value is replaced in the test itself, because the rows are built before
        // that test's harness and its folder exist.
        QString value;
        const char* check;
        QString expected;
        QString message;
    } rows[] = {
        {"strength 19", "CARDPROPERTIES/CARDSTRENGTH", "19", "strength", "---", ""},
        {"strength -1", "CARDPROPERTIES/CARDSTRENGTH", "-1", "strength", "---", ""},
        {"strength 1e9", "CARDPROPERTIES/CARDSTRENGTH", "1e9", "strength", "---", ""},
        {"strength abc", "CARDPROPERTIES/CARDSTRENGTH", "abc", "strength", "1", ""},
        {"strength 18", "CARDPROPERTIES/CARDSTRENGTH", " 18", "strength", "+9", ""},
        {"gold 10", "CARDPROPERTIES/CARDGOLD", " 10", "gold", "---", ""},
        {"back ' 4': the user's back without a picture", "CARDPROPERTIES/CARDBACK", " 4", "back", "0", ""},
        {"back 99", "CARDPROPERTIES/CARDBACK", "99", "back", "0", ""},
        {"back missing file", "CARDPROPERTIES/CARDBACK", "<dir>/nothing.bmp", "back", "0", backMissing},
        {"back folder", "CARDPROPERTIES/CARDBACK", "<dir>", "back", "0", backMissing},
        {"back 3", "CARDPROPERTIES/CARDBACK", " 3", "back", "3", ""},
        {"front ' 4': the user's front without a picture", "CARDPROPERTIES/CARDFRONT", " 4", "front", "0",
         ""},
        {"front 99", "CARDPROPERTIES/CARDFRONT", "99", "front", "1", ""},
        {"front missing file", "CARDPROPERTIES/CARDFRONT", "<dir>/nothing.bmp", "front", "1", frontMissing},
        {"front folder", "CARDPROPERTIES/CARDFRONT", "<dir>", "front", "1", frontMissing},
        {"picture empty file", "CARDPROPERTIES/CARDPICTURE", "<dir>/zero.bmp", "picture", "", pictureMissing},
        {"picture 20000x20000", "CARDPROPERTIES/CARDPICTURE", "<dir>/huge.bmp", "picture", "",
         pictureMissing},
        {"resize -5", "PICTUREPROPERTIES/RESIZE", "-5", "bar", "260", ""},
        {"resize 1e308", "PICTUREPROPERTIES/RESIZE", "1e308", "bar", "2600", ""},
        {"resize abc", "PICTUREPROPERTIES/RESIZE", "abc", "bar", "260", ""},
        {"colour junk", "FONTPROPERTIES/NAMETEXT", "junk", "name colour", "0", ""},
        {"colour system", "FONTPROPERTIES/NAMETEXT", "&H80000005", "name colour",
         QString::number(qint32(0x80000005u)), ""},
        {"colour overflow", "PICTUREPROPERTIES/BACKCOLOR", "1e12", "back colour", "16777215", ""},
        {"lines 2", "CARDPROPERTIES/CARDLINES", " 2", "lines", "0", ""},
    };
    // The rows show three ways a bad value ends. Text that is no number counts as 0, so strength
    // "abc" gives "1". A number outside a statistics list, such as 19 for strength, leaves it at
    // the fresh editor's "---", while " 18" is its last valid position, "+9". The bar is held to
    // its limits: -5 gives 260 and 1e308 gives 2600.
    for (const auto& r : rows)
        QTest::newRow(r.name) << r.key << r.value << r.check << r.expected << r.message;
}

// Each bad value touches its own key only: the card opens, saves and exports.
void TestCharacter::badValuesInACardFile() {
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    QFETCH(QString, message);
    Character h;
    // The files for the two picture rows are written for all rows, which costs little and keeps
    // the test free of special cases.
    writeFile(h.path("zero.bmp"), QByteArray());
    writeHugeBmpHeader(h.path("huge.bmp"), 20000, 20000);
    value.replace("<dir>", h.folder());

    // A valid card in which the row's value then replaces one key or adds it. Back and front are
    // not the fresh editor's entries, so a fallback to 0 or 1 can be told from the stored value.
    CardFileKeys keys = {{"CARDPROPERTIES/CARDNAME", "N"},      {"CARDPROPERTIES/CARDBACK", " 2"},
                         {"CARDPROPERTIES/CARDFRONT", " 3"},    {"CARDPROPERTIES/CARDSTRENGTH", " 4"},
                         {"PICTUREPROPERTIES/RESIZE", " 1200"}, {"PICTUREPROPERTIES/BACKCOLOR", " 16777215"}};
    setCardFileKey(keys, key, value);
    // A stored value that keeps its list as it was leaves the editor's own default there.
    frmCharacter* r = h.open(h.cardFile("bad.kvr", keys));
    QVERIFY(r);
    QCOMPARE(h.messageTexts(), message.isEmpty() ? QStringList() : QStringList{message});
    if (!message.isEmpty())
        QCOMPARE(h.dialogs.messages[0].title, QString("ERROR"));

    QString actual;
    if (check == "strength")
        actual = r->cboStrength->currentText();
    else if (check == "gold")
        actual = r->cboGold->currentText();
    else if (check == "back")
        actual = QString::number(r->cboBack->currentIndex());
    else if (check == "front")
        actual = QString::number(r->cboFront->currentIndex());
    else if (check == "bar")
        actual = QString::number(r->frame()->resizeBar()->left());
    else if (check == "picture") {
        actual = r->frame()->pathBox()->text();
        QVERIFY(!r->frame()->picture()->hasPicture());
        // The path names a picture, but none was loaded. "Clear" is nevertheless on after opening,
        // although a fresh editor without a picture has it off.
        QVERIFY(item(r, "mnuCharacter_Clear")->isEnabled());
    } else if (check == "name colour")
        actual = QString::number(r->lblCharacterName->foreColor());
    else if (check == "back colour")
        actual = QString::number(r->frame()->box()->backColor());
    else if (check == "lines")
        actual = QString::number(int(r->chkCut->isChecked()));
    QCOMPARE(actual, expected);
    // The export's size has to agree with the back that is shown after the fallback, 300 wide
    // without one and 601 with one.
    if (check == "back")
        QCOMPARE(r->picCreate->size(), expected == "0" ? QSize(300, 254) : QSize(601, 254));
    if (check == "front" && expected == "1")
        QCOMPARE(r->picCardBack->picture(), resources::bitmap(150));

    // A value that was replaced on opening must not trip the save or the export afterwards.
    QVERIFY(!h.keyLines(h.save(r, "bad-again.kvr")).isEmpty());
    QVERIFY(!h.create(r, "bad.bmp").isNull());
}

void TestCharacter::longTextsAreCut() {
    Character h;
    QString abilities;
    while (abilities.size() < 100000)
        abilities += "Ability text|";
    // Above the 254 characters that opening keeps of a name.
    const QString name(300, QChar('n'));
    frmCharacter* r = h.open(h.cardFile(
        "long.kvr", {{"CARDPROPERTIES/CARDNAME", name}, {"CARDPROPERTIES/CARDABILITY", abilities}}));
    QVERIFY(r);
    // 1999 characters come back, each "|" a line break.
    const QString cut = abilities.left(1999);
    // The limit counts the characters of the file, before each "|" becomes two characters. 1999
    // are 153 times the 13 characters of the pattern and 10 more, so the box ends up with 1999 +
    // 153 = 2152 characters.
    QCOMPARE(r->txtAbility->text(), QString(cut).replace("|", NL));
    QCOMPARE(r->lblAbility->caption(), r->txtAbility->text());
    QCOMPARE(r->txtName->text(), name.left(254));
    QCOMPARE(r->lblCharacterName->caption(), name.left(254));
    QVERIFY(!h.create(r, "long.bmp").isNull());
}

void TestCharacter::exportSizesAndPlaces_data() {
    QTest::addColumn<bool>("withBack");
    QTest::addColumn<bool>("cut");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("front");
    QTest::addColumn<QPoint>("back"); // (-1,-1): no back
    // The cut lines take one pixel all round, which moves the front to (1, 1) and makes the image
    // 2 larger each way. The back starts after the front and the one column between them: 0 + 300
    // + 1 = 301, or 302 with lines.
    QTest::newRow("front alone") << false << false << QSize(300, 254) << QPoint(0, 0) << QPoint(-1, -1);
    QTest::newRow("front alone, lines") << false << true << QSize(302, 256) << QPoint(1, 1) << QPoint(-1, -1);
    QTest::newRow("with back") << true << false << QSize(601, 254) << QPoint(0, 0) << QPoint(301, 0);
    QTest::newRow("with back, lines") << true << true << QSize(603, 256) << QPoint(1, 1) << QPoint(302, 1);
}

void TestCharacter::exportSizesAndPlaces() {
    QFETCH(bool, withBack);
    QFETCH(bool, cut);
    QFETCH(QSize, size);
    QFETCH(QPoint, front);
    QFETCH(QPoint, back);
    Character h;
    frmCharacter* w = h.fresh();
    // A front of one colour makes its four corners easy to check: a grey outline left in the copy
    // would show there.
    h.dialogs.queueFile(writePicture(h.path("xf.bmp"), QSize(300, 254), Qt::red));
    choose(w->cboFront, 4);
    if (withBack) {
        // The two halves differ, so a back copied mirrored would have its colours on the wrong
        // sides.
        h.dialogs.queueFile(writeTwoColourPicture(h.path("xb.bmp"), QSize(300, 254), Qt::blue, Qt::green));
        choose(w->cboBack, 4);
    }
    w->chkCut->setChecked(cut);
    QCOMPARE(w->picCreate->size(), size);

    const QImage image = h.create(w, "x.bmp");
    QCOMPARE(image.size(), size);
    QCOMPARE(h.dialogs.fileDialogs.last().title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
    QCOMPARE(h.dialogs.fileDialogs.last().filterDescription, QString("Bitmaps (*.bmp)"));
    QCOMPARE(h.dialogs.fileDialogs.last().defaultExtension, QString("*.bmp"));
    QCOMPARE(h.dialogs.messages.last().text, QString("Your card has been created!"));
    // The front's corners show the front picture: the grey outline was hidden for the copy.
    for (QPoint p : {QPoint(0, 0), QPoint(299, 0), QPoint(0, 253), QPoint(299, 253)})
        QCOMPARE(image.pixel(front + p), qRgb(255, 0, 0));
    if (back.x() >= 0) {
        // Unmirrored: blue on the left, green on the right; the outline hidden.
        QCOMPARE(image.pixel(back + QPoint(0, 0)), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(back + QPoint(10, 127)), qRgb(0, 0, 255));
        QCOMPARE(image.pixel(back + QPoint(290, 127)), qRgb(0, 255, 0));
        QCOMPARE(image.pixel(back + QPoint(299, 253)), qRgb(0, 255, 0));
        // The column between the sides is grey with and without cut lines. It lies at x = 300, or
        // at 301 when the front starts at 1.
        QVERIFY(greyColumn(image, front.x() + 300));
    }
    // Grey on all four edges exactly when the lines were asked for: both a missing and an unwanted
    // line fail here.
    QCOMPARE(greyAllRound(image), cut);
    // The frame box (white) lies at (16,20) on the front.
    QCOMPARE(image.pixel(front + QPoint(60, 100)), qRgb(255, 255, 255));
    QVERIFY(!w->Shape1->isHidden());
    QVERIFY(!w->Shape2->isHidden());
    // After the export the front lies above the back again.
    QVERIFY(w->children().indexOf(w->picCardBack) > w->children().indexOf(w->picCardShadow));
}

void TestCharacter::saveAndExportFailuresAreReported() {
    Character h;
    frmCharacter* w = h.fresh();
    // The shared check of the harness is given both outlines, the front's and the back's, as this
    // editor hides the two of them for an export.
    h.checkSaveAndExportFailures(w, {w->Shape1, w->Shape2});
}

void TestCharacter::clearAnsweredNoAndYes() {
    // Changes nearly everything first, including what Clear is expected to leave alone. Otherwise
    // a value that was kept could not be told from one that was reset to the same default.
    Character h;
    frmCharacter* w = h.fresh();
    w->txtName->setText("GOATMAN");
    type(w->cboAlignment, "ODD");
    QTest::keyClick(w->cboAlignment->lineEdit(), Qt::Key_Return);
    type(w->cboStart, "CRAGS");
    choose(w->cboStrength, 2);
    choose(w->cboCraft, 15);
    choose(w->cboGold, 4);
    choose(w->cboLives, 1);
    w->txtAbility->setText("Rams.");
    w->chkCut->setChecked(true);
    h.dialogs.queueFile(writePicture(h.path("cp.bmp"), QSize(30, 30), Qt::red));
    QTest::mouseClick(w->frame()->chooseButton(), Qt::LeftButton);
    item(w, "mnuCharacter_Fit")->trigger();
    item(w, "mnuCharacter_Border")->trigger();
    w->frame()->movePicture(30, 60);
    choose(w->cboBack, 2);
    choose(w->cboFront, 2);
    h.dialogs.queueColour(rgb(9, 9, 9));
    QTest::mouseDClick(w->lblStart, Qt::LeftButton, {}, QPoint(1, 1));
    w->frame()->barMouseDown(1, 0, 0, 0);
    // The bar goes 300 twips to the right, to 2355, and must still be there after Clear.
    w->picResize_MouseMove(1, 0, 300, 0);

    const QByteArray before = readFile(h.save(w, "before.kvr"));
    h.dialogs.clear();
    // No answer is queued for this click. The card saved afterwards must be byte for byte the one
    // saved before, which covers the stored keys at one stroke.
    QTest::mouseClick(w->cmdClear, Qt::LeftButton);
    h.verifyClearQuestion();
    QCOMPARE(readFile(h.save(w, "after-no.kvr")), before);

    h.clear(w, MsgResult::Yes);
    QCOMPARE(w->txtName->text(), QString("NEW CHARACTER"));
    // Without the blank at the end that a fresh editor's label has.
    QCOMPARE(w->lblCharacterName->caption(), QString("NEW CHARACTER"));
    QCOMPARE(w->lblAlignment->caption(), QString("ALIGNMENT: AS PREVIOUS"));
    QCOMPARE(w->lblStart->caption(), QString("START: CHAPEL"));
    QVERIFY(w->frame()->pathBox()->text().isEmpty());
    QVERIFY(!w->frame()->picture()->hasPicture());
    QCOMPARE(w->cboBack->currentIndex(), 0);
    QCOMPARE(w->picCardShadow->picture(), resources::bitmap(126));
    QCOMPARE(w->cboFront->currentIndex(), 1);
    QCOMPARE(w->picCardBack->picture(), resources::bitmap(150));
    // The front chosen before had an image behind the frame box. Going back to "STANDARD" must
    // take that away, and not just change the colours.
    QVERIFY(!w->frame()->box()->hasPicture());
    for (QComboBox* box : {w->cboStrength, w->cboCraft, w->cboGold, w->cboLives})
        QCOMPARE(box->currentText(), QString("---"));
    QVERIFY(!w->statisticImages(Statistic::Craft).plus->isVisible());
    QVERIFY(w->txtAbility->text().isEmpty());
    QVERIFY(w->lblAbility->caption().isEmpty());
    QCOMPARE(w->lblCharacterName->foreColor(), colours::White);
    for (Label* l : {w->lblAlignment, w->lblStart, w->lblSpecial, w->lblAbility})
        QCOMPARE(l->foreColor(), colours::Black);
    QCOMPARE(w->frame()->box()->backColor(), colours::White);
    // Left alone: the picture's place and size to fit, the border, the bar, the cut-out lines, the menu's
    // states and the entries added to the lists.
    QCOMPARE(w->frame()->picture()->left(), 30.0);
    QVERIFY(item(w, "mnuCharacter_Fit")->isChecked());
    // Stays on after Clear, though the picture it acts on is gone: Clear does not touch the menu.
    QVERIFY(item(w, "mnuCharacter_Fit")->isEnabled());
    QVERIFY(item(w, "mnuCharacter_Border")->isChecked());
    QCOMPARE(w->frame()->resizeBar()->left(), 2355.0);
    QVERIFY(w->chkCut->isChecked());
    QVERIFY(items(w->cboAlignment).contains("ODD"));
    // The back is gone and the cut lines are kept: 300 + 2 by 254 + 2.
    QCOMPARE(w->picCreate->size(), QSize(302, 256));
}

// "[SAL]" shows the library above the other windows; "ADD TO CHARACTER" puts its text into the abilities box
// in place of the box's selection, and the card's abilities text follows. The library stays open when the
// editor closes, and adds nothing until a character editor is open again.
void TestCharacter::abilityLibrary() {
    Character h;
    frmCharacter* w = h.fresh();
    // The library window is made when it is first asked for, not together with the editor.
    QVERIFY(!windows().existing(WindowId::AbilityLibrary));
    QTest::mouseClick(w->cmdSal, Qt::LeftButton);
    auto* library = windows().existing<frmSAL>(WindowId::AbilityLibrary);
    QVERIFY(library);
    QVERIFY(library->isVisible());
    QVERIFY(library->windowFlags() & Qt::WindowStaysOnTopHint);
    QCOMPARE(library->addTarget(), static_cast<QObject*>(w));
    // Shown again, it is the same window.
    QTest::mouseClick(w->cmdSal, Qt::LeftButton);
    QCOMPARE(windows().existing<frmSAL>(WindowId::AbilityLibrary), library);

    auto* text = library->findChild<MultiLineTextBox*>("txtAbility");
    auto* add = library->findChild<QPushButton*>("cmdAdd");
    QVERIFY(text && add);
    QVERIFY2(add->isEnabled(), "the delivered library lists abilities");
    // What is added is the text in the library's box and not the chosen list entry, so an edit
    // made there must reach the card.
    text->setText("Edited ability.");
    // The abilities box got the focus, which selects its whole text: the added text replaces it.
    w->txtAbility->setText("old text");
    // The click on "[SAL]" brought up another window. The editor has to be active again before its
    // text box can get the focus.
    w->activateWindow();
    w->txtAbility->setFocus();
    QTRY_COMPARE(w->txtAbility->textCursor().selectedText(), QString("old text"));
    // The click goes to a button in another window, and the selection in the abilities box has to
    // survive that: the added text replaces "old text" and is not put behind it.
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(w->txtAbility->text(), QString("Edited ability."));
    QCOMPARE(w->lblAbility->caption(), QString("Edited ability."));
    // Nothing selected: the text goes in at the caret, and the library stays open for the next one.
    QTest::keyClick(w->txtAbility, Qt::Key_Return);
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(w->txtAbility->text(), "Edited ability." + NL + "Edited ability.");
    QVERIFY(library->isVisible());

    // Closing the editor must take it away as the library's target. A target kept beyond that
    // would lead the next click to a window that is gone.
    closeWindow(w);
    QVERIFY(library->isVisible());
    QVERIFY(!add->isEnabled());
    QVERIFY(!library->addTarget());
    // The next character editor is the one the library adds to.
    frmCharacter* next = windows().window<frmCharacter>(CardKind::Character);
    // Showing the editor is what makes it the library's target. The library needs no new click on
    // "[SAL]" for that.
    next->showEditor();
    QCOMPARE(library->addTarget(), static_cast<QObject*>(next));
    QVERIFY(add->isEnabled());
    QTest::mouseClick(add, Qt::LeftButton);
    QCOMPARE(next->txtAbility->text(), QString("Edited ability."));
    // The other way round: closing the library leaves the editor open.
    closeWindow(library);
    QVERIFY(next->isVisible());
}

// The name of the generated file included below follows this file's own name, so the two change
// together.
QTEST_MAIN(TestCharacter)
#include "tst_character.moc"
