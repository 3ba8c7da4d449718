#pragma once
// An editor's card-file keys, declared once as a table: the section and key of each, how its value is
// written, and how it is read back (with what capacity, and whether "|" becomes a line break). "[SAVE]"
// writes the table in its order; OpenSave reads every key of it first and then applies the values in its own
// order, through the editor's controls.
#include "core/cardfile/cardfile.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace kvr {

struct CardKey {
    QString section;
    QString key;
    // Writes the key with the value the editor holds now.
    std::function<void(CardFileWriter&, const QString& section, const QString& key)> write;
    int buffer = CardFileReader::Buffer; // reading keeps at most buffer - 1 characters
    bool lines = false;                  // reading turns every "|" into a line break
};
using CardKeys = QList<CardKey>;

// The rows of a table, by the form their value is written in.
namespace cardkey {
// The text as it stands.
CardKey text(const QString& section, const QString& key, std::function<QString()> value,
             int buffer = CardFileReader::Buffer);
// A text of several lines: every CR LF written as "|", every "|" read as CR LF.
CardKey lines(const QString& section, const QString& key, std::function<QString()> value,
              int buffer = CardFileReader::Buffer);
// A whole number (a list position): " 6", "-1".
CardKey number(const QString& section, const QString& key, std::function<qint64()> value);
// A position in twips: " 12.5", "-747.5".
CardKey real(const QString& section, const QString& key, std::function<double()> value);
// A check box: " 0" or " 1".
CardKey checkBox(const QString& section, const QString& key, std::function<bool()> value);
// A colour as a signed 32-bit number: " 16777215", "-2147483643".
CardKey colour(const QString& section, const QString& key, std::function<Colour()> value);
// A pop-up item's check mark: "True" or "False".
CardKey checkMark(const QString& section, const QString& key, std::function<bool()> value);
} // namespace cardkey

// The values read for a table, by key name (the names of one table are distinct).
class CardValues {
public:
    void set(const QString& key, const QString& value) { m_values.insert(key, value); }
    // As read; empty for a missing key.
    QString text(const QString& key) const { return m_values.value(key); }
    // A list position: a 16-bit whole number; nullopt on overflow.
    std::optional<int> index(const QString& key) const { return readIndex(text(key)); }
    // A check box: 0 or 1; any other value (or an overflow) nullopt.
    std::optional<bool> checkBox(const QString& key) const;
    // A 32-bit colour; nullopt on overflow.
    std::optional<Colour> colour(const QString& key) const { return readColour(text(key)); }
    // A check mark: "True" exactly.
    bool checkMark(const QString& key) const { return readCheckMark(text(key)); }

private:
    QHash<QString, QString> m_values;
};

// Writes every key of the table in its order.
void writeCardKeys(CardFileWriter& writer, const CardKeys& keys);
// Reads every key of the table, each with its own capacity.
CardValues readCardKeys(const CardFileReader& file, const CardKeys& keys);

} // namespace kvr
