// Deck files: the bytes a deck is written as and read back from, card files named relative to the deck's
// folder or absolutely, found again when the folder moves, a card file that is gone marked and not
// refused, and every value a deck file cannot hold refused with its section and key.
#include "core/cardfile/deckfile.h"

#include "core/common/testfiles.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;

namespace {

const QByteArray Card = "[CARDPROPERTIES]\r\nCARDTYPE=ADVENTURE\r\n";

} // namespace

class TestDeckFile : public QObject {
    Q_OBJECT
private slots:
    // Every option and card as written, in order, and read back the same; a card beside the deck and one
    // below it by relative paths, one elsewhere by its absolute path.
    void roundTrip() {
        QTemporaryDir dir;
        QTemporaryDir elsewhere;
        const QString deckPath = dir.filePath("game/my deck.kvrdeck");
        const QString beside = testsupport::writeFile(dir.filePath("game/hero.kvr"), Card);
        const QString below = testsupport::writeFile(dir.filePath("game/backs/back 1.kvr"), Card);
        const QString outside = testsupport::writeFile(elsewhere.filePath("other.kvr"), Card);
        deckfile::Deck deck;
        deck.paper = printlayout::Paper::Letter;
        deck.duplex = true;
        deck.bleed = 2.5;
        deck.cutMarks = true;
        deck.dpi = 600;
        deck.cards = {{beside, 3, false}, {below, 0, false}, {outside, 1000, false}};
        QString why;
        QVERIFY2(deckfile::writeDeck(deck, deckPath, &why), qPrintable(why));
        QCOMPARE(
            testsupport::readFile(deckPath),
            testsupport::crlfLines(
                {"[DECK]", "PAPER=LETTER", "DUPLEX=True", "BLEED=2.5", "CUTMARKS=True", "DPI=600", "[CARD1]",
                 "FILE=hero.kvr", "COUNT=3", "[CARD2]", "FILE=backs/back 1.kvr", "COUNT=0", "[CARD3]",
                 "FILE=" + QDir(elsewhere.path()).canonicalPath().toUtf8() + "/other.kvr", "COUNT=1000"}));
        const auto read = deckfile::readDeck(deckPath, &why);
        QVERIFY2(read, qPrintable(why));
        QCOMPARE(read->paper, printlayout::Paper::Letter);
        QVERIFY(read->duplex);
        QCOMPARE(read->bleed, 2.5);
        QVERIFY(read->cutMarks);
        QCOMPARE(read->dpi, 600);
        QCOMPARE(read->cards.size(), 3);
        const QList<int> counts{3, 0, 1000};
        const QStringList files{beside, below, outside};
        for (int i = 0; i < 3; ++i) {
            QVERIFY(QFileInfo(read->cards[i].file).isAbsolute());
            QCOMPARE(QFileInfo(read->cards[i].file).canonicalFilePath(),
                     QFileInfo(files[i]).canonicalFilePath());
            QCOMPARE(read->cards[i].count, counts[i]);
            QVERIFY(!read->cards[i].missing);
        }
    }

    // The defaults of a deck file that says nothing but its section, and the values as a person types them
    // (any letter case, blanks round them, quotes).
    void defaultsAndTypedValues() {
        QTemporaryDir dir;
        const QString empty = testsupport::writeFile(dir.filePath("empty.kvrdeck"), "[DECK]\r\n");
        const auto deck = deckfile::readDeck(empty);
        QVERIFY(deck);
        QCOMPARE(deck->paper, printlayout::Paper::A4);
        QVERIFY(!deck->duplex);
        QCOMPARE(deck->bleed, 0.0);
        QVERIFY(!deck->cutMarks);
        QCOMPARE(deck->dpi, 300);
        QVERIFY(deck->cards.isEmpty());

        testsupport::writeFile(dir.filePath("a.kvr"), Card);
        const QString typed = testsupport::writeFile(
            dir.filePath("typed.kvrdeck"),
            "[deck]\nPaper = letter\nduplex=true\nBLEED= 3 \nDPI=\"150\"\n[card1]\nfile=a.kvr\n");
        const auto read = deckfile::readDeck(typed);
        QVERIFY(read);
        QCOMPARE(read->paper, printlayout::Paper::Letter);
        QVERIFY(read->duplex);
        QCOMPARE(read->bleed, 3.0);
        QCOMPARE(read->dpi, 150);
        QCOMPARE(read->cards.size(), 1);
        QCOMPARE(read->cards[0].count, 1);
        QVERIFY(!read->cards[0].missing);
    }

    // The deck's folder moved with its cards: relative paths reach them from the new place, and absolute
    // paths into the old place (or written on another machine) find the same names beside the deck or one
    // folder down.
    void movedFolder() {
        QTemporaryDir dir;
        const QString old = dir.filePath("old");
        testsupport::writeFile(old + "/a.kvr", Card);
        testsupport::writeFile(old + "/cards/b.kvr", Card);
        testsupport::writeFile(old + "/c.kvr", Card);
        testsupport::writeFile(old + "/more/d.kvr", Card);
        testsupport::writeFile(
            old + "/deck.kvrdeck",
            testsupport::crlfLines({"[DECK]", "[CARD1]", "FILE=a.kvr", "[CARD2]", "FILE=cards/b.kvr",
                                    "[CARD3]", "FILE=" + old.toUtf8() + "/c.kvr", "[CARD4]",
                                    "FILE=C:\\Users\\Ann\\Decks\\more\\d.kvr"}));
        const QString moved = dir.filePath("new place");
        QVERIFY(QDir().rename(old, moved));
        QString why;
        const auto deck = deckfile::readDeck(moved + "/deck.kvrdeck", &why);
        QVERIFY2(deck, qPrintable(why));
        const QStringList expected{moved + "/a.kvr", moved + "/cards/b.kvr", moved + "/c.kvr",
                                   moved + "/more/d.kvr"};
        QCOMPARE(deck->cards.size(), expected.size());
        for (int i = 0; i < expected.size(); ++i) {
            QCOMPARE(QDir::cleanPath(deck->cards[i].file), expected[i]);
            QVERIFY(!deck->cards[i].missing);
        }
    }

    // A card file that is gone is marked, the deck still read, the others found.
    void missingCard() {
        QTemporaryDir dir;
        testsupport::writeFile(dir.filePath("here.kvr"), Card);
        const QString deckPath = testsupport::writeFile(
            dir.filePath("deck.kvrdeck"), testsupport::crlfLines({"[DECK]", "[CARD1]", "FILE=gone.kvr",
                                                                  "COUNT=2", "[CARD2]", "FILE=here.kvr"}));
        QString why;
        const auto deck = deckfile::readDeck(deckPath, &why);
        QVERIFY2(deck, qPrintable(why));
        QCOMPARE(deck->cards.size(), 2);
        QVERIFY(deck->cards[0].missing);
        QCOMPARE(deck->cards[0].file, dir.filePath("gone.kvr"));
        QCOMPARE(deck->cards[0].count, 2);
        QVERIFY(!deck->cards[1].missing);
        QCOMPARE(deck->cards[1].file, dir.filePath("here.kvr"));
    }

    // What a deck file in a folder writes for a card file: relative in the folder and below it, absolute
    // above it and beside it, also for a file that does not exist (yet).
    void relativeOrAbsolute_data() {
        QTest::addColumn<QString>("file");   // under the test's folder
        QTest::addColumn<QString>("stored"); // "@" the test's folder
        QTest::newRow("beside") << "deck/a.kvr"
                                << "a.kvr";
        QTest::newRow("below") << "deck/x/y/a.kvr"
                               << "x/y/a.kvr";
        QTest::newRow("above") << "a.kvr"
                               << "@/a.kvr";
        QTest::newRow("a folder beside the deck's") << "deck2/a.kvr"
                                                    << "@/deck2/a.kvr";
        QTest::newRow("a file that does not exist") << "deck/sub/none.kvr"
                                                    << "sub/none.kvr";
        QTest::newRow("reached through ..") << "deck/../deck/x/a.kvr"
                                            << "x/a.kvr";
        QTest::newRow("a name beginning with two dots") << "deck/..a.kvr"
                                                        << "..a.kvr";
    }
    void relativeOrAbsolute() {
        QFETCH(QString, file);
        QFETCH(QString, stored);
        QTemporaryDir dir;
        const QString root = QDir(dir.path()).canonicalPath();
        QDir().mkpath(root + "/deck");
        if (!file.contains("none"))
            testsupport::writeFile(root + "/" + file, Card);
        QCOMPARE(deckfile::storedPath(root + "/" + file, root + "/deck"), QString(stored).replace("@", root));
    }

    // A path with blanks at its ends or in quotes is written so that it reads back as it is.
    void pathsKeptWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("blank at the end") << "a.kvr " << QByteArray("FILE=\"a.kvr \"");
        QTest::newRow("in quotes") << "\"a.kvr\"" << QByteArray("FILE=\"\"a.kvr\"\"");
        QTest::newRow("a quote inside") << "it's.kvr" << QByteArray("FILE=it's.kvr");
    }
    void pathsKeptWhole() {
        QFETCH(QString, name);
        QFETCH(QByteArray, written);
        QTemporaryDir dir;
        const QString card = testsupport::writeFile(dir.filePath(name), Card);
        deckfile::Deck deck;
        deck.cards = {{card, 1, false}};
        const QString deckPath = dir.filePath("d.kvrdeck");
        QVERIFY(deckfile::writeDeck(deck, deckPath));
        QVERIFY(testsupport::readFile(deckPath).contains("\r\n" + written + "\r\n"));
        const auto read = deckfile::readDeck(deckPath);
        QVERIFY(read);
        QCOMPARE(read->cards.size(), 1);
        QCOMPARE(read->cards[0].file, card);
        QVERIFY(!read->cards[0].missing);
    }

    // Values a deck file cannot hold: the deck is refused, naming the file, the section and the key.
    void badValues_data() {
        QTest::addColumn<QByteArray>("lines"); // after "[DECK]"; "\n" between lines
        QTest::addColumn<QString>("why");      // after the file's name and ": "
        QTest::newRow("paper") << QByteArray("PAPER=A3") << "[DECK] PAPER is \"A3\"; it takes A4 or LETTER.";
        QTest::newRow("duplex") << QByteArray("DUPLEX=1")
                                << "[DECK] DUPLEX is \"1\"; it takes True or False.";
        QTest::newRow("cut marks") << QByteArray("CUTMARKS=yes")
                                   << "[DECK] CUTMARKS is \"yes\"; it takes True or False.";
        QTest::newRow("bleed too large")
            << QByteArray("BLEED=20.5") << "[DECK] BLEED is \"20.5\"; it takes millimetres from 0 to 20.";
        QTest::newRow("bleed negative")
            << QByteArray("BLEED=-1") << "[DECK] BLEED is \"-1\"; it takes millimetres from 0 to 20.";
        QTest::newRow("bleed with a unit")
            << QByteArray("BLEED=3mm") << "[DECK] BLEED is \"3mm\"; it takes millimetres from 0 to 20.";
        QTest::newRow("bleed not a number")
            << QByteArray("BLEED=nan") << "[DECK] BLEED is \"nan\"; it takes millimetres from 0 to 20.";
        QTest::newRow("dpi too small")
            << QByteArray("DPI=9") << "[DECK] DPI is \"9\"; it takes a whole number from 10 to 2400.";
        QTest::newRow("dpi a fraction")
            << QByteArray("DPI=300.5") << "[DECK] DPI is \"300.5\"; it takes a whole number from 10 to 2400.";
        QTest::newRow("count too large")
            << QByteArray("[CARD1]\nFILE=a.kvr\nCOUNT=1001")
            << "[CARD1] COUNT is \"1001\"; it takes a whole number from 0 to 1000.";
        QTest::newRow("count negative") << QByteArray("[CARD1]\nFILE=a.kvr\n[CARD2]\nFILE=a.kvr\nCOUNT=-1")
                                        << "[CARD2] COUNT is \"-1\"; it takes a whole number from 0 to 1000.";
        QTest::newRow("count a word") << QByteArray("[CARD1]\nFILE=a.kvr\nCOUNT=two")
                                      << "[CARD1] COUNT is \"two\"; it takes a whole number from 0 to 1000.";
        QTest::newRow("no file") << QByteArray("[CARD1]\nCOUNT=2") << "[CARD1] FILE names no card file.";
        QTest::newRow("a card after a gap")
            << QByteArray("[CARD1]\nFILE=a.kvr\n[CARD3]\nFILE=a.kvr") << "[CARD3] follows no [CARD2].";
    }
    void badValues() {
        QFETCH(QByteArray, lines);
        QFETCH(QString, why);
        QTemporaryDir dir;
        testsupport::writeFile(dir.filePath("a.kvr"), Card);
        const QString path = testsupport::writeFile(dir.filePath("bad.kvrdeck"), "[DECK]\n" + lines + "\n");
        QString reason;
        QVERIFY(!deckfile::readDeck(path, &reason));
        QCOMPARE(reason, path + ": " + why);
    }

    // Files that are no deck files.
    void notDecks_data() {
        QTest::addColumn<QByteArray>("bytes"); // empty: no file at all
        QTest::addColumn<QString>("why");
        QTest::newRow("no such file") << QByteArray() << "there is no such file.";
        QTest::newRow("a card file") << Card << "it is not a deck file (it has no [DECK] section).";
        QTest::newRow("too large")
            << QByteArray(deckfile::MaxFileSize + 1, ' ')
            << QString("the file is %1 bytes long; a deck file is never larger than %2 bytes.")
                   .arg(deckfile::MaxFileSize + 1)
                   .arg(deckfile::MaxFileSize);
    }
    void notDecks() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        QTemporaryDir dir;
        const QString path = dir.filePath("x.kvrdeck");
        if (!bytes.isEmpty())
            testsupport::writeFile(path, bytes);
        QString reason;
        QVERIFY(!deckfile::readDeck(path, &reason));
        QCOMPARE(reason, path + ": " + why);
    }

    // A deck that cannot be read back is not written, and a failed write leaves the old file.
    void refusedWrites_data() {
        QTest::addColumn<double>("bleed");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<int>("count");
        QTest::newRow("bleed") << 21.0 << 300 << 1;
        QTest::newRow("dpi") << 0.0 << 5000 << 1;
        QTest::newRow("count") << 0.0 << 300 << 1001;
    }
    void refusedWrites() {
        QFETCH(double, bleed);
        QFETCH(int, dpi);
        QFETCH(int, count);
        QTemporaryDir dir;
        const QString path = testsupport::writeFile(dir.filePath("d.kvrdeck"), "[DECK]\r\n");
        deckfile::Deck deck;
        deck.bleed = bleed;
        deck.dpi = dpi;
        deck.cards = {{dir.filePath("a.kvr"), count, false}};
        QString why;
        QVERIFY(!deckfile::writeDeck(deck, path, &why));
        QVERIFY(why.startsWith(path + ": "));
        QCOMPARE(testsupport::readFile(path), QByteArray("[DECK]\r\n"));
    }
};

QTEST_GUILESS_MAIN(TestDeckFile)
#include "tst_deckfile.moc"
