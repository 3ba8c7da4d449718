// The special ability library window: its lists and text, adding a text to the character card editor's
// abilities box (a stand-in box here, as the editor's own behaves: it selects its whole text once it got
// the focus), what it shows without abilities, and its reading of the library file.
#include "common/testsupport.h"

#include "controls/textbox.h"
#include "editors/character/frmsal.h"

#include <QComboBox>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

const QByteArray CRLF = "\r\n";

QByteArray twelveAbilities() {
    QByteArray out = "[TINKER]\r\n";
    for (int n = 1; n <= 12; ++n)
        out += "SA" + QByteArray::number(n) + "=Tinker ability " + QByteArray::number(n) + CRLF;
    return out;
}

// The library most tests use: three characters listed out of order, one of them with twelve abilities,
// one with a section differing in letter case.
const QByteArray Library = crlfLines({"[CHARACTER LIST]", "C1=TINKER", "C2=MOTH QUEEN", "C3=BARD"}) +
                           twelveAbilities() +
                           crlfLines({"[Moth Queen]", "SA1=You may fly.", "SA2=Light draws you.", "[BARD]",
                                      "SA1=You may sing to a stranger.", "SA2=Followers stay with you.",
                                      "SA3=You may cross rivers."});

QStringList items(const QComboBox* box) {
    QStringList out;
    for (int i = 0; i < box->count(); ++i)
        out << box->itemText(i);
    return out;
}

// Chooses an entry of a list as the user does, with the arrow keys.
void choose(QComboBox* box, const QString& entry) {
    const int target = box->findText(entry);
    QVERIFY2(target >= 0, qPrintable(entry));
    box->setFocus();
    while (box->currentIndex() < target)
        QTest::keyClick(box, Qt::Key_Down);
    while (box->currentIndex() > target)
        QTest::keyClick(box, Qt::Key_Up);
}

// The character card editor's abilities box as that editor builds it.
MultiLineTextBox* abilitiesBox(const QString& text) {
    auto* box = new MultiLineTextBox;
    box->setAttribute(Qt::WA_DeleteOnClose);
    QObject::connect(box, &MultiLineTextBox::gotFocus, box, &MultiLineTextBox::selectAllSoon);
    box->setText(text);
    box->resize(226, 82);
    return box;
}

} // namespace

class TestSal : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("Abilities.dat")) {
        return writeFile(m_dir.filePath(name), bytes);
    }

    frmSAL* open(const QString& path) {
        auto* w = new frmSAL(path);
        w->show();
        QCoreApplication::processEvents();
        return w;
    }
    static QComboBox* characterList(frmSAL* w) { return w->findChild<QComboBox*>("cboCharacter"); }
    static QComboBox* abilityList(frmSAL* w) { return w->findChild<QComboBox*>("cboAbility"); }
    static MultiLineTextBox* text(frmSAL* w) { return w->findChild<MultiLineTextBox*>("txtAbility"); }
    static QPushButton* add(frmSAL* w) { return w->findChild<QPushButton*>("cmdAdd"); }

private slots:
    void cleanup() { closeAllWindows(); }
    void window();
    void lists_data();
    void lists();
    void choosing();
    void addInsertsEditedText();
    void addWhere_data();
    void addWhere();
    void addNeedsAnOpenEditor();
    void noAbilities_data();
    void noAbilities();
    void characterWithoutAbilitiesAmongOthers();
    void readAfreshEachOpening();
    void deliveredLibrary();
};

void TestSal::window() {
    frmSAL* w = open(write(Library));
    QCOMPARE(w->windowTitle(), QStringLiteral(" [SPECIAL ABILITY LIBRARY]"));
    QCOMPARE(w->size(), QSize(202, 169));
    QCOMPARE(w->minimumSize(), w->maximumSize());
    const Qt::WindowFlags flags = w->windowFlags();
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool); // a tool window, not in the task bar
    QVERIFY(flags & Qt::WindowStaysOnTopHint);
    QVERIFY(!(flags & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(flags & Qt::WindowMaximizeButtonHint));
    QVERIFY(flags & Qt::WindowCloseButtonHint);
    QVERIFY(!w->isModal());
    QCOMPARE(characterList(w)->geometry(), QRect(4, 16, 145, 22));
    QCOMPARE(abilityList(w)->geometry(), QRect(152, 16, 45, 22));
    QCOMPARE(text(w)->geometry(), QRect(4, 56, 193, 81));
    QCOMPARE(add(w)->geometry(), QRect(4, 144, 193, 21));
    QCOMPARE(add(w)->text(), QStringLiteral("ADD TO CHARACTER"));
    QVERIFY(!characterList(w)->isEditable());
    QVERIFY(!abilityList(w)->isEditable());

    // Closing destroys the window.
    QPointer<frmSAL> guard(w);
    closeWindow(w);
    QVERIFY(guard.isNull());
}

void TestSal::lists_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("characters");
    QTest::addColumn<QStringList>("numbers");
    QTest::addColumn<QString>("shown");

    QTest::newRow("C1, C2, C4 gives two characters")
        << crlfLines({"[CHARACTER LIST]", "C1=BARD", "C2=ARCHER", "C4=CLOWN", "[ARCHER]", "SA1=Aim.",
                      "[BARD]", "SA1=Sing.", "[CLOWN]", "SA1=Juggle."})
        << QStringList{"ARCHER", "BARD"} << QStringList{"1"} << "Aim.";
    QTest::newRow("alphabetical, twelve abilities in text order, section case")
        << Library << QStringList{"BARD", "MOTH QUEEN", "TINKER"} << QStringList{"1", "2", "3"}
        << "You may sing to a stranger.";
    QTest::newRow("a text of 1200 characters shows its first 999")
        << crlfLines({"[CHARACTER LIST]", "C1=LONG", "[LONG]",
                      "SA1=" + QByteArray(999, 'a') + QByteArray(201, 'b')})
        << QStringList{"LONG"} << QStringList{"1"} << QString(999, u'a');
    QTest::newRow("a name of 300 characters is cut to 254")
        << crlfLines({"[CHARACTER LIST]", "C1=" + QByteArray(300, 'N'), "[" + QByteArray(254, 'N') + "]",
                      "SA1=Ok."})
        << QStringList{QString(254, u'N')} << QStringList{"1"} << "Ok.";
}

void TestSal::lists() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, characters);
    QFETCH(QStringList, numbers);
    QFETCH(QString, shown);
    frmSAL* w = open(write(file));
    QCOMPARE(items(characterList(w)), characters);
    QCOMPARE(characterList(w)->currentIndex(), 0);
    QCOMPARE(items(abilityList(w)), numbers);
    QCOMPARE(abilityList(w)->currentIndex(), 0);
    QCOMPARE(text(w)->text(), shown);
    QVERIFY(!text(w)->isReadOnly());
}

void TestSal::choosing() {
    frmSAL* w = open(write(Library));
    choose(characterList(w), "TINKER");
    QCOMPARE(items(abilityList(w)),
             (QStringList{"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"}));
    QCOMPARE(abilityList(w)->currentText(), QStringLiteral("1"));
    QCOMPARE(text(w)->text(), QStringLiteral("Tinker ability 1"));
    choose(abilityList(w), "12");
    QCOMPARE(text(w)->text(), QStringLiteral("Tinker ability 12"));
    choose(abilityList(w), "2");
    QCOMPARE(text(w)->text(), QStringLiteral("Tinker ability 2"));

    // The section "[Moth Queen]" serves the list entry "MOTH QUEEN".
    choose(characterList(w), "MOTH QUEEN");
    QCOMPARE(items(abilityList(w)), (QStringList{"1", "2"}));
    QCOMPARE(text(w)->text(), QStringLiteral("You may fly."));

    // Choosing the shown number again shows its text again, in place of any edit.
    text(w)->setText(QStringLiteral("edited"));
    emit abilityList(w)->activated(0);
    QCOMPARE(text(w)->text(), QStringLiteral("You may fly."));
}

void TestSal::addInsertsEditedText() {
    const QString path = write(Library);
    const QByteArray before = readFile(path);
    frmSAL* w = open(path);
    MultiLineTextBox* box = abilitiesBox(QString());
    w->setAbilitiesBox(box);

    text(w)->setFocus();
    text(w)->moveCursor(QTextCursor::End);
    QTest::keyClicks(text(w), " Twice a day.");
    QTest::mouseClick(add(w), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("You may sing to a stranger. Twice a day."));

    // A line break typed into the text goes into the box as a line break.
    text(w)->selectAll();
    QTest::keyClicks(text(w), "A");
    QTest::keyClick(text(w), Qt::Key_Return);
    QTest::keyClicks(text(w), "B");
    box->setText(QString());
    QTest::mouseClick(add(w), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("A\r\nB"));

    // The library stays open for the next one, and its file is as it was.
    QVERIFY(w->isVisible());
    box->insertPlainText(QStringLiteral("\n"));
    choose(abilityList(w), "3");
    QTest::mouseClick(add(w), Qt::LeftButton);
    QCOMPARE(box->text(), QStringLiteral("A\r\nB\r\nYou may cross rivers."));
    QCOMPARE(readFile(path), before);
    delete box;
}

// Where the text goes in the abilities box: in place of its selection, or at its caret.
void TestSal::addWhere_data() {
    QTest::addColumn<int>("selectionStart"); // -1: the box takes the focus, which selects its whole text
    QTest::addColumn<int>("selectionEnd");
    QTest::addColumn<QString>("expected");

    const QString ability = QStringLiteral("You may sing to a stranger.");
    QTest::newRow("right after the box took the focus: its whole text") << -1 << -1 << ability;
    QTest::newRow("at the caret, nothing selected") << 6 << 6 << "FIRST\r\n" + ability + "\r\nLAST";
    QTest::newRow("in place of a selection") << 0 << 5 << ability + "\r\n\r\nLAST";
}

void TestSal::addWhere() {
    QFETCH(int, selectionStart);
    QFETCH(int, selectionEnd);
    QFETCH(QString, expected);
    frmSAL* w = open(write(Library));
    MultiLineTextBox* box = abilitiesBox(QStringLiteral("FIRST\r\n\r\nLAST"));
    w->setAbilitiesBox(box);
    if (selectionStart < 0) {
        box->show();
        box->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(box));
        box->setFocus(Qt::MouseFocusReason);
        QTRY_VERIFY(box->textCursor().hasSelection());
    } else {
        QTextCursor cursor = box->textCursor();
        cursor.setPosition(selectionStart);
        cursor.setPosition(selectionEnd, QTextCursor::KeepAnchor);
        box->setTextCursor(cursor);
    }
    QTest::mouseClick(add(w), Qt::LeftButton);
    QCOMPARE(box->text(), expected);
    delete box;
}

void TestSal::addNeedsAnOpenEditor() {
    frmSAL* w = open(write(Library));
    QVERIFY(!add(w)->isEnabled());

    QPointer<MultiLineTextBox> box = abilitiesBox(QStringLiteral("KEEP"));
    w->setAbilitiesBox(box);
    QVERIFY(add(w)->isEnabled());

    // The editor closes: its box goes, and with it what "ADD TO CHARACTER" could add to.
    box->show();
    closeWindow(box);
    QVERIFY(box.isNull());
    QVERIFY(!add(w)->isEnabled());
    QVERIFY(w->abilitiesBox() == nullptr);
    QMetaObject::invokeMethod(w,
                              "cmdAdd_Click"); // even if it were pressed, nothing is added and nothing made
    QVERIFY(w->abilitiesBox() == nullptr);

    // A new editor opens.
    MultiLineTextBox* next = abilitiesBox(QString());
    w->setAbilitiesBox(next);
    QVERIFY(add(w)->isEnabled());
    QTest::mouseClick(add(w), Qt::LeftButton);
    QCOMPARE(next->text(), QStringLiteral("You may sing to a stranger."));
    w->setAbilitiesBox(nullptr);
    QVERIFY(!add(w)->isEnabled());
    delete next;
}

// What the window shows for each library without abilities: the library's own message, with its path.
void TestSal::noAbilities_data() {
    QTest::addColumn<int>("make"); // 0: no file, 1: a folder, 2: the bytes, 3: 50 MB of zero bytes
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("characters");

    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) & 0xFF);
    QTest::newRow("missing") << 0 << QByteArray() << QStringList();
    QTest::newRow("a folder") << 1 << QByteArray() << QStringList();
    QTest::newRow("50 MB") << 3 << QByteArray() << QStringList();
    QTest::newRow("empty") << 2 << QByteArray() << QStringList();
    QTest::newRow("binary") << 2 << binary << QStringList();
    QTest::newRow("no character in the list") << 2 << crlfLines({"[LONER]", "SA1=Alone."}) << QStringList();
    QTest::newRow("a character without SA1")
        << 2 << crlfLines({"[CHARACTER LIST]", "C1=LONER", "[LONER]", "SA2=Never seen."})
        << QStringList{"LONER"};
}

void TestSal::noAbilities() {
    QFETCH(int, make);
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, characters);
    const QString path = m_dir.filePath(QString::fromLatin1(QTest::currentDataTag()) + "/Abilities.dat");
    if (make == 1)
        QDir().mkpath(path);
    else if (make == 2)
        writeFile(path, bytes);
    else if (make == 3)
        writeZeroFile(path, 50 * 1024 * 1024);

    frmSAL* w = open(path);
    MultiLineTextBox* box = abilitiesBox(QStringLiteral("MINE"));
    w->setAbilitiesBox(box);
    QVERIFY(w->isVisible());
    QCOMPARE(items(characterList(w)), characters);
    QCOMPARE(abilityList(w)->count(), 0);
    const QString shown = text(w)->text();
    QCOMPARE(shown, AbilityLibrary(path).noAbilitiesMessage(characters.value(0)));
    QVERIFY2(shown.startsWith(QStringLiteral("No special abilities were found")), qPrintable(shown));
    QVERIFY2(shown.contains(QDir::toNativeSeparators(path)), qPrintable(shown));
    QVERIFY(text(w)->isReadOnly());
    QVERIFY(!add(w)->isEnabled());
    QMetaObject::invokeMethod(w, "cmdAdd_Click");
    QCOMPARE(box->text(), QStringLiteral("MINE"));
    delete box;
}

void TestSal::characterWithoutAbilitiesAmongOthers() {
    frmSAL* w = open(write(crlfLines({"[CHARACTER LIST]", "C1=BARD", "C2=ANT", "[BARD]", "SA1=Sing."})));
    MultiLineTextBox* box = abilitiesBox(QString());
    w->setAbilitiesBox(box);
    QCOMPARE(characterList(w)->currentText(), QStringLiteral("ANT"));
    QVERIFY(text(w)->text().startsWith(QStringLiteral("No special abilities were found for ANT")));
    QVERIFY(!add(w)->isEnabled());

    choose(characterList(w), "BARD");
    QCOMPARE(text(w)->text(), QStringLiteral("Sing."));
    QVERIFY(!text(w)->isReadOnly());
    QVERIFY(add(w)->isEnabled());

    choose(characterList(w), "ANT");
    QCOMPARE(abilityList(w)->count(), 0);
    QVERIFY(!add(w)->isEnabled());
    delete box;
}

void TestSal::readAfreshEachOpening() {
    const QString path = write(crlfLines({"[CHARACTER LIST]", "C1=FIRST", "[FIRST]", "SA1=One."}));
    frmSAL* w = open(path);
    QCOMPARE(w->libraryPath(), path);
    write(crlfLines({"[CHARACTER LIST]", "C1=SECOND", "[SECOND]", "SA1=Two."}));
    choose(characterList(w), "FIRST");
    QCOMPARE(text(w)->text(), QStringLiteral("One.")); // the open window keeps what it read
    closeWindow(w);

    w = open(path);
    QCOMPARE(items(characterList(w)), QStringList{"SECOND"});
    QCOMPARE(text(w)->text(), QStringLiteral("Two."));
}

// Opened without a path, the window reads the library beside the program: the one delivered with it.
void TestSal::deliveredLibrary() {
    frmSAL* w = open(QString());
    QCOMPARE(w->libraryPath(), QDir(QCoreApplication::applicationDirPath()).filePath("Abilities.dat"));
    QVERIFY(characterList(w)->count() >= 10);
    QVERIFY(abilityList(w)->count() >= 3);
    QVERIFY(!text(w)->text().isEmpty());
    QVERIFY(!text(w)->isReadOnly());
}

QTEST_MAIN(TestSal)
#include "tst_sal.moc"
