/*
 * Translates between card kinds and the words that stand for them in card files. Reading compares
 * against the same function that supplies the words for writing, so the two directions cannot
 * drift apart.
 */
#include "core/cardfile/cardkind.h"

#include <array>
#include <utility>

namespace kvr {

QString cardTypeName(CardKind kind) {
    switch (kind) {
    case CardKind::Adventure:
        return QStringLiteral("ADVENTURE");
    case CardKind::Character:
        return QStringLiteral("CHARACTER");
    case CardKind::AlternateEnding:
        return QStringLiteral("ALTERNATEENDING");
    case CardKind::SmallCardBack:
        return QStringLiteral("SMALLCARDBACK");
    case CardKind::LargeCardBack:
        return QStringLiteral("LARGECARDBACK");
    case CardKind::PlayingPiece:
        return QStringLiteral("PLAYINGPIECE");
    case CardKind::Counter:
        return QStringLiteral("COUNTER");
    }
    // Reached only by a value outside the listed kinds, which yields an empty name.
    return {};
}

std::optional<CardKind> cardKindFromType(const QString& value) {
    // A new kind needs an entry here as well as a case above, or its files are not recognised.
    static constexpr std::array order{
        CardKind::PlayingPiece, CardKind::AlternateEnding, CardKind::Adventure,    CardKind::Character,
        CardKind::Counter,      CardKind::SmallCardBack,   CardKind::LargeCardBack};
    for (CardKind kind : order)
        if (value == cardTypeName(kind))
            return kind;
    return std::nullopt;
}

} // namespace kvr
