// The alternate ending's preview shows the face of the editor's values on both faces: after each change the
// user makes, the front and the back show the change at once, they are the drawing of the card that the
// change saves, opened again, and draw as "[CREATE]"; the back, brought to the top by a click, shows whole.
#include "common/facepreviewchecks.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "editors/common/cardpictureframe.h"
#include "editors/face/frmalternate.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

class TestAlternatePreview : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }
    void previewFollowsEachChange_data();
    void previewFollowsEachChange();
    void backBroughtToTheTopShowsWhole();
};

namespace {

void chooseBack(frmAlternate* w, int n) {
    w->cboBack->setCurrentIndex(n);
    emit w->cboBack->activated(n);
}

} // namespace

void TestAlternatePreview::previewFollowsEachChange_data() {
    QTest::addColumn<QString>("change");
    for (const char* change : {"title", "title colour", "picture", "drag picture", "size to fit", "no border",
                               "back colour", "front", "user back", "no back", "clear"})
        QTest::newRow(change) << QString(change);
}

void TestAlternatePreview::previewFollowsEachChange() {
    QFETCH(QString, change);
    EditorHarness<frmAlternate> h{CardKind::AlternateEnding};
    frmAlternate* w = h.fresh();
    QVERIFY(w);
    w->txtTitle->setText("THE END");
    chooseBack(w, 1);
    const QString picture = writeMarkedPicture(h.path("picture.bmp"), QSize(40, 30), qRgb(10, 120, 200));
    if (change != "picture")
        changeFrame(h, w->frame(), "picture", picture);
    const QImage before = grabFaces(w);

    if (changeFrame(h, w->frame(), change, picture)) {
    } else if (change == "title") {
        w->txtTitle->setText("A NEW DAWN");
    } else if (change == "title colour") {
        h.dialogs.queueColour(rgb(200, 30, 40));
        QTest::mouseDClick(w->lblTitle, Qt::LeftButton, {}, QPoint(120, 5));
    } else if (change == "front") {
        h.dialogs.queueFile(writeMarkedPicture(h.path("front.bmp"), QSize(254, 300), qRgb(160, 20, 20)));
        QTest::mouseClick(w->cmdFront, Qt::LeftButton);
    } else if (change == "user back") {
        h.dialogs.queueFile(writeMarkedPicture(h.path("back.bmp"), QSize(254, 300), qRgb(20, 20, 160)));
        chooseBack(w, 2);
    } else if (change == "no back") {
        chooseBack(w, 0);
    } else if (change == "clear") {
        h.clear(w, MsgResult::Yes);
        chooseBack(w, 1);
    }
    verifyChangeShownSavedAndExported(h, w, before, change == "no back" ? QSize(254, 300) : QSize(509, 300));
}

void TestAlternatePreview::backBroughtToTheTopShowsWhole() {
    EditorHarness<frmAlternate> h{CardKind::AlternateEnding};
    frmAlternate* w = h.fresh();
    QVERIFY(w);
    chooseBack(w, 1);
    // The back's lower right corner lies clear of the front.
    verifyBackStaysOnTop(w, QPoint(250, 296), [w] { w->txtTitle->setText("THE END"); });
}

QTEST_MAIN(TestAlternatePreview)
#include "tst_alternatepreview.moc"
