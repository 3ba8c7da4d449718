#pragma once
// Decks from a spreadsheet: a CSV file (RFC 4180: cells separated by commas, or tabs or semicolons as
// spreadsheets save text in many languages, rows by line ends, a quoted cell holding separators, quotes
// written twice and line breaks) whose first row names card file keys, each further
// row one card; and the card file of a row: the template's bytes with the row's values written into them by
// the profile writer, so that every value reads back exactly as the card file reader reads that key.
#include "core/cardfile/cardfile.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>
#include <utility>

namespace kvr::decktable {

// The longest value a card file key holds (the long texts' buffer less its end): a longer cell is read no
// further than this, a line break (CR LF, LF or CR) counting as the one "|" it becomes.
inline constexpr int MaxCellLength = CardFileReader::LongBuffer - 1;

struct Table {
    QList<QStringList> rows; // every row with its cells; a line with nothing on it is no row
    QList<int> lines;        // the line of the file each row starts on (from 1); a sheet's row number
    QChar separator = u',';  // between the cells of a row
    // The cells longer than MaxCellLength, as (row, column) from 0 in the order of the text: each holds its
    // first MaxCellLength characters.
    QList<std::pair<int, int>> overlong;
    QString problem; // why the rest of the file could not be read (a quoted cell never closed)
    // Why readTable makes no row of it (the problem itself when it leaves no row of cards); it is then the
    // one thing to report.
    QString refused;
    // Why the cell cannot be a card's value (too long), or empty.
    QString cellProblem(int row, int column) const;
    // Whether the rows are those of a workbook's sheet, `lines` holding the numbers the sheet gives them.
    bool numberedBySheet = false;
    // The number a person knows the row by (from 1): the sheet's own for a workbook, the row's place in the
    // table for text.
    int rowNumber(int row) const { return numberedBySheet ? lines.value(row) : row + 1; }
};
// The rows of a CSV text whose cells are separated by `separator` (neither a quote nor a line end). A quote
// inside an unquoted cell, or after a closing quote, is taken as it stands.
Table parseCsv(QStringView text, QChar separator = u',');

// A deck's table from the bytes of its file, refused when they are no text table (UTF-16, NUL bytes), when
// the row naming the columns names one twice or no row follows it. The text is UTF-8 after a byte-order mark
// or when the bytes are valid UTF-8, else Windows-1252 (as card files read it). Without a `separator` (a
// null QChar) it is the tab, semicolon or comma that the first row holds between its cells (a comma when it
// holds none; refused when it holds more than one kind). The bytes are read a part at a time, never held
// twice as text.
Table readTable(const QByteArray& bytes, QChar separator = QChar());

// The largest table file read.
inline constexpr qint64 MaxFileSize = 64LL << 20;
// A deck's table from the file at `path`: a workbook (.xlsx or .ods, told by its content whatever its name)
// read by workbook::readWorkbook, of its sheet `sheet` or its first; any other file as readTable reads text,
// with `separator`. Refused when the file cannot be read, is larger than MaxFileSize, is a workbook of
// another kind (.xls), or names a sheet of a text table.
Table readTableFile(const QString& path, QChar separator = QChar(), const QString& sheet = QString());

// The separator a user names: a single character other than a quote or a line end, or "tab", "comma" or
// "semicolon" (any letter case); nullopt for anything else.
std::optional<QChar> separatorNamed(const QString& name);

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
