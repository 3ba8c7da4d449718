#pragma once
// Decks from spreadsheets as users save them: an Office Open XML workbook (.xlsx) or an OpenDocument one
// (.ods) read straight from its zip container, the first sheet or one named, as the table of a deck
// (decktable.h). Each cell is what the spreadsheet shows of it: a number in the shortest form of its stored
// value as a spreadsheet shows it (15 significant digits: 3, not 3.0000000000000004), a text with its line
// breaks, True or False for a truth value; an empty cell is empty, however many the workbook repeats. Every
// cell of a merged range reads as the range's first cell. Rows are numbered as the spreadsheet numbers them,
// columns from A; rows with nothing in them are none.
// A workbook is bounded as a hostile one must be: no part of it is read further than MaxPartSize however
// large its container says it is, no more cells and characters are held than a deck can use, and no
// document type declaration (with its entities) is read.
#include "core/cardfile/decktable.h"

#include <QByteArray>
#include <QString>

namespace kvr::workbook {

// The largest part of a workbook (a sheet's XML, its strings) read, uncompressed.
inline constexpr qint64 MaxPartSize = 64LL << 20;
// The most cells a sheet's table holds (empty cells before others in their rows included), and the most
// characters in them; the same bounds hold the workbook's shared strings. With the workbook's file (at most
// decktable::MaxFileSize) they keep a reading within 200 MB; a deck of 10,000 cards of 5 columns is 50,000
// cells.
inline constexpr qint64 MaxCells = 1'000'000;
inline constexpr qint64 MaxCharacters = 16LL << 20;
// The most rows and columns a spreadsheet has.
inline constexpr int MaxRows = 1 << 20;
inline constexpr int MaxColumns = 1 << 14;

enum class Kind { None, Xlsx, Ods };

// Whether the bytes are a zip container (what begins like one is read as a workbook, never as text).
bool isZip(const QByteArray& bytes);

// The table of the workbook in `bytes`: of its first sheet (the first one shown, in the order of the tabs),
// or of the sheet named `sheet` (letter case aside). Refused (Table::refused) when the bytes are no
// workbook of either kind, it is damaged or too large, or it has no such sheet.
decktable::Table readWorkbook(const QByteArray& bytes, const QString& sheet = QString());

// The form of a number cell's stored value as the spreadsheet shows it: 15 significant digits, no trailing
// zeros ("3", "-0.25", "1e+20"); the text as it stands when it is no number.
QString shownNumber(const QString& stored);

} // namespace kvr::workbook
