// Designs brought back after a crash: the recovery copy an editor keeps while its design is not saved, the
// program killed while it holds one, the question at the next start, and copies that cannot be read.
#include "common/editorharness.h"
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "app/recovery.h"
#include "app/startup.h"
#include "app/windows.h"
#include "core/cardfile/cardschema.h"
#include "core/platform/recoverycopies.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"

#include <QDir>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

const QString kQuestion =
    QStringLiteral("Designs that were not saved when the program last ended can be restored.");

// The files of the recovery folder, in the order of their names.
QStringList recoveryFiles(const QString& pattern = QStringLiteral("*")) {
    return QDir(recovery::folder()).entryList({pattern}, QDir::Files, QDir::Name);
}

bool menuVisible() {
    const QWidget* m = windows().existing(WindowId::Menu);
    return m && m->isVisible();
}

} // namespace

class TestRecovery : public QObject {
    Q_OBJECT
    QTemporaryDir m_state;

    // The program, holding the card file `card` as a design not saved, once its recovery copy is written.
    bool startHolding(QProcess& program, const QString& card, const QString& workingFolder) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_STATE_HOME", m_state.path());
        env.insert("KVR_TEST_UNSAVED_DESIGN", card);
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(workingFolder);
        const QStringList before = recoveryFiles("*.kvr");
        program.start(QCoreApplication::applicationDirPath() + "/kestovar-card-creator", QStringList());
        if (!program.waitForStarted(20000))
            return false;
        for (int i = 0; i < 400 && recoveryFiles("*.kvr").size() == before.size(); ++i)
            QTest::qWait(50);
        return recoveryFiles("*.kvr").size() == before.size() + 1 && program.state() == QProcess::Running;
    }

private slots:
    void initTestCase() {
        QVERIFY(m_state.isValid());
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
        QCOMPARE(recovery::folder(), m_state.path() + "/kestovar-card-creator/recovery");
    }
    void cleanup() {
        closeAllWindows();
        hideMenu(); // shown again by the editors closed
        recovery::stopKeepingCopies();
        QDir(recovery::folder()).removeRecursively();
    }

    // The state folder as the base directory rules give it: only an absolute XDG_STATE_HOME counts.
    void theFolderFollowsTheStateHome_data() {
        QTest::addColumn<QByteArray>("stateHome");
        QTest::addColumn<QString>("folder");
        const QString home = QDir::homePath() + "/.local/state/kestovar-card-creator/recovery";
        QTest::newRow("absolute") << QByteArray("/var/tmp/state")
                                  << "/var/tmp/state/kestovar-card-creator/recovery";
        QTest::newRow("empty") << QByteArray("") << home;
        QTest::newRow("relative") << QByteArray("state") << home;
    }
    void theFolderFollowsTheStateHome() {
        QFETCH(QByteArray, stateHome);
        QFETCH(QString, folder);
        qputenv("XDG_STATE_HOME", stateHome);
        const QString found = recovery::folder();
        qputenv("XDG_STATE_HOME", QFile::encodeName(m_state.path()));
        QCOMPARE(found, folder);
    }

    // The copy is there while the design is neither the defaults nor the file it was opened from or saved
    // to, holds the design as a card file, and goes with a save and a normal close.
    void theCopyFollowsTheDesign() {
        recovery::keepCopies();
        EditorDriver harness(CardKind::Adventure);
        EditorWindow* e = harness.freshEditor();
        auto* title = e->findChild<QLineEdit*>("txtTitle");
        QVERIFY(title);
        const QString defaultTitle = title->text();
        QTest::qWait(1200);
        QCOMPARE(recoveryFiles("*.kvr"), QStringList()); // the defaults are no design to keep

        title->setText("CHANGED");
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr").size(), 1, 5000);
        const QString copy = QDir(recovery::folder()).filePath(recoveryFiles("*.kvr").constFirst());
        QCOMPARE(readFile(copy), cardFileBytes(e->values()));
        QCOMPARE(recoveryFiles("*.lock").size(), 1);

        title->setText(defaultTitle); // back to the defaults
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr"), QStringList(), 5000);

        title->setText("SAVED");
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr").size(), 1, 5000);
        const QString saved = harness.save(e, "saved.kvr");
        QVERIFY(QFileInfo::exists(saved));
        QCOMPARE(recoveryFiles("*.kvr"), QStringList());
        QTest::qWait(1200);
        QCOMPARE(recoveryFiles("*.kvr"), QStringList()); // the design is its file

        e = harness.openEditor(saved);
        title = e->findChild<QLineEdit*>("txtTitle");
        QTest::qWait(1200);
        QCOMPARE(recoveryFiles("*.kvr"), QStringList()); // opened, it is the file
        title->setText("CHANGED AFTER OPENING");
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr").size(), 1, 5000);
        title->setText("SAVED"); // back to the file
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr"), QStringList(), 5000);

        title->setText("CLOSED");
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr").size(), 1, 5000);
        closeWindow(e);
        QCOMPARE(recoveryFiles("*.kvr"), QStringList());

        // The program's end removes its copies and its lock.
        e = harness.freshEditor();
        e->findChild<QLineEdit*>("txtTitle")->setText("ENDED");
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr").size(), 1, 5000);
        recovery::stopKeepingCopies();
        QCOMPARE(recoveryFiles(), QStringList());
    }

    // The program killed while it holds a design: a program started meanwhile does not take the copy of
    // the one that runs; once it is dead the next start asks, and Restore brings the design back in its
    // editor, its picture found beside the card it came from, unsaved; Discard leaves no copy.
    void aKilledProgramsDesignIsBroughtBack_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("discard") << false;
    }
    void aKilledProgramsDesignIsBroughtBack() {
        QFETCH(bool, restore);
        EditorDriver harness(CardKind::Adventure);
        writePicture(harness.path("picture.bmp"), QSize(40, 30), Qt::darkGreen);
        CardValues design = harness.freshEditor()->values();
        design.set(keys::Title, "LOST AND FOUND");
        design.set(keys::adventure::Details, "Two lines\r\nof details");
        design.set(keys::Picture, "picture.bmp"); // beside the card
        const QByteArray card = cardFileBytes(design);
        writeFile(harness.path("card.kvr"), card);
        closeAllWindows();

        QTemporaryDir elsewhere; // the program's working folder holds no picture
        QProcess program;
        QVERIFY(startHolding(program, harness.path("card.kvr"), elsewhere.path()));
        const QStringList held = recoveryFiles("*.kvr");

        // Another program starting meanwhile finds nothing to offer and leaves the copy alone.
        recovery::keepCopies();
        QVERIFY(!recovery::offerCopies());
        QCOMPARE(harness.dialogs.messages.size(), 0);
        QCOMPARE(recoveryFiles("*.kvr"), held);

        program.kill(); // SIGKILL: nothing of the program runs to remove its copy
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(recoveryFiles("*.kvr"), held);
        {
            // Two programs starting at once: the one that takes the copy first holds it.
            const recovery::LeftCopies first;
            QCOMPARE(first.paths().size(), 1);
            const recovery::LeftCopies second;
            QCOMPARE(second.paths(), QStringList());
        }

        harness.dialogs.queueAnswer(restore ? MsgResult::Restore : MsgResult::Discard);
        QCOMPARE(recovery::offerCopies(), restore);
        QCOMPARE(harness.dialogs.messages.size(), 1); // asked once; no picture went missing
        const MessageRecord& asked = harness.dialogs.messages.constFirst();
        QCOMPARE(asked.text, kQuestion);
        QCOMPARE(asked.title, QStringLiteral("KESTOVAR CARD CREATOR"));
        QCOMPARE(asked.buttons, MsgButtons::RestoreDiscard);
        QCOMPARE(asked.icon, MsgIcon::Question);
        QCOMPARE(recoveryFiles("*.lock").size(), restore ? 1 : 0); // the dead program's lock is gone
        if (!restore) {
            QCOMPARE(recoveryFiles(), QStringList());
            QVERIFY(!windows().existing(CardKind::Adventure));
            return;
        }
        auto* e = windows().existing<EditorWindow>(CardKind::Adventure);
        QVERIFY(e && e->isVisible());
        QVERIFY(!menuVisible());
        QCOMPARE(cardFileBytes(e->values()), card);
        // Still unsaved: its copy is kept, now this program's own.
        const QStringList kept = recoveryFiles("*.kvr");
        QCOMPARE(kept.size(), 1);
        QVERIFY(kept != held);
        QVERIFY(readFile(QDir(recovery::folder()).filePath(kept.constFirst())).startsWith(card));
        closeWindow(e);
        QCOMPARE(recoveryFiles("*.kvr"), QStringList());
    }

    // At an interactive start the question comes first, before the splash: a restored design shows without
    // it, the menu hidden, as an opened card does. A card file on the command line opens first; a copy of
    // its kind waits for the next start.
    void theStartAsksFirst_data() {
        QTest::addColumn<bool>("cardFile");
        QTest::addColumn<MsgResult>("answer");
        QTest::addColumn<QString>("title"); // the small card back editor's, empty when there is none
        QTest::addColumn<bool>("splash");
        QTest::addColumn<bool>("copyLeft");
        QTest::newRow("restored") << false << MsgResult::Restore << "FROM THE COPY" << false << false;
        QTest::newRow("discarded") << false << MsgResult::Discard << "" << true << false;
        QTest::newRow("a card file of its kind")
            << true << MsgResult::Restore << "FROM THE FILE" << false << true;
    }
    void theStartAsksFirst() {
        QFETCH(bool, cardFile);
        QFETCH(MsgResult, answer);
        QFETCH(QString, title);
        QFETCH(bool, splash);
        QFETCH(bool, copyLeft);
        ScriptedDialogs dialogs;
        dialogs.queueAnswer(answer);
        QTemporaryDir dir;
        const QString card =
            writeFile(dir.filePath("card.kvr"),
                      "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=FROM THE FILE\r\n");
        const QString copy =
            writeFile(QDir(recovery::folder()).filePath("1-dead.SMALLCARDBACK.kvr"),
                      "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=FROM THE COPY\r\n");
        QVERIFY(Main(cardFile ? card : QString()));
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, kQuestion);
        const QWidget* s = windows().existing(WindowId::Splash);
        QCOMPARE(s && s->isVisible(), splash);
        QVERIFY(!menuVisible());
        auto* e = windows().existing<EditorWindow>(CardKind::SmallCardBack);
        QCOMPARE(e ? e->values().text(keys::cardback::Title) : QString(), title);
        QVERIFY(!e || e->isVisible());
        QCOMPARE(QFileInfo::exists(copy), copyLeft);
    }

    // A copy that cannot be read is set aside with a message and is not offered, nor taken again.
    void anUnreadableCopyIsSetAside_data() {
        QTest::addColumn<QByteArray>("bytes");
        QTest::newRow("not a card file") << QByteArray("Some notes.\n");
        QTest::newRow("unknown kind") << QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=DRAGON\r\n");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("too large") << QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=ADVENTURE\r\nCARDTITLE=")
                                          .append(QByteArray(CardFileReader::MaxFileSize, 'A'));
    }
    void anUnreadableCopyIsSetAside() {
        QFETCH(QByteArray, bytes);
        ScriptedDialogs dialogs;
        const QString copy = writeFile(QDir(recovery::folder()).filePath("1-dead.ADVENTURE.kvr"), bytes);
        recovery::keepCopies();
        QVERIFY(!recovery::offerCopies());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("ERROR"));
        QVERIFY2(dialogs.messages[0].text.contains("could not be read and has been set aside") &&
                     dialogs.messages[0].text.contains(copy + ".unreadable"),
                 qPrintable(dialogs.messages[0].text));
        QCOMPARE(recoveryFiles(), QStringList{"1-dead.ADVENTURE.kvr.unreadable"});
        QCOMPARE(readFile(copy + ".unreadable"), bytes);
        QVERIFY(!recovery::offerCopies());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!windows().existing(CardKind::Adventure));
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
