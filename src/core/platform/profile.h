#pragma once
// Private-profile (INI) files with the observable behaviour of the desktop's profile functions: sections and
// keys matched without regard to letter case, blanks round values dropped, one pair of enclosing quotes
// dropped on reading, a value cut to the buffer size - 1, a new section added at the end, keys kept in the
// order they were written, CR LF line ends, Windows-1252 text (a file starting with a UTF-8 BOM is read as
// UTF-8).
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace kvr::profile {

// Reads one key. At most bufferSize - 1 characters come back; a missing file, section or key gives
// defaultValue (cut likewise). Never fails otherwise.
QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize);

// Writes one key into the file (created when missing), in place when the key exists, else after the last
// key line of its section, else in a new section at the end. Returns false when the file cannot be written.
// A CR or LF inside a value is written as a blank, so that a value always stays on its own line (the same
// holds for Writer).
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);

// Text codec of card files.
QString decode(const QByteArray& bytes); // Windows-1252 (or UTF-8 after a BOM)
QByteArray encode(const QString& text);  // Windows-1252; a character it cannot hold becomes '?'

// Composes a whole file in memory in the order of writing, with the same bytes that writing key by key into
// a new file gives, and replaces the target atomically.
class Writer {
public:
    void write(const QString& section, const QString& key, const QString& value);
    QByteArray bytes() const;
    // Writes a temporary file beside the target, flushes it and renames it over the target. On failure the
    // target is left as it was, false is returned and *error (when given) says why.
    bool commit(const QString& path, QString* error = nullptr) const;

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> keys;
    };
    QList<Section> m_sections;
};

} // namespace kvr::profile
