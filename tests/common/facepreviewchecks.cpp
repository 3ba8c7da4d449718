/*
 * Checks that a face editor's preview, its saved card and its exported bitmap agree. A test grabs
 * the faces, makes a change through the picture frame's own controls, and passes the earlier grab
 * on for comparison. The change is then followed from the preview to the saved file, to the core's
 * drawing of that file, to a reopened editor and to its export. The checks work on pixels, so the
 * grabs are brought to one image format first.
 */
#include "common/facepreviewchecks.h"

#include "controls/controls.h"
#include "core/cardfile/cardfile.h"
#include "core/faces/cardface.h"
#include "core/faces/facepainter.h"
#include "core/rules/bonuscards.h"
#include "editors/common/cardpictureframe.h"
#include "shell/editorwindow.h"

#include <QAction>
#include <QFileInfo>
#include <QPainter>
#include <QPushButton>
#include <QtTest>

#include <array>

using namespace kvr;

namespace testsupport {

QImage grabFaces(QWidget* front, QWidget* back) {
    const QImage f = grabWidget(front);
    const QImage b = grabWidget(back);
    QImage both(f.width() + b.width(), std::max(f.height(), b.height()), QImage::Format_RGB32);
    // A new QImage holds undefined pixels. Where one face is shorter than the other, the strip
    // below it would otherwise differ between two grabs of the same faces.
    both.fill(Qt::black);
    QPainter p(&both);
    p.drawImage(0, 0, f);
    p.drawImage(f.width(), 0, b);
    return both;
}

QString writeMarkedPicture(const QString& file, QSize size, QRgb colour) {
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(colour);
    // The odd pixel makes a shift or a change of scale visible, which one flat colour could hide.
    // `size` must be at least 5 by 3 for it to fall inside.
    picture.setPixel(4, 2, qRgb(250, 250, 0));
    picture.save(file);
    return file;
}

bool changeFrame(EditorDriver& h, CardPictureFrame* frame, const QString& change, const QString& picture) {
    if (change == "picture") {
        h.dialogs.queueFile(picture);
        QTest::mouseClick(frame->chooseButton(), Qt::LeftButton);
    } else if (change == "drag picture") {
        ImageControl* shown = frame->picture();
        // Drags the picture 7 pixels right and 3 down, unequal steps so that swapped axes would
        // show.
        QTest::mousePress(shown, Qt::LeftButton, {}, QPoint(10, 10));
        QTest::mouseMove(shown, QPoint(17, 13));
        QTest::mouseRelease(shown, Qt::LeftButton, {}, QPoint(17, 13));
    } else if (change == "size to fit") {
        frame->fitItem()->trigger();
    } else if (change == "no border") {
        frame->borderItem()->trigger();
    } else if (change == "centre") {
        frame->centerItem()->trigger();
    } else if (change == "back colour") {
        h.dialogs.queueColour(rgb(20, 160, 40));
        frame->backItem()->trigger();
    } else {
        return false;
    }
    return true;
}

namespace {
// The names mislead: the front face is the control called picCardBack, and the back is
// picCardShadow.
PictureBox* front(QWidget* editor) {
    return editor->findChild<PictureBox*>(QStringLiteral("picCardBack"));
}
PictureBox* back(QWidget* editor) {
    return editor->findChild<PictureBox*>(QStringLiteral("picCardShadow"));
}
} // namespace

void fillFirstBonusCard(EditorWindow* editor) {
    for (const bonus::BonusCard& card : bonus::cards())
        if (card.editor == editor->cardKind()) {
            editor->fillBonusCard(card);
            return;
        }
    QFAIL("no bonus card fills the editor");
}

QImage grabFaces(QWidget* editor) {
    return grabFaces(front(editor), back(editor));
}

void verifyChangeShownSavedAndExported(EditorDriver& h, QWidget* editor, const QImage& before,
                                       QSize bitmapSize) {
    // Kept as the reference for the reopened card further down.
    const QImage after = grabFaces(editor);
    QVERIFY2(after != before, "the preview does not show the change");

    const QString saved = h.save(editor, QStringLiteral("changed.kvr"));
    // The saved card's face as the core draws it from the file at 96 dots to the inch, without an editor.
    const auto savedFace = cardFace(readCardValues(CardFileReader(saved), h.kind()),
                                    picturesOfCardIn(QFileInfo(saved).absolutePath()));
    QVERIFY(savedFace);
    const QImage drawn = facepainter::faceBitmap(*savedFace);
    const std::array<QWidget*, 2> shownFaces = {front(editor), back(editor)};
    for (int i = 0; i < savedFace->sides.size() && i < 2; ++i) {
        const FaceSide& side = savedFace->sides.at(i);
        const QImage shown = grabWidget(shownFaces.at(i)).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown.size(), side.size);
        // Within the outline of 1 pixel that the preview draws round each face.
        const QRect inside = QRect(QPoint(0, 0), side.size).adjusted(1, 1, -1, -1);
        // The core draws the sides into one bitmap, so the area is moved by the side's place in
        // it. For a 150x254 side at (151, 0), the 148x252 area at (1, 1) is compared with the one
        // at (152, 1).
        QCOMPARE(shown.copy(inside),
                 drawn.copy(inside.translated(side.at)).convertToFormat(QImage::Format_RGB32));
    }

    // Opening closes every window first, `editor` among them, so from here on only `opened` may be
    // used.
    QWidget* opened = h.openEditor(saved);
    QVERIFY(opened);
    QCOMPARE(grabFaces(opened), after);

    const QImage bitmap = h.create(opened, QStringLiteral("card.bmp"));
    QCOMPARE(bitmap.size(), bitmapSize);
    const QImage shownFront = grabWidget(front(opened));
    const QRect inside = QRect(QPoint(0, 0), shownFront.size()).adjusted(1, 1, -1, -1);
    QCOMPARE(shownFront.copy(inside), bitmap.copy(inside));
    // A bitmap no wider than the front holds no back. Otherwise the back starts one pixel past the
    // front, at 151 for a width of 150. Both comparisons expect an export without cut lines, which
    // would move the front to (1, 1).
    if (bitmap.width() > shownFront.width())
        QCOMPARE(grabWidget(back(opened)).copy(inside),
                 bitmap.copy(inside.translated(shownFront.width() + 1, 0)));
}

void verifyBackStaysOnTop(QWidget* editor, QPoint clearOfFront, const std::function<void()>& change) {
    PictureBox* shadow = back(editor);
    QTest::mouseClick(shadow, Qt::LeftButton, {}, clearOfFront);
    change();
    const QRect onWindow(shadow->pos(), shadow->QWidget::size());
    // Anything lying over the back would appear in the window's grab but not in the back's own.
    // The position is relative to the parent, so the back must be a direct child of `editor`.
    QCOMPARE(grabWidget(editor).copy(onWindow), grabWidget(shadow));
}

} // namespace testsupport
