// The values of a design: what an editor gives for saving and takes when a card is opened, one per row of
// its kind, each in the form the card file holds it.
#include "core/common/testfiles.h"

#include "core/cardfile/cardschema.h"

#include <QTemporaryDir>
#include <QtTest>

using namespace kvr;
using namespace testsupport;

namespace {
const CardKind AllKinds[] = {CardKind::Adventure,     CardKind::Character,     CardKind::AlternateEnding,
                             CardKind::SmallCardBack, CardKind::LargeCardBack, CardKind::PlayingPiece,
                             CardKind::Counter};
}

class TestCardValues : public QObject {
    Q_OBJECT
    QTemporaryDir m_dir;

private slots:
    // A fresh set of values is what a card file without any of the kind's keys reads as.
    void freshValuesAreAFileWithoutKeys() {
        const QString file = writeFile(m_dir.filePath("bare.kvr"), "[CARDPROPERTIES]\r\nCARDTYPE=X\r\n");
        for (CardKind kind : AllKinds)
            QCOMPARE(readCardValues(CardFileReader(file), kind), CardValues(kind));
    }

    // What is given in a form is taken back the same.
    void typedValuesComeBackAsGiven() {
        CardValues v(CardKind::LargeCardBack);
        v.set(keys::cardback::FontSize, -1);
        v.set(keys::cardback::FontBold, true);
        v.set(keys::cardback::TextColour, colours::WindowBackground);
        v.set(keys::cardback::Title, "A\r\nB");
        QCOMPARE(v.index(keys::cardback::FontSize), std::optional<int>(-1));
        QCOMPARE(v.checkBox(keys::cardback::FontBold), std::optional<bool>(true));
        QCOMPARE(v.colour(keys::cardback::TextColour), std::optional<Colour>(colours::WindowBackground));
        QCOMPARE(v.text(keys::cardback::Title), QString("A\r\nB"));
        QCOMPARE(v.text(keys::cardback::FontSize), QString("-1"));
        QCOMPARE(v.text(keys::cardback::FontBold), QString(" 1"));

        CardValues p(CardKind::PlayingPiece);
        p.set(keys::Top, 12.5);
        p.set(keys::SizeToFit, true);
        QCOMPARE(p.text(keys::Top), QString(" 12.5"));
        QVERIFY(p.checkMark(keys::SizeToFit));
        // Values written and read again are the values given, where the file keeps them as they were.
        const QString file = writeFile(m_dir.filePath("again.kvr"), cardFileBytes(v));
        const CardValues back = readCardValues(CardFileReader(file), CardKind::LargeCardBack);
        QCOMPARE(back.text(keys::cardback::Title), v.text(keys::cardback::Title));
        QCOMPARE(back.index(keys::cardback::FontSize), v.index(keys::cardback::FontSize));
        QCOMPARE(back.colour(keys::cardback::TextColour), v.colour(keys::cardback::TextColour));
    }

    // The values of a design compare equal exactly when their card files do.
    void valuesCompareByTheirCardFiles() {
        CardValues a(CardKind::Counter), b(CardKind::Counter);
        QCOMPARE(a, b);
        a.set(keys::counter::Texts[24], "last");
        QVERIFY(a != b);
        QVERIFY(cardFileBytes(a) != cardFileBytes(b));
        b.set(keys::counter::Texts[24], "last");
        QCOMPARE(a, b);
        QCOMPARE(cardFileBytes(a), cardFileBytes(b));
        QVERIFY(CardValues(CardKind::SmallCardBack) != CardValues(CardKind::LargeCardBack));
        QVERIFY(CardValues(CardKind::Adventure).has(keys::Resize));
        QVERIFY(!CardValues(CardKind::AlternateEnding).has(keys::Resize));
    }

    void typedValues_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<int>("checkBox"); // -1: none
        QTest::addColumn<bool>("checkMark");
        QTest::newRow("one") << QByteArray(" 1") << 1 << false;
        QTest::newRow("zero") << QByteArray(" 0") << 0 << false;
        QTest::newRow("empty") << QByteArray() << 0 << false;
        QTest::newRow("two") << QByteArray(" 2") << -1 << false;
        QTest::newRow("overflow") << QByteArray("1e9") << -1 << false;
        QTest::newRow("True") << QByteArray("True") << 0 << true;
        QTest::newRow("true") << QByteArray("true") << 0 << false;
    }
    void typedValues() {
        QFETCH(QByteArray, value);
        QFETCH(int, checkBox);
        QFETCH(bool, checkMark);
        const QString file =
            writeFile(m_dir.filePath("typed.kvr"), crlfLines({"[CARDPROPERTIES]", "CARDLINES=" + value,
                                                              "[PICTUREPROPERTIES]", "SIZETOFIT=" + value}));
        const CardValues v = readCardValues(CardFileReader(file), CardKind::PlayingPiece);
        QCOMPARE(v.checkBox(keys::Lines), checkBox < 0 ? std::nullopt : std::optional<bool>(checkBox == 1));
        QCOMPARE(v.checkMark(keys::SizeToFit), checkMark);
    }
};

QTEST_GUILESS_MAIN(TestCardValues)
#include "tst_cardvalues.moc"
