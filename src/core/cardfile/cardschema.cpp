#include "core/cardfile/cardschema.h"

#include "core/platform/numberform.h"

namespace kvr {

const QString& sectionName(CardSection section) {
    switch (section) {
    case CardSection::Card:
        return sections::Card;
    case CardSection::Picture:
        return sections::Picture;
    case CardSection::Font:
        break;
    }
    return sections::Font;
}

namespace {

using namespace keys;

// The picture frame's place and look, as the kinds with a frame write it; RESIZE only with a resize bar.
QList<CardRow> pictureProperties(bool resizeBar) {
    QList<CardRow> rows{row(Top), row(Left), row(SizeToFit), row(Border)};
    if (resizeBar)
        rows << row(Resize);
    rows << row(BackColour);
    return rows;
}

QList<CardRow> adventureRows() {
    QList<CardRow> rows{row(adventure::Type),
                        row(adventure::Number),
                        row(Title),
                        row(PictureVisible),
                        row(Picture),
                        row(Back),
                        row(Front),
                        row(Lines),
                        row(adventure::BoldText),
                        row(adventure::Details)};
    rows << pictureProperties(true);
    // The type's colour is saved from the left corner and opened into both.
    rows << row(adventure::TypeColour) << row(adventure::NumberColour) << row(TitleColour)
         << row(adventure::BoldColour) << row(adventure::DetailColour);
    return rows;
}

QList<CardRow> characterRows() {
    using namespace keys::character;
    QList<CardRow> rows{row(Name),     row(Alignment), row(Start), row(Picture), row(Back),    row(Front),
                        row(Strength), row(Craft),     row(Gold),  row(Lives),   row(Ability), row(Lines)};
    rows << pictureProperties(true);
    rows << row(NameColour) << row(AlignmentColour) << row(StartColour) << row(SpecialColour)
         << row(AbilityColour);
    return rows;
}

QList<CardRow> alternateEndingRows() {
    QList<CardRow> rows{row(Title), row(Picture), row(Back), row(Front), row(Lines)};
    rows << pictureProperties(false);
    rows << row(TitleColour);
    return rows;
}

QList<CardRow> playingPieceRows() {
    QList<CardRow> rows{row(Title), row(Picture), row(playingpiece::BothSides), row(Lines)};
    rows << pictureProperties(false);
    rows << row(TitleColour);
    return rows;
}

QList<CardRow> cardBackRows(bool large) {
    using namespace keys::cardback;
    QList<CardRow> rows{
        row(cardback::Title),  row(Font),  row(FontSize),   row(FontBold),         row(cardback::Picture),
        row(cardback::Border), row(Lines), row(TextColour), row(BackgroundColour), row(BorderColour)};
    if (large)
        rows << row(Rotate);
    return rows;
}

QList<CardRow> counterRows() {
    using namespace keys::counter;
    QList<CardRow> rows{row(TextColour), row(BackgroundColour), row(Font),
                        row(FontSize),   row(FontBold),         row(counter::Picture)};
    for (const TextKey& text : Texts)
        rows << row(text);
    return rows;
}

} // namespace

const QList<CardRow>& cardSchema(CardKind kind) {
    static const QList<CardRow> adventure = adventureRows(), character = characterRows(),
                                alternate = alternateEndingRows(), piece = playingPieceRows(),
                                smallBack = cardBackRows(false), largeBack = cardBackRows(true),
                                counter = counterRows();
    switch (kind) {
    case CardKind::Adventure:
        return adventure;
    case CardKind::Character:
        return character;
    case CardKind::AlternateEnding:
        return alternate;
    case CardKind::PlayingPiece:
        return piece;
    case CardKind::SmallCardBack:
        return smallBack;
    case CardKind::LargeCardBack:
        return largeBack;
    case CardKind::Counter:
        break;
    }
    return counter;
}

const CardRow* schemaRow(CardKind kind, QStringView key) {
    for (const CardRow& r : cardSchema(kind))
        if (QStringView(r.key).compare(key, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

CardValues::CardValues(CardKind kind) : m_kind(kind) {
    for (const CardRow& r : cardSchema(kind))
        m_values << r.missing;
}

int CardValues::rowOf(const char* key) const {
    const QList<CardRow>& rows = cardSchema(m_kind);
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].key == QLatin1String(key))
            return i;
    return -1;
}

void CardValues::setRaw(const char* key, const QString& value) {
    const int r = rowOf(key);
    Q_ASSERT_X(r >= 0, "CardValues::set", "a key its kind does not have");
    if (r >= 0)
        m_values[r] = value;
}

QString CardValues::raw(const char* key) const {
    const int r = rowOf(key);
    return r >= 0 ? m_values[r] : QString();
}

void CardValues::set(const NumberKey& key, qint64 value) {
    setRaw(key.name, number::format(value));
}

void CardValues::set(const RealKey& key, double value) {
    setRaw(key.name, number::formatReal(value));
}

void CardValues::set(const CheckBoxKey& key, bool checked) {
    setRaw(key.name, number::format(checked ? 1 : 0));
}

void CardValues::set(const ColourKey& key, Colour value) {
    setRaw(key.name, number::format(value));
}

void CardValues::set(const CheckMarkKey& key, bool checked) {
    setRaw(key.name, checked ? QStringLiteral("True") : QStringLiteral("False"));
}

std::optional<bool> CardValues::checkBox(const CheckBoxKey& key) const {
    const auto v = readIndex(raw(key.name));
    if (v && (*v == 0 || *v == 1))
        return *v == 1;
    return std::nullopt;
}

void writeCardValues(CardFileWriter& writer, const CardValues& values) {
    const QList<CardRow>& rows = cardSchema(values.kind());
    for (int i = 0; i < rows.size(); ++i) {
        const CardRow& r = rows[i];
        if (r.lineBreaks())
            writer.multiLineText(sectionName(r.section), r.key, values.byRow()[i]);
        else
            writer.text(sectionName(r.section), r.key, values.byRow()[i]);
    }
}

QByteArray cardFileBytes(const CardValues& values) {
    CardFileWriter writer(values.kind());
    writeCardValues(writer, values);
    return writer.bytes();
}

CardValues readCardValues(const CardFileReader& file, CardKind kind) {
    CardValues values(kind);
    const QList<CardRow>& rows = cardSchema(kind);
    for (int i = 0; i < rows.size(); ++i) {
        const CardRow& r = rows[i];
        const QString& section = sectionName(r.section);
        const QString value = r.lineBreaks() ? file.multiLineText(section, r.key, r.buffer)
                                             : file.text(section, r.key, r.buffer);
        values.m_values[i] = value.isEmpty() ? r.missing : value;
    }
    return values;
}

} // namespace kvr
