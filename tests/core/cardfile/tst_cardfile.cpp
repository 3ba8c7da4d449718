// The card file container's helpers and the line breaks of multi-line texts.
#include "core/common/testfiles.h"

#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/linebreaks.h"
#include "core/cardfile/picturepaths.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

// Exercises the low-level pieces a card file is built from: the names of the card kinds, the
// lookup of pictures, the reading of numbers, the writer, the reader and the exchange of "|" and
// CR LF. The tables of rows hold input and expected result, and the slot of the same name without
// "_data" runs once per row. Files go into temporary folders, and the picture test also switches
// the working folder of the whole process for a moment.
class TestCardFile : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    void kindsByTheirCardTypeValues() {
        // A round trip through the type name has to give the same kind back, so two kinds sharing
        // a name would fail here.
        for (CardKind k :
             {CardKind::Adventure, CardKind::Character, CardKind::AlternateEnding, CardKind::SmallCardBack,
              CardKind::LargeCardBack, CardKind::PlayingPiece, CardKind::Counter})
            QCOMPARE(cardKindFromType(cardTypeName(k)), std::optional<CardKind>(k));
        QCOMPARE(cardTypeName(CardKind::AlternateEnding), QString("ALTERNATEENDING"));
        // The match is exact: small letters, a leading blank or an empty text give no kind instead
        // of a nearest guess.
        QVERIFY(!cardKindFromType("adventure"));
        QVERIFY(!cardKindFromType(" ADVENTURE"));
        QVERIFY(!cardKindFromType(""));
    }

    // A picture a card file names is found beside the card, wherever the card folder went; what the card
    // stores is never changed. "@" stands for the card's folder, "~" for another folder that exists.
    void picturesAreFoundBesideTheirCard_data() {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("found");
        QTest::newRow("relative, beside the card") << "castle.wmf"
                                                   << "@/castle.wmf";
        QTest::newRow("relative, in a subfolder") << "art/knight.jpg"
                                                  << "@/art/knight.jpg";
        QTest::newRow("relative, Windows separators") << "art\\knight.jpg"
                                                      << "@/art/knight.jpg";
        // A file found through the working folder comes back as it was stored, still relative, not
        // as a full path.
        QTest::newRow("relative, only in the working folder") << "worked.bmp"
                                                              << "worked.bmp";
        QTest::newRow("absolute, moved: beside") << "/gone/cards/castle.wmf"
                                                 << "@/castle.wmf";
        QTest::newRow("absolute, moved: a subfolder") << "/gone/cards/knight.jpg"
                                                      << "@/art/knight.jpg";
        QTest::newRow("Windows drive path") << "C:\\Pictures\\knight.jpg"
                                            << "@/art/knight.jpg";
        // castle.wmf exists both here and beside the card, so this row shows that an absolute path
        // that still exists wins over the card's folder.
        QTest::newRow("absolute, still there") << "~/castle.wmf"
                                               << "~/castle.wmf";
        QTest::newRow("found nowhere") << "/gone/lost.bmp"
                                       << "/gone/lost.bmp";
        QTest::newRow("two levels down is too deep") << "/gone/deep.bmp"
                                                     << "/gone/deep.bmp";
        QTest::newRow("nothing") << ""
                                 << "";
    }
    void picturesAreFoundBesideTheirCard() {
        QFETCH(QString, stored);
        QFETCH(QString, found);
        QTemporaryDir cards, elsewhere, working;
        QVERIFY(cards.isValid() && elsewhere.isValid() && working.isValid());
        QVERIFY(QDir(cards.path()).mkpath("art/deeper"));
        // One byte of content is enough, as the lookup goes by name and never needs a readable
        // picture. deep.bmp does exist, in art/deeper, so its row fails to find it because of the
        // depth and not because the file is absent.
        for (const QString& f : {cards.filePath("castle.wmf"), cards.filePath("art/knight.jpg"),
                                 cards.filePath("art/deeper/deep.bmp"), elsewhere.filePath("castle.wmf"),
                                 working.filePath("worked.bmp")})
            writeFile(f, "x");
        // Only the first character is replaced, and a path without a marker passes through
        // unchanged, which the relative and the "/gone" rows rely on.
        auto place = [&](QString path) {
            if (path.startsWith('@'))
                path.replace(0, 1, cards.path());
            else if (path.startsWith('~'))
                path.replace(0, 1, elsewhere.path());
            return path;
        };
        // The working folder belongs to the process, so it is put back before the comparison: a
        // failing QCOMPARE returns at once and would leave later tests in a folder that is about
        // to be deleted.
        const QString before = QDir::currentPath();
        QVERIFY(QDir::setCurrent(working.path()));
        // locate is given nothing but the stored path; the card's folder reaches it through this
        // scope object, which has to be alive during the call. card.kvr itself is never created,
        // so its path is enough.
        const picturepaths::CardFolderScope scope(cards.filePath("card.kvr"));
        const QString located = picturepaths::locate(place(stored));
        QDir::setCurrent(before);
        QCOMPARE(located, place(found));
    }

    void valuesIntoControls_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("index");     // -100: overflow, the step is skipped
        QTest::addColumn<qint64>("colour"); // -100: overflow
        QTest::newRow("number form") << QString(" 6") << 6 << qint64(6);
        QTest::newRow("abc") << QString("abc") << 0 << qint64(0);
        QTest::newRow("empty") << QString("") << 0 << qint64(0);
        // A tie goes to the even neighbour: 2.5 gives 2, where rounding half up would give 3.
        QTest::newRow("half to even") << QString("2.5") << 2 << qint64(2);
        QTest::newRow("hex") << QString("&HFF") << 255 << qint64(255);
        // The hex digits are taken as a signed 32-bit number: 2147483656 - 4294967296 =
        // -2147483640. That is a valid colour but overflows as an index.
        QTest::newRow("system colour") << QString("&H80000008") << -100 << qint64(-2147483640);
        QTest::newRow("white") << QString(" 16777215") << -100 << qint64(16777215);
        // 99999999999 is beyond 2147483647, so here the colour overflows as well as the index.
        QTest::newRow("too large") << QString("99999999999") << -100 << qint64(-100);
        QTest::newRow("1e308") << QString("1e308") << -100 << qint64(-100);
    }
    void valuesIntoControls() {
        QFETCH(QString, text);
        QFETCH(int, index);
        QFETCH(qint64, colour);
        const auto i = readIndex(text);
        // An empty optional is turned into -100, a number no row expects as a real result, so
        // overflow stays distinct from the 0 that "abc" and an empty text give.
        QCOMPARE(i ? *i : -100, index);
        const auto c = readColour(text);
        QCOMPARE(c ? qint64(*c) : qint64(-100), colour);
    }

    void writerKeepsTheOrderOfWriting() {
        // The calls jump between sections on purpose. Sections come out in the order they were
        // first used, and a later key joins its section: CARDDETAILS is written after TOP but
        // lands under CARDPROPERTIES. The CARDTYPE line comes from the constructor's kind alone.
        CardFileWriter w(CardKind::Adventure);
        w.text(sections::Card, "CARDTITLE", "T");
        w.real(sections::Picture, "TOP", -747.5);
        w.multiLineText(sections::Card, "CARDDETAILS", "A\r\nB");
        w.checkMark(sections::Picture, "SIZETOFIT", true);
        w.colour(sections::Font, "CARDTITLECOLOR", 16777215);
        QCOMPARE(w.bytes(),
                 QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=ADVENTURE\r\nCARDTITLE=T\r\nCARDDETAILS=A|B\r\n"
                            "[PICTUREPROPERTIES]\r\nTOP=-747.5\r\nSIZETOFIT=True\r\n"
                            "[FONTPROPERTIES]\r\nCARDTITLECOLOR= 16777215\r\n"));
    }

    void readerCutsAtTheBuffer() {
        const QString path = writeFile(m_dir.filePath("long.kvr"),
                                       "[CARDPROPERTIES]\r\nA=" + QByteArray(3000, 'a') + "\r\nB=x|y\r\n");
        // The value has 3000 characters, more than either buffer holds, so both reads are cut: to
        // 254 by default and to 1999 with LongBuffer. A missing key reads as an empty text, not as
        // an error.
        CardFileReader r(path);
        QCOMPARE(r.text(sections::Card, "A").size(), 254);
        QCOMPARE(r.text(sections::Card, "A", CardFileReader::LongBuffer).size(), 1999);
        QCOMPARE(r.multiLineText(sections::Card, "B"), QString("x\r\ny"));
        QCOMPARE(r.text(sections::Card, "MISSING"), QString());
    }

    void textConverters_data() {
        QTest::addColumn<QString>("bars");
        QTest::addColumn<QString>("breaks");
        QTest::newRow("one") << QString("A|B") << QString("A\r\nB");
        QTest::newRow("two in a row") << QString("A||B") << QString("A\r\n\r\nB");
        QTest::newRow("empty") << QString("") << QString("");
        QTest::newRow("edges") << QString("|A|") << QString("\r\nA\r\n");
    }
    void textConverters() {
        QFETCH(QString, bars);
        QFETCH(QString, breaks);
        // Each row is checked in both directions, so only texts that survive the round trip belong
        // in the table; a typed "|" does not and has its own check below.
        QCOMPARE(BarsToLineBreaks(bars), breaks);
        QCOMPARE(LineBreaksToBars(breaks), bars);
    }
    void loneLineEndsStay() {
        // Only the pair CR LF counts as a line break; a single LF or CR is passed on as it is.
        QCOMPARE(LineBreaksToBars("A\nB\rC"), QString("A\nB\rC"));
        // A "|" typed by the user comes back as a line break.
        QCOMPARE(BarsToLineBreaks(LineBreaksToBars("A|B")), QString("A\r\nB"));
    }
};

QTEST_MAIN(TestCardFile)
#include "tst_cardfile.moc"
