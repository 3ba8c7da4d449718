#pragma once
#include <QString>
#include <optional>

namespace kvr {

enum class CardKind {
    Adventure,
    Character,
    AlternateEnding,
    SmallCardBack,
    LargeCardBack,
    PlayingPiece,
    Counter
};

// The CARDTYPE value of a kind ("ADVENTURE", "SMALLCARDBACK", ...).
QString cardTypeName(CardKind kind);
// The kind whose CARDTYPE value equals the text exactly (letter case counts), compared in the order
// PLAYINGPIECE, ALTERNATEENDING, ADVENTURE, CHARACTER, COUNTER, SMALLCARDBACK, LARGECARDBACK.
std::optional<CardKind> cardKindFromType(const QString& value);

// The key of CARDPROPERTIES that names a card file's kind, written first.
inline const QString CardTypeKey = QStringLiteral("CARDTYPE");

namespace sections {
inline const QString Card = QStringLiteral("CARDPROPERTIES");
inline const QString Picture = QStringLiteral("PICTUREPROPERTIES");
inline const QString Font = QStringLiteral("FONTPROPERTIES");
} // namespace sections

} // namespace kvr
