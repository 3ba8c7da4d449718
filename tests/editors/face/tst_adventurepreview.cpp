// The adventure card's preview shows the face of the editor's values on both faces: after each change the
// user makes, the front and the back show the change at once, they are the faces the core draws from the
// card the change saves, the card opened again shows the same, and "[CREATE]" writes them; dragging the
// picture or the resize bar changes the values the face is drawn from; what the labels show that the card
// file does not keep shows too; the back, brought to the top by a click, shows whole.
#include "common/facepreviewchecks.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "editors/common/cardpictureframe.h"
#include "editors/face/frmadventure.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

class TestAdventurePreview : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }
    void previewFollowsEachChange_data();
    void previewFollowsEachChange();
    void dragsChangeTheValues_data();
    void dragsChangeTheValues();
    void labelsShowWhatTheCardFileDoesNotKeep();
    void backBroughtToTheTopShowsWhole();
};

namespace {

void chooseBack(frmAdventure* w, int n) {
    w->cboBack->setCurrentIndex(n);
    emit w->cboBack->activated(n);
}

void chooseType(frmAdventure* w, const QString& type) {
    w->cboType->setCurrentIndex(w->cboType->findText(type));
    emit w->cboType->activated(w->cboType->currentIndex());
}

// The resize bar dragged down by `dy` pixels with the left button.
void dragBar(frmAdventure* w, int dy) {
    ImageControl* bar = w->frame()->resizeBar();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(50, 2));
    QTest::mouseMove(bar, QPoint(50, 2 + dy));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(50, 2 + dy));
}

} // namespace

void TestAdventurePreview::previewFollowsEachChange_data() {
    QTest::addColumn<QString>("change");
    for (const char* change :
         {"type",           "two-line type",  "shipping hazard", "number",      "title",       "no title",
          "title colour",   "type colour",    "number colour",   "bold text",   "bold colour", "details",
          "details colour", "picture",        "drag picture",    "size to fit", "no border",   "centre",
          "back colour",    "hidden picture", "drag bar",        "front",       "user back",   "no back",
          "bonus card",     "clear"})
        QTest::newRow(change) << QString(change);
}

void TestAdventurePreview::previewFollowsEachChange() {
    QFETCH(QString, change);
    EditorHarness<frmAdventure> h{CardKind::Adventure};
    frmAdventure* w = h.fresh();
    QVERIFY(w);
    chooseType(w, "EVENT");
    w->txtTitle->setText("THE STORM");
    w->txtBoldText->setText("BOLD");
    w->txtDescription->setPlainText("Roll a die.");
    chooseBack(w, 1);
    const QString picture = writeMarkedPicture(h.path("picture.bmp"), QSize(60, 40), qRgb(10, 120, 200));
    if (change != "picture" && change != "bonus card")
        changeFrame(h, w->frame(), "picture", picture);
    const QImage before = grabFaces(w);

    const auto pickColour = [&](Label* label, QPoint at) {
        h.dialogs.queueColour(rgb(200, 30, 40));
        QTest::mouseDClick(label, Qt::LeftButton, {}, at);
    };
    if (changeFrame(h, w->frame(), change, picture)) {
    } else if (change == "type") {
        chooseType(w, "PLACE");
    } else if (change == "two-line type") {
        chooseType(w, "ENEMY-DRAGON");
    } else if (change == "shipping hazard") {
        chooseType(w, "SHIPPING HAZARD");
    } else if (change == "number") {
        w->cboNumber->setCurrentIndex(4);
    } else if (change == "title") {
        w->txtTitle->setText("THE CALM");
    } else if (change == "no title") {
        w->txtTitle->setText(QString());
    } else if (change == "title colour") {
        pickColour(w->lblCardTitle, QPoint(75, 5));
    } else if (change == "type colour") {
        // Both labels (the card file keeps one colour for both).
        pickColour(w->lblCardTypeLeft, QPoint(3, 3));
        pickColour(w->lblCardTypeRite, QPoint(3, 3));
    } else if (change == "number colour") {
        pickColour(w->lblCardNumber, QPoint(2, 3));
    } else if (change == "bold text") {
        w->txtBoldText->setText(QString());
    } else if (change == "bold colour") {
        pickColour(w->lblBoldText, QPoint(75, 5));
    } else if (change == "details") {
        w->txtDescription->setPlainText("Roll a die.\nThen roll two.");
    } else if (change == "details colour") {
        pickColour(w->lblCardDescription, QPoint(5, 5));
    } else if (change == "hidden picture") {
        w->frame()->visibilityBox()->click();
    } else if (change == "drag bar") {
        dragBar(w, -30);
    } else if (change == "front") {
        h.dialogs.queueFile(writeMarkedPicture(h.path("front.bmp"), QSize(150, 254), qRgb(160, 200, 20)));
        QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    } else if (change == "user back") {
        h.dialogs.queueFile(writeMarkedPicture(h.path("back.bmp"), QSize(150, 254), qRgb(20, 20, 160)));
        chooseBack(w, frmAdventure::UserDefinedBack);
    } else if (change == "no back") {
        chooseBack(w, 0);
    } else if (change == "bonus card") {
        fillFirstBonusCard(w);
    } else if (change == "clear") {
        h.clear(w, MsgResult::Yes);
        chooseBack(w, 1);
    }
    QSize bitmap(301, 254);
    if (change == "no back")
        bitmap = QSize(150, 254);
    else if (change == "bonus card")
        bitmap = w->picCreate->size();
    verifyChangeShownSavedAndExported(h, w, before, bitmap);
}

void TestAdventurePreview::dragsChangeTheValues_data() {
    QTest::addColumn<QString>("drag");
    QTest::addColumn<QString>("value");
    // 20 pixels down are 300 twips; the picture goes 7 pixels right.
    QTest::newRow("bar") << "bar"
                         << " 2340";
    QTest::newRow("picture") << "picture"
                             << " 105";
}

void TestAdventurePreview::dragsChangeTheValues() {
    QFETCH(QString, drag);
    QFETCH(QString, value);
    EditorHarness<frmAdventure> h{CardKind::Adventure};
    frmAdventure* w = h.fresh();
    QVERIFY(w);
    changeFrame(h, w->frame(), "picture",
                writeMarkedPicture(h.path("picture.bmp"), QSize(60, 40), qRgb(10, 120, 200)));
    const QImage before = grabFaces(w);
    if (drag == "bar")
        dragBar(w, 20);
    else
        changeFrame(h, w->frame(), "drag picture", QString());
    QCOMPARE(w->values().text(drag == "bar" ? keys::Resize : keys::Left), value);
    verifyChangeShownSavedAndExported(h, w, before, QSize(150, 254));
}

namespace {
enum class Ink { Any, Red };
// The pixels of text in `area` of the front as shown: any but white, or reddish ones.
int shownIn(frmAdventure* w, Ink ink, const QRect& area) {
    const QImage front = grabWidget(w->picCardBack).convertToFormat(QImage::Format_RGB32);
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x) {
            const QRgb c = front.pixel(x, y);
            n += ink == Ink::Red ? qRed(c) > qGreen(c) + 60 : c != qRgb(255, 255, 255);
        }
    return n;
}
} // namespace

// Each type label shows its own colour, and the number label keeps "SHIPPING HAZARD" when a type of the
// user's own follows, though the card file keeps neither: the preview and "[CREATE]" show them, the card
// saved and opened again does not.
void TestAdventurePreview::labelsShowWhatTheCardFileDoesNotKeep() {
    EditorHarness<frmAdventure> h{CardKind::Adventure};
    frmAdventure* w = h.fresh();
    QVERIFY(w);
    const QRect leftCorner(1, 1, 40, 20), rightCorner(109, 1, 40, 20), number(35, 5, 80, 12);
    chooseType(w, "SHIPPING HAZARD");
    QVERIFY(shownIn(w, Ink::Any, number) > 0);
    w->cboType->lineEdit()->clear();
    QTest::keyClicks(w->cboType->lineEdit(), "event");
    QCOMPARE(w->lblCardNumber->caption(), QString("SHIPPING HAZARD"));
    QVERIFY(shownIn(w, Ink::Any, number) > 0);
    h.dialogs.queueColour(rgb(200, 30, 40));
    QTest::mouseDClick(w->lblCardTypeRite, Qt::LeftButton, {}, QPoint(3, 3));
    QVERIFY(shownIn(w, Ink::Red, rightCorner) > 0);
    QCOMPARE(shownIn(w, Ink::Red, leftCorner), 0);

    const QImage shown = grabWidget(w->picCardBack).convertToFormat(QImage::Format_RGB32);
    const QRect inside = QRect(0, 0, 150, 254).adjusted(1, 1, -1, -1);
    QCOMPARE(h.create(w, "shown.bmp").convertToFormat(QImage::Format_RGB32).copy(inside), shown.copy(inside));

    auto* opened = qobject_cast<frmAdventure*>(h.openEditor(h.save(w, "kept.kvr")));
    QVERIFY(opened);
    QCOMPARE(shownIn(opened, Ink::Red, rightCorner), 0);
    QCOMPARE(shownIn(opened, Ink::Any, number), 0);
}

void TestAdventurePreview::backBroughtToTheTopShowsWhole() {
    EditorHarness<frmAdventure> h{CardKind::Adventure};
    frmAdventure* w = h.fresh();
    QVERIFY(w);
    chooseBack(w, 1);
    // The back's lower right corner lies clear of the front.
    verifyBackStaysOnTop(w, QPoint(145, 250), [w] { w->txtTitle->setText("THE STORM"); });
}

QTEST_MAIN(TestAdventurePreview)
#include "tst_adventurepreview.moc"
