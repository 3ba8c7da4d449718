// Rendering whole decks without a window, as the command line does: 1,000 card files drawn one by one to
// bitmaps (`--export CARD.kvr OUT.bmp`) and all together onto a print sheet (`--sheet OUT.pdf CARD.kvr...`),
// in this process; beside them one program process per card (`kestovar-card-creator --export`) and one
// ImageMagick `convert` process per card doing the same composition (when convert is installed), each on a
// part of the deck. Two decks: small card backs with a tiled texture, which convert composes alike, and the
// seven kinds in turn; for the seven kinds also the sheet with the process held to one processor core, the
// whole deck exported by one program process (`--export-all`), and a deck of as many rows merged from a CSV
// table onto a sheet (`--merge`). Reports cards per second; it checks nothing and is not one of the tests.
// Then PDF sheets of a small deck, one twice and one ten times as large, of the seven kinds sharing three
// pictures, each made by one program process (`--sheet`): its peak memory (the process's own, from the
// system), the PDF's size per card and the ratio of the peaks, which stays near 1 when the sheet is written as
// it is made; and a 300-dpi PNG export written again at every deflate level.
//   bench_print [--quick] [cards]      (--quick: 14 cards and 2 processes of each, as CI runs it; sheets of
//                                      20, 40 and 200 cards instead of 500, 1,000 and 5,000)
// The exit status is 1 when the program failed to draw a card.
#include "benchdata.h"

#include "app/printcommands.h"
#include "app/windows.h"
#include "core/platform/fonts.h"
#include "core/platform/resources.h"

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
    std::printf("\n%s\n| %-40s | %6s | %9s | %9s | %9s |\n", deck, "by", "cards", "seconds", "cards/s",
                "ms/card");
    std::printf(
        "|------------------------------------------|--------|-----------|-----------|-----------|\n");
    for (const Figure& f : figures) {
        if (f.seconds < 0) {
            std::printf("| %-40s | %6s | %9s | %9s | %9s |\n", f.what, "", "(none)", "", "");
            continue;
        }
        std::printf("| %-40s | %6d | %9.3f | %9.1f | %9.3f |%s\n", f.what, f.cards, f.seconds,
                    f.seconds > 0 ? f.cards / f.seconds : 0.0, f.cards ? f.seconds * 1000 / f.cards : 0.0,
                    f.failures ? qPrintable(QStringLiteral(" %1 FAILED").arg(f.failures)) : "");
    }
}

// The PNG of a 300-dpi export written at each zlib level (Qt's PNG quality q is level (100 - q) * 9 / 91;
// -1 is zlib's default), in memory: milliseconds per write (the best of `rounds`) and kilobytes.
void printPngLevels(const QImage& image, int rounds) {
    std::printf("\nA 300-dpi PNG export (%dx%d) written at each compression level, best of %d\n"
                "| %-18s | %9s | %9s |\n|--------------------|-----------|-----------|\n",
                image.width(), image.height(), rounds, "quality (level)", "ms", "KB");
    for (int quality : {-1, 100, 89, 79, 69, 59, 49, 39, 29, 19, 0}) {
        double best = 1e9;
        qint64 bytes = 0;
        for (int r = 0; r < rounds; ++r) {
            QByteArray data;
            QBuffer buffer(&data);
            buffer.open(QIODevice::WriteOnly);
            QImageWriter writer(&buffer, "png");
            writer.setQuality(quality);
            QElapsedTimer t;
            t.start();
            writer.write(image);
            best = std::min(best, double(t.nsecsElapsed()) / 1e6);
            bytes = data.size();
        }
        const QString what = quality < 0 ? QStringLiteral("default") : QStringLiteral("%1 (%2)").arg(quality).arg((100 - quality) * 9 / 91);
        std::printf("| %-18s | %9.1f | %9.1f |\n", qPrintable(what), best, bytes / 1024.0);
    }
}

// One program process making a sheet of `deck`: its time, peak memory (kilobytes) and the PDF's size.
struct SheetRun {
    int cards = 0;
    double seconds = 0;
    long peakKb = 0;
    qint64 bytes = 0;
    bool ok = false;
};
SheetRun sheetProcess(const QString& program, const QString& out, const QStringList& deck) {
    SheetRun run;
    run.cards = int(deck.size());
    QList<QByteArray> arguments = {QFile::encodeName(program), "--sheet", QFile::encodeName(out)};
    for (const QString& card : deck)
        arguments.append(QFile::encodeName(card));
    QList<char*> argv;
    for (QByteArray& a : arguments)
        argv.append(a.data());
    argv.append(nullptr);
    QFile::remove(out);
    QElapsedTimer t;
    t.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    struct rusage usage {};
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid)
        return run;
    run.seconds = double(t.nsecsElapsed()) / 1e9;
    run.peakKb = usage.ru_maxrss;
    run.bytes = QFileInfo(out).size();
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

} // namespace

int main(int argc, char** argv) {
    kvrbench::useOffscreenScreen();
    bool quick = false;
    int cards = 1000;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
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
    const QString folder = dir.path();
    const QString out = QDir(folder).filePath(QStringLiteral("out"));
    QDir().mkpath(out);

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

    QString messages;
    auto bitmap = [&](const QStringList& deck, const char* prefix) {
        return [&deck, &messages, &out, prefix](int i) {
            return printCommand({QStringLiteral("--export"), deck[i],
                                 QDir(out).filePath(QStringLiteral("%1%2.bmp").arg(prefix).arg(i))},
                                &messages);
        };
    };
    auto sheet = [&](const QStringList& deck, const char* what) {
        Figure f = timeCards(what, 1, [&](int) {
            return printCommand(
                QStringList{QStringLiteral("--sheet"), QDir(out).filePath("sheet.pdf")} + deck, &messages);
        });
        f.cards = int(deck.size());
        return f;
    };
    const QString program = QStringLiteral(KVR_PROGRAM_PATH);
    auto process = [&](const QStringList& deck) {
        return [&deck, &out, program](int i) {
            return QProcess::execute(program, {QStringLiteral("--export"), deck[i],
                                               QDir(out).filePath(QStringLiteral("process%1.bmp").arg(i))}) ==
                   0;
        };
    };

    QList<Figure> backFigures = {
        timeCards("bitmaps, in this process", cards, bitmap(backs, "back")),
        sheet(backs, "one sheet, in this process"),
        timeCards("one program process per card, bitmap", processes, process(backs)),
    };
    const QString convert = kvrbench::convertProgram();
    if (convert.isEmpty()) {
        backFigures << Figure{"one convert process per card, bitmap"};
    } else {
        const QString frame = QDir(folder).filePath(QStringLiteral("frame130.png"));
        kvr::resources::bitmap(130).save(frame);
        backFigures << timeCards("one convert process per card, bitmap", processes, [&](int i) {
            return QProcess::execute(convert,
                                     kvrbench::convertArguments(
                                         texture, frame, QStringLiteral("CARD %1").arg(i),
                                         QDir(out).filePath(QStringLiteral("convert%1.bmp").arg(i)))) == 0;
        });
    }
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
    Figure oneCore;
    {
        const OneCore pinned;
        oneCore = sheet(mixed, "one sheet, in this process, on one core");
    }
    Figure merged = timeCards("a table merged onto a sheet, in process", 1, [&](int) {
        return printCommand({QStringLiteral("--merge"), templ, data, QStringLiteral("--sheet"),
                             QDir(out).filePath(QStringLiteral("merged.pdf"))},
                            &messages);
    });
    merged.cards = cards;
    Figure all = timeCards("one process for all, --export-all bitmap", 1, [&](int) {
        return QProcess::execute(program, QStringList{QStringLiteral("--export-all"), QDir(out).filePath("all"),
                                                      QStringLiteral("--format"), QStringLiteral("bmp")} +
                                              mixed) == 0;
    });
    all.cards = cards;
    const QList<Figure> mixedFigures = {
        timeCards("bitmaps, in this process", cards, bitmap(mixed, "mixed")),
        sheet(mixed, "one sheet, in this process"),
        oneCore,
        merged,
        all,
        timeCards("one program process per card, bitmap", processes, process(mixed)),
    };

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

    const QList<SheetRun> sheets = {
        sheetProcess(program, QDir(out).filePath("small.pdf"), sharing.mid(0, smallSheet)),
        sheetProcess(program, QDir(out).filePath("double.pdf"), sharing.mid(0, 2 * smallSheet)),
        sheetProcess(program, QDir(out).filePath("large.pdf"), sharing),
    };

    std::printf("Cards drawn without a window (%d cards; the processes on the first %d)\n", cards, processes);
    printFigures("Small card backs with a tiled texture", backFigures);
    printFigures("The seven kinds in turn, each with a picture", mixedFigures);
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
    if (!pngExport.isNull())
        printPngLevels(pngExport, quick ? 1 : 5);
    if (!messages.isEmpty())
        std::printf("\nMessages of the print commands:\n%s", qPrintable(messages));
    // The program's own figures are only worth something when it drew every card.
    int failures = 0;
    for (const Figure& f : backFigures + mixedFigures)
        if (!QByteArray(f.what).contains("convert"))
            failures += f.failures;
    for (const SheetRun& r : sheets)
        failures += r.ok ? 0 : 1;
    return failures > 0 ? 1 : 0;
}
