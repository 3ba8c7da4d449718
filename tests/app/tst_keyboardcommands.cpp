// The keyboard commands of the menu and the editors: each acts as its button or close box does, from
// wherever the window's focus is, and none acts while a dialog is up.
#include "common/editorharness.h"
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "app/windows.h"
#include "editors/cardback/frmsmallcardback.h"
#include "game/frmgame.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"

#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// A text box as it is on a desktop that binds Ctrl and a letter to editing (Ctrl+E to the end of the line):
// asked before a key press whether it wants the key itself, it says yes.
class ClaimsEveryKey : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::ShortcutOverride)
            event->accept();
        return false;
    }
};

void press(QWidget* window, Qt::Key key) {
    QWidget* target = window->focusWidget() ? window->focusWidget() : window;
    QTest::keyClick(target, key, Qt::ControlModifier);
}

bool sameDialog(const FileDialogRecord& a, const FileDialogRecord& b) {
    return a.save == b.save && a.title == b.title && a.filterDescription == b.filterDescription &&
           a.filterPattern == b.filterPattern && a.defaultExtension == b.defaultExtension &&
           a.owner == b.owner;
}

bool menuVisible() {
    const QWidget* m = windows().existing(WindowId::Menu);
    return m && m->isVisible();
}

} // namespace

class TestKeyboardCommands : public QObject {
    Q_OBJECT
    QTemporaryDir m_configuration; // the user's configuration folder while real dialogs are up

private slots:
    void initTestCase() {
        QVERIFY(m_configuration.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_configuration.path()));
        keepNoToolkitSettings();
    }
    void cleanup() {
        closeAllWindows();
        if (QWidget* m = windows().existing(WindowId::Menu))
            m->hide();
    }

    void editorKeysActAsTheirButtons_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("textBox"); // where the focus is: a text box, or a list
        QTest::newRow("small card back") << int(CardKind::SmallCardBack) << "txtTitle";
        QTest::newRow("large card back") << int(CardKind::LargeCardBack) << "txtTitle";
        QTest::newRow("adventure") << int(CardKind::Adventure) << "txtTitle";
        QTest::newRow("alternate ending") << int(CardKind::AlternateEnding) << "txtTitle";
        QTest::newRow("character") << int(CardKind::Character) << "txtName";
        QTest::newRow("playing piece") << int(CardKind::PlayingPiece) << "txtTitle";
        QTest::newRow("counter sheet") << int(CardKind::Counter) << "txtCounter(1)";
        QTest::newRow("adventure, editable list") << int(CardKind::Adventure) << "cboNumber";
        QTest::newRow("small card back, list") << int(CardKind::SmallCardBack) << "cboFontSize";
    }
    // Ctrl+S asks for a card file as "[SAVE]" does, Ctrl+E for a bitmap as "[CREATE]" does, also with the
    // focus in a text box that claims the keys; a button that is disabled or hidden does nothing; Ctrl+W
    // closes the editor as its close box does, and the menu comes back.
    void editorKeysActAsTheirButtons() {
        QFETCH(int, kind);
        QFETCH(QString, textBox);
        EditorDriver h{CardKind(kind)};
        QPointer<EditorWindow> e = h.freshEditor();
        QVERIFY(e);
        QVERIFY(QTest::qWaitForWindowActive(e));
        auto* box = e->findChild<QWidget*>(textBox);
        QVERIFY(box);
        box->installEventFilter(new ClaimsEveryKey(box));
        const std::pair<const char*, Qt::Key> commands[] = {{"cmdSave", Qt::Key_S}, {"cmdCreate", Qt::Key_E}};
        for (const auto& [name, key] : commands) {
            auto* button = e->findChild<QPushButton*>(QLatin1String(name));
            QVERIFY2(button, name);
            h.dialogs.clear();
            QTest::mouseClick(button, Qt::LeftButton);
            QCOMPARE(h.dialogs.fileDialogs.size(), 1);
            const FileDialogRecord clicked = h.dialogs.fileDialogs[0];
            h.dialogs.clear();
            box->setFocus(Qt::OtherFocusReason);
            press(e, key);
            QCOMPARE(h.dialogs.fileDialogs.size(), 1);
            QVERIFY2(sameDialog(h.dialogs.fileDialogs[0], clicked), name);
            QCOMPARE(e->focusWidget(), box);

            h.dialogs.clear();
            button->setEnabled(false);
            press(e, key);
            button->setEnabled(true);
            button->hide();
            press(e, key);
            button->show();
            QVERIFY(h.dialogs.fileDialogs.isEmpty());
        }
        QVERIFY(h.dialogs.messages.isEmpty());
        QVERIFY(!menuVisible());
        press(e, Qt::Key_W);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!e);
        QVERIFY(!windows().existing(CardKind(kind)));
        QVERIFY(menuVisible());
    }

    // Ctrl+O in the menu asks for a card file as "[OPEN CARD FILE]" does and opens the one chosen.
    void ctrlOOpensACardFileFromTheMenu() {
        EditorDriver h{CardKind::SmallCardBack};
        const QString file = h.cardFile("open.kvr", {{"CARDPROPERTIES/CARDTITLE", "OPENED"}});
        frmMenu* m = menu();
        showMenu();
        QVERIFY(QTest::qWaitForWindowActive(m));
        QTest::mouseClick(m->imgOpen, Qt::LeftButton);
        QCOMPARE(h.dialogs.fileDialogs.size(), 1);
        const FileDialogRecord clicked = h.dialogs.fileDialogs[0];
        h.dialogs.clear();
        h.dialogs.queueFile(file);
        press(m, Qt::Key_O);
        QCOMPARE(h.dialogs.fileDialogs.size(), 1);
        QVERIFY(sameDialog(h.dialogs.fileDialogs[0], clicked));
        auto* opened = windows().existing<frmSmallCardBack>(CardKind::SmallCardBack);
        QVERIFY(opened && opened->isVisible());
        QCOMPARE(opened->txtTitle->text(), QString("OPENED"));
        QVERIFY(!m->isVisible());
        // In an editor Ctrl+O is nothing.
        h.dialogs.clear();
        QVERIFY(QTest::qWaitForWindowActive(opened));
        press(opened, Qt::Key_O);
        QVERIFY(h.dialogs.fileDialogs.isEmpty());
    }

    void ctrlQEndsTheProgram_data() {
        QTest::addColumn<QString>("from");
        QTest::newRow("from the menu") << "menu";
        QTest::newRow("from an editor") << "editor";
        QTest::newRow("from the game") << "game";
    }
    // Ctrl+Q ends the program as closing the menu does: every window goes, without a question, and the
    // program's event loop ends (an editor's Ctrl+Q does not merely close the editor and bring back the
    // menu).
    void ctrlQEndsTheProgram() {
        QFETCH(QString, from);
        ScriptedDialogs d;
        frmMenu* m = menu();
        QWidget* window = m;
        EditorWindow* e = editor(CardKind::Adventure);
        e->showEditor();
        if (from == "menu") {
            showMenu();
        } else if (from == "editor") {
            window = e;
        } else {
            window = windows().window(WindowId::Game);
            window->show();
            window->activateWindow();
        }
        QVERIFY(QTest::qWaitForWindowActive(window));
        QTimer::singleShot(0, window, [window] { press(window, Qt::Key_Q); });
        QTimer guard; // the loop would not end
        guard.setSingleShot(true);
        connect(&guard, &QTimer::timeout, qApp, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        QCOMPARE(QApplication::exec(), 0);
        QVERIFY(!m->isVisible());
        QVERIFY(!e->isVisible());
        QVERIFY(!windows().existing(WindowId::Game) || !windows().existing(WindowId::Game)->isVisible());
        QVERIFY(d.messages.isEmpty());
    }

    void gameKeysCloseIt_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("menuOpen"); // one of the game's menus is pulled down
        QTest::addColumn<bool>("closes");
        QTest::newRow("Ctrl+W") << int(Qt::Key_W) << int(Qt::ControlModifier) << false << true;
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << false << true;
        QTest::newRow("W alone") << int(Qt::Key_W) << int(Qt::NoModifier) << false << false;
        QTest::newRow("Escape in its menu") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true << false;
    }
    // Ctrl+W and Escape close THE KESTOVAR QUEST as its close box does: the game goes and the menu comes
    // back. Escape in a pulled-down menu of the game only closes that menu.
    void gameKeysCloseIt() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, menuOpen);
        QFETCH(bool, closes);
        ScriptedDialogs d;
        QPointer<frmGame> game = windows().window<frmGame>(WindowId::Game);
        hideMenu();
        game->show();
        game->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(game));
        QMenu* file = game->findChild<QMenu*>("mnuFile");
        QVERIFY(file);
        if (menuOpen) {
            file->popup(game->mapToGlobal(QPoint(0, 0)));
            QTRY_VERIFY(QApplication::activePopupWidget() == file);
        }
        QTest::keyClick(game->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(!game, closes);
        QCOMPARE(menuVisible(), closes);
        if (menuOpen)
            QTRY_VERIFY(!file->isVisible());
        QVERIFY(d.messages.isEmpty());
    }

    void noKeyActsWhileADialogIsUp_data() {
        QTest::addColumn<bool>("inMenu");
        QTest::addColumn<QString>("control");
        QTest::newRow("save dialog") << false << "cmdSave";
        QTest::newRow("export dialog") << false << "cmdCreate";
        QTest::newRow("message box") << false << "cmdClear";
        QTest::newRow("colour dialog") << false << "cmdTextColor";
        QTest::newRow("font dialog") << false << "cmdFont";
        QTest::newRow("picture dialog") << false << "cmdPicture";
        QTest::newRow("open dialog of the menu") << true << "imgOpen";
    }
    // While a real dialog is up, the keys of the windows pressed in the dialog, or in a window below that is
    // made active meanwhile (an editor a bonus card left open beside the menu, say), do nothing: no second
    // dialog, the windows stay, the program goes on.
    void noKeyActsWhileADialogIsUp() {
        QFETCH(bool, inMenu);
        QFETCH(QString, control);
        closeAllWindows();
        const QPointer<EditorWindow> e = editor(CardKind::SmallCardBack);
        e->showEditor();
        if (inMenu)
            showMenu();
        QWidget* window = inMenu ? static_cast<QWidget*>(menu()) : e.data();
        QVERIFY(QTest::qWaitForWindowActive(window));
        // The first dialog gets the keys, then is cancelled; any other (one a key opened) is cancelled by a
        // timer of its own, since a timer does not fire again while its own handler waits.
        QList<QWidget*> dialogsSeen;
        const auto seen = [&]() -> QWidget* {
            QWidget* up = QApplication::activeModalWidget();
            if (up && !dialogsSeen.contains(up))
                dialogsSeen.append(up);
            return up;
        };
        QTimer stray;
        stray.setInterval(20);
        connect(&stray, &QTimer::timeout, this, [&] {
            if (QWidget* up = seen(); up && up != dialogsSeen.first())
                up->close();
        });
        stray.start();
        QTimer answer;
        answer.setInterval(20);
        connect(&answer, &QTimer::timeout, this, [&] {
            QWidget* up = seen();
            if (!up || up != dialogsSeen.first())
                return;
            const Qt::Key keys[] = {Qt::Key_S, Qt::Key_E, Qt::Key_W, Qt::Key_Q, Qt::Key_O};
            for (Qt::Key key : keys)
                press(up, key);
            for (QWidget* below : {window, static_cast<QWidget*>(e.data())}) {
                if (!below)
                    continue;
                below->activateWindow();
                (void)QTest::qWaitForWindowActive(below, 200); // refused while the dialog keeps it
                for (Qt::Key key : keys)
                    press(below, key);
            }
            up->close(); // cancelled
        });
        answer.start();
        QWidget* button = window->findChild<QWidget*>(control);
        QVERIFY(button);
        QTest::mouseClick(button, Qt::LeftButton);
        answer.stop();
        stray.stop();
        QCOMPARE(dialogsSeen.size(), 1);
        QVERIFY(e);
        QVERIFY(e->isVisible());
        QCOMPARE(menuVisible(), inMenu);
    }
};

QTEST_MAIN(TestKeyboardCommands)
#include "tst_keyboardcommands.moc"
