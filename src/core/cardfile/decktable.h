#pragma once
// Decks from a spreadsheet: a CSV file (RFC 4180: cells separated by commas, rows by line ends, a quoted cell
// holding commas, quotes written twice and line breaks) whose first row names card file keys, each further
// row one card; and the card file of a row: the template's bytes with the row's values written into them by
// the profile writer, so that every value reads back exactly as the card file reader reads that key.
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace kvr::decktable {

// The text of a CSV file: UTF-8 after a byte-order mark or when the bytes are valid UTF-8, else
// Windows-1252 (as card files read it).
QString decodeText(const QByteArray& bytes);

struct Table {
    QList<QStringList> rows; // every row with its cells; a line with nothing on it is no row
    QList<int> lines;        // the line of the file each row starts on (from 1)
    QString problem;         // why the rest of the file could not be read (a quoted cell never closed)
};
// The rows of a CSV text. A quote inside an unquoted cell, or after a closing quote, is taken as it stands.
Table parseCsv(const QString& text);

// The columns a merge knows besides the card file keys: how many copies of the card a sheet gets, and the
// name of the card's own files.
inline constexpr auto CountColumn = "COUNT";
inline constexpr auto FileNameColumn = "FILENAME";

// Where a key of the template is written: its section and name, spelt as in the template.
struct TemplateKey {
    QString section;
    QString key;
};
// The key a column names in the template (matched without regard to letter case, as the reader matches
// keys; CARDTYPE is the template's kind and names none); empty when the template has no such key.
TemplateKey templateKey(const QByteArray& templateBytes, const QString& column);

// A cell as a card file value: every line break (CR LF, LF or CR) as "|", the way a card file keeps the line
// breaks of a text.
QString cellValue(const QString& cell);

// The template's bytes with `values` (key, value) written into them in turn.
QByteArray composeCard(const QByteArray& templateBytes, const QList<QPair<TemplateKey, QString>>& values);

// A COUNT cell: a whole number from 0 to MaxCount (blanks round it allowed; empty is 1); -1 when it is not.
inline constexpr int MaxCount = 1000;
int readCount(const QString& cell);
// Whether a FILENAME cell can name a file of the output folder: not empty, no folder separator or control
// character, not "." or "..".
bool isPlainFileName(const QString& name);

} // namespace kvr::decktable
