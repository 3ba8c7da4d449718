// The playing piece's preview shows the face of the editor's values on both sides: after each change the user
// makes, the front and the back show the change at once, and they are the drawing of the piece that the
// change saves, opened again, and draws as "[CREATE]"; the back, brought to the top by a click, shows whole.
#include "common/facepreviewchecks.h"

#include "controls/controls.h"
#include "controls/textbox.h"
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
    const QString picture = writeMarkedPicture(h.path("picture.bmp"), QSize(40, 30), qRgb(10, 120, 200));
    if (change != "picture" && change != "bonus picture")
        changeFrame(h, w->frame(), "picture", picture);
    const QImage before = grabFaces(w);

    if (changeFrame(h, w->frame(), change, picture)) {
    } else if (change == "title") {
        w->txtTitle->setText("SIR & KNAVE");
    } else if (change == "title colour") {
        h.dialogs.queueColour(rgb(200, 30, 40));
        QTest::mouseDClick(w->lblName[1], Qt::LeftButton, {}, QPoint(60, 5));
    } else if (change == "bonus picture") {
        fillFirstBonusCard(w);
    } else if (change == "clear") {
        h.clear(w, MsgResult::Yes);
    }
    verifyChangeShownSavedAndExported(h, w, before, QSize(301, 254));
}

void TestPlayingPiecePreview::backBroughtToTheTopShowsWhole() {
    EditorHarness<frmPlayingPiece> h{CardKind::PlayingPiece};
    frmPlayingPiece* w = h.fresh();
    QVERIFY(w);
    // The back's lower right corner lies clear of the front.
    verifyBackStaysOnTop(w, QPoint(145, 250), [w] { w->txtTitle->setText("KNIGHT"); });
}

QTEST_MAIN(TestPlayingPiecePreview)
#include "tst_playingpiecepreview.moc"
