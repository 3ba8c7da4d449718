#pragma once
// The adventure card's type rule: how the type text becomes the two corner labels, on one or two lines, and
// which number the listed types put into the number box.
#include <QString>
#include <QStringList>

namespace kvr::adventure {

// Line modes of the corner labels (the SzMode of ResizeType).
constexpr int OneLine = 0;
constexpr int TwoLines = 1;

// The 18 listed types, in their sorted order.
const QStringList& cardTypes();

// The type that leaves both corners empty and shows itself in the number label.
inline const QString ShippingHazard = QStringLiteral("SHIPPING HAZARD");

struct CornerLabels {
    QString left;
    QString right;
    int lineMode = OneLine;
    bool operator==(const CornerLabels&) const = default;
};

// The split rule: at the first "~" into a left and a right part, each broken after its first "-" (the right
// one as "-" + head, line break, rest); without "~", the whole text broken after its first "-". The text is
// taken exactly as it stands (no blanks removed, letter case counts).
CornerLabels splitType(const QString& type);

// What the type rule does for a type text.
struct TypeRule {
    CornerLabels corners;
    bool setsNumber = false; // the number box takes `number` (empty for "SPELL" and "SHIPPING HAZARD")
    QString number;
    bool showsShippingHazard = false; // afterwards the number label reads "SHIPPING HAZARD"
};
TypeRule typeRule(const QString& type);

// True for one of the 18 listed types, written exactly so.
bool isListedType(const QString& type);

} // namespace kvr::adventure
