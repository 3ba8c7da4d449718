// Undo and redo in every editor: each step a user takes (typing, a colour, a list choice, a check box, a
// picture chosen, by its dialog or dropped, or cleared, a picture or resize bar dragged, [CLEAR], a card file
// opened) is undone to exactly the card file and the export the design had before it, and redone to those
// after it; typing merges by box; a closed design comes back in the editor opened again; pictures come back
// as they were read, whatever has become of their files.
#include "common/editorharness.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "controls/controls.h"
#include "core/faces/facepainter.h"
#include "core/rules/bonuscards.h"
#include "shell/designhistory.h"
#include "shell/editorwindow.h"

#include <QAbstractItemView>
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>
#include <QUrl>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// What the editor would save and what it would export.
struct Design {
    QByteArray card;
    QByteArray image;
    bool operator==(const Design&) const = default;
};

Design designOf(EditorWindow* e) {
    // Once the window's pending events have run (a dropped file is taken then), the pixels as a 24-bit
    // bitmap holds them.
    QCoreApplication::processEvents();
    const QImage image = facepainter::faceBitmap(e->face()).convertToFormat(QImage::Format_RGB888);
    return {cardFileBytes(e->values()),
            QByteArray(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) +
                QByteArray::number(image.width())};
}

// A picture of the test's own, in colours that show where it lies.
QString writePicture(const QString& path, QSize size, QRgb colour) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QPainter p(&image);
    p.fillRect(QRect(QPoint(0, 0), size / 2), Qt::darkBlue);
    p.end();
    image.save(path, "BMP");
    return path;
}

enum class Step {
    Type,
    Colour,
    List,
    CheckBox,
    Picture,
    ClearPicture,
    DragPicture,
    DragBar,
    Clear,
    Open,
    Bonus
};

struct KindNames {
    CardKind kind;
    const char* text;   // the box typed into
    const char* list;   // a list chosen from
    const char* colour; // a colour button, or the frame's pop-up item
    const char* frame;  // the frame's picture, if any
    const char* check = "chkCut";
};

const QList<KindNames>& kinds() {
    static const QList<KindNames> all = {
        {CardKind::Adventure, "txtTitle", "cboBack", "mnuAdventure_Back", "picCardPicture"},
        {CardKind::AlternateEnding, "txtTitle", "cboBack", "mnuAlternate_Back", "picCardPicture"},
        {CardKind::Character, "txtName", "cboStrength", "mnuCharacter_Back", "picCardPicture"},
        {CardKind::PlayingPiece, "txtTitle", "", "mnuPlayingPiece_Back", "picCardPicture(0)"},
        {CardKind::Counter, "txtCounter(0)", "cboFontSize", "cmdBackColor", "", "chkBold"},
        {CardKind::SmallCardBack, "txtTitle", "cboFontSize", "cmdBackColor", ""},
        {CardKind::LargeCardBack, "txtTitle", "cboFontSize", "cmdBackColor", ""},
    };
    return all;
}

const KindNames& namesOf(CardKind kind) {
    for (const KindNames& k : kinds())
        if (k.kind == kind)
            return k;
    return kinds().first();
}

template <typename T = QWidget> T* child(QWidget* w, const char* name) {
    T* c = w->findChild<T*>(QLatin1String(name));
    if (!c)
        qWarning("no control %s", name);
    return c;
}

void click(QWidget* w) {
    QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    QCoreApplication::processEvents();
}

// Chooses an item of a pop-up menu of the editor as the user does: the menu shown, the item clicked.
void chooseItem(EditorWindow* e, const char* name) {
    QAction* item = child<QObject>(e, name) ? e->findChild<QAction*>(QLatin1String(name)) : nullptr;
    QVERIFY(item);
    auto* menu = qobject_cast<QMenu*>(item->parent());
    QVERIFY(menu);
    menu->popup(e->mapToGlobal(QPoint(10, 10)));
    QVERIFY(QTest::qWaitForWindowExposed(menu));
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(item).center());
    QCoreApplication::processEvents();
}

// Typed at the end of the box's text (a box selects all of it when it takes the focus).
void typeInto(QWidget* box, const QString& text) {
    box->setFocus();
    QCoreApplication::processEvents();
    QTest::keyClick(box, Qt::Key_End);
    QTest::keyClicks(box, text);
    QCoreApplication::processEvents();
}

void drag(QWidget* w, QPoint from, QPoint to) {
    QTest::mousePress(w, Qt::LeftButton, {}, from);
    QTest::mouseMove(w, (from + to) / 2);
    QTest::mouseMove(w, to);
    QTest::mouseRelease(w, Qt::LeftButton, {}, to);
    QCoreApplication::processEvents();
}

// Ctrl+Z (or another key of the history) pressed where the editor's focus is.
void press(EditorWindow* e, Qt::Key key, Qt::KeyboardModifiers mods) {
    QWidget* target = QApplication::focusWidget();
    if (!target || target->window() != e)
        target = e;
    QTest::keyClick(target, key, mods);
    QCoreApplication::processEvents();
}
void undo(EditorWindow* e) {
    press(e, Qt::Key_Z, Qt::ControlModifier);
}
void redo(EditorWindow* e, bool withY = false) {
    if (withY)
        press(e, Qt::Key_Y, Qt::ControlModifier);
    else
        press(e, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
}

// A file dragged from a file manager onto `target` and dropped there.
void dropFile(QWidget* target, const QString& file) {
    QMimeData data;
    data.setUrls({QUrl::fromLocalFile(file)});
    const QPoint at = target->rect().center();
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &enter);
    QVERIFY(enter.isAccepted());
    QDropEvent dropped(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &dropped);
    QVERIFY(dropped.isAccepted());
    QCoreApplication::processEvents();
}

} // namespace

Q_DECLARE_METATYPE(Step)

class TestUndo : public QObject {
    Q_OBJECT

    // A fresh editor of the kind with a design of some substance: a picture chosen and a text typed.
    EditorWindow* designedEditor(EditorDriver& h) {
        EditorWindow* e = h.freshEditor();
        if (!e)
            return nullptr;
        clearDesignHistories();
        h.dialogs.queueFile(writePicture(h.path("first.bmp"), QSize(160, 120), qRgb(200, 40, 40)));
        click(child(e, "cmdPicture"));
        typeInto(child(e, namesOf(h.kind()).text), "RUBY");
        e->setFocus(); // the typing ends
        QCoreApplication::processEvents();
        return e;
    }

private slots:
    void cleanup() {
        closeAllWindows();
        clearDesignHistories();
    }

    void eachStepUndoneAndRedone_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<Step>("step");
        for (const KindNames& k : kinds()) {
            const QString name = cardTypeName(k.kind).toLower();
            auto row = [&](const char* what, Step step) {
                QTest::newRow(qPrintable(name + ": " + what)) << k.kind << step;
            };
            row("type", Step::Type);
            row("colour", Step::Colour);
            if (*k.list)
                row("list", Step::List);
            row("check box", Step::CheckBox);
            row("picture chosen", Step::Picture);
            if (*k.frame) {
                row("picture cleared", Step::ClearPicture);
                row("picture dragged", Step::DragPicture);
            }
            if (k.kind == CardKind::Adventure || k.kind == CardKind::Character)
                row("resize bar dragged", Step::DragBar);
            row("clear", Step::Clear);
            row("open", Step::Open);
            if (k.kind == CardKind::Adventure || k.kind == CardKind::PlayingPiece ||
                k.kind == CardKind::Character)
                row("bonus card", Step::Bonus);
        }
    }
    void eachStepUndoneAndRedone() {
        QFETCH(CardKind, kind);
        QFETCH(Step, step);
        const KindNames& names = namesOf(kind);
        EditorDriver h(kind);
        EditorWindow* e = designedEditor(h);
        QVERIFY(e);
        const Design before = designOf(e);
        const qsizetype stepsBefore = e->history()->steps();

        switch (step) {
        case Step::Type:
            typeInto(child(e, names.text), "X");
            break;
        case Step::Colour:
            h.dialogs.queueColour(0x00336699);
            if (QString(names.colour).startsWith("cmd"))
                click(child(e, names.colour));
            else
                chooseItem(e, names.colour);
            break;
        case Step::List: {
            auto* list = child<QComboBox>(e, names.list);
            list->setFocus();
            QTest::keyClick(list, Qt::Key_Down);
            QCoreApplication::processEvents();
            break;
        }
        case Step::CheckBox:
            click(child(e, names.check));
            break;
        case Step::Picture:
            h.dialogs.queueFile(writePicture(h.path("second.bmp"), QSize(90, 200), qRgb(30, 160, 60)));
            click(child(e, "cmdPicture"));
            break;
        case Step::ClearPicture:
            chooseItem(e, names.kind == CardKind::Adventure         ? "mnuAdventure_Clear"
                          : names.kind == CardKind::AlternateEnding ? "mnuAlternate_Clear"
                          : names.kind == CardKind::Character       ? "mnuCharacter_Clear"
                                                                    : "mnuPlayingPiece_Clear");
            break;
        case Step::DragPicture:
            drag(child(e, names.frame), QPoint(30, 30), QPoint(12, 41));
            break;
        case Step::DragBar: {
            QWidget* bar = child(e, "picResize");
            const QPoint at(bar->width() / 2, bar->height() / 2);
            drag(bar, at, kind == CardKind::Adventure ? at - QPoint(0, 20) : at - QPoint(20, 0));
            break;
        }
        case Step::Clear:
            h.dialogs.queueAnswer(MsgResult::Yes);
            click(child(e, "cmdClear"));
            break;
        case Step::Open: {
            CardFileKeys keys;
            setCardFileKey(keys, "CARDPROPERTIES/CARDTYPE", cardTypeName(kind));
            const QString file = h.cardFile("other.kvr", keys);
            QVERIFY(OpenCardFile(file));
            QCoreApplication::processEvents();
            e = h.existingEditor();
            QVERIFY(e);
            break;
        }
        case Step::Bonus: {
            for (const bonus::BonusCard& card : bonus::cards()) {
                if (card.editor == kind && card.picture) {
                    e->fillBonusCard(card);
                    break;
                }
            }
            click(e); // the click that took the card
            break;
        }
        }
        h.dialogs.clear();
        const Design after = designOf(e);
        QVERIFY2(after != before, "the step changed nothing");
        QCOMPARE(e->history()->steps(), stepsBefore + 1);

        undo(e);
        QVERIFY2(designOf(e) == before, "undo did not give back the design before the step");
        redo(e);
        QVERIFY2(designOf(e) == after, "Ctrl+Shift+Z did not give back the design after the step");
        undo(e);
        QVERIFY(designOf(e) == before);
        redo(e, true);
        QVERIFY2(designOf(e) == after, "Ctrl+Y did not give back the design after the step");
        QVERIFY(h.dialogs.messages.isEmpty());
    }

    // A picture chosen, by its dialog or dropped on its place, is one step, and each step of the history is
    // a design whose card file and export agree: the picture named is the picture shown. The picture is
    // chosen from the defaults, then (after the picture has been dragged about, where it can be) another.
    void aPictureChosenIsOneStep_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<QString>("asker");  // the button, or the list whose last entry asks for a picture
        QTest::addColumn<QString>("target"); // where a picture is dropped; empty: chosen by the dialog
        auto rows = [](const char* name, CardKind kind, const char* asker, const char* target) {
            QTest::newRow(qPrintable(QString(name) + ", dialog")) << kind << asker << "";
            QTest::newRow(qPrintable(QString(name) + ", drop")) << kind << asker << target;
        };
        rows("small card back", CardKind::SmallCardBack, "cmdPicture", "picCardBack");
        rows("large card back", CardKind::LargeCardBack, "cmdPicture", "picCardBack");
        rows("adventure frame", CardKind::Adventure, "cmdPicture", "picCardPictureBox");
        rows("adventure back", CardKind::Adventure, "cboBack", "picCardShadow");
        rows("alternate ending frame", CardKind::AlternateEnding, "cmdPicture", "picCardPictureBox");
        rows("alternate ending front", CardKind::AlternateEnding, "cmdFront", "picCardBack");
        rows("character frame", CardKind::Character, "cmdPicture", "picCardPictureBox");
        rows("character front", CardKind::Character, "cboFront", "picCardBack");
        rows("playing piece frame", CardKind::PlayingPiece, "cmdPicture", "picPlayingPieceBox(1)");
        QTest::newRow("counter, dialog") << CardKind::Counter << "cmdPicture"
                                         << "";
    }
    void aPictureChosenIsOneStep() {
        QFETCH(CardKind, kind);
        QFETCH(QString, asker);
        QFETCH(QString, target);
        EditorDriver h(kind);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e);
        clearDesignHistories();
        auto choose = [&](const QString& file) {
            if (!target.isEmpty()) {
                dropFile(child(e, qPrintable(target)), file);
                return;
            }
            h.dialogs.queueFile(file);
            if (auto* list = qobject_cast<QComboBox*>(child(e, qPrintable(asker)))) {
                // The last entry clicked in the list's pop-up.
                list->showPopup();
                QAbstractItemView* view = list->view();
                QVERIFY(QTest::qWaitForWindowExposed(view->window()));
                const QModelIndex last = view->model()->index(list->count() - 1, 0);
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(last).center());
                QCoreApplication::processEvents();
            } else {
                click(child(e, qPrintable(asker)));
            }
        };
        QList<Design> designs = {designOf(e)};
        choose(writePicture(h.path("first.bmp"), QSize(70, 50), qRgb(200, 40, 40)));
        designs.append(designOf(e));
        const char* frame = namesOf(kind).frame;
        if (asker == "cmdPicture" && *frame) {
            drag(child(e, frame), QPoint(30, 30), QPoint(12, 41));
            designs.append(designOf(e));
        }
        choose(writePicture(h.path("second.bmp"), QSize(40, 90), qRgb(30, 160, 60)));
        designs.append(designOf(e));
        click(child(e, namesOf(kind).check)); // the next step is one of its own
        designs.append(designOf(e));
        QVERIFY(h.dialogs.messages.isEmpty());
        for (qsizetype i = 1; i < designs.size(); ++i)
            QVERIFY2(designs.at(i) != designs.at(i - 1), "a step changed nothing");
        QCOMPARE(e->history()->steps(), designs.size() - 1);

        for (qsizetype i = designs.size() - 2; i >= 0; --i) {
            undo(e);
            QVERIFY2(designOf(e) == designs.at(i), qPrintable(QString("undo to step %1").arg(i)));
        }
        QVERIFY(!e->history()->canUndo());
        for (qsizetype i = 1; i < designs.size(); ++i) {
            redo(e);
            QVERIFY2(designOf(e) == designs.at(i), qPrintable(QString("redo to step %1").arg(i)));
        }
    }

    // Typing in one box is one step until the focus leaves the box or a second passes.
    void typingMergesByBox_data() {
        QTest::addColumn<int>("pause");          // ms between the two halves
        QTest::addColumn<bool>("otherBoxFirst"); // the focus leaves the box between them
        QTest::addColumn<int>("steps");
        QTest::newRow("one run") << 0 << false << 1;
        QTest::newRow("focus left and came back") << 0 << true << 2;
        QTest::newRow("a pause of a second") << 1100 << false << 2;
    }
    void typingMergesByBox() {
        QFETCH(int, pause);
        QFETCH(bool, otherBoxFirst);
        QFETCH(int, steps);
        EditorDriver h(CardKind::Adventure);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e);
        clearDesignHistories();
        const Design before = designOf(e);
        auto* title = child<QLineEdit>(e, "txtTitle");
        typeInto(title, "AB");
        if (pause)
            QTest::qWait(pause);
        if (otherBoxFirst)
            child(e, "txtBoldText")->setFocus();
        typeInto(title, "CD");
        QCOMPARE(title->text(), QString("NEW CARDABCD"));
        QCOMPARE(e->history()->steps(), qsizetype(steps));
        for (int i = 0; i < steps; ++i)
            undo(e);
        QVERIFY(designOf(e) == before);
        QCOMPARE(title->text(), QString("NEW CARD"));
        undo(e); // nothing more to undo, and the box's own undo does not run either
        QCOMPARE(title->text(), QString("NEW CARD"));
    }

    // Closing an editor keeps its history: opened again from the menu it shows its defaults, and Ctrl+Z
    // gives back the design it had when it was closed.
    void closedDesignComesBack_data() {
        QTest::addColumn<CardKind>("kind");
        for (const KindNames& k : kinds())
            QTest::newRow(qPrintable(cardTypeName(k.kind))) << k.kind;
    }
    void closedDesignComesBack() {
        QFETCH(CardKind, kind);
        EditorDriver h(kind);
        const Design defaults = designOf(h.freshEditor());
        EditorWindow* e = designedEditor(h);
        QVERIFY(e);
        const Design closed = designOf(e);
        QVERIFY(closed != defaults);
        closeWindow(e);
        QVERIFY(!h.existingEditor());

        e = editor(kind); // the menu's entry
        e->showEditor();
        QCoreApplication::processEvents();
        QVERIFY(designOf(e) == defaults);
        undo(e);
        QVERIFY2(designOf(e) == closed, "the closed design did not come back");
        redo(e);
        QVERIFY(designOf(e) == defaults);
    }

    // Undo shows a picture as it was read: a file changed or removed since changes nothing, and no message
    // comes.
    void picturesComeBackAsRead_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<bool>("removed");
        for (const KindNames& k : kinds()) {
            QTest::newRow(qPrintable(cardTypeName(k.kind) + " changed")) << k.kind << false;
            QTest::newRow(qPrintable(cardTypeName(k.kind) + " removed")) << k.kind << true;
        }
    }
    void picturesComeBackAsRead() {
        QFETCH(CardKind, kind);
        QFETCH(bool, removed);
        EditorDriver h(kind);
        EditorWindow* e = designedEditor(h);
        QVERIFY(e);
        const Design withPicture = designOf(e);
        h.dialogs.queueAnswer(MsgResult::Yes);
        click(child(e, "cmdClear"));
        QVERIFY(designOf(e) != withPicture);
        if (removed)
            QVERIFY(QFile::remove(h.path("first.bmp")));
        else
            writePicture(h.path("first.bmp"), QSize(160, 120), qRgb(0, 0, 255));
        h.dialogs.clear();
        undo(e);
        QVERIFY2(designOf(e) == withPicture, "the picture did not come back as it was read");
        QVERIFY(h.dialogs.messages.isEmpty());
    }

    // The history keeps the last 200 steps: the oldest go first.
    void historyKeepsTheLastSteps() {
        EditorDriver h(CardKind::SmallCardBack);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e);
        clearDesignHistories();
        auto* bold = child<QCheckBox>(e, "chkBold");
        const int extra = 5;
        for (int i = 0; i < DesignHistory::MaxSteps + extra; ++i)
            click(bold);
        QCOMPARE(e->history()->steps(), qsizetype(DesignHistory::MaxSteps));
        for (int i = 0; i < DesignHistory::MaxSteps; ++i)
            QVERIFY(e->history()->undo());
        QVERIFY(!e->history()->canUndo());
        QCOMPARE(bold->isChecked(), extra % 2 == 0); // the design after the oldest step kept
    }

    // The states kept hold no more than the history's memory: with a picture of 1 MiB (512x512 pixels of 4
    // bytes) chosen step after step, fewer steps are kept than the step limit allows, the oldest gone first.
    void historyKeepsWithinItsMemory_data() {
        QTest::addColumn<int>("kibibytes"); // the memory the history may hold
        QTest::addColumn<int>("steps");     // the steps kept after ten pictures
        QTest::newRow("four pictures and a half") << 4608 << 3;
        QTest::newRow("two pictures and a half") << 2560 << 1;
    }
    void historyKeepsWithinItsMemory() {
        QFETCH(int, kibibytes);
        QFETCH(int, steps);
        EditorDriver h(CardKind::Adventure);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e);
        clearDesignHistories();
        DesignHistory& history = *e->history();
        const auto asShipped = qScopeGuard([&] { history.setMaxBytes(DesignHistory::MaxBytes); });
        history.setMaxBytes(qint64(kibibytes) << 10);
        const int pictures = 10;
        QList<Design> designs = {designOf(e)};
        for (int i = 0; i < pictures; ++i) {
            const QString photo = h.path(QString("photo%1.bmp").arg(i));
            h.dialogs.queueFile(writePicture(photo, QSize(512, 512), qRgb(20 * i, 100, 200 - 15 * i)));
            click(child(e, "cmdPicture"));
            designs.append(designOf(e));
        }
        QVERIFY(h.dialogs.messages.isEmpty());
        QCOMPARE(history.steps(), qsizetype(steps));
        for (int i = 0; i < steps; ++i)
            undo(e);
        QVERIFY(!history.canUndo());
        QVERIFY2(designOf(e) == designs.at(pictures - steps), "the oldest steps did not go first");
    }

    // A change made through a modal dialog (its own event loop running meanwhile) is one step once the
    // dialog has closed and the change is made.
    void changeThroughAModalDialog() {
        struct ModalColour : ScriptedDialogs {
            Colour chooseColour(QWidget* owner) override {
                QDialog dialog(owner);
                dialog.setModal(true);
                QTimer::singleShot(150, &dialog, &QDialog::accept);
                dialog.exec();
                return 0x00336699;
            }
        };
        EditorDriver h(CardKind::SmallCardBack);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e);
        clearDesignHistories();
        const ModalColour modal; // answers the dialogs from here on
        const Design before = designOf(e);
        click(child(e, "cmdBackColor"));
        QVERIFY(designOf(e) != before);
        QTRY_COMPARE(e->history()->steps(), qsizetype(1));
        undo(e);
        QVERIFY(designOf(e) == before);
    }

    // While a dialog is up the keys of the history do nothing.
    void noUndoWhileADialogIsUp() {
        EditorDriver h(CardKind::SmallCardBack);
        EditorWindow* e = h.freshEditor();
        QVERIFY(e);
        clearDesignHistories();
        typeInto(child(e, "txtTitle"), "S");
        const Design typed = designOf(e);
        QDialog dialog(e);
        dialog.setModal(true);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        QTest::keyClick(e, Qt::Key_Z, Qt::ControlModifier);
        QVERIFY(designOf(e) == typed);
        dialog.close();
        QCoreApplication::processEvents();
        undo(e);
        QVERIFY(designOf(e) != typed);
    }
};

QTEST_MAIN(TestUndo)
#include "tst_undo.moc"
