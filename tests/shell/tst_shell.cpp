// Start-up, splash, menu and the lifetimes of the windows; the shared text converters.
#include "common/testsupport.h"

#include "editors/cardback/frmsmallcardback.h"
#include "editors/face/frmadventure.h"
#include "platform/dialogs.h"
#include "shell/frmmenu.h"
#include "shell/frmsplash.h"
#include "shell/startup.h"
#include "shell/texthelpers.h"
#include "shell/windows.h"

#include <QDesktopServices>
#include <QGroupBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

// Drives the start-up through Main and the windows through the Windows accessors, with mouse
// clicks and scripted file dialogs, then checks which windows exist and which are visible. The
// windows belong to the whole process, so what one test opens is still there for the next unless
// the cleanup closes or hides it. The existing accessors only look, and may return null; the plain
// ones, such as smallCardBack(), make the window when there is none. Card files are written to a
// temporary folder, and web addresses end up in a catcher instead of a browser.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    // Has to stay a slot of this name: setUrlHandler is given it as the text "open", so a rename
    // would still compile and only fail when the test runs.
    void open(const QUrl& url) { urls.append(url); }
};

// One folder serves the whole run, so a file written by one test is still there for the later
// ones.
class TestShell : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The title differs from CARDBACK, the title of a new editor, so a test can tell a loaded card
    // from a fresh one.
    QString cardBackFile(const QString& name) {
        return writeFile(m_dir.filePath(name), "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=FROM FILE\r\n");
    }
    // The menu is hidden last because closing an editor brings it back. It is only hidden, so it
    // can outlive a test.
    static void resetWindows() {
        closeAllWindows();
        if (frmMenu* m = Windows::existingMenu())
            m->hide();
    }

private slots:
    // Qt Test runs this after every test function and every data row, also after a failed one.
    void cleanup() { resetWindows(); }

    void textConverters_data() {
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("breaks");
        QTest::newRow("one") << QString("A|B") << QString("A\r\nB");
        // Bars in a row are not merged: each gives its own line break, so the empty line survives
        // both ways.
        QTest::newRow("two in a row") << QString("A||B") << QString("A\r\n\r\nB");
        QTest::newRow("empty") << QString("") << QString("");
        QTest::newRow("edges") << QString("|A|") << QString("\r\nA\r\n");
    }
    void textConverters() {
        QFETCH(QString, bars);
        QFETCH(QString, breaks);
        QCOMPARE(BarsToLineBreaks(bars), breaks);
        QCOMPARE(LineBreaksToBars(breaks), bars);
    }
    // Only the pair "\r\n" becomes a bar; a single "\n" or "\r" is passed through.
    void loneLineEndsStay() {
        QCOMPARE(LineBreaksToBars("A\nB\rC"), QString("A\nB\rC"));
        // A "|" typed by the user comes back as a line break.
        QCOMPARE(BarsToLineBreaks(LineBreaksToBars("A|B")), QString("A\r\nB"));
    }

    void emptyCommandLineShowsTheSplashThenTheMenu() {
        QVERIFY(Main(QString()));
        frmSplash* splash = Windows::existingSplash();
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->size(), QSize(350, 211));
        // The menu is made while the splash is still up, but stays hidden until the splash has
        // gone.
        QVERIFY(Windows::existingMenu());
        QVERIFY(!Windows::existingMenu()->isVisible());
        QCOMPARE(splash->Timer1->interval(), 9000);
        QVERIFY(splash->Timer1->isActive());
        // Let the timer fire sooner than its 9 seconds.
        splash->Timer1->start(20);
        // Waits with the event loop running, which the timer needs. The default limit is five
        // seconds, so the full 9000 ms would not fit.
        QTRY_VERIFY(!Windows::existingSplash());
        QVERIFY(Windows::existingMenu()->isVisible());
    }

    void clickingTheSplashClosesItOnce() {
        QVERIFY(Main(QString()));
        frmSplash* splash = Windows::existingSplash();
        QTest::mouseClick(splash->lblLabel[1], Qt::LeftButton);
        // No event loop runs between the click and the check, so a pending deletion is delivered
        // by hand. The splash pointer must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!Windows::existingSplash());
        QVERIFY(Windows::existingMenu()->isVisible());
    }

    void commandLines_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("editorShown");
        QTest::newRow("kvr") << QString("card.kvr") << true << true;
        QTest::newRow("KVR") << QString("card.KVR") << true << true;
        QTest::newRow("Kvr") << QString("card.Kvr") << true << true;
        // The file inside the quotes exists, yet Main returns false and opens no editor.
        QTest::newRow("in quotes") << QString("\"card.kvr\"") << false << false;
        QTest::newRow("other") << QString("card.txt") << false << false;
    }
    void commandLines() {
        QFETCH(QString, suffix);
        QFETCH(bool, runs);
        QFETCH(bool, editorShown);
        const QString dir = m_dir.path() + "/with blanks";
        for (const char* name : {"card.kvr", "card.KVR", "card.Kvr"})
            cardBackFile(QString("with blanks/") + name);
        // The opening quote moves in front of the folder: "card.kvr" in quotes becomes the quoted
        // full path, with mid(1) dropping the suffix's own first quote and keeping the last.
        const QString commandLine = suffix.startsWith('"') ? "\"" + dir + "/" + suffix.mid(1) : dir + "/" + suffix;
        QCOMPARE(Main(commandLine), runs);
        QVERIFY(!Windows::existingSplash());
        QCOMPARE(bool(Windows::existing(CardKind::SmallCardBack)), editorShown);
        if (!editorShown) {
            // The menu may be missing or left hidden by an earlier test; both are right for a
            // refused command line.
            QVERIFY(!Windows::existingMenu() || !Windows::existingMenu()->isVisible());
            return;
        }
        frmSmallCardBack* w = Windows::smallCardBack();
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtTitle->text(), QString("FROM FILE"));
        QVERIFY(!Windows::existingMenu()->isVisible());
        closeWindow(w);
        QVERIFY(Windows::existingMenu()->isVisible());
    }

    void aLeadingBlankOpensTheSameFile() {
        QVERIFY(Main(" " + cardBackFile("blank.kvr")));
        QCOMPARE(Windows::smallCardBack()->txtTitle->text(), QString("FROM FILE"));
    }

    void argumentsAreJoinedByBlanks() {
        // A path split at its blank is put together again, and the program's name is left out.
        QCOMPARE(commandLineFrom({"prog", "C:\\My", "Cards\\a.kvr"}), QString("C:\\My Cards\\a.kvr"));
        QCOMPARE(commandLineFrom({"prog"}), QString());
    }

    void aCommandLineFileOfNoKnownKindShowsTheMenu() {
        QVERIFY(Main(m_dir.filePath("no-such-file.kvr")));
        QVERIFY(Windows::existingMenu()->isVisible());
        writeFile(m_dir.filePath("character.kvr"), "[CARDPROPERTIES]\r\nCARDTYPE=CHARACTER\r\n");
        // Hides the menu shown by the first half, or the last check would pass without Main doing
        // anything.
        resetWindows();
        QVERIFY(Main(m_dir.filePath("character.kvr")));
        QVERIFY(Windows::existingMenu()->isVisible());
    }

    void menuLayout() {
        frmMenu* m = Windows::menu();
        QCOMPARE(m->windowTitle(), QString("KESTOVAR CARD CREATOR [MENU]"));
        QCOMPARE(m->size(), QSize(504, 372));
        const QList<QGroupBox*> frames = m->findChildren<QGroupBox*>();
        QCOMPARE(frames.size(), 10);
        QStringList captions;
        for (QGroupBox* f : frames) {
            QCOMPARE(f->size(), QSize(241, 69));
            // Two columns of five rows hold the ten frames: 8 + 241 = 249 leaves 7 dots before the
            // column at 256, and rows 72 apart leave 3 below a height of 69.
            QVERIFY(f->x() == 8 || f->x() == 256);
            QVERIFY(QList<int>({8, 80, 152, 224, 296}).contains(f->y()));
            captions << f->title();
        }
        for (const char* c : {"[ADVENTURE]", "[CHARACTER]", "[ALTERNATE ENDING]", "[PLAYING PIECE]", "[COUNTERS]",
                              "[SMALL CARD BACK]", "[LARGE CARD BACK]", "[THE KESTOVAR QUEST]", "[QUILLORA ONLINE]",
                              "[OPEN CARD FILE]"})
            QVERIFY2(captions.contains(c), c);
        QCOMPARE(m->lblAdventure->caption(), QString("CREATE NEW ADVENTURE, SPELL, PURCHASE, OR OTHER SMALL CUSTOM CARDS"));
        QCOMPARE(m->imgOpen->size(), QSize(48, 48));
        QVERIFY(m->imgOpen->hasPicture());
    }

    void editorLifecycleFromTheMenu() {
        frmMenu* m = Windows::menu();
        m->show();
        QTest::mouseClick(m->imgSmallCardBack, Qt::LeftButton);
        frmSmallCardBack* w = Windows::smallCardBack();
        QVERIFY(w->isVisible());
        QVERIFY(!m->isVisible());
        // This edit must be gone at the end: closing destroys the editor, and the next click makes
        // one with the default title.
        w->txtTitle->setText("CHANGED");
        closeWindow(w);
        QVERIFY(m->isVisible());
        QVERIFY(!Windows::existing(CardKind::SmallCardBack));
        QTest::mouseClick(m->imgSmallCardBack, Qt::LeftButton);
        QCOMPARE(Windows::smallCardBack()->txtTitle->text(), QString("CARDBACK"));
    }

    void adventureEntryOpensItsEditor() {
        frmMenu* m = Windows::menu();
        m->show();
        QTest::mouseClick(m->imgAdventure, Qt::LeftButton);
        QVERIFY(Windows::adventure()->isVisible());
        QVERIFY(!m->isVisible());
        closeWindow(Windows::adventure());
        QVERIFY(m->isVisible());
    }

    void entriesWithoutAnEditorDoNothing() {
        frmMenu* m = Windows::menu();
        m->show();
        for (ImageControl* img : {m->imgCharacter, m->imgAlternateEnding, m->imgPlayingPiece, m->imgCounters,
                                  m->imgLargeCardBack, m->imgGame})
            QTest::mouseClick(img, Qt::LeftButton);
        // An entry that opens an editor hides the menu, so a visible menu shows that none did. An
        // entry that gains an editor has to leave this list.
        QVERIFY(m->isVisible());
    }

    void openEntry() {
        ScriptedDialogs d;
        frmMenu* m = Windows::menu();
        m->show();
        QTest::mouseClick(m->imgOpen, Qt::LeftButton);  // cancelled
        QVERIFY(m->isVisible());
        QCOMPARE(d.fileDialogs.size(), 1);
        QCOMPARE(d.fileDialogs[0].title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
        QCOMPARE(d.fileDialogs[0].filterDescription, QString("Kestovar Card (*.kvr)"));
        QCOMPARE(d.fileDialogs[0].filterPattern, QString("*.kvr"));
        QVERIFY(!d.fileDialogs[0].save);
        QCOMPARE(d.fileDialogs[0].owner, m);

        writeFile(m_dir.filePath("unknown.kvr"), "[CARDPROPERTIES]\r\nCARDTYPE=SOMETHING\r\n");
        // Each queued file answers one dialog. A card of unknown type is dropped without a message
        // and the menu stays.
        d.queueFile(m_dir.filePath("unknown.kvr"));
        QTest::mouseClick(m->imgOpen, Qt::LeftButton);
        QVERIFY(m->isVisible());
        QVERIFY(d.messages.isEmpty());

        d.queueFile(cardBackFile("menu.kvr"));
        QTest::mouseClick(m->imgOpen, Qt::LeftButton);
        QVERIFY(!m->isVisible());
        QCOMPARE(Windows::smallCardBack()->txtTitle->text(), QString("FROM FILE"));
    }

    void webEntryOpensTheAddress() {
        UrlCatcher catcher;
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QTest::mouseClick(Windows::menu()->imgOnlineHelp, Qt::LeftButton);
        // Done before the checks, since a failing QCOMPARE leaves the function at once and the
        // handlers would stay set.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls[0].toString(), frmMenu::webAddress());
    }

    void closingTheMenuClosesEverything() {
        frmMenu* m = Windows::menu();
        // Shown directly and not by a menu click, which would hide the menu, so that both windows
        // are open when the menu closes.
        Windows::smallCardBack()->showEditor();
        m->show();
        m->close();
        QVERIFY(!Windows::smallCardBack()->isVisible());
    }
};

QTEST_MAIN(TestShell)
#include "tst_shell.moc"
