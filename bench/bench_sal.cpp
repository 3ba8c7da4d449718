// How long the special ability library takes to open on a large library: 2,000 characters with 12
// abilities each. Prints the times; it checks nothing and is not one of the tests.
//   bench_sal [repeats]
#include "core/platform/ini/profile.h"
#include "core/rules/abilitylibrary.h"
#include "editors/character/frmsal.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int Characters = 2000;
constexpr int Abilities = 12;

QByteArray name(int n) {
    return "CHARACTER " + QByteArray::number(n).rightJustified(4, '0');
}

// A library of the size asked for, with ability texts of the length of a card's rules.
QByteArray library() {
    QByteArray out = "[CHARACTER LIST]\r\n";
    for (int n = 1; n <= Characters; ++n)
        out += "C" + QByteArray::number(n) + "=" + name(n) + "\r\n";
    for (int n = 1; n <= Characters; ++n) {
        out += "[" + name(n) + "]\r\n";
        for (int a = 1; a <= Abilities; ++a) {
            out += "SA" + QByteArray::number(a) + "=Ability " + QByteArray::number(a) + " of " + name(n) +
                   ": once per turn, when you end your move in the TAVERN, you may roll one die; on a 5 or 6 "
                   "gain 1 gold, and on a 1 lose 1 craft until the start of your next turn.\r\n";
        }
    }
    return out;
}

// The fastest and the middle of `repeats` runs, in milliseconds.
void report(const char* what, int repeats, const std::function<void()>& run, double per = 1) {
    QList<double> times;
    for (int i = 0; i < repeats; ++i) {
        QElapsedTimer t;
        t.start();
        run();
        times << double(t.nsecsElapsed()) / 1e6 / per;
    }
    std::sort(times.begin(), times.end());
    std::printf("%-58s fastest %9.3f ms   median %9.3f ms\n", what, times.first(), times[times.size() / 2]);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int repeats = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 5;

    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("Abilities.dat"));
    const QByteArray bytes = library();
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        return 1;
    file.close();
    std::printf("library: %d characters with %d abilities each, %.1f MB\n", Characters, Abilities,
                double(bytes.size()) / (1024 * 1024));

    report("read and index the file", repeats, [&] { kvr::AbilityLibrary library(path); });
    const kvr::AbilityLibrary library(path);
    report("list the characters (C1 ... C2001)", repeats, [&] { library.characters(); });
    report("list the abilities of one character (SA1 ... SA13)", repeats,
           [&] { library.abilityNumbers(QString::fromLatin1(name(Characters / 2))); });

    report("open the window (read, list, choose the first)", repeats, [&] {
        auto* w = new kvr::frmSAL(path);
        w->show();
        QCoreApplication::processEvents();
        delete w;
    });

    auto* w = new kvr::frmSAL(path);
    w->show();
    auto* characters = w->findChild<QComboBox*>(QStringLiteral("cboCharacter"));
    report(
        "choose a character in the window (each of 2,000, average)", repeats,
        [&] {
            for (int i = 0; i < characters->count(); ++i) {
                characters->setCurrentIndex(i);
                emit characters->activated(i);
            }
        },
        characters->count());
    delete w;

    // For comparison: reading every key from the file, one whole reading per key.
    const QString last = QStringLiteral("C%1").arg(Characters);
    QElapsedTimer t;
    t.start();
    kvr::profile::readString(path, QStringLiteral("CHARACTER LIST"), last, QString(), 255);
    const double perKey = double(t.nsecsElapsed()) / 1e6;
    const int keys =
        (Characters + 1) + (Abilities + 2); // the list, then the first character's abilities and text
    std::printf("%-58s %9.3f ms\n", "one key read from the file on its own", perKey);
    std::printf("%-58s %9.0f ms\n", "opening with one reading of the file per key (estimated)",
                perKey * keys);
    return 0;
}
