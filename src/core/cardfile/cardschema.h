#pragma once
// Each kind of card described once: the ordered rows of its card file (section, key, the form its value is
// written in, the capacity it is read with, whether "|" stands for a line break, the text a missing key
// reads as, what a fresh editor writes and the values it takes), from which "[SAVE]", opening a card and the
// cells of a merge are driven.
//
// A key is named once, as a typed handle below; editors name the handle, never the key's text, so a
// misspelt key does not compile and a value of the wrong form cannot be set. `CardValues`, the values of a
// design, is what an editor composes for saving and what it applies when a card is opened: one value per row
// of its kind, in the form the card file holds it.
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/platform/drawing/colour.h"

#include <QList>
#include <QString>
#include <array>
#include <optional>

namespace kvr {

enum class CardSection { Card, Picture, Font };
// "CARDPROPERTIES", "PICTUREPROPERTIES", "FONTPROPERTIES".
const QString& sectionName(CardSection section);

enum class ValueForm {
    Text,      // the text as it stands
    Lines,     // a text of several lines: every CR LF written as "|", every "|" read as CR LF
    Number,    // a whole number (a list position): " 6", "-1"
    Real,      // a position in twips: " 12.5", "-747.5"
    CheckBox,  // " 0" or " 1"
    Colour,    // a colour as a signed 32-bit number: " 16777215", "-2147483643"
    CheckMark, // a pop-up item's check mark: "True" or "False"
};

// A typed handle on one key of the card files.
template <ValueForm Form> struct CardKey {
    CardSection section;
    const char* name;
    int buffer = CardFileReader::Buffer; // reading keeps at most buffer - 1 characters
};
using TextKey = CardKey<ValueForm::Text>;
using LinesKey = CardKey<ValueForm::Lines>;
using NumberKey = CardKey<ValueForm::Number>;
using RealKey = CardKey<ValueForm::Real>;
using CheckBoxKey = CardKey<ValueForm::CheckBox>;
using ColourKey = CardKey<ValueForm::Colour>;
using CheckMarkKey = CardKey<ValueForm::CheckMark>;

// The list positions or twips a row takes, both ends included.
struct CardRange {
    double low;
    double high;
    bool operator==(const CardRange&) const = default;
};

// One row of a kind's card file.
struct CardRow {
    CardSection section;
    QString key;
    ValueForm form;
    int buffer;
    QString missing; // what a key the file lacks reads as
    QString fresh;   // what a fresh editor writes, in the card file's form
    // The list positions (their count: high + 1) or twips a number row takes, or the list positions a text
    // row takes besides a picture's path (one shorter than three characters is a position); a check box 0 and
    // 1, a colour any 32-bit whole number, a check mark "True" and "False", a text at most buffer - 1
    // characters (a one-line text no line break).
    std::optional<CardRange> range;
    bool lineBreaks() const { return form == ValueForm::Lines; }
    bool operator==(const CardRow&) const = default;
};

template <ValueForm Form> CardRow row(const CardKey<Form>& key) {
    return {key.section, QString::fromLatin1(key.name), Form, key.buffer, QString(), QString(), std::nullopt};
}

// The rows of a kind in the order of writing (CARDTYPE, written first, is not a row).
const QList<CardRow>& cardSchema(CardKind kind);
// The row of `key` in a kind's card file (matched without regard to letter case, as card files are read);
// nullptr when the kind has no such key.
const CardRow* schemaRow(CardKind kind, QStringView key);

// Why a kind does not take `value` (as the card file reader gives it, several lines with CR LF) for `row`,
// in a few words; empty when it takes it.
QString valueFault(const CardRow& row, const QString& value);
// A value `row` takes, in the form its card file holds it (numbers as " 6", " 12.5").
QString formValue(const CardRow& row, const QString& value);

// The text a fresh editor of `kind` writes for `key`, and the list positions or twips a number takes.
template <ValueForm Form> const QString& freshValue(CardKind kind, const CardKey<Form>& key) {
    return schemaRow(kind, QString::fromLatin1(key.name))->fresh;
}
// The colour a fresh editor of `kind` shows for `key`, and the list position (or choice) a row holds.
inline Colour freshColour(CardKind kind, const CardKey<ValueForm::Colour>& key) {
    return readColour(freshValue(kind, key)).value_or(0);
}
template <ValueForm Form> int freshIndex(CardKind kind, const CardKey<Form>& key) {
    return readIndex(freshValue(kind, key)).value_or(0);
}
const CardRange& valueRange(CardKind kind, const NumberKey& key);

// The keys. Those that several kinds share come first, then each kind's own.
namespace keys {
constexpr CardSection C = CardSection::Card, P = CardSection::Picture, F = CardSection::Font;

// The picture frame (adventure, alternate ending, character, playing piece).
inline constexpr TextKey Picture{C, "CARDPICTURE"};
inline constexpr CheckBoxKey PictureVisible{C, "CARDPICTUREVISIBLE"};
inline constexpr RealKey Top{P, "TOP"};
inline constexpr RealKey Left{P, "LEFT"};
inline constexpr CheckMarkKey SizeToFit{P, "SIZETOFIT"};
inline constexpr CheckMarkKey Border{P, "BORDER"};
inline constexpr RealKey Resize{P, "RESIZE"};
inline constexpr ColourKey BackColour{P, "BACKCOLOR"};
// The faces' back and front and the cut-out lines.
inline constexpr TextKey Back{C, "CARDBACK"};
inline constexpr TextKey Front{C, "CARDFRONT"};
inline constexpr CheckBoxKey Lines{C, "CARDLINES"};
// One line of title (adventure, alternate ending, playing piece) and its colour.
inline constexpr TextKey Title{C, "CARDTITLE"};
inline constexpr ColourKey TitleColour{F, "TITLETEXT"};

namespace adventure {
inline constexpr TextKey Type{C, "CARDTYPELR"};
inline constexpr TextKey Number{C, "CARDNUMBER"};
inline constexpr TextKey BoldText{C, "CARDBOLDTEXT"};
inline constexpr LinesKey Details{C, "CARDDETAILS", CardFileReader::LongBuffer};
inline constexpr ColourKey TypeColour{F, "TYPETEXT"};
inline constexpr ColourKey NumberColour{F, "NUMBERTEXT"};
inline constexpr ColourKey BoldColour{F, "BOLDTEXT"};
inline constexpr ColourKey DetailColour{F, "DETAILTEXT"};
} // namespace adventure

namespace character {
inline constexpr TextKey Name{C, "CARDNAME"};
inline constexpr TextKey Alignment{C, "CARDALIGNMENT"};
inline constexpr TextKey Start{C, "CARDSTART"};
inline constexpr NumberKey Strength{C, "CARDSTRENGTH"};
inline constexpr NumberKey Craft{C, "CARDCRAFT"};
inline constexpr NumberKey Gold{C, "CARDGOLD"};
inline constexpr NumberKey Lives{C, "CARDLIVES"};
inline constexpr LinesKey Ability{C, "CARDABILITY", CardFileReader::LongBuffer};
inline constexpr ColourKey NameColour{F, "NAMETEXT"};
inline constexpr ColourKey AlignmentColour{F, "ALIGNMENTTEXT"};
inline constexpr ColourKey StartColour{F, "STARTTEXT"};
inline constexpr ColourKey SpecialColour{F, "SPECIALTEXT"};
inline constexpr ColourKey AbilityColour{F, "ABILITYTEXT"};
} // namespace character

namespace playingpiece {
inline constexpr CheckBoxKey BothSides{C, "CARDBOTHSIDES"};
} // namespace playingpiece

// The card backs (small and large).
namespace cardback {
inline constexpr LinesKey Title{C, "CARDTITLE"};
inline constexpr TextKey Font{C, "CARDFONT"};
inline constexpr NumberKey FontSize{C, "CARDFONTSIZE"};
inline constexpr CheckBoxKey FontBold{C, "CARDFONTBOLD"};
inline constexpr TextKey Picture{C, "CARDPICTURE"};
inline constexpr CheckBoxKey Border{C, "CARDBORDER"};
inline constexpr ColourKey TextColour{C, "CARDTEXTCOLOR"};
inline constexpr ColourKey BackgroundColour{C, "CARDBGCOLOR"};
inline constexpr ColourKey BorderColour{C, "CARDBORDERCOLOR"};
inline constexpr CheckBoxKey Rotate{C, "CARDROTATE"}; // the large card back only
} // namespace cardback

namespace counter {
inline constexpr ColourKey TextColour{C, "CARDTEXTCOLOR"};
inline constexpr ColourKey BackgroundColour{C, "CARDBGCOLOR"};
inline constexpr TextKey Font{C, "CARDFONT"};
inline constexpr NumberKey FontSize{C, "CARDFONTSIZE"};
inline constexpr CheckBoxKey FontBold{C, "CARDFONTBOLD"};
inline constexpr TextKey Picture{C, "CARDBGPICTURE"};
// One line each, as typed: no "|" is turned into a line break.
inline constexpr std::array<TextKey, 25> Texts{{
    {C, "CARDTEXT1"},  {C, "CARDTEXT2"},  {C, "CARDTEXT3"},  {C, "CARDTEXT4"},  {C, "CARDTEXT5"},
    {C, "CARDTEXT6"},  {C, "CARDTEXT7"},  {C, "CARDTEXT8"},  {C, "CARDTEXT9"},  {C, "CARDTEXT10"},
    {C, "CARDTEXT11"}, {C, "CARDTEXT12"}, {C, "CARDTEXT13"}, {C, "CARDTEXT14"}, {C, "CARDTEXT15"},
    {C, "CARDTEXT16"}, {C, "CARDTEXT17"}, {C, "CARDTEXT18"}, {C, "CARDTEXT19"}, {C, "CARDTEXT20"},
    {C, "CARDTEXT21"}, {C, "CARDTEXT22"}, {C, "CARDTEXT23"}, {C, "CARDTEXT24"}, {C, "CARDTEXT25"},
}};
} // namespace counter
} // namespace keys

// The values of a design: one per row of its kind, as the card file holds it (numbers in their written
// form, several lines with CR LF). A fresh set holds what a file without any of the keys reads as. Values
// compare equal exactly when the card files they make are equal.
class CardValues {
public:
    explicit CardValues(CardKind kind);
    CardKind kind() const { return m_kind; }

    void set(const TextKey& key, const QString& value) { setRaw(key.name, value); }
    void set(const LinesKey& key, const QString& value) { setRaw(key.name, value); }
    void set(const NumberKey& key, qint64 value);
    void set(const RealKey& key, double value);
    void set(const CheckBoxKey& key, bool checked);
    void set(const ColourKey& key, Colour value);
    void set(const CheckMarkKey& key, bool checked);

    // As read (or set); what a missing key reads as when there is none.
    template <ValueForm Form> QString text(const CardKey<Form>& key) const { return raw(key.name); }
    // A list position: a 16-bit whole number; nullopt on overflow.
    std::optional<int> index(const NumberKey& key) const { return readIndex(raw(key.name)); }
    // A check box: 0 or 1; any other value (or an overflow) nullopt.
    std::optional<bool> checkBox(const CheckBoxKey& key) const;
    // A 32-bit colour; nullopt on overflow.
    std::optional<Colour> colour(const ColourKey& key) const { return readColour(raw(key.name)); }
    // A check mark: "True" exactly.
    bool checkMark(const CheckMarkKey& key) const { return readCheckMark(raw(key.name)); }

    // The values by row, in the order of the kind's schema.
    const QList<QString>& byRow() const { return m_values; }
    // Sets a row's value as the card file holds it (formValue), for writing a design row by row.
    void setValue(const CardRow& row, const QString& value);

    // Whether the kind has the key (the resize bar's position, say, is a key of some kinds only).
    template <ValueForm Form> bool has(const CardKey<Form>& key) const { return rowOf(key.name) >= 0; }
    bool operator==(const CardValues&) const = default;

private:
    friend CardValues readCardValues(const CardFileReader& file, CardKind kind);
    friend CardValues readCardValues(const CardFileReader& file, const CardValues& others);
    friend CardValues openedCardValues(const CardValues& read);
    int rowOf(const char* key) const;
    void setRaw(const char* key, const QString& value);
    QString raw(const char* key) const;

    CardKind m_kind;
    QList<QString> m_values;
};

// The values a fresh editor of `kind` writes.
CardValues freshCardValues(CardKind kind);

// Writes the values into a writer of their kind, row by row in the schema's order.
void writeCardValues(CardFileWriter& writer, const CardValues& values);
// The card file of the values, as "[SAVE]" writes it.
QByteArray cardFileBytes(const CardValues& values);
// Reads every row of the kind, each with its own capacity and line breaks.
CardValues readCardValues(const CardFileReader& file, CardKind kind);
// Reads every row of `others`' kind: a value the kind takes (valueFault) in its form (formValue), any other
// (empty, or one the kind does not take) as `others` holds it.
CardValues readCardValues(const CardFileReader& file, const CardValues& others);

} // namespace kvr
