// The character card's statistics as the front draws them: for a list position, the entry it names, where
// the word stands and whether a plus and a digit follow it.
#include "core/rules/characterstatistics.h"

#include <QtTest>

using namespace kvr::character;

// Needed for the Statistic column of the table below.
Q_DECLARE_METATYPE(kvr::character::Statistic)

class TestCharacterStatistics : public QObject {
    Q_OBJECT

private slots:
    void whatAPositionShows_data() {
        QTest::addColumn<Statistic>("statistic");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("entry"); // empty: outside the list
        QTest::addColumn<double>("labelTop");
        QTest::addColumn<bool>("plus");
        QTest::addColumn<int>("digit"); // 0: none shown
        // The rows take both ends of each part of the list. Strength runs from "1" at position 0
        // to "9", has "---" at 9 and goes on from "+1" at 10 to "+9" at 18.
        QTest::newRow("strength 1") << Statistic::Strength << 0 << "1" << 670.0 << false << 1;
        QTest::newRow("strength ---") << Statistic::Strength << 9 << "---" << 740.0 << false << 0;
        QTest::newRow("strength +1") << Statistic::Strength << 10 << "+1" << 670.0 << true << 1;
        QTest::newRow("strength +9") << Statistic::Strength << 18 << "+9" << 670.0 << true << 9;
        QTest::newRow("craft 5") << Statistic::Craft << 4 << "5" << 2520.0 << false << 5;
        // Gold starts with "---", so position 1 is already "+1". The word moves with the value: at
        // 890 it stands alone, at 960 it has a plus and a digit beside it.
        QTest::newRow("gold ---") << Statistic::Gold << 0 << "---" << 890.0 << false << 0;
        QTest::newRow("gold +1") << Statistic::Gold << 1 << "+1" << 960.0 << true << 1;
        QTest::newRow("lives +9") << Statistic::Lives << 9 << "+9" << 2685.0 << true << 9;
        // A position outside the list (a card file's, say) shows what "---" shows.
        QTest::newRow("strength past the end") << Statistic::Strength << 19 << "" << 740.0 << false << 0;
        QTest::newRow("lives past the end") << Statistic::Lives << 10 << "" << 2615.0 << false << 0;
        QTest::newRow("gold before the start") << Statistic::Gold << -1 << "" << 890.0 << false << 0;
    }
    void whatAPositionShows() {
        QFETCH(Statistic, statistic);
        QFETCH(int, position);
        QFETCH(QString, entry);
        QFETCH(double, labelTop);
        QFETCH(bool, plus);
        QFETCH(int, digit);
        // value() gives an empty string for a position outside the list, -1 included, which is
        // what the empty entries in the table stand for.
        QCOMPARE(statisticEntries(statistic).value(position), entry);
        const StatisticDisplay d = statisticDisplay(statistic, position);
        QCOMPARE(d.labelTop, labelTop);
        QCOMPARE(d.plusShown, plus);
        QCOMPARE(d.digitShown, digit != 0);
        // The digit itself is compared only when one is shown; without one its value is left open.
        if (digit)
            QCOMPARE(d.digit, digit);
    }

    void listsAndTheirNoValueEntry() {
        // Nine plain numbers, "---" and nine with a plus make 19. Gold and lives have no plain
        // numbers, which leaves 10.
        QCOMPARE(statisticEntries(Statistic::Strength).size(), 19);
        QCOMPARE(statisticEntries(Statistic::Craft), statisticEntries(Statistic::Strength));
        QCOMPARE(statisticEntries(Statistic::Gold).size(), 10);
        QCOMPARE(statisticEntries(Statistic::Lives), statisticEntries(Statistic::Gold));
        // "---" lies at 9 in the long lists and at 0 in the short ones, so its position has to be
        // asked for and not assumed.
        for (Statistic s : Statistics)
            QCOMPARE(statisticEntries(s).at(noValuePosition(s)), QString("---"));
        QCOMPARE(statisticPlaces(Statistic::Strength).left, 45.0);
        QCOMPARE(statisticPlaces(Statistic::Gold).left, 4365.0);
    }
};

QTEST_GUILESS_MAIN(TestCharacterStatistics)
#include "tst_characterstatistics.moc"
