#pragma once
// The character card's four statistics as they are drawn along the side edges of the front: for each list
// position, where the word stands and whether a plus and a digit follow it. Tops are twips on the front.
#include <QString>
#include <QStringList>

namespace kvr::character {

enum class Statistic { Strength, Craft, Gold, Lives };
inline constexpr Statistic Statistics[] = {Statistic::Strength, Statistic::Craft, Statistic::Gold,
                                           Statistic::Lives};

// Strength and craft: "1" to "9", "---", "+1" to "+9" (19 entries); gold and lives: "---", "+1" to "+9".
const QStringList& statisticEntries(Statistic s);
// The list position of "---".
int noValuePosition(Statistic s);

// Where a statistic's images lie on the front (twips): the left edge at 45, the right edge at 4365.
struct StatisticPlaces {
    double left = 0;
    double labelTopNoValue = 0;
    double labelTopValue = 0;
    double plusTop = 0;
    double digitTop = 0;
};
const StatisticPlaces& statisticPlaces(Statistic s);

// What a list position shows.
struct StatisticDisplay {
    double labelTop = 0;
    bool plusShown = false;
    bool digitShown = false;
    int digit = 0; // 1 to 9 while shown
};
// A position outside the list shows what "---" shows.
StatisticDisplay statisticDisplay(Statistic s, int position);

// "strength", "craft", "gold", "lives": the names of the statistic's images in the built-in art.
QString artName(Statistic s);

} // namespace kvr::character
