#include "common/oddcards.h"

#include "core/cardfile/cardschema.h"
#include "core/cardfile/openedcard.h"
#include "core/cardfile/picturepaths.h"

#include <algorithm>

using namespace kvr;

namespace testsupport {

namespace {

// Values of each kind of control: what a control takes, what it does not, what lies at the edges of what it
// takes.
QStringList oddValues(Opening opening) {
    switch (opening) {
    case Opening::AsGiven:
        return {"", "TEXT", " 7 ", "a|b", "ENEMY-ALIEN"};
    case Opening::ListPosition:
        return {"", " 1", "@HIGH", "@OVER", "-1", "2.5", "abc", "99999", "&H2", "1.5"};
    case Opening::ArtList:
        return {"", " 1", "@HIGH", "@OVER", "-1", "ab", ".5", " 2 ", "@", "+1", "99"};
    case Opening::CheckBox:
        return {"", " 1", " 0", "2", "-1", "abc", "0.6", "1e0", "99999"};
    case Opening::Colour:
        return {"", "255", "-1", "4294967296", "abc", "2147483648", "&HFF", "-2147483643", "12.5"};
    case Opening::CheckMark:
        return {"", "True", "False", "true", "x", "FALSE"};
    case Opening::Place:
        return {"", "100", "-50.5", "1e20", "abc", "12.34", "-0"};
    case Opening::Bar:
        return {"", "0", "5000", "-100", "1e300", "2100", "abc", "400", "3400", "1500.5"};
    }
    return {};
}

// Those of a row: a picture's path that loads or none (a path of another picture is reported on opening).
QStringList oddValues(const CardRow& row) {
    if (openingOf(row) == Opening::AsGiven && picturepaths::namesPicture(row))
        return {"", "@"};
    return oddValues(openingOf(row));
}

const CardKind Kinds[] = {CardKind::Adventure,     CardKind::Character,     CardKind::AlternateEnding,
                          CardKind::SmallCardBack, CardKind::LargeCardBack, CardKind::PlayingPiece,
                          CardKind::Counter};

QString sectionKey(CardSection section, const QString& key) {
    return sectionName(section) + QLatin1Char('/') + key;
}

} // namespace

QList<OddCard> oddCards() {
    QList<OddCard> cards;
    for (CardKind kind : Kinds) {
        const QString name = cardTypeName(kind);
        cards.append({name + ", every key missing", kind, {}});
        // Case i gives every key the i-th odd value of its kind of control (the last once the list ends).
        qsizetype cases = 0;
        for (const CardRow& row : cardSchema(kind))
            cases = std::max(cases, oddValues(row).size());
        for (qsizetype i = 0; i < cases; ++i) {
            CardFileKeys keys;
            for (const CardRow& row : cardSchema(kind)) {
                const QStringList values = oddValues(row);
                keys.append({sectionKey(row.section, row.key), values.value(i, values.last())});
            }
            cards.append({QStringLiteral("%1, odd values %2").arg(name).arg(i), kind, keys});
        }
    }
    // The adventure card's bar: its limits follow the title (a frame that rises without one) and the bold
    // text.
    for (const char* title : {"NEW CARD", "", "TITLE"})
        for (const char* bold : {"", "BOLD"})
            for (const char* bar : {"", "400", "3500", "2100"})
                cards.append(
                    {QStringLiteral("adventure, title \"%1\", bold \"%2\", bar %3").arg(title, bold, bar),
                     CardKind::Adventure,
                     {{sectionKey(CardSection::Card, "CARDTITLE"), title},
                      {sectionKey(CardSection::Card, "CARDBOLDTEXT"), bold},
                      {sectionKey(CardSection::Picture, "RESIZE"), bar}}});
    // A character's colours follow its built-in front where the file gives none of its own.
    for (const char* front : {"", " 0", " 2", " 3", " 4", " 9", "@"})
        for (const char* colour : {"", "4294967296", "255"}) {
            CardFileKeys keys{{sectionKey(CardSection::Card, "CARDFRONT"), front}};
            for (const char* key : {"NAMETEXT", "ALIGNMENTTEXT", "STARTTEXT", "SPECIALTEXT", "ABILITYTEXT"})
                keys.append({sectionKey(CardSection::Font, key), colour});
            keys.append({sectionKey(CardSection::Picture, "BACKCOLOR"), colour});
            cards.append({QStringLiteral("character, front \"%1\", colours \"%2\"").arg(front, colour),
                          CardKind::Character, keys});
        }
    return cards;
}

CardFileKeys withPlaceholders(CardKind kind, CardFileKeys keys, const QString& picture) {
    for (auto& [key, value] : keys) {
        const CardRow* row = schemaRow(kind, key.section('/', 1));
        const int high = row && row->range ? int(row->range->high) : 0;
        if (value == "@")
            value = picture;
        else if (value == "@HIGH")
            value = QString::number(high);
        else if (value == "@OVER")
            value = QString::number(high + 1);
    }
    return keys;
}

} // namespace testsupport
