// Print output: the command-line modes that draw card files without a window (--export, --sheet), the
// export at print resolution and the export dialog's types. The golden cards of tests/data (one folder per
// kind, "@DIR@" standing for the case's folder) serve as the card files.
#include "common/editorharness.h"
#include "common/scripteddialogs.h"

#include "app/opencardfile.h"
#include "app/windows.h"
#include "controls/textbox.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkind.h"
#include "core/cardfile/decktable.h"
#include "core/commandline/commandline.h"
#include "core/common/testpictures.h"
#include "core/common/workbookfiles.h"
#include "core/faces/facepainter.h"
#include "core/platform/drawing/frameseeds.h"
#include "core/platform/drawing/pixelops.h"
#include "core/platform/files/atomicfile.h"
#include "core/platform/pictures/picturefile.h"
#include "core/platform/pictures/resources.h"
#include "core/print/printlayout.h"
#include "editors/face/frmadventure.h"
#include "editors/pieces/frmcounter.h"
#include "print/cardrender.h"
#include "print/faceexport.h"
#include "print/printcommands.h"
#include "shell/designhistory.h"
#include "shell/editorwindow.h"

#include <QBuffer>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

using namespace kvr;
using namespace testsupport;

namespace {

struct Outcome {
    int status = 0;
    QString errors;
};

// Runs a mode as the program does, in this process.
Outcome run(const QStringList& arguments) {
    QString errors;
    QTextStream stream(&errors);
    const int status = runPrintCommand(arguments, stream);
    return {status, errors};
}

// The golden cases copied into `dir` ("@DIR@" becoming their own folder): the path of each card file, with
// its expected bitmap beside it.
QStringList goldenCards(const QString& dir) {
    QStringList cards;
    const QString root = QFINDTESTDATA("../data");
    for (const QString& kind : QDir(root).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        const QDir kindDir(root + "/" + kind);
        for (const QString& name : kindDir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
            const QString source = kindDir.filePath(name);
            const QString target = dir + "/" + kind + "-" + name;
            for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files)) {
                QByteArray bytes = readFile(f.filePath());
                if (f.suffix() == "kvr")
                    bytes.replace("@DIR@", target.toUtf8());
                writeFile(target + "/" + f.fileName(), bytes);
            }
            if (QFileInfo::exists(target + "/card.kvr"))
                cards.append(target + "/card.kvr");
        }
    }
    return cards;
}

// A counter sheet card file (the one kind without a golden case) and its "[CREATE]" bitmap, made through the
// editor's controls.
QString counterCard(const QString& dir, QImage* created = nullptr) {
    EditorHarness<frmCounter> h(CardKind::Counter);
    frmCounter* w = h.fresh();
    for (int i = 0; i < 25; ++i)
        w->txtCounter[i]->setText(QString::number(i + 1));
    const QString card = h.save(w, "counter.kvr");
    const QImage bitmap = h.create(w, "counter.bmp");
    if (created)
        *created = bitmap;
    const QString target = dir + "/counter/card.kvr";
    writeFile(target, readFile(card));
    writeFile(dir + "/counter/expected.bmp", readFile(h.path("counter.bmp")));
    closeAllWindows();
    return target;
}

// The edge contrast of a picture: the mean of the largest 1% of the steps between neighbouring pixels across
// (the largest step of the three colours, so that an edge between two colours of the same brightness counts).
// Sharp letters step from ink to paper in one pixel; scaled-up pixels in several.
double edgeContrast(const QImage& image) {
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    QList<int> steps;
    for (int y = 0; y < rgb.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(rgb.constScanLine(y));
        for (int x = 1; x < rgb.width(); ++x)
            steps.append(std::max({std::abs(qRed(line[x]) - qRed(line[x - 1])),
                                   std::abs(qGreen(line[x]) - qGreen(line[x - 1])),
                                   std::abs(qBlue(line[x]) - qBlue(line[x - 1]))}));
    }
    std::sort(steps.begin(), steps.end(), std::greater<int>());
    const qsizetype top = std::max<qsizetype>(1, steps.size() / 100);
    double sum = 0;
    for (qsizetype i = 0; i < top; ++i)
        sum += steps[i];
    return sum / double(top);
}

// The mean difference of two pictures of one size seen from further away (at half their size), so that a
// fine texture drawn again at a place between two pixels still matches. Measured on the golden cards: up to
// 21 for the parchment and starfields of the built-in art, below 5 for plain cards.
double coarseDifference(const QImage& a, const QImage& b) {
    const QSize half = a.size() / 2;
    return meanDifference(a.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                          b.scaled(half, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

// The least mean difference of two pictures of one size, either moved against the other by up to two dots
// each way (compared inside that margin), so that a drawing placed half a dot apart still matches.
double alignedDifference(const QImage& a, const QImage& b) {
    constexpr int Margin = 2;
    const QRect inner = QRect(QPoint(0, 0), a.size()).adjusted(Margin, Margin, -Margin, -Margin);
    double best = 255;
    for (int dy = -Margin; dy <= Margin; ++dy)
        for (int dx = -Margin; dx <= Margin; ++dx)
            best = std::min(best, meanDifference(a.copy(inner), b.copy(inner.translated(dx, dy))));
    return best;
}

// The pixels of `picture`, which stands at `at` in the bitmap, at 300 dpi as blocks: each pixel's edges at
// the dots where the bitmap's pixel edges fall.
QImage asBlocks(const QImage& picture, QPoint at) {
    auto dot = [](int x) { return printlayout::toDots(x, 300); };
    QImage out(dot(at.x() + picture.width()) - dot(at.x()), dot(at.y() + picture.height()) - dot(at.y()),
               QImage::Format_RGB32);
    for (int y = 0; y < out.height(); ++y)
        for (int x = 0; x < out.width(); ++x) {
            int px = 0;
            while (dot(at.x() + px + 1) - dot(at.x()) <= x)
                ++px;
            int py = 0;
            while (dot(at.y() + py + 1) - dot(at.y()) <= y)
                ++py;
            out.setPixel(x, y, picture.pixel(px, py));
        }
    return out;
}

// A card back editor's frame picture as the art generator drew it at 300 dpi, filled from the middle dots of
// its seeds in `frame` on `background`: the dots of the card area's `pixels`, turned a quarter turn
// clockwise as the card back is for export.
QImage frameDrawing(int bitmap, const QRect& pixels, const QColor& frame, const QColor& background) {
    QImage drawing = resources::printBitmapOf(resources::bitmap(bitmap));
    const QRgb key = drawing.pixel(resources::printDotOf(QPoint(2, 2)));
    for (const QPoint& seed : resources::printFrameSeeds(bitmap))
        pixelops::floodFillSurface(drawing, seed, drawing.pixel(seed), frame.rgb());
    pixelops::floodFillSurface(drawing, resources::printDotOf(QPoint(2, 2)), key, background.rgb());
    const QRect dots(QPoint(printlayout::toDots(pixels.left(), 300), printlayout::toDots(pixels.top(), 300)),
                     QPoint(printlayout::toDots(pixels.right() + 1, 300) - 1,
                            printlayout::toDots(pixels.bottom() + 1, 300) - 1));
    return drawing.copy(dots).transformed(QTransform().rotate(90));
}

// The largest mean difference of two pictures of one size in any of their tiles of 16x16 pixels, seen from
// further away as coarseDifference does: a part drawn in the wrong place shows even where the rest matches.
double worstTileDifference(const QImage& a, const QImage& b) {
    constexpr int Tile = 16;
    double worst = 0;
    for (int y = 0; y + Tile <= a.height(); y += Tile)
        for (int x = 0; x + Tile <= a.width(); x += Tile) {
            const QRect tile(x, y, Tile, Tile);
            worst = std::max(worst, coarseDifference(a.copy(tile), b.copy(tile)));
        }
    return worst;
}

// The dots of `printed` that differ from `png` (of one size) by more than a few steps of a colour where the
// PNG has no edge within one dot: a dot of the PNG is on an edge where one of the eight around it has another
// colour. A drawing resampled to other dots (anti-aliased, or placed a fraction of a dot apart) differs only
// along its edges; a part drawn in another place or colour differs inside it too.
int differencesOffTheEdges(const QImage& printed, const QImage& png) {
    constexpr int Steps = 8;
    const QImage a = printed.convertToFormat(QImage::Format_RGB32);
    const QImage b = png.convertToFormat(QImage::Format_RGB32);
    auto apart = [](QRgb x, QRgb y) {
        return std::abs(qRed(x) - qRed(y)) > Steps || std::abs(qGreen(x) - qGreen(y)) > Steps ||
               std::abs(qBlue(x) - qBlue(y)) > Steps;
    };
    const int w = b.width();
    const int h = b.height();
    auto near = [&](const QImage& image, int x, int y, int reach, const std::function<bool(int, int)>& is) {
        for (int dy = -reach; dy <= reach; ++dy)
            for (int dx = -reach; dx <= reach; ++dx)
                if (x + dx >= 0 && y + dy >= 0 && x + dx < image.width() && y + dy < image.height() &&
                    is(x + dx, y + dy))
                    return true;
        return false;
    };
    QList<bool> edge(qsizetype(w) * h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            edge[qsizetype(y) * w + x] =
                near(b, x, y, 1, [&](int nx, int ny) { return apart(b.pixel(nx, ny), b.pixel(x, y)); });
    int differences = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (apart(a.pixel(x, y), b.pixel(x, y)) &&
                !near(b, x, y, 1, [&](int nx, int ny) { return edge[qsizetype(ny) * w + nx]; }))
                ++differences;
    return differences;
}

// The connected dots of `colour` in `image` holding the first such dot in reading order (a piece of a frame
// in that colour); empty when there is none.
QList<QPoint> firstPieceOf(const QImage& image, QRgb colour) {
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) {
                QList<QPoint> piece;
                QSet<QPoint> seen{QPoint(x, y)};
                QList<QPoint> open{QPoint(x, y)};
                while (!open.isEmpty()) {
                    const QPoint p = open.takeLast();
                    piece.append(p);
                    for (const QPoint step : {QPoint(1, 0), QPoint(-1, 0), QPoint(0, 1), QPoint(0, -1)}) {
                        const QPoint q = p + step;
                        if (image.rect().contains(q) && !seen.contains(q) &&
                            (image.pixel(q) & 0xFFFFFFu) == (colour & 0xFFFFFFu)) {
                            seen.insert(q);
                            open.append(q);
                        }
                    }
                }
                return piece;
            }
    return {};
}

// Lays the card files on a sheet of that paper, printed on both sides or not.
// The rows of the sheet tests: A4 and Letter, each with and without --duplex.
void sheetRows() {
    QTest::addColumn<QString>("paper");
    QTest::addColumn<bool>("duplex");
    QTest::addColumn<bool>("kindsInRuns");
    QTest::newRow("a4") << "a4" << false << false;
    QTest::newRow("letter") << "letter" << false << false;
    QTest::newRow("a4, duplex") << "a4" << true << false;
    QTest::newRow("letter, duplex") << "letter" << true << false;
}

Outcome runSheet(const QString& out, const QString& paper, bool duplex, const QStringList& deck) {
    QStringList arguments = {"--sheet", out, "--paper", paper};
    if (duplex)
        arguments.append("--duplex");
    return run(arguments + deck);
}

// The bytes of a PDF without the time it was written, which differs between two runs.
QByteArray withoutDate(QByteArray pdf) {
    static const QRegularExpression date("/CreationDate \\(D:[0-9Z+'-]*\\)");
    return pdf.replace(date.match(QString::fromLatin1(pdf)).captured().toLatin1(), "");
}

// Renders the pages of a PDF at `dpi` dots to the inch with pdftoppm (poppler-utils).
QList<QImage> pdfPages(const QString& pdf, const QString& dir, int dpi = 96,
                       const QStringList& options = {}) {
    const QString tool = QStandardPaths::findExecutable("pdftoppm");
    if (tool.isEmpty())
        qFatal("pdftoppm (poppler-utils, in scripts/packages.txt) is needed to read the sheets back");
    QProcess p;
    p.start(tool, options + QStringList{"-r", QString::number(dpi), "-png", pdf, dir + "/page"});
    p.waitForFinished(120000);
    QList<QImage> pages;
    QStringList files = QDir(dir).entryList({"page-*.png"}, QDir::Files, QDir::Name);
    for (const QString& f : files)
        pages.append(QImage(dir + "/" + f).convertToFormat(QImage::Format_RGB32));
    return pages;
}

// An adventure card showing the pictures `front` and `back` (150x254) as its sides, with no texts, no
// picture frame and no cut-out lines. Made from the golden card with the user's front and back.
QString pictureCard(const QString& dir, int n, const QImage& front, const QImage& back) {
    const QString folder = dir + QStringLiteral("/plain%1").arg(n);
    QDir().mkpath(folder);
    for (const auto& [name, side] : {std::pair{"front.bmp", front}, std::pair{"back.bmp", back}})
        if (!side.save(folder + "/" + name))
            qFatal("cannot write %s", name);
    QByteArray card = readFile(QFINDTESTDATA("../data/adventure/userback/card.kvr"));
    card.replace("@DIR@", folder.toUtf8());
    for (const char* key : {"CARDTYPELR=", "CARDTITLE=", "CARDDETAILS="}) {
        const qsizetype at = card.indexOf(QByteArray("\n") + key) + 1;
        card.remove(at + qsizetype(qstrlen(key)), card.indexOf('\r', at) - at - qsizetype(qstrlen(key)));
    }
    card.replace("CARDLINES= 1", "CARDLINES= 0");
    return writeFile(folder + "/card.kvr", card);
}

// The same with a side of one colour each, whose edges can be found on a page.
QString plainCard(const QString& dir, int n, const QColor& front, const QColor& back) {
    auto side = [](const QColor& colour) {
        QImage image(150, 254, QImage::Format_RGB32);
        image.fill(colour);
        return image;
    };
    return pictureCard(dir, n, side(front), side(back));
}

// Three card files of the small size with sides of their own colours, named card1.kvr to card3.kvr, in
// folders of their own under `dir`.
QStringList deckCards(const QString& dir) {
    const QList<QPair<QColor, QColor>> colours = {
        {Qt::red, Qt::blue}, {Qt::green, Qt::yellow}, {Qt::cyan, Qt::magenta}};
    QStringList cards;
    for (int n = 1; n <= 3; ++n) {
        const QString card = plainCard(dir, n, colours[n - 1].first, colours[n - 1].second);
        const QString named = QFileInfo(card).path() + QStringLiteral("/card%1.kvr").arg(n);
        QFile::rename(card, named);
        cards.append(named);
    }
    return cards;
}

// A side of four quarters of their own colours, so that art continued past each edge shows where it came
// from.
const QList<QColor> Quarters = {QColor(200, 0, 0), QColor(0, 150, 0), QColor(0, 0, 200), QColor(200, 160, 0)};
QImage quarteredSide() {
    QImage image(150, 254, QImage::Format_RGB32);
    QPainter p(&image);
    p.fillRect(0, 0, 75, 127, Quarters[0]);
    p.fillRect(75, 0, 75, 127, Quarters[1]);
    p.fillRect(0, 127, 75, 127, Quarters[2]);
    p.fillRect(75, 127, 75, 127, Quarters[3]);
    return image;
}

// The standard output of a tool of poppler-utils or qpdf (both in scripts/packages.txt) run on `arguments`,
// with its exit status.
QPair<int, QString> toolOutput(const QString& name, const QStringList& arguments) {
    const QString tool = QStandardPaths::findExecutable(name);
    if (tool.isEmpty())
        qFatal("%s (poppler-utils or qpdf, in scripts/packages.txt) is needed to check the PDFs",
               qPrintable(name));
    QProcess p;
    p.start(tool, arguments);
    p.waitForFinished(120000);
    return {p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1,
            QString::fromUtf8(p.readAllStandardOutput())};
}

// Checks a PDF as a print shop's preflight does: every font embedded as a subset named as one (pdffonts:
// "emb yes", "sub yes", a name of six capitals and "+"), and the file sound (qpdf --check).
void checkForAPrintShop(const QString& pdf) {
    const auto [fontsStatus, fonts] = toolOutput("pdffonts", {pdf});
    QCOMPARE(fontsStatus, 0);
    const QStringList lines = fonts.split('\n', Qt::SkipEmptyParts).mid(2);
    for (const QString& line : lines) {
        // name type... encoding emb sub uni object ID: emb and sub are the 5th and 4th from the end.
        const QStringList f = line.simplified().split(' ');
        QVERIFY2(f.size() >= 7 && f[f.size() - 5] == "yes" && f[f.size() - 4] == "yes", qPrintable(line));
        QVERIFY2(QRegularExpression("^[A-Z]{6}\\+").match(f[0]).hasMatch(), qPrintable(line));
    }
    const auto [checkStatus, check] = toolOutput("qpdf", {"--check", pdf});
    QVERIFY2(checkStatus == 0 && check.contains("No syntax or stream encoding errors found"),
             qPrintable(check));
}

// The page boxes pdfinfo reads from the first page of a PDF (points from the bottom-left corner), by name.
QHash<QString, QRectF> pageBoxes(const QString& pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdfinfo"), {"-box", pdf});
    p.waitForFinished(60000);
    QHash<QString, QRectF> boxes;
    for (const QString& line : QString::fromUtf8(p.readAllStandardOutput()).split('\n')) {
        const QStringList parts = line.simplified().split(' ');
        if (parts.size() == 5 && parts[0].endsWith("Box:"))
            boxes.insert(parts[0].chopped(1), QRectF(QPointF(parts[1].toDouble(), parts[2].toDouble()),
                                                     QPointF(parts[3].toDouble(), parts[4].toDouble())));
    }
    return boxes;
}

// The number of pages of a PDF, as pdfinfo (poppler-utils) reads it; 0 when it cannot.
int pdfPageCount(const QString& pdf) {
    QProcess p;
    p.start(QStandardPaths::findExecutable("pdfinfo"), {pdf});
    p.waitForFinished(60000);
    const QRegularExpressionMatch m =
        QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"), QRegularExpression::MultilineOption)
            .match(QString::fromUtf8(p.readAllStandardOutput()));
    return m.hasMatch() ? m.captured(1).toInt() : 0;
}

// Whether a dot shows that colour (more than a trace of the paper or a neighbour mixed in where not).
bool shows(const QImage& page, int x, int y, const QColor& colour) {
    if (!page.rect().contains(x, y))
        return false;
    const QRgb p = page.pixel(x, y);
    return std::abs(qRed(p) - colour.red()) + std::abs(qGreen(p) - colour.green()) +
               std::abs(qBlue(p) - colour.blue()) <
           60;
}

// The dots a side of that colour covers on a page, found from its expected place `dots` (the edges looked for
// within 8 dots of it) along the lines through its middle; an empty rectangle when its middle is not that
// colour.
QRect foundSide(const QImage& page, const QRectF& dots, const QColor& colour) {
    const QPoint mid = dots.center().toPoint();
    if (!shows(page, mid.x(), mid.y(), colour))
        return {};
    auto edge = [&](int from, int to, auto at) {
        const int step = from < to ? 1 : -1;
        for (int i = from; i != to; i += step)
            if (at(i))
                return i;
        return to;
    };
    const int slack = 8;
    const int left =
        edge(int(dots.left()) - slack, mid.x(), [&](int x) { return shows(page, x, mid.y(), colour); });
    const int right =
        edge(int(dots.right()) + slack, mid.x(), [&](int x) { return shows(page, x, mid.y(), colour); });
    const int top =
        edge(int(dots.top()) - slack, mid.y(), [&](int y) { return shows(page, mid.x(), y, colour); });
    const int bottom =
        edge(int(dots.bottom()) + slack, mid.y(), [&](int y) { return shows(page, mid.x(), y, colour); });
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

// A card's sides as the bitmap shows them (the front at the left, the back beside it), without cut-out lines.
struct Sides {
    QImage front;
    QImage back; // null without a back
};

// A card with its picture stretched into the frame: the stretched golden adventure card, its picture file
// `picture` (the format told by the bytes, whatever the name).
QString stretchedCard(const QString& dir, const QString& name, const QByteArray& picture) {
    const QString folder = dir + "/" + name;
    QByteArray card = readFile(QFINDTESTDATA("../data/adventure/stretched/card.kvr"));
    card.replace("@DIR@", folder.toUtf8());
    writeFile(folder + "/picture.bmp", picture);
    return writeFile(folder + "/card.kvr", card);
}

// A picture file in a format Qt writes.
QByteArray pictureBytes(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// A photo of 1200x900 pixels, more than a card's picture frame prints with.
QImage photo() {
    QImage image(1200, 900, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 255 / 1200, y * 255 / 900, ((x ^ y) & 63) * 4));
    return image;
}

// The image objects a PDF draws, as pdfimages (poppler-utils) lists them: one for each time one is drawn.
struct PdfImage {
    int object = 0;
    QString type;     // "image", "stencil", "mask", "smask"
    QString encoding; // "image" (deflated), "jpeg", ...
    QSize size;
    int ppi = 0;
};
QList<PdfImage> pdfImageList(const QString& pdf) {
    const QString tool = QStandardPaths::findExecutable("pdfimages");
    if (tool.isEmpty())
        qFatal("pdfimages (poppler-utils, in scripts/packages.txt) is needed to list the images of a PDF");
    QProcess p;
    p.start(tool, {"-list", pdf});
    p.waitForFinished(120000);
    QList<PdfImage> images;
    const QList<QByteArray> lines = p.readAllStandardOutput().split('\n');
    for (const QByteArray& line : lines.mid(2)) {
        const QList<QByteArray> f = line.simplified().split(' ');
        if (f.size() >= 14)
            images.append({f[10].toInt(), QString::fromLatin1(f[2]), QString::fromLatin1(f[8]),
                           QSize(f[3].toInt(), f[4].toInt()), f[12].toInt()});
    }
    return images;
}

} // namespace

class TestPrintOutput : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QStringList m_cards; // every golden card and the counter sheet

private slots:
    void initTestCase() {
        QVERIFY(m_dir.isValid());
        m_cards = goldenCards(m_dir.path());
        m_cards.append(counterCard(m_dir.path()));
        QVERIFY(m_cards.size() > 5);
    }
    void cleanup() { closeAllWindows(); }

    void cards_data() {
        QTest::addColumn<QString>("card");
        for (const QString& card : std::as_const(m_cards))
            QTest::newRow(qPrintable(QFileInfo(QFileInfo(card).path()).fileName())) << card;
    }

    // The bitmap drawn from the command line is the bitmap "[CREATE]" writes, byte for byte.
    void headlessBitmapIsTheCreatedOne_data() { cards_data(); }
    void headlessBitmapIsTheCreatedOne() {
        QFETCH(QString, card);
        const QString out = m_dir.filePath("headless.bmp");
        auto shown = [] {
            QWidgetList visible = QApplication::topLevelWidgets();
            visible.removeIf([](QWidget* w) { return !w->isVisible(); });
            return visible;
        };
        const QWidgetList before = shown(); // what earlier tests left (the menu, say)
        const Outcome r = run({"--export", card, out});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        QVERIFY2(readFile(out) == readFile(QFileInfo(card).path() + "/expected.bmp"),
                 "the headless bitmap differs from the one [CREATE] writes");
        // Nothing is put on the screen.
        QCOMPARE(shown(), before);
    }

    // The program's own process, which draws the card without loading Qt Widgets, writes the same bitmap.
    void theProgramWritesTheCreatedBitmap_data() { cards_data(); }
    void theProgramWritesTheCreatedBitmap() {
        QFETCH(QString, card);
        const QString out = m_dir.filePath("process.bmp");
        QFile::remove(out);
        QProcess p;
        p.start(QCoreApplication::applicationDirPath() + "/kestovar-card-creator", {"--export", card, out});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(QString::fromLocal8Bit(p.readAllStandardError()), QString());
        QCOMPARE(p.exitCode(), 0);
        QVERIFY2(readFile(out) == readFile(QFileInfo(card).path() + "/expected.bmp"),
                 "the program's bitmap differs from the one [CREATE] writes");
    }

    // Drawn without a window, the picture in a frame is read only as far as the card shows it: the card is
    // still the editor's, pixel for pixel, as the bitmap and at print resolution.
    void framePicturesReadByPartsAreTheEditors_data() {
        QTest::addColumn<QByteArray>("format");
        QTest::addColumn<QString>("top"); // twips
        QTest::addColumn<QString>("left");
        QTest::addColumn<QString>("fit");
        QTest::newRow("png dragged") << QByteArray("png") << "-3007.5"
                                     << "-4515"
                                     << "False";
        QTest::newRow("png at the corner") << QByteArray("png") << "0"
                                           << "0"
                                           << "False";
        QTest::newRow("png beyond the frame") << QByteArray("png") << " 1500"
                                              << " 900"
                                              << "False";
        QTest::newRow("png stretched") << QByteArray("png") << "0"
                                       << "0"
                                       << "True";
        QTest::newRow("jpg dragged") << QByteArray("jpg") << "-1500"
                                     << "-750"
                                     << "False";
        QTest::newRow("bmp dragged") << QByteArray("bmp") << "-1500"
                                     << "-750"
                                     << "False";
    }
    void framePicturesReadByPartsAreTheEditors() {
        QFETCH(QByteArray, format);
        QFETCH(QString, top);
        QFETCH(QString, left);
        QFETCH(QString, fit);
        QImage picture(900, 700, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y,
                                 qRgba((x * 7) & 255, (y * 5) & 255, ((x ^ y) * 3) & 255, (x + y) & 255));
        const QString picturePath = m_dir.filePath("frame." + format);
        QVERIFY(picture.save(picturePath, format.constData()));
        const QString card =
            writeFile(m_dir.filePath("frame.kvr"),
                      QStringLiteral("[CARDPROPERTIES]\nCARDTYPE=ADVENTURE\nCARDTITLE=FRAME\n"
                                     "CARDPICTUREVISIBLE= 1\nCARDPICTURE=%1\n"
                                     "[PICTUREPROPERTIES]\nTOP=%2\nLEFT=%3\nSIZETOFIT=%4\n"
                                     "BORDER=True\nRESIZE= 2640\nBACKCOLOR= 3289650\n")
                          .arg(picturePath, top, left, fit)
                          .toUtf8());
        // The editor's own, the picture loaded whole.
        QImage bitmap;
        const QString editorPng = m_dir.filePath("editor.png");
        {
            const std::unique_ptr<EditorWindow> editor(openCardFileEditor(card));
            QVERIFY(editor);
            windows().release(editor.get()); // the command line opens an editor of its own
            const Face face = editor->face();
            bitmap = facepainter::faceBitmap(face);
            QString error;
            QVERIFY2(cardexport::writeFaceExport(face, editorPng, 300, &error), qPrintable(error));
        }
        const QString headlessBmp = m_dir.filePath("headless.bmp");
        const QString headlessPng = m_dir.filePath("headless.png");
        QCOMPARE(run({"--export", card, headlessBmp}).status, 0);
        QCOMPARE(run({"--export", card, headlessPng}).status, 0);
        QCOMPARE(QImage(headlessBmp).convertToFormat(QImage::Format_RGB32),
                 bitmap.convertToFormat(QImage::Format_RGB32));
        QCOMPARE(QImage(headlessPng).convertToFormat(QImage::Format_RGB32),
                 QImage(editorPng).convertToFormat(QImage::Format_RGB32));
    }

    // Drawn without a window into a PDF, a large picture stretched over its frame is read at the size it is
    // printed: the PDF shows what the editor's shows, and both (the editor's picture reduced as the PDF is
    // written) hold it with the pixels it prints with, not the picture's own.
    void aStretchedPictureIsPrintedAtItsSize() {
        QImage picture(4000, 3000, QImage::Format_ARGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                picture.setPixel(x, y,
                                 qRgba(x * 255 / 4000, y * 255 / 3000, (x / 400 + y / 300) % 2 * 255, 200));
        const QString picturePath = m_dir.filePath("stretched.png");
        QVERIFY(picture.save(picturePath, "png"));
        const QString card =
            writeFile(m_dir.filePath("stretched.kvr"),
                      QStringLiteral("[CARDPROPERTIES]\nCARDTYPE=ADVENTURE\nCARDTITLE=FRAME\n"
                                     "CARDPICTUREVISIBLE= 1\nCARDPICTURE=%1\n"
                                     "[PICTUREPROPERTIES]\nSIZETOFIT=True\nRESIZE= 2640\n")
                          .arg(picturePath)
                          .toUtf8());
        const QString editorPdf = m_dir.filePath("editor.pdf");
        {
            const std::unique_ptr<EditorWindow> editor(openCardFileEditor(card));
            QVERIFY(editor);
            windows().release(editor.get());
            QString error;
            QVERIFY2(cardexport::writeFaceExport(editor->face(), editorPdf, 300, &error), qPrintable(error));
        }
        const QString headlessPdf = m_dir.filePath("headless.pdf");
        QCOMPARE(run({"--export", card, headlessPdf}).status, 0);
        for (const QString& pdf : {headlessPdf, editorPdf})
            for (const PdfImage& image : pdfImageList(pdf))
                QVERIFY2(image.size.width() < 1000 && image.ppi <= 301,
                         qPrintable(QStringLiteral("%1: %2x%3 at %4 ppi")
                                        .arg(pdf)
                                        .arg(image.size.width())
                                        .arg(image.size.height())
                                        .arg(image.ppi)));
        QDir().mkpath(m_dir.filePath("editor-pages"));
        QDir().mkpath(m_dir.filePath("headless-pages"));
        const QList<QImage> expected = pdfPages(editorPdf, m_dir.filePath("editor-pages"), 300);
        const QList<QImage> pages = pdfPages(headlessPdf, m_dir.filePath("headless-pages"), 300);
        QCOMPARE(pages.size(), 1);
        QCOMPARE(expected.size(), 1);
        const double difference = meanDifference(pages[0], expected[0]);
        qInfo("mean difference per channel: %.2f", difference);
        QVERIFY2(difference < 1.0, qPrintable(QString::number(difference)));
    }

    // Built-in art is printed as drawn at 300 dots to the inch, not as the bitmap's pixels scaled up: a
    // face's built-in bitmap as the art generator drew it; a card back's frame recoloured from that drawing
    // piece by piece; the character card's statistics, a pixel font, as a sharp block for each pixel. In the
    // PNG and in the PDF (read back at 300 dpi). Each region is given in the bitmap's pixels.
    void builtInArtAtPrintResolution_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QRect>("pixels");
        QTest::addColumn<QImage>("drawing"); // at 300 dpi; null: the bitmap's pixels as sharp blocks
        // The adventure card's back (KESTOVAR, bitmap 105) beside its front, with cut-out lines.
        QTest::newRow("a built-in back")
            << "adventure-builtinback"
            << "png" << QRect(152, 1, 150, 254) << resources::printBitmapOf(resources::bitmap(105));
        // The top-left corner of the card area (its pixels 2 to 34 each way; it lies at (9,9) in the
        // preview), turned with the card back. Green on blue, cut-out lines: the preview's bottom row is the
        // export's column 1.
        const QRect corner(2, 2, 33, 33);
        const QImage greenOnBlue = frameDrawing(130, corner, QColor(0, 128, 0), QColor(0, 112, 192));
        for (const char* type : {"png", "pdf"})
            QTest::addRow("a recoloured small card back, %s", type)
                << "smallcardback-colours" << type << QRect(150 - 44 + 1, 12, 33, 33) << greenOnBlue;
        // A frame given the key colour on opening keeps the black it was drawn in, now on yellow.
        QTest::newRow("a small card back keeping its black frame")
            << "smallcardback-keycolour"
            << "png" << QRect(150 - 44, 11, 33, 33)
            << frameDrawing(130, corner, Qt::black, QColor(255, 255, 0));
        QTest::newRow("a recoloured large card back, turned")
            << "largecardback-rotated"
            << "png" << QRect(254 - 44 + 1, 12, 33, 33)
            << frameDrawing(131, corner, QColor(255, 153, 51), QColor(0, 0, 102));
        // Craft 3 along the front's left edge (the word, the digit) on the dark VARNHOLT front.
        for (const char* type : {"png", "pdf"})
            QTest::addRow("the statistics of a character card, %s", type)
                << "character-designed" << type << QRect(1 + 3, 1 + 167, 6, 38) << QImage();
    }
    void builtInArtAtPrintResolution() {
        QFETCH(QString, card);
        QFETCH(QString, type);
        QFETCH(QRect, pixels);
        QFETCH(QImage, drawing);
        const auto file = std::find_if(m_cards.cbegin(), m_cards.cend(),
                                       [&](const QString& c) { return c.contains(card + "/"); });
        QVERIFY(file != m_cards.cend());
        const QString out = m_dir.filePath("builtin." + type);
        QCOMPARE(run({"--export", *file, out}).status, 0);
        QImage printed;
        if (type == "png") {
            printed = QImage(out);
        } else {
            QTemporaryDir pages;
            const QList<QImage> read = pdfPages(out, pages.path(), 300);
            QCOMPARE(read.size(), 1);
            printed = read[0];
        }
        const QRect dots(
            QPoint(printlayout::toDots(pixels.left(), 300), printlayout::toDots(pixels.top(), 300)),
            QPoint(printlayout::toDots(pixels.right() + 1, 300) - 1,
                   printlayout::toDots(pixels.bottom() + 1, 300) - 1));
        QImage region = printed.copy(dots).convertToFormat(QImage::Format_RGB32);
        const QImage bitmap = QImage(QFileInfo(*file).path() + "/expected.bmp").copy(pixels);
        const QImage blocks = asBlocks(bitmap, pixels.topLeft());
        const QImage up = blocks.size() == region.size()
                              ? bitmap.scaled(region.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              : bitmap.scaled(blocks.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const bool pixelArt = drawing.isNull();
        if (pixelArt)
            drawing = blocks;
        // The region's edges and the drawing's may round to dots one apart.
        QVERIFY(std::abs(region.width() - drawing.width()) <= 1 &&
                std::abs(region.height() - drawing.height()) <= 1);
        const QRect common(0, 0, std::min(region.width(), drawing.width()),
                           std::min(region.height(), drawing.height()));
        region = region.copy(common);
        drawing = drawing.copy(common);
        const double drawn = alignedDifference(region, drawing);
        const double scaledUp = alignedDifference(region, up);
        const double pixelBlocks = alignedDifference(region, blocks.copy(common));
        const double sharp = edgeContrast(region);
        const double soft = edgeContrast(up);
        qInfo("mean difference to the drawing %.2f, to the bitmap scaled up %.2f, to its pixels as blocks "
              "%.2f; "
              "edge contrast %.1f, %.1f scaled up",
              drawn, scaledUp, pixelBlocks, sharp, soft);
        // Read back from a PDF, the drawing is resampled to the page's dots.
        QVERIFY2(drawn < (type == "pdf" ? 8 : 2),
                 qPrintable(QStringLiteral("differs from the print drawing by %1").arg(drawn)));
        QVERIFY2(
            drawn * 2 < scaledUp,
            qPrintable(QStringLiteral("as near to the bitmap scaled up (%1) as to the print drawing (%2)")
                           .arg(scaledUp)
                           .arg(drawn)));
        // Where the drawing is not the pixels themselves, it is what is printed, not the pixels as blocks.
        if (!pixelArt && type == "png")
            QVERIFY2(
                drawn * 3 < pixelBlocks,
                qPrintable(QStringLiteral("as near to the pixels as blocks (%1) as to the print drawing (%2)")
                               .arg(pixelBlocks)
                               .arg(drawn)));
        QVERIFY2(sharp > 1.25 * soft, qPrintable(QStringLiteral("%1 against %2").arg(sharp).arg(soft)));
    }

    // At 300 dots to the inch: the bitmap's size times 300/96 (each edge rounded to the nearest dot), the
    // same card when scaled back down, and its texts and lines sharper than the bitmap scaled up.
    void pngAtPrintResolution_data() { cards_data(); }
    void pngAtPrintResolution() {
        QFETCH(QString, card);
        const QString out = m_dir.filePath("print.png");
        const Outcome r = run({"--export", card, out});
        QCOMPARE(r.status, 0);
        const QImage bitmap(QFileInfo(card).path() + "/expected.bmp");
        const QImage png(out);
        QCOMPARE(png.size(), printlayout::toDots(bitmap.size(), 300));
        QCOMPARE(png.dotsPerMeterX(), 11811); // 300 dpi
        const QImage down = png.scaled(bitmap.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double difference = meanDifference(down, bitmap);
        qInfo("mean difference per channel scaled down: %.2f", difference);
        QVERIFY2(difference < 6.0, qPrintable(QString::number(difference)));
        const QImage up = bitmap.scaled(png.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        const double sharp = edgeContrast(png);
        const double soft = edgeContrast(up);
        qInfo("edge contrast: %.1f at 300 dpi, %.1f scaled up", sharp, soft);
        // A card of one colour (a counter sheet all black, its lines too) has no edge to sharpen, and gets
        // none at 300 dpi.
        if (soft == 0)
            QCOMPARE(sharp, 0.0);
        else
            QVERIFY2(sharp > 1.25 * soft, qPrintable(QStringLiteral("%1 against %2").arg(sharp).arg(soft)));
    }

    // At 96 dots to the inch the PNG holds the bitmap's pixels exactly: the built-in backs as the bitmap
    // shows them, the texts anti-aliased as the preview draws them, stretched pictures unsmoothed.
    void pngAt96DpiIsTheBitmap_data() { cards_data(); }
    void pngAt96DpiIsTheBitmap() {
        QFETCH(QString, card);
        const QString out = m_dir.filePath("at96.png");
        const Outcome r = run({"--export", card, out, "--dpi", "96"});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        const QImage png = QImage(out).convertToFormat(QImage::Format_RGB32);
        const QImage bitmap =
            QImage(QFileInfo(card).path() + "/expected.bmp").convertToFormat(QImage::Format_RGB32);
        QCOMPARE(png.size(), bitmap.size());
        QCOMPARE(png.dotsPerMeterX(), 3780); // 96 dpi
        if (png != bitmap) {
            png.save(QDir::temp().filePath(QFileInfo(QFileInfo(card).path()).fileName() + "-at96.png"));
            QFAIL("the PNG at 96 dpi differs from the bitmap");
        }
    }

    // The PDF of every card, with and without bleed, is one a print shop's preflight accepts: every font
    // embedded as a subset named as one (pdffonts: "emb yes", "sub yes"), the file sound (qpdf --check), its
    // page boxes where they belong (pdfinfo -box), and read back at 300 dpi, the PNG's dots but along the
    // anti-aliased edges of texts and lines.
    void pdfForAPrintShop_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<int>("bleed");
        for (const QString& card : std::as_const(m_cards)) {
            const QString name = QFileInfo(QFileInfo(card).path()).fileName();
            QTest::newRow(qPrintable(name)) << card << 0;
            QTest::newRow(qPrintable(name + ", bleed")) << card << 3;
        }
    }
    void pdfForAPrintShop() {
        QFETCH(QString, card);
        QFETCH(int, bleed);
        const QString pdf = m_dir.filePath("shop.pdf");
        const QString png = m_dir.filePath("shop.png");
        const QStringList bleedArgs = {"--bleed", QString::number(bleed)};
        QCOMPARE(run(QStringList{"--export", card, pdf} + bleedArgs).status, 0);
        QCOMPARE(run(QStringList{"--export", card, png} + bleedArgs).status, 0);

        checkForAPrintShop(pdf);
        if (QTest::currentTestFailed())
            return;

        const QImage bitmap(QFileInfo(card).path() + "/expected.bmp");
        const QSizeF trim = printlayout::toPoints(bitmap.size());
        const double b = printlayout::bleedPoints(bleed);
        const QHash<QString, QRectF> boxes = pageBoxes(pdf);
        const QRectF media = boxes.value("MediaBox");
        QCOMPARE(media.topLeft(), QPointF(0, 0));
        QCOMPARE(media.width(), std::ceil(trim.width() + 2 * b - 1e-9));
        QCOMPARE(media.height(), std::ceil(trim.height() + 2 * b - 1e-9));
        if (bleed > 0) {
            const QRectF t = boxes.value("TrimBox"), bl = boxes.value("BleedBox");
            QVERIFY(std::abs(t.width() - trim.width()) < 0.02 && std::abs(t.height() - trim.height()) < 0.02);
            QVERIFY(std::abs(t.left() - b) < 0.02 && std::abs(media.height() - t.bottom() - b) < 0.02);
            QVERIFY(std::abs(bl.left() - (t.left() - b)) < 0.02 &&
                    std::abs(bl.right() - (t.right() + b)) < 0.02);
        }

        // With bleed, the PNG's bleed is whole dots and the PDF's a fraction more: the two are compared
        // without it.
        if (bleed > 0)
            return;
        QTemporaryDir pages;
        // Shapes read as a printer's raster image processor draws them, without anti-aliasing, which would
        // blend the paper into the meeting edges of two shapes.
        const QList<QImage> read = pdfPages(pdf, pages.path(), 300, {"-aaVector", "no"});
        QCOMPARE(read.size(), 1);
        // The dots the card covers whole on the page (which is rounded up to whole points).
        const QSize whole(int(std::floor(trim.width() * 300 / 72 + 1e-9)),
                          int(std::floor(trim.height() * 300 / 72 + 1e-9)));
        const QImage printed = QImage(png).convertToFormat(QImage::Format_RGB32).copy(QRect(QPoint(), whole));
        QVERIFY(read[0].width() >= printed.width() && read[0].height() >= printed.height());
        const QImage page = read[0].copy(QRect(QPoint(), printed.size()));
        // A dot differs only where the PNG has an edge beside it, a step between colours that the two draw
        // each its own way: texts anti-aliased, and an enlarged picture's pixels, which the reader smooths
        // (whatever the PDF asks) across a card pixel, 4 dots, on either side of their edges.
        auto nearAnEdge = [&](int x, int y) {
            const QRgb c = printed.pixel(x, y);
            for (int dy = -4; dy <= 4; ++dy)
                for (int dx = -4; dx <= 4; ++dx) {
                    const int nx = x + dx, ny = y + dy;
                    if (nx >= 0 && ny >= 0 && nx < printed.width() && ny < printed.height() &&
                        printed.pixel(nx, ny) != c)
                        return true;
                }
            return false;
        };
        int away = 0;
        QPoint first;
        for (int y = 0; y < printed.height(); ++y)
            for (int x = 0; x < printed.width(); ++x) {
                const QRgb a = printed.pixel(x, y), c = page.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(c)), std::abs(qGreen(a) - qGreen(c)),
                                        std::abs(qBlue(a) - qBlue(c))});
                if (d > 24 && !nearAnEdge(x, y) && away++ == 0)
                    first = QPoint(x, y);
            }
        if (away) {
            page.save(QDir::temp().filePath(QString(QTest::currentDataTag()) + "-pdf300.png"));
            QFAIL(qPrintable(QStringLiteral("%1 dots away from any edge differ, the first at (%2,%3)")
                                 .arg(away)
                                 .arg(first.x())
                                 .arg(first.y())));
        }
    }

    // A sheet of every card, printed on both sides with bleed, passes the same checks of its fonts and its
    // structure.
    void sheetForAPrintShop() {
        const QString pdf = m_dir.filePath("shop-sheet.pdf");
        QCOMPARE(run(QStringList{"--sheet", pdf, "--duplex", "--bleed", "3"} + m_cards).status, 0);
        checkForAPrintShop(pdf);
    }

    // A picture enlarged into its frame (a checkerboard of 6x4 squares stretched over it) is drawn as the
    // preview and the bitmap show it, each of its pixels a hard-edged block: at any resolution the PNG shows
    // none of the blends of the two colours that smoothing makes, and every image of the PDF says that it is
    // not to be smoothed.
    void anEnlargedPictureIsHardEdged_data() {
        QTest::addColumn<QString>("type");
        QTest::addColumn<int>("dpi");
        for (int dpi : {150, 300, 600})
            QTest::addRow("png at %d dpi", dpi) << "png" << dpi;
        QTest::newRow("pdf") << "pdf" << 300;
    }
    void anEnlargedPictureIsHardEdged() {
        QFETCH(QString, type);
        QFETCH(int, dpi);
        QImage checker(6, 4, QImage::Format_RGB32);
        for (int y = 0; y < checker.height(); ++y)
            for (int x = 0; x < checker.width(); ++x)
                checker.setPixel(x, y, (x + y) % 2 ? qRgb(255, 0, 0) : qRgb(0, 0, 255));
        const QString picturePath = m_dir.filePath("checker.bmp");
        QVERIFY(checker.save(picturePath, "BMP"));
        const QString card =
            writeFile(m_dir.filePath("checker.kvr"),
                      QStringLiteral("[CARDPROPERTIES]\nCARDTYPE=ADVENTURE\nCARDTITLE=FRAME\n"
                                     "CARDPICTUREVISIBLE= 1\nCARDPICTURE=%1\n"
                                     "[PICTUREPROPERTIES]\nSIZETOFIT=True\nRESIZE= 2640\n")
                          .arg(picturePath)
                          .toUtf8());
        const QString out = m_dir.filePath("checker." + type);
        QCOMPARE(run({"--export", card, out, "--dpi", QString::number(dpi)}).status, 0);
        if (type == "pdf") {
            const QByteArray pdf = readFile(out);
            QVERIFY(pdf.count("/Subtype /Image\n") > 0);
            QCOMPARE(pdf.count("/Interpolate false\n"), pdf.count("/Subtype /Image\n"));
            QCOMPARE(pdf.count("/Interpolate true"), 0);
            return;
        }
        // The frame's inside: where the bitmap shows the picture, but its outermost pixels.
        const QString bmp = m_dir.filePath("checker.bmp.bmp");
        QCOMPARE(run({"--export", card, bmp}).status, 0);
        const QImage bitmap = QImage(bmp).convertToFormat(QImage::Format_RGB32);
        QRect shown;
        for (int y = 0; y < bitmap.height(); ++y)
            for (int x = 0; x < bitmap.width(); ++x)
                if (bitmap.pixel(x, y) == qRgb(255, 0, 0) || bitmap.pixel(x, y) == qRgb(0, 0, 255))
                    shown |= QRect(x, y, 1, 1);
        QVERIFY(shown.width() > 60 && shown.height() > 40);
        const QRect inside = shown.adjusted(1, 1, -1, -1);
        const QImage png = QImage(out).convertToFormat(QImage::Format_RGB32);
        int blended = 0;
        for (int y = printlayout::toDots(inside.top(), dpi);
             y < printlayout::toDots(inside.bottom() + 1, dpi); ++y)
            for (int x = printlayout::toDots(inside.left(), dpi);
                 x < printlayout::toDots(inside.right() + 1, dpi); ++x)
                if (png.pixel(x, y) != qRgb(255, 0, 0) && png.pixel(x, y) != qRgb(0, 0, 255))
                    ++blended;
        QCOMPARE(blended, 0);
    }

    // The PDF of a card file of every kind, read back at 96 dpi, shows the bitmap's card: every part where it
    // is on the card, a dragged picture, say, only inside its frame.
    void pdfOfOneCard_data() { cards_data(); }
    void pdfOfOneCard() {
        QFETCH(QString, card);
        const QString out = m_dir.filePath("card.pdf");
        QCOMPARE(run({"--export", card, out}).status, 0);
        QTemporaryDir pages;
        const QList<QImage> read = pdfPages(out, pages.path());
        QCOMPARE(read.size(), 1);
        const QImage bitmap(QFileInfo(card).path() + "/expected.bmp");
        // The page is the card's true size rounded up to whole points.
        QVERIFY(read[0].width() >= bitmap.width() && read[0].width() <= bitmap.width() + 3);
        const QImage page = read[0].copy(QRect(QPoint(), bitmap.size()));
        const double difference = coarseDifference(page, bitmap);
        const double worst = worstTileDifference(page, bitmap);
        qInfo("mean difference per channel: %.2f, %.2f in the worst tile", difference, worst);
        // A fine texture read back at 96 dpi is resampled by the reader; a part drawn outside its place (a
        // picture over the title) differs by 55 and more in its tile.
        QVERIFY2(difference < 12.0, qPrintable(QString::number(difference)));
        QVERIFY2(worst < 48.0, qPrintable(QString::number(worst)));
    }

    // 20 cards of every kind on A4 and on Letter: the page count, every side at its true size and place, the
    // cut marks outside every card, and with --duplex each back on the next page at the mirrored place. Also
    // each kind's cards in turn, ten of each kind in a row: pages of one size fill, and the later cards are
    // opened in editors that drew other cards of their kind before, each side still as its own export.
    void sheetOfMixedCards_data() {
        sheetRows();
        QTest::newRow("a4, ten of each kind in turn") << "a4" << false << true;
        QTest::newRow("letter, duplex, ten of each kind in turn") << "letter" << true << true;
    }

    void sheetOfMixedCards() {
        QFETCH(QString, paper);
        QFETCH(bool, duplex);
        QFETCH(bool, kindsInRuns);
        QStringList deck;
        if (kindsInRuns) {
            // The cards grouped by kind (their folders are named after it), each group's cards in turn.
            QMap<QString, QStringList> kinds;
            for (const QString& card : std::as_const(m_cards))
                kinds[QFileInfo(QFileInfo(card).path()).fileName().section('-', 0, 0)].append(card);
            for (const QStringList& group : std::as_const(kinds))
                for (int i = 0; i < 10; ++i)
                    deck.append(group[i % group.size()]);
        } else {
            for (int i = 0; i < 20; ++i)
                deck.append(m_cards[(i * 7) % m_cards.size()]);
        }
        QList<Sides> sides;
        QHash<QString, Sides> exported;
        for (const QString& card : std::as_const(deck)) {
            if (exported.contains(card)) {
                sides.append(exported[card]);
                continue;
            }
            // The sides as the bitmap without cut-out lines shows them.
            const QString plain = m_dir.filePath("plain.bmp");
            QCOMPARE(run({"--export", card, plain}).status, 0);
            QImage bitmap(plain);
            const bool cut = readFile(card).contains("CARDLINES= 1");
            if (cut)
                bitmap = bitmap.copy(1, 1, bitmap.width() - 2, bitmap.height() - 2);
            Sides s;
            const bool withBack = bitmap.width() > 2 * bitmap.height() * 0.55 && bitmap.width() % 2 == 1 &&
                                  !readFile(card).contains("SMALLCARDBACK") &&
                                  !readFile(card).contains("LARGECARDBACK");
            const int w = withBack ? (bitmap.width() - 1) / 2 : bitmap.width(); // one grey column between
            s.front = bitmap.copy(0, 0, w, bitmap.height());
            if (withBack)
                s.back = bitmap.copy(bitmap.width() - w, 0, w, bitmap.height());
            sides.append(s);
            exported.insert(card, s);
        }
        const QString out = m_dir.filePath("sheet.pdf");
        // The cards are only drawn: the editors' undo histories keep nothing of them (a deck's designs
        // would pile up there).
        auto histories = [] {
            QList<QPair<qsizetype, qint64>> held;
            for (CardKind kind : {CardKind::Adventure, CardKind::Character, CardKind::AlternateEnding,
                                  CardKind::SmallCardBack, CardKind::LargeCardBack, CardKind::PlayingPiece,
                                  CardKind::Counter})
                held.append({designHistory(kind).steps(), designHistory(kind).bytes()});
            return held;
        };
        const auto before = histories();
        const Outcome r = runSheet(out, paper, duplex, deck);
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        QCoreApplication::processEvents();
        QCOMPARE(histories(), before);

        // Where each side should be, by the sheet's layout.
        const QPageLayout page = printlayout::sheetPageLayout(*printlayout::paperFromName(paper));
        QList<QSizeF> placed;
        QList<QPair<int, int>> which; // card, 0 front / 1 back
        for (int i = 0; i < sides.size(); ++i) {
            placed.append(printlayout::toPoints(sides[i].front.size()));
            which.append({i, 0});
            if (!duplex && !sides[i].back.isNull()) {
                placed.append(printlayout::toPoints(sides[i].back.size()));
                which.append({i, 1});
            }
        }
        const QList<printlayout::Placement> places = printlayout::layOutSheet(page, placed);
        const int sheetPages = printlayout::pageCount(places);

        QTemporaryDir pagesDir;
        const QList<QImage> pages = pdfPages(out, pagesDir.path());
        // With --duplex every page of fronts is followed by its page of backs, an empty one where none of its
        // cards has a back; but the last page gets none when it would be empty.
        bool lastPageBacks = false;
        for (int k = 0; k < places.size(); ++k)
            if (places[k].page == sheetPages - 1 && !sides[which[k].first].back.isNull())
                lastPageBacks = true;
        QCOMPARE(pages.size(), duplex ? 2 * sheetPages - (lastPageBacks ? 0 : 1) : sheetPages);
        const QSizeF full = page.fullRect(QPageLayout::Point).size();
        auto toPixels = [](const QRectF& points) {
            return QRect(qRound(points.left() * 96 / 72), qRound(points.top() * 96 / 72),
                         qRound(points.width() * 96 / 72), qRound(points.height() * 96 / 72));
        };
        for (const QImage& p : pages) { // the reader rounds the page up to whole pixels
            QVERIFY(qAbs(p.width() - full.width() * 96 / 72) < 1);
            QVERIFY(qAbs(p.height() - full.height() * 96 / 72) < 1);
        }

        for (int k = 0; k < places.size(); ++k) {
            const auto [card, side] = which[k];
            const QImage expected = side == 0 ? sides[card].front : sides[card].back;
            const int pageIndex = duplex ? 2 * places[k].page : places[k].page;
            const QRect at = toPixels(places[k].rect);
            QCOMPARE(at.size(), expected.size()); // true size
            const QImage& sheetPage = pages[pageIndex];
            const double there = coarseDifference(sheetPage.copy(at), expected);
            QVERIFY2(there < 25.0,
                     qPrintable(QStringLiteral("card %1 side %2: %3").arg(card).arg(side).arg(there)));
            // The cut marks are drawn, and outside every card (the core's layout tests hold the latter).
            for (const QLineF& mark : printlayout::cutMarks(places[k].rect)) {
                // A thin line: the darkest pixel round its middle.
                const QPoint mid = (mark.center() * 96 / 72).toPoint();
                int darkest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        darkest = std::min(darkest, qGray(sheetPage.pixel(mid + QPoint(dx, dy))));
                QVERIFY2(darkest < 160, qPrintable(QStringLiteral("card %1: %2").arg(card).arg(darkest)));
            }
            if (duplex && !sides[card].back.isNull()) {
                const QRect backAt = toPixels(printlayout::duplexPlace(places[k].rect, page));
                const double back = coarseDifference(pages[pageIndex + 1].copy(backAt), sides[card].back);
                QVERIFY2(back < 25.0, qPrintable(QStringLiteral("back of card %1: %2").arg(card).arg(back)));
            }
        }
    }

    // Plain cards of distinct colours on a sheet read back at 150 dots to the inch: every side found at its
    // place to the dot (each edge within one dot, 0.17 mm, of where the layout puts it), in its order, and
    // with
    // --duplex each back on the next page at the mirrored place of its front.
    void sheetPlacesEverySideToTheDot_data() { sheetRows(); }
    void sheetPlacesEverySideToTheDot() {
        QFETCH(QString, paper);
        QFETCH(bool, duplex);
        constexpr int Cards = 14; // more than one page of fronts
        constexpr int Dpi = 150;
        QStringList deck;
        QList<QPair<QColor, QColor>> colours; // front, back
        for (int i = 0; i < Cards; ++i) {
            // Dark enough to stand out from the paper, and each side its own.
            colours.append(
                {QColor::fromHsv(i * 360 / Cards, 255, 190), QColor::fromHsv(i * 360 / Cards, 160, 110)});
            deck.append(plainCard(m_dir.path(), i, colours[i].first, colours[i].second));
        }
        const QString out = m_dir.filePath("plain.pdf");
        const Outcome r = runSheet(out, paper, duplex, deck);
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);

        const QPageLayout page = printlayout::sheetPageLayout(*printlayout::paperFromName(paper));
        const QSizeF side = printlayout::toPoints(QSize(150, 254));
        QList<QSizeF> placed;
        QList<QColor> placedColour;
        for (int i = 0; i < Cards; ++i) {
            placed.append(side);
            placedColour.append(colours[i].first);
            if (!duplex) {
                placed.append(side);
                placedColour.append(colours[i].second);
            }
        }
        const QList<printlayout::Placement> places = printlayout::layOutSheet(page, placed);
        QTemporaryDir pagesDir;
        const QList<QImage> pages = pdfPages(out, pagesDir.path(), Dpi);
        QCOMPARE(pages.size(), (duplex ? 2 : 1) * printlayout::pageCount(places));
        auto check = [&](const QImage& sheetPage, const QRectF& points, const QColor& colour,
                         const QString& what) {
            const QRectF dots(points.topLeft() * Dpi / 72, points.size() * Dpi / 72);
            const QRect found = foundSide(sheetPage, dots, colour);
            QVERIFY2(!found.isEmpty(), qPrintable(what + " is not at its place"));
            // A dot belongs to the side where its middle lies on it.
            const QRect expected(QPoint(qRound(dots.left()), qRound(dots.top())),
                                 QPoint(qRound(dots.right()) - 1, qRound(dots.bottom()) - 1));
            for (const auto& [edge, at, want] : {std::tuple{"left", found.left(), expected.left()},
                                                 std::tuple{"right", found.right(), expected.right()},
                                                 std::tuple{"top", found.top(), expected.top()},
                                                 std::tuple{"bottom", found.bottom(), expected.bottom()}})
                QVERIFY2(
                    std::abs(at - want) <= 1,
                    qPrintable(
                        QStringLiteral("%1: %2 edge at dot %3, not %4").arg(what, edge).arg(at).arg(want)));
        };
        for (int k = 0; k < places.size(); ++k) {
            const int pageIndex = duplex ? 2 * places[k].page : places[k].page;
            check(pages[pageIndex], places[k].rect, placedColour[k], QStringLiteral("side %1").arg(k));
            if (duplex)
                check(pages[pageIndex + 1], printlayout::duplexPlace(places[k].rect, page), colours[k].second,
                      QStringLiteral("back of card %1").arg(k));
            if (QTest::currentTestFailed())
                return;
        }
    }

    // --bleed 3 on a sheet: each side's art runs on 3 mm past its trim line, the edge pixels of each quarter
    // continued outwards (the corners from the corner pixels) and nothing beyond; the cut marks lie on the
    // trim lines, beyond the bleed. The same bleed on one card's PDF (page boxes, art to the bleed edge) and
    // PNG.
    void bleed() {
        const double b = 3 * printlayout::MillimetrePoints;
        const QColor backColour(90, 60, 140);
        QImage back(150, 254, QImage::Format_RGB32);
        back.fill(backColour);
        const QString card = pictureCard(m_dir.path() + "/bleed", 0, quarteredSide(), back);

        // The sheet: two cards, each front and back laid out like cards of their own.
        const QString out = m_dir.filePath("bleed.pdf");
        Outcome r = run({"--sheet", out, "--bleed", "3", card, card});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        constexpr int Dpi = 150;
        const QPageLayout page = printlayout::sheetPageLayout(printlayout::Paper::A4);
        const QSizeF side = printlayout::toPoints(QSize(150, 254));
        const QList<printlayout::Placement> places =
            printlayout::layOutSheet(page, QList<QSizeF>(4, side + QSizeF(2 * b, 2 * b)));
        QTemporaryDir pagesDir;
        const QList<QImage> pages = pdfPages(out, pagesDir.path(), Dpi);
        QCOMPARE(pages.size(), 1);
        const QImage& sheet = pages[0];
        auto at = [&](double x, double y) { return QPoint(int(x * Dpi / 72), int(y * Dpi / 72)); };
        auto expectColour = [&](QPointF point, const QColor& colour, const QString& what) {
            const QPoint dot = at(point.x(), point.y());
            QVERIFY2(shows(sheet, dot.x(), dot.y(), colour),
                     qPrintable(QStringLiteral("%1: %2 at (%3, %4)")
                                    .arg(what, QColor(sheet.pixel(dot)).name())
                                    .arg(dot.x())
                                    .arg(dot.y())));
        };
        for (int k = 0; k < places.size(); ++k) {
            const QRectF trim = places[k].rect.adjusted(b, b, -b, -b);
            const double l = trim.left(), t = trim.top(), rr = trim.right(), bb = trim.bottom();
            const double w = trim.width(), h = trim.height(), in = 0.75;
            const QString what = QStringLiteral("side %1").arg(k);
            if (k % 2 == 0) { // a front
                expectColour({l - b + in, t - b + in}, Quarters[0], what + ", top-left corner");
                expectColour({l + 0.75 * w, t - b / 2}, Quarters[1], what + ", above the right quarter");
                expectColour({rr + b / 2, t + 0.25 * h}, Quarters[1], what + ", right of the top quarter");
                expectColour({l - b / 2, t + 0.75 * h}, Quarters[2], what + ", left of the bottom quarter");
                expectColour({rr + b - in, bb + b - in}, Quarters[3], what + ", bottom-right corner");
            } else {
                expectColour({l - b / 2, t + h / 2}, backColour, what + ", left of the back");
            }
            expectColour({l + w / 2, t - b - 1.5}, Qt::white, what + ", above the bleed");
            expectColour({rr + b + 1.5, t + h / 2}, Qt::white, what + ", right of the bleed");
            for (const QLineF& mark : printlayout::cutMarks(trim, b + printlayout::MarkOffset)) {
                // On a trim line, dark along it and paper 2 points either side of it.
                QVERIFY(qFuzzyCompare(mark.y1(), t) || qFuzzyCompare(mark.y1(), bb) ||
                        qFuzzyCompare(mark.x1(), l) || qFuzzyCompare(mark.x1(), rr));
                const QPointF across = mark.dy() == 0 ? QPointF(0, 2) : QPointF(2, 0);
                const QPoint mid = at(mark.center().x(), mark.center().y());
                int darkest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        darkest = std::min(darkest, qGray(sheet.pixel(mid + QPoint(dx, dy))));
                QVERIFY2(darkest < 160, qPrintable(what));
                for (const QPointF beside : {mark.center() + across, mark.center() - across})
                    QVERIFY2(qGray(sheet.pixel(at(beside.x(), beside.y()))) > 200, qPrintable(what));
                for (const printlayout::Placement& other : places)
                    QVERIFY(!QRectF(mark.p1(), mark.p2()).normalized().intersects(other.rect));
            }
        }

        // One card's PDF: the page is the card (front, grey column, back: 301x254 pixels) with its bleed,
        // rounded up to whole points; the card is its TrimBox, the card with its bleed its BleedBox.
        const QString pdf = m_dir.filePath("bleed-card.pdf");
        r = run({"--export", card, pdf, "--bleed", "3"});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        const QSizeF box = printlayout::toPoints(QSize(301, 254));
        const QSizeF media(std::ceil(box.width() + 2 * b), std::ceil(box.height() + 2 * b));
        const QHash<QString, QRectF> boxes = pageBoxes(pdf);
        const QRectF trim(b, media.height() - b - box.height(), box.width(), box.height());
        auto near = [](const QRectF& x, const QRectF& y) {
            return std::abs(x.left() - y.left()) < 0.01 && std::abs(x.top() - y.top()) < 0.01 &&
                   std::abs(x.right() - y.right()) < 0.01 && std::abs(x.bottom() - y.bottom()) < 0.01;
        };
        QVERIFY(near(boxes.value("MediaBox"), QRectF(QPointF(0, 0), media)));
        QVERIFY(near(boxes.value("TrimBox"), trim));
        QVERIFY(near(boxes.value("BleedBox"), trim.adjusted(-b, -b, b, b)));
        QTemporaryDir cardPages;
        const QList<QImage> card1 = pdfPages(pdf, cardPages.path(), Dpi);
        QCOMPARE(card1.size(), 1);
        auto cardShows = [&](double x, double y, const QColor& colour) {
            const QPoint dot = at(x, y);
            return shows(card1[0], dot.x(), dot.y(), colour);
        };
        QVERIFY(cardShows(0.75, 0.75, Quarters[0]));
        QVERIFY(cardShows(0.75, box.height() + 2 * b - 0.75, Quarters[2]));
        QVERIFY(cardShows(box.width() + 2 * b - 0.75, 0.75, backColour));

        // One card's PNG: 35 dots (3 mm at 300 dpi) more all round, continuing the edges.
        const QString png = m_dir.filePath("bleed-card.png");
        QCOMPARE(run({"--export", card, png, "--bleed", "3"}).status, 0);
        const QImage image = QImage(png).convertToFormat(QImage::Format_RGB32);
        QCOMPARE(image.size(), printlayout::toDots(QSize(301, 254), 300) + QSize(70, 70));
        QVERIFY(shows(image, 0, 0, Quarters[0]));
        QVERIFY(shows(image, 35 + 400, 0, Quarters[1]));
        QVERIFY(shows(image, 0, image.height() - 1, Quarters[2]));
        QVERIFY(shows(image, image.width() - 1, image.height() - 1, backColour));
    }

    // Sheets of one kind's cards, in numbers worked out by hand from the sheet's rules (10 mm margins, 5 mm
    // between cards; the room is 190 x 277 mm on A4, 195.9 x 259.4 mm on Letter): as many as fill one page
    // take one, one more takes two. Each side is laid out on its own, without the cut-out lines of the
    // bitmap.
    void sheetPagesInNumbers_data() {
        QTest::addColumn<QString>("card"); // a golden case, or the counter sheet
        QTest::addColumn<int>("copies");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("pages");
        const QStringList letter = {"--paper", "letter"};
        const QStringList bleed = {"--bleed", "3"};
        // The counter sheet, 65.09 mm square: 2 x 4 on A4 (4 down take 275.35 mm), 2 x 3 on Letter; with 3 mm
        // bleed 71.09 mm, 2 x 3 (4 down take 299.35 mm).
        QTest::newRow("8 counter sheets on a4") << "counter" << 8 << QStringList() << 1;
        QTest::newRow("9 counter sheets on a4") << "counter" << 9 << QStringList() << 2;
        QTest::newRow("6 counter sheets on letter") << "counter" << 6 << letter << 1;
        QTest::newRow("7 counter sheets on letter") << "counter" << 7 << letter << 2;
        QTest::newRow("6 counter sheets on a4, bleed 3") << "counter" << 6 << bleed << 1;
        QTest::newRow("7 counter sheets on a4, bleed 3") << "counter" << 7 << bleed << 2;
        // Small sides, 39.69 x 67.20 mm: 4 x 3 (5 across take 218.44 mm, 4 down 283.82 mm); a card with a
        // back is two of them, or one on the front page with --duplex. With 3 mm bleed 45.69 x 73.20 mm: 3
        // x 3.
        QTest::newRow("6 adventure cards and backs on a4") << "adventure-userback" << 6 << QStringList() << 1;
        QTest::newRow("7 adventure cards and backs on a4") << "adventure-userback" << 7 << QStringList() << 2;
        QTest::newRow("12 adventure cards, duplex")
            << "adventure-userback" << 12 << QStringList{"--duplex"} << 2;
        QTest::newRow("13 adventure cards, duplex")
            << "adventure-userback" << 13 << QStringList{"--duplex"} << 4;
        // Fronts without backs on both sides: a page of them has no empty back page after it, unless another
        // page follows, which is then kept off the back of that page.
        QTest::newRow("9 small card backs, duplex")
            << "smallcardback-defaults" << 9 << QStringList{"--duplex"} << 1;
        QTest::newRow("13 small card backs, duplex")
            << "smallcardback-defaults" << 13 << QStringList{"--duplex"} << 3;
        QTest::newRow("8 counter sheets, duplex") << "counter" << 8 << QStringList{"--duplex"} << 1;
        QTest::newRow("6 playing pieces on letter") << "playingpiece-designed" << 6 << letter << 1;
        QTest::newRow("7 playing pieces on letter") << "playingpiece-designed" << 7 << letter << 2;
        QTest::newRow("9 small card backs, bleed 3") << "smallcardback-defaults" << 9 << bleed << 1;
        QTest::newRow("10 small card backs, bleed 3") << "smallcardback-defaults" << 10 << bleed << 2;
        // Large sides, 79.38 x 67.20 mm: 2 x 3 (3 across take 248.12 mm). Turned, 67.20 x 79.38 mm: 2 x 3;
        // with 3 mm bleed 73.20 x 85.38 mm, 2 x 2 on Letter (3 down take 266.12 mm).
        QTest::newRow("3 character cards and backs") << "character-designed" << 3 << QStringList() << 1;
        QTest::newRow("4 character cards and backs") << "character-designed" << 4 << QStringList() << 2;
        QTest::newRow("3 alternate endings and backs")
            << "alternateending-userback" << 3 << QStringList() << 1;
        QTest::newRow("4 alternate endings and backs")
            << "alternateending-userback" << 4 << QStringList() << 2;
        QTest::newRow("4 turned large backs on letter, bleed 3")
            << "largecardback-rotated" << 4 << letter + bleed << 1;
        QTest::newRow("5 turned large backs on letter, bleed 3")
            << "largecardback-rotated" << 5 << letter + bleed << 2;
    }
    void sheetPagesInNumbers() {
        QFETCH(QString, card);
        QFETCH(int, copies);
        QFETCH(QStringList, options);
        QFETCH(int, pages);
        const QString path = card == "counter" ? m_cards.last() : m_dir.filePath(card + "/card.kvr");
        QVERIFY(QFileInfo::exists(path));
        const QString out = m_dir.filePath("counted.pdf");
        const Outcome r = run(QStringList{"--sheet", out} + options + QStringList(copies, path));
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(pdfPageCount(out), pages);
    }

    // A plain card's sides found on its sheet (read back at 150 dots to the inch, each edge within a dot) at
    // places in millimetres from the page's top-left corner worked out by hand: the front at the margins
    // (10 mm), its back 39.6875 mm (150 pixels) and 5 mm further, both 39.6875 x 67.2042 mm; with 3 mm bleed
    // each side's colour runs 3 mm further all round, 45.6875 x 73.2042 mm, and the back begins 45.6875 and
    // 5 mm further; with --duplex the back is on the next page as far from its right edge as the front is
    // from the left (Letter is 215.9 mm wide).
    void sheetSidesInMillimetres_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QSizeF>("side");   // millimetres
        QTest::addColumn<QPointF>("front"); // millimetres
        QTest::addColumn<int>("backPage");
        QTest::addColumn<QPointF>("back");
        const QSizeF side(39.6875, 67.2042);
        QTest::newRow("a4") << QStringList() << side << QPointF(10, 10) << 0 << QPointF(54.6875, 10);
        QTest::newRow("letter") << QStringList{"--paper", "letter"} << side << QPointF(10, 10) << 0
                                << QPointF(54.6875, 10);
        QTest::newRow("a4, bleed 3") << QStringList{"--bleed", "3"} << QSizeF(45.6875, 73.2042)
                                     << QPointF(10, 10) << 0 << QPointF(60.6875, 10);
        QTest::newRow("letter, duplex") << QStringList{"--paper", "letter", "--duplex"} << side
                                        << QPointF(10, 10) << 1 << QPointF(166.2125, 10);
    }
    void sheetSidesInMillimetres() {
        QFETCH(QStringList, options);
        QFETCH(QSizeF, side);
        QFETCH(QPointF, front);
        QFETCH(int, backPage);
        QFETCH(QPointF, back);
        const QColor frontColour(200, 40, 40), backColour(40, 40, 200);
        const QString card = plainCard(m_dir.path() + "/millimetres", 0, frontColour, backColour);
        const QString out = m_dir.filePath("millimetres.pdf");
        const Outcome r = run(QStringList{"--sheet", out} + options + QStringList{card});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        constexpr int Dpi = 150;
        QTemporaryDir pagesDir;
        const QList<QImage> pages = pdfPages(out, pagesDir.path(), Dpi);
        QCOMPARE(pages.size(), backPage + 1);
        for (const auto& [page, at, colour] :
             {std::tuple{0, front, frontColour}, std::tuple{backPage, back, backColour}}) {
            const QRectF dots(at * Dpi / 25.4, side * Dpi / 25.4);
            const QRect found = foundSide(pages[page], dots, colour);
            QVERIFY2(!found.isEmpty(), qPrintable(QColor(colour).name() + " side not found"));
            // A dot belongs to the side where its middle lies on it.
            const QRect expected(QPoint(qRound(dots.left()), qRound(dots.top())),
                                 QPoint(qRound(dots.right()) - 1, qRound(dots.bottom()) - 1));
            QVERIFY2(std::abs(found.left() - expected.left()) <= 1 &&
                         std::abs(found.top() - expected.top()) <= 1 &&
                         std::abs(found.right() - expected.right()) <= 1 &&
                         std::abs(found.bottom() - expected.bottom()) <= 1,
                     qPrintable(QStringLiteral("%1 side at dots (%2, %3)-(%4, %5), not (%6, %7)-(%8, %9)")
                                    .arg(QColor(colour).name())
                                    .arg(found.left())
                                    .arg(found.top())
                                    .arg(found.right())
                                    .arg(found.bottom())
                                    .arg(expected.left())
                                    .arg(expected.top())
                                    .arg(expected.right())
                                    .arg(expected.bottom())));
        }
    }

    // --export-all: every card file's export in the folder (made when missing) under its card file's name,
    // byte for byte the export --export writes; a second card file of the same name is reported and does not
    // replace the first one's output.
    void exportAll_data() {
        QTest::addColumn<QString>("format");
        QTest::newRow("png") << "png";
        QTest::newRow("bmp") << "bmp";
        QTest::newRow("pdf") << "pdf";
    }
    void exportAll() {
        QFETCH(QString, format);
        QStringList deck;
        QSet<QString> kinds;
        for (const QString& card : std::as_const(m_cards)) {
            const QString kind = QFileInfo(card).dir().dirName().section('-', 0, 0);
            if (kinds.contains(kind))
                continue;
            kinds.insert(kind);
            deck.append(writeFile(QFileInfo(card).dir().filePath(kind + ".kvr"), readFile(card)));
        }
        QVERIFY(deck.size() >= 7);
        const QString folder = m_dir.filePath("all-" + format + "/inner");
        const QString again = m_dir.filePath("again/" + QFileInfo(deck.first()).fileName());
        writeFile(again, crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDTITLE=AGAIN"}));
        const Outcome r =
            run(QStringList{"--export-all", folder, "--format", format} + deck + QStringList{again});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.errors.contains(QFileInfo(deck.first()).completeBaseName() + "." + format +
                                   " is that of an earlier card"),
                 qPrintable(r.errors));
        QCOMPARE(r.errors.count('\n'), 1);
        QStringList expected;
        for (const QString& card : deck) {
            const QString name = QFileInfo(card).completeBaseName() + "." + format;
            expected.append(name);
            const QString single = m_dir.filePath("single." + format);
            QCOMPARE(run({"--export", card, single}).status, 0);
            QByteArray one = readFile(single), many = readFile(folder + "/" + name);
            if (format == "pdf") { // the time of writing differs
                one = withoutDate(one);
                many = withoutDate(many);
            }
            QVERIFY2(one == many, qPrintable(name));
        }
        expected.sort();
        QCOMPARE(QDir(folder).entryList(QDir::Files, QDir::Name), expected);
    }

    // A deck file where card files go: --sheet draws the PDF its cards draw given on the command line with
    // their copies (COUNT 2, 0 and 1) and the deck's options, and options the command line gives win over
    // the deck's (--duplex is only ever added); --export-all writes each card of the deck as it writes the
    // card files given with the deck's options (COUNT is a sheet's; a bitmap takes no bleed).
    void deckFilesInPlaceOfCards_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("options"); // the lines of [DECK]
        QTest::addColumn<QStringList>("given");  // options given with the deck
        QTest::addColumn<QStringList>("same");   // the options that draw the same from the cards
        const QByteArray all = "PAPER=LETTER\r\nDUPLEX=True\r\nBLEED=2\r\nCUTMARKS=True\r\nDPI=150\r\n";
        QTest::newRow("a sheet with the deck's options")
            << "--sheet" << all << QStringList{}
            << QStringList{"--paper", "letter", "--duplex", "--bleed", "2", "--dpi", "150"};
        QTest::newRow("a sheet with the command line's options")
            << "--sheet" << all << QStringList{"--paper", "a4", "--bleed", "0", "--dpi", "300"}
            << QStringList{"--paper", "a4", "--duplex", "--bleed", "0", "--dpi", "300"};
        QTest::newRow("a sheet of a deck that names no other options")
            << "--sheet" << QByteArray("CUTMARKS=True\r\n") << QStringList{} << QStringList{};
        QTest::newRow("exports with the deck's options")
            << "--export-all" << all << QStringList{}
            << QStringList{"--cut-lines", "--bleed", "2", "--dpi", "150"};
        QTest::newRow("exports with the command line's options")
            << "--export-all" << all << QStringList{"--dpi", "96", "--bleed", "1"}
            << QStringList{"--cut-lines", "--bleed", "1", "--dpi", "96"};
        QTest::newRow("PDF exports") << "--export-all" << all << QStringList{"--format", "pdf"}
                                     << QStringList{"--cut-lines", "--bleed",  "2",  "--dpi",
                                                    "150",         "--format", "pdf"};
        QTest::newRow("bitmaps take no bleed") << "--export-all" << all << QStringList{"--format", "bmp"}
                                               << QStringList{"--cut-lines", "--format", "bmp"};
    }
    void deckFilesInPlaceOfCards() {
        QFETCH(QString, mode);
        QFETCH(QByteArray, options);
        QFETCH(QStringList, given);
        QFETCH(QStringList, same);
        QTemporaryDir dir;
        const QStringList cards = deckCards(dir.filePath("deck"));
        const QString deck = writeFile(
            dir.filePath("deck/game.kvrdeck"),
            "[DECK]\r\n" + options +
                crlfLines({"[CARD1]", "FILE=plain1/card1.kvr", "COUNT=2", "[CARD2]", "FILE=plain2/card2.kvr",
                           "COUNT=0", "[CARD3]", "FILE=" + cards[2].toUtf8()}));
        const bool sheet = mode == "--sheet";
        const QString fromDeck = dir.filePath(sheet ? "deck.pdf" : "deck-exports");
        const QString fromCards = dir.filePath(sheet ? "cards.pdf" : "card-exports");
        Outcome r = run(QStringList{mode, fromDeck} + given + QStringList{deck});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        const QStringList asGiven =
            sheet ? QStringList{cards[0], cards[0], cards[2]} : QStringList{cards[0], cards[1], cards[2]};
        r = run(QStringList{mode, fromCards} + same + asGiven);
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        if (sheet) {
            QCOMPARE(withoutDate(readFile(fromDeck)), withoutDate(readFile(fromCards)));
            return;
        }
        const QStringList files = QDir(fromCards).entryList(QDir::Files, QDir::Name);
        QCOMPARE(files.size(), 3);
        QCOMPARE(QDir(fromDeck).entryList(QDir::Files, QDir::Name), files);
        for (const QString& name : files)
            QVERIFY2(withoutDate(readFile(fromDeck + "/" + name)) ==
                         withoutDate(readFile(fromCards + "/" + name)),
                     qPrintable(name));
    }

    // A sheet of a deck has cut marks as the deck's CUTMARKS says, as the deck window's sheet of it has; a
    // sheet of card files given alone always has them.
    void aDeckSheetHasTheDecksCutMarks_data() {
        QTest::addColumn<QByteArray>("options"); // the lines of [DECK], or null for the card file alone
        QTest::addColumn<bool>("marks");
        QTest::newRow("a deck with cut marks") << QByteArray("CUTMARKS=True\r\n") << true;
        QTest::newRow("a deck without cut marks") << QByteArray("CUTMARKS=False\r\n") << false;
        QTest::newRow("a deck that names no cut marks") << QByteArray("DPI=150\r\n") << false;
        QTest::newRow("the card file alone") << QByteArray() << true;
    }
    void aDeckSheetHasTheDecksCutMarks() {
        QFETCH(QByteArray, options);
        QFETCH(bool, marks);
        QTemporaryDir dir;
        const QString card = deckCards(dir.path())[0];
        const QString given = options.isNull()
                                  ? card
                                  : writeFile(dir.filePath("game.kvrdeck"),
                                              "[DECK]\r\n" + options +
                                                  crlfLines({"[CARD1]", "FILE=" + card.toUtf8(), "COUNT=1"}));
        const QString out = dir.filePath("sheet.pdf");
        const Outcome r = run({"--sheet", out, given});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        // The card's front and back (150x254 dots at 96 to the inch) side by side on one A4 page.
        const QSizeF side = printlayout::toPoints(QSize(150, 254));
        const QList<printlayout::Placement> places =
            printlayout::layOutSheet(printlayout::sheetPageLayout(printlayout::Paper::A4), {side, side});
        QTemporaryDir pagesDir;
        const QList<QImage> pages = pdfPages(out, pagesDir.path());
        QCOMPARE(pages.size(), 1);
        for (const printlayout::Placement& place : places)
            for (const QLineF& mark : printlayout::cutMarks(place.rect)) {
                const QPoint mid = (mark.center() * 96 / 72).toPoint();
                int darkest = 255;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx)
                        darkest = std::min(darkest, qGray(pages[0].pixel(mid + QPoint(dx, dy))));
                QVERIFY2(
                    (darkest < 160) == marks,
                    qPrintable(QStringLiteral("mark at %1,%2: %3").arg(mid.x()).arg(mid.y()).arg(darkest)));
            }
    }

    // A deck's card file that is gone is reported and the rest drawn; a deck file that cannot be read is
    // reported with the section and key at fault, and the other cards are drawn.
    void deckFaultsAreReportedAndTheRestDrawn() {
        QTemporaryDir dir;
        const QStringList cards = deckCards(dir.path());
        const QString deck = writeFile(dir.filePath("game.kvrdeck"),
                                       crlfLines({"[DECK]", "CUTMARKS=True", "[CARD1]", "FILE=gone.kvr",
                                                  "COUNT=3", "[CARD2]", "FILE=plain1/card1.kvr"}));
        const QString bad = writeFile(dir.filePath("bad.kvrdeck"),
                                      crlfLines({"[DECK]", "DPI=high", "[CARD1]", "FILE=plain2/card2.kvr"}));
        const QString sheet = dir.filePath("sheet.pdf");
        const Outcome r = run({"--sheet", sheet, deck, bad, cards[2]});
        QCOMPARE(r.status, 1);
        const QStringList lines = r.errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // The decks are read first.
        QCOMPARE(lines[0], bad + ": [DECK] DPI is \"high\"; it takes a whole number from 10 to 2400.");
        QVERIFY2(lines[1].contains(dir.filePath("gone.kvr")) && lines[1].contains("There is no such file."),
                 qPrintable(r.errors));
        const QString expected = dir.filePath("expected.pdf");
        QCOMPARE(run({"--sheet", expected, cards[0], cards[2]}).status, 0);
        QCOMPARE(withoutDate(readFile(sheet)), withoutDate(readFile(expected)));
    }

    // --merge into card files: each row gives the card file its values give when typed into the editor
    // opened on the template and saved (byte for byte), named from FILENAME or the template and the row; a
    // row with a bad cell is reported with its row and column and not made, the rest of the deck is.
    void mergeDeck_data() {
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("made");         // the card files written, in the order of the rows
        QTest::addColumn<QList<QStringList>>("typed"); // of each: title, bold text, details (null: as before)
        QTest::addColumn<QStringList>("reported");     // each the start of a line of the errors
        QTest::addColumn<QByteArray>("templateCard");  // the template (empty: a card with every key)
        const QString keep;
        QTest::newRow("quoting")
            << QByteArray(
                   "CARDTITLE,CARDBOLDTEXT,CARDDETAILS,FILENAME\r\n"
                   "\"GOBLIN, THE SMALL\",\"He says \"\"boo\"\"\",\"First line\r\nsecond, with a comma\","
                   "goblin\r\n"
                   "TROLL,,Plain,\r\n"
                   "ORC,x,\"a\nb\",orc.kvr\n")
            << QStringList{"goblin.kvr", "template-3.kvr", "orc.kvr"}
            << QList<QStringList>{{"GOBLIN, THE SMALL", "He says \"boo\"",
                                   "First line\r\nsecond, with a comma"},
                                  {"TROLL", keep, "Plain"},
                                  {"ORC", "x", "a\r\nb"}}
            << QStringList() << QByteArray();
        const QString german = QString::fromUtf8("Drachenbrück €");
        QTest::newRow("utf-8 with a byte-order mark")
            << QByteArray("\xEF\xBB\xBF"
                          "CARDTITLE\r\n") +
                   german.toUtf8() + " \xE2\x9C\x93\r\n"
            << QStringList{"template-2.kvr"}
            << QList<QStringList>{{german + QString::fromUtf8(" ✓"), keep, keep}} << QStringList()
            << QByteArray();
        QTest::newRow("utf-8 without a mark")
            << QByteArray("CARDTITLE\r\n") + german.toUtf8() + "\r\n"
            << QStringList{"template-2.kvr"} << QList<QStringList>{{german, keep, keep}} << QStringList()
            << QByteArray();
        QTest::newRow("windows-1252")
            << QByteArray("CARDTITLE\r\nDrachenbr\xFC"
                          "ck \x80\r\n")
            << QStringList{"template-2.kvr"} << QList<QStringList>{{german, keep, keep}} << QStringList()
            << QByteArray();
        QTest::newRow("counts") << QByteArray("CARDTITLE,COUNT\r\nONE,1\r\nNONE,0\r\nTWO, 2 \r\n")
                                << QStringList{"template-2.kvr", "template-3.kvr", "template-4.kvr"}
                                << QList<QStringList>{{"ONE", keep, keep},
                                                      {"NONE", keep, keep},
                                                      {"TWO", keep, keep}}
                                << QStringList() << QByteArray();
        QTest::newRow("bad cells")
            << QByteArray("CARDTITLE,NOSUCHKEY,BACKCOLOR,COUNT\r\nGOOD,,,1\r\nUNKNOWN,x,,\r\nCOLOUR,,red,\r\n"
                          "MANY,,,lots\r\nEXTRA,,,,more\r\nLAST,,,\r\n")
            << QStringList{"template-2.kvr", "template-7.kvr"}
            << QList<QStringList>{{"GOOD", keep, keep}, {"LAST", keep, keep}}
            << QStringList{"row 3: column 2 (NOSUCHKEY): the template has no such key.",
                           "row 4: column 3 (BACKCOLOR): \"red\" is no colour: a whole number",
                           "row 5: column 4 (COUNT): \"lots\" is no number of copies",
                           "row 6: column 5: the row has more cells than the table has columns."}
            << QByteArray();
        QTest::newRow("missing pictures")
            << QByteArray("CARDTITLE,CARDPICTURE\r\nSEEN,\r\nLOST,/nonexistent/lost.bmp\r\nAFTER,\r\n")
            << QStringList{"template-2.kvr", "template-4.kvr"}
            << QList<QStringList>{{"SEEN", keep, keep}, {"AFTER", keep, keep}}
            << QStringList{"row 3, column 2 (CARDPICTURE): "} << QByteArray();
        QTest::newRow("names") << QByteArray("CARDTITLE,FILENAME\r\nA,a\r\nB,../b\r\nC,A\r\nD,\r\n")
                               << QStringList{"a.kvr", "template-5.kvr"}
                               << QList<QStringList>{{"A", keep, keep}, {"D", keep, keep}}
                               << QStringList{"row 3: column 2 (FILENAME): \"../b\" is no plain file name.",
                                              "row 4: Its output A.kvr is that of an earlier card"}
                               << QByteArray();
        QTest::newRow("a quoted cell never closed")
            << QByteArray("CARDTITLE\r\nA\r\n\"B,\r\nC\r\n") << QStringList{"template-2.kvr"}
            << QList<QStringList>{{"A", keep, keep}}
            << QStringList{"line 3, column 1: a quoted cell is not closed"} << QByteArray();
        // A key of the template's kind is a column whatever keys the template file happens to list.
        QTest::newRow("a key the template does not list")
            << QByteArray("CARDTITLE,CARDDETAILS,CARDBOLDTEXT\r\nA,\"one\r\ntwo\",bold\r\n")
            << QStringList{"template-2.kvr"} << QList<QStringList>{{"A", "bold", "one\r\ntwo"}}
            << QStringList()
            << crlfLines({"[CARDPROPERTIES]", "CARDTYPE=ADVENTURE", "CARDTITLE=ONLY A TITLE"});
        QTest::newRow("line breaks in one-line fields")
            << QByteArray(
                   "CARDTITLE,CARDBOLDTEXT,CARDTYPELR,CARDNUMBER,CARDDETAILS\r\n"
                   "\"TWO\r\nLINES\",,,,\r\nA,\"b\nc\",,,\r\nB,,\"ENEMY\rDRAGON\",,\r\nC,,,\"1\r\n2\",\r\n"
                   "GOOD,,,,\"fine\r\nhere\"\r\n")
            << QStringList{"template-6.kvr"} << QList<QStringList>{{"GOOD", keep, "fine\r\nhere"}}
            << QStringList{"row 2: column 1 (CARDTITLE): a one-line field takes no line break.",
                           "row 3: column 2 (CARDBOLDTEXT): a one-line field takes no line break.",
                           "row 4: column 3 (CARDTYPELR): a one-line field takes no line break.",
                           "row 5: column 4 (CARDNUMBER): a one-line field takes no line break."}
            << QByteArray();
        // A row is reported once, by its first fault: a bad cell before the others, a picture that cannot be
        // loaded (the first the editor loads) before another.
        QTest::newRow("several faults in a row")
            << QByteArray("CARDTITLE,NOSUCHKEY,COUNT,CARDPICTURE,CARDFRONT\r\nA,x,lots,,\r\n"
                          "B,,,/nonexistent/lost.bmp,/nonexistent/gone.bmp\r\nC,,,,\r\n")
            << QStringList{"template-4.kvr"} << QList<QStringList>{{"C", keep, keep}}
            << QStringList{"row 2: column 2 (NOSUCHKEY): the template has no such key.",
                           "row 3, column 5 (CARDFRONT): "}
            << QByteArray();
        QTest::newRow("semicolons") << QByteArray("CARDTITLE;CARDBOLDTEXT\r\n\"A;B\";C,D\r\n")
                                    << QStringList{"template-2.kvr"}
                                    << QList<QStringList>{{"A;B", "C,D", keep}} << QStringList()
                                    << QByteArray();
        QTest::newRow("a cell too long")
            << QByteArray("CARDTITLE,CARDDETAILS\r\nLONG,") + QByteArray(2000, 'x') + "\r\nSHORT,x\r\n"
            << QStringList{"template-3.kvr"} << QList<QStringList>{{"SHORT", keep, "x"}}
            << QStringList{"row 2: column 2 (CARDDETAILS): the cell is longer than a card file value can be"}
            << QByteArray();
        // Refused whole: nothing is made.
        QTest::newRow("a column named twice")
            << QByteArray("CARDTITLE,COUNT,CardTitle\r\nA,1,B\r\n") << QStringList() << QList<QStringList>()
            << QStringList{"'CARDTITLE' is named twice (columns 1 and 3)."} << QByteArray();
        QTest::newRow("no rows") << QByteArray("CARDTITLE,COUNT\r\n") << QStringList() << QList<QStringList>()
                                 << QStringList{"no rows below the row naming the columns."} << QByteArray();
        QTest::newRow("utf-16") << QByteArray("\xFF\xFE"
                                              "C\0A\0R\0D\0T\0I\0T\0L\0E\0\r\0\n\0A\0\r\0\n\0",
                                              28)
                                << QStringList() << QList<QStringList>()
                                << QStringList{"the file is UTF-16 text; save it as UTF-8."} << QByteArray();
    }
    void mergeDeck() {
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, made);
        QFETCH(QList<QStringList>, typed);
        QFETCH(QStringList, reported);
        QFETCH(QByteArray, templateCard);
        QTemporaryDir dir;
        QByteArray card = templateCard.isEmpty() ? readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"))
                                                 : templateCard;
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        const QString data = writeFile(dir.filePath("deck.csv"), csv);
        const QString out = dir.filePath("cards");
        const Outcome r = run({"--merge", templ, data, "--out", out});
        QStringList lines = r.errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), reported.size());
        for (int i = 0; i < reported.size(); ++i)
            QVERIFY2(lines[i].startsWith(data + ", " + reported[i]) ||
                         lines[i].startsWith(data + ": " + reported[i]),
                     qPrintable(lines[i]));
        QCOMPARE(r.status, reported.isEmpty() ? 0 : 1);
        QStringList sorted = made;
        sorted.sort();
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), sorted);

        // The same rows typed into the editor opened on the template, and saved.
        EditorHarness<frmAdventure> h(CardKind::Adventure);
        for (int i = 0; i < made.size(); ++i) {
            frmAdventure* w = h.open(templ);
            QVERIFY(w);
            if (!typed[i][0].isNull())
                w->txtTitle->setText(typed[i][0]);
            if (!typed[i][1].isNull())
                w->txtBoldText->setText(typed[i][1]);
            if (!typed[i][2].isNull())
                w->txtDescription->setText(typed[i][2]);
            const QString saved = h.save(w, "typed.kvr");
            QVERIFY2(readFile(out + "/" + made[i]) == readFile(saved), qPrintable(made[i]));
        }
    }

    // Each cell of a merge is checked against what its key takes in the template's kind: a row with a value
    // the kind does not take is reported by its row, column and reason and not made; a card made is the one
    // its editor saves when opened on the template with the row's values written into it, numbers in the
    // card file's form however the cell writes them.
    void mergeCellsCheckedByTheSchema_data() {
        QTest::addColumn<QString>("golden"); // the template: the card of a golden case
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QStringList>("made");
        QTest::addColumn<QStringList>("reported"); // each the start of a line after "deck.csv, "
        QTest::newRow("character")
            << "character/designed"
            << QByteArray("CARDSTRENGTH,CARDGOLD,CARDBACK,BORDER,NAMETEXT,RESIZE,FILENAME\r\n"
                          "18,9,3,False,255,2055,bounds\r\n"
                          "19,,,,,,\r\n,10,,,,,\r\n,,4,,,,\r\n,,,true,,,\r\n,,,,red,,\r\n,,,,,2601,\r\n"
                          "5.0, 1 ,1,True,-1,,forms\r\n")
            << QStringList{"bounds.kvr", "forms.kvr"}
            << QStringList{
                   "row 3: column 1 (CARDSTRENGTH): \"19\" is no list position from 0 to 18.",
                   "row 4: column 2 (CARDGOLD): \"10\" is no list position from 0 to 9.",
                   "row 5: column 3 (CARDBACK): \"4\" is no list position from 0 to 3, nor a picture's path.",
                   "row 6: column 4 (BORDER): \"true\" is neither True nor False.",
                   "row 7: column 5 (NAMETEXT): \"red\" is no colour: a whole number from -2147483648 to "
                   "2147483647.",
                   "row 8: column 6 (RESIZE): \"2601\" is not from 260 to 2600 twips."};
        QTest::newRow("small card back")
            << "smallcardback/colours"
            << QByteArray("CARDFONTSIZE,CARDFONTBOLD,CARDTITLE,CARDBGCOLOR\r\n22,1,\"A\r\nB\",2147483647\r\n"
                          "23,,,\r\n,2,,\r\n,,,2147483648\r\n0,0,x,-2147483648\r\n")
            << QStringList{"card-2.kvr", "card-6.kvr"}
            << QStringList{"row 3: column 1 (CARDFONTSIZE): \"23\" is no list position from 0 to 22.",
                           "row 4: column 2 (CARDFONTBOLD): \"2\" is neither 0 nor 1.",
                           "row 5: column 4 (CARDBGCOLOR): \"2147483648\" is no colour"};
        QTest::newRow("adventure texts at their buffers")
            << "adventure/texts"
            << QByteArray("CARDTITLE,CARDDETAILS,CARDBACK\r\n") + QByteArray(254, 't') + "," +
                   QByteArray(1999, 'd') + ",13\r\n" + QByteArray(255, 't') + ",,\r\n," +
                   QByteArray(2000, 'd') + ",\r\n,,14\r\n"
            << QStringList{"card-2.kvr"}
            << QStringList{
                   "row 3: column 1 (CARDTITLE): the text is longer than the 254 characters this key takes.",
                   // read no further than a card file value by the table reader
                   "row 4: column 2 (CARDDETAILS): the cell is longer than a card file value can be",
                   "row 5: column 3 (CARDBACK): \"14\" is no list position from 0 to 13"};
        // A value of the right form that its editor puts elsewhere: the resize bar stops at its limits.
        QTest::newRow("adventure resize bar past its limits")
            << "adventure/texts" << QByteArray("RESIZE,FILENAME\r\n5000,far\r\n2100,near\r\n")
            << QStringList{"near.kvr"}
            << QStringList{"row 2: column 1 (RESIZE): \"5000\" is not a value this key takes (the card keeps "
                           "\" 3330\")."};
    }
    void mergeCellsCheckedByTheSchema() {
        QFETCH(QString, golden);
        QFETCH(QByteArray, csv);
        QFETCH(QStringList, made);
        QFETCH(QStringList, reported);
        QTemporaryDir dir;
        const QString source = QFINDTESTDATA("../data/" + golden);
        QVERIFY(!source.isEmpty());
        for (const QFileInfo& f : QDir(source).entryInfoList(QDir::Files))
            writeFile(dir.filePath(f.fileName()),
                      readFile(f.filePath()).replace("@DIR@", dir.path().toUtf8()));
        const QString templ = dir.filePath("card.kvr");
        const QString data = writeFile(dir.filePath("deck.csv"), csv);
        const QString out = dir.filePath("cards");
        const Outcome r = run({"--merge", templ, data, "--out", out});
        const QStringList lines = r.errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), reported.size());
        for (int i = 0; i < reported.size(); ++i)
            QVERIFY2(lines[i].startsWith(data + ", " + reported[i]), qPrintable(lines[i]));
        QCOMPARE(QDir(out).entryList(QDir::Files, QDir::Name), made);

        // Each card made equals the editor's save of the template with its row written in.
        const QByteArray templateBytes = readFile(templ);
        const QList<QStringList> rows = decktable::readTable(csv).rows;
        const auto kind = cardKindOf(CardFileReader(templ));
        QVERIFY(kind);
        for (const QString& name : made) {
            const QStringList* cells = nullptr;
            for (int i = 1; i < rows.size(); ++i)
                if (name == rows[i].value(rows[0].indexOf("FILENAME")) + ".kvr" ||
                    name == QStringLiteral("card-%1.kvr").arg(i + 1))
                    cells = &rows[i];
            QVERIFY(cells);
            QList<QPair<decktable::TemplateKey, QString>> values;
            for (int c = 0; c < cells->size(); ++c)
                if (rows[0][c] != "FILENAME" && !cells->at(c).isEmpty())
                    values.append({decktable::templateKey(templateBytes, rows[0][c]),
                                   decktable::cellValue(cells->at(c))});
            EditorDriver h(*kind);
            writeFile(dir.filePath("typed.kvr"), decktable::composeCard(templateBytes, values));
            EditorWindow* e = h.openEditor(dir.filePath("typed.kvr"));
            QVERIFY(e);
            QCOMPARE(readFile(out + "/" + name), readFile(h.save(e, "saved.kvr")));
            closeAllWindows();
        }
    }

    // --merge of a workbook's sheet makes the cards the same table saved as CSV makes, each cell as the
    // spreadsheet shows it (a number as 3, a line break in a cell); a bad cell is reported by the row the
    // sheet numbers it (an empty row before it counted) and its column, the rest made.
    void mergeFromWorkbooks_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("workbook");
        QTest::newRow("xlsx")
            << "deck.xlsx"
            << xlsxOf({{"Deck", "<sheetData><row r=\"1\"><c t=\"s\"><v>0</v></c><c t=\"s\"><v>1</v></c>"
                                "<c t=\"s\"><v>2</v></c></row><row r=\"2\"><c t=\"s\"><v>3</v></c>"
                                "<c t=\"inlineStr\"><is><t>two\nlines</t></is></c><c t=\"s\"><v>4</v></c>"
                                "</row><row r=\"4\"><c><v>3.0000000000000004</v></c><c/><c t=\"s\"><v>5</v>"
                                "</c></row><row r=\"5\"><c t=\"s\"><v>6</v></c><c/><c t=\"s\"><v>7</v></c>"
                                "</row></sheetData>"}},
                      {"<t>CARDTITLE</t>", "<t>CARDDETAILS</t>", "<t>FILENAME</t>", "<t>ONE</t>",
                       "<t>one</t>", "<t>three</t>", "<t>BAD\nTITLE</t>", "<t>bad</t>"});
        auto cell = [](const QByteArray& text) {
            QByteArray xml = "<table:table-cell><text:p>";
            xml += QByteArray(text).replace("\n", "</text:p><text:p>") + "</text:p></table:table-cell>";
            return xml;
        };
        QTest::newRow("ods")
            << "deck.ods"
            << odsOf("<table:table table:name=\"Deck\"><table:table-row>" + cell("CARDTITLE") +
                     cell("CARDDETAILS") + cell("FILENAME") + "</table:table-row><table:table-row>" +
                     cell("ONE") + cell("two\nlines") + cell("one") +
                     "</table:table-row><table:table-row><table:table-cell "
                     "table:number-columns-repeated=\"3\"/></table:table-row><table:table-row>"
                     "<table:table-cell office:value-type=\"float\" office:value=\"3.0000000000000004\">"
                     "<text:p>3</text:p></table:table-cell><table:table-cell/>" +
                     cell("three") + "</table:table-row><table:table-row>" + cell("BAD\nTITLE") +
                     "<table:table-cell/>" + cell("bad") + "</table:table-row></table:table>");
    }
    void mergeFromWorkbooks() {
        QFETCH(QString, name);
        QFETCH(QByteArray, workbook);
        QTemporaryDir dir;
        QByteArray card = readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"));
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        const QString csv = writeFile(dir.filePath("deck.csv"), "CARDTITLE,CARDDETAILS,FILENAME\r\n"
                                                                "ONE,\"two\r\nlines\",one\r\n3,,three\r\n");
        QCOMPARE(run({"--merge", templ, csv, "--out", dir.filePath("from-csv")}).status, 0);
        const QString data = writeFile(dir.filePath(name), workbook);
        const Outcome r = run({"--merge", templ, data, "--out", dir.filePath("from-sheet")});
        QCOMPARE(r.status, 1);
        const QStringList lines = r.errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1);
        QVERIFY2(lines[0].startsWith(data + ", row 5: column 1 (CARDTITLE): "), qPrintable(r.errors));
        const QStringList made{"one.kvr", "three.kvr"};
        QCOMPARE(QDir(dir.filePath("from-sheet")).entryList(QDir::Files, QDir::Name), made);
        for (const QString& file : made)
            QCOMPARE(readFile(dir.filePath("from-sheet/" + file)),
                     readFile(dir.filePath("from-csv/" + file)));
    }

    // --table names the sheet of a workbook to merge; a name it lacks is reported with those it has.
    void mergeFromANamedSheet() {
        QTemporaryDir dir;
        QByteArray card = readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"));
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        auto sheet = [](const QByteArray& title) {
            return "<sheetData><row r=\"1\"><c t=\"inlineStr\"><is><t>CARDTITLE</t></is></c><c "
                   "t=\"inlineStr\"><is>"
                   "<t>FILENAME</t></is></c></row><row r=\"2\"><c t=\"inlineStr\"><is><t>" +
                   title + "</t></is></c><c t=\"inlineStr\"><is><t>" + title.toLower() +
                   "</t></is></c></row></sheetData>";
        };
        const QString data =
            writeFile(dir.filePath("deck.xlsx"), xlsxOf({{"Heroes", sheet("HERO")}, {"Foes", sheet("FOE")}}));
        Outcome r = run({"--merge", templ, data, "--table", "foes", "--out", dir.filePath("cards")});
        QCOMPARE(r.errors, QString());
        QCOMPARE(QDir(dir.filePath("cards")).entryList(QDir::Files), QStringList{"foe.kvr"});
        r = run({"--merge", templ, data, "--table=Villains", "--out", dir.filePath("none")});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.errors,
                 data + ": the workbook has no sheet named 'Villains' (its sheets: Heroes, Foes).\n");
        QCOMPARE(run({"--sheet", dir.filePath("s.pdf"), "--table", "Foes", templ}).status, 2);
    }

    // A template that leaves keys out: each card of the deck holds, for every key missing, what its editor
    // holds when it opens the template (a frame's border, a resize bar at its limit, a character's colours
    // following its front), and is the card that editor saves with the row's values written in.
    void mergeOfATemplateMissingKeys_data() {
        QTest::addColumn<QByteArray>("templateCard");
        QTest::addColumn<QByteArray>("csv");
        const auto card = [](const char* type, std::initializer_list<const char*> keys = {}) {
            QList<QByteArray> lines{"[CARDPROPERTIES]", QByteArray("CARDTYPE=") + type};
            for (const char* key : keys)
                lines << key;
            return crlfLines(lines);
        };
        QTest::newRow("adventure") << card("ADVENTURE") << QByteArray("CARDTITLE,FILENAME\r\nROW,made\r\n");
        QTest::newRow("adventure, bold text")
            << card("ADVENTURE") << QByteArray("CARDBOLDTEXT,FILENAME\r\nBOLD,made\r\n");
        QTest::newRow("character") << card("CHARACTER") << QByteArray("CARDNAME,FILENAME\r\nROW,made\r\n");
        QTest::newRow("character, a front of its own colours")
            << card("CHARACTER", {"[FONTPROPERTIES]", "NAMETEXT=4294967296", "ALIGNMENTTEXT=4294967296"})
            << QByteArray("CARDFRONT,FILENAME\r\n2,made\r\n");
        QTest::newRow("alternate ending")
            << card("ALTERNATEENDING") << QByteArray("CARDTITLE,FILENAME\r\nROW,made\r\n");
        QTest::newRow("playing piece")
            << card("PLAYINGPIECE") << QByteArray("CARDTITLE,FILENAME\r\nROW,made\r\n");
        QTest::newRow("small card back")
            << card("SMALLCARDBACK") << QByteArray("CARDTITLE,FILENAME\r\nROW,made\r\n");
        QTest::newRow("large card back")
            << card("LARGECARDBACK") << QByteArray("CARDTITLE,FILENAME\r\nROW,made\r\n");
        QTest::newRow("counter sheet") << card("COUNTER") << QByteArray("CARDTEXT1,FILENAME\r\nROW,made\r\n");
    }
    void mergeOfATemplateMissingKeys() {
        QFETCH(QByteArray, templateCard);
        QFETCH(QByteArray, csv);
        QTemporaryDir dir;
        const QString templ = writeFile(dir.filePath("template.kvr"), templateCard);
        const QString data = writeFile(dir.filePath("deck.csv"), csv);
        const Outcome r = run({"--merge", templ, data, "--out", dir.filePath("cards")});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        const QList<QStringList> rows = decktable::readTable(csv).rows;
        const CardKind kind = cardKindOf(CardFileReader(templ)).value();
        const CardRow* row = schemaRow(kind, rows[0][0]);
        QVERIFY(row);
        const QByteArray typed =
            decktable::composeCard(templateCard, {{{sectionName(row->section), row->key}, rows[1][0]}});
        EditorDriver h(kind);
        EditorWindow* e = h.openEditor(writeFile(dir.filePath("typed.kvr"), typed));
        QVERIFY(e);
        QCOMPARE(readFile(dir.filePath("cards/made.kvr")), readFile(h.save(e, "saved.kvr")));
    }

    // --separator names the separator that a table of one column cannot show.
    void mergeWithSeparatorGiven() {
        QTemporaryDir dir;
        QByteArray card = readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"));
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        const QString data = writeFile(dir.filePath("deck.csv"), "CARDTITLE\r\nA;B\r\n");
        Outcome r = run({"--merge", templ, data, "--out", dir.filePath("commas")});
        QCOMPARE(r.errors, QString());
        QVERIFY(readFile(dir.filePath("commas/template-2.kvr")).contains("\r\nCARDTITLE=A;B\r\n"));
        r = run({"--merge", templ, data, "--out", dir.filePath("semicolons"), "--separator=semicolon"});
        QCOMPARE(r.errors, data + ", row 2: column 2: the row has more cells than the table has columns.\n");
        QCOMPARE(r.status, 1);
    }

    // --merge onto a sheet gives each row its COUNT of copies (13 small cards fill a page and begin the
    // next); to exports, each row's export is that of its card file.
    void mergeToSheetAndExports() {
        QTemporaryDir dir;
        QByteArray card = readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"));
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        const QString data =
            writeFile(dir.filePath("deck.csv"),
                      "CARDTITLE,COUNT,FILENAME\r\nMANY,12,many\r\nONE,,one\r\nNONE,0,none\r\n");
        const QString sheet = dir.filePath("deck.pdf");
        Outcome r = run({"--merge", templ, data, "--sheet", sheet});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        QTemporaryDir pagesDir;
        QCOMPARE(pdfPages(sheet, pagesDir.path(), 10).size(), 2);

        r = run({"--merge", templ, data, "--export-all", dir.filePath("bitmaps"), "--format", "bmp"});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(run({"--merge", templ, data, "--out", dir.filePath("cards")}).status, 0);
        for (const char* name : {"many", "one", "none"}) {
            const QString single = dir.filePath("single.bmp");
            QCOMPARE(run({"--export", dir.filePath(QStringLiteral("cards/%1.kvr").arg(name)), single}).status,
                     0);
            QCOMPARE(readFile(dir.filePath(QStringLiteral("bitmaps/%1.bmp").arg(name))), readFile(single));
        }
    }

    // No output of a run replaces what the run reads: a merge's row whose card file or export would be its
    // template, its table or a picture of the deck (or a merge's sheet that would be one), and an export of
    // --export or --export-all that would be one of its card files or a picture one names, is reported and
    // not written, the rest is; a file is known however the path reaches it. "@" stands for the folder of the
    // run, which holds the template (its picture "castle.bmp" beside it), the table and the card files.
    void outputsNeverReplaceTheirInputs_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("csv");
        QTest::addColumn<QString>("kept");         // the input that would have been replaced
        QTest::addColumn<QStringList>("made");     // the outputs written
        QTest::addColumn<QStringList>("reported"); // each line of the errors, after the file it starts with
        QTest::newRow("merge, FILENAME the template")
            << QStringList{"--merge", "@/template.kvr", "@/deck.csv", "--out", "@"}
            << QByteArray("CARDTITLE,FILENAME\r\nA,template\r\nB,b\r\n") << "template.kvr"
            << QStringList{"b.kvr"}
            << QStringList{
                   ", row 2: column 2 (FILENAME): Its output @/template.kvr is the template of this deck: "
                   "it is not written."};
        QTest::newRow("merge, FILENAME the template through a link and ./")
            << QStringList{"--merge", "@/template.kvr", "@/deck.csv", "--out", "@/link/./"}
            << QByteArray("CARDTITLE,FILENAME\r\nA,template.kvr\r\n") << "template.kvr" << QStringList()
            << QStringList{
                   ", row 2: column 2 (FILENAME): Its output @/link/./template.kvr is the template of "
                   "this deck: it is not written."};
        QTest::newRow("merge, FILENAME the table")
            << QStringList{"--merge", "@/template.kvr", "@/table.kvr", "--out", "@"}
            << QByteArray("CARDTITLE,FILENAME\r\nA,table\r\n") << "table.kvr" << QStringList()
            << QStringList{
                   ", row 2: column 2 (FILENAME): Its output @/table.kvr is the table of this deck: it is "
                   "not written."};
        QTest::newRow("merge to exports, FILENAME the template's picture")
            << QStringList{"--merge", "@/template.kvr", "@/deck.csv", "--export-all", "@", "--format", "bmp"}
            << QByteArray("CARDTITLE,FILENAME\r\nA,castle\r\nB,b\r\n") << "castle.bmp" << QStringList{"b.bmp"}
            << QStringList{
                   ", row 2: column 2 (FILENAME): Its output @/castle.bmp is a picture of this deck: it is "
                   "not written."};
        QTest::newRow("merge to exports, the name of the row a picture of a later row")
            << QStringList{"--merge", "@/template.kvr", "@/deck.csv", "--export-all", "@", "--format", "bmp"}
            << QByteArray("CARDTITLE,CARDPICTURE\r\nA,\r\nB,template-2.bmp\r\n") << "template-2.bmp"
            << QStringList{"template-3.bmp"}
            << QStringList{
                   ", row 2: Its output @/template-2.bmp is a picture of this deck: it is not written."};
        QTest::newRow("merge onto a sheet, the sheet the table")
            << QStringList{"--merge", "@/template.kvr", "@/table.pdf", "--sheet", "@/table.pdf"}
            << QByteArray("CARDTITLE\r\nA\r\n") << "table.pdf" << QStringList()
            << QStringList{"The sheet @/table.pdf is the table of this deck: it is not written."};
        QTest::newRow("export, a picture of the card")
            << QStringList{"--export", "@/castle.kvr", "@/castle.bmp"} << QByteArray() << "castle.bmp"
            << QStringList()
            << QStringList{": Its output @/castle.bmp is a picture of @/castle.kvr: it is not written."};
        QTest::newRow("export-all, a picture of the card")
            << QStringList{"--export-all", "@/link", "--format", "bmp", "@/castle.kvr", "@/other.kvr"}
            << QByteArray() << "castle.bmp" << QStringList{"other.bmp"}
            << QStringList{": Its output @/link/castle.bmp is a picture of @/castle.kvr: it is not written."};
        QTest::newRow("export-all, the card file itself")
            << QStringList{"--export-all", "@", "--format", "png", "@/other.kvr", "@/./card.png"}
            << QByteArray() << "card.png" << QStringList{"other.png"}
            << QStringList{": Its output @/card.png is the card file @/./card.png: it is not written."};
    }
    void outputsNeverReplaceTheirInputs() {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, csv);
        QFETCH(QString, kept);
        QFETCH(QStringList, made);
        QFETCH(QStringList, reported);
        QTemporaryDir dir;
        const QString at = dir.path();
        QVERIFY(QFile::link(at, dir.filePath("link")));
        writePicture(dir.filePath("castle.bmp"), QSize(40, 30), Qt::darkRed);
        writePicture(dir.filePath("template-2.bmp"), QSize(40, 30), Qt::darkBlue);
        const QByteArray card = crlfLines({"[CARDPROPERTIES]", "CARDTYPE=ADVENTURE", "CARDTITLE=TEMPLATE",
                                           "CARDPICTUREVISIBLE= 1", "CARDPICTURE=castle.bmp"});
        for (const char* name : {"template.kvr", "castle.kvr", "card.png"})
            writeFile(dir.filePath(name), card);
        writeFile(dir.filePath("other.kvr"),
                  crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDTITLE=OTHER"}));
        writeFile(dir.filePath("deck.csv"), csv);
        for (const char* table : {"table.kvr", "table.pdf"})
            writeFile(dir.filePath(table), csv);
        const QByteArray before = readFile(dir.filePath(kept));
        arguments.replaceInStrings("@", at);
        const Outcome r = run(arguments);
        QCOMPARE(r.status, 1);
        const QStringList lines = r.errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), reported.size());
        for (int i = 0; i < lines.size(); ++i)
            QVERIFY2(lines[i].endsWith(QString(reported[i]).replace("@", at)), qPrintable(lines[i]));
        QCOMPARE(readFile(dir.filePath(kept)), before);
        for (const QString& name : made)
            QVERIFY2(QFileInfo(dir.filePath(name)).isFile(), qPrintable(name));
    }

    // A card written into another folder than the one its design came from names a picture that it named by
    // a relative path relative to its own folder, so that it opens and exports with its picture from any
    // working folder; in the design's own folder the path stays as it is. The deck lives in "deck/" (its
    // picture "castle.bmp" beside the template and in "art/"); the card is written by --merge --out or by
    // the editor's "[SAVE]".
    void picturesOfCardsWrittenElsewhere_data() {
        QTest::addColumn<QByteArray>("card");  // the template, "@" its picture
        QTest::addColumn<QString>("stored");   // the template's picture
        QTest::addColumn<QByteArray>("csv");   // of a merge (empty: the card saved by its editor)
        QTest::addColumn<QString>("written");  // the card file written, in the folder of the test
        QTest::addColumn<QString>("key");      // the key that names the picture
        QTest::addColumn<QString>("expected"); // its value in the card written
        const QByteArray adventure = crlfLines({"[CARDPROPERTIES]", "CARDTYPE=ADVENTURE", "CARDTITLE=CASTLE",
                                                "CARDPICTUREVISIBLE= 1", "CARDPICTURE=@"});
        const QByteArray back = crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDPICTURE=@"});
        const QByteArray counter = crlfLines({"[CARDPROPERTIES]", "CARDTYPE=COUNTER", "CARDBGPICTURE=@"});
        const QByteArray front = crlfLines({"[CARDPROPERTIES]", "CARDTYPE=ALTERNATEENDING", "CARDFRONT=@"});
        const QByteArray plain("FILENAME\r\nmade\r\n");
        QTest::newRow("merge into a subfolder") << adventure << "castle.bmp" << plain << "deck/cards/made.kvr"
                                                << "CARDPICTURE"
                                                << "../castle.bmp";
        QTest::newRow("merge into another folder, a picture in a subfolder")
            << adventure << "art/castle.bmp" << plain << "elsewhere/made.kvr"
            << "CARDPICTURE"
            << "../deck/art/castle.bmp";
        QTest::newRow("merge, the picture of a cell")
            << adventure << "" << QByteArray("CARDPICTURE,FILENAME\r\nart/castle.bmp,made\r\n")
            << "deck/cards/made.kvr"
            << "CARDPICTURE"
            << "../art/castle.bmp";
        QTest::newRow("merge into the template's folder")
            << adventure << "castle.bmp" << plain << "deck/made.kvr"
            << "CARDPICTURE"
            << "castle.bmp";
        QTest::newRow("merge a card back") << back << "castle.bmp" << plain << "deck/cards/made.kvr"
                                           << "CARDPICTURE"
                                           << "../castle.bmp";
        QTest::newRow("merge a counter sheet") << counter << "castle.bmp" << plain << "deck/cards/made.kvr"
                                               << "CARDBGPICTURE"
                                               << "../castle.bmp";
        QTest::newRow("merge a front") << front << "art/castle.bmp" << plain << "deck/cards/made.kvr"
                                       << "CARDFRONT"
                                       << "../art/castle.bmp";
        QTest::newRow("saved into another folder")
            << adventure << "castle.bmp" << QByteArray() << "elsewhere/made.kvr"
            << "CARDPICTURE"
            << "../deck/castle.bmp";
        QTest::newRow("saved into its own folder")
            << adventure << "art/castle.bmp" << QByteArray() << "deck/made.kvr"
            << "CARDPICTURE"
            << "art/castle.bmp";
    }
    void picturesOfCardsWrittenElsewhere() {
        QFETCH(QByteArray, card);
        QFETCH(QString, stored);
        QFETCH(QByteArray, csv);
        QFETCH(QString, written);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QVERIFY(QDir(dir.path()).mkpath("deck/art") && QDir(dir.path()).mkpath("elsewhere"));
        const QImage picture = quarteredSide();
        for (const char* name : {"deck/castle.bmp", "deck/art/castle.bmp"})
            QVERIFY(picture.save(dir.filePath(name)));
        const QString templ =
            writeFile(dir.filePath("deck/template.kvr"), QByteArray(card).replace("@", stored.toUtf8()));
        // What the card shows: the template naming its picture where it is.
        const QString reference =
            writeFile(dir.filePath("reference.kvr"),
                      QByteArray(card).replace("@", dir.filePath("deck/art/castle.bmp").toUtf8()));
        const QString made = dir.filePath(written);
        if (!csv.isEmpty()) {
            const QString data = writeFile(dir.filePath("deck.csv"), csv);
            const Outcome r = run({"--merge", templ, data, "--out", QFileInfo(made).path()});
            QCOMPARE(r.errors, QString());
            QCOMPARE(r.status, 0);
        } else {
            EditorDriver h(cardKindOf(CardFileReader(templ)).value());
            EditorWindow* editor = h.openEditor(templ);
            QVERIFY(editor);
            h.dialogs.queueFile(made);
            QTest::mouseClick(editor->findChild<QPushButton*>("cmdSave"), Qt::LeftButton);
            QCOMPARE(h.messageTexts(), QStringList{"Your card has been saved!"});
            closeAllWindows();
        }
        QVERIFY2(readFile(made).contains("\r\n" + key.toUtf8() + "=" + expected.toUtf8() + "\r\n"),
                 readFile(made).constData());
        const QString before = QDir::currentPath();
        QDir::setCurrent("/");
        const Outcome shown = run({"--export", made, dir.filePath("made.png"), "--dpi", "96"});
        QDir::setCurrent(before);
        QCOMPARE(shown.errors, QString());
        QCOMPARE(shown.status, 0);
        QCOMPARE(run({"--export", reference, dir.filePath("reference.png"), "--dpi", "96"}).status, 0);
        QCOMPARE(QImage(dir.filePath("made.png")), QImage(dir.filePath("reference.png")));
    }

    // A card of a deck that cannot be saved is reported once, with the system's reason, naming the table's
    // row and the user's card file, never a file of the program's own.
    void mergeSavesThatFail_data() {
        QTest::addColumn<bool>("diskFull");
        QTest::addColumn<QStringList>("reported"); // after "deck.csv, row N: ", "@" the output folder
        QTest::newRow("a full disk") << true
                                     << QStringList{
                                            "row 2: @/a.kvr could not be written: @/a.kvr is a folder.",
                                            "row 3: @/b.kvr could not be written: " +
                                                QString::fromLocal8Bit(strerror(ENOSPC))};
        QTest::newRow("a folder in the card's place")
            << false << QStringList{"row 2: @/a.kvr could not be written: @/a.kvr is a folder."};
    }
    void mergeSavesThatFail() {
        QFETCH(bool, diskFull);
        QFETCH(QStringList, reported);
        QTemporaryDir dir;
        const QString templ =
            writeFile(dir.filePath("template.kvr"),
                      crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDTITLE=T"}));
        const QString data = writeFile(dir.filePath("deck.csv"), "CARDTITLE,FILENAME\r\nA,a\r\nB,b\r\n");
        const QString out = dir.filePath("cards");
        QVERIFY(QDir().mkpath(out + "/a.kvr"));
        static const atomicfile::Operations full{[](int, const void*, size_t) -> ssize_t {
                                                     errno = ENOSPC;
                                                     return -1;
                                                 },
                                                 atomicfile::systemOperations().fsync,
                                                 atomicfile::systemOperations().close};
        if (diskFull)
            atomicfile::setOperations(&full);
        const Outcome r = run({"--merge", templ, data, "--out", out});
        atomicfile::setOperations(nullptr);
        QCOMPARE(r.status, 1);
        const QStringList lines = r.errors.split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), reported.size());
        for (int i = 0; i < lines.size(); ++i)
            QCOMPARE(lines[i], data + ", " + QString(reported[i]).replace("@", out));
        QCOMPARE(QFileInfo::exists(out + "/b.kvr"), !diskFull);
    }

    // What a merge that was killed left, a hidden temporary file in the output folder and its scratch folder
    // in the user's folder of them, is removed by the next merge into that folder, which leaves nothing of
    // its own behind.
    void aKilledMergeIsCleanedUpByTheNext() {
        QTemporaryDir dir, temporary;
        const QByteArray given = qgetenv("TMPDIR");
        qputenv("TMPDIR", QFile::encodeName(temporary.path()));
        auto restore = qScopeGuard([&] { given.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", given); });
        QByteArray card = readFile(QFINDTESTDATA("../data/adventure/texts/card.kvr"));
        card.replace("@DIR@", dir.path().toUtf8());
        const QString templ = writeFile(dir.filePath("template.kvr"), card);
        const QString data = writeFile(dir.filePath("deck.csv"), "CARDTITLE,FILENAME\r\nONE,one\r\n");
        const QString out = dir.filePath("cards");
        const QString scratch =
            temporary.filePath(QStringLiteral("kestovar-card-creator-%1").arg(::geteuid()));
        writeFile(out + "/.kvr-k1LLed", "[CARDPROPERTIES]\r\nCARDTY");
        writeFile(scratch + "/run-k1LLed/card.kvr", "[CARDPROPERTIES]\r\nCARDTYPE=ADVENTURE\r\n");
        QVERIFY(::chmod(QFile::encodeName(scratch).constData(), 0700) == 0);

        const Outcome r = run({"--merge", templ, data, "--out", out});
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        QCOMPARE(QDir(out).entryList(QDir::Files | QDir::Hidden), QStringList{"one.kvr"});
        QCOMPARE(QDir(scratch).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList());
        QCOMPARE(QDir(temporary.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
                 QStringList{QFileInfo(scratch).fileName()});
    }

    // A metafile is printed as its vectors, in the PNG at its resolution and in the PDF (read back at 600
    // dpi): its edges as sharp as drawn there, where the picture's own pixels scaled up are soft; and in its
    // place, the same card as the bitmap when seen at the bitmap's size.
    void metafilesPrintAsVectors_data() {
        QTest::addColumn<QString>("type");
        QTest::newRow("png") << "png";
        QTest::newRow("pdf") << "pdf";
    }
    void metafilesPrintAsVectors() {
        QFETCH(QString, type);
        constexpr int Dpi = 600;
        MetafileWriter wmf(QRect(0, 0, 1440, 1080));
        wmf.select(wmf.pen(0, 20, qRgb(0, 0, 0)));
        wmf.select(wmf.brush(0, qRgb(0, 0, 160)));
        wmf.rectangle(QRect(150, 150, 500, 700));
        wmf.ellipse(QRect(750, 200, 600, 500));
        wmf.polyline(QPolygon({QPoint(100, 1000), QPoint(700, 900), QPoint(1300, 1000)}));
        const QByteArray metafile = wmf.bytes();
        // The place of the picture on the card: where a picture of one colour shows in the bitmap.
        const QString marked = stretchedCard(m_dir.path(), "marked", [] {
            QImage magenta(96, 72, QImage::Format_RGB32);
            magenta.fill(qRgb(255, 0, 255));
            return pictureBytes(magenta, "BMP");
        }());
        QCOMPARE(run({"--export", marked, m_dir.filePath("marked.bmp")}).status, 0);
        const QImage markedBitmap(m_dir.filePath("marked.bmp"));
        QRect place;
        for (int y = 0; y < markedBitmap.height(); ++y)
            for (int x = 0; x < markedBitmap.width(); ++x)
                if (markedBitmap.pixel(x, y) == qRgb(255, 0, 255))
                    place |= QRect(x, y, 1, 1);
        QVERIFY(place.width() > 40 && place.height() > 30);
        // The metafile, and the picture it makes at 96 dpi as a bitmap file.
        const QString vectors = stretchedCard(m_dir.path(), "vectors", metafile);
        const QString pixels =
            stretchedCard(m_dir.path(), "pixels",
                          pictureBytes(loadPictureFile(m_dir.filePath("vectors/picture.bmp")), "BMP"));
        QCOMPARE(run({"--export", vectors, m_dir.filePath("vectors.bmp")}).status, 0);
        const QImage bitmap = QImage(m_dir.filePath("vectors.bmp")).convertToFormat(QImage::Format_RGB32);
        auto printed = [&](const QString& card, const QString& as) {
            const QString out = m_dir.filePath("printed." + as);
            if (run({"--export", card, out, "--dpi", QString::number(Dpi)}).status != 0)
                return QImage();
            if (as == "png")
                return QImage(out).convertToFormat(QImage::Format_RGB32);
            QTemporaryDir pages;
            const QList<QImage> read = pdfPages(out, pages.path(), Dpi);
            return read.size() == 1 ? read[0] : QImage();
        };
        const QRect dots(
            QPoint(printlayout::toDots(place.left(), Dpi), printlayout::toDots(place.top(), Dpi)),
            QPoint(printlayout::toDots(place.right() + 1, Dpi) - 1,
                   printlayout::toDots(place.bottom() + 1, Dpi) - 1));
        const QRect inside = dots.adjusted(4, 4, -4, -4);
        const QImage picture = printed(vectors, type).copy(inside);
        QVERIFY(!picture.isNull());
        const QImage up = bitmap.copy(place)
                              .scaled(dots.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                              .copy(inside.translated(-dots.topLeft()));
        const double sharp = edgeContrast(picture);
        const double soft = edgeContrast(up);
        const double difference = coarseDifference(picture, up);
        qInfo("edge contrast %.1f, %.1f for the bitmap scaled up; mean difference to it %.2f", sharp, soft,
              difference);
        QVERIFY2(sharp > 1.25 * soft, qPrintable(QStringLiteral("%1 against %2").arg(sharp).arg(soft)));
        QVERIFY2(difference < 12.0, qPrintable(QString::number(difference)));
        if (type == "pdf") {
            // The drawing, not the picture's pixels as blocks: as near to the vectors drawn at 600 dpi as the
            // picture of pixels is far from them.
            const QImage drawing = printed(vectors, "png").copy(inside);
            const QImage blocks = printed(pixels, "pdf").copy(inside);
            const double drawn = alignedDifference(picture, drawing);
            const double asBlocks = alignedDifference(blocks, drawing);
            qInfo("mean difference to the drawing %.2f, of the pixels %.2f", drawn, asBlocks);
            QVERIFY2(drawn * 2 < asBlocks,
                     qPrintable(QStringLiteral("%1 against %2").arg(drawn).arg(asBlocks)));
        }
    }

    // The pictures of a PDF: never re-encoded as JPEG (neither the built-in art nor a user's JPEG), each one
    // image object however many cards show it, and a picture with more pixels than it prints with reduced to
    // the sheet's 300 dpi, or the dpi asked for.
    void pdfPicturesAreLosslessAndEmbeddedOnce_data() {
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<int>("dpi");
        QTest::newRow("300 dpi") << QStringList() << 300;
        QTest::newRow("--dpi 150") << QStringList{"--dpi", "150"} << 150;
    }
    void pdfPicturesAreLosslessAndEmbeddedOnce() {
        QFETCH(QStringList, options);
        QFETCH(int, dpi);
        const QString card = stretchedCard(m_dir.path(), "photo", pictureBytes(photo(), "JPEG"));
        QStringList deck(100, card);
        deck += m_cards;
        const QString out = m_dir.filePath("photos.pdf");
        QCOMPARE(run(QStringList{"--sheet", out} + options + deck).status, 0);
        const QList<PdfImage> images = pdfImageList(out);
        QVERIFY(!images.isEmpty());
        for (const PdfImage& image : images)
            QVERIFY2(image.encoding != "jpeg",
                     qPrintable(QStringLiteral("object %1 is a JPEG").arg(image.object)));
        // The photo is what the first card draws first, at the frame's size in dots at 300 dpi.
        const PdfImage photoImage = images.first();
        QVERIFY2(photoImage.size.width() < 1200 && std::abs(photoImage.ppi - dpi) <= 2,
                 qPrintable(QStringLiteral("%1x%2 at %3 ppi")
                                .arg(photoImage.size.width())
                                .arg(photoImage.size.height())
                                .arg(photoImage.ppi)));
        QCOMPARE(std::count_if(images.cbegin(), images.cend(),
                               [&](const PdfImage& i) { return i.object == photoImage.object; }),
                 100);
    }

    // Cards that each name their own copy of one picture (other files, the same bytes): the PDF holds the
    // picture once.
    void pdfPictureCopiesEmbeddedOnce() {
        const QByteArray bytes = pictureBytes(photo(), "JPEG");
        QStringList deck;
        for (int i = 0; i < 10; ++i)
            deck.append(stretchedCard(m_dir.path(), QStringLiteral("copy%1").arg(i), bytes));
        const QString out = m_dir.filePath("copies.pdf");
        const Outcome r = run(QStringList{"--sheet", out} + deck);
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        const QList<PdfImage> images = pdfImageList(out);
        QVERIFY(!images.isEmpty());
        // The photo is what the first card draws first; every card draws it as that one object.
        const PdfImage photoImage = images.first();
        QSet<int> objects;
        int drawn = 0;
        for (const PdfImage& image : images) {
            if (image.size == photoImage.size) {
                objects.insert(image.object);
                ++drawn;
            }
        }
        QCOMPARE(drawn, 10);
        QCOMPARE(objects, QSet<int>{photoImage.object});
    }

    // Each picture a card names that cannot be read is named by the message its editor gives when it opens
    // the card, in the editor's order; a list position names no file.
    void missingPicturesAreNamedAsTheirEditorNamesThem_data() {
        QTest::addColumn<QByteArray>("type");
        QTest::addColumn<QList<QByteArray>>("keys"); // each naming "gone-<key>.bmp"
        QTest::addColumn<QStringList>("messages");   // in the order given, with why each was refused
        const QString back = "The picture file for the card back was not found!";
        const QString front = "The picture file for the front of this card was not found!";
        const QString frame = "The picture file for this card was not found!";
        QTest::newRow("adventure") << QByteArray("ADVENTURE")
                                   << QList<QByteArray>{"CARDPICTURE", "CARDBACK", "CARDFRONT"}
                                   << QStringList{back + " (gone-CARDBACK.bmp): no such file",
                                                  front + " (gone-CARDFRONT.bmp): no such file",
                                                  frame + " (gone-CARDPICTURE.bmp): no such file"};
        QTest::newRow("character") << QByteArray("CHARACTER") << QList<QByteArray>{"CARDBACK"}
                                   << QStringList{back + " (gone-CARDBACK.bmp): no such file"};
        QTest::newRow("alternate ending")
            << QByteArray("ALTERNATEENDING") << QList<QByteArray>{"CARDBACK", "CARDFRONT", "CARDPICTURE"}
            << QStringList{frame + " (gone-CARDPICTURE.bmp): no such file",
                           front + " (gone-CARDFRONT.bmp): no such file",
                           "The user-defined cardback file for this card was not found! (gone-CARDBACK.bmp): "
                           "no such file"};
        QTest::newRow("counter sheet")
            << QByteArray("COUNTER") << QList<QByteArray>{"CARDBGPICTURE"}
            << QStringList{
                   "The picture file for the counters was not found! (gone-CARDBGPICTURE.bmp): no such file"};
        QTest::newRow("large card back") << QByteArray("LARGECARDBACK") << QList<QByteArray>{"CARDPICTURE"}
                                         << QStringList{frame + " (gone-CARDPICTURE.bmp): no such file"};
        QTest::newRow("playing piece") << QByteArray("PLAYINGPIECE") << QList<QByteArray>{"CARDPICTURE"}
                                       << QStringList{frame + " (gone-CARDPICTURE.bmp): no such file"};
    }
    void missingPicturesAreNamedAsTheirEditorNamesThem() {
        QFETCH(QByteArray, type);
        QFETCH(QList<QByteArray>, keys);
        QFETCH(QStringList, messages);
        QTemporaryDir dir;
        QList<QByteArray> lines{"[CARDPROPERTIES]", "CARDTYPE=" + type};
        for (const QByteArray& key : keys)
            lines.append(key + "=gone-" + key + ".bmp");
        const QString card = dir.filePath("card.kvr");
        writeFile(card, crlfLines(lines));
        const Outcome r = run({"--export", card, dir.filePath("out.png")});
        QStringList expected;
        for (const QString& message : messages)
            expected.append(card + ": " + message);
        QCOMPARE(r.errors.split('\n', Qt::SkipEmptyParts), expected);
        QCOMPARE(r.status, 1);
        QVERIFY(QFileInfo::exists(dir.filePath("out.png"))); // drawn without them
        // The card's editor gives the same messages in the same order.
        ScriptedDialogs dialogs;
        const std::unique_ptr<EditorWindow> editor(openCardFileEditor(card));
        QVERIFY(editor);
        QStringList shown;
        for (const MessageRecord& m : std::as_const(dialogs.messages))
            shown.append(m.text);
        QStringList texts;
        for (const QString& message : messages)
            texts.append(message.section(" (", 0, 0)); // the box names neither the file nor why
        QCOMPARE(shown, texts);
    }

    // A card back's recoloured frame on a sheet, read back at 300 dpi, is its 300-dpi PNG export: the two
    // differ only along the edges the PNG has (as a print shop's proof compares them). A piece moved by a
    // card pixel or drawn in another colour (planted in the rendering) is caught.
    void sheetFramesAreTheirExports_data() {
        QTest::addColumn<QByteArray>("kind");
        QTest::addColumn<QString>("fault");
        QTest::addColumn<bool>("matches");
        for (const char* kind : {"SMALLCARDBACK", "LARGECARDBACK"}) {
            QTest::addRow("%s", kind) << QByteArray(kind) << "none" << true;
            QTest::addRow("%s, a piece moved", kind) << QByteArray(kind) << "moved" << false;
            QTest::addRow("%s, a piece miscoloured", kind) << QByteArray(kind) << "miscoloured" << false;
        }
    }
    void sheetFramesAreTheirExports() {
        QFETCH(QByteArray, kind);
        QFETCH(QString, fault);
        QFETCH(bool, matches);
        // Two cards of each colour, the frames in three colours of their own, each card area in its own.
        const QList<std::pair<QRgb, QRgb>> colours = {{qRgb(0, 112, 192), qRgb(0, 128, 0)},
                                                      {qRgb(255, 255, 0), qRgb(153, 0, 51)},
                                                      {qRgb(0, 0, 102), qRgb(255, 153, 51)}};
        auto colourValue = [](QRgb c) {
            return QByteArray::number(qRed(c) + 256 * qGreen(c) + 65536 * qBlue(c));
        };
        QStringList deck;
        QList<QImage> exports;
        QList<QSize> sizes; // of the bitmaps
        for (int i = 0; i < 2 * int(colours.size()); ++i) {
            const auto& [area, frame] = colours[i % colours.size()];
            const QString card = writeFile(
                m_dir.filePath(QStringLiteral("framed-%1.kvr").arg(i)),
                crlfLines({"[CARDPROPERTIES]", "CARDTYPE=" + kind, "CARDTITLE=FRAMED",
                           "CARDBGCOLOR= " + colourValue(area), "CARDBORDERCOLOR= " + colourValue(frame)}));
            deck.append(card);
            const QString png = m_dir.filePath(QStringLiteral("framed-%1.png").arg(i));
            QCOMPARE(run({"--export", card, png}).status, 0);
            exports.append(QImage(png).convertToFormat(QImage::Format_RGB32));
            const QString bmp = m_dir.filePath("framed.bmp");
            QCOMPARE(run({"--export", card, bmp}).status, 0);
            sizes.append(QImage(bmp).size());
        }
        const QString out = m_dir.filePath("framed.pdf");
        const Outcome r = runSheet(out, "a4", false, deck);
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        const QPageLayout page = printlayout::sheetPageLayout(*printlayout::paperFromName("a4"));
        QList<QSizeF> placed;
        for (const QSize size : std::as_const(sizes))
            placed.append(printlayout::toPoints(size));
        const QList<printlayout::Placement> places = printlayout::layOutSheet(page, placed);
        QTemporaryDir pagesDir;
        const QList<QImage> pages = pdfPages(out, pagesDir.path(), 300);
        QCOMPARE(pages.size(), printlayout::pageCount(places));
        for (int k = 0; k < int(places.size()); ++k) {
            const QImage& png = exports[k];
            const QPoint at((places[k].rect.topLeft() * 300 / 72).toPoint());
            QImage printed = pages[places[k].page].copy(QRect(at, png.size()));
            const QRgb frame = colours[k % colours.size()].second;
            const QRgb area = colours[k % colours.size()].first;
            if (fault != "none" && k == 0) {
                const QList<QPoint> piece = firstPieceOf(printed, frame);
                QVERIFY(!piece.isEmpty());
                for (const QPoint& p : piece)
                    printed.setPixel(p, fault == "moved" ? area : qRgb(255, 0, 255));
                if (fault == "moved")
                    for (const QPoint& p : piece)
                        if (printed.rect().contains(p + QPoint(3, 3)))
                            printed.setPixel(p + QPoint(3, 3), frame);
            }
            const int differences = differencesOffTheEdges(printed, png);
            qInfo("card %d: %d dots differ off the edges", k, differences);
            if (matches)
                QVERIFY2(differences == 0,
                         qPrintable(QStringLiteral("card %1: %2 dots").arg(k).arg(differences)));
            else if (k == 0)
                QVERIFY2(differences > 0, "the planted fault is not seen");
        }
    }

    // The pictures of a sheet are kept by their content for the whole PDF: a photo that every other card
    // shows is one image object however many pictures (more than the store's 64 MiB of them) come between; a
    // card area's colour is one image for each colour however many frames come between, and a card back's
    // frame recoloured in many colours no image at all. Each row: the images of a type and size that
    // pdfimages lists, how often they are drawn and as how many objects.
    void pdfPicturesKeptForTheWholeSheet_data() {
        QTest::addColumn<QStringList>("deck");
        QTest::addColumn<QStringList>("options");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("drawn");
        QTest::addColumn<int>("objects");
        // At 2400 dpi the pictures keep every pixel: 20 others of 1100x900 are 75 MiB.
        auto picture = [](QSize size, int seed) {
            QImage image(size, QImage::Format_RGB32);
            for (int y = 0; y < size.height(); ++y) {
                auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
                for (int x = 0; x < size.width(); ++x)
                    line[x] = qRgb((x + seed * 7) & 255, (y * 3 + seed) & 255, (x ^ y ^ seed) & 255);
            }
            return pictureBytes(image, "BMP");
        };
        const QString shared = stretchedCard(m_dir.path(), "kept-shared", picture(QSize(1200, 900), 0));
        QStringList photos;
        for (int i = 1; i <= 20; ++i)
            photos << shared
                   << stretchedCard(m_dir.path(), QStringLiteral("kept-other%1").arg(i),
                                    picture(QSize(1100, 900), i));
        QTest::newRow("a shared photo among 75 MiB of others")
            << photos << QStringList{"--dpi", "2400"} << "image" << QSize(1200, 900) << 20 << 1;
        // 120 small card backs: the card area and the frame in 60 colours, then the same 60 again.
        QStringList backs;
        for (int i = 0; i < 120; ++i)
            backs << writeFile(m_dir.filePath(QStringLiteral("kept-back%1.kvr").arg(i)),
                               crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDTITLE=KEPT",
                                          "CARDBGCOLOR= " + QByteArray::number(i % 60 * 4099 + 1),
                                          "CARDBORDERCOLOR= " + QByteArray::number(i % 60 * 4099 + 7)}));
        // The frame is no picture: its pieces are filled with their colour, whatever the colour.
        QTest::newRow("a frame in 60 colours, twice")
            << backs << QStringList() << "image" << resources::printBitmapOf(resources::bitmap(130)).size()
            << 0 << 0;
        QTest::newRow("a card area in 60 colours, twice")
            << backs << QStringList() << "image" << resources::bitmap(130).size() << 120 << 60;
    }
    void pdfPicturesKeptForTheWholeSheet() {
        QFETCH(QStringList, deck);
        QFETCH(QStringList, options);
        QFETCH(QString, type);
        QFETCH(QSize, size);
        QFETCH(int, drawn);
        QFETCH(int, objects);
        const QString out = m_dir.filePath("kept.pdf");
        QCOMPARE(run(QStringList{"--sheet", out} + options + deck).status, 0);
        QSet<int> seen;
        int times = 0;
        for (const PdfImage& image : pdfImageList(out))
            if (image.type == type && image.size == size) {
                ++times;
                seen.insert(image.object);
            }
        QCOMPARE(times, drawn);
        QCOMPARE(int(seen.size()), objects);
    }

    // A missing card file and a picture that cannot be loaded: both on standard error with their paths, the
    // other cards drawn, the exit status 1.
    void failuresAreReportedAndTheRestDrawn() {
        const QString missing = m_dir.filePath("no such card.kvr");
        const QString picture = m_dir.filePath("gone/no such picture.bmp"); // nowhere beside the card either
        const QString broken = m_dir.filePath("broken.kvr");
        writeFile(broken, crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDTITLE=LOST",
                                     "CARDPICTURE=" + picture.toUtf8()}));
        const QString good = m_cards.first();
        const QString out = m_dir.filePath("failed.pdf");
        const Outcome r = run({"--sheet", out, good, missing, broken, good});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.errors.contains(missing), qPrintable(r.errors));
        QVERIFY2(r.errors.contains(picture), qPrintable(r.errors));
        QVERIFY2(r.errors.contains("The picture file for this card was not found!"), qPrintable(r.errors));
        QCOMPARE(r.errors.count('\n'), 2);
        QTemporaryDir pagesDir;
        const QList<QImage> pages = pdfPages(out, pagesDir.path());
        QCOMPARE(pages.size(), 1);
        // Three cards drawn: the card with the missing picture without it, beside the two good ones.
        const QImage& p = pages[0];
        const QRectF area =
            printlayout::sheetPageLayout(printlayout::Paper::A4).paintRect(QPageLayout::Point);
        int cardsSeen = 0;
        for (double x = area.left(); x < area.right(); x += 1) {
            const QPoint at = (QPointF(x, area.top() + 40) * 96 / 72).toPoint();
            if (qGray(p.pixel(at)) < 250 && (x == area.left() || qGray(p.pixel(at - QPoint(1, 0))) >= 250))
                ++cardsSeen;
        }
        QVERIFY(cardsSeen >= 3);

        // The same for one card: the bitmap is written without the picture, and the status says so.
        const QString one = m_dir.filePath("one.bmp");
        const Outcome single = run({"--export", broken, one});
        QCOMPARE(single.status, 1);
        QVERIFY(single.errors.contains(picture));
        QVERIFY(QFile::exists(one));
        const Outcome none = run({"--export", missing, m_dir.filePath("none.bmp")});
        QCOMPARE(none.status, 1);
        QVERIFY(none.errors.contains(missing));
        QVERIFY(!QFile::exists(m_dir.filePath("none.bmp")));
    }

    void aSheetOfNoCardIsNotWritten_data() {
        QTest::addColumn<bool>("before"); // a sheet of that name is there before
        QTest::newRow("new sheet") << false;
        QTest::newRow("an earlier sheet") << true;
    }
    // A sheet on which no card could be read is not written: no PDF of an empty page, no hidden part of one,
    // an earlier sheet of that name left as it was; the status says so.
    void aSheetOfNoCardIsNotWritten() {
        QFETCH(bool, before);
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const QString out = folder.filePath("nothing.pdf");
        if (before)
            writeFile(out, "an earlier sheet");
        const QString notACard = folder.filePath("notes.kvr");
        writeFile(notACard, "[NOTES]\r\nTEXT=none\r\n");
        const Outcome r = run({"--sheet", out, "--duplex", folder.filePath("no such card.kvr"), notACard});
        QCOMPARE(r.status, 1);
        QVERIFY2(r.errors.contains(out + ": no card could be read; nothing was written."),
                 qPrintable(r.errors));
        QCOMPARE(QFileInfo::exists(out), before);
        if (before)
            QCOMPARE(readFile(out), QByteArray("an earlier sheet"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot),
                 before ? QStringList({"notes.kvr", "nothing.pdf"}) : QStringList({"notes.kvr"}));
    }

    // A picture that cannot be loaded is reported with the card's own message and why the picture was
    // refused.
    void refusedPicturesAreReportedWithWhy_data() {
        QTest::addColumn<QByteArray>("bytes"); // null: no file
        QTest::addColumn<QString>("why");
        QImage dot(4, 4, QImage::Format_RGB32);
        dot.fill(Qt::red);
        const QByteArray png = pictureBytes(dot, "PNG");
        QTest::newRow("missing") << QByteArray() << "no such file";
        QTest::newRow("gif on a screen of 63745x0") << gifOnAScreenWithoutHeight() << "too large: 63745 x 0";
        QTest::newRow("png whose first chunk is not its header")
            << png.left(8) + pngChunk("tEXt", "Comment") + png.mid(8) << "not a PNG file";
        QTest::newRow("png cut short") << png.left(png.size() - 20) << "ends before its pixels";
    }
    void refusedPicturesAreReportedWithWhy() {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, why);
        const QString picture = m_dir.filePath("refused/picture.png");
        QDir().mkpath(m_dir.filePath("refused"));
        QFile::remove(picture);
        if (!bytes.isNull())
            writeFile(picture, bytes);
        const QString card = m_dir.filePath("refused/card.kvr");
        writeFile(card, crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDTITLE=REFUSED",
                                   "CARDPICTURE=" + picture.toUtf8()}));
        const Outcome r = run({"--export", card, m_dir.filePath("refused/card.bmp")});
        QCOMPARE(r.status, 1);
        QCOMPARE(r.errors, QStringLiteral("%1: The picture file for this card was not found! (%2): %3\n")
                               .arg(QDir::toNativeSeparators(card), QDir::toNativeSeparators(picture), why));
    }

    // Card files and outputs named by bytes that are not valid text, and pictures a card names so (bytes
    // Windows-1252 leaves undefined, UTF-8 that is not valid after a byte-order mark): everything opens, and
    // the output is written under its own bytes, in an output folder of such a name too.
    void namesThatAreNotText_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QByteArray>("output"); // the file, or the folder
        QTest::addColumn<bool>("utf8");
        const QList<std::pair<const char*, QByteArray>> modes{{"--export", "out\xFE\x81.png"},
                                                              {"--sheet", "sheet\xFE.pdf"},
                                                              {"--export-all", "all\xFE\x81"},
                                                              {"--merge", "cards\xFE"}};
        for (const auto& [mode, output] : modes) {
            QTest::addRow("%s, windows-1252 card", mode) << mode << output << false;
            QTest::addRow("%s, utf-8 card", mode) << mode << output << true;
        }
    }
    void namesThatAreNotText() {
        QFETCH(QString, mode);
        QFETCH(QByteArray, output);
        QFETCH(bool, utf8);
        QTemporaryDir dir;
        const QByteArray folder = QFile::encodeName(dir.path()) + "/";
        const QByteArray picture = folder + (utf8 ? "tex\xFF\xC3(.bmp" : "tex\x81\x9D.bmp");
        writePicture(dir.filePath("tex.bmp"), QSize(20, 20), Qt::darkGreen);
        QCOMPARE(::rename(QFile::encodeName(dir.filePath("tex.bmp")).constData(), picture.constData()), 0);
        const QByteArray card = folder + "back\xFF.kvr";
        // The file written: in the folder asked for, under the card file's name (and the row's, merged).
        const QByteArray written = mode == "--export-all" ? folder + output + "/back\xFF.png"
                                   : mode == "--merge"    ? folder + output + "/back\xFF-2.kvr"
                                                          : folder + output;
        auto remove = qScopeGuard([&] { // names the folder's removal cannot spell
            for (const QByteArray& name : {picture, card, written})
                ::unlink(name.constData());
            ::rmdir((folder + output).constData());
        });
        writeFileNamed(card, QByteArray(utf8 ? "\xEF\xBB\xBF" : "") +
                                 crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK",
                                            utf8 ? "CARDTITLE=\xE2\x9C\x93" : "CARDTITLE=\xE9",
                                            "CARDPICTURE=" + picture}));
        QByteArrayList bytes{"prog", mode.toUtf8()};
        if (mode == "--export")
            bytes += QByteArrayList{card, folder + output};
        else if (mode == "--merge")
            bytes +=
                QByteArrayList{card, writeFile(dir.filePath("deck.csv"), "CARDTITLE\r\nMERGED\r\n").toUtf8(),
                               "--out", folder + output};
        else
            bytes += QByteArrayList{folder + output, card};
        QList<char*> argv;
        for (QByteArray& b : bytes)
            argv.append(b.data());
        const Outcome r = run(argumentsOf(int(argv.size()), argv.data()));
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        const QByteArray bytesWritten = readFileNamed(written);
        QVERIFY2(mode == "--merge" ? bytesWritten.contains("CARDTITLE=MERGED")
                                   : bytesWritten.startsWith(mode == "--sheet" ? "%PDF" : "\x89PNG"),
                 bytesWritten.left(40).constData());
    }

    // An output named through a link replaces the file the link names and keeps the link; a file the user
    // may not write to (in a folder its owner shares) and a device are refused with the reason.
    void outputsThroughLinksAndOntoFilesNotToReplace_data() {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<QString>("output");
        QTest::addColumn<QString>("reason"); // empty: written
        for (const char* mode : {"--export", "--sheet"}) {
            QTest::addRow("%s, link", mode) << mode << "link" << QString();
            QTest::addRow("%s, write-protected", mode)
                << mode << "protected" << QString::fromLocal8Bit(strerror(EACCES));
            QTest::addRow("%s, link to a device", mode) << mode << "device"
                                                        << "is not an ordinary file";
        }
    }
    void outputsThroughLinksAndOntoFilesNotToReplace() {
        QFETCH(QString, mode);
        QFETCH(QString, output);
        QFETCH(QString, reason);
        QTemporaryDir shared;
        shareFolder(shared.path());
        const QString card =
            writeFile(shared.filePath("card.kvr"),
                      crlfLines({"[CARDPROPERTIES]", "CARDTYPE=SMALLCARDBACK", "CARDTITLE=X"}));
        const QString target = shared.filePath(mode == "--export" ? "target.png" : "target.pdf");
        const QString out =
            output == "protected" ? target : shared.filePath("link." + QFileInfo(target).suffix());
        const QByteArray old = "old bytes";
        writeFile(target, old);
        if (output == "protected")
            QVERIFY(::chmod(QFile::encodeName(target).constData(), 0444) == 0);
        else
            QVERIFY(
                QFile::link(output == "device" ? "/dev/full" : "target." + QFileInfo(target).suffix(), out));
        const QStringList arguments =
            mode == "--export" ? QStringList{mode, card, out} : QStringList{mode, out, card};
        Outcome r;
        if (output != "protected")
            r = run(arguments);
        else if (!asAnotherUser([&] { r = run(arguments); }))
            QSKIP(NoOtherUser);
        if (reason.isEmpty()) {
            QCOMPARE(r.errors, QString());
            QCOMPARE(r.status, 0);
            QVERIFY(readFile(target).startsWith(mode == "--export" ? "\x89PNG" : "%PDF"));
        } else {
            QCOMPARE(r.status, 1);
            QVERIFY2(r.errors.contains(reason), qPrintable(r.errors));
            QCOMPARE(readFile(target), old);
        }
        if (output != "protected")
            QVERIFY(QFileInfo(out).isSymLink());
        QCOMPARE(QDir(shared.path()).entryList({".kvr-*"}, QDir::Files | QDir::Hidden), QStringList());
    }

    void argumentsNotUnderstood_data() {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("export without output") << QStringList{"--export", "card.kvr"};
        QTest::newRow("export to another type") << QStringList{"--export", "card.kvr", "card.jpg"};
        QTest::newRow("dpi not a number") << QStringList{"--export", "c.kvr", "c.png", "--dpi", "high"};
        QTest::newRow("dpi too large") << QStringList{"--export", "c.kvr", "c.png", "--dpi", "100000"};
        QTest::newRow("dpi without value") << QStringList{"--export", "c.kvr", "c.png", "--dpi"};
        QTest::newRow("sheet not a pdf") << QStringList{"--sheet", "out.png", "c.kvr"};
        QTest::newRow("sheet without cards") << QStringList{"--sheet", "out.pdf"};
        QTest::newRow("unknown paper") << QStringList{"--sheet", "out.pdf", "--paper", "a3", "c.kvr"};
        QTest::newRow("unknown option") << QStringList{"--sheet", "out.pdf", "--mirror", "c.kvr"};
        QTest::newRow("export option on a sheet")
            << QStringList{"--sheet", "out.pdf", "--cut-lines", "c.kvr"};
        QTest::newRow("dpi twice") << QStringList{"--dpi=300", "--export", "c.kvr", "c.png", "--dpi", "600"};
        QTest::newRow("empty card file") << QStringList{"--export=", "c.png"};
        QTest::newRow("sheet twice") << QStringList{"--sheet", "out.pdf", "c.kvr", "--sheet=out.pdf"};
        QTest::newRow("bleed on a bitmap") << QStringList{"--export", "c.kvr", "c.bmp", "--bleed", "3"};
        QTest::newRow("bleed too large") << QStringList{"--sheet", "out.pdf", "--bleed", "25", "c.kvr"};
        QTest::newRow("bleed not a length") << QStringList{"--export", "c.kvr", "c.png", "--bleed", "3mm"};
        QTest::newRow("export-all without cards") << QStringList{"--export-all", "out"};
        QTest::newRow("unknown format") << QStringList{"--export-all", "out", "--format", "gif", "c.kvr"};
        QTest::newRow("merge without output") << QStringList{"--merge", "t.kvr", "d.csv"};
        QTest::newRow("merge onto a sheet not a pdf")
            << QStringList{"--merge", "t.kvr", "d.csv", "--sheet", "out.png"};
        QTest::newRow("merge with a sheet option to files")
            << QStringList{"--merge", "t.kvr", "d.csv", "--out", "out", "--duplex"};
        QTest::newRow("separator without a merge")
            << QStringList{"--sheet", "out.pdf", "--separator", ";", "c.kvr"};
        QTest::newRow("separator of two characters")
            << QStringList{"--merge", "t.kvr", "d.csv", "--out", "out", "--separator", ";;"};
        QTest::newRow("deck with two deck files") << QStringList{"--deck", "a.kvrdeck", "b.kvrdeck"};
        QTest::newRow("deck with a print option") << QStringList{"--deck", "a.kvrdeck", "--dpi", "300"};
        QTest::newRow("deck with a sheet") << QStringList{"--deck", "--sheet", "out.pdf", "c.kvr"};
        QTest::newRow("deck with a merge")
            << QStringList{"--deck", "--merge", "t.kvr", "d.csv", "--out", "o"};
        QTest::newRow("deck with an empty deck file") << QStringList{"--deck="};
    }
    void argumentsNotUnderstood() {
        QFETCH(QStringList, arguments);
        QDir::setCurrent(m_dir.path());
        const Outcome r = run(arguments);
        QCOMPARE(r.status, 2);
        QVERIFY(r.errors.contains("Usage:"));
        QVERIFY(!QFile::exists(m_dir.filePath("out.pdf")));
        QVERIFY(!QFile::exists(m_dir.filePath("c.png")));
    }

    // --dpi at its bounds, 10 and 2400, for a PNG and for a sheet's pictures, and just past them refused. The
    // small card back (150x254) is 16x26 dots at 10 dpi (15.6 x 26.5) and 3750x6350 at 2400; the sheet's
    // photo (1200x900 pixels in a frame of little more than an inch) is reduced to 10 dpi, and at 2400 keeps
    // all its pixels.
    void dpiAtItsBounds_data() {
        QTest::addColumn<bool>("sheet");
        QTest::addColumn<int>("dpi");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QSize>("dots"); // of the PNG, or of the sheet's photo (empty: at `dpi`)
        QTest::newRow("png, 10") << false << 10 << true << QSize(16, 26);
        QTest::newRow("png, 2400") << false << 2400 << true << QSize(3750, 6350);
        QTest::newRow("png, 9") << false << 9 << false << QSize();
        QTest::newRow("png, 2401") << false << 2401 << false << QSize();
        QTest::newRow("sheet, 10") << true << 10 << true << QSize();
        QTest::newRow("sheet, 2400") << true << 2400 << true << QSize(1200, 900);
        QTest::newRow("sheet, 9") << true << 9 << false << QSize();
        QTest::newRow("sheet, 2401") << true << 2401 << false << QSize();
    }
    void dpiAtItsBounds() {
        QFETCH(bool, sheet);
        QFETCH(int, dpi);
        QFETCH(bool, taken);
        QFETCH(QSize, dots);
        const QString out = m_dir.filePath(sheet ? "bounds.pdf" : "bounds.png");
        QFile::remove(out);
        const QString card = sheet ? stretchedCard(m_dir.path(), "bounds", pictureBytes(photo(), "PNG"))
                                   : m_dir.filePath("smallcardback-defaults/card.kvr");
        const QStringList arguments =
            sheet ? QStringList{"--sheet", out, card} : QStringList{"--export", card, out};
        const Outcome r = run(arguments + QStringList{"--dpi", QString::number(dpi)});
        if (!taken) {
            QCOMPARE(r.status, 2);
            QVERIFY2(r.errors.startsWith("--dpi takes a whole number from 10 to 2400."),
                     qPrintable(r.errors));
            QVERIFY(!QFile::exists(out));
            return;
        }
        QCOMPARE(r.errors, QString());
        QCOMPARE(r.status, 0);
        if (!sheet) {
            const QImage png(out);
            QCOMPARE(png.size(), dots);
            QCOMPARE(png.dotsPerMeterX(), int(std::lround(dpi / 0.0254)));
            return;
        }
        const QList<PdfImage> images = pdfImageList(out);
        QVERIFY(!images.isEmpty());
        const PdfImage& drawn = images.first(); // the photo
        if (dots.isValid())
            QCOMPARE(drawn.size, dots);
        else
            QVERIFY2(std::abs(drawn.ppi - dpi) <= 2, qPrintable(QStringLiteral("%1 ppi").arg(drawn.ppi)));
    }

    // A PNG whose dots could not be held at once is refused with the resolution the card can be drawn at (a
    // single card at the highest resolution is drawn: dpiAtItsBounds).
    void aCardTooLargeToDrawIsRefused() {
        const QString out = m_dir.filePath("large.png");
        QFile::remove(out);
        const QString card = m_dir.filePath("character-designed/card.kvr");
        const Outcome r = run({"--export", card, out, "--dpi", "2400", "--bleed", "20"});
        QCOMPARE(r.status, 1);
        QVERIFY2(
            r.errors.contains(QDir::toNativeSeparators(out) +
                              " could not be written: at 2400 dpi the card is 15075 x 6400 dots, too large "
                              "to draw; it can be drawn at up to 2237 dpi."),
            qPrintable(r.errors));
        QVERIFY(!QFile::exists(out));
    }

    void cutLinesAsked() {
        const QString card = counterCard(m_dir.path() + "/cut");
        const QString adventure = m_cards.first();
        const QString out = m_dir.filePath("cut.bmp");
        QCOMPARE(run({"--export", adventure, out, "--cut-lines"}).status, 0);
        const QImage plain(QFileInfo(adventure).path() + "/expected.bmp");
        const QImage cut(out);
        const bool hadLines = readFile(adventure).contains("CARDLINES= 1");
        QCOMPARE(cut.size(), plain.size() + (hadLines ? QSize(0, 0) : QSize(2, 2)));
        QCOMPARE(cut.pixel(0, 0), qRgb(128, 128, 128));
        // The counter sheet has no cut-out lines: the option changes nothing.
        QCOMPARE(run({"--export", card, out, "--cut-lines"}).status, 0);
        QCOMPARE(QImage(out).size(), QSize(246, 246));
    }

    // The export dialog offers the bitmap first, with its texts unchanged, then a PNG at 300 dpi and a PDF; a
    // name ending in .png or .pdf is written as such.
    void exportDialogTypes() {
        EditorHarness<frmCounter> h(CardKind::Counter);
        frmCounter* w = h.fresh();
        h.dialogs.queueFile(h.path("sheet.png"));
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QCOMPARE(h.dialogs.fileDialogs.size(), 1);
        const FileDialogRecord& d = h.dialogs.fileDialogs[0];
        QCOMPARE(d.title, QString("KESTOVAR CARD CREATOR - CREATE CARD"));
        QCOMPARE(d.filterDescription, QString("Bitmaps (*.bmp)"));
        QCOMPARE(d.filterPattern, QString("*.bmp"));
        QCOMPARE(d.defaultExtension, QString("*.bmp"));
        QCOMPARE(d.types.size(), 3);
        QCOMPARE(d.types[1].pattern, QString("*.png"));
        QCOMPARE(d.types[2].pattern, QString("*.pdf"));
        QCOMPARE(h.messageTexts(), QStringList{"Your counters have been created!"});
        const QImage png(h.path("sheet.png"));
        QCOMPARE(png.size(), QSize(769, 769)); // 246 x 300 / 96 = 768.75
        h.dialogs.queueFile(h.path("sheet.pdf"));
        QTest::mouseClick(w->cmdCreate, Qt::LeftButton);
        QVERIFY(readFile(h.path("sheet.pdf")).startsWith("%PDF"));
    }

    // The sample card folder exports the same from anywhere: its cards name their pictures relative to
    // their folder, and a card naming a picture by a path that no longer exists finds it beside the card.
    void aCardFolderTravels() {
        const QString samples = QFINDTESTDATA("../../scripts/screenshots");
        QVERIFY(!samples.isEmpty());
        const QString first = m_dir.filePath("travel/cards");
        const QString moved = m_dir.filePath("elsewhere/deeper/cards");
        QVERIFY(QDir().mkpath(first) && QDir().mkpath(QFileInfo(moved).path()));
        QStringList cards;
        for (const QFileInfo& f : QDir(samples).entryInfoList(QDir::Files)) {
            if (f.fileName() == "take" || f.suffix() == "md")
                continue;
            QVERIFY(QFile::copy(f.filePath(), first + "/" + f.fileName()));
            if (f.suffix() == "kvr")
                cards.append(f.fileName());
        }
        QVERIFY(cards.size() >= 7);
        // One card names its picture by the absolute path it had where it was made.
        const QString made = first + "/adventure card.kvr";
        QByteArray adventure = readFile(made);
        QVERIFY(adventure.contains("CARDPICTURE=castle.wmf"));
        writeFile(made,
                  adventure.replace("CARDPICTURE=castle.wmf", "CARDPICTURE=/home/maker/cards/castle.wmf"));

        const QString before = QDir::currentPath();
        auto exportFrom = [&](const QString& workingFolder, const QString& card, const QString& out) {
            QDir::setCurrent(workingFolder);
            const Outcome o = run({"--export", card, out});
            QDir::setCurrent(before);
            return o;
        };
        QMap<QString, QByteArray> exported;
        for (const QString& card : cards) {
            const QString out = m_dir.filePath("travel-" + card + ".bmp");
            const Outcome parent = exportFrom(m_dir.filePath("travel"), "cards/" + card, out);
            QVERIFY2(parent.status == 0 && parent.errors.isEmpty(), qPrintable(card + ": " + parent.errors));
            exported[card] = readFile(out);
            const Outcome root = exportFrom("/", first + "/" + card, out);
            QVERIFY2(root.status == 0 && root.errors.isEmpty(), qPrintable(card + ": " + root.errors));
            QVERIFY2(readFile(out) == exported[card], qPrintable(card));
        }
        QVERIFY(QDir().rename(first, moved));
        for (const QString& card : cards) {
            const QString out = m_dir.filePath("moved-" + card + ".bmp");
            const Outcome o = exportFrom(m_dir.path(), moved + "/" + card, out);
            QVERIFY2(o.status == 0 && o.errors.isEmpty(), qPrintable(card + ": " + o.errors));
            QVERIFY2(readFile(out) == exported[card], qPrintable(card));
        }
        // What the card file says is kept: opened where it now is and saved again, it names the picture as
        // it did, and no message was shown.
        closeAllWindows();
        EditorDriver h(CardKind::Adventure);
        EditorWindow* editor = h.openEditor(moved + "/adventure card.kvr");
        QVERIFY(editor);
        const QString saved = h.save(editor, "again.kvr");
        QVERIFY(readFile(saved).contains("CARDPICTURE=/home/maker/cards/castle.wmf\r\n"));
        QCOMPARE(h.messageTexts(), QStringList{"Your card has been saved!"});
    }

    // The program itself: no window, the messages on standard error, the exit status.
    void theProgramRunsWithoutAWindow() {
        const QString program = QCoreApplication::applicationDirPath() + "/kestovar-card-creator";
        QVERIFY(QFileInfo::exists(program));
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove("QT_QPA_PLATFORM");
        env.insert("DISPLAY", ":no-such-display");
        p.setProcessEnvironment(env);
        const QString missing = m_dir.filePath("missing.kvr");
        p.start(program, {"--sheet", m_dir.filePath("program.pdf"), m_cards.first(), missing});
        QVERIFY(p.waitForFinished(60000));
        QCOMPARE(p.exitCode(), 1);
        const QString errors = QString::fromLocal8Bit(p.readAllStandardError());
        QVERIFY2(errors.contains(missing), qPrintable(errors));
        QCOMPARE(errors.count('\n'), 1); // nothing but the failure
        QVERIFY(readFile(m_dir.filePath("program.pdf")).startsWith("%PDF"));
    }
};

QTEST_MAIN(TestPrintOutput)
#include "tst_printoutput.moc"
