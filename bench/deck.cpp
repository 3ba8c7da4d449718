// What the deck window costs while it draws a large deck: 1,000 cards (the kinds in turn) added at once,
// their thumbnails drawn on worker threads while the window's event loop runs. Measured inside the program
// (offscreen): the time adding the cards takes on the window's thread, the time until every thumbnail is
// shown, and the gaps between the turns of the event loop meanwhile (a 0 ms timer: the longest gap is the
// longest the window could not answer), beside the same gaps with no deck being drawn; and one redraw of the
// page preview once every card is drawn.
// Then a deck file of 1,000 cards (the seven kinds in turn) opened in the deck window, each opening in a
// process of its own (this program again, with --window), beside --export-all exporting the same cards as
// PNGs at the thumbnails' size (48 dpi: half the card's pixels), each in a program process; the two run in
// turn, which goes first alternating. For each: the time, the processor time of the whole process (all its
// threads), and its peak memory (through peakmemory, so that the figure is the process's own). Run it under
// `taskset -c ...`: the processes it starts keep those processors.
// Checks nothing; prints tables.
//   bench_deck [--quick]
//   bench_deck --window DECK.kvrdeck   (one opening: prints its figures)
#include "benchdata.h"

#include "core/cardfile/deckfile.h"
#include "core/platform/drawing/fonts.h"
#include "deck/frmdeck.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

struct Gaps {
    double longest = 0; // ms
    double median = 0;  // ms
    int turns = 0;
};

// The gaps between the turns of the event loop until `done` holds (or `forMs` have passed when it is
// empty).
Gaps measureGaps(const std::function<bool()>& done, int forMs) {
    QList<double> gaps;
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    QTimer tick;
    tick.setInterval(0);
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        gaps.append((now - last) / 1e6);
        last = now;
    });
    tick.start();
    while (done ? !done() : clock.elapsed() < forMs)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    Gaps g;
    g.turns = int(gaps.size());
    if (!gaps.isEmpty()) {
        std::sort(gaps.begin(), gaps.end());
        g.longest = gaps.last();
        g.median = gaps[gaps.size() / 2];
    }
    return g;
}

// One opening of a deck file in the deck window, in this process: until the window answers (its event
// loop's first turn once the deck file is read and the window shown), and until every thumbnail is shown.
int openInWindow(const QString& deckFile) {
    QElapsedTimer clock;
    clock.start();
    kvr::frmDeck deck;
    deck.show();
    if (!deck.openDeck(deckFile))
        return 1;
    double answeredMs = -1;
    QTimer::singleShot(0, [&] { answeredMs = clock.nsecsElapsed() / 1e6; });
    const Gaps drawing = measureGaps([&] { return deck.allDrawn() && answeredMs >= 0; }, 0);
    const double drawnS = clock.nsecsElapsed() / 1e9;
    std::printf("%.1f %.3f %.1f %d\n", answeredMs, drawnS, drawing.longest, int(deck.state().cards.size()));
    return 0;
}

// A process started through peakmemory: its time, processor time and peak memory, and what it printed.
struct Run {
    double seconds = -1;
    double cpuSeconds = 0;
    long peakKb = 0;
    QByteArray output;
};
Run runProcess(const QString& program, const QStringList& arguments, const QString& scratch) {
    Run run;
    const QString peakFile = QDir(scratch).filePath(QStringLiteral("peak"));
    const QString outFile = QDir(scratch).filePath(QStringLiteral("out"));
    QList<QByteArray> args = {KVR_PEAKMEMORY_PATH, QFile::encodeName(peakFile), QFile::encodeName(program)};
    for (const QString& a : arguments)
        args.append(QFile::encodeName(a));
    QList<char*> argv;
    for (QByteArray& a : args)
        argv.append(a.data());
    argv.append(nullptr);
    const QByteArray outPath = QFile::encodeName(outFile);
    std::fflush(stdout); // what this program has printed is not printed again by the child
    QElapsedTimer t;
    t.start();
    const pid_t pid = ::fork();
    if (pid == 0) {
        if (FILE* out = std::freopen(outPath.constData(), "w", stdout); !out)
            ::_exit(127);
        ::execv(argv[0], argv.data());
        ::_exit(127);
    }
    int status = 0;
    rusage usage{}; // peakmemory's, with the process it waited for
    if (pid < 0 || ::wait4(pid, &status, 0, &usage) != pid || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return run;
    run.seconds = t.nsecsElapsed() / 1e9;
    auto seconds = [](const timeval& tv) { return double(tv.tv_sec) + double(tv.tv_usec) / 1e6; };
    run.cpuSeconds = seconds(usage.ru_utime) + seconds(usage.ru_stime);
    QFile peak(peakFile);
    if (peak.open(QIODevice::ReadOnly))
        run.peakKb = peak.readAll().trimmed().toLong();
    QFile out(outFile);
    if (out.open(QIODevice::ReadOnly))
        run.output = out.readAll();
    return run;
}

double median(QList<double> v) {
    if (v.isEmpty())
        return -1;
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

// The deck file of 1,000 cards opened in the window beside --export-all of its cards at thumbnail size.
void windowBesideExport(const QString& folder, const QStringList& files, int rounds) {
    kvr::deckfile::Deck d;
    for (const QString& f : files)
        d.cards.append({f, 1, false});
    const QString deckFile = QDir(folder).filePath(QStringLiteral("bench.kvrdeck"));
    if (!kvr::deckfile::writeDeck(d, deckFile)) {
        std::printf("\nThe deck file could not be written.\n");
        return;
    }
    QList<double> answered, drawn, longest, windowCpu, windowWall, exportCpu, exportWall;
    long windowPeak = 0, exportPeak = 0;
    const QString self = QCoreApplication::applicationFilePath();
    for (int round = 0; round < rounds; ++round) {
        for (int turn = 0; turn < 2; ++turn) {
            const bool window = (round + turn) % 2 == 0; // which goes first alternates
            const QString exports = QDir(folder).filePath(QStringLiteral("exports-%1").arg(round));
            const Run r =
                window ? runProcess(self, {QStringLiteral("--window"), deckFile}, folder)
                       : runProcess(QStringLiteral(KVR_PROGRAM_PATH),
                                    {QStringLiteral("--export-all"), exports, QStringLiteral("--format"),
                                     QStringLiteral("png"), QStringLiteral("--dpi"), QStringLiteral("48"), deckFile},
                                    folder);
            QDir(exports).removeRecursively();
            if (r.seconds < 0) {
                std::printf("\nA %s process failed.\n", window ? "window" : "--export-all");
                return;
            }
            if (window) {
                const QList<QByteArray> f = r.output.trimmed().split(' ');
                answered.append(f.value(0).toDouble());
                drawn.append(f.value(1).toDouble());
                longest.append(f.value(2).toDouble());
                windowCpu.append(r.cpuSeconds);
                windowWall.append(r.seconds);
                windowPeak = std::max(windowPeak, r.peakKb);
            } else {
                exportCpu.append(r.cpuSeconds);
                exportWall.append(r.seconds);
                exportPeak = std::max(exportPeak, r.peakKb);
            }
        }
    }
    std::printf("\nA deck file of %d cards opened in the deck window (one process each), beside --export-all of "
                "its cards as PNGs at 48 dpi (the thumbnails' size); %d rounds, in turn, medians:\n\n",
                int(files.size()), rounds);
    std::printf("| what | figure |\n| --- | --- |\n");
    std::printf("| window answers, from opening the deck file | %.1f ms |\n", median(answered));
    std::printf("| longest gap of its event loop while drawing | %.1f ms |\n", median(longest));
    std::printf("| every thumbnail shown, from opening the deck file | %.2f s |\n", median(drawn));
    std::printf("| window process: time / processor time | %.2f s / %.2f s |\n", median(windowWall),
                median(windowCpu));
    std::printf("| --export-all process: time / processor time | %.2f s / %.2f s |\n", median(exportWall),
                median(exportCpu));
    std::printf("| processor time, window / --export-all | %.2f |\n", median(windowCpu) / median(exportCpu));
    std::printf("| peak memory, window / --export-all | %.0f MB / %.0f MB |\n", windowPeak / 1024.0,
                exportPeak / 1024.0);
}

} // namespace

int main(int argc, char** argv) {
    kvrbench::useOffscreenScreen();
    QApplication app(argc, argv);
    kvr::installFontSubstitutions();
    if (app.arguments().value(1) == QLatin1String("--window"))
        return openInWindow(app.arguments().value(2));
    const bool quick = app.arguments().contains(QStringLiteral("--quick"));
    const int cards = quick ? 200 : 1000;
    QTemporaryDir folder;
    QStringList kinds;
    for (const kvrbench::BenchKind& k : kvrbench::benchKinds())
        kinds.append(kvrbench::writeCardFile(folder.path(), QString::fromLatin1(k.id), k.kind,
                                             {{QString::fromLatin1(k.textKey), QStringLiteral("A DECK CARD")}}));
    QStringList files;
    for (int i = 0; i < cards; ++i)
        files.append(kinds[i % kinds.size()]);

    kvr::frmDeck deck;
    deck.show();
    const Gaps idle = measureGaps({}, 300);
    QElapsedTimer clock;
    clock.start();
    deck.addFiles(files);
    const double addMs = clock.nsecsElapsed() / 1e6;
    const Gaps drawing = measureGaps([&] { return deck.allDrawn(); }, 0);
    const double drawnS = clock.nsecsElapsed() / 1e9;
    clock.restart();
    deck.updatePreview();
    const double previewMs = clock.nsecsElapsed() / 1e6;

    std::printf("| what | figure |\n| --- | --- |\n");
    std::printf("| cards added at once | %d |\n", cards);
    std::printf("| adding them, on the window's thread | %.1f ms |\n", addMs);
    std::printf("| until every thumbnail is shown | %.2f s |\n", drawnS);
    std::printf("| one redraw of the page preview, every card drawn | %.1f ms |\n", previewMs);
    std::printf("| turns of the event loop meanwhile | %d |\n", drawing.turns);
    std::printf("| longest gap between turns, drawing / idle | %.1f ms / %.1f ms |\n", drawing.longest,
                idle.longest);
    std::printf("| median gap between turns, drawing / idle | %.2f ms / %.2f ms |\n", drawing.median, idle.median);
    // A card file each, so that --export-all names every export after its own card.
    const QString own = QDir(folder.path()).filePath(QStringLiteral("deck"));
    QDir().mkpath(own);
    QStringList distinct;
    for (int i = 0; i < cards; ++i) {
        const kvrbench::BenchKind& k = kvrbench::benchKinds()[i % kvrbench::benchKinds().size()];
        distinct.append(kvrbench::writeCardFile(own, QStringLiteral("%1-%2").arg(QString::fromLatin1(k.id)).arg(i),
                                                k.kind,
                                                {{QString::fromLatin1(k.textKey), QStringLiteral("A DECK CARD")}}));
    }
    windowBesideExport(folder.path(), distinct, quick ? 1 : 3);
    return 0;
}
