// The face views of a card's two faces show one face: after a change told to either, both show it, and the
// face is computed once for both and for what "[CREATE]" asks of it; with no change it is not computed again.
#include "common/testsupport.h"

#include "controls/controls.h"
#include "editors/common/faceview.h"

#include <QtTest>

using namespace kvr;

class TestFaceView : public QObject {
    Q_OBJECT

private slots:
    void twoFacesShowOneFaceComputedOnce();
};

namespace {

// A face of two sides of 20x10 pixels, each filled with `colour`.
Face filledFace(Colour colour) {
    Face face;
    face.size = QSize(41, 10);
    for (int i : {0, 1}) {
        FaceSide side;
        side.size = QSize(20, 10);
        side.at = QPoint(21 * i, 0);
        side.elements.append(FaceFill{QRect(0, 0, 20, 10), colour});
        face.sides.append(side);
    }
    return face;
}

// Counts the paint events a widget gets.
class Paints : public QObject {
public:
    explicit Paints(QWidget* w) { w->installEventFilter(this); }
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            ++count;
        return false;
    }
};

} // namespace

void TestFaceView::twoFacesShowOneFaceComputedOnce() {
    QWidget window;
    window.resize(60, 30);
    auto* front = new QWidget(&window);
    auto* back = new QWidget(&window);
    front->setGeometry(0, 0, 20, 10);
    back->setGeometry(30, 0, 20, 10);
    int computed = 0;
    Colour colour = rgb(200, 30, 40);
    auto* frontView = new FaceView(front, [&] {
        ++computed;
        return filledFace(colour);
    });
    auto* backView = new FaceView(back, frontView, 1);
    frontView->resize(20, 10);
    backView->resize(20, 10);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    Paints frontPaints(frontView);

    for (const Colour next : {rgb(10, 120, 200), rgb(20, 160, 40)}) {
        computed = 0;
        colour = next;
        // Told to the back's view alone; told twice.
        frontPaints.count = 0;
        backView->invalidate();
        backView->invalidate();
        // The front's view is painted again on the screen.
        QTRY_VERIFY(frontPaints.count > 0);
        const QImage shownFront = grabWidget(front);
        const QImage shownBack = grabWidget(back);
        QCOMPARE(shownFront.pixel(5, 5), toRgb(next));
        QCOMPARE(shownBack.pixel(5, 5), toRgb(next));
        QCOMPARE(frontView->face().sides.at(1).elements.size(), 1);
        QCOMPARE(computed, 1);
    }
    // Nothing changed: the face is not computed again.
    grabWidget(front);
    grabWidget(back);
    frontView->face();
    backView->face();
    QCOMPARE(computed, 1);
}

QTEST_MAIN(TestFaceView)
#include "tst_faceview.moc"
