#pragma once
// Card files: composing a whole design for writing ("[SAVE]") and reading it back key by key (each
// editor's OpenSave), and turning read values into what the controls take.
#include "core/cardfile/cardkind.h"
#include "core/platform/drawing/colour.h"
#include "core/platform/ini/profile.h"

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
// without blanks at its ends, as OpenCardFile reads it, so that a command line with a leading blank opens
// the file whose kind it found. The file is read once, when the reader is made (or not at all when
// OpenCardFile has just read it to find its kind); every key is answered from that reading. A file larger
// than any card file can be is not read: its keys are all empty.
class ReadingHandOver;

class CardFileReader {
public:
    explicit CardFileReader(const QString& path);
    // A reading of `bytes` (a card composed in memory) standing for a file at `path`, so that it opens as if
    // it were that file.
    CardFileReader(const QString& path, const QByteArray& bytes);
    static constexpr int Buffer = 255;
    static constexpr int LongBuffer = 2000;
    static constexpr qint64 MaxFileSize = 1024 * 1024; // card files are a few KB
    QString text(const QString& section, const QString& key, int buffer = Buffer) const;
    QString multiLineText(const QString& section, const QString& key,
                          int buffer = Buffer) const; // "|" -> CR LF
    const QString& path() const { return m_path; }

    // Why the file at `path` cannot be a card file (missing, a folder, empty, too large, unreadable), or
    // empty when it can be read.
    static QString unreadableReason(const QString& path);

private:
    friend class ReadingHandOver;
    QString m_path;
    profile::Document m_document;
};

// Turning read values into what the controls take; nullopt where the value overflows (the step is skipped).
std::optional<int> readIndex(const QString& value);     // 16-bit whole number, rounded half to even
std::optional<Colour> readColour(const QString& value); // 32-bit whole number
double readReal(const QString& value);                  // the leading number, 0 when there is none
inline bool readCheckMark(const QString& value) {
    return value == QLatin1String("True");
}

// The CARDTYPE value of a card file, as read.
QString cardTypeText(const CardFileReader& file);
// The kind a card file names by its CARDTYPE value; nullopt when it names none (missing file, no CARDTYPE,
// another value).
std::optional<CardKind> cardKindOf(const CardFileReader& file);

// The kind of card a file is by its beginning, whatever its name: a regular file that could be opened as a
// card file (cf. CardFileReader::unreadableReason) whose first section is [CARDPROPERTIES] and names a known
// CARDTYPE within its first CardHeadSize bytes. Only that head is read; a missing file, a folder, a device,
// a pipe and any other text give nullopt. The path is taken without blanks at its ends, as OpenCardFile
// takes it.
constexpr qint64 CardHeadSize = 4096; // CARDTYPE is the first key every card file is written with
std::optional<CardKind> cardKindByContent(const QString& path);

// While it lives, a reader made for the same path takes `reader`'s reading instead of reading the file again:
// opening a card reads it once, to find its kind and to apply its keys.
class ReadingHandOver {
public:
    explicit ReadingHandOver(const CardFileReader& reader);
    ~ReadingHandOver();
    ReadingHandOver(const ReadingHandOver&) = delete;
    ReadingHandOver& operator=(const ReadingHandOver&) = delete;
};

} // namespace kvr
