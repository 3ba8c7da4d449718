#pragma once
// Picture files the tests make byte by byte, for the formats and variants Qt cannot write itself: metafiles,
// run-length encoded bitmaps, gif, icons with several images, JPEGs with an orientation tag.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPolygon>
#include <QRect>
#include <QString>

#include <optional>

namespace testsupport {

// A Windows metafile, record by record. Coordinates are the metafile's own (logical) units; colours are
// QRgb. Objects take the lowest free slot of the object table, as on the desktop.
class MetafileWriter {
public:
    // With a frame, the file starts with a placeable header: the frame in metafile units, `inch` of them to
    // the inch.
    explicit MetafileWriter(std::optional<QRect> frame = std::nullopt, int inch = 1440);

    void windowOrigin(int x, int y);
    void windowExtent(int width, int height);
    int pen(int style, int width, QRgb colour);
    int brush(int style, QRgb colour, int hatch = 0);
    int font(int height, const QByteArray& face, int weight = 400, int escapement = 0);
    void select(int object);
    void remove(int object);
    void textColour(QRgb colour);
    void backgroundMode(int mode);
    void rop2(int mode);

    void rectangle(QRect r);
    void roundRect(QRect r, int cornerWidth, int cornerHeight);
    void ellipse(QRect r);
    void polygon(const QPolygon& points);
    void polyline(const QPolygon& points);
    void moveTo(QPoint p);
    void lineTo(QPoint p);
    void arc(QRect box, QPoint start, QPoint end);
    void pie(QRect box, QPoint start, QPoint end);
    void chord(QRect box, QPoint start, QPoint end);
    void textOut(QPoint at, const QByteArray& text);
    // The image as a 24-bit bitmap, its part `source` (all of it when null) stretched into `target`. The
    // bitmap is stored bottom-up, so `source` counts its rows from the bottom, as on the desktop.
    void stretchDib(QRect target, const QImage& image, QRect source = QRect(), quint32 rop = 0x00CC0020);
    // Any record, the unknown ones too: 16-bit parameters, then raw bytes.
    void record(quint16 function, const QList<qint16>& parameters, const QByteArray& tail = QByteArray());

    QByteArray bytes() const;

private:
    int newObject();
    void arcRecord(quint16 function, QRect box, QPoint start, QPoint end);

    std::optional<QRect> m_frame;
    int m_inch;
    QList<QByteArray> m_records;
    QList<bool> m_objects;
};

// A bitmap of 4 or 8 bits a pixel, run-length encoded: each row of `rows` (top row first) is a list of
// runs, a run being (count, palette index). `palette` holds the colours.
struct Run {
    int count;
    int index;
};
QByteArray rleBitmap(int bits, int width, const QList<QList<Run>>& rows, const QList<QRgb>& palette);

// A bitmap file of `size` as its header says it (`headerBytes` long: 12, 40, 56...), of `bits` a pixel,
// stored `compression` (0 plain, 1 and 2 run-length encoded, 3 bit fields), top-down or bottom-up, its
// `masks` (bit fields) after a header of 40 bytes or within a longer one, its `palette`, `gap` bytes
// between the colours and the pixels, and `pixels` as the file holds them.
struct BitmapLayout {
    int headerBytes = 40;
    int bits = 24;
    quint32 compression = 0;
    QSize size;
    bool topDown = false;
    QList<quint32> masks;
    QList<QRgb> palette;
    int gap = 0;
};
QByteArray bitmapFile(const BitmapLayout& layout, const QByteArray& pixels);

// A gif whose logical screen is `screen` with its first image at `frame`, of `pixels` (palette indexes, row
// by row from the top), compressed with codes starting at `minimumCodeBits` + 1 bits as encoders do (the
// table of strings growing to 12 bits, then cleared); the colours in a global or a local table (or both),
// with a background index, a transparent index (none when negative), interlaced or not.
struct GifLayout {
    QSize screen;
    QRect frame;
    QList<QRgb> globalPalette;
    QList<QRgb> localPalette;
    int background = 0;
    int transparent = -1;
    bool interlaced = false;
    int minimumCodeBits = 8;
};
QByteArray gifFile(const GifLayout& layout, const QList<int>& pixels);

// A gif of `width` x `height` whose one image (placed at the top-left) has `pixels` (palette indexes, row
// by row) of `imageSize`; the logical screen may be claimed larger than the image.
QByteArray gif(QSize screen, QSize imageSize, const QList<int>& pixels, const QList<QRgb>& palette);

// A GIF whose logical screen is 63745 pixels wide and 0 high, with one pixel at row 3172: Qt's reader takes
// the screen to reach as low as the image and sets aside a canvas of 63745x3173 (809 MB).
QByteArray gifOnAScreenWithoutHeight();

// An icon file holding each image in turn, as Qt writes one icon.
QByteArray icon(const QList<QImage>& images);

// The JPEG `jpeg` with an Exif orientation tag (1 to 8) after its start marker.
QByteArray withOrientation(const QByteArray& jpeg, int orientation);

// The CRC of a png chunk's type and data.
quint32 pngCrc(const QByteArray& bytes);
// A png chunk of `type` around `data`.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data);
// A png of `size` from its raw rows (each with its filter byte first), of `bits` a sample and `colourType`,
// Adam7-interlaced or not.
QByteArray png(QSize size, int bits, int colourType, bool interlaced, const QByteArray& rawRows);
// A black and white png of `size` (1 bit a pixel) of noise: cheap to make however large, and holding
// enough data for its size not to be taken for a decompression bomb.
QByteArray noisyPng(QSize size);

// The mean difference per channel of two images of one size, 0 to 255 (255 when the sizes differ).
double meanDifference(const QImage& a, const QImage& b);

} // namespace testsupport
