/*
 * Makes the inputs the benchmarks are measured on and reads their command-line switches. Card
 * files, pictures and texts are built from fixed patterns, so repeated runs measure the same
 * content. Each writer returns the path of its file, and a caller puts a picture's path into a
 * card file as the value of a picture key. A write that fails ends the process through qFatal, so
 * no caller has to test the returned path. The photo and the transparent picture are reused when a
 * file of their name exists, while card files and the chunk-length picture are written on every
 * call.
 */
#include "benchdata.h"

#include "core/cardfile/cardfile.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>

namespace kvrbench {

void useOffscreenScreen() {
    // A variable that is set but empty counts as unset here and is replaced too.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (qEnvironmentVariableIsEmpty("QT_FONT_DPI"))
        qputenv("QT_FONT_DPI", "96");
}

const QList<BenchKind>& benchKinds() {
    using kvr::CardKind;
    // Built once and kept until the program ends, so callers may hold pointers and references to
    // its entries, as the registered benchmarks do. The ids also go into file names and must stay
    // distinct. Kinds with no longer text than their title name the same key twice.
    static const QList<BenchKind> kinds = {
        {CardKind::Adventure, "adventure", "adventure", "txtTitle", "CARDTITLE", "CARDDETAILS",
         "CARDPICTURE"},
        {CardKind::Character, "character", "character", "txtName", "CARDNAME", "CARDABILITY", "CARDPICTURE"},
        {CardKind::AlternateEnding, "alternate", "alternate ending", "txtTitle", "CARDTITLE", "CARDTITLE",
         "CARDPICTURE"},
        {CardKind::SmallCardBack, "smallback", "small card back", "txtTitle", "CARDTITLE", "CARDTITLE",
         "CARDPICTURE"},
        {CardKind::LargeCardBack, "largeback", "large card back", "txtTitle", "CARDTITLE", "CARDTITLE",
         "CARDPICTURE"},
        {CardKind::PlayingPiece, "piece", "playing piece", "txtTitle", "CARDTITLE", "CARDTITLE",
         "CARDPICTURE"},
        {CardKind::Counter, "counter", "counter sheet", "txtCounter(0)", "CARDTEXT1", "CARDTEXT1",
         "CARDBGPICTURE"},
    };
    return kinds;
}

QString writeCardFile(const QString& folder, const QString& name, kvr::CardKind kind, const Keys& keys,
                      const Keys& pictureKeys) {
    kvr::CardFileWriter writer(kind);
    for (const auto& [key, value] : keys)
        writer.text(kvr::sections::Card, key, value);
    for (const auto& [key, value] : pictureKeys)
        writer.text(kvr::sections::Picture, key, value);
    const QString path = QDir(folder).filePath(name);
    if (!writer.commit(path, nullptr))
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString sizeName(QSize size) {
    // Both the name a benchmark is registered under and the name its figure is looked up by come
    // from here, so the two agree.
    return QStringLiteral("%1x%2").arg(size.width()).arg(size.height());
}

QString writePhoto(const QString& folder, QSize size) {
    const QString path = QDir(folder).filePath(QStringLiteral("photo-%1.jpg").arg(sizeName(size)));
    // The name carries only the size, so a change to the pattern below does not reach a folder
    // that already holds the file.
    if (QFileInfo::exists(path))
        return path;
    QImage image(size, QImage::Format_RGB32);
    // A fixed start and unsigned arithmetic that wraps at 32 bits give the same grain on every
    // run.
    quint32 noise = 12345;
    for (int y = 0; y < size.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < size.width(); ++x) {
            noise = noise * 1664525u + 1013904223u;
            // The top four bits give a grain of 0 to 15, added to the red and green gradients;
            // blue is a pattern that repeats every 64 pixels.
            const int grain = int(noise >> 28);
            line[x] = qRgb((x * 255 / size.width() + grain) & 255, (y * 255 / size.height() + grain) & 255,
                           ((x ^ y) & 63) * 4);
        }
    }
    QImageWriter writer(path, "jpeg");
    writer.setQuality(85);
    if (!writer.write(image))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

QString writeTransparentPng(const QString& folder, const QString& name, QSize size) {
    const QString path = QDir(folder).filePath(name);
    if (QFileInfo::exists(path))
        return path;
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    // The patch never exceeds the picture: 300x1000 gets a patch of 300x512. Its alpha runs from
    // 128 to 255, so no pixel in it is fully transparent.
    const QSize patch = size.boundedTo(QSize(512, 512));
    for (int y = 0; y < patch.height(); ++y)
        for (int x = 0; x < patch.width(); ++x)
            image.setPixel(x, y, qRgba(x & 255, y & 255, (x ^ y) & 255, 128 + ((x + y) & 127)));
    QImageWriter writer(path, "png");
    if (!writer.write(image))
        qFatal("cannot write %s: %s", qPrintable(path), qPrintable(writer.errorString()));
    return path;
}

QString writeChunkLengthPng(const QString& folder) {
    const QString path = QDir(folder).filePath(QStringLiteral("chunk-length.png"));
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "png");
    // The header chunk is 4 bytes of length, 4 of type, 13 of data and 4 of checksum. The extra
    // chunk goes in right behind it, before the picture data.
    constexpr int AfterHeader = 8 + 25; // the signature and the header chunk
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(0x7FFFFFF0u, chunk.data());
    // The length is given because the text holds zero bytes, at which a plain literal would be
    // cut: 4 of type, 12 of keyword with its zero, 4 of text and 4 in the checksum's place make
    // 20.
    chunk += QByteArray("tEXtComment\0text\0\0\0\0", 20);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(png.left(AfterHeader) + chunk + png.mid(AfterHeader)) < 0)
        qFatal("cannot write %s", qPrintable(path));
    return path;
}

QString wordText(int length) {
    static const QString words = QStringLiteral("ROLL ONE DIE AND MOVE THAT MANY SPACES TOWARDS THE TAVERN ");
    QString text;
    text.reserve(length);
    // Appends whole sentences of 58 characters and cuts the excess: for 100, two make 116, cut to
    // 100, possibly in mid-word.
    while (text.size() < length)
        text += words;
    text.truncate(length);
    return text;
}

QString convertProgram() {
    const QFileInfo convert(QStringLiteral("/usr/bin/convert"));
    return convert.isExecutable() ? convert.filePath() : QString();
}

// The extern declaration in the header gives this constant external linkage; a const at namespace
// scope would otherwise be private to its source file.
const char* const ConvertMissing = "(not installed: no /usr/bin/convert)";

QStringList convertArguments(const QString& texture, const QString& frame, const QString& title,
                             const QString& out, int dpi) {
    auto face = [](const char* file, const char* fallback) {
        const QString path = QString::fromLatin1(file);
        return QFileInfo::exists(path) ? path : QString::fromLatin1(fallback);
    };
    // The title's face (Arial as the program substitutes it) and the "CREATED WITH" line's (Small Fonts).
    const QString titleFace =
        face("/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf", "Liberation-Sans");
    const QString lineFace = face("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", "DejaVu-Sans");
    // Sizes in pixels at 96 dots to the inch, drawn at `dpi` (a pixel is 300 / 96 dots at 300 dpi).
    const double scale = dpi / 96.0;
    // Each length is rounded on its own: at 300 dpi the scale is 3.125, so 235 by 133 pixels
    // become 734 by 416 dots.
    auto dots = [scale](int pixels) { return QString::number(std::lround(pixels * scale)); };
    auto size = [&](int w, int h) { return dots(w) + QLatin1Char('x') + dots(h); };
    auto points = [scale](double pixels) { return QString::number(pixels * scale, 'f', 2); };
    const bool bitmap = dpi <= 96;
    // The size has to come before the tile: input, which takes the area it fills from it.
    QStringList arguments = {QStringLiteral("-size"), size(235, 133)};
    if (bitmap) {
        arguments << QStringLiteral("tile:") + texture;
    } else {
        // The texture drawn at the card's scale, each of its pixels a block of dots, as the program prints it.
        arguments << QStringLiteral("(") << texture << QStringLiteral("-sample")
                  << QStringLiteral("%1%").arg(scale * 100, 0, 'f', 4) << QStringLiteral("-write")
                  << QStringLiteral("mpr:texture") << QStringLiteral("+delete") << QStringLiteral(")")
                  << QStringLiteral("tile:mpr:texture");
    }
    // The order of the steps matters. The parentheses limit the transparent colour to the frame.
    // The splice adds 9 pixels at the left and top, making 244x142, and the extent fills up to
    // 254x150 at the right and bottom. The turn comes last, after both texts, and leaves 150x254.
    arguments << QStringLiteral("(") << frame << QStringLiteral("-transparent") << QStringLiteral("rgb(224,23,223)")
              << QStringLiteral(")") << QStringLiteral("-composite")
              // The title: 8 points at 96 dots to the inch are 11 pixels.
              << QStringLiteral("-font") << titleFace << QStringLiteral("-pointsize") << points(11)
              << QStringLiteral("-gravity") << QStringLiteral("center") << QStringLiteral("-annotate")
              << QStringLiteral("+0+0") << title
              // The white preview around the card area, with the "CREATED WITH" line (5 pixels).
              << QStringLiteral("-background") << QStringLiteral("white") << QStringLiteral("-gravity")
              << QStringLiteral("northwest") << QStringLiteral("-splice") << size(9, 9)
              << QStringLiteral("-extent") << size(254, 150) << QStringLiteral("-font") << lineFace
              << QStringLiteral("-pointsize") << points(5) << QStringLiteral("-fill")
              << QStringLiteral("rgb(192,192,192)") << QStringLiteral("-gravity") << QStringLiteral("south")
              << QStringLiteral("-annotate") << QStringLiteral("+0+") + dots(2) << QStringLiteral("CREATED  WITH  KVR 1.2")
              << QStringLiteral("-rotate") << QStringLiteral("90") << QStringLiteral("-type")
              << QStringLiteral("truecolor");
    if (bitmap)
        return arguments << QStringLiteral("BMP3:") + out;
    // PNG quality 45: zlib level 4, adaptive filtering.
    return arguments << QStringLiteral("-quality") << QStringLiteral("45") << QStringLiteral("-density")
                     << QString::number(dpi) << QStringLiteral("-units") << QStringLiteral("PixelsPerInch")
                     << QStringLiteral("PNG24:") + out;
}

int argument(int argc, char** argv, const char* name, int fallback) {
    // Stops one short of the end so that a value always follows: a name given last yields the
    // fallback. The first match wins, and 0 or a word that is no number becomes 1.
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return std::max(1, std::atoi(argv[i + 1]));
    return fallback;
}

bool flag(int argc, char** argv, const char* name) {
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], name) == 0)
            return true;
    return false;
}

} // namespace kvrbench
