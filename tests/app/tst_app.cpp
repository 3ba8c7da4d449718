// Start-up, splash, menu, the window registry and the lifetimes of the windows.
#include "common/editorharness.h"
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "app/opencardfile.h"
#include "app/startup.h"
#include "app/windows.h"
#include "core/cardfile/cardfile.h"
#include "core/platform/ini/profile.h"
#include "editors/cardback/frmsmallcardback.h"
#include "editors/face/frmadventure.h"
#include "game/frmgame.h"
#include "shell/frmmenu.h"
#include "shell/frmsplash.h"

#include <QAccessible>
#include <QDesktopServices>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kvr;
using namespace testsupport;

// Receives the addresses handed to QDesktopServices while it is registered as their handler, so a
// test can read them without a browser starting. The handler is called by its name, so `open` must
// remain a slot that takes one QUrl.
class UrlCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls.append(url); }
};

// The tests share the registry behind windows() and one temporary folder. cleanup() takes the
// windows down after each of them, but the files stay, so a test uses file names of its own or
// writes the content again before reading it.
class TestApp : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

    // The title "FROM FILE" differs from the "CARDBACK" a new editor starts with, so finding it in
    // the editor proves that the file was read.
    QString cardBackFile(const QString& name) {
        return writeFile(m_dir.filePath(name),
                         "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=FROM FILE\r\n");
    }
    // Whether the menu is up (it may not have been created: a card file on the command line leaves it to be
    // created when the editor closes).
    static bool menuVisible() {
        // Asks existing() because window() would create the menu as a side effect of the question.
        // A menu that was not created counts as not visible.
        const frmMenu* m = windows().existing<frmMenu>(WindowId::Menu);
        return m && m->isVisible();
    }
    // An X server of the test's own (Xvfb), started when first needed and ended with the test.
    QProcess m_xServer;
    // The value for DISPLAY, set by startXServer(): when the server prints "3" and a newline, this
    // becomes ":3".
    QString m_xDisplay;
    // Gives true only when the server is running and its whole display number was read. A server
    // that still runs is used again, so the rows with a display share one.
    bool startXServer() {
        if (m_xServer.state() == QProcess::Running)
            return true;
        const QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            return false;
        // It names its display on standard output once it takes connections.
        m_xServer.start(xvfb, {"-displayfd", "1", "-nolisten", "tcp", "-screen", "0", "800x600x24"});
        QString number;
        // The number may arrive in pieces, so reading goes on up to the newline.
        // waitForReadyRead() gives false after 20 seconds or when the process ends; the loop then
        // stops without a newline and the return value below is false.
        while (!number.contains('\n') && m_xServer.waitForReadyRead(20000))
            number += QString::fromLatin1(m_xServer.readAllStandardOutput());
        m_xDisplay = ":" + number.trimmed();
        return m_xServer.state() == QProcess::Running && number.contains('\n');
    }

    // The menu is hidden last because closing an editor or the splash brings it up. existing()
    // avoids creating a menu only to hide it.
    static void resetWindows() {
        closeAllWindows();
        if (frmMenu* m = windows().existing<frmMenu>(WindowId::Menu))
            m->hide();
    }

private slots:
    // QtTest calls this after each test function and after each data row, also when a check failed
    // and returned early, so the next one starts without windows.
    void cleanup() { resetWindows(); }
    void cleanupTestCase() {
        // Without a server started by some row, both calls have nothing to do. Otherwise the
        // server is asked to end and gets five seconds before the QProcess is destroyed.
        m_xServer.terminate();
        m_xServer.waitForFinished(5000);
    }

    // Follows the start in the order the events come: the splash alone, then the splash with a
    // hidden menu, then the menu alone. The menu's existence and its visibility are checked apart,
    // since for a while it exists without being shown.
    void emptyCommandLineShowsTheSplashThenTheMenu() {
        QVERIFY(Main(QString()));
        frmSplash* splash = windows().existing<frmSplash>(WindowId::Splash);
        QVERIFY(splash && splash->isVisible());
        QCOMPARE(splash->size(), QSize(350, 211));
        QVERIFY(!menuVisible());
        // Once the splash is on the screen, the menu is made, hidden, to be ready when the splash goes.
        QVERIFY(QTest::qWaitForWindowExposed(splash));
        // The menu is made from the event loop some time after the splash is exposed, so this
        // check runs events and repeats until it holds or its time limit is reached.
        QTRY_VERIFY(windows().existing<frmMenu>(WindowId::Menu));
        QVERIFY(!menuVisible());
        QVERIFY(splash->isVisible());
        // The delay of 9000 ms has to be checked before start(20) below, which restarts the timer
        // and also replaces its interval by 20 ms.
        QCOMPARE(splash->Timer1->interval(), 9000);
        QVERIFY(splash->Timer1->isActive());
        // Let the timer fire sooner than its 9 seconds.
        splash->Timer1->start(20);
        QTRY_VERIFY(!windows().existing<frmSplash>(WindowId::Splash));
        QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isVisible());
    }

    void clickingTheSplashClosesItOnce() {
        QVERIFY(Main(QString()));
        frmSplash* splash = windows().existing<frmSplash>(WindowId::Splash);
        QTest::mouseClick(splash->lblLabel[1], Qt::LeftButton);
        // A deletion asked for with deleteLater() normally waits for the event loop. Sending these
        // events destroys the splash at once, so the registry can be checked on the next line;
        // `splash` must not be used after this.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!windows().existing<frmSplash>(WindowId::Splash));
        QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isVisible());
    }

    // Keys and modifiers are stored as int and turned back into Qt's types in the test. The Enter
    // key of the keypad has a key code of its own, Key_Enter with KeypadModifier, so it needs a
    // row beside Return.
    void splashKeys_data() {
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("closes");
        QTest::newRow("Escape") << int(Qt::Key_Escape) << int(Qt::NoModifier) << true;
        QTest::newRow("Return") << int(Qt::Key_Return) << int(Qt::NoModifier) << true;
        QTest::newRow("keypad Enter") << int(Qt::Key_Enter) << int(Qt::KeypadModifier) << true;
        QTest::newRow("Space") << int(Qt::Key_Space) << int(Qt::NoModifier) << true;
        QTest::newRow("a letter") << int(Qt::Key_A) << int(Qt::NoModifier) << false;
        QTest::newRow("Tab") << int(Qt::Key_Tab) << int(Qt::NoModifier) << false;
    }
    // Escape, Return and Space close the splash as a click does: the menu shows, once; other keys leave it.
    void splashKeys() {
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, closes);
        QVERIFY(Main(QString()));
        // A QPointer turns null when the splash is destroyed, so it can be read after the key
        // whether or not the splash survived. A plain pointer would dangle in the rows that close
        // it.
        QPointer<frmSplash> splash = windows().existing<frmSplash>(WindowId::Splash);
        QVERIFY(splash);
        // The key below goes to the window and not to a chosen label, so the window passes it on
        // as it would a typed key. For that it must be active first.
        QVERIFY(QTest::qWaitForWindowActive(splash));
        QTest::keyClick(splash->windowHandle(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // For Escape `closes` is true: the splash must be gone and the menu up. For Tab it is
        // false, and both must be the other way round.
        QCOMPARE(!splash, closes);
        QCOMPARE(menuVisible(), closes);
        // After a key that closes nothing, the running timer shows that the splash will still go
        // by itself.
        if (closes)
            QVERIFY(!windows().existing<frmSplash>(WindowId::Splash));
        else
            QVERIFY(splash->Timer1->isActive());
    }

    // `runs` is what Main() must return and `editorShown` whether a card back editor must exist
    // afterwards. The first rows cover the letter case of the ending; the quoted name ends in
    // `vr"` and so does not end in "kvr".
    void commandLines_data() {
        QTest::addColumn<QString>("suffix");
        QTest::addColumn<bool>("runs");
        QTest::addColumn<bool>("editorShown");
        QTest::newRow("kvr") << QString("card.kvr") << true << true;
        QTest::newRow("KVR") << QString("card.KVR") << true << true;
        QTest::newRow("Kvr") << QString("card.Kvr") << true << true;
        QTest::newRow("in quotes") << QString("\"card.kvr\"") << false << false;
        QTest::newRow("other") << QString("card.txt") << false << false;
    }
    void commandLines() {
        QFETCH(QString, suffix);
        QFETCH(bool, runs);
        QFETCH(bool, editorShown);
        // The blank in the folder's name shows that the command line is taken as one path and not
        // split into words.
        const QString dir = m_dir.path() + "/with blanks";
        // On a file system that tells letter case apart these are three files, so each spelling
        // must exist for its row to open it.
        for (const char* name : {"card.kvr", "card.KVR", "card.Kvr"})
            cardBackFile(QString("with blanks/") + name);
        // For the quoted row the opening quote has to stand before the folder: `"card.kvr"`
        // becomes `"<folder>/with blanks/card.kvr"`. mid(1) removes the quote that would otherwise
        // remain in the middle of the path.
        const QString commandLine =
            suffix.startsWith('"') ? "\"" + dir + "/" + suffix.mid(1) : dir + "/" + suffix;
        QCOMPARE(Main(commandLine), runs);
        // Neither a card that opens nor a name that is turned away may bring up the splash; that
        // belongs to the empty command line.
        QVERIFY(!windows().existing<frmSplash>(WindowId::Splash));
        QCOMPARE(bool(windows().existing(CardKind::SmallCardBack)), editorShown);
        // Main() returned false for these rows, so the program would end now and must not have put
        // up a menu.
        if (!editorShown) {
            QVERIFY(!menuVisible());
            return;
        }
        frmSmallCardBack* w = windows().window<frmSmallCardBack>(CardKind::SmallCardBack);
        QVERIFY(w->isVisible());
        QCOMPARE(w->txtTitle->text(), QString("FROM FILE"));
        QVERIFY(!menuVisible());
        // The menu stayed away as long as the editor was open. Closing the editor has to bring it
        // up, or the program would be left without a window.
        closeWindow(w);
        QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isVisible());
    }

    // A file whose name does not end in "kvr" opens when it begins like a card file (as a desktop that knows
    // card files by their content passes a renamed one); anything else still ends the program, and only
    // regular files are read.
    void aRenamedCardFileOpens_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // "/" for a folder, "|" for a pipe
        QTest::addColumn<bool>("opens");
        const QByteArray card = "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=FROM FILE\r\n";
        QTest::newRow("renamed") << "renamed_back.txt" << card << true;
        QTest::newRow("no extension, a blank") << "renamed back" << card << true;
        // EF BB BF is the byte order mark of UTF-8. With it in front, the section's header must
        // still count as the beginning of the file.
        QTest::newRow("utf-8") << "utf8 back"
                               << "\xEF\xBB\xBF" + card << true;
        QTest::newRow("letter case") << "lower.txt"
                                     << QByteArray("[cardProperties]\r\ncardtype=SMALLCARDBACK\r\n"
                                                   "CARDTITLE=FROM FILE\r\n")
                                     << true;
        // The CARDTYPE line alone does not make a card: here the section header above it is
        // absent.
        QTest::newRow("text") << "notes.txt" << QByteArray("CARDTYPE=SMALLCARDBACK\r\n") << false;
        // The whole card follows, but its section is not the first one, so the file does not begin
        // like a card.
        QTest::newRow("another section first") << "other.ini"
                                               << "[FONTPROPERTIES]\r\n" + card << false;
        QTest::newRow("unknown CARDTYPE")
            << "poster.txt" << QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=POSTER\r\n") << false;
        // The title alone is CardHeadSize bytes long and the header stands before it, so the
        // CARDTYPE line begins past the first CardHeadSize bytes of the file.
        QTest::newRow("CARDTYPE past the head")
            << "late.txt"
            << "[CARDPROPERTIES]\r\nCARDTITLE=" + QByteArray(int(CardHeadSize), 'x') +
                   "\r\nCARDTYPE=SMALLCARDBACK\r\n"
            << false;
        QTest::newRow("folder") << "folder.d" << QByteArray("/") << false;
        QTest::newRow("pipe") << "pipe" << QByteArray("|") << false;
    }
    void aRenamedCardFileOpens() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, opens);
        ScriptedDialogs d;
        const QString file = m_dir.filePath(name);
        if (content == "/")
            QVERIFY(QDir().mkpath(file));
        else if (content == "|")
            QCOMPARE(::mkfifo(QFile::encodeName(file).constData(), 0600), 0); // never opened: nothing writes
        else
            writeFile(file, content);
        // Opening a pipe that nobody writes to would block, so for the "pipe" row a Main() that
        // tried to read it would hang here and not come back to a failed check.
        QCOMPARE(Main(file), opens);
        QCOMPARE(bool(windows().existing(CardKind::SmallCardBack)), opens);
        QVERIFY(!menuVisible());
        // These names do not end in "kvr", and those that are refused are refused without a word.
        // The ".kvr" files of aFileThatOpensNothingSaysWhy() get a message instead.
        QVERIFY(d.messages.isEmpty());
        if (opens)
            QCOMPARE(windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->txtTitle->text(),
                     QString("FROM FILE"));
    }

    // The blank in front must not become part of the file's name, or the file would not be found.
    void aLeadingBlankOpensTheSameFile() {
        QVERIFY(Main(" " + cardBackFile("blank.kvr")));
        QCOMPARE(windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->txtTitle->text(),
                 QString("FROM FILE"));
    }

    // The first argument is the program's name and is left out, so "prog" alone gives an empty
    // line. A path that was split at its blank comes back whole: "C:\My" and "Cards\a.kvr" become
    // "C:\My Cards\a.kvr".
    void argumentsAreJoinedByBlanks() {
        QCOMPARE(commandLineFrom({"prog", "C:\\My", "Cards\\a.kvr"}), QString("C:\\My Cards\\a.kvr"));
        QCOMPARE(commandLineFrom({"prog"}), QString());
    }

    // What the arguments ask for, before anything needs a display. A mode named anywhere makes them options;
    // else a card file (the line ending in "kvr", or a file that is a card by its content) keeps them one
    // path; else a line beginning with "-" is options; anything else ends the program.
    void commands_data() {
        QTest::addColumn<QStringList>("arguments"); // "@" stands for the test's folder
        QTest::addColumn<int>("command");
        const int window = int(Command::Window), print = int(Command::Print), end = int(Command::End);
        QTest::newRow("--version") << QStringList{"--version"} << int(Command::Version);
        QTest::newRow("--help") << QStringList{"--help"} << int(Command::Help);
        // The version wins although "--help" stands before it on the line, so the order of the two
        // does not matter here.
        QTest::newRow("both, the version first")
            << QStringList{"--help", "--version"} << int(Command::Version);
        QTest::newRow("help with a mode") << QStringList{"--export", "c.kvr", "--help"} << int(Command::Help);
        // One unknown option takes the whole line to Print, the help included. Lines there that
        // cannot be understood end with the usage and status 2, as theProgramsCommandLines()
        // checks for "--dpi=300" and "-x".
        QTest::newRow("help with an unknown option") << QStringList{"--help", "--frob"} << print;
        QTest::newRow("empty") << QStringList{} << window;
        // Options are compared exactly: capitals, or a blank at the end as in the next row, make
        // another word, which is then an unknown option.
        QTest::newRow("upper case") << QStringList{"--VERSION"} << print;
        QTest::newRow("blank after") << QStringList{"--help "} << print;
        // Joined, the line reads "--help card.kvr". It ends in "kvr" and names no mode, so it is
        // taken as the path of one card file.
        QTest::newRow("with a file") << QStringList{"--help", "card.kvr"} << window;
        QTest::newRow("a card file") << QStringList{"--version.kvr"} << window;
        QTest::newRow("a card file named like an option") << QStringList{"--x.kvr"} << window;
        QTest::newRow("a mode after an option")
            << QStringList{"--cut-lines", "--export", "c.kvr", "o.bmp"} << print;
        QTest::newRow("a mode last") << QStringList{"o.bmp", "--dpi=300", "--export=c.kvr"} << print;
        // This line ends in "kvr" too, but "--sheet" is a mode, and a mode is looked for before
        // the ending.
        QTest::newRow("a mode and a line ending in kvr") << QStringList{"--sheet", "s.pdf", "c.kvr"} << print;
        QTest::newRow("a mode after --") << QStringList{"--", "--export"} << print;
        QTest::newRow("an option alone") << QStringList{"--dpi=300"} << print;
        QTest::newRow("a single dash") << QStringList{"-x"} << print;
        // The name does not end in "kvr" and there is no file whose content could show it to be a
        // card.
        QTest::newRow("a missing file") << QStringList{"@/none.txt"} << end;
        QTest::newRow("a renamed card") << QStringList{"@/renamed.txt"} << window;
        // The two arguments are joined to "renamed card", the second of the files that commands()
        // writes.
        QTest::newRow("a renamed card in two words") << QStringList{"@/renamed", "card"} << window;
        // The quotes belong to the argument here, so the line neither ends in "kvr" nor names an
        // existing file.
        QTest::newRow("in quotes") << QStringList{"\"@/card.kvr\""} << end;
        const int deck = int(Command::Deck);
        QTest::newRow("the deck window") << QStringList{"--deck"} << deck;
        QTest::newRow("the deck window with a deck") << QStringList{"--deck", "d.kvrdeck"} << deck;
        QTest::newRow("the deck window, = form") << QStringList{"--deck=d.kvrdeck"} << deck;
        QTest::newRow("the deck window of a line ending in kvr") << QStringList{"--deck", "c.kvr"} << deck;
        QTest::newRow("the deck window with the help")
            << QStringList{"--deck", "--help"} << int(Command::Help);
        // After "--" the word "--deck" no longer chooses the deck window. The line still begins
        // with "-", so it is read as options and goes to Print.
        QTest::newRow("the deck window after --") << QStringList{"--", "--deck"} << print;
        // The test writes no deck file, so the ending of the name decides by itself, in small
        // letters as in capitals. With a second argument, as in the last row, the line no longer
        // ends that way.
        QTest::newRow("a deck file, as a desktop opens it") << QStringList{"@/game.kvrdeck"} << deck;
        QTest::newRow("a deck file in capitals") << QStringList{"@/GAME.KVRDECK"} << deck;
        QTest::newRow("a deck file and more") << QStringList{"@/game.kvrdeck", "x"} << end;
    }
    void commands() {
        QFETCH(QStringList, arguments);
        QFETCH(int, command);
        // These two files are needed only by the rows about renamed cards; they are written again
        // for each row with the same content.
        cardBackFile("renamed.txt");
        cardBackFile("renamed card");
        // Puts the real folder in place of "@" inside each argument, so "@/none.txt" becomes an
        // absolute path.
        arguments.replaceInStrings("@", m_dir.path());
        QCOMPARE(int(commandOf(arguments)), command);
    }
    // The deck file the deck window is to open, as the command line names it (none: an empty deck).
    void deckFileOfTheCommandLine_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("none") << QStringList{"--deck"} << QStringList{};
        QTest::newRow("after the option") << QStringList{"--deck", "d.kvrdeck"} << QStringList{"d.kvrdeck"};
        QTest::newRow("before the option")
            << QStringList{"my deck.kvrdeck", "--deck"} << QStringList{"my deck.kvrdeck"};
        QTest::newRow("= form") << QStringList{"--deck=d.kvrdeck"} << QStringList{"d.kvrdeck"};
        // "--" ends the options, so the next word is a file's name even though it begins with "-".
        QTest::newRow("a name like an option")
            << QStringList{"--deck", "--", "-d.kvrdeck"} << QStringList{"-d.kvrdeck"};
        // No option is given at all: the ending of the name has to lead to deck mode, and the
        // blank in the name must not split it.
        QTest::newRow("a deck file alone")
            << QStringList{"/decks/my deck.kvrdeck"} << QStringList{"/decks/my deck.kvrdeck"};
    }
    void deckFileOfTheCommandLine() {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, files);
        // commandOf() and parsePrintOptions() are each given the line. Both must find the deck
        // window, since the first picks what to run and the second supplies the file it opens.
        QCOMPARE(int(commandOf(arguments)), int(Command::Deck));
        const PrintOptions o = parsePrintOptions(arguments);
        QCOMPARE(o.problem, QString());
        QCOMPARE(o.mode, PrintMode::Deck);
        QCOMPARE(o.files, files);
    }

    // The program itself, on a table of command lines, without a display (none named, the toolkit left to
    // choose its platform, so that connecting to one fails) and with one (an X server of the test's own):
    // the exit status, the files written and nothing else, the usage on standard error when the arguments
    // are not understood. A command line that opens a window is run without a display only, where it fails
    // for want of one: that it tries shows that it opens a window; every other one ends by itself.
    void theProgramsCommandLines_data() {
        QTest::addColumn<bool>("display");
        QTest::addColumn<QStringList>("arguments"); // "@" stands for the run's folder, holding card.kvr
        QTest::addColumn<int>("status");            // -1: wants a window
        QTest::addColumn<QStringList>("written");   // files the run adds to its folder
        QTest::addColumn<QString>("output");        // the start of standard output ("Usage:" on standard
                                                    // error for status 2)
        const QStringList none;
        const QStringList bmp{"out.bmp"}, png{"out.png"}, pdf{"sheet.pdf"};
        for (const bool display : {false, true}) {
            const char* where = display ? "display" : "no display";
            // Adds one row for the current `display`, with a name such as "no display, help".
            // `output` may be left out where a row expects nothing in particular.
            auto row = [&](const char* name, const QStringList& arguments, int status,
                           const QStringList& written, const QString& output = QString()) {
                // With a display, a line of status -1 would open its window and wait until the
                // time limit below, so it gets one row. Lines of status 0 or 2 get two, one
                // without and one with a display.
                if (status >= 0 || !display)
                    QTest::addRow("%s, %s", where, name)
                        << display << arguments << status << written << output;
            };
            // The export has to succeed wherever its options stand: before the mode, between the
            // files or after them, with a value as the next word or behind "=".
            row("option first", {"--cut-lines", "--export", "@/card.kvr", "@/out.bmp"}, 0, bmp);
            row("options among the files", {"--export", "@/card.kvr", "--dpi", "300", "@/out.png"}, 0, png);
            row("= forms", {"--dpi=300", "--export=@/card.kvr", "@/out.png"}, 0, png);
            row("output before the mode", {"@/out.png", "--export", "@/card.kvr"}, 0, png);
            row("sheet, = forms", {"--sheet=@/sheet.pdf", "--duplex", "@/card.kvr", "--paper=letter"}, 0,
                pdf);
            row("sheet last", {"--paper", "letter", "@/card.kvr", "--sheet", "@/sheet.pdf"}, 0, pdf);
            row("a card named like an option after --", {"--sheet", "@/sheet.pdf", "--", "@/card.kvr"}, 0,
                pdf);
            row("an option without a mode", {"--dpi=300"}, 2, none, "Usage:");
            row("an unknown option", {"--mirror"}, 2, none, "Usage:");
            // The export is complete but for the unknown option, and still out.bmp must not
            // appear: the line is judged as a whole before anything is written.
            row("an unknown option with a mode", {"--mirror", "--export", "@/card.kvr", "@/out.bmp"}, 2, none,
                "Usage:");
            row("a single dash", {"-x"}, 2, none, "Usage:");
            row("no output", {"--export", "@/card.kvr"}, 2, none, "Usage:");
            row("no value", {"--export", "@/card.kvr", "@/out.png", "--dpi"}, 2, none, "Usage:");
            // "--cut-lines" is on by being named and takes no value, unlike "--dpi", so "=1" is an
            // error.
            row("a value for a switch", {"--cut-lines=1", "--export", "@/card.kvr", "@/out.bmp"}, 2, none,
                "Usage:");
            // The same option is accepted with "--export" in the first row; a sheet refuses it
            // instead of ignoring it.
            row("an export option on a sheet", {"--cut-lines", "--sheet", "@/sheet.pdf", "@/card.kvr"}, 2,
                none, "Usage:");
            row("two modes", {"--export", "@/card.kvr", "@/out.bmp", "--sheet", "@/sheet.pdf"}, 2, none,
                "Usage:");
            row("help", {"--help"}, 0, none, "Usage: kestovar-card-creator");
            // Only the beginning of the version is compared, so this row holds for each 1.x.
            // optionTexts() checks the exact number.
            row("version", {"--version"}, 0, none, "kestovar-card-creator 1.");
            // notes.txt exists but is no card. The program ends with status 0, writes nothing and
            // leaves standard error empty.
            row("another file", {"@/notes.txt"}, 0, none);
            row("a quoted card file", {"\"@/card.kvr\""}, 0, none);
            row("a card file", {"@/card.kvr"}, -1, none);
            row("a renamed card file", {"@/renamed_back.txt"}, -1, none);
            // The folder holds no file of this name. The ending "kvr" is enough to make the
            // program want a window.
            row("a card file named like an option", {"--x.kvr"}, -1, none);
            row("the deck window", {"--deck"}, -1, none);
            row("the deck window with a deck", {"--deck=@/d.kvrdeck"}, -1, none);
            row("a deck file alone", {"@/d.kvrdeck"}, -1, none);
            // One deck window opens one deck, so a second file makes the line an error.
            row("the deck window with two decks", {"--deck", "@/a.kvrdeck", "@/b.kvrdeck"}, 2, none,
                "Usage:");
        }
    }
    // Runs the built program in a new folder with an environment the row controls, then compares
    // the exit status, what was printed and which files were added.
    void theProgramsCommandLines() {
        QFETCH(bool, display);
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QStringList, written);
        QFETCH(QString, output);
        QTemporaryDir dir;
        const QByteArray card = "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=X\r\n";
        writeFile(dir.filePath("card.kvr"), card);
        writeFile(dir.filePath("renamed_back.txt"), card);
        writeFile(dir.filePath("notes.txt"), "Some notes.\n");
        // Taken before the run, so that the input files can be subtracted from what the folder
        // holds afterwards.
        const QStringList before = QDir(dir.path()).entryList(QDir::Files);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // These would let the surrounding session into the test: a row without a display could
        // find the desktop's own screen, or a platform plugin that needs none.
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
            env.remove(name);
        if (display) {
            // Only the rows with a display depend on Xvfb. Where it cannot be started they are
            // skipped, and the others still run.
            if (!startXServer())
                QSKIP("No X server of the test's own (Xvfb, in scripts/packages.txt) could be started.");
            env.insert("DISPLAY", m_xDisplay);
            env.insert("QT_QPA_PLATFORM", "xcb");
        }
        QProcess p;
        p.setProcessEnvironment(env);
        // Relative names such as "--x.kvr" are looked up in this folder, and a file written by a
        // relative name would be noticed here too.
        p.setWorkingDirectory(dir.path());
        // The program is expected beside the test's own binary. replaceInStrings() also reaches an
        // "@" inside a word, so "--export=@/card.kvr" gets its folder as well.
        p.start(QCoreApplication::applicationDirPath() + "/kestovar-card-creator",
                arguments.replaceInStrings("@", dir.path()));
        // Fails when the program could not be started, and also when it opened a window and waits
        // for a user, since it is then still running after 60 seconds.
        QVERIFY(p.waitForFinished(60000));
        const QString out = QString::fromLocal8Bit(p.readAllStandardOutput());
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        if (status < 0) {
            // Qt aborts when it cannot set up its platform, which counts as a crash, so both that
            // and an ordinary exit with an error are accepted. The next check makes sure that the
            // missing display was the reason.
            QVERIFY2(p.exitStatus() == QProcess::CrashExit || p.exitCode() != 0, qPrintable(errors));
            QVERIFY2(errors.contains("display"), qPrintable(errors));
        } else {
            QCOMPARE(p.exitStatus(), QProcess::NormalExit);
            QCOMPARE(p.exitCode(), status);
            // The usage may come after a line about the mistake, so for status 2 it only has to
            // occur on standard error. The help and the version must begin standard output.
            QVERIFY2(status == 2 ? errors.contains(output) : out.startsWith(output),
                     qPrintable(out + errors));
            // A run that succeeded has to be silent on standard error, so a stray warning fails
            // the row.
            if (status == 0)
                QVERIFY2(errors.isEmpty(), qPrintable(errors));
        }
        // What remains after taking out the earlier names was made by the run. A temporary file
        // left behind fails the comparison just as a missing output does.
        QStringList added = QDir(dir.path()).entryList(QDir::Files);
        for (const QString& f : before)
            added.removeOne(f);
        QCOMPARE(added, written);
    }

    // Asks for the texts directly, without starting the program, so the version line can be
    // compared whole. The number here has to change together with the program's.
    void optionTexts() {
        QCOMPARE(optionText(Option::Version), QString("kestovar-card-creator 1.2\n"));
        const QString help = optionText(Option::Help);
        QVERIFY(help.startsWith("Usage: kestovar-card-creator [CARD FILE]\n"));
        QVERIFY(help.contains("--version"));
        QVERIFY(help.contains("Special ability library: "));
    }

    // A card file that opens nothing, from the command line or the menu: a message names the file and says
    // why, and the menu is shown.
    void aFileThatOpensNothingSaysWhy_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content"); // "-" for no file, "/" for a folder
        // Only a part of the message's text, long enough to tell one reason from another.
        QTest::addColumn<QString>("why");
        QTest::newRow("missing") << "no-such-file.kvr" << QByteArray("-") << "There is no such file.";
        QTest::newRow("folder") << "folder.kvr" << QByteArray("/") << "It is a folder";
        QTest::newRow("empty") << "empty.kvr" << QByteArray() << "The file is empty.";
        QTest::newRow("no CARDTYPE") << "untyped.kvr" << QByteArray("[CARDPROPERTIES]\r\nCARDTITLE=X\r\n")
                                     << "no CARDTYPE";
        QTest::newRow("unknown CARDTYPE")
            << "other.kvr" << QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=POSTER\r\n") << "\"POSTER\"";
        // 2 * 1024 * 1024 is 2,097,152 bytes. The file has no CARDTYPE either, but the message
        // must speak of its size.
        QTest::newRow("too large") << "huge.kvr" << QByteArray(2 * 1024 * 1024, 'x') << "never larger";
    }
    void aFileThatOpensNothingSaysWhy() {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(QString, why);
        const QString file = m_dir.filePath(name);
        // With "-" neither branch runs and the file stays missing.
        if (content == "/")
            QDir().mkpath(file);
        else if (content != "-")
            writeFile(file, content);
        // Each way of opening starts without windows and with a new list of messages, so the one
        // message counted below belongs to that way alone.
        for (bool fromMenu : {false, true}) {
            resetWindows();
            ScriptedDialogs d;
            if (fromMenu) {
                showMenu();
                // The answer must be queued before the click, because the click asks for the file
                // and goes on to open it before it returns.
                d.queueFile(file);
                QTest::mouseClick(menu()->findChild<QWidget*>("imgOpen"), Qt::LeftButton);
            } else {
                // True although no card opened: the name ends in "kvr", so the program keeps
                // running and offers the menu.
                QVERIFY(Main(file));
            }
            QVERIFY(windows().existing<frmMenu>(WindowId::Menu)->isVisible());
            // Exactly one message: a failure must not be reported by the reader and again by its
            // caller.
            QCOMPARE(d.messages.size(), 1);
            QCOMPARE(d.messages[0].title, QString("ERROR"));
            QVERIFY2(d.messages[0].text.contains(file), qPrintable(d.messages[0].text));
            QVERIFY2(d.messages[0].text.contains(why), qPrintable(d.messages[0].text));
        }
    }

    // A card is read from its file once per opening, however many keys it has.
    void aCardIsReadOnce() {
        ScriptedDialogs d;
        const QString file = cardBackFile("once.kvr");
        // The count runs on through the whole process, so the difference is compared and not the
        // number itself.
        const int before = profile::Document::loadCount();
        QVERIFY(OpenCardFile(file));
        QCOMPARE(profile::Document::loadCount() - before, 1);
        QCOMPARE(windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->txtTitle->text(),
                 QString("FROM FILE"));
    }

    // A card opened while the editor of its kind is open and has a dialog up (modal to the editor alone, so
    // the menu can still be used): the dialog is cancelled, the editor goes once the dialog has returned into
    // the handler that opened it, and a new editor shows the card.
    void aCardOpenedWhileItsEditorAsksSomething() {
        ScriptedDialogs d;
        QVERIFY(OpenCardFile(cardBackFile("first.kvr")));
        // A QPointer, because the test has to see first that this editor survives the dialog and
        // later that it is gone.
        const QPointer<EditorWindow> first = windows().existing<EditorWindow>(CardKind::SmallCardBack);
        QVERIFY(first);
        const QString second =
            writeFile(m_dir.filePath("second.kvr"),
                      "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=SECOND\r\n");
        QPointer<EditorWindow> opened;
        {
            // The dialog lives on the stack with the editor as its parent. The inner block ends it
            // before the editor goes; an editor destroyed earlier would delete its child, this
            // dialog, as well.
            QDialog question(first);
            question.setWindowModality(Qt::WindowModal);
            // The timer can fire only once exec() runs its event loop, so the second card is
            // opened while the question is up.
            QTimer::singleShot(0, &question, [&] { opened = openCardFileEditor(second); });
            // Nobody answers the question, so exec() returns only because opening the second card
            // cancelled it.
            QCOMPARE(question.exec(), int(QDialog::Rejected));
            // The editor must still exist when its dialog returns, since in the program the code
            // that opened the dialog goes on running in it.
            QVERIFY(first);
        }
        // Carries out the deletion that was put off until now. After it the old editor is gone and
        // the new one remains.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QVERIFY(opened);
        // The registry must already hold the new editor for this kind, although the old one was
        // destroyed only a moment ago.
        QCOMPARE(windows().existing<EditorWindow>(CardKind::SmallCardBack), opened.data());
        QVERIFY(opened->isVisible());
        QCOMPARE(static_cast<frmSmallCardBack*>(opened.data())->txtTitle->text(), QString("SECOND"));
        QVERIFY(d.messages.isEmpty());
    }

    // A name whose bytes are not valid text still opens its card.
    void aFileNamedByBytesThatAreNotTextOpens() {
        ScriptedDialogs d;
        // In UTF-8, E9 would have to be followed by continuation bytes and not by a blank, and FF
        // does not occur at all. The file is therefore created with the system's own calls, which
        // take the bytes as they are.
        const QByteArray name = QFile::encodeName(m_dir.path()) + "/caf\xE9 \xFF.kvr";
        const QByteArray content = "[CARDPROPERTIES]\r\nCARDTYPE=SMALLCARDBACK\r\nCARDTITLE=BYTES\r\n";
        const int fd = ::open(name.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        QVERIFY(fd >= 0);
        QCOMPARE(::write(fd, content.constData(), size_t(content.size())), ssize_t(content.size()));
        ::close(fd);
        // A guard, because a failed check returns from the test early and the file has to go in
        // that case too.
        auto remove =
            qScopeGuard([&] { ::unlink(name.constData()); }); // the folder's removal cannot spell it
        char arg0[] = "prog";
        QByteArray arg1 = name;
        // The arguments as a C main() receives them: raw bytes, with a null pointer after the
        // last. `arg1` is a copy that lives through the call, since the array only points into it.
        char* argv[] = {arg0, arg1.data(), nullptr};
        // This form takes argc and argv, so the name arrives as bytes, not as a QString that may
        // already have lost them.
        QVERIFY(Main(commandLineFrom(2, argv)));
        QVERIFY(d.messages.isEmpty());
        QCOMPARE(windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->txtTitle->text(),
                 QString("BYTES"));
        QVERIFY(!menuVisible());
    }

    // Every named control of every window has a name a screen reader reads: a caption, the label beside a
    // box, or the control's name in words.
    void everyControlHasAnAccessibleName() {
        // WindowKey stands for a WindowId or a CardKind, so one list can hold the plain windows
        // and the editors.
        QList<WindowKey> keys{WindowId::Menu, WindowId::Splash, WindowId::Game, WindowId::AbilityLibrary};
        for (CardKind kind :
             {CardKind::Adventure, CardKind::Character, CardKind::AlternateEnding, CardKind::SmallCardBack,
              CardKind::LargeCardBack, CardKind::PlayingPiece, CardKind::Counter})
            keys.append(kind);
        QStringList unnamed;
        for (const WindowKey& key : keys) {
            // window() creates those that do not exist yet, so the test needs no order and no
            // earlier opening.
            QWidget* window = windows().window(key);
            QVERIFY(window);
            QList<QWidget*> controls = window->findChildren<QWidget*>();
            // findChildren() gives only what lies inside the window, and the window itself needs a
            // name as well.
            controls.prepend(window);
            for (QWidget* w : controls) {
                // Widgets without an object name and the "qt_" parts that Qt builds into its own
                // widgets are not controls these windows name.
                if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                QAccessibleInterface* face = QAccessible::queryAccessibleInterface(w);
                // Failures are gathered as "window.control" and compared after the loop, so one
                // unnamed control does not keep the remaining windows from being looked at.
                if (!face || face->text(QAccessible::Name).trimmed().isEmpty())
                    unnamed.append(window->objectName() + QLatin1Char('.') + w->objectName());
            }
        }
        QCOMPARE(unnamed, QStringList());

        // A control that is not found gives an empty name, so the comparison fails and the test
        // does not crash on a null pointer.
        auto nameOf = [](WindowKey key, const char* control) {
            QWidget* w = windows().window(key)->findChild<QWidget*>(QLatin1String(control));
            return w ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name) : QString();
        };
        QCOMPARE(nameOf(WindowId::Menu, "imgAdventure"), QString("ADVENTURE"));
        QCOMPARE(nameOf(CardKind::Adventure, "txtTitle"), QString("TITLE"));
        QCOMPARE(nameOf(CardKind::SmallCardBack, "cmdSave"), QString("SAVE"));
        QCOMPARE(nameOf(CardKind::SmallCardBack, "picBackColor"), QString("back color"));
        // A preview's text is read as it stands.
        auto* adventure = windows().window<frmAdventure>(CardKind::Adventure);
        adventure->txtTitle->setText("DRAGON");
        QCOMPARE(nameOf(CardKind::Adventure, "lblCardTitle"), QString("DRAGON"));
    }

    // The menu is used from the keyboard: Tab goes from entry to entry, the arrow keys move through the two
    // columns, Return and Space choose.
    void menuFromTheKeyboard() {
        frmMenu* m = menu();
        showMenu();
        m->imgAdventure->setFocus(Qt::OtherFocusReason);
        // Sends the key to the control that has the focus and returns the one that has it
        // afterwards. The checks below are thus one walk, each starting where the one before it
        // ended, and cannot be reordered.
        auto key = [m](Qt::Key k) {
            QTest::keyClick(m->focusWidget(), k);
            return m->focusWidget();
        };
        QCOMPARE(key(Qt::Key_Tab), m->imgCharacter);
        QCOMPARE(key(Qt::Key_Up), m->imgAdventure);
        QCOMPARE(key(Qt::Key_Up), m->imgAdventure); // the first row keeps the focus
        QCOMPARE(key(Qt::Key_Down), m->imgCharacter);
        // The walk shows the first three rows, left and right: imgAdventure and imgSmallCardBack,
        // imgCharacter and imgLargeCardBack, imgAlternateEnding and imgGame. Left and Right stay
        // in the row, Up and Down in the column.
        QCOMPARE(key(Qt::Key_Right), m->imgLargeCardBack);
        QCOMPARE(key(Qt::Key_Right), m->imgLargeCardBack); // the last column keeps the focus
        QCOMPARE(key(Qt::Key_Tab), m->imgGame);
        QCOMPARE(key(Qt::Key_Left), m->imgAlternateEnding);
        QCOMPARE(key(Qt::Key_Right), m->imgGame);
        QCOMPARE(key(Qt::Key_Up), m->imgLargeCardBack);
        QCOMPARE(key(Qt::Key_Up), m->imgSmallCardBack);
        // The focus is on imgSmallCardBack now, where the walk ended, so Return must choose that
        // kind, and once only.
        QSignalSpy chosen(m, &frmMenu::editorChosen);
        key(Qt::Key_Return);
        QCOMPARE(chosen.size(), 1);
        QCOMPARE(chosen.at(0).at(0).value<CardKind>(), CardKind::SmallCardBack);
        QVERIFY(windows().existing(CardKind::SmallCardBack)->isVisible());
        QVERIFY(!menuVisible());
        // Return opened an editor and hid the menu, so both are put back before Space is tried on
        // another entry.
        resetWindows();
        showMenu();
        m->imgCounters->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Space);
        QVERIFY(windows().existing(CardKind::Counter)->isVisible());
    }

    // "[SAVE]" and "[CREATE]" through a link write the file the link names and keep the link. Onto a file the
    // user may not write to (in a folder its owner shares) or through a link to a device, each says why in an
    // "ERROR" message, never that it was done, and the file stays.
    void savesAndExportsThroughLinksAndOntoFilesNotToReplace_data() {
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason"); // empty: written
        QTest::newRow("link") << "link" << QString();
        QTest::newRow("write-protected") << "protected" << QString::fromLocal8Bit(strerror(EACCES));
        QTest::newRow("link to a device") << "device"
                                          << "/dev/full is not an ordinary file";
    }
    void savesAndExportsThroughLinksAndOntoFilesNotToReplace() {
        QFETCH(QString, output);
        QFETCH(QString, reason);
        EditorHarness<frmSmallCardBack> h(CardKind::SmallCardBack);
        frmSmallCardBack* w = h.fresh();
        // The write-protected rows write as another user, who has to be able to reach this folder.
        shareFolder(h.folder());
        // "kvr" goes through the save and "bmp" through the export, so both are held to the same
        // rules.
        for (const QString suffix : {"kvr", "bmp"}) {
            const QString target = h.path("target." + suffix);
            // The write-protected case names "target.kvr" itself, while the other two name
            // "link.kvr". That link leads to the target beside it or to /dev/full, a device and
            // not a regular file.
            const QString name = (output == "protected" ? "target." : "link.") + suffix;
            const QByteArray old = "old bytes";
            writeFile(target, old);
            if (output == "protected")
                QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
            else
                QVERIFY(QFile::link(output == "device" ? "/dev/full" : "target." + suffix, h.path(name)));
            h.dialogs.clear();
            // The casts to void give both sides of the conditional the same type; what the harness
            // returns is not needed here.
            auto write = [&] { suffix == "kvr" ? (void)h.save(w, name) : (void)h.create(w, name); };
            // asAnotherUser() performs the write itself. When it gives false there was no other
            // user to write as, and the row is skipped.
            if (output != "protected")
                write();
            else if (!asAnotherUser(write))
                QSKIP(NoOtherUser);
            QCOMPARE(h.dialogs.messages.size(), 1);
            const MessageRecord& m = h.dialogs.messages[0];
            if (reason.isEmpty()) {
                QVERIFY2(m.title != "ERROR", qPrintable(m.text));
                // Reads the target and not the link: the new content must have arrived there,
                // beginning with the card's section or with the "BM" of a bitmap.
                QVERIFY(readFile(target).startsWith(suffix == "kvr" ? "[CARDPROPERTIES]" : "BM"));
            } else {
                QCOMPARE(m.title, QString("ERROR"));
                QVERIFY2(m.text.contains(reason), qPrintable(m.text));
                // The old bytes must be whole, so a file may not be emptied before it is known
                // that the write can succeed.
                QCOMPARE(readFile(target), old);
            }
            // Moving a finished temporary file onto the link's own name would have put an ordinary
            // file in the link's place.
            if (output != "protected")
                QVERIFY(QFileInfo(h.path(name)).isSymLink());
        }
    }

    // A card file named by bytes that are not valid text, whose title and picture hold bytes Windows-1252
    // leaves undefined, opens from the command line with its picture, and saved again has the same bytes.
    void aCardWithBytesOutsideItsEncodingIsSavedAsItWas() {
        EditorHarness<frmSmallCardBack> h(CardKind::SmallCardBack);
        // Starting from a file the editor wrote gives the keys in its own order with its own
        // defaults, so the last check can compare byte for byte.
        const QByteArray own = readFile(h.save(h.fresh(), "own.kvr")); // the editor's own file, in its order
        const QByteArray folder = QFile::encodeName(h.folder());
        const QByteArray picture = folder + "/tex\x81\x8D.bmp";
        const QByteArray name = folder + "/card\xFF.kvr";
        auto remove = qScopeGuard([&] { // names the folder's removal cannot spell
            ::unlink(picture.constData());
            ::unlink(name.constData());
        });
        // The helper takes a name that is text, so the picture is written under a plain one and
        // then renamed by its bytes.
        writePicture(h.path("tex.bmp"), QSize(30, 30), Qt::darkRed);
        QCOMPARE(::rename(QFile::encodeName(h.path("tex.bmp")).constData(), picture.constData()), 0);
        QByteArray card = own;
        // 81 and 9D have no character in Windows-1252, while E9 has one. Both sorts stand side by
        // side in the title and must come back unchanged.
        card.replace("CARDTITLE=CARDBACK\r\n", "CARDTITLE=CARD\x81\x9D\xE9\r\n");
        card.replace("CARDPICTURE=\r\n", "CARDPICTURE=" + picture + "\r\n");
        // replace() does nothing when it does not find its text. If neither line were there, the
        // card would equal `own` and the test would prove nothing.
        QVERIFY(card != own);
        writeFileNamed(name, card);

        // Drops what the first save reported, so that the check after Main() sees only messages
        // from the opening.
        h.dialogs.clear();
        char arg0[] = "prog";
        QByteArray arg1 = name;
        char* argv[] = {arg0, arg1.data(), nullptr};
        QVERIFY(Main(commandLineFrom(2, argv)));
        QCOMPARE(h.messageTexts(), QStringList());
        frmSmallCardBack* w = windows().window<frmSmallCardBack>(CardKind::SmallCardBack);
        QVERIFY(!w->txtPicture->text().isEmpty()); // set only when the picture was loaded
        // Saved into the folder the card was opened from, so the path of the picture has no reason
        // to change.
        h.save(w, "again.kvr");
        QCOMPARE(readFile(h.path("again.kvr")), card);
    }

    void menuLayout() {
        frmMenu* m = menu();
        QCOMPARE(m->windowTitle(), QString("KESTOVAR CARD CREATOR [MENU]"));
        QCOMPARE(m->size(), QSize(504, 372));
        const QList<QGroupBox*> frames = m->findChildren<QGroupBox*>();
        // Ten frames in five rows and two columns. The rows are 72 apart for a height of 69,
        // leaving 3 between them; the left column ends at 8 + 241 = 249, 7 short of the right one
        // at 256.
        QCOMPARE(frames.size(), 10);
        QStringList captions;
        for (QGroupBox* f : frames) {
            QCOMPARE(f->size(), QSize(241, 69));
            QVERIFY(f->x() == 8 || f->x() == 256);
            QVERIFY(QList<int>({8, 80, 152, 224, 296}).contains(f->y()));
            captions << f->title();
        }
        for (const char* c : {"[ADVENTURE]", "[CHARACTER]", "[ALTERNATE ENDING]", "[PLAYING PIECE]",
                              "[COUNTERS]", "[SMALL CARD BACK]", "[LARGE CARD BACK]", "[THE KESTOVAR QUEST]",
                              "[QUILLORA ONLINE]", "[OPEN CARD FILE]"})
            QVERIFY2(captions.contains(c), c);
        QCOMPARE(m->lblAdventure->caption(),
                 QString("CREATE NEW ADVENTURE, SPELL, PURCHASE, OR OTHER SMALL CUSTOM CARDS"));
        QCOMPARE(m->imgOpen->size(), QSize(48, 48));
        QVERIFY(m->imgOpen->hasPicture());
    }

    void editorLifecycleFromTheMenu() {
        frmMenu* m = menu();
        m->show();
        QTest::mouseClick(m->imgSmallCardBack, Qt::LeftButton);
        frmSmallCardBack* w = windows().window<frmSmallCardBack>(CardKind::SmallCardBack);
        QVERIFY(w->isVisible());
        QVERIFY(!m->isVisible());
        // This text must not come back: closing destroys the editor, and the second opening has to
        // show a new one with the title "CARDBACK". `w` is not valid after closeWindow().
        w->txtTitle->setText("CHANGED");
        closeWindow(w);
        QVERIFY(m->isVisible());
        QVERIFY(!windows().existing(CardKind::SmallCardBack));
        QTest::mouseClick(m->imgSmallCardBack, Qt::LeftButton);
        QCOMPARE(windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->txtTitle->text(),
                 QString("CARDBACK"));
    }

    void theCounterSheetOpensFromTheMenuAndFromItsFile() {
        ScriptedDialogs d;
        frmMenu* m = menu();
        m->show();
        QTest::mouseClick(m->imgCounters, Qt::LeftButton);
        QVERIFY(windows().existing(CardKind::Counter)->isVisible());
        QVERIFY(!m->isVisible());
        closeWindow(windows().existing(CardKind::Counter));
        QVERIFY(m->isVisible());
        // A file with only its type and one text. The keys it leaves out must not cause a message.
        const QString file = writeFile(m_dir.filePath("counters.kvr"),
                                       "[CARDPROPERTIES]\r\nCARDTYPE=COUNTER\r\nCARDTEXT1=A1\r\n");
        QVERIFY(Main(file));
        QVERIFY(windows().existing(CardKind::Counter)->isVisible());
        QVERIFY(d.messages.isEmpty());
    }

    // The game is no editor, but it keeps the same rule: the menu hides while it is open and
    // returns when it is closed, and the window is gone from the registry.
    void theGameOpensFromTheMenuAndGivesItBack() {
        frmMenu* m = menu();
        m->show();
        QTest::mouseClick(m->imgGame, Qt::LeftButton);
        auto* game = windows().existing<frmGame>(WindowId::Game);
        QVERIFY(game && game->isVisible());
        QVERIFY(!m->isVisible());
        closeWindow(game);
        QVERIFY(m->isVisible());
        QVERIFY(!windows().existing(WindowId::Game));
    }

    // The kind is stored as int and turned back in the test. The third column is the object name
    // of the window that must open for that kind.
    void entriesOpenTheirEditors_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("window");
        QTest::newRow("adventure") << "imgAdventure" << int(CardKind::Adventure) << "frmAdventure";
        QTest::newRow("alternate ending")
            << "imgAlternateEnding" << int(CardKind::AlternateEnding) << "frmAlternate";
        QTest::newRow("playing piece")
            << "imgPlayingPiece" << int(CardKind::PlayingPiece) << "frmPlayingPiece";
        QTest::newRow("character card") << "imgCharacter" << int(CardKind::Character) << "frmCharacter";
    }

    void entriesOpenTheirEditors() {
        QFETCH(QString, entry);
        QFETCH(int, kind);
        QFETCH(QString, window);
        frmMenu* m = menu();
        m->show();
        // The entry is looked up by its object name, so one test body serves all the rows.
        QTest::mouseClick(m->findChild<ImageControl*>(entry), Qt::LeftButton);
        QWidget* editor = windows().existing(CardKind(kind));
        QVERIFY(editor && editor->isVisible());
        // Shows that the kind is entered with the right window, not only that some window opened.
        QCOMPARE(editor->objectName(), window);
        QVERIFY(!m->isVisible());
        closeWindow(editor);
        QVERIFY(m->isVisible());
    }

    void openEntry() {
        ScriptedDialogs d;
        frmMenu* m = menu();
        m->show();
        // No file was queued, so the dialog gives back none. The menu must stay, and the record of
        // the dialog shows how it was asked for.
        QTest::mouseClick(m->imgOpen, Qt::LeftButton); // cancelled
        QVERIFY(m->isVisible());
        QCOMPARE(d.fileDialogs.size(), 1);
        QCOMPARE(d.fileDialogs[0].title, QString("KESTOVAR CARD CREATOR - OPEN CARD PICTURE"));
        QCOMPARE(d.fileDialogs[0].filterDescription, QString("Kestovar Card (*.kvr)"));
        QCOMPARE(d.fileDialogs[0].filterPattern, QString("*.kvr"));
        QVERIFY(!d.fileDialogs[0].save);
        QCOMPARE(d.fileDialogs[0].owner, m);

        writeFile(m_dir.filePath("unknown.kvr"), "[CARDPROPERTIES]\r\nCARDTYPE=SOMETHING\r\n");
        // A card of unknown type must leave the menu up, ready for the next click, which then
        // opens a real card.
        d.queueFile(m_dir.filePath("unknown.kvr"));
        QTest::mouseClick(m->imgOpen, Qt::LeftButton);
        QVERIFY(m->isVisible());
        QCOMPARE(d.messages.size(), 1); // which file opened nothing, and why
        d.messages.clear();

        d.queueFile(cardBackFile("menu.kvr"));
        QTest::mouseClick(m->imgOpen, Qt::LeftButton);
        QVERIFY(!m->isVisible());
        QCOMPARE(windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->txtTitle->text(),
                 QString("FROM FILE"));
    }

    void webEntryOpensTheAddress() {
        UrlCatcher catcher;
        // Both schemes are caught, so the test holds for either kind of address and no browser is
        // started.
        QDesktopServices::setUrlHandler("http", &catcher, "open");
        QDesktopServices::setUrlHandler("https", &catcher, "open");
        QTest::mouseClick(menu()->imgOnlineHelp, Qt::LeftButton);
        // The handlers are taken out before the checks, because a failed check returns at once and
        // would leave them pointing to a `catcher` that no longer exists.
        QDesktopServices::unsetUrlHandler("http");
        QDesktopServices::unsetUrlHandler("https");
        QCOMPARE(catcher.urls.size(), 1);
        QCOMPARE(catcher.urls[0].toString(), frmMenu::webAddress());
    }

    void theRegistryKeepsOneInstanceUntilItIsClosed() {
        // A registry of the test's own, so its entries and windows do not mix with those behind
        // windows().
        WindowRegistry registry;
        int created = 0;
        registry.add(WindowId::Game, [&created] {
            ++created;
            auto* w = new QWidget();
            // Needed for the rest of the test: without it closing would only hide the widget, and
            // the registry would go on holding the first one.
            w->setAttribute(Qt::WA_DeleteOnClose);
            return w;
        });
        QVERIFY(registry.has(WindowId::Game));
        // Entering a window does not create it; the function given to add() runs at the first call
        // of window().
        QVERIFY(!registry.existing(WindowId::Game));
        QWidget* w = registry.window(WindowId::Game);
        QVERIFY(w);
        QCOMPARE(registry.window(WindowId::Game), w);
        QCOMPARE(created, 1);
        closeWindow(w);
        QVERIFY(!registry.existing(WindowId::Game));
        QVERIFY(registry.window(WindowId::Game));
        // The count shows that a second window was made. Comparing pointers would not, since the
        // new widget may get the address of the old one.
        QCOMPARE(created, 2);
        closeWindow(registry.existing(WindowId::Game));
        // A kind whose window is not entered has none.
        QVERIFY(!registry.has(CardKind::Character));
        QVERIFY(!registry.window(CardKind::Character));
    }

    void bonusTriggersNameTheirCard() {
        ScriptedDialogs d; // each card offered is declined
        QVERIFY(Main(QString()));
        frmSplash* splash = windows().existing<frmSplash>(WindowId::Splash);
        // Each spy is attached before its click, since it records only what is sent afterwards.
        // The one argument of the signal is the card's number: 1 here, 2 from the menu, 3 from the
        // adventure editor and 7 from the card back.
        QSignalSpy fromSplash(splash, &frmSplash::bonusCardTriggered);
        QTest::mouseClick(splash->lblVersion, Qt::LeftButton);
        QCOMPARE(fromSplash.size(), 1);
        QCOMPARE(fromSplash[0][0].toInt(), 1);
        closeWindow(windows().existing(WindowId::Splash));

        frmMenu* m = menu();
        m->show();
        QSignalSpy fromMenu(m, &frmMenu::bonusCardTriggered);
        QTest::mouseClick(m->lblAdventure, Qt::LeftButton);
        QCOMPARE(fromMenu.size(), 1);
        QCOMPARE(fromMenu[0][0].toInt(), 2);
        // Declining the offered card leaves the menu where it was.
        QVERIFY(m->isVisible());

        auto* adventure = windows().window<frmAdventure>(CardKind::Adventure);
        QSignalSpy fromAdventure(adventure, &EditorWindow::bonusCardTriggered);
        QTest::mouseClick(adventure->lblCreatedWith0, Qt::LeftButton);
        QCOMPARE(fromAdventure.size(), 1);
        QCOMPARE(fromAdventure[0][0].toInt(), 3);

        auto* cardBack = windows().window<frmSmallCardBack>(CardKind::SmallCardBack);
        QSignalSpy fromCardBack(cardBack, &EditorWindow::bonusCardTriggered);
        QTest::mouseClick(cardBack->picBackColor, Qt::LeftButton);
        QCOMPARE(fromCardBack.size(), 1);
        QCOMPARE(fromCardBack[0][0].toInt(), 7);
    }

    void closingTheMenuClosesEverything() {
        frmMenu* m = menu();
        windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->showEditor();
        m->show();
        m->close();
        // window() gives an instance whether the editor was destroyed or only hidden, so the check
        // can be made in both cases.
        QVERIFY(!windows().window<frmSmallCardBack>(CardKind::SmallCardBack)->isVisible());
    }
};

// Makes the application object and runs the private slots as tests. The moc file has to be
// included after it because the classes with Q_OBJECT are declared in this source and not in a
// header.
QTEST_MAIN(TestApp)
#include "tst_app.moc"
