// A deck's workbook read as --merge reads it: a sheet of 10,000 rows of 5 columns (a header, texts from the
// shared strings, a text of two lines, whole and fractional numbers), saved as .xlsx and as .ods, each read
// whole from its file (decktable::readTableFile) by a process of its own, several times. Reports the
// median time of a reading and the peak resident size (VmHWM) of a process that only reads the workbook
// once; the target is at most 2 s and 200 MB for the .xlsx.
//   bench_workbook [--quick] [ROWS]
//   bench_workbook --read FILE ROWS   (the reading process: prints its time in ns and its peak in kB)
#include "core/cardfile/decktable.h"
#include "core/common/workbookfiles.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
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

// Reads the workbook once; prints the time taken and the peak resident size.
int readOnce(const QString& path, int rows) {
    QElapsedTimer timer;
    timer.start();
    const kvr::decktable::Table table = kvr::decktable::readTableFile(path);
    const qint64 ns = timer.nsecsElapsed();
    if (!table.refused.isEmpty() || table.rows.size() != rows + 1) {
        std::fprintf(stderr, "%s: %s (%lld rows)\n", qPrintable(path), qPrintable(table.refused),
                     static_cast<long long>(table.rows.size()));
        return 1;
    }
    std::printf("%lld %ld\n", static_cast<long long>(ns), peakKb());
    return 0;
}

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    if (argc == 4 && std::strcmp(argv[1], "--read") == 0)
        return readOnce(QString::fromLocal8Bit(argv[2]), std::atoi(argv[3]));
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
    std::printf("%-6s %8s %10s %12s %12s\n", "kind", "rows", "file (kB)", "median (ms)", "peak (kB)");
    for (const char* kind : {"xlsx", "ods"}) {
        const QString path = dir.filePath(QStringLiteral("deck.%1").arg(QLatin1String(kind)));
        {
            const QByteArray bytes = std::strcmp(kind, "xlsx") == 0 ? xlsxDeck(rows) : odsDeck(rows);
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                return 1;
        }
        QList<qint64> times, peaks;
        for (int k = 0; k < repetitions; ++k) {
            QProcess reader;
            reader.start(QCoreApplication::applicationFilePath(), {"--read", path, QString::number(rows)});
            if (!reader.waitForFinished(120000) || reader.exitCode() != 0) {
                std::fprintf(stderr, "%s", reader.readAllStandardError().constData());
                return 1;
            }
            const QList<QByteArray> figures = reader.readAllStandardOutput().trimmed().split(' ');
            times.append(figures.value(0).toLongLong());
            peaks.append(figures.value(1).toLongLong());
        }
        std::sort(times.begin(), times.end());
        std::printf("%-6s %8d %10lld %12.1f %12lld\n", kind, rows, static_cast<long long>(QFile(path).size() / 1024),
                    times[times.size() / 2] / 1e6, static_cast<long long>(*std::max_element(peaks.begin(), peaks.end())));
    }
    return 0;
}
