#include "core/cardfile/cardfile.h"

#include "core/cardfile/linebreaks.h"
#include "core/platform/numberform.h"

#include <cmath>

namespace kvr {

CardFileWriter::CardFileWriter(CardKind kind) {
    m_writer.write(sections::Card, QStringLiteral("CARDTYPE"), cardTypeName(kind));
}

void CardFileWriter::text(const QString& section, const QString& key, const QString& value) {
    m_writer.write(section, key, value);
}

void CardFileWriter::multiLineText(const QString& section, const QString& key, const QString& value) {
    m_writer.write(section, key, LineBreaksToBars(value));
}

void CardFileWriter::number(const QString& section, const QString& key, qint64 value) {
    m_writer.write(section, key, number::format(value));
}

void CardFileWriter::real(const QString& section, const QString& key, double value) {
    m_writer.write(section, key, number::formatReal(value));
}

void CardFileWriter::checkBox(const QString& section, const QString& key, bool checked) {
    number(section, key, checked ? 1 : 0);
}

void CardFileWriter::colour(const QString& section, const QString& key, Colour value) {
    number(section, key, value);
}

void CardFileWriter::checkMark(const QString& section, const QString& key, bool checked) {
    m_writer.write(section, key, checked ? QStringLiteral("True") : QStringLiteral("False"));
}

QString CardFileReader::text(const QString& section, const QString& key, int buffer) const {
    return profile::readString(m_path, section, key, QString(), buffer);
}

QString CardFileReader::multiLineText(const QString& section, const QString& key, int buffer) const {
    return BarsToLineBreaks(text(section, key, buffer));
}

std::optional<int> readIndex(const QString& value) {
    if (auto v = number::toInt16(number::val(value)))
        return int(*v);
    return std::nullopt;
}

std::optional<Colour> readColour(const QString& value) {
    if (auto v = number::toInt32(number::val(value)))
        return Colour(*v);
    return std::nullopt;
}

double readReal(const QString& value) {
    const double v = number::val(value);
    return std::isfinite(v) ? v : 0.0;
}

std::optional<CardKind> cardKindOf(const CardFileReader& file) {
    return cardKindFromType(file.text(sections::Card, QStringLiteral("CARDTYPE")));
}

} // namespace kvr
