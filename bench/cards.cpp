// The program's own operations, per kind of card, measured inside the program (offscreen) with Google
// Benchmark: open a card file (the editor created, the file applied, the window painted), redraw after a
// text change, create the export (composed; the save dialog answered with a cancel); the open cost against
// the size of the card's picture (beside a plain QImageReader decode of the same file) and against the
// length of its text; and one whole card (open, create, write the bitmap) beside the same composition done
// by one ImageMagick `convert` process, when convert is installed. Google Benchmark prints every figure;
// a summary table of medians and ratios follows. Checks nothing.
//   bench_cards [--quick] [Google Benchmark flags, such as --benchmark_repetitions=N]
#include "benchdata.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "core/platform/drawing/fonts.h"
#include "core/platform/pictures/resources.h"
#include "controls/dialogs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImageReader>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace {

using kvrbench::BenchKind;

// Dialogs answered without a window: the save dialog gives `savePath` (empty: cancelled), every message is
// counted and answered with OK.
class BenchDialogs : public kvr::DialogProvider {
public:
    QString savePath;
    int messages = 0;
    QString lastMessage;
    QString openFile(QWidget*, const QString&, const QString&, const QString&) override { return {}; }
    QString saveFile(QWidget*, const QString&, const QString&, const QString&, const QString&) override {
        return savePath;
    }
    kvr::Colour chooseColour(QWidget*) override { return -1; }
    QString chooseFontFace(QWidget*) override { return {}; }
    kvr::MsgResult message(QWidget*, const QString& text, const QString&, kvr::MsgButtons buttons,
                           kvr::MsgIcon) override {
        ++messages;
        lastMessage = text;
        return buttons == kvr::MsgButtons::YesNo ? kvr::MsgResult::Yes : kvr::MsgResult::Ok;
    }
};

BenchDialogs g_dialogs;
QString g_folder;

void settle() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Opens a card file as the menu's open entry does and lets the window paint; the editor, or nullptr.
QWidget* open(const BenchKind& k, const QString& path) {
    kvr::OpenCardFile(path);
    QCoreApplication::processEvents();
    return kvr::windows().existing(k.kind);
}

void close(const BenchKind& k) {
    if (QWidget* w = kvr::windows().existing(k.kind))
        w->close();
    kvr::hideMenu();
    settle();
}

// Opens the file once to see that it opens without a message; the reason why not, or empty.
std::string trial(const BenchKind& k, const QString& path) {
    const int before = g_dialogs.messages;
    QWidget* w = open(k, path);
    close(k);
    if (!w)
        return "opened nothing";
    if (g_dialogs.messages != before)
        return "shown: " + g_dialogs.lastMessage.toStdString();
    return {};
}

void runOpen(benchmark::State& state, const BenchKind& k, const QString& path) {
    if (const std::string why = trial(k, path); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    for (auto _ : state) {
        open(k, path);
        state.PauseTiming();
        close(k);
        state.ResumeTiming();
    }
}

void typeText(QWidget* box, const QString& text) {
    if (auto* line = qobject_cast<QLineEdit*>(box))
        line->setText(text);
    else if (auto* lines = qobject_cast<QPlainTextEdit*>(box))
        lines->setPlainText(text);
}

void runRedraw(benchmark::State& state, const BenchKind& k, const QString& path) {
    QWidget* w = open(k, path);
    QWidget* box = w ? w->findChild<QWidget*>(QLatin1String(k.textBox)) : nullptr;
    if (!box) {
        state.SkipWithError("no text box to type into");
        close(k);
        return;
    }
    int i = 0;
    for (auto _ : state) {
        typeText(box, (++i % 2) ? QStringLiteral("A CARD") : QStringLiteral("ANOTHER CARD"));
        QCoreApplication::processEvents(); // the repaint
    }
    close(k);
}

// "[CREATE]": the export composed, the save dialog cancelled (or answered with `bitmap`).
void runCreate(benchmark::State& state, const BenchKind& k, const QString& path) {
    QWidget* w = open(k, path);
    auto* create = w ? w->findChild<QPushButton*>(QStringLiteral("cmdCreate")) : nullptr;
    if (!create) {
        state.SkipWithError("no [CREATE] button");
        close(k);
        return;
    }
    for (auto _ : state)
        create->click();
    close(k);
}

// A whole card: opened, created and written as a bitmap, the editor closed again.
void runWholeCard(benchmark::State& state, const BenchKind& k, const QString& path) {
    if (const std::string why = trial(k, path); !why.empty()) {
        state.SkipWithError(why.c_str());
        return;
    }
    g_dialogs.savePath = g_folder + QStringLiteral("/card.bmp");
    for (auto _ : state) {
        QWidget* w = open(k, path);
        w->findChild<QPushButton*>(QStringLiteral("cmdCreate"))->click();
        close(k);
    }
    g_dialogs.savePath.clear();
}

// A plain decode of the picture file, as large as it is (no allocation limit).
void runDecode(benchmark::State& state, const QString& path) {
    const int limit = QImageReader::allocationLimit();
    QImageReader::setAllocationLimit(0);
    for (auto _ : state) {
        QImageReader reader(path);
        QImage image = reader.read();
        if (image.isNull()) {
            state.SkipWithError(reader.errorString().toUtf8().constData());
            break;
        }
        benchmark::DoNotOptimize(image.constBits());
    }
    QImageReader::setAllocationLimit(limit);
}

void runConvert(benchmark::State& state, const QStringList& arguments) {
    const QString program = kvrbench::convertProgram();
    for (auto _ : state) {
        if (QProcess::execute(program, arguments) != 0) {
            state.SkipWithError("convert failed");
            break;
        }
    }
}

// Collects the median (or, with one repetition, the only) real time of every benchmark, in milliseconds.
class Collector : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            const std::string& name = r.run_name.function_name;
            if (r.error_occurred) {
                errors[name] = r.error_message;
                continue;
            }
            const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
            const bool single = r.run_type == Run::RT_Iteration && !medians.count(name);
            if (median || single)
                medians[name] = r.GetAdjustedRealTime();
        }
    }
    // The figure of a benchmark, or a negative number when it has none.
    double ms(const std::string& name) const {
        const auto it = medians.find(name);
        return it == medians.end() ? -1 : it->second;
    }
    std::map<std::string, double> medians;
    std::map<std::string, std::string> errors;
};

std::string cell(double ms, int width = 10) {
    char text[64];
    if (ms < 0)
        std::snprintf(text, sizeof text, "%*s", width, "-");
    else
        std::snprintf(text, sizeof text, "%*.3f", width, ms);
    return text;
}

std::string ratioCell(double a, double b, int width = 7) {
    char text[64];
    if (a < 0 || b <= 0)
        std::snprintf(text, sizeof text, "%*s", width, "-");
    else
        std::snprintf(text, sizeof text, "%*.2f", width, a / b);
    return text;
}

// The offscreen platform's note on every window brought to the front says nothing here.
void quietMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
    if (message.contains(QLatin1String("does not support raise()")))
        return;
    std::fprintf(stderr, "%s%s\n", type == QtWarningMsg ? "warning: " : "", qPrintable(message));
}

template <typename Run> void add(const std::string& name, Run run) {
    benchmark::RegisterBenchmark(name.c_str(), run)->Unit(benchmark::kMillisecond)->UseRealTime();
}

} // namespace

int main(int argc, char** argv) {
    kvrbench::useOffscreenScreen();
    bool quick = false;
    std::vector<char*> args{argv[0]};
    std::string minTime = "--benchmark_min_time=0.2", repetitions = "--benchmark_repetitions=5",
                aggregates = "--benchmark_report_aggregates_only=true";
    // The repetitions of all benchmarks run in a shuffled order, so that a plain decode and the openings
    // it is compared with meet the same state of the machine.
    std::string interleaving = "--benchmark_enable_random_interleaving=true";
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") == 0)
            quick = true;
    if (quick) {
        minTime = "--benchmark_min_time=0.001";
        repetitions = "--benchmark_repetitions=1";
    }
    args.push_back(minTime.data());
    args.push_back(repetitions.data());
    args.push_back(aggregates.data());
    args.push_back(interleaving.data());
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--quick") != 0)
            args.push_back(argv[i]);
    int count = int(args.size());
    benchmark::Initialize(&count, args.data());

    qInstallMessageHandler(quietMessages);
    QApplication app(argc, argv);
    QApplication::setQuitOnLastWindowClosed(false);
    kvr::installFontSubstitutions();
    kvr::setDialogs(&g_dialogs);
    QTemporaryDir dir;
    g_folder = dir.path();
    kvr::menu(); // created hidden, as when the program is started with a card file

    const QList<QSize> pictureSizes =
        quick ? QList<QSize>{{100, 100}, {1000, 1000}}
              : QList<QSize>{{100, 100},   {400, 400},   {1000, 1000}, {2000, 2000},
                             {4000, 3000}, {6000, 6000}, {8000, 6000}, {8192, 8192}};
    const QList<int> textLengths = {10, 100, 1000, 10000};
    const QString photo = kvrbench::writePhoto(g_folder, QSize(400, 300));
    for (const QSize size : pictureSizes) {
        const QString picture = kvrbench::writePhoto(g_folder, size);
        add(("decode/" + kvrbench::sizeName(size)).toStdString(),
            [picture](benchmark::State& s) { runDecode(s, picture); });
    }

    QList<const BenchKind*> built;
    for (const BenchKind& k : kvrbench::benchKinds()) {
        if (!kvr::windows().has(k.kind))
            continue;
        built << &k;
        const std::string id = k.id;
        const QString card =
            kvrbench::writeCardFile(g_folder, QStringLiteral("%1.kvr").arg(k.id), k.kind,
                                    {{k.textKey, QStringLiteral("A CARD")}, {k.pictureKey, photo}});
        add("open/" + id, [&k, card](benchmark::State& s) { runOpen(s, k, card); });
        add("redraw/" + id, [&k, card](benchmark::State& s) { runRedraw(s, k, card); });
        add("create/" + id, [&k, card](benchmark::State& s) { runCreate(s, k, card); });
        const QString bare =
            kvrbench::writeCardFile(g_folder, QStringLiteral("%1-none.kvr").arg(k.id), k.kind, {});
        add("open picture/" + id + "/none", [&k, bare](benchmark::State& s) { runOpen(s, k, bare); });
        for (const QSize size : pictureSizes) {
            const QString file = kvrbench::writeCardFile(
                g_folder, QStringLiteral("%1-%2.kvr").arg(k.id, kvrbench::sizeName(size)), k.kind,
                {{k.pictureKey, kvrbench::writePhoto(g_folder, size)}});
            add("open picture/" + id + "/" + kvrbench::sizeName(size).toStdString(),
                [&k, file](benchmark::State& s) { runOpen(s, k, file); });
        }
        for (const int length : textLengths) {
            const QString file =
                kvrbench::writeCardFile(g_folder, QStringLiteral("%1-text%2.kvr").arg(k.id).arg(length),
                                        k.kind, {{k.longKey, kvrbench::wordText(length)}});
            add("open text/" + id + "/" + std::to_string(length),
                [&k, file](benchmark::State& s) { runOpen(s, k, file); });
        }
    }

    // One whole card: a small card back with a tiled texture.
    const BenchKind* back = nullptr;
    for (const BenchKind* k : built)
        if (k->kind == kvr::CardKind::SmallCardBack)
            back = k;
    const QString texture = kvrbench::writePhoto(g_folder, QSize(64, 48));
    if (back) {
        const QString card =
            kvrbench::writeCardFile(g_folder, QStringLiteral("whole.kvr"), back->kind,
                                    {{QStringLiteral("CARDTITLE"), QStringLiteral("CARDBACK")},
                                     {QStringLiteral("CARDPICTURE"), texture}});
        add("whole card/program", [back, card](benchmark::State& s) { runWholeCard(s, *back, card); });
        if (!kvrbench::convertProgram().isEmpty()) {
            const QString frame = g_folder + QStringLiteral("/frame130.png");
            kvr::resources::bitmap(130).save(frame);
            const QStringList arguments = kvrbench::convertArguments(
                texture, frame, QStringLiteral("CARDBACK"), g_folder + QStringLiteral("/convert.bmp"));
            add("whole card/convert", [arguments](benchmark::State& s) { runConvert(s, arguments); });
        }
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    benchmark::Shutdown();

    // The summary: medians in milliseconds, and the ratios measured in this run.
    std::printf("\nPer operation, median ms\n| %-16s | %10s | %10s | %10s |\n", "kind", "open", "redraw",
                "create");
    std::printf("|------------------|------------|------------|------------|\n");
    for (const BenchKind* k : built) {
        const std::string id = k->id;
        std::printf("| %-16s | %s | %s | %s |\n", k->name, cell(collector.ms("open/" + id)).c_str(),
                    cell(collector.ms("redraw/" + id)).c_str(), cell(collector.ms("create/" + id)).c_str());
    }
    std::printf(
        "\nOpen against picture size, median ms; x decode: what the picture adds to the open (the open less "
        "that "
        "of the same card without a picture) as a ratio to a plain QImageReader decode of the same file\n");
    std::printf("| %-10s | %10s |", "picture", "decode");
    for (const BenchKind* k : built)
        std::printf(" %16.16s | x decode |", k->name);
    std::printf("\n|------------|------------|");
    for (int i = 0; i < built.size(); ++i)
        std::printf("------------------|----------|");
    std::printf("\n");
    std::printf("| %-10s | %10s |", "none", "");
    for (const BenchKind* k : built)
        std::printf(" %s | %8s |",
                    cell(collector.ms("open picture/" + std::string(k->id) + "/none"), 16).c_str(), "");
    std::printf("\n");
    for (const QSize size : pictureSizes) {
        const std::string s = kvrbench::sizeName(size).toStdString();
        const double decode = collector.ms("decode/" + s);
        std::printf("| %-10s | %s |", s.c_str(), cell(decode).c_str());
        for (const BenchKind* k : built) {
            const std::string name = "open picture/" + std::string(k->id) + "/" + s;
            const double open = collector.ms(name);
            if (open < 0 && collector.errors.count(name))
                std::printf(" %16s | %8s |", "refused", "-");
            else
                std::printf(
                    " %s | %s |", cell(open, 16).c_str(),
                    ratioCell(open - collector.ms("open picture/" + std::string(k->id) + "/none"), decode, 8)
                        .c_str());
        }
        std::printf("\n");
    }
    std::printf("\nOpen against text length, median ms\n| %-10s |", "characters");
    for (const BenchKind* k : built)
        std::printf(" %16.16s |", k->name);
    std::printf("\n|------------|");
    for (int i = 0; i < built.size(); ++i)
        std::printf("------------------|");
    std::printf("\n");
    for (const int length : textLengths) {
        std::printf("| %10d |", length);
        for (const BenchKind* k : built)
            std::printf(
                " %s |",
                cell(collector.ms("open text/" + std::string(k->id) + "/" + std::to_string(length)), 16)
                    .c_str());
        std::printf("\n");
    }
    const double program = collector.ms("whole card/program");
    const double convert = collector.ms("whole card/convert");
    std::printf("\nOne whole small card back (texture, frame, title; turned upright; written as a bitmap), "
                "median ms\n");
    std::printf("| %-34s | %10s |\n|------------------------------------|------------|\n", "by", "ms");
    std::printf("| %-34s | %s |\n", "the program (open, create, write)", cell(program).c_str());
    if (convert >= 0)
        std::printf("| %-34s | %s |\n| %-34s | %s |\n", "one ImageMagick convert process",
                    cell(convert).c_str(), "convert / program", ratioCell(convert, program, 10).c_str());
    else
        std::printf("| %-34s | %s |\n", "one ImageMagick convert process", kvrbench::ConvertMissing);
    return 0;
}
