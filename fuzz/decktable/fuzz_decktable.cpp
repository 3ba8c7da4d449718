// A deck's table from any bytes: refused, or read in whatever encoding it seems to have, with the separator
// its first row shows (or one the first byte names); every cell no longer than a card file value; the rows
// it gives written back with every cell quoted read as the same rows; and a row's values written into any
// template.
#include "fuzzsupport.h"

#include "core/cardfile/decktable.h"

using namespace kvr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = kvrfuzz::bytesOf(data, size);
    // An odd first byte names the separator as --separator would (when it can be one); an even one leaves it
    // to the first row.
    QChar given;
    if (size > 0 && data[0] % 2 == 1)
        given = decktable::separatorNamed(QString(QChar(data[0] & 0x7F))).value_or(QChar());
    const decktable::Table table = decktable::readTable(bytes, given);
    kvrfuzz::require(table.rows.size() == table.lines.size(), "every row has the line it starts on");
    kvrfuzz::require(given.isNull() || table.refused.startsWith(QLatin1String("the file")) ||
                         table.separator == given,
                     "a separator given is the one read");
    for (int r = 0; r < table.rows.size(); ++r)
        for (int c = 0; c < table.rows[r].size(); ++c)
            kvrfuzz::require(decktable::cellValue(table.rows[r][c]).size() <= decktable::MaxCellLength,
                             "a cell is held no longer than a card file value");
    QString written;
    for (const QStringList& row : table.rows) {
        QStringList cells;
        for (QString cell : row)
            cells.append(QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) +
                         QLatin1Char('"'));
        written += cells.join(table.separator) + QLatin1String("\r\n");
    }
    const decktable::Table again = decktable::parseCsv(written, table.separator);
    kvrfuzz::require(again.problem.isEmpty() && again.rows == table.rows && again.overlong.isEmpty(),
                     "the rows written back read the same", written);
    if (!table.rows.isEmpty() && !table.rows.first().isEmpty()) {
        // The first row's cells as keys of the bytes taken as a template, the second's as their values.
        QList<QPair<decktable::TemplateKey, QString>> values;
        const QStringList header = table.rows.first();
        const QStringList row = table.rows.value(1);
        for (int c = 0; c < header.size(); ++c)
            if (const decktable::TemplateKey key = decktable::templateKey(bytes, header[c]); !key.key.isEmpty())
                values.append({key, decktable::cellValue(row.value(c))});
        decktable::composeCard(bytes, values);
    }
    return 0;
}
