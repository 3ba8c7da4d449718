// A deck's workbook read as --merge reads it: a sheet of 10,000 rows of 5 columns (a header, texts from the
// shared strings, a text of two lines, whole and fractional numbers), saved as .xlsx and as .ods, each read
// whole from its file (decktable::readTableFile) several times. Reports the median time of a reading and
// the process's peak resident size (VmHWM) before the first reading and after the last; the target is at
// most 2 s and 200 MB for the .xlsx.
//   bench_workbook [--quick] [ROWS]
#include "core/cardfile/decktable.h"
#include "core/common/workbookfiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

long peakKb() {
    long kb = 0;
    if (FILE* f = std::fopen("/proc/self/status", "r")) {
        char line[256];
        while (std::fgets(line, sizeof line, f))
            if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
                break;
        std::fclose(f);
    }
    return kb;
}

QByteArray xlsxDeck(int rows) {
    QList<QByteArray> strings{"<t>CARDTITLE</t>", "<t>CARDDETAILS</t>", "<t>CARDNUMBER</t>", "<t>COUNT</t>",
                              "<t>CARDTYPELR</t>"};
    QByteArray sheet = "<sheetData><row r=\"1\">";
    for (int c = 0; c < 5; ++c)
        sheet += "<c r=\"" + QByteArray(1, char('A' + c)) + "1\" t=\"s\"><v>" + QByteArray::number(c) + "</v></c>";
    sheet += "</row>";
    for (int r = 2; r <= rows + 1; ++r) {
        const QByteArray n = QByteArray::number(r);
        strings.append("<t>CARD NUMBER " + n + "</t>");
        sheet += "<row r=\"" + n + "\"><c r=\"A" + n + "\" t=\"s\"><v>" + QByteArray::number(strings.size() - 1) +
                 "</v></c><c r=\"B" + n + "\" t=\"inlineStr\"><is><t xml:space=\"preserve\">The card of row " + n +
                 "\nwith a second line.</t></is></c><c r=\"C" + n + "\"><v>" + QByteArray::number(r % 97) +
                 "</v></c><c r=\"D" + n + "\"><v>" + QByteArray::number(1 + r % 3) + ".0000000000000004</v></c><c r=\"E" +
                 n + "\" t=\"s\"><v>4</v></c></row>";
    }
    return testsupport::xlsxOf({{"Deck", sheet + "</sheetData>"}}, strings);
}

QByteArray odsDeck(int rows) {
    auto cell = [](const QByteArray& text) { return "<table:table-cell><text:p>" + text + "</text:p></table:table-cell>"; };
    QByteArray table = "<table:table table:name=\"Deck\"><table:table-row>" + cell("CARDTITLE") + cell("CARDDETAILS") +
                       cell("CARDNUMBER") + cell("COUNT") + cell("CARDTYPELR") + "</table:table-row>";
    for (int r = 2; r <= rows + 1; ++r) {
        const QByteArray n = QByteArray::number(r);
        table += "<table:table-row>" + cell("CARD NUMBER " + n) +
                 "<table:table-cell><text:p>The card of row " + n + "</text:p><text:p>with a second line.</text:p>"
                 "</table:table-cell><table:table-cell office:value-type=\"float\" office:value=\"" +
                 QByteArray::number(r % 97) + "\"><text:p>" + QByteArray::number(r % 97) +
                 "</text:p></table:table-cell>" + cell(QByteArray::number(1 + r % 3)) + cell("CARDTYPELR") +
                 "</table:table-row>";
    }
    return testsupport::odsOf(table + "</table:table>");
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    bool quick = false;
    int rows = 10000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
        else
            rows = std::max(1, std::atoi(argv[i]));
    }
    const int repetitions = quick ? 1 : 7;
    QTemporaryDir dir;
    std::printf("%-6s %8s %10s %12s %14s %14s\n", "kind", "rows", "file (kB)", "median (ms)", "peak before", "peak after");
    for (const char* kind : {"xlsx", "ods"}) {
        const QString path = dir.filePath(QStringLiteral("deck.%1").arg(QLatin1String(kind)));
        {
            const QByteArray bytes = std::strcmp(kind, "xlsx") == 0 ? xlsxDeck(rows) : odsDeck(rows);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 1;
        }
        const long before = peakKb();
        QList<qint64> times;
        for (int k = 0; k < repetitions; ++k) {
            QElapsedTimer timer;
            timer.start();
            const kvr::decktable::Table table = kvr::decktable::readTableFile(path);
            times.append(timer.nsecsElapsed());
            if (!table.refused.isEmpty() || table.rows.size() != rows + 1) {
                std::fprintf(stderr, "%s: %s (%lld rows)\n", kind, qPrintable(table.refused),
                             static_cast<long long>(table.rows.size()));
                return 1;
            }
        }
        std::sort(times.begin(), times.end());
        std::printf("%-6s %8d %10lld %12.1f %11ld kB %11ld kB\n", kind, rows,
                    static_cast<long long>(QFile(path).size() / 1024), times[times.size() / 2] / 1e6, before,
                    peakKb());
    }
    return 0;
}
