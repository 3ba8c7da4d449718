#pragma once
// Card files of every kind that the golden cases do not show, for comparing what is computed from a card
// file's values with what its editor makes of it: every key missing, every key given values its control
// takes, does not take, or takes at the edges of what it takes, and the keys whose place follows the card's
// layout (the adventure bar with and without a title and bold text, a character's colours with each front).
#include "common/editorharness.h"

#include "core/cardfile/cardkind.h"

#include <QList>
#include <QString>

namespace testsupport {

struct OddCard {
    QString name;
    kvr::CardKind kind;
    CardFileKeys keys; // "@" a picture that loads, "@HIGH" and "@OVER" the last list position and the next
};
QList<OddCard> oddCards();
// The keys with "@" standing for `picture`, "@HIGH" and "@OVER" for the row's list.
CardFileKeys withPlaceholders(kvr::CardKind kind, CardFileKeys keys, const QString& picture);

} // namespace testsupport
