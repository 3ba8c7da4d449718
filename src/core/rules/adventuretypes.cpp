/*
 * Turns the type text of an adventure card into its two corner labels and, for a type in a fixed
 * table, the number that goes with it. The type rule handles the shipping hazard by itself, then
 * combines the text split with a table lookup. A type outside the table still gets its corners,
 * but leaves the number alone.
 */
#include "core/rules/adventuretypes.h"

#include <array>

namespace kvr::adventure {

namespace {

// The rows below also set the order of cardTypes(). A row too many does not compile, but one too
// few would leave an entry with null pointers, so the array size must change with the rows.
struct ListedType {
    const char* name;
    const char* number;
};

// The listed types and the number each puts into the number box ("" empties it).
constexpr std::array<ListedType, 18> Listed{{
    {"ENEMY-ALIEN", "2"},
    {"ENEMY-ANIMAL", "2"},
    {"ENEMY-DRAGON", "2"},
    {"ENEMY-MONSTER", "2"},
    {"ENEMY-SPIRIT", "3"},
    {"EVENT", "1"},
    {"EVENT-LAW", "1"},
    {"FOLLOWER", "5"},
    {"HAND OF FATE", "1"},
    {"MYSTIC BREW", "5"},
    {"OBJECT", "5"},
    {"OBJECT-MAGIC", "5"},
    {"PLACE", "6"},
    {"SEA-ANIMAL", "2"},
    {"SEA-MONSTER", "2"},
    {"SHIPPING HAZARD", ""},
    {"SPELL", ""},
    {"STRANGER", "4"},
}};

// The match is exact, so "event" is not found. The pointer leads into the constant table and stays
// valid.
const ListedType* findListed(const QString& type) {
    for (const ListedType& t : Listed)
        if (type == QLatin1String(t.name))
            return &t;
    return nullptr;
}

const QString LineBreak = QStringLiteral("\r\n");

} // namespace

const QStringList& cardTypes() {
    static const QStringList types = [] {
        QStringList list;
        for (const ListedType& t : Listed)
            list.append(QString::fromLatin1(t.name));
        return list;
    }();
    return types;
}

bool isListedType(const QString& type) {
    return findListed(type) != nullptr;
}

CornerLabels splitType(const QString& type) {
    CornerLabels out;
    // The tilde is looked for before any dash, because each side of it is then broken at its own
    // first dash. "A-B~C" gives "A-", line break, "B" on the left, and "C" on the right, in
    // two-line mode.
    const qsizetype tilde = type.indexOf(QLatin1Char('~'));
    if (tilde >= 0) {
        const QString head = type.left(tilde);
        const QString tail = type.mid(tilde + 1);
        const qsizetype headDash = head.indexOf(QLatin1Char('-'));
        const qsizetype tailDash = tail.indexOf(QLatin1Char('-'));
        out.left = headDash >= 0 ? head.left(headDash) + QLatin1Char('-') + LineBreak + head.mid(headDash + 1)
                                 : head;
        out.right = tailDash >= 0
                        ? QLatin1Char('-') + tail.left(tailDash) + LineBreak + tail.mid(tailDash + 1)
                        : tail;
        out.lineMode = (headDash >= 0 || tailDash >= 0) ? TwoLines : OneLine;
        return out;
    }
    const qsizetype dash = type.indexOf(QLatin1Char('-'));
    if (dash >= 0) {
        const QString a = type.left(dash);
        const QString b = type.mid(dash + 1);
        // "SEA-MONSTER" gives "SEA-" over "MONSTER" on the left and "-SEA" over "MONSTER" on the
        // right. Later dashes stay in the second line.
        out.left = a + QLatin1Char('-') + LineBreak + b;
        out.right = QLatin1Char('-') + a + LineBreak + b;
        out.lineMode = TwoLines;
        return out;
    }
    out.left = type;
    out.right = type;
    out.lineMode = OneLine;
    return out;
}

TypeRule typeRule(const QString& type) {
    TypeRule rule;
    // Must come before the split, which would put this text, having no dash, into both corners.
    if (type == ShippingHazard) {
        rule.corners = CornerLabels{QString(), QString(), OneLine};
        // The number stays empty, so the number box is cleared rather than left as it was.
        rule.setsNumber = true;
        rule.showsShippingHazard = true;
        return rule;
    }
    rule.corners = splitType(type);
    if (const ListedType* listed = findListed(type)) {
        rule.setsNumber = true;
        rule.number = QString::fromLatin1(listed->number);
    }
    return rule;
}

} // namespace kvr::adventure
