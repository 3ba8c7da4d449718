// The memory and time that large pictures cost the program, each case a program process of its own (offscreen):
// - a card drawn without a window (`--export CARD OUT`, `--sheet`): the peak resident size of the process
//   (its maximum resident set, from the kernel when it ends) and its time;
// - the same card opened in its editor: the peak resident size (VmHWM) once the process has gone quiet;
// - the card drawn under a bound on the address space as `ulimit -v 1000000` sets it: how it ends, and when.
// The cards and pictures are made here: a PNG of 107 bytes whose text chunk claims 2 GB, and PNGs of
// 8192x8192 pixels, transparent but for a patch of detail (about 60 kB each), as the picture of a playing
// piece and as the frame picture, front and back of an adventure card; the same with bitmaps (8 bits a pixel,
// plain and run-length encoded) and GIFs of 8192x8192 pixels, white but for a blue square of 64 pixels at
// their top-left; a JPEG of 8192x8192 pixels (squares of colour) stretched in the frame of a character card,
// an adventure card and a playing piece. Prints medians; checks nothing. Built with the address sanitizer, whose checks make a
// card with three such GIFs take some 80 s to draw (and the run 6 minutes), --quick (which only keeps the
// benchmark working there) takes GIFs of 2048x2048 instead: the same steps, a sixteenth of the pixels.
//   bench_pictures [--quick] [--repeats N]
#include "benchdata.h"

#include "core/platform/pictures/gifcodes.h"
#include "core/platform/system/sanitizer.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QImageWriter>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;
constexpr long AddressSpaceKb = 1000000; // as `ulimit -v 1000000`

double median(std::vector<double> v) {
    if (v.empty())
        return -1;
    std::sort(v.begin(), v.end());
    const size_t n = v.size();
    return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

struct Ended {
    bool ended = false; // false: killed when the time was up
    int status = -1;    // the exit status
    double seconds = 0;
    double peakMb = 0;
    std::string firstMessage; // the first line it wrote to standard error
};

// Runs the program with `args` (offscreen), its standard error kept in `log`; with `addressSpaceKb`, under
// that bound. Killed after `seconds`.
Ended runProgram(const std::vector<std::string>& args, const QString& log, long addressSpaceKb, int seconds) {
    Ended e;
    const auto t0 = Clock::now();
    const QByteArray peakFile = QFile::encodeName(log + QStringLiteral(".peak"));
    QFile::remove(QFile::decodeName(peakFile));
    const pid_t pid = fork();
    if (pid == 0) {
        setpgid(0, 0); // killed with the program it runs
        if (addressSpaceKb > 0) {
            const rlim_t bound = rlim_t(addressSpaceKb) * 1024;
            const rlimit limit{bound, bound};
            setrlimit(RLIMIT_AS, &limit);
        }
        const int err = ::open(QFile::encodeName(log).constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(err, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        // Run through peakmemory, so that the peak is the program's own.
        std::vector<char*> argv = {const_cast<char*>(KVR_PEAKMEMORY_PATH), const_cast<char*>(peakFile.constData())};
        for (const std::string& a : args)
            argv.push_back(const_cast<char*>(a.c_str()));
        argv.push_back(nullptr);
        execve(argv[0], argv.data(), environ);
        _exit(127);
    }
    int status = 0;
    rusage usage{};
    while (std::chrono::duration<double>(Clock::now() - t0).count() < seconds) {
        if (wait4(pid, &status, WNOHANG, &usage) == pid) {
            e.ended = true;
            break;
        }
        usleep(10 * 1000);
    }
    if (!e.ended) {
        kill(-pid, SIGKILL);
        wait4(pid, &status, 0, &usage);
    }
    e.seconds = std::chrono::duration<double>(Clock::now() - t0).count();
    e.status = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
    if (e.status > 128) // a signal ended the program peakmemory ran
        e.status = -(e.status - 128);
    QFile peak(QFile::decodeName(peakFile));
    e.peakMb = peak.open(QIODevice::ReadOnly) ? peak.readAll().trimmed().toLong() / 1024.0 : 0;
    peak.close();
    QFile::remove(peak.fileName());
    QFile messages(log);
    if (messages.open(QIODevice::ReadOnly))
        e.firstMessage = messages.readLine().trimmed().toStdString();
    return e;
}

// From /proc/PID: the CPU time it has used (clock ticks) and its peak resident size (MB).
long cpuTicks(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
    if (!f)
        return -1;
    char buffer[1024] = {};
    const size_t n = std::fread(buffer, 1, sizeof buffer - 1, f);
    std::fclose(f);
    const char* end = std::strrchr(buffer, ')'); // after the name, which may hold blanks
    if (!n || !end)
        return -1;
    long utime = 0, stime = 0;
    // state ppid pgrp session tty tpgid flags minflt cminflt majflt cmajflt utime stime
    if (std::sscanf(end + 2, "%*c %*d %*d %*d %*d %*d %*u %*u %*u %*u %*u %ld %ld", &utime, &stime) != 2)
        return -1;
    return utime + stime;
}
double peakMb(pid_t pid) {
    FILE* f = std::fopen(("/proc/" + std::to_string(pid) + "/status").c_str(), "r");
    if (!f)
        return -1;
    char line[256];
    long kb = -1;
    while (std::fgets(line, sizeof line, f))
        if (std::sscanf(line, "VmHWM: %ld kB", &kb) == 1)
            break;
    std::fclose(f);
    return kb / 1024.0;
}

// The program opened on a card file, as a user would open it in its editor: its peak resident size once it
// has used no CPU for 0.7 s (the editor open, its pictures loaded), and the time until then.
Ended openInEditor(const std::string& program, const std::string& card) {
    Ended e;
    const auto t0 = Clock::now();
    const pid_t pid = fork();
    if (pid == 0) {
        const int null = ::open("/dev/null", O_WRONLY);
        dup2(null, 1);
        dup2(null, 2);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        execl(program.c_str(), program.c_str(), card.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    long last = -1;
    auto quietSince = Clock::now();
    while (std::chrono::duration<double>(Clock::now() - t0).count() < 60) {
        usleep(50 * 1000);
        const long ticks = cpuTicks(pid);
        if (ticks < 0)
            break; // it ended
        if (ticks != last) {
            last = ticks;
            quietSince = Clock::now();
        } else if (std::chrono::duration<double>(Clock::now() - quietSince).count() > 0.7) {
            e.ended = true;
            break;
        }
    }
    e.peakMb = peakMb(pid);
    e.seconds = std::chrono::duration<double>(quietSince - t0).count();
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return e;
}

void put16(QByteArray& b, quint16 v) {
    b.append(char(v & 0xFF)).append(char(v >> 8));
}
void put32(QByteArray& b, quint32 v) {
    put16(b, quint16(v & 0xFFFF));
    put16(b, quint16(v >> 16));
}

// Whether the pixel at (x, y) of a picture white but for the blue square at its top-left is blue.
bool inSquare(int x, int y) {
    return x < 64 && y < 64;
}

// The header and two colours (white, blue) of a bitmap of `side` x `side` of 8 bits a pixel.
QByteArray bitmapHeader(int side, quint32 compression, qint64 pixelBytes) {
    QByteArray b("BM");
    const quint32 offset = 14 + 40 + 2 * 4;
    put32(b, offset + quint32(pixelBytes));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, quint32(side));
    put32(b, quint32(side)); // bottom-up
    put16(b, 1);
    put16(b, 8);
    put32(b, compression);
    put32(b, quint32(pixelBytes));
    put32(b, 2835);
    put32(b, 2835);
    put32(b, 2);
    put32(b, 0);
    put32(b, 0x00FFFFFF); // white
    put32(b, 0x000000FF); // blue
    return b;
}

// A plain bitmap (8 bits a pixel) or a run-length encoded one.
QString writeBitmap(const QString& folder, const QString& name, int side, bool runLength) {
    QByteArray pixels;
    for (int y = side - 1; y >= 0; --y) { // bottom row first
        if (runLength) {
            for (int x = 0; x < side;) {
                const int run = inSquare(x, y) ? 64 - x : qMin(255, side - x);
                pixels.append(char(run)).append(char(inSquare(x, y) ? 1 : 0));
                x += run;
            }
            pixels.append('\0').append('\0'); // the end of the row
        } else {
            QByteArray row(side, '\0'); // a multiple of 4 bytes
            for (int x = 0; x < 64 && inSquare(x, y); ++x)
                row[x] = 1;
            pixels += row;
        }
    }
    if (runLength)
        pixels.append('\0').append('\1');
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly)) {
        file.write(bitmapHeader(side, runLength ? 1 : 0, pixels.size()));
        file.write(pixels);
    }
    return path;
}

// A GIF whose every pixel is a code of its own (about 75 MB for 8192x8192).
QString writeGif(const QString& folder, const QString& name, int side) {
    QByteArray b("GIF89a");
    put16(b, quint16(side));
    put16(b, quint16(side));
    b.append(char(0x80)); // a global table of 2 colours
    b.append('\0').append('\0');
    b.append("\xFF\xFF\xFF\x00\x00\xFF", 6);
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, quint16(side));
    put16(b, quint16(side));
    b.append('\0');
    kvr::UncompressedGifCodes codes;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            codes.add(inSquare(x, y) ? 1 : 0);
    b += codes.finish();
    b.append(';');
    const QString path = QDir(folder).filePath(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(b);
    return path;
}

// A JPEG of `side` pixels square, squares of colour over all of it (about 1 MB for 8192x8192).
QString writeLargeJpeg(const QString& folder, int side) {
    const QString path = QDir(folder).filePath(QStringLiteral("large.jpg"));
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < side; ++x)
            line[x] = qRgb((x / 32) & 255, (y / 32) & 255, ((x / 64) ^ (y / 64)) & 255);
    }
    QImageWriter writer(path, "jpeg");
    if (!writer.write(image))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

// A metafile of 46 bytes whose placeable header claims 8192x8192 pixels and that draws nothing.
QString writeEmptyLargeMetafile(const QString& folder) {
    QByteArray b;
    const quint16 placeable[] = {0xCDD7, 0x9AC6, 0, 0, 0, 8192, 8192, 96, 0, 0};
    quint16 checksum = 0;
    for (quint16 w : placeable) {
        put16(b, w);
        checksum ^= w;
    }
    put16(b, checksum);
    for (quint16 w : {1, 9, 0x0300, 12, 0, 0, 3, 0, 0}) // the header: 12 words in all, records of 3 words
        put16(b, w);
    for (quint16 w : {3, 0, 0}) // the end
        put16(b, w);
    const QString path = QDir(folder).filePath(QStringLiteral("large.wmf"));
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(b);
    return path;
}

struct Case {
    std::string name;
    std::vector<std::string> args; // after the program; empty for an editor case
    std::string card;              // the card opened in its editor
    std::vector<double> peak, seconds;
    int status = 0;
};

} // namespace

int main(int argc, char** argv) {
    const bool quick = kvrbench::flag(argc, argv, "--quick");
    const int repeats = kvrbench::argument(argc, argv, "--repeats", quick ? 1 : 3);
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString folder = dir.path();
    const std::string program = KVR_PROGRAM_PATH;
    auto out = [&](const char* name) { return QDir(folder).filePath(QLatin1String(name)).toStdString(); };

    // The pictures and cards.
    const QSize large(8192, 8192);
    const QString chunk = kvrbench::writeChunkLengthPng(folder);
    const QString picture = kvrbench::writeTransparentPng(folder, QStringLiteral("large-1.png"), large);
    QFile::copy(picture, QDir(folder).filePath(QStringLiteral("large-2.png")));
    QFile::copy(picture, QDir(folder).filePath(QStringLiteral("large-3.png")));
    const QString front = QDir(folder).filePath(QStringLiteral("large-2.png"));
    const QString back = QDir(folder).filePath(QStringLiteral("large-3.png"));
    const kvrbench::Keys dragged{{"TOP", "-1500"}, {"LEFT", "-750"}, {"SIZETOFIT", "False"}};
    const kvrbench::Keys stretched{{"TOP", "0"}, {"LEFT", "0"}, {"SIZETOFIT", "True"}};
    auto adventure = [&](const char* name, const QString& framePicture, const kvrbench::Keys& frame) {
        return kvrbench::writeCardFile(folder, QLatin1String(name), kvr::CardKind::Adventure,
                                       {{"CARDTITLE", "PICTURES"},
                                        {"CARDPICTUREVISIBLE", " 1"},
                                        {"CARDPICTURE", framePicture},
                                        {"CARDBACK", back},
                                        {"CARDFRONT", front}},
                                       frame)
            .toStdString();
    };
    const std::string chunkCard =
        kvrbench::writeCardFile(folder, QStringLiteral("chunk.kvr"), kvr::CardKind::Adventure,
                                {{"CARDPICTUREVISIBLE", " 1"}, {"CARDPICTURE", chunk}})
            .toStdString();
    const std::string pieceCard =
        kvrbench::writeCardFile(folder, QStringLiteral("piece.kvr"), kvr::CardKind::PlayingPiece,
                                {{"CARDTITLE", "SCOUT"}, {"CARDPICTURE", picture}, {"CARDBOTHSIDES", " 1"}},
                                {{"TOP", "-90"}, {"LEFT", "-45"}})
            .toStdString();
    const std::string threeCard = adventure("three.kvr", picture, dragged);
    // The same cards with bitmaps and GIFs.
    auto piece = [&](const char* name, const QString& piecePicture) {
        return kvrbench::writeCardFile(folder, QLatin1String(name), kvr::CardKind::PlayingPiece,
                                       {{"CARDTITLE", "SCOUT"}, {"CARDPICTURE", piecePicture}, {"CARDBOTHSIDES", " 1"}},
                                       {{"TOP", "-90"}, {"LEFT", "-45"}})
            .toStdString();
    };
    auto adventureOf = [&](const char* name, const QString& frame, const QString& cardFront, const QString& cardBack) {
        return kvrbench::writeCardFile(folder, QLatin1String(name), kvr::CardKind::Adventure,
                                       {{"CARDTITLE", "PICTURES"},
                                        {"CARDPICTUREVISIBLE", " 1"},
                                        {"CARDPICTURE", frame},
                                        {"CARDBACK", cardBack},
                                        {"CARDFRONT", cardFront}},
                                       dragged)
            .toStdString();
    };
    const QString bmp = writeBitmap(folder, QStringLiteral("large.bmp"), large.width(), false);
    const QString rle = writeBitmap(folder, QStringLiteral("large-rle.bmp"), large.width(), true);
#ifdef KVR_ADDRESS_SANITIZER
    const int gifSide = quick ? 2048 : large.width();
#else
    const int gifSide = large.width();
#endif
    const std::string gifSize = std::to_string(gifSide) + "x" + std::to_string(gifSide);
    const QString gif1 = writeGif(folder, QStringLiteral("large-1.gif"), gifSide);
    const QString gif2 = QDir(folder).filePath(QStringLiteral("large-2.gif"));
    const QString gif3 = QDir(folder).filePath(QStringLiteral("large-3.gif"));
    QFile::copy(gif1, gif2);
    QFile::copy(gif1, gif3);
    const std::string bmpPiece = piece("bmp-piece.kvr", bmp);
    const std::string rlePiece = piece("rle-piece.kvr", rle);
    const std::string gifPiece = piece("gif-piece.kvr", gif1);
    const std::string bitmapsCard = adventureOf("bitmaps.kvr", bmp, rle, bmp);
    const std::string gifsCard = adventureOf("gifs.kvr", gif1, gif2, gif3);
    const std::string stretchedCard = adventure("stretched.kvr", picture, stretched);
    const QString metafile = writeEmptyLargeMetafile(folder);
    const std::string metafilesCard = adventureOf("metafiles.kvr", QString(), metafile, metafile);
    const std::string metafileCounters =
        kvrbench::writeCardFile(folder, QStringLiteral("metafile-counters.kvr"), kvr::CardKind::Counter,
                                {{"CARDTEXT1", "X1"}, {"CARDBGPICTURE", metafile}})
            .toStdString();
    // That metafile as the frame picture of the kinds with a frame.
    const std::string metafileCharacter =
        kvrbench::writeCardFile(folder, QStringLiteral("metafile-character.kvr"), kvr::CardKind::Character,
                                {{"CARDPICTURE", metafile}}, dragged)
            .toStdString();
    const std::string metafileFrame = adventure("metafile-frame.kvr", metafile, stretched);
    const std::string metafilePiece = piece("metafile-piece.kvr", metafile);
    // An 8192x8192 JPEG stretched in the frame of those kinds.
    const QString jpeg = writeLargeJpeg(folder, large.width());
    const std::string jpegCharacter =
        kvrbench::writeCardFile(folder, QStringLiteral("jpeg-character.kvr"), kvr::CardKind::Character,
                                {{"CARDPICTURE", jpeg}}, stretched)
            .toStdString();
    const std::string jpegFrame = adventure("jpeg-frame.kvr", jpeg, stretched);
    const std::string jpegPiece =
        kvrbench::writeCardFile(folder, QStringLiteral("jpeg-piece.kvr"), kvr::CardKind::PlayingPiece,
                                {{"CARDTITLE", "SCOUT"}, {"CARDPICTURE", jpeg}}, stretched)
            .toStdString();
    const std::string counterCard =
        kvrbench::writeCardFile(folder, QStringLiteral("counters.kvr"), kvr::CardKind::Counter,
                                {{"CARDTEXT1", "X1"}, {"CARDBGPICTURE", picture}})
            .toStdString();

    std::vector<Case> cases{
        {"107-byte PNG, chunk claiming 2 GB: --export bmp", {"--export", chunkCard, out("a.bmp")}, {}, {}, {}},
        {"playing piece, one 8192x8192 PNG: --export bmp", {"--export", pieceCard, out("b.bmp")}, {}, {}, {}},
        {"adventure, three 8192x8192 PNGs: --export bmp", {"--export", threeCard, out("c.bmp")}, {}, {}, {}},
        {"the same: --export png (300 dpi)", {"--export", threeCard, out("c.png")}, {}, {}, {}},
        {"the same: --export pdf", {"--export", threeCard, out("c.pdf")}, {}, {}, {}},
        {"the same: --sheet", {"--sheet", out("c-sheet.pdf"), threeCard}, {}, {}, {}},
        {"the same, frame picture stretched: --export bmp", {"--export", stretchedCard, out("d.bmp")}, {}, {},
         {}},
        {"the same, frame picture stretched: --export pdf", {"--export", stretchedCard, out("d.pdf")}, {}, {},
         {}},
        {"counter sheet, 8192x8192 PNG background: --export bmp", {"--export", counterCard, out("j.bmp")}, {}, {},
         {}},
        {"the same: --export png (300 dpi)", {"--export", counterCard, out("j.png")}, {}, {}, {}},
        {"adventure, 46-byte metafile claiming 8192x8192 as back and front: --export png",
         {"--export", metafilesCard, out("k.png")}, {}, {}, {}},
        {"the same: --export pdf", {"--export", metafilesCard, out("k.pdf")}, {}, {}, {}},
        {"counter sheet, the same metafile as background: --export png",
         {"--export", metafileCounters, out("l.png")}, {}, {}, {}},
        {"character, that metafile as frame picture: --export bmp",
         {"--export", metafileCharacter, out("m.bmp")}, {}, {}, {}},
        {"the same: --export png (300 dpi)", {"--export", metafileCharacter, out("m.png")}, {}, {}, {}},
        {"the same: --export pdf", {"--export", metafileCharacter, out("m.pdf")}, {}, {}, {}},
        {"adventure, that metafile stretched in its frame: --export bmp",
         {"--export", metafileFrame, out("n.bmp")}, {}, {}, {}},
        {"the same: --export pdf", {"--export", metafileFrame, out("n.pdf")}, {}, {}, {}},
        {"playing piece, that metafile as its picture: --export bmp",
         {"--export", metafilePiece, out("o.bmp")}, {}, {}, {}},
        {"the three: --sheet", {"--sheet", out("mno-sheet.pdf"), metafileCharacter, metafileFrame, metafilePiece},
         {}, {}, {}},
        {"character, 8192x8192 JPEG stretched in its frame: --export bmp",
         {"--export", jpegCharacter, out("p.bmp")}, {}, {}, {}},
        {"the same: --export pdf", {"--export", jpegCharacter, out("p.pdf")}, {}, {}, {}},
        {"adventure, that JPEG stretched in its frame: --export bmp", {"--export", jpegFrame, out("q.bmp")}, {},
         {}, {}},
        {"the same: --export pdf", {"--export", jpegFrame, out("q.pdf")}, {}, {}, {}},
        {"playing piece, that JPEG stretched: --export bmp", {"--export", jpegPiece, out("r.bmp")}, {}, {}, {}},
        {"the three: --sheet", {"--sheet", out("pqr-sheet.pdf"), jpegCharacter, jpegFrame, jpegPiece}, {}, {}, {}},
        {"playing piece, one 8192x8192 RLE8 BMP: --export bmp", {"--export", rlePiece, out("f.bmp")}, {}, {}, {}},
        {"playing piece, one " + gifSize + " GIF: --export bmp", {"--export", gifPiece, out("g.bmp")}, {}, {}, {}},
        {"adventure, three 8192x8192 BMPs: --export bmp", {"--export", bitmapsCard, out("h.bmp")}, {}, {}, {}},
        {"the same: --sheet", {"--sheet", out("h-sheet.pdf"), bitmapsCard}, {}, {}, {}},
        {"adventure, three " + gifSize + " GIFs: --export bmp", {"--export", gifsCard, out("i.bmp")}, {}, {}, {}},
        {"the same: --export pdf", {"--export", gifsCard, out("i.pdf")}, {}, {}, {}},
        {"the same: --sheet", {"--sheet", out("i-sheet.pdf"), gifsCard}, {}, {}, {}},
        {"adventure, three 8192x8192 PNGs: in the editor", {}, threeCard, {}, {}},
        {"adventure, three 8192x8192 BMPs: in the editor", {}, bitmapsCard, {}, {}},
        {"adventure, three " + gifSize + " GIFs: in the editor", {}, gifsCard, {}, {}},
        {"playing piece, one 8192x8192 PNG: in the editor", {}, pieceCard, {}, {}},
        {"counter sheet, 8192x8192 PNG background: in the editor", {}, counterCard, {}, {}},
    };
    const QString log = QDir(folder).filePath(QStringLiteral("messages.txt"));
    for (int i = 0; i < repeats; ++i)
        for (Case& c : cases) {
            std::vector<std::string> args{program};
            args.insert(args.end(), c.args.begin(), c.args.end());
            const Ended e = c.args.empty() ? openInEditor(program, c.card) : runProgram(args, log, 0, 120);
            c.peak.push_back(e.peakMb);
            c.seconds.push_back(e.seconds);
            c.status = c.args.empty() ? (e.ended ? 0 : -1) : e.status;
        }

#ifdef KVR_ADDRESS_SANITIZER
    std::printf("(built with the address sanitizer: its shadow memory and quarantine make the peak figures "
                "meaningless)\n");
#endif
    std::printf("Peak resident memory of one program process per case (offscreen), median of %d runs\n",
                repeats);
    std::printf("| %-50s | %8s | %8s | %6s |\n", "case", "peak MB", "seconds", "status");
    std::printf("|%s|%s|%s|%s|\n", std::string(52, '-').c_str(), std::string(10, '-').c_str(),
                std::string(10, '-').c_str(), std::string(8, '-').c_str());
    for (const Case& c : cases)
        std::printf("| %-50s | %8.1f | %8.2f | %6d |\n", c.name.c_str(), median(c.peak), median(c.seconds), c.status);

#ifdef KVR_ADDRESS_SANITIZER
    std::printf("\nUnder ulimit -v: not run (the address sanitizer needs more address space than the bound)\n");
#else
    std::printf("\nUnder a bound on the address space (ulimit -v), --export bmp unless said\n");
    std::printf("| %-50s | %9s | %8s | %6s | %s\n", "case", "bound kB", "seconds", "status", "first message");
    const std::pair<const char*, std::vector<std::string>> bounded[] = {
        {"playing piece, one 8192x8192 PNG", {"--export", pieceCard, out("limited.bmp")}},
        {"adventure, three 8192x8192 PNGs", {"--export", threeCard, out("limited.bmp")}},
        {"the same, frame picture stretched: --export pdf", {"--export", stretchedCard, out("limited.pdf")}}};
    for (const long bound : {AddressSpaceKb, 800000L, 700000L})
        for (const auto& [name, args] : bounded) {
            std::vector<std::string> all{program};
            all.insert(all.end(), args.begin(), args.end());
            const Ended e = runProgram(all, log, bound, 60);
            std::printf("| %-50s | %9ld | %8.2f | %6s | %s\n", name, bound, e.seconds,
                        e.ended ? std::to_string(e.status).c_str() : "hung", e.firstMessage.c_str());
        }
#endif
    return 0;
}
