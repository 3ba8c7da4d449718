// Designs brought back after a crash: the recovery copy an editor keeps while its design is not saved, the
// program killed while it holds one, the question at the next start, and copies that cannot be read.
#include "common/editorharness.h"
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "app/recovery.h"
#include "app/startup.h"
#include "app/windows.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/deckfile.h"
#include "core/faces/facepainter.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/files/recoverycopies.h"
#include "core/rules/bonuscards.h"
#include "deck/frmdeck.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"

#include <QAction>
#include <QDir>
#include <QLineEdit>
#include <QLockFile>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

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

// Sessions of programs that are no longer running, named as the program names its sessions.
const QString kDead = QStringLiteral("1-00000000000dead1");
const QString kDead2 = QStringLiteral("1-00000000000dead2");
const QString kDead3 = QStringLiteral("1-00000000000dead3");
const QString kRunning = QStringLiteral("1-000000000000a11e"); // a lock of this test's own process

QString inFolder(const QString& name) {
    return QDir(recovery::folder()).filePath(name);
}

// A card file of one kind with one text, as a user keeps it, and the same as the program keeps a copy.
QByteArray userCard(const char* type, const char* title) {
    return QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=") + type + "\r\nCARDTITLE=" + title + "\r\n";
}
QByteArray keptCopy(const char* type, const char* title) {
    return userCard(type, title) + "[RECOVERY]\r\nFORMAT= 1\r\n";
}

// The bytes of a lock file of the process `pid` on this machine, as the lock files of the program hold
// them.
QByteArray lockBytes(qint64 pid) {
    QTemporaryDir dir;
    QLockFile lock(dir.filePath("sample.lock"));
    if (!lock.tryLock(0))
        return QByteArray();
    QByteArray bytes = readFile(lock.fileName());
    lock.unlock();
    return QByteArray::number(pid) + bytes.mid(bytes.indexOf('\n'));
}
// A process number no process has: the system's numbers stay below its limit.
qint64 deadPid() {
    return readFile("/proc/sys/kernel/pid_max").trimmed().toLongLong();
}

// Sets a file's last change `seconds` back from now.
bool age(const QString& path, int seconds) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) && file.setFileTime(QDateTime::currentDateTime().addSecs(-seconds),
                                                              QFileDevice::FileModificationTime);
}

mode_t modeOf(const QString& path) {
    struct stat st {};
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_mode & 07777 : 0;
}

// The atomic writer's writes, seen: the mode of the temporary file written to, or a full disk.
mode_t g_writtenMode = 0;
ssize_t writeSeen(int fd, const void* data, size_t size) {
    struct stat st {};
    ::fstat(fd, &st);
    g_writtenMode = st.st_mode & 07777;
    return ::write(fd, data, size);
}
int g_writes = 0;
ssize_t writeCounted(int fd, const void* data, size_t size) {
    ++g_writes;
    return ::write(fd, data, size);
}
ssize_t writeToFullDisk(int, const void*, size_t) {
    errno = ENOSPC;
    return -1;
}

// The export of an editor's design, pixel for pixel.
QImage exportOf(EditorWindow* e) {
    return facepainter::faceBitmap(e->face()).convertToFormat(QImage::Format_RGB32);
}
int differingPixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size())
        return -1;
    int n = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            n += a.pixel(x, y) != b.pixel(x, y);
    return n;
}

// What a test does to the design of a fresh editor.
enum class Design { BonusCard, PictureClearedAway, NameTyped };

} // namespace

Q_DECLARE_METATYPE(Design)

class TestRecovery : public QObject {
    Q_OBJECT
    QTemporaryDir m_state;

    // The program (tests/app/programholdingdesign.cpp), holding the card file `card` as a design not saved,
    // once its recovery copy is written.
    bool startHolding(QProcess& program, const QString& card, const QString& workingFolder,
                      const QString& copies = QStringLiteral("*.kvr")) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        env.insert("XDG_STATE_HOME", m_state.path());
        program.setProcessEnvironment(env);
        program.setWorkingDirectory(workingFolder);
        const QStringList before = recoveryFiles(copies);
        program.start(QCoreApplication::applicationDirPath() + "/kvr-program-holding-design", {card});
        if (!program.waitForStarted(20000))
            return false;
        for (int i = 0; i < 400 && recoveryFiles(copies).size() == before.size(); ++i)
            QTest::qWait(50);
        return recoveryFiles(copies).size() == before.size() + 1 && program.state() == QProcess::Running;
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

    // The program and its windows' part read no variable of the tests: the test that kills the program puts
    // its design in through a program of its own.
    void theProgramReadsNoTestVariable() {
        for (const char* file : {"kestovar-card-creator", "kestovar-card-creator-windows.so"}) {
            const QByteArray bytes = readFile(QCoreApplication::applicationDirPath() + '/' + file);
            QVERIFY2(!bytes.isEmpty(), file);
            QVERIFY2(!bytes.contains("KVR_TEST_"), file);
        }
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
        QCOMPARE(readFile(copy), cardFileBytes(e->values()) + "[RECOVERY]\r\nFORMAT= 1\r\n");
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

    // The program killed while its deck window holds a deck not saved: the next start asks once, as for
    // designs (the deck's copy is never read as a card's), and Restore brings the deck back in the deck
    // window, its cards, copies and options as they were, still unsaved; Discard leaves no copy.
    void aKilledProgramsDeckIsBroughtBack_data() {
        QTest::addColumn<bool>("restore");
        QTest::newRow("restore") << true;
        QTest::newRow("discard") << false;
    }
    void aKilledProgramsDeckIsBroughtBack() {
        QFETCH(bool, restore);
        EditorDriver harness(CardKind::Adventure);
        CardValues design = harness.freshEditor()->values();
        design.set(keys::Title, "ONE");
        const QString one = writeFile(harness.path("one.kvr"), cardFileBytes(design));
        design.set(keys::Title, "TWO");
        const QString two = writeFile(harness.path("two.kvr"), cardFileBytes(design));
        closeAllWindows();
        deckfile::Deck deck;
        deck.dpi = 150;
        deck.duplex = true;
        deck.cards = {{one, 3, false}, {two, 0, false}};
        const QString deckPath = harness.path("deck.kvrdeck");
        QVERIFY(deckfile::writeDeck(deck, deckPath));

        QTemporaryDir elsewhere;
        QProcess program;
        QVERIFY(startHolding(program, deckPath, elsewhere.path(), "*.kvrdeck"));
        const QStringList held = recoveryFiles("*.kvrdeck");
        QCOMPARE(recoveryFiles("*.kvr"), QStringList());
        program.kill(); // SIGKILL: nothing of the program runs to remove its copy
        QVERIFY(program.waitForFinished(20000));
        QCOMPARE(recoveryFiles("*.kvrdeck"), held);

        recovery::keepCopies();
        harness.dialogs.queueAnswer(restore ? MsgResult::Restore : MsgResult::Discard);
        QCOMPARE(recovery::offerCopies(), restore);
        QCOMPARE(harness.dialogs.messages.size(), 1); // asked once; nothing set aside
        QCOMPARE(harness.dialogs.messages.constFirst().text, kQuestion);
        QCOMPARE(harness.dialogs.messages.constFirst().buttons, MsgButtons::RestoreDiscard);
        QVERIFY(!windows().existing(CardKind::Adventure));
        if (!restore) {
            QCOMPARE(recoveryFiles(), QStringList());
            QVERIFY(!windows().existing(WindowId::Deck));
            return;
        }
        auto* d = windows().existing<frmDeck>(WindowId::Deck);
        QVERIFY(d && d->isVisible());
        QVERIFY(!menuVisible());
        QCOMPARE(d->state().cards.size(), 2);
        QCOMPARE(d->state().cards[0].file, one);
        QCOMPARE(d->state().cards[0].copies, 3);
        QCOMPARE(d->state().cards[1].file, two);
        QCOMPARE(d->state().cards[1].copies, 0);
        QCOMPARE(d->state().options.dpi, 150);
        QVERIFY(d->state().options.duplex);
        QVERIFY(!d->isSaved());
        // Still unsaved: its copy is kept, now this program's own.
        QTRY_COMPARE(recoveryFiles("*.kvrdeck").size(), 1);
        QVERIFY(recoveryFiles("*.kvrdeck") != held);
        closeWindow(d);
        QCOMPARE(recoveryFiles("*.kvrdeck"), QStringList());
    }

    // The deck window's copy follows its deck: made within a second of a change, gone once the deck is
    // saved, and again at the next change.
    void theDeckCopyFollowsTheDeck() {
        EditorDriver harness(CardKind::Adventure);
        const QString one =
            writeFile(harness.path("one.kvr"), cardFileBytes(harness.freshEditor()->values()));
        closeAllWindows();
        recovery::keepCopies();
        frmDeck* d = deckWindow();
        d->show();
        QTest::qWait(700);
        QCOMPARE(recoveryFiles("*.kvrdeck"), QStringList()); // a new deck, empty: nothing to keep
        d->addFiles({one});
        QTRY_COMPARE(recoveryFiles("*.kvrdeck").size(), 1);
        const QString copy = QDir(recovery::folder()).filePath(recoveryFiles("*.kvrdeck").constFirst());
        const std::optional<deckfile::Deck> kept = deckfile::readDeck(copy);
        QVERIFY(kept);
        QCOMPARE(kept->cards.size(), 1);
        QCOMPARE(kept->cards[0].file, one);
        harness.dialogs.queueFile(harness.path("deck.kvrdeck"));
        d->cmdSave->click();
        QTRY_COMPARE(recoveryFiles("*.kvrdeck"), QStringList());
        d->spnCopies->setValue(4);
        QTRY_COMPARE(recoveryFiles("*.kvrdeck").size(), 1);
        closeWindow(d);
        QCOMPARE(recoveryFiles("*.kvrdeck"), QStringList());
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
        const QString card = writeFile(dir.filePath("card.kvr"), userCard("SMALLCARDBACK", "FROM THE FILE"));
        const QString copy =
            writeFile(inFolder(kDead + ".SMALLCARDBACK.kvr"), keptCopy("SMALLCARDBACK", "FROM THE COPY"));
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
        const QString copy = writeFile(inFolder(kDead + ".ADVENTURE.kvr"), bytes);
        recovery::keepCopies();
        QVERIFY(!recovery::offerCopies());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].title, QStringLiteral("ERROR"));
        QVERIFY2(dialogs.messages[0].text.contains("could not be read and has been set aside") &&
                     dialogs.messages[0].text.contains(copy + ".unreadable"),
                 qPrintable(dialogs.messages[0].text));
        QCOMPARE(recoveryFiles(), QStringList{kDead + ".ADVENTURE.kvr.unreadable"});
        QCOMPARE(readFile(copy + ".unreadable"), bytes);
        QVERIFY(!recovery::offerCopies());
        QCOMPARE(dialogs.messages.size(), 1);
        QVERIFY(!windows().existing(CardKind::Adventure));
    }

    // Nobody but the user reads a design kept: the folder is 0700, the copy, its lock and the temporary
    // file it is written through 0600, whatever the umask; a folder of the user's open to others is closed.
    void copiesAreTheUsersAlone_data() {
        QTest::addColumn<int>("umask");
        QTest::addColumn<int>("folderBefore"); // 0: no folder yet
        QTest::newRow("the usual umask") << 022 << 0;
        QTest::newRow("no umask") << 0 << 0;
        QTest::newRow("a umask that takes the owner's writing") << 0277 << 0;
        QTest::newRow("a folder open to others") << 022 << 0755;
    }
    void copiesAreTheUsersAlone() {
        QFETCH(int, umask);
        QFETCH(int, folderBefore);
        if (folderBefore) {
            QVERIFY(QDir().mkpath(recovery::folder()));
            QVERIFY(::chmod(QFile::encodeName(recovery::folder()).constData(), mode_t(folderBefore)) == 0);
        }
        recovery::keepCopies();
        EditorDriver harness(CardKind::Adventure);
        EditorWindow* e = harness.freshEditor();
        const atomicfile::Operations seen{&writeSeen, &::fsync, &::close};
        atomicfile::setOperations(&seen);
        g_writtenMode = 0;
        const mode_t before = ::umask(mode_t(umask));
        e->findChild<QLineEdit*>("txtTitle")->setText("KEPT");
        const bool written = QTest::qWaitFor([] { return !recoveryFiles("*.kvr").isEmpty(); }, 5000);
        ::umask(before);
        atomicfile::setOperations(nullptr);
        QVERIFY(written);
        const QStringList copies = recoveryFiles("*.kvr");
        QCOMPARE(copies.size(), 1);
        QCOMPARE(modeOf(recovery::folder()), mode_t(0700));
        QCOMPARE(modeOf(inFolder(copies.constFirst())), mode_t(0600));
        QCOMPARE(g_writtenMode, mode_t(0600));
        const QStringList locks = recoveryFiles("*.lock");
        QCOMPARE(locks.size(), 1);
        QCOMPARE(modeOf(inFolder(locks.constFirst())), mode_t(0600));
    }

    // A change that no control signals (a colour chosen through its dialog, a pop-up item of the picture
    // frame) is kept too, within a second; once kept, nothing is written while nothing changes.
    void aChangeThroughADialogIsKept_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<QString>("button"); // the colour button, or the frame's pop-up item
        QTest::newRow("small card back") << CardKind::SmallCardBack << "cmdBackColor";
        QTest::newRow("large card back") << CardKind::LargeCardBack << "cmdBorderColor";
        QTest::newRow("counter") << CardKind::Counter << "cmdTextColor";
        QTest::newRow("playing piece") << CardKind::PlayingPiece << "mnuPlayingPiece_Back";
        QTest::newRow("alternate ending") << CardKind::AlternateEnding << "mnuAlternate_Back";
    }
    void aChangeThroughADialogIsKept() {
        QFETCH(CardKind, kind);
        QFETCH(QString, button);
        recovery::keepCopies();
        EditorDriver harness(kind);
        EditorWindow* e = harness.freshEditor();
        QTest::qWait(700);
        QCOMPARE(recoveryFiles("*.kvr"), QStringList());
        harness.dialogs.queueColour(0x00336699);
        if (auto* b = e->findChild<QPushButton*>(button))
            b->click();
        else
            e->findChild<QAction*>(button)->trigger();
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr").size(), 1, 1000);
        const QString copy = inFolder(recoveryFiles("*.kvr").constFirst());
        QCOMPARE(readFile(copy), cardFileBytes(e->values()) + "[RECOVERY]\r\nFORMAT= 1\r\n");
        const atomicfile::Operations counted{&writeCounted, &::fsync, &::close};
        atomicfile::setOperations(&counted);
        g_writes = 0;
        QTest::qWait(1200);
        atomicfile::setOperations(nullptr);
        QCOMPARE(g_writes, 0);
    }

    // A running program's copies are not taken, however long ago its lock was made: a lock is stale only
    // when its program has ended, never by its age (Qt's own rule takes a lock older than 30 s). The lock
    // is written here as the program writes it, without the hold a program keeps on its own lock file, as
    // a program on another machine sharing the folder, or on a file system without such holds, leaves it.
    void aRunningProgramsCopiesAreNotTaken_data() {
        QTest::addColumn<int>("lockAge"); // seconds
        QTest::addColumn<bool>("otherMachine");
        QTest::newRow("a lock made now") << 0 << false;
        QTest::newRow("a lock older than 30 s") << 90 << false;
        QTest::newRow("a lock a day old") << 86400 << false;
        QTest::newRow("another machine's lock older than 30 s") << 90 << true;
    }
    void aRunningProgramsCopiesAreNotTaken() {
        QFETCH(int, lockAge);
        QFETCH(bool, otherMachine);
        ScriptedDialogs dialogs;
        QByteArray lock = lockBytes(::getpid());
        if (otherMachine) {
            QList<QByteArray> lines = lock.split('\n');
            QVERIFY(lines.size() > 3);
            lines[2] = "another-machine";
            lines[3] = "0123456789abcdef0123456789abcdef";
            lock = lines.join('\n');
        }
        const QStringList files{kRunning + ".ADVENTURE.kvr", kRunning + ".lock"};
        writeFile(inFolder(files[0]), keptCopy("ADVENTURE", "STILL EDITED"));
        writeFile(inFolder(files[1]), lock);
        for (const QString& file : files)
            QVERIFY(age(inFolder(file), lockAge));
        {
            const recovery::LeftCopies left;
            QCOMPARE(left.paths(), QStringList());
        }
        recovery::keepCopies();
        dialogs.queueAnswer(MsgResult::Discard);
        QVERIFY(!recovery::offerCopies());
        QCOMPARE(dialogs.messages.size(), 0);
        QCOMPARE(recoveryFiles(), files);
        QCOMPARE(readFile(inFolder(files[1])), lock);
    }

    // Discard removes the copies the program wrote (its names, its own section) and the locks of dead
    // sessions, and nothing else of the folder.
    void discardRemovesOnlyThePrograms_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("kept");
        QTest::newRow("a card file of the user's")
            << "notes.kvr" << userCard("SMALLCARDBACK", "MINE") << true;
        QTest::newRow("a copy's name without the program's section")
            << kDead2 + ".SMALLCARDBACK.kvr" << userCard("SMALLCARDBACK", "MINE") << true;
        QTest::newRow("the program's section under another name")
            << "backup.SMALLCARDBACK.kvr" << keptCopy("SMALLCARDBACK", "MINE") << true;
        QTest::newRow("notes named .kvr") << "readme.kvr" << QByteArray("Some notes.\n") << true;
        QTest::newRow("a running program's lock") << kRunning + ".lock" << lockBytes(::getpid()) << true;
        QTest::newRow("a lock of another name") << "other.lock" << lockBytes(deadPid()) << true;
        QTest::newRow("another copy")
            << kDead2 + ".SMALLCARDBACK.kvr" << keptCopy("SMALLCARDBACK", "OLD") << false;
        QTest::newRow("the lock of a dead session that kept a copy")
            << kDead + ".lock" << lockBytes(deadPid()) << false;
        QTest::newRow("the lock of a dead session without copies")
            << kDead3 + ".lock" << lockBytes(deadPid()) << false;
    }
    void discardRemovesOnlyThePrograms() {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(bool, kept);
        ScriptedDialogs dialogs;
        writeFile(inFolder(kDead + ".ADVENTURE.kvr"), keptCopy("ADVENTURE", "LOST"));
        writeFile(inFolder(name), bytes);
        recovery::keepCopies();
        dialogs.queueAnswer(MsgResult::Discard);
        QVERIFY(!recovery::offerCopies());
        QCOMPARE(dialogs.messages.size(), 1);
        QCOMPARE(dialogs.messages[0].text, kQuestion);
        QCOMPARE(recoveryFiles(), kept ? QStringList{name} : QStringList());
        if (kept)
            QCOMPARE(readFile(inFolder(name)), bytes);
    }

    // Two dead sessions kept a design of one kind: the newer is restored, the older waits for the next
    // start, whichever session's name comes first.
    void theNewerOfTwoCopiesIsRestored_data() {
        QTest::addColumn<bool>("firstIsNewer");
        QTest::newRow("the first session newer") << true;
        QTest::newRow("the second session newer") << false;
    }
    void theNewerOfTwoCopiesIsRestored() {
        QFETCH(bool, firstIsNewer);
        ScriptedDialogs dialogs;
        const QString first =
            writeFile(inFolder(kDead + ".SMALLCARDBACK.kvr"), keptCopy("SMALLCARDBACK", "FIRST"));
        const QString second =
            writeFile(inFolder(kDead2 + ".SMALLCARDBACK.kvr"), keptCopy("SMALLCARDBACK", "SECOND"));
        QVERIFY(age(first, firstIsNewer ? 60 : 3600));
        QVERIFY(age(second, firstIsNewer ? 3600 : 60));
        recovery::keepCopies();
        dialogs.queueAnswer(MsgResult::Restore);
        QVERIFY(recovery::offerCopies());
        auto* e = windows().existing<EditorWindow>(CardKind::SmallCardBack);
        QVERIFY(e);
        QCOMPARE(e->values().text(keys::cardback::Title), firstIsNewer ? "FIRST" : "SECOND");
        QCOMPARE(QFileInfo::exists(first), !firstIsNewer);
        QCOMPARE(QFileInfo::exists(second), firstIsNewer);
    }

    // A design brought back shows what it showed: a bonus card's built-in picture, a card back's picture
    // path kept while the picture is cleared away, the character card's first layout; its export is the
    // one before the crash, pixel for pixel.
    void aRestoredDesignExportsAsBefore_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<Design>("design");
        QTest::newRow("a bonus adventure card") << CardKind::Adventure << Design::BonusCard;
        QTest::newRow("a bonus playing piece") << CardKind::PlayingPiece << Design::BonusCard;
        QTest::newRow("a bonus character card") << CardKind::Character << Design::BonusCard;
        QTest::newRow("a card back cleared of its picture")
            << CardKind::SmallCardBack << Design::PictureClearedAway;
        QTest::newRow("a character named") << CardKind::Character << Design::NameTyped;
    }
    void aRestoredDesignExportsAsBefore() {
        QFETCH(CardKind, kind);
        QFETCH(Design, design);
        recovery::keepCopies();
        EditorDriver harness(kind);
        EditorWindow* e = harness.freshEditor();
        switch (design) {
        case Design::BonusCard:
            for (const bonus::BonusCard& card : bonus::cards()) {
                if (card.editor == kind && card.picture) {
                    e->fillBonusCard(card);
                    break;
                }
            }
            break;
        case Design::PictureClearedAway:
            harness.dialogs.queueFile(writePicture(harness.path("tile.bmp"), QSize(20, 20), Qt::darkRed));
            QTest::mouseClick(e->findChild<QPushButton*>("cmdPicture"), Qt::LeftButton);
            harness.clear(e, MsgResult::Yes);
            break;
        case Design::NameTyped:
            e->findChild<QLineEdit*>("txtName")->setText("ANOTHER NAME");
            break;
        }
        QTRY_COMPARE_WITH_TIMEOUT(recoveryFiles("*.kvr").size(), 1, 5000);
        QTest::qWait(1200); // the copy written again after the last change
        const QImage before = exportOf(e);
        const QByteArray copy = readFile(inFolder(recoveryFiles("*.kvr").constFirst()));
        closeAllWindows();
        harness.dialogs.clear();
        // As a program killed with that copy leaves it.
        writeFile(inFolder(kDead + "." + cardTypeName(kind) + ".kvr"), copy);
        harness.dialogs.queueAnswer(MsgResult::Restore);
        QVERIFY(recovery::offerCopies());
        QCOMPARE(harness.dialogs.messages.size(), 1); // the question alone: no picture went missing
        e = windows().existing<EditorWindow>(kind);
        QVERIFY(e);
        const QImage after = exportOf(e);
        QVERIFY2(after == before,
                 qPrintable(QStringLiteral("%1 pixels differ").arg(differingPixels(after, before))));
    }

    // When no copy can be kept, the first change of a design says so, naming the folder, once; editing
    // goes on.
    void aCopyThatCannotBeKeptIsToldOnce_data() {
        QTest::addColumn<QString>("cause");
        QTest::addColumn<QString>("reason");
        QTest::newRow("the state folder is a file") << "file"
                                                    << "Not a directory";
        QTest::newRow("the disk is full") << "full"
                                          << "No space left on device";
        QTest::newRow("the folder cannot be written") << "unwritable"
                                                      << "Permission denied";
    }
    void aCopyThatCannotBeKeptIsToldOnce() {
        QFETCH(QString, cause);
        QFETCH(QString, reason);
        const QString programFolder = m_state.filePath("kestovar-card-creator");
        const atomicfile::Operations full{&writeToFullDisk, &::fsync, &::close};
        if (cause == "file") {
            QVERIFY(QDir(programFolder).removeRecursively());
            writeFile(programFolder, "not a folder");
        } else if (cause == "full") {
            atomicfile::setOperations(&full);
        } else {
            QVERIFY(QDir().mkpath(recovery::folder()));
            QVERIFY(::chmod(QFile::encodeName(recovery::folder()).constData(), 0500) == 0);
            if (::access(QFile::encodeName(recovery::folder()).constData(), W_OK) == 0) {
                ::chmod(QFile::encodeName(recovery::folder()).constData(), 0700);
                QSKIP("the user writes to any folder");
            }
        }
        recovery::keepCopies();
        EditorDriver harness(CardKind::Adventure);
        EditorWindow* e = harness.freshEditor();
        auto* title = e->findChild<QLineEdit*>("txtTitle");
        title->setText("FIRST CHANGE");
        const bool told = QTest::qWaitFor([&] { return !harness.dialogs.messages.isEmpty(); }, 5000);
        title->setText("SECOND CHANGE");
        QTest::qWait(1200);
        atomicfile::setOperations(nullptr);
        if (cause == "file")
            QFile::remove(programFolder);
        else
            ::chmod(QFile::encodeName(recovery::folder()).constData(), 0700);

        QVERIFY(told);
        QCOMPARE(harness.dialogs.messages.size(), 1);
        const MessageRecord& message = harness.dialogs.messages.constFirst();
        QVERIFY2(message.text.contains(QDir::toNativeSeparators(recovery::folder())) &&
                     message.text.contains(reason),
                 qPrintable(message.text));
        QCOMPARE(message.title, QStringLiteral("KESTOVAR CARD CREATOR"));
        QCOMPARE(message.buttons, MsgButtons::Ok);
        QCOMPARE(message.icon, MsgIcon::Exclamation);
        QCOMPARE(message.owner, static_cast<QWidget*>(e));
        QVERIFY(e->isVisible());
        QCOMPARE(e->values().text(keys::Title), QStringLiteral("SECOND CHANGE"));
        QCOMPARE(recoveryFiles("*.kvr"), QStringList());
        QCOMPARE(QDir(recovery::folder()).entryList({".kvr-*"}, QDir::Files | QDir::Hidden), QStringList());
    }
};

QTEST_MAIN(TestRecovery)
#include "tst_recovery.moc"
