// The character card's preview shows the face of the editor's values on both faces: after each change the
// user makes, the front and the back show the change at once, they are the faces the core draws from the
// card the change saves, the card opened again shows the same, and "[CREATE]" writes them; dragging the
// picture or the resize bar changes the values the face is drawn from. Until its bar is first moved, a new
// card's front keeps the layout it is made with, which no card file gives.
#include "common/facepreviewchecks.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/common/testfiles.h"
#include "editors/character/frmcharacter.h"
#include "editors/common/cardpictureframe.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

class TestCharacterPreview : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }
    void previewFollowsEachChange_data();
    void previewFollowsEachChange();
    void dragsChangeTheValues_data();
    void dragsChangeTheValues();
    void newFrontKeepsItsFirstLayout();
    void userFrontKeepsTheFrameBoxImage();
    void backBroughtToTheTopShowsWhole();
};

namespace {

void choose(QComboBox* box, int position) {
    box->setCurrentIndex(position);
    emit box->activated(position);
}

// The resize bar dragged sideways by `dx` pixels with the left button.
void dragBar(frmCharacter* w, int dx) {
    ImageControl* bar = w->frame()->resizeBar();
    QTest::mousePress(bar, Qt::LeftButton, {}, QPoint(2, 50));
    QTest::mouseMove(bar, QPoint(2 + dx, 50));
    QTest::mouseRelease(bar, Qt::LeftButton, {}, QPoint(2 + dx, 50));
}

} // namespace

void TestCharacterPreview::previewFollowsEachChange_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"name",
                               "name colour",
                               "alignment",
                               "alignment colour",
                               "start",
                               "start colour",
                               "heading colour",
                               "abilities",
                               "abilities colour",
                               "ability from the library",
                               "strength",
                               "craft",
                               "gold",
                               "lives",
                               "picture",
                               "drag picture",
                               "size to fit",
                               "border",
                               "centre",
                               "back colour",
                               "drag bar",
                               "built-in front",
                               "no front",
                               "user front",
                               "user back",
                               "no back",
                               "bonus card",
                               "clear"})
        QTest::newRow(change) << QString(change);
}

void TestCharacterPreview::previewFollowsEachChange() {
    QFETCH(QString, change);
    EditorHarness<frmCharacter> h{CardKind::Character};
    frmCharacter* w = h.fresh();
    QVERIFY(w);
    w->txtName->setText("ARDA");
    w->txtAbility->setPlainText("Sees in the dark.");
    choose(w->cboBack, 1);
    dragBar(w, -10);
    const QString picture = writeMarkedPicture(h.path("picture.bmp"), QSize(60, 40), qRgb(10, 120, 200));
    if (change != "picture" && change != "bonus card")
        changeFrame(h, w->frame(), "picture", picture);
    const QImage before = grabFaces(w);

    const auto pickColour = [&](Label* label, QPoint at, bool doubleClick = true) {
        h.dialogs.queueColour(rgb(200, 30, 40));
        if (doubleClick)
            QTest::mouseDClick(label, Qt::LeftButton, {}, at);
        else
            QTest::mouseClick(label, Qt::LeftButton, {}, at);
    };
    if (change == "border") {
        changeFrame(h, w->frame(), "no border", picture); // the character's frame has none at first
    } else if (changeFrame(h, w->frame(), change, picture)) {
    } else if (change == "name") {
        w->txtName->setText("BORIN THE BOLD");
    } else if (change == "name colour") {
        pickColour(w->lblCharacterName, QPoint(3, 3));
    } else if (change == "alignment") {
        choose(w->cboAlignment, 1);
    } else if (change == "alignment colour") {
        pickColour(w->lblAlignment, QPoint(3, 3));
    } else if (change == "start") {
        choose(w->cboStart, 3);
    } else if (change == "start colour") {
        pickColour(w->lblStart, QPoint(3, 3));
    } else if (change == "heading colour") {
        pickColour(w->lblSpecial, QPoint(70, 5));
    } else if (change == "abilities") {
        w->txtAbility->setPlainText("Sees in the dark.\nWalks through walls.");
    } else if (change == "abilities colour") {
        pickColour(w->lblAbility, QPoint(5, 5), false);
    } else if (change == "ability from the library") {
        w->addAbility("Flies.");
    } else if (change == "strength" || change == "craft" || change == "gold" || change == "lives") {
        QComboBox* list = change == "strength" ? w->cboStrength
                          : change == "craft"  ? w->cboCraft
                          : change == "gold"   ? w->cboGold
                                               : w->cboLives;
        list->setCurrentIndex(list->currentIndex() == 3 ? 5 : 3);
    } else if (change == "drag bar") {
        dragBar(w, 25);
    } else if (change == "built-in front") {
        choose(w->cboFront, 2);
    } else if (change == "no front") {
        choose(w->cboFront, 0);
    } else if (change == "user front") {
        h.dialogs.queueFile(writeMarkedPicture(h.path("front.bmp"), QSize(300, 254), qRgb(160, 200, 20)));
        choose(w->cboFront, frmCharacter::UserDefined);
    } else if (change == "user back") {
        h.dialogs.queueFile(writeMarkedPicture(h.path("back.bmp"), QSize(300, 254), qRgb(20, 20, 160)));
        choose(w->cboBack, frmCharacter::UserDefined);
    } else if (change == "no back") {
        choose(w->cboBack, 0);
    } else if (change == "bonus card") {
        fillFirstBonusCard(w);
    } else if (change == "clear") {
        h.clear(w, MsgResult::Yes);
        choose(w->cboBack, 1);
        dragBar(w, -10);
    }
    QSize bitmap(601, 254);
    if (change == "no back")
        bitmap = QSize(300, 254);
    else if (change == "bonus card")
        bitmap = w->picCreate->size();
    verifyChangeShownSavedAndExported(h, w, before, bitmap);
}

void TestCharacterPreview::dragsChangeTheValues_data() {
    QTest::addColumn<QString>("drag");
    QTest::addColumn<QString>("value");
    // 20 pixels left are 300 twips; the picture goes 7 pixels right.
    QTest::newRow("bar") << "bar"
                         << " 1755";
    QTest::newRow("picture") << "picture"
                             << " 105";
}

void TestCharacterPreview::dragsChangeTheValues() {
    QFETCH(QString, drag);
    QFETCH(QString, value);
    EditorHarness<frmCharacter> h{CardKind::Character};
    frmCharacter* w = h.fresh();
    QVERIFY(w);
    changeFrame(h, w->frame(), "picture",
                writeMarkedPicture(h.path("picture.bmp"), QSize(60, 40), qRgb(10, 120, 200)));
    if (drag == "picture")
        dragBar(w, 0); // out of the first layout, which no card file keeps
    const QImage before = grabFaces(w);
    if (drag == "bar")
        dragBar(w, -20);
    else
        changeFrame(h, w->frame(), "drag picture", QString());
    QCOMPARE(w->values().text(drag == "bar" ? keys::Resize : keys::Left), value);
    verifyChangeShownSavedAndExported(h, w, before, QSize(300, 254));
}

namespace {
// The first column from the left of the front's alignment line (pixels 16 to 25 down) that is not white.
int alignmentLineStart(const QImage& front) {
    for (int x = 40; x < front.width(); ++x)
        for (int y = 16; y < 26; ++y)
            if (front.pixel(x, y) != qRgb(255, 255, 255))
                return x;
    return -1;
}
} // namespace

void TestCharacterPreview::newFrontKeepsItsFirstLayout() {
    EditorHarness<frmCharacter> h{CardKind::Character};
    frmCharacter* w = h.fresh();
    QVERIFY(w);
    w->txtAbility->setPlainText("Sees in the dark.");
    const QImage shown = grabWidget(w->picCardBack).convertToFormat(QImage::Format_RGB32);
    // The text column at 2100 twips; a card file places it by the bar (2055 + 60 twips), a pixel further.
    QCOMPARE(alignmentLineStart(shown), 140);
    const QRect inside = QRect(0, 0, 300, 254).adjusted(1, 1, -1, -1);
    QCOMPARE(h.create(w, "first.bmp").copy(inside).convertToFormat(QImage::Format_RGB32), shown.copy(inside));
    auto* opened = qobject_cast<frmCharacter*>(h.openEditor(h.save(w, "first.kvr")));
    QVERIFY(opened);
    QCOMPARE(alignmentLineStart(grabWidget(opened->picCardBack).convertToFormat(QImage::Format_RGB32)), 141);
}

// The user's own front leaves the frame box as the front before it set it (VARNHOLT's starfield on black):
// the preview and "[CREATE]" show the starfield, which the card file does not keep (opened again, the box
// is black).
void TestCharacterPreview::userFrontKeepsTheFrameBoxImage() {
    EditorHarness<frmCharacter> h{CardKind::Character};
    frmCharacter* w = h.fresh();
    QVERIFY(w);
    choose(w->cboFront, 2);
    h.dialogs.queueFile(writeMarkedPicture(h.path("front.bmp"), QSize(300, 254), qRgb(160, 200, 20)));
    choose(w->cboFront, frmCharacter::UserDefined);
    // Inside the frame box (16,20 120x215), clear of its edges.
    const QRect box(20, 24, 100, 200);
    const auto notBlack = [&](QWidget* front) {
        return box.width() * box.height() -
               countColour(grabWidget(front).convertToFormat(QImage::Format_RGB32), qRgb(0, 0, 0), box);
    };
    QVERIFY(notBlack(w->picCardBack) > 0);
    const QImage shown = grabWidget(w->picCardBack).convertToFormat(QImage::Format_RGB32);
    const QRect inside = QRect(0, 0, 300, 254).adjusted(1, 1, -1, -1);
    QCOMPARE(h.create(w, "shown.bmp").convertToFormat(QImage::Format_RGB32).copy(inside), shown.copy(inside));
    auto* opened = qobject_cast<frmCharacter*>(h.openEditor(h.save(w, "kept.kvr")));
    QVERIFY(opened);
    QCOMPARE(notBlack(opened->picCardBack), 0);
}

void TestCharacterPreview::backBroughtToTheTopShowsWhole() {
    EditorHarness<frmCharacter> h{CardKind::Character};
    frmCharacter* w = h.fresh();
    QVERIFY(w);
    choose(w->cboBack, 1);
    // The back's lower right corner lies clear of the front.
    verifyBackStaysOnTop(w, QPoint(295, 250), [w] { w->txtName->setText("ARDA"); });
}

QTEST_MAIN(TestCharacterPreview)
#include "tst_characterpreview.moc"
