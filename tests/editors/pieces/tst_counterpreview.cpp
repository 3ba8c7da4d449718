// The counter sheet's preview shows the face of the editor's values: after each change the user makes, the
// sheet shows the change at once, and it is the drawing of the sheet that the change saves, opened again.
#include "common/editorharness.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "editors/pieces/frmcounter.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

// Runs one data-driven test with a row per kind of change. Each row grabs the preview of a fresh
// counter editor as an image, makes its change through the editor's controls and grabs it again.
// The second image must differ from the first, and is then what an editor opened on the saved file
// has to match.
class TestCounterPreview : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this after each row, even one that a failed check left early.
    void cleanup() { closeAllWindows(); }
    void previewFollowsEachChange_data();
    void previewFollowsEachChange();
};

void TestCounterPreview::previewFollowsEachChange_data() {
    QTest::addColumn<QString>("change");
    // Each name must match a branch in the test; an unmatched one changes nothing and fails where
    // the two grabs are compared.
    for (const char* change : {"counter text", "long counter text", "text colour", "background colour",
                               "font size", "not bold", "picture", "clear"})
        QTest::newRow(change) << QString(change);
}

void TestCounterPreview::previewFollowsEachChange() {
    QFETCH(QString, change);
    EditorDriver h{CardKind::Counter};
    auto* w = qobject_cast<frmCounter*>(h.freshEditor());
    QVERIFY(w);
    // Set before the first grab, so that colour, size, bold and clear have lettering to act on.
    w->txtCounter[0]->setText("A1");
    const QImage before = grabWidget(w->picCounterBack);

    if (change == "counter text") {
        w->txtCounter[12]->setText("X");
    } else if (change == "long counter text") {
        w->txtCounter[12]->setText("MUCH TOO WIDE");
    } else if (change == "text colour" || change == "background colour") {
        // Queued first, since mouseClick runs the button's handler before it returns.
        h.dialogs.queueColour(fromRgb(qRgb(200, 30, 40)));
        QTest::mouseClick(change == "text colour" ? w->cmdTextColor : w->cmdBackColor, Qt::LeftButton);
    } else if (change == "font size") {
        w->cboFontSize->setCurrentIndex(12);
    } else if (change == "not bold") {
        // click() toggles, so this row relies on the box starting checked.
        w->chkBold->click();
    } else if (change == "picture") {
        QImage picture(9, 4, QImage::Format_RGB32);
        // A new QImage holds uninitialised pixels, so it is filled before the one odd pixel is
        // set.
        picture.fill(qRgb(10, 120, 200));
        picture.setPixel(4, 2, qRgb(250, 250, 0));
        QVERIFY(picture.save(h.path("picture.bmp")));
        h.dialogs.queueFile(h.path("picture.bmp"));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    } else if (change == "clear") {
        h.clear(w, MsgResult::Yes);
    }
    const QImage after = grabWidget(w->picCounterBack);
    QVERIFY2(after != before, "the preview does not show the change");

    const QString saved = h.save(w, "changed.kvr");
    auto* opened = qobject_cast<frmCounter*>(h.openEditor(saved));
    QVERIFY(opened);
    QCOMPARE(grabWidget(opened->picCounterBack), after);
}

QTEST_MAIN(TestCounterPreview)
#include "tst_counterpreview.moc"
