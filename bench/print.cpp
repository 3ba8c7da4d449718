// Rendering whole decks without a window, as the command line does: 1,000 card files drawn one by one to
// bitmaps (`--export CARD.kvr OUT.bmp`) and all together onto a print sheet (`--sheet OUT.pdf CARD.kvr...`),
// in this process; beside them one program process per card (`kestovar-card-creator --export`, to a bitmap
// and to a 300-dpi PNG) and one ImageMagick `convert` process per card doing the same composition (when
// ImageMagick's /usr/bin/convert is installed), each on a part of the deck. Two decks: small card backs with a
// tiled texture, which convert composes alike, and the seven kinds in turn; for the seven kinds also the sheet
// with the process held to one processor core, the whole deck exported by one program process
// (`--export-all`), and a deck of as many rows merged from a CSV table onto a sheet (`--merge`). Reports cards
// per second and the ratios; it checks nothing and is not one of the tests.
// Every ratio's two sides are measured in turn within the run, so that other work on the machine weighs on
// both alike: a program process and a convert process alternate card by card (which goes first alternating
// too), and the measurements of a deck in this process run in rounds, each round all of them one after the
// other (in the reverse order every other round), each figure the median of its rounds.
// Then PDF sheets of a small deck, one twice and one ten times as large, of the seven kinds sharing three
// pictures, each made by one program process (`--sheet`): its peak memory (the process's own, from the
// system), the PDF's size per card and the ratio of the peaks, which stays near 1 when the sheet is written as
// it is made; the same for the worst case of a sheet's pictures (the seven kinds in turn, one photo shared by
// every card, every card back framed in a colour of its own), each process held to one core and timed by the
// processor time it took; a table whose one cell is 60 MB merged into card files by one program process: its
// time and peak memory; a 300-dpi PNG export written again at every deflate level, the levels in turn; and
// tables of 1,000 and 10,000 rows merged into card files and into exports, each by one program process held
// to one core, timed by its processor time, the two tables in turn (printMergeRows).
//   bench_print [--quick] [--rounds N] [--sheets] [--merge-rows] [--keep] [cards]
//     --quick: 14 cards, 2 processes of each and one round, as CI runs it; sheets of 20, 40 and 200 cards
//     instead of 500, 1,000 and 5,000. --rounds: rounds of the decks in this process (3 unless --quick).
//     --sheets: only the sheets of the worst case. --exports: only one card's 300-dpi PNG export against
//     convert and the floor (15 runs of each in turn, --quick 2). --merge-rows: only the merged tables (20
//     and 200 rows with --quick). --keep: the card files and outputs are kept (the folder is named).
// The exit status is 1 when the program failed to draw a card.
#include "benchdata.h"

#include "print/printcommands.h"
#include "app/windows.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/pngwriting.h"
#include "core/platform/pictures/resources.h"

#include <QApplication>
#include <QDir>
#include <QBuffer>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImageWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <cstring>
#include <functional>
#include <sched.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using kvrbench::BenchKind;

struct Figure {
    const char* what;
    int cards = 0;
    double seconds = -1; // negative: not measured
    int failures = 0;
};

// Runs `one` for cards 0..count-1 and times the whole; `one` returns false for a card that failed.
Figure timeCards(const char* what, int count, const std::function<bool(int)>& one) {
    Figure f{what, count};
    QElapsedTimer t;
    t.start();
    for (int i = 0; i < count; ++i)
        if (!one(i))
            ++f.failures;
    f.seconds = double(t.nsecsElapsed()) / 1e9;
    return f;
}

// A measurement of a table, once a round: `one` for 0..runs-1 (each card, or 1 for the whole deck at once).
struct Measure {
    Figure figure;
    int runs;
    std::function<bool(int)> one;
};

double median(QList<double> values) {
    std::sort(values.begin(), values.end());
    const qsizetype n = values.size();
    return n == 0 ? -1 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Runs the measurements in rounds, each round all of them one after the other (in the reverse order every
// other round); each figure's time is the median of its rounds, its failures those of its first round.
QList<Figure> inRounds(const QList<Measure>& measures, int rounds) {
    QList<Figure> figures;
    QList<QList<double>> seconds(measures.size());
    for (const Measure& m : measures)
        figures.append(m.figure);
    for (int r = 0; r < rounds; ++r) {
        for (qsizetype n = 0; n < measures.size(); ++n) {
            const qsizetype k = r % 2 ? measures.size() - 1 - n : n;
            const Figure f = timeCards(measures[k].figure.what, measures[k].runs, measures[k].one);
            if (r == 0)
                figures[k].failures = f.failures;
            seconds[k].append(f.seconds);
        }
    }
    for (qsizetype k = 0; k < figures.size(); ++k)
        figures[k].seconds = median(seconds[k]);
    return figures;
}

// Two measurements of one card each, for cards 0..count-1, in turn card by card (which goes first
// alternating), each timed on its own.
QPair<Figure, Figure> inTurn(Figure a, const std::function<bool(int)>& oneA, Figure b,
                             const std::function<bool(int)>& oneB, int count) {
    a.cards = b.cards = count;
    a.seconds = b.seconds = 0;
    auto time = [](Figure& f, const std::function<bool(int)>& one, int i) {
        QElapsedTimer t;
        t.start();
        if (!one(i))
            ++f.failures;
        f.seconds += double(t.nsecsElapsed()) / 1e9;
    };
    for (int i = 0; i < count; ++i) {
        if (i % 2) {
            time(b, oneB, i);
            time(a, oneA, i);
        } else {
            time(a, oneA, i);
            time(b, oneB, i);
        }
    }
    return {a, b};
}

// Runs a print command in this process, its messages collected; true when it reports success.
bool printCommand(const QStringList& arguments, QString* messages) {
    QTextStream errors(messages);
    return kvr::runPrintCommand(arguments, errors) == 0;
}

// While it lives, every thread of the process runs on the processor core the calling thread runs on (threads
// started meanwhile inherit it), as on a machine of one core; afterwards each has its own cores again.
class OneCore {
public:
    OneCore() {
        cpu_set_t one;
        CPU_ZERO(&one);
        CPU_SET(sched_getcpu(), &one);
        for (const QString& task : QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot)) {
            const pid_t tid = task.toInt();
            cpu_set_t before;
            if (sched_getaffinity(tid, sizeof before, &before) == 0 && sched_setaffinity(tid, sizeof one, &one) == 0)
                m_before.append({tid, before});
        }
    }
    ~OneCore() {
        for (const auto& [tid, before] : std::as_const(m_before))
            sched_setaffinity(tid, sizeof before, &before);
        // A thread started meanwhile keeps the one core: the pool's threads end when idle.
    }
    OneCore(const OneCore&) = delete;
    OneCore& operator=(const OneCore&) = delete;

private:
    QList<QPair<pid_t, cpu_set_t>> m_before;
};

void printFigures(const char* deck, const QList<Figure>& figures) {
    std::printf("\n%s\n| %-42s | %6s | %9s | %9s | %9s |\n", deck, "by", "cards", "seconds", "cards/s",
                "ms/card");
    std::printf(
        "|--------------------------------------------|--------|-----------|-----------|-----------|\n");
    for (const Figure& f : figures) {
        if (f.seconds < 0) {
            std::printf("| %-42s | %s\n", f.what, kvrbench::ConvertMissing);
            continue;
        }
        std::printf("| %-42s | %6d | %9.3f | %9.1f | %9.3f |%s\n", f.what, f.cards, f.seconds,
                    f.seconds > 0 ? f.cards / f.seconds : 0.0, f.cards ? f.seconds * 1000 / f.cards : 0.0,
                    f.failures ? qPrintable(QStringLiteral(" %1 FAILED").arg(f.failures)) : "");
    }
}

// The PNG of a 300-dpi export written at each zlib level (Qt's PNG quality q is level (100 - q) * 9 / 91;
// -1 is zlib's default), in memory: milliseconds per write (the best of `rounds`) and kilobytes.
void printPngLevels(const QImage& image, int rounds) {
    std::printf("\nA 300-dpi PNG export (%dx%d) written at each compression level, best of %d, the levels in turn\n"
                "| %-18s | %9s | %9s |\n|--------------------|-----------|-----------|\n",
                image.width(), image.height(), rounds, "quality (level)", "ms", "KB");
    const QList<int> qualities = {-1, 100, 89, 79, 69, 59, 49, 39, 29, 19, 0};
    // Qt's writer at each level, then the exports' own writer at their level (the same bytes as Qt's, its
    // rows filtered on several threads while they are compressed).
    const qsizetype exports = qualities.size();
    QList<double> best(qualities.size() + 1, 1e9);
    QList<qint64> bytes(qualities.size() + 1, 0);
    for (int r = 0; r < rounds; ++r) {
        for (qsizetype k = 0; k <= exports; ++k) {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QElapsedTimer t;
            t.start();
            if (k == exports) {
                kvr::pngwriting::write(image, &buffer, 59);
            } else {
                QImageWriter writer(&buffer, "png");
                writer.setQuality(qualities[k]);
                writer.write(image);
            }
            best[k] = std::min(best[k], double(t.nsecsElapsed()) / 1e6);
            bytes[k] = data.size();
        }
    }
    for (qsizetype k = 0; k <= exports; ++k) {
        const int quality = k == exports ? 59 : qualities[k];
        QString what = quality < 0 ? QStringLiteral("default") : QStringLiteral("%1 (%2)").arg(quality).arg((100 - quality) * 9 / 91);
        if (k == exports)
            what += QStringLiteral(", exports'");
        std::printf("| %-18s | %9.1f | %9.1f |\n", qPrintable(what), best[k], bytes[k] / 1024.0);
    }
}

// A ratio of two figures' times per card (a / b), or what is missing.
void printRatio(const char* what, const Figure& a, const Figure& b) {
    if (a.seconds < 0 || b.seconds < 0 || a.cards == 0 || b.cards == 0 || b.seconds == 0) {
        std::printf("| %-58s | %s |\n", what, b.seconds < 0 || a.seconds < 0 ? kvrbench::ConvertMissing : "");
        return;
    }
    std::printf("| %-58s | %9.2f |\n", what, (a.seconds / a.cards) / (b.seconds / b.cards));
}

// One program process making a sheet of `deck`: its time, the processor time it took, peak memory (kilobytes)
// and the PDF's size.
struct SheetRun {
    int cards = 0;
    double seconds = 0;
    double cpuSeconds = 0;
    long peakKb = 0;
    qint64 bytes = 0;
    bool ok = false;
};
// The same for one program process run with `given`, writing `out`; ok when its exit status is `expected`.
// `oneCore`: the process held to the processor core the benchmark runs on, as `taskset -c N` holds it.
SheetRun programProcess(const QString& program, const QString& out, const QStringList& given, int expected = 0,
                        bool oneCore = false) {
    SheetRun run;
    // Started by peakmemory, so that the peak is the program's own: the system counts in a child what the
    // benchmark held when it made it.
    const QString peakFile = out + QStringLiteral(".peak");
    QList<QByteArray> arguments = {KVR_PEAKMEMORY_PATH, QFile::encodeName(peakFile), QFile::encodeName(program)};
    for (const QString& a : given)
        arguments.append(QFile::encodeName(a));
    QList<char*> argv;
    for (QByteArray& a : arguments)
        argv.append(a.data());
    argv.append(nullptr);
    QFile::remove(out);
    QElapsedTimer t;
    t.start();
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (oneCore)
            ::sched_setaffinity(0, sizeof core, &core);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{}; // peakmemory's, with the program it waited for
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = double(t.nsecsElapsed()) / 1e9;
    auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    QFile peak(peakFile);
    if (peak.open(QIODevice::ReadOnly))
        run.peakKb = peak.readAll().trimmed().toLong();
    peak.close();
    QFile::remove(peakFile);
    run.bytes = QFileInfo(out).size();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == expected;
    return run;
}
SheetRun sheetProcess(const QString& program, const QString& out, const QStringList& deck, bool oneCore = false) {
    SheetRun run = programProcess(program, out, QStringList{QStringLiteral("--sheet"), out} + deck, 0, oneCore);
    run.cards = int(deck.size());
    return run;
}

// The sheets of the worst case for their pictures, each of one process held to one core.
void printFramedSheets(const QList<SheetRun>& sheets, int small, int large) {
    std::printf("\nPDF sheets of the seven kinds, one photo shared by all, every card back framed in a colour of its "
                "own;\none program process each, held to one core: cards per second of its processor time\n"
                "| %6s | %9s | %11s | %9s | %14s | %12s |\n",
                "cards", "seconds", "cpu seconds", "cards/s", "peak memory MB", "KB per card");
    std::printf("|--------|-----------|-------------|-----------|----------------|--------------|\n");
    for (const SheetRun& r : sheets)
        std::printf("| %6d | %9.3f | %11.3f | %9.1f | %14.1f | %12.2f |%s\n", r.cards, r.seconds, r.cpuSeconds,
                    r.cpuSeconds > 0 ? r.cards / r.cpuSeconds : 0.0, r.peakKb / 1024.0,
                    r.cards ? r.bytes / 1024.0 / r.cards : 0.0, r.ok ? "" : " FAILED");
    if (sheets[0].peakKb > 0)
        std::printf("peak memory of %d cards / of %d cards: %.2f\n", large, small,
                    double(sheets[2].peakKb) / sheets[0].peakKb);
}

// ---------------------------------------------------------------------------------- exports against convert
// `--export CARD.kvr OUT.png` at 300 dpi against one /usr/bin/convert process composing a comparable card and
// against the floor (bench/pngfloor.cpp: Qt Gui alone started offscreen, writing the export's own pixels
// through the exports' PNG writer). Each process is held to the benchmark's core and timed by the processor
// time it took (user and system); the three run in turn, which goes first alternating, each figure the median.

// The processor time (seconds) of one process run with `arguments`, held to the processor core the benchmark
// runs on; negative when it could not be run or did not succeed.
double cpuSecondsOf(const QStringList& arguments) {
    QList<QByteArray> encoded;
    for (const QString& a : arguments)
        encoded.append(QFile::encodeName(a));
    QList<char*> argv;
    for (QByteArray& a : encoded)
        argv.append(a.data());
    argv.append(nullptr);
    cpu_set_t core;
    CPU_ZERO(&core);
    CPU_SET(sched_getcpu(), &core);
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::sched_setaffinity(0, sizeof core, &core);
        const int null = ::open("/dev/null", O_WRONLY);
        ::dup2(null, 1);
        ::dup2(null, 2);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

// convert composing a card comparable to an adventure card's 300-dpi PNG export (`size` dots): white, the
// photo resized into the frame's place, the title and a line of details in the program's TrueType faces,
// the "CREATED WITH" line, written as the exports write PNGs (8-bit RGB, deflate level 4, adaptive
// filtering, marked with 300 dots to the inch).
QStringList convertPhotoCard(const QString& photo, QSize size, const QString& out) {
    const QString titleFace = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Bold.ttf");
    const QString textFace = QStringLiteral("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf");
    const QString lineFace = QStringLiteral("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
    const int frameWidth = size.width() * 86 / 100;
    const int frameHeight = frameWidth * 3 / 4;
    return {QStringLiteral("-size"), QStringLiteral("%1x%2").arg(size.width()).arg(size.height()),
            QStringLiteral("xc:white"), QStringLiteral("("), photo, QStringLiteral("-resize"),
            QStringLiteral("%1x%2!").arg(frameWidth).arg(frameHeight), QStringLiteral(")"),
            QStringLiteral("-gravity"), QStringLiteral("north"), QStringLiteral("-geometry"),
            QStringLiteral("+0+%1").arg(size.height() / 7), QStringLiteral("-composite"), QStringLiteral("-font"),
            titleFace, QStringLiteral("-pointsize"), QStringLiteral("31"), QStringLiteral("-annotate"),
            QStringLiteral("+0+%1").arg(size.height() / 30), QStringLiteral("CARD 0"), QStringLiteral("-font"),
            textFace, QStringLiteral("-pointsize"), QStringLiteral("25"), QStringLiteral("-gravity"),
            QStringLiteral("center"), QStringLiteral("-annotate"), QStringLiteral("+0+%1").arg(size.height() / 5),
            QStringLiteral("Roll one die, then move."), QStringLiteral("-font"), lineFace,
            QStringLiteral("-pointsize"), QStringLiteral("16"), QStringLiteral("-fill"),
            QStringLiteral("rgb(192,192,192)"), QStringLiteral("-gravity"), QStringLiteral("south"),
            QStringLiteral("-annotate"), QStringLiteral("+0+6"), QStringLiteral("CREATED  WITH  KVR 1.2"),
            QStringLiteral("-type"), QStringLiteral("truecolor"), QStringLiteral("-quality"), QStringLiteral("45"),
            QStringLiteral("-density"), QStringLiteral("300"), QStringLiteral("-units"),
            QStringLiteral("PixelsPerInch"), QStringLiteral("PNG24:") + out};
}

// One card exported by the program, beside convert's composition of it and the floor of its PNG.
struct ExportCase {
    const char* what;
    QString card;
    std::function<QStringList(QSize size, const QString& out)> convert; // its arguments; empty: none
};
struct ExportFigures {
    double program = -1, convert = -1, floor = -1; // median processor seconds
    QSize size;
};

// The program's export of `c`, convert's and the floor, `runs` times each in turn.
ExportFigures exportAgainstConvertAndFloor(const ExportCase& c, const QString& program, const QString& convert,
                                           const QString& out, int runs) {
    ExportFigures f;
    const QString png = QDir(out).filePath(QStringLiteral("export.png"));
    if (cpuSecondsOf({program, QStringLiteral("--export"), c.card, png}) < 0)
        return f;
    QImage image(png);
    image = image.convertToFormat(QImage::Format_RGB32);
    f.size = image.size();
    const QString raw = QDir(out).filePath(QStringLiteral("export.rgb32"));
    QFile pixels(raw);
    if (!pixels.open(QIODevice::WriteOnly) ||
        pixels.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) != image.sizeInBytes())
        return f;
    pixels.close();
    const QList<QStringList> sides = {
        {program, QStringLiteral("--export"), c.card, QDir(out).filePath(QStringLiteral("program.png"))},
        convert.isEmpty() ? QStringList()
                          : QStringList{convert} + c.convert(f.size, QDir(out).filePath(QStringLiteral("convert.png"))),
        {QStringLiteral(KVR_PNGFLOOR_PATH), raw, QString::number(f.size.width()), QString::number(f.size.height()),
         QStringLiteral("300"), QDir(out).filePath(QStringLiteral("floor.png"))},
    };
    QList<QList<double>> seconds(sides.size());
    for (int r = 0; r < runs; ++r) {
        for (qsizetype n = 0; n < sides.size(); ++n) {
            const qsizetype k = r % 2 ? sides.size() - 1 - n : n;
            if (!sides[k].isEmpty())
                seconds[k].append(cpuSecondsOf(sides[k]));
        }
    }
    auto of = [](const QList<double>& s) {
        return s.isEmpty() || std::any_of(s.cbegin(), s.cend(), [](double x) { return x < 0; }) ? -1.0 : median(s);
    };
    f.program = of(seconds[0]);
    f.convert = of(seconds[1]);
    f.floor = of(seconds[2]);
    return f;
}

void printExportsAgainstConvert(const QList<QPair<const char*, ExportFigures>>& figures, int runs) {
    std::printf("\n--export CARD.kvr OUT.png (300 dpi), one process each held to one core, processor time, median of "
                "%d in turn\n| %-44s | %9s | %10s | %10s | %10s | %9s | %9s |\n",
                runs, "card", "size", "program ms", "convert ms", "floor ms", "/ convert", "/ floor");
    std::printf("|----------------------------------------------|-----------|------------|------------|------------|"
                "-----------|-----------|\n");
    for (const auto& [what, f] : figures) {
        auto ms = [](double s) { return s < 0 ? QStringLiteral("-") : QString::number(s * 1000, 'f', 1); };
        auto ratio = [](double a, double b) {
            return a < 0 || b <= 0 ? QStringLiteral("-") : QString::number(a / b, 'f', 2);
        };
        std::printf("| %-44s | %9s | %10s | %10s | %10s | %9s | %9s |%s\n", what,
                    qPrintable(QStringLiteral("%1x%2").arg(f.size.width()).arg(f.size.height())),
                    qPrintable(ms(f.program)), qPrintable(ms(f.convert)), qPrintable(ms(f.floor)),
                    qPrintable(ratio(f.program, f.convert)), qPrintable(ratio(f.program, f.floor)),
                    f.program < 0 ? " FAILED" : "");
    }
}

// --merge of a table of many rows, by one program process held to one processor core (as `taskset -c N`
// holds it), timed by the processor time it took: a table of `small` rows and one of `large` rows (an
// adventure card template, each row its title, details and picture), into card files (--out) and into
// exports (--export-all, PNGs of 96 dots to the inch). The two tables are measured in turn, round by round,
// which goes first alternating; each figure is the median of its rounds. The outputs are removed after each
// run. Returns false when a run failed.
bool printMergeRows(const QString& program, const QString& folder, int small, int large, int rounds) {
    const QString photo = kvrbench::writePhoto(folder, QSize(400, 300));
    const QString templ = kvrbench::writeCardFile(folder, QStringLiteral("rows.kvr"), kvr::CardKind::Adventure,
                                                  {{QStringLiteral("CARDTITLE"), QStringLiteral("TEMPLATE")},
                                                   {QStringLiteral("CARDPICTURE"), photo}});
    auto table = [&](int rows) {
        QByteArray bytes = "CARDTITLE,CARDDETAILS,CARDPICTURE\r\n";
        for (int i = 0; i < rows; ++i)
            bytes += QStringLiteral("CARD %1,\"Roll one die, then move.\r\nA second line.\",%2\r\n")
                         .arg(i)
                         .arg(photo)
                         .toUtf8();
        const QString path = QDir(folder).filePath(QStringLiteral("rows%1.csv").arg(rows));
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            qFatal("cannot write %s", qPrintable(path));
        return path;
    };
    const int sizes[] = {small, large};
    const QString tables[] = {table(small), table(large)};
    struct Output {
        const char* what;
        QStringList options; // after the output's folder
        const char* flag;
    };
    const Output outputs[] = {{"card files (--out)", {}, "--out"},
                              {"PNG exports at 96 dpi (--export-all)",
                               {QStringLiteral("--format"), QStringLiteral("png"), QStringLiteral("--dpi"),
                                QStringLiteral("96")},
                               "--export-all"}};
    bool ok = true;
    std::printf("\n--merge of %d and of %d rows, one program process held to one core, processor time "
                "(median of %d rounds, the two in turn)\n| %-38s | %6s | %11s | %11s | %9s |\n",
                small, large, rounds, "into", "rows", "cpu seconds", "seconds", "ms/row");
    std::printf("|----------------------------------------|--------|-------------|-------------|-----------|\n");
    for (const Output& output : outputs) {
        QList<double> cpu[2], wall[2];
        for (int r = 0; r < rounds; ++r)
            for (int n = 0; n < 2; ++n) {
                const int k = r % 2 ? 1 - n : n;
                const QString target = QDir(folder).filePath(QStringLiteral("merged"));
                const SheetRun run =
                    programProcess(program, target,
                                   QStringList{QStringLiteral("--merge"), templ, tables[k],
                                               QLatin1String(output.flag), target} +
                                       output.options,
                                   0, true);
                QDir(target).removeRecursively();
                ok = ok && run.ok;
                cpu[k].append(run.cpuSeconds);
                wall[k].append(run.seconds);
            }
        for (int k = 0; k < 2; ++k)
            std::printf("| %-38s | %6d | %11.3f | %11.3f | %9.3f |\n", output.what, sizes[k], median(cpu[k]),
                        median(wall[k]), median(cpu[k]) * 1000 / sizes[k]);
        std::printf("processor time of %d rows / of %d rows: %.2f%s\n", large, small,
                    median(cpu[1]) / median(cpu[0]), ok ? "" : " FAILED");
    }
    return ok;
}

} // namespace

int main(int argc, char** argv) {
    kvrbench::useOffscreenScreen();
    const bool quick = kvrbench::flag(argc, argv, "--quick");
    const bool sheetsOnly = kvrbench::flag(argc, argv, "--sheets");
    const bool exportsOnly = kvrbench::flag(argc, argv, "--exports");
    const int exportRuns = quick ? 2 : 15;
    const int rounds = kvrbench::argument(argc, argv, "--rounds", quick ? 1 : 3);
    int cards = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--rounds") == 0)
            ++i; // its value
        else if (const int n = std::atoi(argv[i]); n > 0)
            cards = n;
    }
    if (quick)
        cards = 14;
    // The processes are slower by far: each is timed on a part of the deck.
    const int processes = quick ? 2 : std::min(cards, 100);

    kvr::quietToolkitMessages();
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kvr::installFontSubstitutions();
    QTemporaryDir dir;
    if (!dir.isValid())
        qFatal("no temporary folder");
    if (kvrbench::flag(argc, argv, "--keep")) {
        dir.setAutoRemove(false);
        std::printf("The decks and their outputs are kept in %s\n", qPrintable(dir.path()));
    }
    const QString folder = dir.path();
    const QString out = QDir(folder).filePath(QStringLiteral("out"));
    QDir().mkpath(out);
    if (kvrbench::flag(argc, argv, "--merge-rows"))
        return printMergeRows(QStringLiteral(KVR_PROGRAM_PATH), folder, quick ? 20 : 1000, quick ? 200 : 10000,
                              rounds)
                   ? 0
                   : 1;

    // The small card backs: each its own title over the same texture.
    const QString texture = kvrbench::writePhoto(folder, QSize(64, 48));
    QStringList backs;
    for (int i = 0; i < cards; ++i)
        backs << kvrbench::writeCardFile(folder, QStringLiteral("back%1.kvr").arg(i),
                                         kvr::CardKind::SmallCardBack,
                                         {{QStringLiteral("CARDTITLE"), QStringLiteral("CARD %1").arg(i)},
                                          {QStringLiteral("CARDPICTURE"), texture}});
    // The seven kinds in turn, each with a title and a picture.
    const QString photo = kvrbench::writePhoto(folder, QSize(400, 300));
    QList<const BenchKind*> kinds;
    for (const BenchKind& k : kvrbench::benchKinds())
        if (kvr::windows().has(k.kind))
            kinds << &k;
    QStringList mixed;
    for (int i = 0; i < cards; ++i) {
        const BenchKind& k = *kinds[i % kinds.size()];
        mixed << kvrbench::writeCardFile(
            folder, QStringLiteral("mixed%1.kvr").arg(i), k.kind,
            {{k.textKey, QStringLiteral("CARD %1").arg(i)}, {k.pictureKey, photo}});
    }

    // The seven kinds in turn, sharing three pictures (a large photo printed far smaller than its pixels).
    const QStringList shared = {kvrbench::writePhoto(folder, QSize(1200, 900)), photo,
                                kvrbench::writePhoto(folder, QSize(64, 48))};
    const int smallSheet = quick ? 20 : 500;
    const int largeSheet = 10 * smallSheet;
    QStringList sharing;
    for (int i = 0; i < largeSheet; ++i) {
        const BenchKind& k = *kinds[i % kinds.size()];
        sharing << kvrbench::writeCardFile(
            folder, QStringLiteral("shared%1.kvr").arg(i), k.kind,
            {{k.textKey, QStringLiteral("CARD %1").arg(i)}, {k.pictureKey, shared[(i / 7) % shared.size()]}});
    }
    // The worst case for a sheet's pictures: the seven kinds in turn, one photo shared by every card (the large
    // one), and every card back's frame in a colour of its own.
    QStringList framed;
    for (int i = 0; i < largeSheet; ++i) {
        const BenchKind& k = *kinds[i % kinds.size()];
        kvrbench::Keys keys = {{k.textKey, QStringLiteral("CARD %1").arg(i)}, {k.pictureKey, shared[0]}};
        if (k.kind == kvr::CardKind::SmallCardBack || k.kind == kvr::CardKind::LargeCardBack)
            keys.append({QStringLiteral("CARDBORDERCOLOR"), QStringLiteral(" %1").arg(i * 3 + 1)});
        framed << kvrbench::writeCardFile(folder, QStringLiteral("framed%1.kvr").arg(i), k.kind, keys);
    }

    auto framedSheets = [&] {
        return QList<SheetRun>{
            sheetProcess(QStringLiteral(KVR_PROGRAM_PATH), QDir(out).filePath("framed-small.pdf"),
                         framed.mid(0, smallSheet), true),
            sheetProcess(QStringLiteral(KVR_PROGRAM_PATH), QDir(out).filePath("framed-double.pdf"),
                         framed.mid(0, 2 * smallSheet), true),
            sheetProcess(QStringLiteral(KVR_PROGRAM_PATH), QDir(out).filePath("framed-large.pdf"), framed, true),
        };
    };
    // One card exported to a 300-dpi PNG by one program process, beside convert and the floor: an adventure
    // card with the large photo, and a small card back with its texture (no photo).
    auto exportFigures = [&] {
        const QString exports = QDir(out).filePath(QStringLiteral("exports"));
        QDir().mkpath(exports);
        const QString printFrame = QDir(exports).filePath(QStringLiteral("frame130-300dpi.png"));
        kvr::resources::printBitmapOf(kvr::resources::bitmap(130)).save(printFrame);
        const QList<ExportCase> cases = {
            {"adventure card, 1200x900 photo in its frame",
             kvrbench::writeCardFile(folder, QStringLiteral("photocard.kvr"), kvr::CardKind::Adventure,
                                     {{QStringLiteral("CARDTITLE"), QStringLiteral("CARD 0")},
                                      {QStringLiteral("CARDDETAILS"), QStringLiteral("Roll one die, then move.")},
                                      {QStringLiteral("CARDPICTURE"), shared[0]}}),
             [&](QSize size, const QString& to) { return convertPhotoCard(shared[0], size, to); }},
            {"small card back, tiled texture, no photo", backs[0],
             [&](QSize, const QString& to) {
                 return kvrbench::convertArguments(texture, printFrame, QStringLiteral("CARD 0"), to, 300);
             }},
        };
        QList<QPair<const char*, ExportFigures>> figures;
        for (const ExportCase& c : cases)
            figures.append({c.what, exportAgainstConvertAndFloor(c, QStringLiteral(KVR_PROGRAM_PATH),
                                                                 kvrbench::convertProgram(), exports, exportRuns)});
        return figures;
    };
    if (exportsOnly) {
        const auto figures = exportFigures();
        printExportsAgainstConvert(figures, exportRuns);
        return std::all_of(figures.cbegin(), figures.cend(), [](const auto& f) { return f.second.program >= 0; })
                   ? 0
                   : 1;
    }
    if (sheetsOnly) {
        const QList<SheetRun> runs = framedSheets();
        printFramedSheets(runs, smallSheet, largeSheet);
        return std::all_of(runs.cbegin(), runs.cend(), [](const SheetRun& r) { return r.ok; }) ? 0 : 1;
    }

    QString messages;
    auto bitmap = [&](const QStringList& deck, const char* prefix) {
        return [&deck, &messages, &out, prefix](int i) {
            return printCommand({QStringLiteral("--export"), deck[i],
                                 QDir(out).filePath(QStringLiteral("%1%2.bmp").arg(prefix).arg(i))},
                                &messages);
        };
    };
    auto sheet = [&](const QStringList& deck) {
        return [&deck, &messages, &out](int) {
            return printCommand(
                QStringList{QStringLiteral("--sheet"), QDir(out).filePath("sheet.pdf")} + deck, &messages);
        };
    };
    const QString program = QStringLiteral(KVR_PROGRAM_PATH);
    // One program process per card, to a bitmap or a PNG (.bmp or .png).
    auto process = [&](const QStringList& deck, const char* suffix) {
        return [&deck, &out, program, suffix](int i) {
            return QProcess::execute(program, {QStringLiteral("--export"), deck[i],
                                               QDir(out).filePath(QStringLiteral("process%1.%2").arg(i).arg(suffix))}) ==
                   0;
        };
    };
    // One convert process per card composing the same small card back, at 96 dpi (a bitmap) or 300 (a PNG).
    const QString convert = kvrbench::convertProgram();
    const QString frame = QDir(folder).filePath(QStringLiteral("frame130.png"));
    const QString printFrame = QDir(folder).filePath(QStringLiteral("frame130-300dpi.png"));
    kvr::resources::bitmap(130).save(frame);
    kvr::resources::printBitmapOf(kvr::resources::bitmap(130)).save(printFrame);
    auto convertCard = [&](int dpi) {
        return [&, dpi](int i) {
            const QString name = QStringLiteral("convert%1.%2").arg(i).arg(dpi > 96 ? "png" : "bmp");
            return QProcess::execute(convert, kvrbench::convertArguments(texture, dpi > 96 ? printFrame : frame,
                                                                         QStringLiteral("CARD %1").arg(i),
                                                                         QDir(out).filePath(name), dpi)) == 0;
        };
    };
    // A program process and a convert process per card, in turn; convert's side is left unmeasured when it
    // is not installed.
    auto againstConvert = [&](const char* programWhat, const char* suffix, const char* convertWhat, int dpi) {
        if (convert.isEmpty())
            return qMakePair(timeCards(programWhat, processes, process(backs, suffix)), Figure{convertWhat});
        return inTurn(Figure{programWhat}, process(backs, suffix), Figure{convertWhat}, convertCard(dpi),
                      processes);
    };

    QList<Figure> backFigures = inRounds({{{"bitmaps, in this process", cards}, cards, bitmap(backs, "back")},
                                          {{"one sheet, in this process", cards}, 1, sheet(backs)}},
                                         rounds);
    const auto [bitmapProcess, bitmapConvert] = againstConvert(
        "one program process per card, bitmap", "bmp", "one convert process per card, bitmap", 96);
    const auto [pngProcess, pngConvert] = againstConvert(
        "one program process per card, PNG 300 dpi", "png", "one convert process per card, PNG 300 dpi", 300);
    backFigures << bitmapProcess << bitmapConvert << pngProcess << pngConvert;

    // A deck of as many rows merged from a table: an adventure card template, each row its title, details and
    // the photograph.
    const QString templ = kvrbench::writeCardFile(folder, QStringLiteral("template.kvr"), kvr::CardKind::Adventure,
                                                  {{QStringLiteral("CARDTITLE"), QStringLiteral("TEMPLATE")},
                                                   {QStringLiteral("CARDDETAILS"), QString()},
                                                   {QStringLiteral("CARDPICTURE"), QString()}});
    QByteArray table = "CARDTITLE,CARDDETAILS,CARDPICTURE\r\n";
    for (int i = 0; i < cards; ++i)
        table += QStringLiteral("CARD %1,\"Roll one die, then move.\r\nA second line.\",%2\r\n")
                     .arg(i)
                     .arg(photo)
                     .toUtf8();
    const QString data = QDir(folder).filePath(QStringLiteral("deck.csv"));
    {
        QFile file(data);
        if (!file.open(QIODevice::WriteOnly) || file.write(table) != table.size())
            qFatal("cannot write %s", qPrintable(data));
    }
    const auto mixedSheet = sheet(mixed);
    const QList<Figure> mixedFigures = inRounds(
        {
            {{"bitmaps, in this process", cards}, cards, bitmap(mixed, "mixed")},
            {{"one sheet, in this process", cards}, 1, mixedSheet},
            {{"one sheet, in this process, on one core", cards},
             1,
             [&](int i) {
                 const OneCore pinned;
                 return mixedSheet(i);
             }},
            {{"a table merged onto a sheet, in process", cards},
             1,
             [&](int) {
                 return printCommand({QStringLiteral("--merge"), templ, data, QStringLiteral("--sheet"),
                                      QDir(out).filePath(QStringLiteral("merged.pdf"))},
                                     &messages);
             }},
            {{"one process for all, --export-all bitmap", cards},
             1,
             [&](int) {
                 return QProcess::execute(program,
                                          QStringList{QStringLiteral("--export-all"), QDir(out).filePath("all"),
                                                      QStringLiteral("--format"), QStringLiteral("bmp")} +
                                              mixed) == 0;
             }},
            {{"one program process per card, bitmap", processes}, processes, process(mixed, "bmp")},
        },
        rounds);

    // An alternate ending exported at 300 dpi, written again at each compression level.
    const auto alternate = std::find_if(kinds.cbegin(), kinds.cend(), [](const BenchKind* k) {
        return k->kind == kvr::CardKind::AlternateEnding;
    });
    QImage pngExport;
    if (alternate != kinds.cend()) {
        const QString png = QDir(out).filePath("alternate.png");
        if (printCommand({QStringLiteral("--export"), mixed[alternate - kinds.cbegin()], png}, &messages))
            pngExport = QImage(png);
    }

    // A table whose one cell is 60 MB, merged into card files by one program process: the cell is reported
    // as too long (exit status 1), the reader holding no more of it than a card file value.
    const QString longTable = QDir(folder).filePath(QStringLiteral("long.csv"));
    {
        QFile file(longTable);
        const QByteArray cell(60 << 20, 'x');
        if (!file.open(QIODevice::WriteOnly) || file.write("CARDTITLE,CARDDETAILS\r\nLONG,\"") < 0 ||
            file.write(cell) != cell.size() || file.write("\"\r\n") < 0)
            qFatal("cannot write %s", qPrintable(longTable));
    }
    const SheetRun longCell =
        programProcess(program, QDir(out).filePath("long"),
                       {QStringLiteral("--merge"), templ, longTable, QStringLiteral("--out"), QDir(out).filePath("long")}, 1);
    QFile::remove(longTable);

    const QList<SheetRun> sheets = {
        sheetProcess(program, QDir(out).filePath("small.pdf"), sharing.mid(0, smallSheet)),
        sheetProcess(program, QDir(out).filePath("double.pdf"), sharing.mid(0, 2 * smallSheet)),
        sheetProcess(program, QDir(out).filePath("large.pdf"), sharing),
    };
    const QList<SheetRun> framedRuns = framedSheets();
    const auto exportRunsFigures = exportFigures();

    std::printf("Cards drawn without a window (%d cards; the processes on the first %d)\n", cards, processes);
    printFigures("Small card backs with a tiled texture", backFigures);
    printFigures("The seven kinds in turn, each with a picture", mixedFigures);
    std::printf("\nRatios of the time per card, both sides measured in turn in this run\n| %-58s | %9s |\n"
                "|------------------------------------------------------------|-----------|\n",
                "a / b", "ratio");
    printRatio("program process / convert process per card, bitmap", bitmapProcess, bitmapConvert);
    printRatio("program process / convert process per card, PNG 300 dpi", pngProcess, pngConvert);
    printRatio("seven kinds: one --export-all / one process per card", mixedFigures[4], mixedFigures[5]);
    printRatio("seven kinds: sheet on one core / on all", mixedFigures[2], mixedFigures[1]);
    std::printf("\nPDF sheets of the seven kinds sharing three pictures, one program process each\n"
                "| %6s | %9s | %9s | %14s | %12s |\n",
                "cards", "seconds", "cards/s", "peak memory MB", "KB per card");
    std::printf("|--------|-----------|-----------|----------------|--------------|\n");
    for (const SheetRun& r : sheets)
        std::printf("| %6d | %9.3f | %9.1f | %14.1f | %12.2f |%s\n", r.cards, r.seconds,
                    r.seconds > 0 ? r.cards / r.seconds : 0.0, r.peakKb / 1024.0,
                    r.cards ? r.bytes / 1024.0 / r.cards : 0.0, r.ok ? "" : " FAILED");
    if (sheets[0].peakKb > 0)
        std::printf("peak memory of %d cards / of %d cards: %.2f\n", largeSheet, smallSheet,
                    double(sheets[2].peakKb) / sheets[0].peakKb);
    std::printf("\nA table with a 60 MB cell merged into card files, one program process (the cell reported): "
                "%.3f s, peak memory %.1f MB%s\n",
                longCell.seconds, longCell.peakKb / 1024.0, longCell.ok ? "" : " FAILED");
    printFramedSheets(framedRuns, smallSheet, largeSheet);
    printExportsAgainstConvert(exportRunsFigures, exportRuns);
    if (!pngExport.isNull())
        printPngLevels(pngExport, quick ? 1 : 5);
    const bool mergedRows =
        printMergeRows(program, folder, quick ? 20 : 1000, quick ? 200 : 10000, quick ? 1 : rounds);
    if (!messages.isEmpty())
        std::printf("\nMessages of the print commands:\n%s", qPrintable(messages));
    // The program's own figures are only worth something when it drew every card.
    int failures = 0;
    for (const Figure& f : backFigures + mixedFigures)
        if (!QByteArray(f.what).contains("convert"))
            failures += f.failures;
    for (const SheetRun& r : sheets + framedRuns)
        failures += r.ok ? 0 : 1;
    for (const auto& f : exportRunsFigures)
        failures += f.second.program >= 0 ? 0 : 1;
    failures += longCell.ok ? 0 : 1;
    failures += mergedRows ? 0 : 1;
    return failures > 0 ? 1 : 0;
}
