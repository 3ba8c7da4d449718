// An editor's key table: one declaration serves writing the card file and reading it back.
#include "core/common/testfiles.h"

#include "core/cardfile/cardkeys.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {
// What an editor would hold in its controls.
struct Design {
    // Holds both a real line break and a typed bar. Both are written as "|", so the title comes
    // back with three lines.
    QString title = "A\r\nB|C";
    // The leading blank is written to the file but is gone after reading.
    QString path = " C:\\pic.bmp";
    qint64 size = 6;
    double top = -747.5;
    bool bold = true;
    Colour colour = colours::WindowBackground;
    bool fit = false;
    // Longer than the 1999 characters LongBuffer lets through, so reading back has to cut it.
    QString details = QString(3000, 'd');

    // The getters capture this, so the table must not outlive its Design, and a copied Design
    // needs a table of its own. The order of the entries is the order of the keys in the file, and
    // the buffer given to CARDDETAILS matters when reading.
    CardKeys keys() {
        return {cardkey::lines(sections::Card, "CARDTITLE", [this] { return title; }),
                cardkey::text(sections::Card, "CARDPICTURE", [this] { return path; }),
                cardkey::number(sections::Card, "CARDFONTSIZE", [this] { return size; }),
                cardkey::checkBox(sections::Card, "CARDFONTBOLD", [this] { return bold; }),
                cardkey::lines(
                    sections::Card, "CARDDETAILS", [this] { return details; }, CardFileReader::LongBuffer),
                cardkey::real(sections::Picture, "TOP", [this] { return top; }),
                cardkey::checkMark(sections::Picture, "SIZETOFIT", [this] { return fit; }),
                cardkey::colour(sections::Font, "TITLETEXT", [this] { return colour; })};
    }
};
} // namespace

// Runs one Design through its key table in both directions: writeCardKeys asks the getters for
// values and hands them to the writer, while readCardKeys uses the same kind of table to fill a
// CardValues. The typed reads of CardValues are then checked alone, without a file.
class TestCardKeys : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void writtenInTheTableOrderInTheirForms() {
        Design d;
        // A short text replaces the 3000 characters so that the whole file can be spelled out
        // below.
        d.details = "x";
        CardFileWriter w(CardKind::SmallCardBack);
        writeCardKeys(w, d.keys());
        QCOMPARE(w.bytes(), QByteArray("[CARDPROPERTIES]\r\n"
                                       "CARDTYPE=SMALLCARDBACK\r\n"
                                       "CARDTITLE=A|B|C\r\n"
                                       "CARDPICTURE= C:\\pic.bmp\r\n"
                                       "CARDFONTSIZE= 6\r\n"
                                       "CARDFONTBOLD= 1\r\n"
                                       "CARDDETAILS=x\r\n"
                                       "[PICTUREPROPERTIES]\r\n"
                                       "TOP=-747.5\r\n"
                                       "SIZETOFIT=False\r\n"
                                       "[FONTPROPERTIES]\r\n"
                                       "TITLETEXT=-2147483643\r\n"));
    }

    // The values the editor holds when it saves are the ones written: the table keeps no copy.
    void theValuesAreTakenWhenWritten() {
        Design d;
        const CardKeys keys = d.keys();
        // The change comes after the table was built, so finding 22 and not 6 in the file proves
        // that the getter runs during writing.
        d.size = 22;
        CardFileWriter w(CardKind::SmallCardBack);
        writeCardKeys(w, keys);
        QVERIFY(w.bytes().contains("CARDFONTSIZE= 22\r\n"));
    }

    void readBackWithTheirCapacities() {
        Design d;
        CardFileWriter w(CardKind::SmallCardBack);
        writeCardKeys(w, d.keys());
        const QString file = writeFile(m_dir.filePath("keys.kvr"), w.bytes());
        const CardValues v = readCardKeys(CardFileReader(file), d.keys());
        QCOMPARE(v.text("CARDTITLE"), QString("A\r\nB\r\nC"));
        QCOMPARE(v.text("CARDPICTURE"), QString("C:\\pic.bmp")); // blanks round a value are not kept
        QCOMPARE(v.index("CARDFONTSIZE"), std::optional<int>(6));
        QCOMPARE(v.checkBox("CARDFONTBOLD"), std::optional<bool>(true));
        // The 3000 characters were written in full; the cut happens on reading, by the capacity in
        // the table entry.
        QCOMPARE(v.text("CARDDETAILS").size(), 1999);
        QCOMPARE(v.text("TOP"), QString("-747.5"));
        QVERIFY(!v.checkMark("SIZETOFIT"));
        QCOMPARE(v.colour("TITLETEXT"), std::optional<Colour>(colours::WindowBackground));
        QCOMPARE(v.text("MISSING"), QString());
    }

    void typedValues_data() {
        QTest::addColumn<QString>("value");
        QTest::addColumn<int>("checkBox"); // -1: none
        QTest::addColumn<bool>("checkMark");
        QTest::newRow("one") << " 1" << 1 << false;
        QTest::newRow("zero") << " 0" << 0 << false;
        // An empty value counts as an unticked box, not as a missing answer.
        QTest::newRow("empty") << "" << 0 << false;
        // A number other than 0 and 1 gives no value at all, and so does 1e9, which is too large
        // to be read as an index.
        QTest::newRow("two") << " 2" << -1 << false;
        QTest::newRow("overflow") << "1e9" << -1 << false;
        // The two readers do not mix: "True" is no number, so the check box reads 0, while the
        // check mark takes exactly "True" and nothing else here, not even "true" or 1.
        QTest::newRow("True") << "True" << 0 << true;
        QTest::newRow("true") << "true" << 0 << false;
    }
    void typedValues() {
        QFETCH(QString, value);
        QFETCH(int, checkBox);
        QFETCH(bool, checkMark);
        CardValues v;
        v.set("K", value);
        // A column value of -1 stands for an empty optional; otherwise 1 means ticked and 0
        // unticked.
        QCOMPARE(v.checkBox("K"), checkBox < 0 ? std::nullopt : std::optional<bool>(checkBox == 1));
        QCOMPARE(v.checkMark("K"), checkMark);
    }
};

// No test here needs a window or a picture, so a QCoreApplication without a display will do.
QTEST_GUILESS_MAIN(TestCardKeys)
#include "tst_cardkeys.moc"
