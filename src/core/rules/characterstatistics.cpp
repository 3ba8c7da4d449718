/*
 * Describes how a character's four statistics are listed and drawn. A list position is the common
 * currency: the entries give its text, the position of "---" divides plain digits from plus
 * values, and the display is worked out from these and a table of places.
 */
#include "core/rules/characterstatistics.h"

namespace kvr::character {

namespace {

bool hasPlainDigits(Statistic s) {
    return s == Statistic::Strength || s == Statistic::Craft;
}

} // namespace

const QStringList& statisticEntries(Statistic s) {
    // Positions 0 to 8 hold "1" to "9", 9 holds "---", and 10 to 18 hold "+1" to "+9".
    static const QStringList withDigits = [] {
        QStringList e;
        for (int d = 1; d <= 9; ++d)
            e << QString::number(d);
        e << QStringLiteral("---");
        for (int d = 1; d <= 9; ++d)
            e << QStringLiteral("+%1").arg(d);
        return e;
    }();
    // Starts at "---", so noValuePosition() must change along with this 9.
    static const QStringList plusOnly = withDigits.mid(9);
    return hasPlainDigits(s) ? withDigits : plusOnly;
}

int noValuePosition(Statistic s) {
    return hasPlainDigits(s) ? 9 : 0;
}

const StatisticPlaces& statisticPlaces(Statistic s) {
    static const StatisticPlaces strength{45, 740, 670, 1300, 1360};
    static const StatisticPlaces craft{45, 2590, 2520, 2925, 2985};
    static const StatisticPlaces gold{4365, 890, 960, 855, 795};
    static const StatisticPlaces lives{4365, 2615, 2685, 2580, 2520};
    switch (s) {
    case Statistic::Strength:
        return strength;
    case Statistic::Craft:
        return craft;
    case Statistic::Gold:
        return gold;
    case Statistic::Lives:
        break;
    }
    return lives;
}

StatisticDisplay statisticDisplay(Statistic s, int position) {
    const StatisticPlaces& at = statisticPlaces(s);
    StatisticDisplay d;
    d.labelTop = at.labelTopNoValue;
    const int none = noValuePosition(s);
    const int count = int(statisticEntries(s).size());
    // A position outside the list, such as -1 for no selection, shows no digit, just like "---".
    if (position < 0 || position >= count || position == none)
        return d;
    d.labelTop = at.labelTopValue;
    d.digitShown = true;
    if (position < none) {
        d.digit = position + 1; // "1" to "9"
    } else {
        d.plusShown = true;
        // Strength at 12 gives 12 - 9, "+3"; gold reaches "+3" at position 3, since its "---" is
        // at 0.
        d.digit = position - none; // "+1" to "+9"
    }
    return d;
}

QString artName(Statistic s) {
    switch (s) {
    case Statistic::Strength:
        return QStringLiteral("strength");
    case Statistic::Craft:
        return QStringLiteral("craft");
    case Statistic::Gold:
        return QStringLiteral("gold");
    case Statistic::Lives:
        break;
    }
    return QStringLiteral("lives");
}

} // namespace kvr::character
