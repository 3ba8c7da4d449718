// A deck's CSV table from any bytes: read in whatever encoding it seems to have, the rows it gives written
// back with every cell quoted read as the same rows; and a row's values written into any template.
#include "fuzzsupport.h"

#include "core/cardfile/decktable.h"

using namespace kvr;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = kvrfuzz::bytesOf(data, size);
    const QString text = decktable::decodeText(bytes);
    const decktable::Table table = decktable::parseCsv(text);
    kvrfuzz::require(table.rows.size() == table.lines.size(), "every row has the line it starts on", text);
    QString written;
    for (const QStringList& row : table.rows) {
        QStringList cells;
        for (QString cell : row)
            cells.append(QLatin1Char('"') + cell.replace(QLatin1String("\""), QLatin1String("\"\"")) +
                         QLatin1Char('"'));
        written += cells.join(QLatin1Char(',')) + QLatin1String("\r\n");
    }
    const decktable::Table again = decktable::parseCsv(written);
    kvrfuzz::require(again.problem.isEmpty() && again.rows == table.rows, "the rows written back read the same",
                     text);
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
