// The card backs' previews show the face of the editor's values: after each change the user makes, the
// preview box shows the change at once, and it is the drawing of the card that the change saves, opened
// again.
#include "common/editorharness.h"

#include "controls/controls.h"
#include "editors/common/cardbackeditor.h"

#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// The preview box without its grey outline.
QImage previewOf(CardBackEditor* w) {
    w->Shape1->hide();
    const QImage image = grabWidget(w->picBorder).convertToFormat(QImage::Format_RGB32);
    w->Shape1->show();
    return image;
}

} // namespace

class TestCardBackPreview : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { closeAllWindows(); }
    void previewFollowsEachChange_data();
    void previewFollowsEachChange();
    void theMouseAndDropsReachTheCardArea_data();
    void theMouseAndDropsReachTheCardArea();
};

void TestCardBackPreview::previewFollowsEachChange_data() {
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("change");
    const QStringList changes = {"border",        "not bold",    "font size",
                                 "title",         "text colour", "background colour",
                                 "border colour", "picture",     "clear"};
    for (const auto& [kind, name] :
         {std::pair{CardKind::SmallCardBack, "small"}, std::pair{CardKind::LargeCardBack, "large"}})
        for (const QString& change : changes)
            QTest::newRow(qPrintable(QString("%1: %2").arg(name, change))) << int(kind) << change;
}

void TestCardBackPreview::previewFollowsEachChange() {
    QFETCH(int, kind);
    QFETCH(QString, change);
    EditorDriver h{CardKind(kind)};
    auto* w = qobject_cast<CardBackEditor*>(h.freshEditor());
    QVERIFY(w);
    if (change == "clear") {
        w->txtTitle->setText("TO BE CLEARED");
        w->chkBorder->setChecked(true);
    } else if (change == "border") {
        // The thin border lies on the frame's edge: shown on a frame that is not black.
        h.dialogs.queueColour(fromRgb(qRgb(0, 160, 0)));
        QTest::mouseClick(w->cmdBorderColor, Qt::LeftButton);
    }
    const QImage before = previewOf(w);

    if (change == "border") {
        w->chkBorder->click();
    } else if (change == "not bold") {
        w->chkBold->click();
    } else if (change == "font size") {
        w->cboFontSize->setCurrentIndex(12);
    } else if (change == "title") {
        w->txtTitle->setText("TWO\r\nLINES");
    } else if (change == "text colour" || change == "background colour" || change == "border colour") {
        h.dialogs.queueColour(fromRgb(qRgb(200, 30, 40)));
        QTest::mouseClick(change == "text colour"         ? w->cmdTextColor
                          : change == "background colour" ? w->cmdBackColor
                                                          : w->cmdBorderColor,
                          Qt::LeftButton);
    } else if (change == "picture") {
        QImage tile(7, 5, QImage::Format_RGB32);
        tile.fill(qRgb(10, 120, 200));
        tile.setPixel(3, 2, qRgb(250, 250, 0));
        QVERIFY(tile.save(h.path("tile.bmp")));
        h.dialogs.queueFile(h.path("tile.bmp"));
        QTest::mouseClick(w->cmdPicture, Qt::LeftButton);
    } else if (change == "clear") {
        h.clear(w, MsgResult::Yes);
    }
    const QImage after = previewOf(w);
    QVERIFY2(after != before, "the preview does not show the change");

    const QString saved = h.save(w, "changed.kvr");
    auto* opened = qobject_cast<CardBackEditor*>(h.openEditor(saved));
    QVERIFY(opened);
    QCOMPARE(previewOf(opened), after);
}

void TestCardBackPreview::theMouseAndDropsReachTheCardArea_data() {
    QTest::addColumn<int>("kind");
    QTest::newRow("small") << int(CardKind::SmallCardBack);
    QTest::newRow("large") << int(CardKind::LargeCardBack);
}

// The window hands a click or a dropped picture at the card area to the card area, under the face shown.
void TestCardBackPreview::theMouseAndDropsReachTheCardArea() {
    QFETCH(int, kind);
    EditorDriver h{CardKind(kind)};
    auto* w = qobject_cast<CardBackEditor*>(h.freshEditor());
    QVERIFY(w);
    for (const QPoint& inArea : {QPoint(3, 3), QPoint(120, 60)}) {
        QWidget* hit = w->childAt(w->picCardBack->mapTo(w, inArea));
        QVERIFY2(hit == w->picCardBack || w->picCardBack->isAncestorOf(hit),
                 qPrintable(hit ? hit->objectName() : QString("nothing")));
    }
}

QTEST_MAIN(TestCardBackPreview)
#include "tst_cardbackpreview.moc"
