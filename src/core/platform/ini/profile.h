#pragma once
// Private-profile (INI) files with the observable behaviour of the desktop's profile functions: sections and
// keys matched without regard to letter case, blanks round values dropped, one pair of enclosing quotes
// dropped on reading, a value cut to the buffer size - 1, a new section added at the end, keys kept in the
// order they were written, CR LF line ends, Windows-1252 text (a file starting with a UTF-8 BOM is read as
// UTF-8).
#include <QByteArray>
#include <QHash>
#include <QList>
#include <QPair>
#include <QString>

#include <atomic>

namespace kvr::profile {

// A profile file read once: every key is answered from this one reading exactly as readString would
// answer it from the file.
class Document {
public:
    Document() = default;
    static Document fromBytes(const QByteArray& bytes);
    // A missing file, a folder or an unreadable file gives an empty document.
    static Document load(const QString& path);
    QString read(const QString& section, const QString& key, const QString& defaultValue,
                 int bufferSize) const;
    // Whether the document's first section has this name (letter case aside).
    bool firstSectionIs(const QString& section) const;
    // How many files load() has read so far, on every thread (tests check that a card is read once per
    // opening; the deck window reads card files on worker threads).
    static int loadCount() { return s_loads.load(); }

private:
    QHash<QString, int> m_sectionIndex;        // case-folded name -> first section of that name
    QList<QHash<QString, QString>> m_sections; // case-folded key -> value of its first line, unquoted
    QString m_firstSection;                    // case-folded name of the first section line
    static std::atomic<int> s_loads;
};

// The section and name of every key of a profile file, spelt as in the file, in the file's order (a key
// before any section belongs to none and is left out; a key written twice comes twice).
QList<QPair<QString, QString>> keysOf(const QByteArray& bytes);

// Reads one key. At most bufferSize - 1 characters come back; a missing file, section or key gives
// defaultValue (cut likewise). Never fails otherwise.
QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize);

// Writes one key into the file (created when missing), in place when the key exists, else after the last
// key line of its section, else in a new section at the end. Returns false when the file cannot be written.
// Text that Windows-1252 cannot hold turns the file into UTF-8 with a byte-order mark.
// A CR or LF inside a value is written as a blank, so that a value always stays on its own line (the same
// holds for Writer).
bool writeString(const QString& path, const QString& section, const QString& key, const QString& value);
// The bytes of a profile file with one key written into them as writeString writes it into the file.
QByteArray withString(QByteArray bytes, const QString& section, const QString& key, const QString& value);

// Text codec of card files. A byte its encoding does not define (the five Windows-1252 leaves undefined,
// UTF-8 that is not valid after a BOM) reads as a character that keeps it (filename.h) and is written back as
// itself, so that a card file opened and saved again keeps its bytes, and a picture named so its file name.
QString decode(const QByteArray& bytes); // Windows-1252 (or UTF-8 after a BOM)
QByteArray encode(const QString& text);  // Windows-1252; a character it cannot hold becomes '?'
bool fitsWindows1252(const QString& text);
// A whole file: Windows-1252 when every character fits, else UTF-8 after a byte-order mark, so that no
// character is lost.
QByteArray encodeFile(const QString& text);

// Composes a whole file in memory in the order of writing, with the same bytes that writing key by key into
// a new file gives (Windows-1252, or UTF-8 with a byte-order mark when a character does not fit), and
// replaces the target atomically.
class Writer {
public:
    void write(const QString& section, const QString& key, const QString& value);
    QByteArray bytes() const;
    // Writes a temporary file beside the target, checks every write, syncs it to the disk and renames it over
    // the target. On failure the target is left as it was, no temporary file stays, false is returned and
    // *error (when given) gives the system's reason.
    bool commit(const QString& path, QString* error = nullptr) const;

private:
    struct Section {
        QString name;
        QList<QPair<QString, QString>> keys;
    };
    QList<Section> m_sections;
};

} // namespace kvr::profile
