// The sorted editable list: typing, choosing, and Enter adding the typed text in its sorted place, driven by
// key events as the window system delivers them (to the focused box, not to its line edit).
#include "core/platform/drawing/fonts.h"
#include "editors/common/sortededitablelist.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalSpy>
#include <QtTest>

using namespace kvr;

namespace {

struct Window {
    QWidget window;
    SortedEditableList* list = nullptr;
    QLineEdit* other = nullptr;
    Window() {
        window.resize(300, 100);
        list = new SortedEditableList(&window, "cboType", QRect(10, 10, 150, 21), {"BETA", "DELTA", "alpha"},
                                      makeFont("Arial", 8.25));
        other = new QLineEdit(&window);
        other->setGeometry(10, 50, 150, 21);
        window.show();
        window.activateWindow();
    }
    QStringList items() const {
        QStringList out;
        for (int i = 0; i < list->box()->count(); ++i)
            out << list->box()->itemText(i);
        return out;
    }
    // Keys as the window system delivers them: to whatever has the focus.
    void keys(const QString& text) {
        for (QChar c : text)
            QTest::keyClick(window.windowHandle(), c.toLatin1());
    }
    void key(Qt::Key k) { QTest::keyClick(window.windowHandle(), k); }
};

} // namespace

class TestSortedEditableList : public QObject {
    Q_OBJECT

private slots:
    void startsEmptyWithItsEntries() {
        Window w;
        QCOMPARE(w.items(), QStringList({"BETA", "DELTA", "alpha"}));
        QCOMPARE(w.list->text(), QString());
        QVERIFY(w.list->box()->isEditable());
        QCOMPARE(w.list->box()->objectName(), QString("cboType"));
    }

    void enterAddsTheTypedTextSorted_data() {
        QTest::addColumn<int>("key");
        QTest::newRow("Return") << int(Qt::Key_Return);
        QTest::newRow("Enter of the number pad") << int(Qt::Key_Enter);
    }
    void enterAddsTheTypedTextSorted() {
        QFETCH(int, key);
        Window w;
        QSignalSpy changed(w.list, &SortedEditableList::changed);
        QSignalSpy enter(w.list, &SortedEditableList::enterPressed);
        w.list->box()->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTRY_VERIFY(w.list->box()->hasFocus());
        w.keys("CHARLIE");
        QCOMPARE(w.list->text(), QString("CHARLIE"));
        QCOMPARE(changed.count(), 7);
        w.key(Qt::Key(key));
        w.key(Qt::Key(key));
        QCOMPARE(enter.count(), 2);
        // Letter case is not counted; a text in the list already is added again after its equals.
        QCOMPARE(w.items(), QStringList({"BETA", "CHARLIE", "CHARLIE", "DELTA", "alpha"}));
        QCOMPARE(w.list->text(), QString("CHARLIE"));
        w.list->box()->lineEdit()->selectAll();
        w.keys("beta");
        w.key(Qt::Key(key));
        QCOMPARE(w.items(), QStringList({"BETA", "beta", "CHARLIE", "CHARLIE", "DELTA", "alpha"}));
        QCOMPARE(w.list->text(), QString("beta"));
    }

    void enterSentToTheLineEditCountsOnce() {
        Window w;
        QSignalSpy enter(w.list, &SortedEditableList::enterPressed);
        w.list->setText("ECHO");
        QTest::keyClick(w.list->box()->lineEdit(), Qt::Key_Return);
        QTest::keyClick(w.list->box(), Qt::Key_Return);
        QCOMPARE(enter.count(), 2);
        QCOMPARE(w.items().count("ECHO"), 2);
    }

    void settingTheTextItHoldsIsNoChange() {
        Window w;
        QSignalSpy changed(w.list, &SortedEditableList::changed);
        w.list->setText("X");
        w.list->setText("X");
        QCOMPARE(changed.count(), 1);
        w.list->addSorted("A");
        QCOMPARE(w.list->text(), QString("X"));
        QCOMPARE(changed.count(), 1);
    }

    // Leaving the box makes the list pick the entry that matches the typed text; only a real choice is
    // reported as one.
    void leavingTheBoxIsNoChoice() {
        Window w;
        QSignalSpy chosen(w.list, &SortedEditableList::chosen);
        w.list->box()->setFocus();
        QVERIFY(QTest::qWaitForWindowActive(&w.window));
        QTRY_VERIFY(w.list->box()->hasFocus());
        w.keys("DELTA");
        w.other->setFocus();
        QTRY_VERIFY(w.other->hasFocus());
        QCOMPARE(chosen.count(), 0);
        w.list->box()->setCurrentIndex(0);
        emit w.list->box()->activated(0);
        QCOMPARE(chosen.count(), 1);
    }
};

QTEST_MAIN(TestSortedEditableList)
#include "tst_sortededitablelist.moc"
