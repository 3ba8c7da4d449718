// The special ability library file: its character and ability series, the limits of names and texts, the
// profile reading rules it shares with the card files (checked against profile::readString on the same
// files), bad files, and the library delivered with the program.
#include "core/platform/ini/profile.h"

#include "core/common/testfiles.h"
#include "core/rules/abilitylibrary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {

// Line end put after each generated line, and the one deliveredLibrary() requires throughout the
// shipped file.
const QByteArray CRLF = "\r\n";

// "SA1=<prefix> 1" ... "SAn=<prefix> n".
QByteArray abilityLines(int count, const QByteArray& prefix = "Ability") {
    // QByteArray::number writes no leading zeros, which matters because "C01" and "C1" are
    // different keys. abilityLines(2) gives "SA1=Ability 1" and "SA2=Ability 2", each closed by CR
    // LF, so further lines can be appended directly.
    QByteArray out;
    for (int n = 1; n <= count; ++n)
        out += "SA" + QByteArray::number(n) + "=" + prefix + " " + QByteArray::number(n) + CRLF;
    return out;
}

QStringList numbers(std::initializer_list<const char*> list) {
    QStringList out;
    for (const char* s : list)
        out << QString::fromUtf8(s);
    return out;
}

} // namespace

// All tests share one temporary directory, which lives as long as the test object, and most of
// them write the same file in it. Each test therefore builds its own AbilityLibrary after writing,
// and no test may count on a file left by an earlier one.
class TestAbilityLibrary : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;
    // With the default name each call overwrites the file of the call before and gives the same
    // path back. readOnce() depends on that; tests that need a separate file pass another name.
    QString write(const QByteArray& bytes, const QString& name = QStringLiteral("Abilities.dat")) {
        return writeFile(m_dir.filePath(name), bytes);
    }

private slots:
    // QtTest runs a slot ending in _data first and then calls the slot of the same name once for
    // each row. Slots without such a partner run once.
    void characters_data();
    void characters();
    void abilityNumbers_data();
    void abilityNumbers();
    void abilityText_data();
    void abilityText();
    void sameAsProfileReading_data();
    void sameAsProfileReading();
    void sameAsProfileReadingOnRandomFiles();
    void readOnce();
    void badFiles_data();
    void badFiles();
    void messages_data();
    void messages();
    void deliveredLibrary();
    void locations();
};

void TestAbilityLibrary::characters_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QStringList>("expected");

    // The series is followed by counting up from C1 and ends at the first number not found. C3 is
    // missing here, so C4 is not looked at.
    QTest::newRow("C1, C2, C4: C4 is never reached")
        << crlfLines({"[CHARACTER LIST]", "C1=ANNA", "C2=BORIS", "C4=DARIA"}) << numbers({"ANNA", "BORIS"});
    // The order ignores letter case: a plain comparison of character codes would put "mira" after
    // "ZORA".
    QTest::newRow("alphabetical whatever the numbering")
        << crlfLines({"[CHARACTER LIST]", "C1=ZORA", "C2=mira", "C3=Bert", "C4=ADA"})
        << numbers({"ADA", "Bert", "mira", "ZORA"});
    QTest::newRow("equal names both listed")
        << crlfLines({"[CHARACTER LIST]", "C1=OTTO", "C2=ANNA", "C3=OTTO"})
        << numbers({"ANNA", "OTTO", "OTTO"});
    QTest::newRow("an empty value ends the list")
        << crlfLines({"[CHARACTER LIST]", "C1=ANNA", "C2=", "C3=BORIS"}) << numbers({"ANNA"});
    // The quotes are taken off before the test for emptiness, so "" ends the series just as a bare
    // "C2=" does.
    QTest::newRow("a value of two quotes is empty")
        << crlfLines({"[CHARACTER LIST]", "C1=ANNA", "C2=\"\"", "C3=BORIS"}) << numbers({"ANNA"});
    QTest::newRow("no C1") << crlfLines({"[CHARACTER LIST]", "C2=ANNA"}) << QStringList();
    QTest::newRow("leading zeros are other keys")
        << crlfLines({"[CHARACTER LIST]", "C01=ANNA"}) << QStringList();
    QTest::newRow("list section in other letter case")
        << crlfLines({"[character list]", "c1=ANNA", "C2=BORIS"}) << numbers({"ANNA", "BORIS"});
    QTest::newRow("blanks round names and values")
        << crlfLines({"  [ CHARACTER LIST ]  ", "  C1 =   ANNA  ", "\tC2\t=\tBORIS\t"})
        << numbers({"ANNA", "BORIS"});
    // Only the outer pair goes. Blanks inside the quotes survive the trimming, and the quote in
    // the middle of BO"RIS stays.
    QTest::newRow("quotes kept inside")
        << crlfLines({"[CHARACTER LIST]", "C1=' ANNA '", "C2=\"BO\"RIS\""}) << numbers({" ANNA ", "BO\"RIS"});
    QTest::newRow("first key of a name wins")
        << crlfLines({"[CHARACTER LIST]", "C1=ANNA", "C1=BORIS", "C2=CARL"}) << numbers({"ANNA", "CARL"});
    // Sections of the same name are not merged. C2 stands in the second list, so the series ends
    // after C1.
    QTest::newRow("list named twice: only the first is read")
        << crlfLines({"[CHARACTER LIST]", "C1=ANNA", "[ANNA]", "SA1=x", "[Character List]", "C2=BORIS"})
        << numbers({"ANNA"});
    QTest::newRow("keys before any section are nobody's")
        << crlfLines({"C1=ANNA", "[CHARACTER LIST]", "C2=BORIS"}) << QStringList();
    QTest::newRow("comments and stray lines") << crlfLines({"; C1=NOBODY", "[CHARACTER LIST]", ";C1=NOBODY",
                                                            "just words", "C1=ANNA", "", "C2=BORIS"})
                                              << numbers({"ANNA", "BORIS"});
    // CR, LF and CR LF each end a line. "\n\r" is therefore two line ends with an empty line
    // between them, which does no harm to the series.
    QTest::newRow("LF and CR line ends")
        << QByteArray("[CHARACTER LIST]\nC1=ANNA\rC2=BORIS\n\rC3=CARL") << numbers({"ANNA", "BORIS", "CARL"});
    QTest::newRow("Windows-1252 names, accents sorted with their letters")
        << crlfLines({"[CHARACTER LIST]", "C1=J\xD6RG \x80", "C2=FINN", "C3=\xC9LISE", "C4=ELISE", "C5=DORA"})
        << numbers({"DORA", "ELISE", "\u00C9LISE", "FINN", "J\u00D6RG \u20AC"});
    // 254 is one less than 255, one of the buffer sizes tried in sameAsProfileReading(): a place
    // of the buffer is not available for text.
    QTest::newRow("a name is cut to 254 characters")
        << crlfLines({"[CHARACTER LIST]", "C1=" + QByteArray(300, 'N')}) << QStringList{QString(254, u'N')};
    QTest::newRow("no list") << crlfLines({"[ANNA]", "SA1=x"}) << QStringList();
    QTest::newRow("empty file") << QByteArray() << QStringList();
}

void TestAbilityLibrary::characters() {
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    const AbilityLibrary library(write(file));
    // The state is checked for every row, including those with no list or no bytes at all: a file
    // that could be read but holds nothing useful still counts as Read.
    QCOMPARE(library.state(), AbilityLibrary::State::Read);
    QCOMPARE(library.characters(), expected);
}

void TestAbilityLibrary::abilityNumbers_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QStringList>("expected");

    // The numbers are collected by counting, 1 to 12, but returned sorted as text, so "10", "11"
    // and "12" come before "2".
    QTest::newRow("twelve abilities in text order")
        << "[TINKER]\r\n" + abilityLines(12) << "TINKER"
        << numbers({"1", "10", "11", "12", "2", "3", "4", "5", "6", "7", "8", "9"});
    QTest::newRow("three") << "[TINKER]\r\n" + abilityLines(3) << "TINKER" << numbers({"1", "2", "3"});
    QTest::newRow("SA1, SA2, SA4") << crlfLines({"[TINKER]", "SA1=a", "SA2=b", "SA4=d"}) << "TINKER"
                                   << numbers({"1", "2"});
    QTest::newRow("section differs in case from the list entry")
        << "[Tinker]\r\n" + abilityLines(2) << "TINKER" << numbers({"1", "2"});
    QTest::newRow("key differs in case")
        << crlfLines({"[TINKER]", "sa1=a", "Sa2=b"}) << "TINKER" << numbers({"1", "2"});
    QTest::newRow("no SA1") << crlfLines({"[TINKER]", "SA2=b"}) << "TINKER" << QStringList();
    QTest::newRow("no section") << crlfLines({"[OTHER]", "SA1=a"}) << "TINKER" << QStringList();
    QTest::newRow("section named twice: only the first is read")
        << crlfLines({"[TINKER]", "SA1=a", "[OTHER]", "SA1=x", "[TINKER]", "SA2=b"}) << "TINKER"
        << numbers({"1"});
    // Here the blanks are in the name asked for, not in the file.
    QTest::newRow("a character with blanks round it")
        << crlfLines({"[TINKER]", "SA1=a"}) << "  TINKER " << numbers({"1"});
    // The file has the small letter (byte E9) and the question the capital one (U+00C9), so
    // matching without regard to case has to reach beyond ASCII.
    QTest::newRow("Windows-1252 section, other case")
        << crlfLines({"[\xE9LISE]", "SA1=a"}) << QStringLiteral("\u00C9LISE") << numbers({"1"});
}

void TestAbilityLibrary::abilityNumbers() {
    QFETCH(QByteArray, file);
    QFETCH(QString, character);
    QFETCH(QStringList, expected);
    const AbilityLibrary library(write(file));
    QCOMPARE(library.abilityNumbers(character), expected);
}

void TestAbilityLibrary::abilityText_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("expected");

    QTest::newRow("plain") << QByteArray("You may fly.") << "You may fly.";
    QTest::newRow("blanks round it dropped") << QByteArray("   You may fly.  ") << "You may fly.";
    // The double quotes go and the single ones inside stay: quotes are removed once, not
    // repeatedly.
    QTest::newRow("one pair of quotes dropped") << QByteArray("\"'You may fly.'\"") << "'You may fly.'";
    QTest::newRow("an equals sign inside") << QByteArray("STRENGTH = CRAFT") << "STRENGTH = CRAFT";
    QTest::newRow("999 characters kept") << QByteArray(999, 'x') << QString(999, u'x');
    // The cut falls inside the run of 1000 a's: the last a and all of the b's are lost, leaving
    // 999 a's.
    QTest::newRow("1200 characters: the first 999")
        << QByteArray(1000, 'a') + QByteArray(200, 'b') << QString(999, u'a');
    QTest::newRow("100,000 characters: the first 999") << QByteArray(100000, 'z') << QString(999, u'z');
    QTest::newRow("Windows-1252 dash")
        << QByteArray("shatters \x97 harmlessly") << "shatters \u2014 harmlessly";
}

void TestAbilityLibrary::abilityText() {
    QFETCH(QByteArray, value);
    QFETCH(QString, expected);
    const AbilityLibrary library(write(crlfLines({"[CHARACTER LIST]", "C1=MOTH", "[MOTH]", "SA1=" + value})));
    QCOMPARE(library.abilityText("MOTH", "1"), expected);
    QCOMPARE(library.abilityNumbers("MOTH"), numbers({"1"}));
    // An ability that does not exist gives an empty text, not an error.
    QCOMPARE(library.abilityText("MOTH", "2"), QString());
}

// Every key, in every letter case and with every buffer size the program and the card files use, gives
// what reading the one key from the file gives.
void TestAbilityLibrary::sameAsProfileReading_data() {
    // The rows hold files only. The expected answers are not written down but fetched from
    // profile::readString while the test runs, so a new row needs nothing but its bytes.
    QTest::addColumn<QByteArray>("file");

    QTest::newRow("library") << crlfLines({"[CHARACTER LIST]", "C1=ANNA", "C2= 'BORIS' ", "[ANNA]", "SA1=one",
                                           "SA2=\"two\"", "[boris]", "SA1=three", "SA1=four"});
    QTest::newRow("sections named twice")
        << crlfLines({"[A]", "K=1", "[B]", "K=2", "[a]", "K=3", "L=4", "[ A ]", "M=5", "[B]", "L=6"});
    QTest::newRow("odd lines") << crlfLines({"K=before", "[A", "[A]x=1", "[A]", "=empty name", "K",
                                             "K==", "[x=y", "; K=comment", " ;K=c", "K = = v", "[]",
                                             "K=in nameless", "[[A]]", "K=z"});
    QTest::newRow("quotes") << crlfLines(
        {"[Q]", "A=\"\"", "B=\"", "C='x\"", "D=\"x\"", "E=''x''", "F= \" x \" "});
    QTest::newRow("blanks") << QByteArray("[ S ]\t\r\n\x1A K \x0B= v \x0C\r\n\tL=\t\x1A\r\n");
    QTest::newRow("line ends") << QByteArray("[S]\rA=1\nB=2\r\nC=3\n\rD=4\r\r\nE=5");
    QTest::newRow("UTF-8 after a mark") << QByteArray("\xEF\xBB\xBF[\xC3\x89LISE]\r\nK=\xE2\x82\xAC\r\n");
    QTest::newRow("Windows-1252 letters")
        << crlfLines({"[\xC9LISE]", "K\xDF=\x80\x81\x9F", "[\xE9lise]", "L=2"});
    // E2 84 AA is the Kelvin sign, whose lower case is the ordinary letter k. Comparing by lower
    // case would make the two keys one, comparing by upper case would not, so the row shows
    // whether both readers follow the same rule.
    QTest::newRow("non-ASCII case")
        << QByteArray("[\xC3\x84rger]\r\n\xE2\x84\xAA=kelvin\r\nk=small\r\n").prepend("\xEF\xBB\xBF");
    QTest::newRow("long values") << crlfLines({"[L]", "A=" + QByteArray(300, 'a'),
                                               "B=" + QByteArray(1200, 'b'),
                                               "C=\"" + QByteArray(1100, 'c') + "\""});
    // The length must be given, since the data begins with a zero byte and a QByteArray made from
    // the bare pointer would be empty. The 1 taken off is the terminator that the compiler adds to
    // the literal.
    static const char binary[] = "\x00[S]\x00\r\nK=\x00v\x00\r\n[\x01\x02]\r\n\xFF=\xFE";
    QTest::newRow("binary") << QByteArray(binary, sizeof binary - 1);
    QTest::newRow("empty") << QByteArray();
}

void TestAbilityLibrary::sameAsProfileReading() {
    QFETCH(QByteArray, file);
    const QString path = write(file);
    const AbilityLibrary library(path);
    // The names asked for: every text between line breaks, brackets and equals signs of the file, in three
    // letter cases and with blanks round it, and some that are not there.
    QSet<QString> names{QString(), QStringLiteral("K"), QStringLiteral("missing")};
    // The names are cut from the decoded text, because value() and readString() are asked with
    // QStrings and not with the bytes of the file.
    const QString text = profile::decode(file);
    for (const QString& piece : text.split(QRegularExpression(QStringLiteral("[\\r\\n\\[\\]=]")))) {
        names << piece << piece.trimmed() << piece.toUpper() << piece.toLower()
              << QStringLiteral(" %1 ").arg(piece);
    }
    // Each name is tried both as section and as key, so the work grows with the square of the
    // names, times six buffer sizes, and readString is given the path each time. Keep the files of
    // the rows short.
    for (const QString& section : names) {
        for (const QString& key : names) {
            // 0, 1 and 2 are the edges where little or nothing fits, 5 cuts ordinary values, and
            // 255 and 1000 go with the limits of 254 characters for names and 999 for texts.
            for (int buffer : {0, 1, 2, 5, 255, 1000}) {
                // The default handed over is empty, so a missing key and an empty value look alike
                // here, as they do in value().
                const QString expected = profile::readString(path, section, key, QString(), buffer);
                if (library.value(section, key, buffer) != expected) {
                    QFAIL(qPrintable(QStringLiteral("[%1] %2 with a buffer of %3: \"%4\", not \"%5\"")
                                         .arg(section, key)
                                         .arg(buffer)
                                         .arg(library.value(section, key, buffer), expected)));
                }
            }
        }
    }
}

// The fixed seed gives the same 300 files on each run, so a failure can be repeated.
void TestAbilityLibrary::sameAsProfileReadingOnRandomFiles() {
    // Files made of a few names, blanks, quotes, brackets and line ends in every order.
    QRandomGenerator random(20240601);
    // Names come in both letter cases, with E9 and C9 as the pair outside ASCII, and pieces that
    // land side by side form new names: "a" and "b" make the "ab" asked for below.
    const QList<QByteArray> pieces = {"[",  "]", "=", " ", "\t",  "\"",  "'",  ";",    "\r\n", "\n",
                                      "\r", "a", "A", "b", "SA1", "sa1", "C1", "\xE9", "\xC9", "x y"};
    const QStringList names = {"a", "A", " a ", "b", "SA1", "C1", "\u00E9", "\u00C9", "x y", "", "ab", "a]"};
    for (int round = 0; round < 300; ++round) {
        QByteArray file;
        // The upper bound is not included: a file has 1 to 59 pieces.
        const int length = random.bounded(1, 60);
        for (int i = 0; i < length; ++i)
            file += pieces[random.bounded(int(pieces.size()))];
        const QString path = write(file, QStringLiteral("random.dat"));
        const AbilityLibrary library(path);
        for (const QString& section : names) {
            for (const QString& key : names) {
                // Sizes 0 to 7, drawn from the same generator as the files. Each file uses up 12 x
                // 12 = 144 of these draws, so adding or removing a name changes every file after
                // the first.
                const int buffer = random.bounded(0, 8);
                const QString expected = profile::readString(path, section, key, QString(), buffer);
                // The file is percent-encoded in the message to make line ends and odd bytes
                // visible. All texts go into one arg() call, which replaces the markers in a
                // single pass; in chained calls a "%5B" from the encoded file could be taken for a
                // marker.
                if (library.value(section, key, buffer) != expected)
                    QFAIL(qPrintable(QStringLiteral("file %1: [%2] %3 gives \"%4\", not \"%5\"")
                                         .arg(QString::fromLatin1(file.toPercentEncoding()), section, key,
                                              library.value(section, key, buffer), expected)));
            }
        }
    }
}

void TestAbilityLibrary::readOnce() {
    const QString path = write(crlfLines({"[CHARACTER LIST]", "C1=ANNA", "[ANNA]", "SA1=first"}));
    const AbilityLibrary library(path);
    // Same path as above, so this replaces the file under the library already built. The old
    // answers below must then come from memory.
    write(crlfLines({"[CHARACTER LIST]", "C1=BORIS", "[BORIS]", "SA1=second"}));
    QCOMPARE(library.characters(), numbers({"ANNA"}));
    QCOMPARE(library.abilityText("ANNA", "1"), QStringLiteral("first"));
    // With the file gone the existing library still answers, while a new one made from the same
    // path reports Missing.
    QFile::remove(path);
    QCOMPARE(library.abilityText("ANNA", "1"), QStringLiteral("first"));
    QCOMPARE(AbilityLibrary(path).state(), AbilityLibrary::State::Missing);
}

// Files no library is made of: each is read, or refused, without a crash and within bounded memory.
void TestAbilityLibrary::badFiles_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<qint64>("sparseSize"); // > 0: a file of that many zero bytes
    QTest::addColumn<int>("state");
    QTest::addColumn<int>("characterCount");

    // Filled completely by the loop below before it is used. The seed is fixed, so the count of 0
    // characters expected for this row does not depend on chance.
    QByteArray binary(64 * 1024, Qt::Uninitialized);
    QRandomGenerator random(7);
    for (char& c : binary)
        c = char(random.bounded(256));
    QByteArray many = "[CHARACTER LIST]\r\n";
    for (int n = 1; n <= 10000; ++n)
        many += "C" + QByteArray::number(n) + "=CHARACTER " + QByteArray::number(n) + CRLF;
    const int read = int(AbilityLibrary::State::Read);

    // QtTest checks the type of each value against its column, so the zeros have to be written as
    // qint64(0) and the states converted to int.
    QTest::newRow("empty") << QByteArray() << qint64(0) << read << 0;
    QTest::newRow("binary") << binary << qint64(0) << read << 0;
    QTest::newRow("10,000 characters") << many << qint64(0) << read << 10000;
    QTest::newRow("a name of 100,000 characters")
        << crlfLines({"[CHARACTER LIST]", "C1=" + QByteArray(100000, 'n')}) << qint64(0) << read << 1;
    QTest::newRow("50 MB") << QByteArray() << qint64(50) * 1024 * 1024 << int(AbilityLibrary::State::TooLarge)
                           << 0;
    QTest::newRow("just over the limit")
        << QByteArray() << AbilityLibrary::MaxFileSize + 1 << int(AbilityLibrary::State::TooLarge) << 0;
    // The size limit is inclusive: a file of exactly MaxFileSize bytes is read, and one byte more,
    // in the row above, is refused.
    QTest::newRow("at the limit") << QByteArray() << AbilityLibrary::MaxFileSize << read << 0;
    QTest::newRow("too many lines") << QByteArray(AbilityLibrary::MaxLines + 1, '\n') << qint64(0)
                                    << int(AbilityLibrary::State::TooLarge) << 0;
    // The heading is one line, the MaxLines - 2 lone CRs are as many empty lines, and "C1=ANNA" is
    // the last: 1 + (MaxLines - 2) + 1 = MaxLines. A last line without an end counts too, and it
    // must still be read.
    QTest::newRow("as many lines as allowed, the last without a line end")
        << "[CHARACTER LIST]\r\n" + QByteArray(AbilityLibrary::MaxLines - 2, '\r') + "C1=ANNA" << qint64(0)
        << read << 1;
}

void TestAbilityLibrary::badFiles() {
    QFETCH(QByteArray, file);
    QFETCH(qint64, sparseSize);
    QFETCH(int, state);
    QFETCH(int, characterCount);
    const QString path =
        sparseSize > 0 ? writeZeroFile(m_dir.filePath("Abilities.dat"), sparseSize) : write(file);
    const AbilityLibrary library(path);
    QCOMPARE(int(library.state()), state);
    const QStringList characters = library.characters();
    QCOMPARE(characters.size(), characterCount);
    // None of these files has a section for a listed character, so each listed name, cut to 254
    // characters if need be, must give an empty series.
    for (const QString& c : characters) {
        QVERIFY(c.size() <= 254);
        QVERIFY(library.abilityNumbers(c).isEmpty());
    }
    if (characters.isEmpty())
        QVERIFY(library.noAbilitiesMessage().startsWith(QStringLiteral("No special abilities were found")));
}

void TestAbilityLibrary::messages_data() {
    // "what" does two jobs in messages(): it names the subfolder the path lies in, which keeps the
    // rows apart, and it selects what is put there.
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("says");

    QTest::newRow("missing") << "missing" << QString() << ": there is no library file \"Abilities.dat\".";
    QTest::newRow("a folder") << "folder" << QString() << ": the library file could not be read:";
    QTest::newRow("too large")
        << "large" << QString()
        << ": the library file is too large to be read (more than 16 MB or 250,000 lines):";
    QTest::newRow("no characters") << "empty" << QString() << ": the library file lists no characters:";
    // Uses the same empty file as the row before. Naming a character changes the message from one
    // about the whole library to one about that character.
    QTest::newRow("a character without abilities") << "empty"
                                                   << "MOTH QUEEN"
                                                   << " for MOTH QUEEN in the library file:";
}

void TestAbilityLibrary::messages() {
    QFETCH(QString, what);
    QFETCH(QString, character);
    QFETCH(QString, says);
    const QString path = m_dir.filePath(what + QStringLiteral("/Abilities.dat"));
    // For "folder" a directory is made at the very place of the file, so something exists there
    // that cannot be read as a file. For the other rows only the parent is made, which leaves
    // "missing" with a folder but no file.
    QDir().mkpath(what == QLatin1String("folder") ? path : QFileInfo(path).absolutePath());
    if (what == QLatin1String("large"))
        writeZeroFile(path, AbilityLibrary::MaxFileSize * 2);
    else if (what == QLatin1String("empty"))
        writeFile(path, QByteArray());
    const QString message = AbilityLibrary(path).noAbilitiesMessage(character);
    QVERIFY2(message.startsWith(QStringLiteral("No special abilities were found") + says),
             qPrintable(message));
    // The path closes the message on a line of its own, written with the separators of the
    // platform.
    QVERIFY2(message.endsWith(QStringLiteral("\r\n") + QDir::toNativeSeparators(path)), qPrintable(message));

    // A library looked for in several places names each.
    if (what == QLatin1String("missing")) {
        // The library is still missing, but the places set here now end the message instead of the
        // path it was built with.
        AbilityLibrary library(path);
        library.setSearchedLocations(
            {QStringLiteral("/one/Abilities.dat"), QStringLiteral("/two/Abilities.dat")});
        QVERIFY2(library.noAbilitiesMessage().endsWith(
                     QStringLiteral("It was looked for here:\r\n/one/Abilities.dat\r\n/two/Abilities.dat")),
                 qPrintable(library.noAbilitiesMessage()));
    }
}

// The library delivered with the program: Windows-1252 with CR LF, at least ten characters with at least
// three abilities each, one with twelve or more, each text one line within the text limit; and the copy
// beside the built program is the same file.
void TestAbilityLibrary::deliveredLibrary() {
    // Looked up through QtTest and not through the working directory, so the test can be started
    // from anywhere; an empty result means the file was not found.
    const QString source = QFINDTESTDATA("../../../resources/Abilities.dat");
    QVERIFY(!source.isEmpty());
    QFile f(source);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    QVERIFY(!bytes.startsWith("\xEF\xBB\xBF"));
    QVERIFY(bytes.endsWith(CRLF));
    // Together the two counts rule out stray line ends: every LF and every CR must belong to a CR
    // LF pair.
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    for (const char undefined : {'\x81', '\x8D', '\x8F', '\x90', '\x9D'}) // not characters of Windows-1252
        QVERIFY(!bytes.contains(undefined));

    const AbilityLibrary library(source);
    const QStringList characters = library.characters();
    QVERIFY2(characters.size() >= 10, qPrintable(characters.join(", ")));
    int most = 0;
    for (const QString& character : characters) {
        // This local list hides the helper numbers() for the rest of the loop body.
        const QStringList numbers = library.abilityNumbers(character);
        QVERIFY2(numbers.size() >= 3, qPrintable(character));
        most = std::max(most, int(numbers.size()));
        for (const QString& n : numbers) {
            const QString text = library.abilityText(character, n);
            // A text cut at the limit would have exactly 999 characters, so requiring fewer shows
            // that nothing was lost.
            QVERIFY2(text.size() >= 40 && text.size() < 999, qPrintable(character + " " + n));
            // Every text is on one line of the file, in full.
            QVERIFY(bytes.contains("SA" + n.toLatin1() + "=" + profile::encode(text) + CRLF));
        }
    }
    QVERIFY(most >= 12);

    // Needs the build to have put the file beside the test program. locations() relies on the same
    // copy.
    const QString beside = QDir(QCoreApplication::applicationDirPath()).filePath(AbilityLibrary::FileName);
    QFile copy(beside);
    QVERIFY2(copy.open(QIODevice::ReadOnly), qPrintable(beside));
    QCOMPARE(copy.readAll(), bytes);
}

// The order of the list matters: the place beside the program comes first, and locate() is
// expected to settle on it because a file is there.
void TestAbilityLibrary::locations() {
    const QStringList list = AbilityLibrary::locations();
    QVERIFY(list.size() >= 2);
    QCOMPARE(list.first(),
             QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Abilities.dat")));
    // Only the end of the other places is compared, because the folders in front of it depend on
    // the system.
    for (const QString& place : list.mid(1))
        QVERIFY2(place.endsWith(QStringLiteral("/share/kestovar-card-creator/Abilities.dat")),
                 qPrintable(place));
    // Beside the program there is a copy, so that is where the library is found.
    QCOMPARE(AbilityLibrary::locate(), list.first());
}

// Makes a QCoreApplication, which applicationDirPath() needs, without requiring a display. The moc
// file is included below because the class with Q_OBJECT is defined in a source file and not in a
// header.
QTEST_GUILESS_MAIN(TestAbilityLibrary)
#include "tst_abilitylibrary.moc"
