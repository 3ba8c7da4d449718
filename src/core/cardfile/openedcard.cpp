/*
 * Works out what an editor would hold after opening a card. It starts from the fresh values of the
 * card's kind and lays over them the values read that each row's control takes. openingOf picks
 * the rule for a row, and taken applies it, answering none for a refused value so that the fresh
 * one stays. Keys that depend on several values come last and are worked out from the values as
 * read, not from the opened ones.
 */
#include "core/cardfile/openedcard.h"

#include "core/faces/adventureface.h"
#include "core/faces/characterface.h"
#include "core/faces/pictureframe.h"
#include "core/platform/ini/numberform.h"

#include <utility>

namespace kvr {

namespace {

// Only the space character is stripped; a tab or line break stays and counts towards the length
// that artListValue tests.
QString trimmedBlanks(const QString& value) {
    qsizetype from = 0, to = value.size();
    while (from < to && value[from] == QLatin1Char(' '))
        ++from;
    while (to > from && value[to - 1] == QLatin1Char(' '))
        --to;
    return value.mid(from, to - from);
}

// The value the control of `row` holds once it has taken `value`, or none when it does not take it (and
// keeps what it held).
std::optional<QString> taken(const CardRow& row, const QString& value) {
    switch (openingOf(row)) {
    case Opening::AsGiven:
        return value;
    case Opening::ListPosition:
        if (const auto n = readIndex(value); n && *n >= row.range->low && *n <= row.range->high)
            return number::format(*n);
        return std::nullopt;
    case Opening::ArtList: {
        // With a highest position of 5, userDefined is 6: "5" stays 5, "6" becomes 0 and "7" is
        // refused.
        const ArtListValue art = artListValue(value, int(row.range->high) + 1);
        if (art.path)
            return value;
        if (art.position)
            return number::format(*art.position);
        return std::nullopt;
    }
    case Opening::CheckBox:
        if (const auto n = readIndex(value); n && (*n == 0 || *n == 1))
            return number::format(*n);
        return std::nullopt;
    case Opening::Colour:
        if (const auto c = readColour(value))
            return number::format(*c);
        return std::nullopt;
    case Opening::CheckMark: {
        // The comparison is exact: with a fresh "True" only "False" is taken, and "false" leaves
        // the fresh value.
        const QString other = readCheckMark(row.fresh) ? QStringLiteral("False") : QStringLiteral("True");
        if (value == other)
            return other;
        return std::nullopt;
    }
    case Opening::Place:
        if (const auto v = pictureframe::storedPosition(value))
            return number::formatReal(*v);
        return std::nullopt;
    case Opening::Bar:
        break; // laid out with the card (openedCardValues)
    }
    return std::nullopt;
}

// The colours a character's built-in front gives, for the colour keys the file gives none of its own.
void takeFrontColours(const CardValues& read, CardValues& opened) {
    namespace k = keys::character;
    // The character schema must keep a Front row with a range, since both are dereferenced here.
    const CardRow& front = *schemaRow(CardKind::Character, QString::fromLatin1(keys::Front.name));
    const ArtListValue art = artListValue(read.text(keys::Front), int(front.range->high) + 1);
    const CharacterFrontColours* colours =
        !art.path && art.position ? characterFrontColours(*art.position) : nullptr;
    if (!colours) // the user's own front, or a position the list lacks: those of the front as made
        colours = characterFrontColours(readIndex(front.fresh).value_or(0));
    const std::pair<ColourKey, Colour> fromFront[] = {
        {k::NameColour, colours->name},         {k::AlignmentColour, colours->lines},
        {k::StartColour, colours->lines},       {k::SpecialColour, colours->lines},
        {k::AbilityColour, colours->abilities}, {keys::BackColour, colours->frameBox}};
    // The test asks read, because opened started from the fresh values and cannot tell what the
    // file gave.
    for (const auto& [key, colour] : fromFront)
        if (!read.colour(key))
            opened.set(key, colour);
}

} // namespace

Opening openingOf(const CardRow& row) {
    switch (row.form) {
    case ValueForm::Text:
        // A text that may hold a list position is a built-in art list.
        return row.range ? Opening::ArtList : Opening::AsGiven;
    case ValueForm::Lines:
        return Opening::AsGiven;
    case ValueForm::Number:
        return Opening::ListPosition;
    case ValueForm::CheckBox:
        return Opening::CheckBox;
    case ValueForm::Colour:
        return Opening::Colour;
    case ValueForm::CheckMark:
        return Opening::CheckMark;
    case ValueForm::Real:
        break;
    }
    // The key's name alone tells a bar from a place, so a new real-valued row counts as a place
    // unless it bears the Resize name.
    return row.key == QLatin1String(keys::Resize.name) ? Opening::Bar : Opening::Place;
}

ArtListValue artListValue(const QString& value, int userDefined) {
    const QString position = trimmedBlanks(value);
    // After the blanks are off, length alone decides: "12" is a position, while "100" is already a
    // path.
    if (position.size() >= 3)
        return {true, std::nullopt};
    auto n = position.isEmpty() ? std::optional<int>(0) : readIndex(position);
    if (n && *n == userDefined)
        n = 0;
    if (n && (*n < 0 || *n >= userDefined))
        n.reset();
    return {false, n};
}

CardValues openedCardValues(const CardValues& read) {
    const CardKind kind = read.kind();
    CardValues opened = freshCardValues(kind);
    const QList<CardRow>& rows = cardSchema(kind);
    // m_values runs parallel to the schema's rows, in both read and opened, so one index serves
    // all three.
    for (qsizetype i = 0; i < rows.size(); ++i)
        if (std::optional<QString> value = taken(rows[i], read.m_values[i]))
            opened.m_values[i] = *std::move(value);
    switch (kind) {
    case CardKind::Adventure:
        opened.set(keys::Resize, adventureBarLayout(read).bar);
        break;
    case CardKind::Character:
        takeFrontColours(read, opened);
        // Without a bar position the key keeps its fresh value, as taken refuses every Bar row.
        if (const auto bar = characterBarLeft(read))
            opened.set(keys::Resize, *bar);
        break;
    case CardKind::AlternateEnding:
    case CardKind::PlayingPiece:
    case CardKind::SmallCardBack:
    case CardKind::LargeCardBack:
    case CardKind::Counter:
        break;
    }
    return opened;
}

} // namespace kvr
