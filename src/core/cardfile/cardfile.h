#pragma once
// Card files: composing a whole design for writing ("[SAVE]") and reading it back key by key (each
// editor's OpenSave), and turning read values into what the controls take.
#include "core/cardfile/cardkind.h"
#include "core/platform/colour.h"
#include "core/platform/profile.h"

#include <QString>
#include <optional>

namespace kvr {

// Collects the keys of one card in the order of writing; CARDTYPE comes first.
class CardFileWriter {
public:
    explicit CardFileWriter(CardKind kind);
    void text(const QString& section, const QString& key, const QString& value);
    void multiLineText(const QString& section, const QString& key, const QString& value); // CR LF -> "|"
    void number(const QString& section, const QString& key, qint64 value);                // " 6", "-1"
    void real(const QString& section, const QString& key, double value);                  // " 12.5"
    void checkBox(const QString& section, const QString& key, bool checked);              // " 0" / " 1"
    void colour(const QString& section, const QString& key, Colour value);
    void checkMark(const QString& section, const QString& key, bool checked); // "True" / "False"
    QByteArray bytes() const { return m_writer.bytes(); }
    bool commit(const QString& path, QString* error) const { return m_writer.commit(path, error); }

private:
    profile::Writer m_writer;
};

// Reads the keys of one card file (buffer of 255 characters, 2000 for the long texts). The path is taken
// without blanks at its ends, for its kind (cardKindOf) and its keys alike, so that a command line with a
// leading blank opens the file whose kind it found.
class CardFileReader {
public:
    explicit CardFileReader(const QString& path) : m_path(path.trimmed()) {}
    static constexpr int Buffer = 255;
    static constexpr int LongBuffer = 2000;
    QString text(const QString& section, const QString& key, int buffer = Buffer) const;
    QString multiLineText(const QString& section, const QString& key,
                          int buffer = Buffer) const; // "|" -> CR LF
    const QString& path() const { return m_path; }

private:
    QString m_path;
};

// Turning read values into what the controls take; nullopt where the value overflows (the step is skipped).
std::optional<int> readIndex(const QString& value);     // 16-bit whole number, rounded half to even
std::optional<Colour> readColour(const QString& value); // 32-bit whole number
double readReal(const QString& value);                  // the leading number, 0 when there is none
inline bool readCheckMark(const QString& value) {
    return value == QLatin1String("True");
}

// The kind a card file names by its CARDTYPE value; nullopt when it names none (missing file, no CARDTYPE,
// another value).
std::optional<CardKind> cardKindOf(const CardFileReader& file);

} // namespace kvr
