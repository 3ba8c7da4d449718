/*
 * Builds the ordered rows of each kind of card once and drives the writing, reading and checking
 * of its values from them. The row builders list a kind's keys, withValues adds fresh values and
 * ranges, and cardSchema keeps the results. CardValues holds one text per row at the same index,
 * so the order of the rows is both the order of the file and the meaning of each stored text. A
 * plain reading keeps texts unchecked; a reading laid over other values passes each through
 * valueFault and then formValue.
 */
#include "core/cardfile/cardschema.h"

#include "core/cardfile/linebreaks.h"
#include "core/platform/ini/numberform.h"

#include <cmath>
#include <limits>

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

// What a fresh editor writes where a kind says nothing of its own: an empty text, " 0", "False".
QString plainFresh(ValueForm form) {
    switch (form) {
    case ValueForm::Text:
    case ValueForm::Lines:
        return QString();
    case ValueForm::CheckMark:
        return QStringLiteral("False");
    case ValueForm::Number:
    case ValueForm::Real:
    case ValueForm::CheckBox:
    case ValueForm::Colour:
        break;
    }
    return number::format(0);
}

struct Fresh {
    const char* key;
    QString value;
};
struct Range {
    const char* key;
    CardRange range;
};

// The rows with a fresh editor's values (`fresh` for the keys a kind gives its own) and their ranges.
QList<CardRow> withValues(QList<CardRow> rows, std::initializer_list<Fresh> fresh,
                          std::initializer_list<Range> ranges = {}) {
    // Entries are matched by key text alone, letter case included. One that names no row is passed
    // over without notice, so a misspelt key here leaves the row with its plain value or without a
    // range.
    for (CardRow& r : rows) {
        r.fresh = plainFresh(r.form);
        for (const Fresh& f : fresh)
            if (r.key == QLatin1String(f.key))
                r.fresh = f.value;
        for (const Range& g : ranges)
            if (r.key == QLatin1String(g.key))
                r.range = g.range;
        // valueFault and valueRange use a Number row's range without testing for it, so a Number
        // key added to a kind needs a Range entry as well. The assertion acts in debug builds
        // alone.
        Q_ASSERT_X(r.form != ValueForm::Number || r.range, "cardSchema", "a list position without its list");
    }
    return rows;
}

QString white() {
    return number::format(0xFFFFFF);
}
// The font sizes 8 to 30 points of the card backs and the counter sheet, as positions in their list.
constexpr CardRange FontSizes{0, 22};

// The picture frame's place and look, as the kinds with a frame write it; RESIZE only with a resize bar.
QList<CardRow> pictureProperties(bool resizeBar) {
    QList<CardRow> rows{row(Top), row(Left), row(SizeToFit), row(Border)};
    if (resizeBar)
        rows << row(Resize);
    rows << row(BackColour);
    return rows;
}

// CARDBACK is a text with a range: 0 to 13 are list positions, and three or more characters are a
// picture's path. CARDFRONT has no range here, so it is plain text and starts empty.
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
    return withValues(rows,
                      {{"CARDTITLE", QStringLiteral("NEW CARD")},
                       {"CARDPICTUREVISIBLE", number::format(1)},
                       {"CARDBACK", number::format(0)},
                       {"BORDER", QStringLiteral("True")},
                       {"RESIZE", number::format(2040)},
                       {"BACKCOLOR", white()}},
                      {{"CARDBACK", {0, 13}}});
}

// For strength and craft, "1" to "9" fill positions 0 to 8, "---" is 9 and "+1" to "+9" fill 10 to
// 18, so the fresh 9 means "---". Gold and lives have "---" at 0, which the plain fresh " 0"
// already gives.
QList<CardRow> characterRows() {
    using namespace keys::character;
    QList<CardRow> rows{row(Name),     row(Alignment), row(Start), row(Picture), row(Back),    row(Front),
                        row(Strength), row(Craft),     row(Gold),  row(Lives),   row(Ability), row(Lines)};
    rows << pictureProperties(true);
    rows << row(NameColour) << row(AlignmentColour) << row(StartColour) << row(SpecialColour)
         << row(AbilityColour);
    // Strength and craft: "1" to "9", "---", "+1" to "+9"; gold and lives "---", "1" to "9".
    return withValues(rows,
                      {{"CARDNAME", QStringLiteral("NEW CHARACTER")},
                       {"CARDALIGNMENT", QStringLiteral("AS PREVIOUS")},
                       {"CARDSTART", QStringLiteral("CHAPEL")},
                       {"CARDBACK", number::format(0)},
                       {"CARDFRONT", number::format(1)},
                       {"CARDSTRENGTH", number::format(9)},
                       {"CARDCRAFT", number::format(9)},
                       {"RESIZE", number::format(2055)},
                       {"BACKCOLOR", white()},
                       {"NAMETEXT", white()}},
                      {{"CARDBACK", {0, 3}},
                       {"CARDFRONT", {0, 3}},
                       {"CARDSTRENGTH", {0, 18}},
                       {"CARDCRAFT", {0, 18}},
                       {"CARDGOLD", {0, 9}},
                       {"CARDLIVES", {0, 9}},
                       {"RESIZE", {260, 2600}}});
}

QList<CardRow> alternateEndingRows() {
    QList<CardRow> rows{row(Title), row(Picture), row(Back), row(Front), row(Lines)};
    rows << pictureProperties(false);
    rows << row(TitleColour);
    return withValues(rows,
                      {{"CARDTITLE", QStringLiteral("NEW ALTERNATE ENDING")},
                       {"CARDBACK", number::format(0)},
                       {"BORDER", QStringLiteral("True")},
                       {"BACKCOLOR", white()},
                       {"TITLETEXT", white()}},
                      {{"CARDBACK", {0, 1}}});
}

QList<CardRow> playingPieceRows() {
    QList<CardRow> rows{row(Title), row(Picture), row(playingpiece::BothSides), row(Lines)};
    rows << pictureProperties(false);
    rows << row(TitleColour);
    // The frame's background is the desktop's window colour (a system colour number).
    return withValues(rows, {{"CARDTITLE", QStringLiteral("NEW CHARACTER")},
                             {"CARDBOTHSIDES", number::format(1)},
                             {"BORDER", QStringLiteral("True")},
                             {"BACKCOLOR", number::format(-2147483643)}});
}

QList<CardRow> cardBackRows(bool large) {
    using namespace keys::cardback;
    // Title, Picture and Border are qualified because the shared keys use the same names and a
    // bare name would be ambiguous. The title here takes several lines, and the border is a check
    // box in CARDPROPERTIES, not a check mark in PICTUREPROPERTIES.
    QList<CardRow> rows{
        row(cardback::Title),  row(Font),  row(FontSize),   row(FontBold),         row(cardback::Picture),
        row(cardback::Border), row(Lines), row(TextColour), row(BackgroundColour), row(BorderColour)};
    if (large)
        rows << row(Rotate);
    return withValues(rows,
                      {{"CARDTITLE", large ? QStringLiteral("CARD BACK") : QStringLiteral("CARDBACK")},
                       {"CARDFONT", QStringLiteral("ARIAL")},
                       {"CARDFONTSIZE", number::format(6)},
                       {"CARDFONTBOLD", number::format(1)},
                       {"CARDBGCOLOR", white()}},
                      {{"CARDFONTSIZE", FontSizes}});
}

QList<CardRow> counterRows() {
    using namespace keys::counter;
    QList<CardRow> rows{row(TextColour), row(BackgroundColour), row(Font),
                        row(FontSize),   row(FontBold),         row(counter::Picture)};
    for (const TextKey& text : Texts)
        rows << row(text);
    return withValues(rows,
                      {{"CARDBGCOLOR", white()},
                       {"CARDFONT", QStringLiteral("ARIAL")},
                       {"CARDFONTSIZE", number::format(6)},
                       {"CARDFONTBOLD", number::format(1)}},
                      {{"CARDFONTSIZE", FontSizes}});
}

} // namespace

const QList<CardRow>& cardSchema(CardKind kind) {
    // The first call builds the rows of all the kinds, whichever one it asks for. The lists are
    // not changed afterwards, so references to them and the pointers schemaRow gives stay valid
    // until the program ends.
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

// Letter case is ignored here, whereas rowOf and setValue compare keys exactly. The row belongs to
// the schema, not to the caller.
const CardRow* schemaRow(CardKind kind, QStringView key) {
    for (const CardRow& r : cardSchema(kind))
        if (QStringView(r.key).compare(key, Qt::CaseInsensitive) == 0)
            return &r;
    return nullptr;
}

// The kind must have the key, since the row is used without a test for nullptr. CARDSTRENGTH of a
// character, for example, gives 0 to 18.
const CardRange& valueRange(CardKind kind, const NumberKey& key) {
    return *schemaRow(kind, QString::fromLatin1(key.name))->range;
}

namespace {
// The number a cell holds, blanks round it allowed; nullopt when it holds none.
std::optional<double> numberIn(const QString& value) {
    bool ok = false;
    const double v = value.trimmed().toDouble(&ok);
    return ok && std::isfinite(v) ? std::optional<double>(v) : std::nullopt;
}
bool whole(double v) {
    return v == std::floor(v);
}
// A text of a row that holds a list position or a picture's path: a position when it is shorter than three
// characters without the blanks round it.
bool isListPosition(const CardRow& row, const QString& value) {
    // " 13" has two characters without its blank and counts as a position, while "1.5" has three
    // and counts as a path. An empty text counts as a position too, so valueFault refuses it for
    // holding no number.
    return row.form == ValueForm::Text && row.range && value.trimmed().size() < 3;
}
QString bounds(const CardRange& r) {
    return QStringLiteral("from %1 to %2")
        .arg(number::formatReal(r.low).trimmed(), number::formatReal(r.high).trimmed());
}
} // namespace

QString valueFault(const CardRow& row, const QString& value) {
    const std::optional<double> v = numberIn(value);
    switch (row.form) {
    case ValueForm::Text:
        if (value.contains(QLatin1Char('\n')) || value.contains(QLatin1Char('\r')))
            return QStringLiteral("a one-line field takes no line break.");
        if (isListPosition(row, value) && (!v || !whole(*v) || *v < row.range->low || *v > row.range->high))
            return QStringLiteral("\"%1\" is no list position %2, nor a picture's path.")
                .arg(value, bounds(*row.range));
        [[fallthrough]];
    case ValueForm::Lines: {
        // A CR LF counts as one character because it is written as a single "|": "a", CR LF, "b"
        // has length 3, not 4. The limit is buffer - 1 because reading keeps no more than that.
        const qsizetype length = row.lineBreaks() ? LineBreaksToBars(value).size() : value.size();
        if (length > row.buffer - 1)
            return QStringLiteral("the text is longer than the %1 characters this key takes.")
                .arg(row.buffer - 1);
        return QString();
    }
    case ValueForm::Number:
        if (!v || !whole(*v) || (row.range && (*v < row.range->low || *v > row.range->high)))
            return QStringLiteral("\"%1\" is no list position %2.").arg(value, bounds(*row.range));
        return QString();
    case ValueForm::CheckBox:
        if (!v || (*v != 0 && *v != 1))
            return QStringLiteral("\"%1\" is neither 0 nor 1.").arg(value);
        return QString();
    case ValueForm::Colour:
        // The limits are -2147483648 and 2147483647: the system colour -2147483643 passes, while
        // the same bits written unsigned, 2147483653, are refused.
        if (!v || !whole(*v) || *v < std::numeric_limits<qint32>::min() ||
            *v > std::numeric_limits<qint32>::max())
            return QStringLiteral("\"%1\" is no colour: a whole number from %2 to %3.")
                .arg(value)
                .arg(std::numeric_limits<qint32>::min())
                .arg(std::numeric_limits<qint32>::max());
        return QString();
    case ValueForm::Real:
        if (!v)
            return QStringLiteral("\"%1\" is no number of twips.").arg(value);
        // The range is optional for this form: a character's RESIZE takes 260 to 2600, while TOP
        // and LEFT take any finite number.
        if (row.range && (*v < row.range->low || *v > row.range->high))
            return QStringLiteral("\"%1\" is not %2 twips.").arg(value, bounds(*row.range));
        return QString();
    case ValueForm::CheckMark:
        break;
    }
    // Letter case counts: "True" passes and "true" does not.
    if (value.trimmed() != QLatin1String("True") && value.trimmed() != QLatin1String("False"))
        return QStringLiteral("\"%1\" is neither True nor False.").arg(value);
    return QString();
}

// Judges nothing itself, so a value from outside needs valueFault first. For a Number row "6.0"
// becomes " 6", but 1.5 would lose its fraction and become " 1". A value that holds no number
// comes back unchanged.
QString formValue(const CardRow& row, const QString& value) {
    switch (row.form) {
    case ValueForm::Number:
    case ValueForm::CheckBox:
    case ValueForm::Colour:
        if (const auto v = numberIn(value))
            return number::format(qint64(*v));
        break;
    case ValueForm::Real:
        if (const auto v = numberIn(value))
            return number::formatReal(*v);
        break;
    case ValueForm::Text:
        // Only a text row with a range is rewritten: "3" for CARDBACK becomes " 3", but a title
        // "7" stays "7", and a path is left as it stands.
        if (const auto v = numberIn(value); v && isListPosition(row, value))
            return number::format(qint64(*v));
        break;
    case ValueForm::Lines:
    case ValueForm::CheckMark:
        break;
    }
    return value;
}

CardValues freshCardValues(CardKind kind) {
    CardValues values(kind);
    for (const CardRow& r : cardSchema(kind))
        values.setValue(r, r.fresh);
    return values;
}

// The key finds the place, while form and range come from the row passed in, so that row should be
// one of this design's own kind. A key the kind lacks changes nothing.
void CardValues::setValue(const CardRow& row, const QString& value) {
    const QList<CardRow>& rows = cardSchema(m_kind);
    for (int i = 0; i < rows.size(); ++i)
        if (rows[i].key == row.key)
            m_values[i] = formValue(row, value);
}

CardValues::CardValues(CardKind kind) : m_kind(kind) {
    // Sets up the rule that entry i of m_values belongs to row i of the kind's schema. Reading and
    // writing go through both lists with one counter, so entries must not be added, removed or
    // moved later.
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
    // A debug build stops here on a key the kind lacks, such as RESIZE for a playing piece. A
    // release build goes on, and the test below keeps -1 from being used as an index.
    Q_ASSERT_X(r >= 0, "CardValues::set", "a key its kind does not have");
    if (r >= 0)
        m_values[r] = value;
}

// A key the kind lacks reads as an empty text, with no assertion; has() tells the two apart.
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

// The writer must be of the same kind as the values. CARDTYPE is no row, so this loop does not
// write it.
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

// The kind is the caller's choice and is not compared with the file's CARDTYPE here. Values are
// not checked either: a CARDSTRENGTH of 25 is kept as read.
CardValues readCardValues(const CardFileReader& file, CardKind kind) {
    CardValues values(kind);
    const QList<CardRow>& rows = cardSchema(kind);
    for (int i = 0; i < rows.size(); ++i) {
        const CardRow& r = rows[i];
        const QString& section = sectionName(r.section);
        const QString value = r.lineBreaks() ? file.multiLineText(section, r.key, r.buffer)
                                             : file.text(section, r.key, r.buffer);
        // An empty value is treated like a missing key. No kind sets a text of its own for
        // missing, so both end up empty.
        values.m_values[i] = value.isEmpty() ? r.missing : value;
    }
    return values;
}

// Lays the file's values over a copy of the others. Where the others hold a strength of 9, a file
// with 18 gives " 18", but one with 19, past the range, leaves the 9.
CardValues readCardValues(const CardFileReader& file, const CardValues& others) {
    const CardValues read = readCardValues(file, others.kind());
    CardValues values = others;
    const QList<CardRow>& rows = cardSchema(others.kind());
    for (int i = 0; i < rows.size(); ++i) {
        const QString& value = read.byRow()[i];
        // The test for empty is needed because valueFault accepts an empty title: without it, a
        // key the file lacks would wipe out the text the others hold. It also means that a file
        // cannot blank a text this way.
        if (!value.isEmpty() && valueFault(rows[i], value).isEmpty())
            values.m_values[i] = formValue(rows[i], value);
    }
    return values;
}

} // namespace kvr
