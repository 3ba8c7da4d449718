// Each kind of card described once: its schema drives writing the card file and reading it back, and it
// agrees with the card files the editors save.
#include "core/common/testfiles.h"

#include "core/cardfile/cardschema.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {
// The sections and keys of a card file, in their order ("[SECTION]" for a section's heading).
QStringList keysOf(const QByteArray& file) {
    QStringList names;
    // Splitting at LF leaves a CR at the end of each line, which trimmed() removes. From
    // "CARDFONTSIZE= 6" only "CARDFONTSIZE" is kept, so values play no part in the comparison.
    for (const QByteArray& line : file.split('\n')) {
        const QByteArray l = line.trimmed();
        if (!l.isEmpty())
            names << QString::fromLatin1(l.startsWith('[') ? l : l.left(l.indexOf('=')));
    }
    return names;
}

// The same as the schema of a kind has them.
QStringList keysOf(CardKind kind) {
    // The first heading and CARDTYPE are put in by hand because the schema rows do not carry them:
    // the type line follows from the kind itself.
    QStringList names{"[CARDPROPERTIES]", "CARDTYPE"};
    QString section = "CARDPROPERTIES";
    for (const CardRow& row : cardSchema(kind)) {
        // A heading is added only when the section changes from one row to the next. The rows of a
        // section therefore have to stand together in the schema; a section split in two would
        // give its heading twice and no longer match a file.
        if (sectionName(row.section) != section) {
            section = sectionName(row.section);
            names << "[" + section + "]";
        }
        names << row.key;
    }
    return names;
}
} // namespace

// Compares the schema of each kind with saved card files, then with hand-written values. Golden
// files fix the keys, their order and the defaults; valueFault and formValue decide about single
// values; cardFileBytes and readCardValues take a whole CardValues to a file and back. A change to
// a schema row can therefore show up in several tests at once.
class TestCardSchema : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // Every golden card file has the keys of its kind's schema, in the schema's order.
    void schemaOfEveryGoldenCard_data() {
        QTest::addColumn<QString>("path");
        // The layout is data/<kind>/<case>/expected.kvr, found relative to the test's sources.
        // Each case folder with such a file becomes a row, so a new golden card needs no change
        // here.
        const QDir data(QFINDTESTDATA("../../data"));
        QVERIFY(data.exists());
        int kinds = 0;
        for (const QString& kind : data.entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QDir cases(data.filePath(kind));
            // A folder counts once however many cases it holds, and not at all when none of them
            // has a card.
            bool any = false;
            for (const QString& c : cases.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
                if (const QString file = cases.filePath(c + "/expected.kvr"); QFile::exists(file)) {
                    QTest::newRow(qPrintable(kind + "/" + c)) << file;
                    any = true;
                }
            kinds += any ? 1 : 0;
        }
        // Without this count a lost or empty data folder would just mean fewer rows, and its kind
        // would go unchecked in silence.
        QCOMPARE(kinds, 7);
    }
    void schemaOfEveryGoldenCard() {
        QFETCH(QString, path);
        // The kind is read from the file's own type, not from the folder name, which serves only
        // as a label.
        const auto kind = cardKindOf(CardFileReader(path));
        // The optional is dereferenced in the next step, so an unknown type has to stop the test
        // here.
        QVERIFY(kind);
        QCOMPARE(keysOf(readFile(path)), keysOf(*kind));
    }

    // What a fresh editor writes, as the schema holds it, is the card its editor saves with the defaults.
    void freshValuesAreTheDefaultCards_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<QString>("golden");
        QTest::newRow("adventure") << CardKind::Adventure << "adventure";
        QTest::newRow("alternate ending") << CardKind::AlternateEnding << "alternateending";
        QTest::newRow("small card back") << CardKind::SmallCardBack << "smallcardback";
        QTest::newRow("large card back") << CardKind::LargeCardBack << "largecardback";
    }
    void freshValuesAreTheDefaultCards() {
        QFETCH(CardKind, kind);
        QFETCH(QString, golden);
        const QString path = QFINDTESTDATA("../../data/" + golden + "/defaults/expected.kvr");
        // QFINDTESTDATA returns an empty path when the file is absent; stopping here reports that
        // directly instead of as a difference in bytes.
        QVERIFY(!path.isEmpty());
        // The comparison is byte for byte, so blanks before numbers, line ends and empty keys
        // count as well as the values.
        QCOMPARE(cardFileBytes(freshCardValues(kind)), readFile(path));
    }

    // A value a kind takes for a key, at the bounds of what it takes, and the form its card file holds it
    // in; a value it does not take, with the reason.
    void cellVerdicts_data() {
        QTest::addColumn<CardKind>("kind");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("written"); // null: refused
        QTest::addColumn<QString>("fault");
        // A null text marks a refused value. It differs from an empty one, which could be a
        // legitimate written form, and cellVerdicts tests it with isNull().
        const QString no;
        // A value that is taken has an empty fault, which is how valueFault reports that nothing
        // is wrong.
        auto taken = [](const char* name, CardKind kind, const char* key, const QString& value,
                        const QString& written) {
            QTest::newRow(name) << kind << key << value << written << "";
        };
        auto refused = [&](const char* name, CardKind kind, const char* key, const QString& value,
                           const QString& fault) {
            QTest::newRow(name) << kind << key << value << no << fault;
        };
        const CardKind back = CardKind::SmallCardBack, ch = CardKind::Character, adv = CardKind::Adventure;
        taken("font size first", back, "CARDFONTSIZE", "0", " 0");
        // Blanks round the input are ignored, and the form gets one blank in front, where a minus
        // sign would stand: " 22 " becomes " 22".
        taken("font size last", back, "CARDFONTSIZE", " 22 ", " 22");
        // What counts is the number, not its spelling: 6.0 is whole and is written as 6.
        taken("font size written as a fraction", CardKind::Counter, "CARDFONTSIZE", "6.0", " 6");
        refused("font size past the list", back, "CARDFONTSIZE", "23",
                "\"23\" is no list position from 0 to 22.");
        refused("font size before the list", CardKind::LargeCardBack, "CARDFONTSIZE", "-1",
                "\"-1\" is no list position from 0 to 22.");
        // A fraction is refused here and not rounded, although readIndex accepts one and turns 2.5
        // into 2.
        refused("font size between two", back, "CARDFONTSIZE", "6.5",
                "\"6.5\" is no list position from 0 to 22.");
        refused("font size a word", back, "CARDFONTSIZE", "big", "\"big\" is no list position from 0 to 22.");
        // The last position belongs to the key: 18 for strength, 9 for gold and 22 for the font
        // size, each tested together with the next number up.
        taken("strength last", ch, "CARDSTRENGTH", "18", " 18");
        refused("strength past the list", ch, "CARDSTRENGTH", "19",
                "\"19\" is no list position from 0 to 18.");
        taken("gold last", ch, "CARDGOLD", "9", " 9");
        refused("gold past the list", ch, "CARDGOLD", "10", "\"10\" is no list position from 0 to 9.");
        taken("check box on", adv, "CARDLINES", "1", " 1");
        taken("check box off", adv, "CARDPICTUREVISIBLE", " 0", " 0");
        refused("check box 2", adv, "CARDLINES", "2", "\"2\" is neither 0 nor 1.");
        refused("check box -1", CardKind::PlayingPiece, "CARDBOTHSIDES", "-1", "\"-1\" is neither 0 nor 1.");
        // Colours span the signed 32-bit range, so both ends are taken and 2147483648, one past
        // the top, is refused. Negative numbers are needed for system colours such as -2147483643.
        taken("colour largest", adv, "BACKCOLOR", "2147483647", " 2147483647");
        taken("colour smallest", adv, "TITLETEXT", "-2147483648", "-2147483648");
        const QString colourFault = "is no colour: a whole number from -2147483648 to 2147483647.";
        refused("colour past 32 bits", adv, "BACKCOLOR", "2147483648", "\"2147483648\" " + colourFault);
        refused("colour a name", back, "CARDBGCOLOR", "red", "\"red\" " + colourFault);
        refused("colour a fraction", back, "CARDTEXTCOLOR", "1.5", "\"1.5\" " + colourFault);
        taken("check mark True", adv, "SIZETOFIT", "True", "True");
        taken("check mark False", ch, "BORDER", "False", "False");
        // The spelling has to be exact, since reading a check mark back recognises "True" but not
        // "true".
        refused("check mark in small letters", adv, "BORDER", "true", "\"true\" is neither True nor False.");
        refused("check mark a number", adv, "SIZETOFIT", "1", "\"1\" is neither True nor False.");
        taken("twips negative and fractional", adv, "TOP", "-747.5", "-747.5");
        // A number below one loses the zero before its point but keeps the blank for the sign: 0.5
        // is written as " .5".
        taken("twips below one", ch, "LEFT", "0.5", " .5");
        refused("twips a word", adv, "LEFT", "left", "\"left\" is no number of twips.");
        // Both ends belong to the range, so 260 and 2600 are taken, while 259.5 and 2601 fall just
        // outside.
        taken("resize bar first", ch, "RESIZE", "260", " 260");
        taken("resize bar last", ch, "RESIZE", "2600", " 2600");
        refused("resize bar before", ch, "RESIZE", "259.5", "\"259.5\" is not from 260 to 2600 twips.");
        refused("resize bar past", ch, "RESIZE", "2601", "\"2601\" is not from 260 to 2600 twips.");
        // The limit equals what the reader returns by default: a 255th character would be written
        // but lost on reading.
        taken("text at its buffer", adv, "CARDTITLE", QString(254, 't'), QString(254, 't'));
        refused("text past its buffer", adv, "CARDTITLE", QString(255, 't'),
                "the text is longer than the 254 characters this key takes.");
        // A single LF or CR is enough for a refusal, as a key has one line in the file and the
        // break would split it.
        refused("line feed in a one-line text", adv, "CARDBOLDTEXT", "a\nb",
                "a one-line field takes no line break.");
        refused("carriage return in a one-line text", CardKind::Counter, "CARDTEXT25", "a\rb",
                "a one-line field takes no line break.");
        // In a one-line key a bar is plain text and stays a bar when read back.
        taken("a bar in a one-line text", adv, "CARDTITLE", "a|b", "a|b");
        // Length is counted as stored, where CR LF shrinks to one "|": 1998 + 1 = 1999 just fits,
        // though the text in memory has 2000 characters. With 1999 letters the same break makes
        // 2000 and is refused. The expected form still has CR LF, so formValue leaves the change
        // to bars to the writing of the file.
        taken("lines at their buffer", adv, "CARDDETAILS", QString(1998, 'd') + "\r\n",
              QString(1998, 'd') + "\r\n");
        refused("lines past their buffer", ch, "CARDABILITY", QString(1999, 'd') + "\r\n",
                "the text is longer than the 1999 characters this key takes.");
        taken("card back lines", back, "CARDTITLE", "A\r\nB", "A\r\nB");
    }
    void cellVerdicts() {
        QFETCH(CardKind, kind);
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(QString, written);
        QFETCH(QString, fault);
        const CardRow* row = schemaRow(kind, key);
        // A key the kind's schema does not have gives no row, and both calls below dereference the
        // pointer.
        QVERIFY(row);
        QCOMPARE(valueFault(*row, value), fault);
        // A refused value has no written form, so formValue is asked only for values that were
        // taken.
        if (!written.isNull())
            QCOMPARE(formValue(*row, value), written);
    }

    // The values go out in the schema's order, each in its form, whatever the order they were set in; a value
    // never set is written as a missing key reads.
    void writtenInTheSchemaOrderInTheirForms() {
        using namespace keys::cardback;
        // Title is set third but comes first in the file, and Rotate is set first but comes last.
        // CARDFONT, CARDBORDER and the two unset colours still get a line with nothing after "=",
        // so the file has the full list of keys whatever was filled in.
        CardValues v(CardKind::LargeCardBack);
        v.set(Rotate, true);
        v.set(BorderColour, colours::WindowBackground);
        v.set(Title, "A\r\nB|C");
        v.set(FontSize, 6);
        v.set(FontBold, true);
        v.set(Picture, " C:\\pic.bmp");
        v.set(keys::Lines, false);
        QCOMPARE(cardFileBytes(v), QByteArray("[CARDPROPERTIES]\r\n"
                                              "CARDTYPE=LARGECARDBACK\r\n"
                                              "CARDTITLE=A|B|C\r\n"
                                              "CARDFONT=\r\n"
                                              "CARDFONTSIZE= 6\r\n"
                                              "CARDFONTBOLD= 1\r\n"
                                              "CARDPICTURE= C:\\pic.bmp\r\n"
                                              "CARDBORDER=\r\n"
                                              "CARDLINES= 0\r\n"
                                              "CARDTEXTCOLOR=\r\n"
                                              "CARDBGCOLOR=\r\n"
                                              "CARDBORDERCOLOR=-2147483643\r\n"
                                              "CARDROTATE= 1\r\n"));
    }

    void picturePropertiesInTheirSection() {
        CardValues v(CardKind::PlayingPiece);
        v.set(keys::Top, -747.5);
        // The same C++ bool becomes "False" here but " 0" or " 1" for check boxes such as
        // CARDROTATE: the form goes with the key, not with the type passed in.
        v.set(keys::SizeToFit, false);
        v.set(keys::Border, true);
        v.set(keys::TitleColour, colours::White);
        const QByteArray bytes = cardFileBytes(v);
        QVERIFY(
            bytes.contains("[PICTUREPROPERTIES]\r\nTOP=-747.5\r\nLEFT=\r\nSIZETOFIT=False\r\nBORDER=True\r\n"
                           "BACKCOLOR=\r\n[FONTPROPERTIES]\r\nTITLETEXT= 16777215\r\n"));
    }

    // Read back, each key with its own capacity; "|" is a line break only where the schema says so.
    void readBackWithTheirCapacities() {
        CardValues written(CardKind::Adventure);
        written.set(keys::Title, "A|B");
        // The file holds "A|B|C" and 3000 letters. Reading cuts that to 1999 characters, 5 + 1994,
        // and only then expands the bars, which gives 7 + 1994 = 2001. Expanding first and cutting
        // afterwards would give 1999.
        written.set(keys::adventure::Details, "A\r\nB|C" + QString(3000, 'd'));
        written.set(keys::Picture, " C:\\pic.bmp ");
        written.set(keys::Top, -747.5);
        written.set(keys::SizeToFit, true);
        written.set(keys::TitleColour, colours::WindowBackground);
        const QString file = writeFile(m_dir.filePath("adventure.kvr"), cardFileBytes(written));
        const CardValues v = readCardValues(CardFileReader(file), CardKind::Adventure);
        QCOMPARE(v.text(keys::Title), QString("A|B"));
        const QString details = v.text(keys::adventure::Details);
        QCOMPARE(details.size(), 1999 + 2); // 1999 characters read, two "|" become CR LF
        QVERIFY(details.startsWith("A\r\nB\r\nCddd"));
        QCOMPARE(v.text(keys::Picture), QString("C:\\pic.bmp")); // blanks round a value are not kept
        QCOMPARE(v.text(keys::Top), QString("-747.5"));
        QVERIFY(v.checkMark(keys::SizeToFit));
        QCOMPARE(v.colour(keys::TitleColour), std::optional<Colour>(colours::WindowBackground));
        // BoldText and Number were never set, so they were written as empty lines and read back as
        // empty texts.
        QCOMPARE(v.text(keys::adventure::BoldText), QString());
        QCOMPARE(v.text(keys::adventure::Number), QString());

        // The file has no CARDTYPE line: readCardValues goes by the kind it is given. The title
        // exceeds the 254 characters its key takes, so this also shows that reading cuts a long
        // value where valueFault would refuse it.
        const QString longTitle = writeFile(m_dir.filePath("title.kvr"),
                                            "[CARDPROPERTIES]\r\nCARDTITLE=" + QByteArray(300, 't') + "\r\n");
        QCOMPARE(readCardValues(CardFileReader(longTitle), CardKind::PlayingPiece).text(keys::Title).size(),
                 254);
    }
};

QTEST_GUILESS_MAIN(TestCardSchema)
#include "tst_cardschema.moc"
