// The playing piece's preview shows the face of the editor's values on both sides: after each change the user
// makes, the front and the back show the change at once, and they are the drawing of the piece that the
// change saves, opened again, and draws as "[CREATE]"; the back, brought to the top by a click, shows whole.
#include "common/editorharness.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "core/rules/bonuscards.h"
#include "editors/common/cardpictureframe.h"
#include "editors/pieces/frmplayingpiece.h"

#include <QAction>
#include <QCheckBox>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

class TestPlayingPiecePreview : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }
    void previewFollowsEachChange_data();
    void previewFollowsEachChange();
    void backBroughtToTheTopShowsWhole();
};

namespace {

QImage sides(frmPlayingPiece* w) {
    const QImage front = grabWidget(w->picCardBack);
    const QImage back = grabWidget(w->picCardShadow);
    QImage both(front.width() + back.width(), front.height(), QImage::Format_RGB32);
    QPainter p(&both);
    p.drawImage(0, 0, front);
    p.drawImage(front.width(), 0, back);
    return both;
}

QImage writtenPicture(const QString& file) {
    QImage picture(40, 30, QImage::Format_RGB32);
    picture.fill(qRgb(10, 120, 200));
    picture.setPixel(4, 2, qRgb(250, 250, 0));
    picture.save(file);
    return picture;
}

} // namespace

void TestPlayingPiecePreview::previewFollowsEachChange_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"title", "title colour", "picture", "drag picture", "size to fit", "no border",
                               "back colour", "centre", "bonus picture", "clear"})
        QTest::newRow(change) << QString(change);
}

void TestPlayingPiecePreview::previewFollowsEachChange() {
    QFETCH(QString, change);
    EditorHarness<frmPlayingPiece> h{CardKind::PlayingPiece};
    frmPlayingPiece* w = h.fresh();
    QVERIFY(w);
    w->txtTitle->setText("KNIGHT");
    writtenPicture(h.path("picture.bmp"));
    if (change != "picture" && change != "bonus picture") {
        h.dialogs.queueFile(h.path("picture.bmp"));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    }
    const QImage before = sides(w);

    if (change == "title") {
        w->txtTitle->setText("SIR & KNAVE");
    } else if (change == "title colour") {
        h.dialogs.queueColour(rgb(200, 30, 40));
        QTest::mouseDClick(w->lblName[1], Qt::LeftButton, {}, QPoint(60, 5));
    } else if (change == "picture") {
        h.dialogs.queueFile(h.path("picture.bmp"));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    } else if (change == "drag picture") {
        ImageControl* front = w->picCardPicture[frmPlayingPiece::Front];
        QTest::mousePress(front, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(front, QPoint(17, 13));
        QTest::mouseRelease(front, Qt::LeftButton, {}, QPoint(17, 13));
    } else if (change == "size to fit") {
        w->frame()->fitItem()->trigger();
    } else if (change == "no border") {
        w->frame()->borderItem()->trigger();
    } else if (change == "back colour") {
        h.dialogs.queueColour(rgb(20, 160, 40));
        w->frame()->backItem()->trigger();
    } else if (change == "centre") {
        w->frame()->centerItem()->trigger();
    } else if (change == "bonus picture") {
        for (const bonus::BonusCard& card : bonus::cards())
            if (card.editor == CardKind::PlayingPiece) {
                w->fillBonusCard(card);
                break;
            }
    } else if (change == "clear") {
        h.clear(w, MsgResult::Yes);
    }
    const QImage after = sides(w);
    QVERIFY2(after != before, "the preview does not show the change");

    const QString saved = h.save(w, "changed.kvr");
    frmPlayingPiece* opened = h.open(saved);
    QVERIFY(opened);
    QCOMPARE(sides(opened), after);

    // Within their grey outlines, the sides are those of the bitmap "[CREATE]" writes of the card opened.
    const QImage bitmap = h.create(opened, "piece.bmp");
    QCOMPARE(bitmap.size(), QSize(301, 254));
    const QRect inside(1, 1, 148, 252);
    QCOMPARE(grabWidget(opened->picCardBack).copy(inside), bitmap.copy(inside));
    QCOMPARE(grabWidget(opened->picCardShadow).copy(inside), bitmap.copy(inside.translated(151, 0)));
}

void TestPlayingPiecePreview::backBroughtToTheTopShowsWhole() {
    EditorHarness<frmPlayingPiece> h{CardKind::PlayingPiece};
    frmPlayingPiece* w = h.fresh();
    QVERIFY(w);
    // The back's lower right corner lies clear of the front; a change made then leaves the back on top.
    QTest::mouseClick(w->picCardShadow, Qt::LeftButton, {}, QPoint(145, 250));
    w->txtTitle->setText("KNIGHT");
    const QImage back = grabWidget(w->picCardShadow);
    const QRect onWindow(w->picCardShadow->pos(), w->picCardShadow->QWidget::size());
    QCOMPARE(grabWidget(w).copy(onWindow), back);
}

QTEST_MAIN(TestPlayingPiecePreview)
#include "tst_playingpiecepreview.moc"
