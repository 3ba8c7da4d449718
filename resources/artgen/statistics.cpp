// The statistics images of the character card, drawn pixel by pixel from a small capital font of five rows:
// each glyph is laid out upright on a strip six pixels high and the strip is turned a quarter turn, clockwise
// for the left edge (read from top to bottom) and anticlockwise for the right edge (read from bottom to
// top), so that the tops of the letters face the middle of the card. No anti-aliasing: every pixel is either
// the statistic's colour or transparent.
#include "statistics.h"

#include <QColor>
#include <QHash>
#include <QStringList>
#include <QTransform>

namespace {

constexpr int Across = 6; // the images' width on the card: the strip's height before the turn
constexpr int Rows = 5;   // a glyph's height

// The glyphs, five rows each ('#' set); their widths differ.
const QHash<QChar, QStringList>& glyphs() {
    static const QHash<QChar, QStringList> g = {
        {'A', {".##.", "#..#", "####", "#..#", "#..#"}}, {'C', {".###", "#...", "#...", "#...", ".###"}},
        {'D', {"###.", "#..#", "#..#", "#..#", "###."}}, {'E', {"###", "#..", "##.", "#..", "###"}},
        {'F', {"###", "#..", "##.", "#..", "#.."}},      {'G', {".###", "#...", "#.##", "#..#", ".###"}},
        {'H', {"#..#", "#..#", "####", "#..#", "#..#"}}, {'I', {"#", "#", "#", "#", "#"}},
        {'L', {"#..", "#..", "#..", "#..", "###"}},      {'N', {"#..#", "##.#", "#.##", "#..#", "#..#"}},
        {'O', {".##.", "#..#", "#..#", "#..#", ".##."}}, {'R', {"###.", "#..#", "###.", "#.#.", "#..#"}},
        {'S', {".###", "#...", ".##.", "...#", "###."}}, {'T', {"###", ".#.", ".#.", ".#.", ".#."}},
        {'V', {"#.#", "#.#", "#.#", "#.#", ".#."}},      {'+', {"...", ".#.", "###", ".#.", "..."}},
        {'1', {".#.", "##.", ".#.", ".#.", "###"}},      {'2', {"##.", "..#", ".#.", "#..", "###"}},
        {'3', {"##.", "..#", ".#.", "..#", "##."}},      {'4', {"#.#", "#.#", "###", "..#", "..#"}},
        {'5', {"###", "#..", "##.", "..#", "##."}},      {'6', {".##", "#..", "###", "#.#", "###"}},
        {'7', {"###", "..#", ".#.", ".#.", ".#."}},      {'8', {"###", "#.#", "###", "#.#", "###"}},
        {'9', {"###", "#.#", "###", "..#", "##."}},
    };
    return g;
}

int textWidth(const QString& text) {
    int w = 0;
    for (QChar c : text)
        w += int(glyphs().value(c).value(0).size());
    return w + int(text.size()) - 1; // one empty column between glyphs
}

// The text upright on a strip `length` wide and six high: the glyphs in rows 0 to 4, centred along the strip
// (an odd spare column goes after the text); row 5 stays empty.
QImage strip(const QString& text, int length, QColor colour) {
    QImage img(length, Across, QImage::Format_ARGB32);
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    img.fill(Qt::transparent);
    int x = (length - textWidth(text)) / 2;
    for (QChar c : text) {
        const QStringList& g = glyphs().value(c);
        for (int row = 0; row < Rows; ++row)
            for (int col = 0; col < g.at(row).size(); ++col)
                if (g.at(row).at(col) == QLatin1Char('#'))
                    img.setPixelColor(x + col, row, colour);
        x += int(g.at(0).size()) + 1;
    }
    return img;
}

QImage turned(const QImage& upright, bool leftEdge) {
    // Whole quarter turns move pixels exactly.
    return upright.transformed(QTransform().rotate(leftEdge ? 90 : -90));
}

struct Statistic {
    const char* name;
    const char* word;
    int labelLength;
    bool leftEdge;
    QColor colour;
};

const Statistic kStatistics[] = {
    {"strength", "STRENGTH", 41, true, QColor(232, 40, 40)},
    {"craft", "CRAFT", 26, true, QColor(80, 120, 255)},
    {"gold", "GOLD", 21, false, QColor(240, 200, 30)},
    {"lives", "LIVES", 21, false, QColor(50, 190, 70)},
};

// The plus and the digits: a glyph three columns wide on a strip four long, the spare column after it.
QImage sign(QChar c, bool leftEdge, QColor colour) {
    QImage img(4, Across, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    const QImage glyph = strip(QString(c), 3, colour);
    for (int y = 0; y < Across; ++y)
        for (int x = 0; x < 3; ++x)
            img.setPixel(x, y, glyph.pixel(x, y));
    img.setDotsPerMeterX(3780);
    img.setDotsPerMeterY(3780);
    return turned(img, leftEdge);
}

} // namespace

QList<StatisticImage> statisticImages() {
    QList<StatisticImage> out;
    for (const Statistic& s : kStatistics) {
        const QString name = QString::fromLatin1(s.name);
        out.append({name, QStringLiteral("label"),
                    turned(strip(QString::fromLatin1(s.word), s.labelLength, s.colour), s.leftEdge)});
        out.append({name, QStringLiteral("plus"), sign(QLatin1Char('+'), s.leftEdge, s.colour)});
        for (int d = 1; d <= 9; ++d)
            out.append({name, QString::number(d), sign(QChar('0' + d), s.leftEdge, s.colour)});
    }
    return out;
}
