// The adventure card's type rule: corner labels, line mode and the number the listed types set.
#include "core/rules/adventuretypes.h"

#include <QtTest>

using namespace kvr::adventure;

namespace {
// The expected corner texts break their lines with CR LF, so a rule that gave a bare "\n" would
// fail the comparison.
const QString NL = QStringLiteral("\r\n");
// Stands in the number column for "sets nothing". An empty string could not do that job, because
// SPELL sets the number box to an empty text.
constexpr const char* Keep = "<keep>";
} // namespace

class TestAdventureTypes : public QObject {
    Q_OBJECT
private slots:
    void typeRule_data();
    void typeRule();
    void listIsSortedAndComplete();
    void typingLetterByLetter();
};

void TestAdventureTypes::typeRule_data() {
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("left");
    QTest::addColumn<QString>("right");
    QTest::addColumn<int>("lineMode");
    QTest::addColumn<QString>("number"); // Keep: the number box is left alone
    QTest::addColumn<bool>("shipping");

    struct Listed {
        const char* type;
        const char* number;
    };
    const Listed listed[] = {
        {"ENEMY-ALIEN", "2"},  {"ENEMY-ANIMAL", "2"}, {"ENEMY-DRAGON", "2"}, {"ENEMY-MONSTER", "2"},
        {"ENEMY-SPIRIT", "3"}, {"EVENT", "1"},        {"EVENT-LAW", "1"},    {"FOLLOWER", "5"},
        {"HAND OF FATE", "1"}, {"MYSTIC BREW", "5"},  {"OBJECT", "5"},       {"OBJECT-MAGIC", "5"},
        {"PLACE", "6"},        {"SEA-ANIMAL", "2"},   {"SEA-MONSTER", "2"},  {"SPELL", ""},
        {"STRANGER", "4"},
    };
    // The expected corners are derived from the type itself. "EVENT-LAW" has its hyphen at index
    // 5, so the left corner is "EVENT-" over "LAW" and the right one "-EVENT" over "LAW". A type
    // without a hyphen, such as "PLACE", stands unchanged in both corners on one line.
    for (const Listed& l : listed) {
        const QString t = QString::fromLatin1(l.type);
        const qsizetype dash = t.indexOf('-');
        const QString left = dash < 0 ? t : t.left(dash) + "-" + NL + t.mid(dash + 1);
        const QString right = dash < 0 ? t : "-" + t.left(dash) + NL + t.mid(dash + 1);
        QTest::newRow(l.type) << t << left << right << (dash < 0 ? OneLine : TwoLines) << QString(l.number)
                              << false;
    }
    // A listed type that leaves both corners blank and shows the hazard instead. Its empty number
    // still counts as set, since it differs from Keep.
    QTest::newRow("SHIPPING HAZARD") << "SHIPPING HAZARD"
                                     << ""
                                     << "" << OneLine << "" << true;
    // The list is matched by case: "event" is the user's own text, so it is shown as typed and the
    // number stays.
    QTest::newRow("user: event") << "event"
                                 << "event"
                                 << "event" << OneLine << Keep << false;
    // Nothing is trimmed, neither for the match nor for the corner text.
    QTest::newRow("user: blank round a listed type") << " EVENT"
                                                     << " EVENT"
                                                     << " EVENT" << OneLine << Keep << false;
    QTest::newRow("user: shipping hazard in small letters") << "shipping hazard"
                                                            << "shipping hazard"
                                                            << "shipping hazard" << OneLine << Keep << false;
    // The first hyphen makes the line break, and a later one stays in the second line.
    QTest::newRow("BIG-BAD-WOLF") << "BIG-BAD-WOLF"
                                  << "BIG-" + NL + "BAD-WOLF"
                                  << "-BIG" + NL + "BAD-WOLF" << TwoLines << Keep << false;
    QTest::newRow("LEFT~RIGHT") << "LEFT~RIGHT"
                                << "LEFT"
                                << "RIGHT" << OneLine << Keep << false;
    // A "~" gives each corner its own half, and each half is then broken at its own hyphen.
    QTest::newRow("FIRE-DRAKE~ICE-WYRM") << "FIRE-DRAKE~ICE-WYRM"
                                         << "FIRE-" + NL + "DRAKE"
                                         << "-ICE" + NL + "WYRM" << TwoLines << Keep << false;
    // One half with a hyphen is enough for TwoLines, although the other corner holds a single
    // line.
    QTest::newRow("A~B-C") << "A~B-C"
                           << "A"
                           << "-B" + NL + "C" << TwoLines << Keep << false;
    QTest::newRow("A-B~C") << "A-B~C"
                           << "A-" + NL + "B"
                           << "C" << TwoLines << Keep << false;
    QTest::newRow("~X") << "~X"
                        << ""
                        << "X" << OneLine << Keep << false;
    QTest::newRow("X~") << "X~"
                        << "X"
                        << "" << OneLine << Keep << false;
    QTest::newRow("A~B~C: only the first ~ splits") << "A~B~C"
                                                    << "A"
                                                    << "B~C" << OneLine << Keep << false;
    // An empty type is not listed, so the number is kept. This differs from SPELL, which empties
    // it.
    QTest::newRow("empty") << ""
                           << ""
                           << "" << OneLine << Keep << false;
    // A hyphen at the very end still breaks the line and leaves the second one empty.
    QTest::newRow("EVENT-") << "EVENT-"
                            << "EVENT-" + NL << "-EVENT" + NL << TwoLines << Keep << false;
    QTest::newRow("-") << "-"
                       << "-" + NL << "-" + NL << TwoLines << Keep << false;
}

void TestAdventureTypes::typeRule() {
    QFETCH(QString, type);
    QFETCH(QString, left);
    QFETCH(QString, right);
    QFETCH(int, lineMode);
    QFETCH(QString, number);
    QFETCH(bool, shipping);

    // The full name is needed here, because the test method of the same name hides the function.
    const TypeRule rule = kvr::adventure::typeRule(type);
    QCOMPARE(rule.corners.left, left);
    QCOMPARE(rule.corners.right, right);
    QCOMPARE(rule.corners.lineMode, lineMode);
    QCOMPARE(rule.setsNumber, number != QLatin1String(Keep));
    if (rule.setsNumber)
        QCOMPARE(rule.number, number);
    QCOMPARE(rule.showsShippingHazard, shipping);
    // Being listed and setting the number must go together, for SHIPPING HAZARD as well.
    QCOMPARE(isListedType(type), rule.setsNumber);
    if (type != ShippingHazard)
        QCOMPARE(splitType(type), rule.corners);
}

void TestAdventureTypes::listIsSortedAndComplete() {
    const QStringList& types = cardTypes();
    // The 17 types of the table above plus SHIPPING HAZARD.
    QCOMPARE(types.size(), 18);
    QStringList sorted = types;
    sorted.sort();
    QCOMPARE(types, sorted);
    for (const QString& t : types)
        QVERIFY2(isListedType(t), qPrintable(t));
}

// Typing "EVENT-LAW" one letter at a time runs the rule on every text; a number box the user set to "9" is
// left alone until the text reads a listed type.
void TestAdventureTypes::typingLetterByLetter() {
    QString numberBox = QStringLiteral("9");
    QStringList numbers;
    const QString word = QStringLiteral("EVENT-LAW");
    for (int i = 1; i <= word.size(); ++i) {
        const TypeRule rule = kvr::adventure::typeRule(word.left(i));
        if (rule.setsNumber)
            numberBox = rule.number;
        numbers.append(numberBox);
        // Changed after the append, so the fifth entry still records the "1" that "EVENT" set. The
        // "7" then lasts through "EVENT-", "EVENT-L" and "EVENT-LA" until the full "EVENT-LAW"
        // sets "1" again.
        if (i == 5)
            numberBox = QStringLiteral("7"); // the user types another number after "EVENT"
    }
    QCOMPARE(numbers, QStringList({"9", "9", "9", "9", "1", "7", "7", "7", "1"}));
}

QTEST_GUILESS_MAIN(TestAdventureTypes)
#include "tst_adventuretypes.moc"
