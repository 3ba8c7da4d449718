// What the deck window costs while it draws a large deck: 1,000 cards (the kinds in turn) added at once,
// their thumbnails drawn on worker threads while the window's event loop runs. Measured inside the program
// (offscreen): the time adding the cards takes on the window's thread, the time until every thumbnail is
// shown, and the gaps between the turns of the event loop meanwhile (a 0 ms timer: the longest gap is the
// longest the window could not answer), beside the same gaps with no deck being drawn; and one redraw of the
// page preview once every card is drawn.
// Checks nothing; prints a table.
//   bench_deck [--quick]
#include "benchdata.h"

#include "core/platform/fonts.h"
#include "deck/frmdeck.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>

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

} // namespace

int main(int argc, char** argv) {
    kvrbench::useOffscreenScreen();
    QApplication app(argc, argv);
    kvr::installFontSubstitutions();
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
    return 0;
}
