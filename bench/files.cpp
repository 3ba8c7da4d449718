// What writing files costs in a full folder: 100 card files written one by one through the program's writer
// (as --export-all and a merge write them) into an empty folder and into a folder of 50,000 other files, and
// 10,000 new card files written into one folder, timed by the thousand as the folder fills (as a merge of
// 10,000 rows fills its output folder). Prints the times; it checks nothing and is not one of the tests.
//   bench_files [--quick]
//     --quick: 5,000 other files and 2,000 new ones, as CI runs it.
#include "core/platform/files/atomicfile.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <cstring>

namespace {

// A card file's size of bytes.
const QByteArray Card = QByteArray("[CARDPROPERTIES]\r\nCARDTYPE=ADVENTURE\r\n") + QByteArray(2000, 'x') + "\r\n";

// Milliseconds taken to write `count` new card files into `folder`, numbered from `first`.
double writeCards(const QString& folder, int first, int count) {
    QElapsedTimer t;
    t.start();
    for (int i = first; i < first + count; ++i) {
        QString error;
        if (!kvr::atomicfile::replace(folder + QStringLiteral("/card-%1.kvr").arg(i), Card, &error)) {
            std::fprintf(stderr, "bench_files: %s\n", qPrintable(error));
            std::exit(1);
        }
    }
    return double(t.nsecsElapsed()) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    const int others = quick ? 5000 : 50000;
    const int growing = quick ? 2000 : 10000;
    constexpr int Written = 100;
    QTemporaryDir dir;

    const QString empty = dir.filePath(QStringLiteral("empty"));
    const QString full = dir.filePath(QStringLiteral("full"));
    const QString filling = dir.filePath(QStringLiteral("filling"));
    for (const QString& folder : {empty, full, filling})
        QDir().mkpath(folder);
    for (int i = 0; i < others; ++i) {
        QFile f(full + QStringLiteral("/other-%1.png").arg(i));
        if (!f.open(QIODevice::WriteOnly))
            return 1;
    }

    const double intoEmpty = writeCards(empty, 0, Written);
    const double intoFull = writeCards(full, 0, Written);
    std::printf("%d card files into an empty folder        %9.2f ms  (%.3f ms a file)\n", Written, intoEmpty,
                intoEmpty / Written);
    std::printf("%d card files into a folder of %6d files %9.2f ms  (%.3f ms a file)\n", Written, others,
                intoFull, intoFull / Written);
    std::printf("  full against empty: %.2fx\n", intoFull / intoEmpty);

    double first = 0, last = 0;
    for (int block = 0; block < growing / 1000; ++block) {
        const double ms = writeCards(filling, block * 1000, 1000);
        std::printf("card files %5d to %5d into one folder   %9.2f ms\n", block * 1000 + 1, block * 1000 + 1000,
                    ms);
        if (block == 0)
            first = ms;
        last = ms;
    }
    std::printf("  last thousand against the first: %.2fx\n", last / first);
    return 0;
}
