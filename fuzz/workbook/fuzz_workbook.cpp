// A deck's table from any bytes taken as a workbook (.xlsx or .ods, a zip container): refused with why, or
// read within what a deck can use: every row with its number in the sheet, rows in order, every cell no
// longer than a card file value and the long ones marked within the table, no more cells than a deck holds;
// the first sheet and one named alike.
#include "fuzzsupport.h"

#include "core/cardfile/workbook.h"

#include <algorithm>

using namespace kvr;

namespace {

void check(const decktable::Table& table) {
    kvrfuzz::require(table.refused.isEmpty() || table.rows.isEmpty(), "a refused workbook gives no rows");
    kvrfuzz::require(table.rows.size() == table.lines.size(), "every row has its number in the sheet");
    kvrfuzz::require(std::is_sorted(table.lines.begin(), table.lines.end()) &&
                         std::adjacent_find(table.lines.begin(), table.lines.end()) == table.lines.end(),
                     "rows come in the order of the sheet, each once");
    kvrfuzz::require(table.lines.isEmpty() || (table.lines.first() >= 1 && table.lines.last() <= workbook::MaxRows),
                     "rows are numbered within the sheet");
    qint64 cells = 0;
    for (const QStringList& row : table.rows) {
        kvrfuzz::require(!row.isEmpty() && row.size() <= workbook::MaxColumns, "a row holds a cell, within the sheet");
        cells += row.size();
        for (const QString& cell : row)
            kvrfuzz::require(decktable::cellValue(cell).size() <= decktable::MaxCellLength,
                             "a cell is held no longer than a card file value");
    }
    kvrfuzz::require(cells <= workbook::MaxCells, "no more cells than a deck holds");
    kvrfuzz::require(std::is_sorted(table.overlong.begin(), table.overlong.end()), "the long cells in order");
    for (const auto& [r, c] : table.overlong)
        kvrfuzz::require(r >= 0 && r < table.rows.size() && c >= 0 && c < table.rows[r].size(),
                         "a long cell is a cell of the table");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = kvrfuzz::bytesOf(data, size);
    check(workbook::readWorkbook(bytes));
    check(workbook::readWorkbook(bytes, QStringLiteral("Deck")));
    return 0;
}
