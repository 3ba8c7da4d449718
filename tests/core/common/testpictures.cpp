/*
 * Builds picture files in memory, field by field, and returns their bytes; nothing here touches
 * the disk. Multi-byte numbers go through put16 and put32, lowest byte first, except in png chunks
 * and the JPEG segment length, which are big-endian. MetafileWriter collects finished records and
 * tracks the object slots as its methods are called, and bytes() then puts the headers, whose
 * sizes depend on those records, in front. The bitmap, gif and png makers each take a whole layout
 * in one call. They write what they are told with hardly a check, so a test can also ask for files
 * whose headers and pixels disagree.
 */
#include "core/common/testpictures.h"

#include "core/platform/pictures/gifcodes.h"

#include <QBuffer>
#include <QHash>
#include <QImageWriter>
#include <QtEndian>

#include <algorithm>

namespace testsupport {

namespace {

void put16(QByteArray& b, quint16 v) {
    char c[2];
    qToLittleEndian(v, c);
    b.append(c, 2);
}
void put32(QByteArray& b, quint32 v) {
    char c[4];
    qToLittleEndian(v, c);
    b.append(c, 4);
}
// Red ends up as the first byte in the file: qRgb(1, 2, 3) is stored as 01 02 03 00. The alpha of
// the QRgb is dropped.
void putColour(QByteArray& b, QRgb c) { // COLORREF 0x00BBGGRR
    put32(b, quint32(qRed(c)) | quint32(qGreen(c)) << 8 | quint32(qBlue(c)) << 16);
}

// A 24-bit bottom-up bitmap without its file header.
QByteArray dib(const QImage& image) {
    // Each row is padded to a multiple of 4 bytes, as bitmaps require: 5 pixels take 15 bytes and
    // are stored in 16.
    const int w = image.width(), h = image.height(), row = (w * 3 + 3) / 4 * 4;
    QByteArray b;
    put32(b, 40);
    put32(b, quint32(w));
    put32(b, quint32(h));
    put16(b, 1);
    put16(b, 24);
    put32(b, 0);
    put32(b, quint32(row * h));
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    put32(b, 0);
    // The positive height written above means bottom-up, so the last row of the image comes first.
    for (int y = h - 1; y >= 0; --y) {
        QByteArray line(row, '\0');
        for (int x = 0; x < w; ++x) {
            const QRgb c = image.pixel(x, y);
            line[3 * x] = char(qBlue(c));
            line[3 * x + 1] = char(qGreen(c));
            line[3 * x + 2] = char(qRed(c));
        }
        b += line;
    }
    return b;
}

} // namespace

MetafileWriter::MetafileWriter(std::optional<QRect> frame, int inch) : m_frame(frame), m_inch(inch) {}

// Puts the size and the function in front of the parameters and the tail. The size counts 16-bit
// words and includes its own two and the function's one: moveTo has two parameters, so its size is
// 3 + 2 = 5.
void MetafileWriter::record(quint16 function, const QList<qint16>& parameters, const QByteArray& tail) {
    QByteArray body;
    for (qint16 p : parameters)
        put16(body, quint16(p));
    body += tail;
    // Sizes are in words, so an odd tail needs a filler byte; otherwise the next record would
    // start off the boundary the size announces.
    if (body.size() % 2)
        body.append('\0');
    QByteArray r;
    put32(r, quint32(3 + body.size() / 2));
    put16(r, function);
    m_records.append(r + body);
}

// Returns the index a player will give the object just created, as records refer to objects by
// slot only. It must be called once for each creating record and in the same order. After a pen
// (0) and a brush (1), removing 0 makes the next font 0 again.
int MetafileWriter::newObject() {
    const auto free = std::find(m_objects.begin(), m_objects.end(), false);
    if (free != m_objects.end()) {
        *free = true;
        return int(free - m_objects.begin());
    }
    // The list grows only when no slot is free and never shrinks, so its size is the largest
    // number of objects alive at once, which bytes() writes into the header.
    m_objects.append(true);
    return int(m_objects.size() - 1);
}

void MetafileWriter::windowOrigin(int x, int y) {
    // Metafile records hold their parameters in the reverse of the usual call order, so y comes
    // before x and height before width, here and in the drawing records below.
    record(0x020B, {qint16(y), qint16(x)});
}
void MetafileWriter::windowExtent(int width, int height) {
    record(0x020C, {qint16(height), qint16(width)});
}
int MetafileWriter::pen(int style, int width, QRgb colour) {
    QByteArray tail;
    putColour(tail, colour);
    // The width is stored as a point whose y is not used, hence the extra 0 before the colour.
    record(0x02FA, {qint16(style), qint16(width), 0}, tail);
    return newObject();
}
int MetafileWriter::brush(int style, QRgb colour, int hatch) {
    QByteArray tail;
    put16(tail, quint16(style));
    putColour(tail, colour);
    put16(tail, quint16(hatch));
    record(0x02FC, {}, tail);
    return newObject();
}
int MetafileWriter::font(int height, const QByteArray& face, int weight, int escapement) {
    QByteArray tail;
    // Height, width (0 leaves it to the player), escapement, orientation and weight; the text and
    // its letters are turned by the same angle.
    for (int v : {height, 0, escapement, escapement, weight})
        put16(tail, quint16(v));
    tail += QByteArray(8, '\0'); // italic, underline, strike-out, character set, precisions, quality, pitch
    // The face field is 32 bytes with at least one zero at its end, so a name is cut to 31:
    // "Arial" takes 5 bytes and 27 zeros.
    tail += face.left(31);
    tail += QByteArray(32 - qMin<qsizetype>(face.size(), 31), '\0');
    record(0x02FB, {}, tail);
    return newObject();
}
void MetafileWriter::select(int object) {
    record(0x012D, {qint16(object)});
}
void MetafileWriter::remove(int object) {
    record(0x01F0, {qint16(object)});
    // Frees the slot for the next newObject. The object must be an index that pen, brush or font
    // returned.
    m_objects[object] = false;
}
void MetafileWriter::textColour(QRgb colour) {
    QByteArray tail;
    putColour(tail, colour);
    record(0x0209, {}, tail);
}
void MetafileWriter::backgroundMode(int mode) {
    record(0x0102, {qint16(mode)});
}
void MetafileWriter::rop2(int mode) {
    record(0x0104, {qint16(mode)});
}
void MetafileWriter::rectangle(QRect r) {
    // QRect's right() and bottom() lie inside the rectangle, while the record wants the edges just
    // past it: QRect(0, 0, 10, 5) is stored as 5, 10, 0, 0.
    record(0x041B, {qint16(r.bottom() + 1), qint16(r.right() + 1), qint16(r.top()), qint16(r.left())});
}
void MetafileWriter::roundRect(QRect r, int cornerWidth, int cornerHeight) {
    record(0x061C, {qint16(cornerHeight), qint16(cornerWidth), qint16(r.bottom() + 1), qint16(r.right() + 1),
                    qint16(r.top()), qint16(r.left())});
}
void MetafileWriter::ellipse(QRect r) {
    record(0x0418, {qint16(r.bottom() + 1), qint16(r.right() + 1), qint16(r.top()), qint16(r.left())});
}
void MetafileWriter::polygon(const QPolygon& points) {
    // The number of points comes first, and each point is x then y, unlike the single points of
    // other records. Three points make 7 parameters.
    QList<qint16> p{qint16(points.size())};
    for (const QPoint& pt : points)
        p << qint16(pt.x()) << qint16(pt.y());
    record(0x0324, p);
}
void MetafileWriter::polyline(const QPolygon& points) {
    QList<qint16> p{qint16(points.size())};
    for (const QPoint& pt : points)
        p << qint16(pt.x()) << qint16(pt.y());
    record(0x0325, p);
}
void MetafileWriter::moveTo(QPoint p) {
    record(0x0214, {qint16(p.y()), qint16(p.x())});
}
void MetafileWriter::lineTo(QPoint p) {
    record(0x0213, {qint16(p.y()), qint16(p.x())});
}
// Arc, pie and chord share one parameter layout and differ only in the function number.
void MetafileWriter::arcRecord(quint16 function, QRect box, QPoint start, QPoint end) {
    record(function,
           {qint16(end.y()), qint16(end.x()), qint16(start.y()), qint16(start.x()), qint16(box.bottom() + 1),
            qint16(box.right() + 1), qint16(box.top()), qint16(box.left())});
}
void MetafileWriter::arc(QRect box, QPoint start, QPoint end) {
    arcRecord(0x0817, box, start, end);
}
void MetafileWriter::pie(QRect box, QPoint start, QPoint end) {
    arcRecord(0x081A, box, start, end);
}
void MetafileWriter::chord(QRect box, QPoint start, QPoint end) {
    arcRecord(0x0830, box, start, end);
}
void MetafileWriter::textOut(QPoint at, const QByteArray& text) {
    QByteArray tail = text;
    // The position follows the text and must start on a word boundary, so the padding is added
    // here and not left to record(). The count stays that of the real text: "abc" has count 3 and
    // takes 4 bytes.
    if (tail.size() % 2)
        tail.append('\0');
    put16(tail, quint16(at.y()));
    put16(tail, quint16(at.x()));
    record(0x0521, {qint16(text.size())}, tail);
}
void MetafileWriter::stretchDib(QRect target, const QImage& image, QRect source, quint32 rop) {
    if (source.isNull())
        source = image.rect();
    // The raster operation is split with its low word first: 0x00CC0020 becomes 0x0020, 0x00CC.
    // The 0 after it says that the bitmap's colours are plain RGB values.
    record(0x0F43,
           {qint16(rop & 0xFFFF), qint16(rop >> 16), 0, qint16(source.height()), qint16(source.width()),
            qint16(source.top()), qint16(source.left()), qint16(target.height()), qint16(target.width()),
            qint16(target.top()), qint16(target.left())},
           dib(image));
}

QByteArray MetafileWriter::bytes() const {
    QByteArray body;
    // The end record, 3 words long, is not in m_records, so the search for the largest record
    // starts from its size.
    quint32 largest = 3;
    for (const QByteArray& r : m_records) {
        body += r;
        largest = qMax(largest, qFromLittleEndian<quint32>(r.constData()));
    }
    put32(body, 3); // the end record
    put16(body, 0);
    QByteArray out;
    put16(out, 1); // on disk
    put16(out, 9);
    put16(out, 0x0300);
    // The file size in words: 18 bytes of header plus the records, the end record included. The
    // division leaves no remainder, as record() keeps each record even. The placeable header is
    // not counted.
    put32(out, quint32((18 + body.size()) / 2));
    put16(out, quint16(m_objects.size()));
    put32(out, largest);
    put16(out, 0);
    out += body;
    if (!m_frame)
        return out;
    QByteArray head;
    put32(head, 0x9AC6CDD7u);
    put16(head, 0);
    const QRect f = *m_frame;
    // Left, top, right and bottom, the last two again moved just past the frame.
    for (int v : {f.left(), f.top(), f.right() + 1, f.bottom() + 1})
        put16(head, quint16(v));
    put16(head, quint16(m_inch));
    put32(head, 0);
    // The checksum is the XOR of the ten words before it. head holds exactly 20 bytes here, so a
    // field added or moved above must keep to that length.
    quint16 sum = 0;
    for (int i = 0; i < 20; i += 2)
        sum ^= qFromLittleEndian<quint16>(head.constData() + i);
    put16(head, sum);
    return head + out;
}

QByteArray rleBitmap(int bits, int width, const QList<QList<Run>>& rows, const QList<QRgb>& palette) {
    QByteArray data;
    for (auto row = rows.crbegin(); row != rows.crend(); ++row) { // bottom row first
        for (const Run& run : *row) {
            // The count is one byte and has to be 1 to 255, since a 0 opens an escape such as the
            // end of line below. The runs of a row are not checked against the width.
            data.append(char(run.count));
            // With 4 bits a run alternates between the two halves of the byte, so the index goes
            // into both to give one colour: 5 becomes 0x55.
            data.append(char(bits == 4 ? (run.index << 4 | run.index) : run.index));
        }
        data.append('\0');
        data.append('\0'); // end of line
    }
    data.append('\0');
    data.append('\1'); // end of bitmap
    QByteArray b("BM");
    // The pixels follow the 14-byte file header, the 40-byte info header and 4 bytes a colour:
    // with 16 colours they start at 14 + 40 + 64 = 118.
    const quint32 offset = 14 + 40 + 4 * quint32(palette.size());
    put32(b, offset + quint32(data.size()));
    put32(b, 0);
    put32(b, offset);
    put32(b, 40);
    put32(b, quint32(width));
    put32(b, quint32(rows.size()));
    put16(b, 1);
    put16(b, quint16(bits));
    // The format has one compression number for each depth, 2 for 4 bits and 1 for 8, so it must
    // agree with the bits written above.
    put32(b, bits == 4 ? 2 : 1);
    put32(b, quint32(data.size()));
    put32(b, 0);
    put32(b, 0);
    put32(b, quint32(palette.size()));
    put32(b, 0);
    for (QRgb c : palette)
        put32(b, c & 0xFFFFFF); // blue, green, red, 0
    return b + data;
}

QByteArray bitmapFile(const BitmapLayout& l, const QByteArray& pixels) {
    QByteArray header;
    // The 12-byte header is the old short form: 16-bit sizes, no compression field and 3-byte
    // colours. topDown, compression and masks have no effect with it.
    const bool core = l.headerBytes == 12;
    put32(header, quint32(l.headerBytes));
    if (core) {
        put16(header, quint16(l.size.width()));
        put16(header, quint16(l.size.height()));
        put16(header, 1);
        put16(header, quint16(l.bits));
    } else {
        put32(header, quint32(l.size.width()));
        // A negative height is how a bitmap says that its rows run from the top. The pixels are
        // not reordered; the caller supplies them in that order.
        put32(header, quint32(l.topDown ? -l.size.height() : l.size.height()));
        put16(header, 1);
        put16(header, quint16(l.bits));
        put32(header, l.compression);
        put32(header, quint32(pixels.size()));
        put32(header, 2835);
        put32(header, 2835);
        put32(header, quint32(l.palette.size()));
        put32(header, 0);
        // A longer header holds the masks within itself, up to four, and value() gives 0 for those
        // not listed.
        if (l.headerBytes > 40)
            for (int i = 0; i < 4; ++i)
                put32(header, quint32(l.masks.value(i)));
        // Fills up with zeros or cuts off to the length announced. The fields so far make 56
        // bytes: a header of 52 loses the fourth mask, one of 108 gains 52 zeros.
        header.resize(l.headerBytes, '\0');
    }
    // After a 40-byte header the masks are separate data between it and the palette; they still
    // count in the offset below.
    if (l.headerBytes == 40)
        for (quint32 m : l.masks)
            put32(header, m);
    for (QRgb c : l.palette) {
        header.append(char(qBlue(c)));
        header.append(char(qGreen(c)));
        header.append(char(qRed(c)));
        if (!core)
            header.append('\0');
    }
    header.append(QByteArray(l.gap, '\x5A'));
    QByteArray b("BM");
    // header now includes masks, palette and gap, so the offset passes over them: 40 bytes, two
    // colours and a gap of 4 give 14 + 40 + 8 + 4 = 66.
    const quint32 offset = 14 + quint32(header.size());
    put32(b, offset + quint32(pixels.size()));
    put32(b, 0);
    put32(b, offset);
    return b + header + pixels;
}

namespace {

// Palette indexes compressed as a gif encoder does (LZW), in sub-blocks after the code size.
QByteArray gifCodes(const QList<int>& pixels, int minimum) {
    // Codes below clear stand for single indexes, then come clear, end and the strings found. A
    // minimum of 2 gives clear 4, end 5, first string 6 and a starting width of 3 bits. The
    // indexes must be below clear.
    const int clear = 1 << minimum, end = clear + 1;
    QByteArray codes;
    quint32 acc = 0;
    int held = 0;
    int width = minimum + 1;
    // Packs codes from the lowest bit up and lets whole bytes out. With a minimum of 2, the one
    // pixel {1} sends 4, 1, 5 at 3 bits each: 4 + (1 << 3) + (5 << 6) = 0x14C, stored as 4C 01.
    auto put = [&](int code) {
        acc |= quint32(code) << held;
        held += width;
        while (held >= 8) {
            codes.append(char(acc & 0xFF));
            acc >>= 8;
            held -= 8;
        }
    };
    QHash<quint32, int> table; // (string's code << 8 | index) -> code
    int next = end + 1;
    // The decoder's table lags one code behind the encoder's: its width follows its own.
    int decoderNext = end + 1;
    // The first code after a clear adds nothing to a decoder's table, as an entry is made from the
    // previous string and the one just read.
    bool decoderHasPrevious = false;
    auto send = [&](int code) {
        put(code);
        if (decoderHasPrevious && decoderNext < 4096) {
            ++decoderNext;
            // Widens once the decoder's next entry no longer fits. With a minimum of 2 it goes
            // from 6 to 7 at the second code and to 8 at the third, so the fourth code is the
            // first of 4 bits. Following the encoder's own count would widen one code too early.
            if (decoderNext == (1 << width) && width < 12)
                ++width;
        }
        decoderHasPrevious = true;
    };
    put(clear);
    int string = -1;
    for (int p : pixels) {
        if (string < 0) {
            string = p;
            continue;
        }
        // The string so far and the next index, in one number. The index has the low 8 bits, so
        // indexes above 255 would collide.
        const quint32 key = quint32(string) << 8 | quint32(p);
        const auto found = table.constFind(key);
        if (found != table.constEnd()) {
            string = *found;
            continue;
        }
        // The longer string is new: the known part is sent, the longer one gets the next code, and
        // p starts the following string.
        send(string);
        table.insert(key, next++);
        string = p;
        if (next == 4096) { // the table is full: started again
            // The clear code goes out at the old width, which the decoder still uses, so the width
            // may be reset only after it. put is used, not send, as clear adds no entry. string
            // already holds p, so no pixel is lost.
            put(clear);
            table.clear();
            next = end + 1;
            decoderNext = end + 1;
            decoderHasPrevious = false;
            width = minimum + 1;
        }
    }
    // The last string is still waiting when the pixels end. Without any pixels string stays -1,
    // and only clear and end are written.
    if (string >= 0)
        send(string);
    put(end);
    // The last bits, fewer than 8, go out in a byte of their own, filled up with zeros.
    if (held > 0)
        codes.append(char(acc & 0xFF));
    QByteArray b(1, char(minimum));
    // A sub-block's length is one byte, so it holds at most 255 bytes: 300 bytes become blocks of
    // 255 and 45. The zero after the loop ends the list.
    for (qsizetype at = 0; at < codes.size(); at += 255) {
        const QByteArray block = codes.mid(at, 255);
        b.append(char(block.size()));
        b += block;
    }
    b.append('\0');
    return b;
}

void putColourTable(QByteArray& b, const QList<QRgb>& palette) {
    // The table has 256 entries whatever the palette's size, to match the size in the flag bytes
    // 0xF7 and 0x87. Missing colours become black.
    for (int i = 0; i < 256; ++i) {
        const QRgb c = palette.value(i);
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
}

} // namespace

QByteArray gifFile(const GifLayout& l, const QList<int>& pixels) {
    QByteArray b("GIF89a");
    put16(b, quint16(l.screen.width()));
    put16(b, quint16(l.screen.height()));
    b.append(char(l.globalPalette.isEmpty() ? 0 : 0xF7));
    b.append(char(l.background));
    b.append('\0');
    if (!l.globalPalette.isEmpty())
        putColourTable(b, l.globalPalette);
    // Index 0 can be transparent too, so a negative number means none. This extension applies to
    // the image after it and must stand before the image's descriptor.
    if (l.transparent >= 0) {
        b.append("\x21\xF9\x04\x01\x00\x00", 6);
        b.append(char(l.transparent));
        b.append('\0');
    }
    b.append(',');
    put16(b, quint16(l.frame.x()));
    put16(b, quint16(l.frame.y()));
    put16(b, quint16(l.frame.width()));
    put16(b, quint16(l.frame.height()));
    b.append(char((l.localPalette.isEmpty() ? 0 : 0x87) | (l.interlaced ? 0x40 : 0)));
    if (!l.localPalette.isEmpty())
        putColourTable(b, l.localPalette);
    QList<int> ordered = pixels;
    if (l.interlaced) {
        ordered.clear();
        const int w = l.frame.width(), h = l.frame.height();
        // Interlaced rows are stored in four passes: with 10 rows the order is 0, 8, then 4, then
        // 2, 6, then 1, 3, 5, 7, 9. The caller still gives them from the top down.
        for (const auto& [first, step] : {std::pair{0, 8}, {4, 8}, {2, 4}, {1, 2}})
            for (int y = first; y < h; y += step)
                ordered += pixels.mid(qsizetype(y) * w, w);
    }
    b += gifCodes(ordered, l.minimumCodeBits);
    b.append(';');
    return b;
}

QByteArray gif(QSize screen, QSize imageSize, const QList<int>& pixels, const QList<QRgb>& palette) {
    QByteArray b("GIF89a");
    put16(b, quint16(screen.width()));
    put16(b, quint16(screen.height()));
    b.append(char(0xF7)); // a global table of 256 colours
    b.append('\0');
    b.append('\0');
    for (int i = 0; i < 256; ++i) {
        const QRgb c = i < palette.size() ? palette[i] : 0;
        b.append(char(qRed(c)));
        b.append(char(qGreen(c)));
        b.append(char(qBlue(c)));
    }
    b.append(',');
    put16(b, 0);
    put16(b, 0);
    put16(b, quint16(imageSize.width()));
    put16(b, quint16(imageSize.height()));
    b.append('\0');
    kvr::UncompressedGifCodes codes;
    for (const int index : pixels)
        codes.add(index);
    // finish() comes after the last index. Its bytes stand directly between the image descriptor
    // and the closing ';', so they have to be the complete image data.
    b += codes.finish();
    b.append(';');
    return b;
}

// Lets Qt write each image as an icon of its own, then joins the directory entries and the data
// into one file. Only the offsets need changing.
QByteArray icon(const QList<QImage>& images) {
    QList<QByteArray> singles;
    for (const QImage& image : images) {
        QByteArray one;
        QBuffer buffer(&one);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter(&buffer, "ico").write(image);
        singles.append(one);
    }
    QByteArray out;
    put16(out, 0);
    put16(out, 1);
    put16(out, quint16(singles.size()));
    QByteArray data;
    // The data starts after the 6-byte header and a 16-byte entry for each image: at 38 for two
    // images. If the first has 1000 bytes of data, the second starts at 1038.
    const quint32 start = 6 + 16 * quint32(singles.size());
    for (const QByteArray& one : singles) {
        QByteArray entry = one.mid(6, 16);
        // The last 4 bytes of an entry say where its data lies. The old value is needed to cut the
        // data out of the single icon, the new one goes into the copy.
        const quint32 offset = qFromLittleEndian<quint32>(one.constData() + 6 + 12);
        qToLittleEndian<quint32>(start + quint32(data.size()), entry.data() + 12);
        out += entry;
        data += one.mid(offset);
    }
    return out + data;
}

QByteArray withOrientation(const QByteArray& jpeg, int orientation) {
    QByteArray tiff("II*\0", 4);
    // The offset of the first directory, counted from the start of the tiff part: right after
    // these 8 bytes.
    put32(tiff, 8);
    put16(tiff, 1); // one entry
    put16(tiff, 0x0112);
    put16(tiff, 3); // SHORT
    put32(tiff, 1);
    put16(tiff, quint16(orientation));
    // The value field has 4 bytes and the orientation fills the first two, so this completes it.
    put16(tiff, 0);
    put32(tiff, 0); // no next directory
    const QByteArray exif = QByteArray("Exif\0\0", 6) + tiff;
    QByteArray segment("\xFF\xE1", 2);
    // The length is big-endian, unlike the tiff part, and counts its own two bytes but not the
    // marker: 6 + 26 bytes of Exif give 34, stored as 00 22.
    segment.append(char((exif.size() + 2) >> 8));
    segment.append(char((exif.size() + 2) & 0xFF));
    return jpeg.left(2) + segment + exif + jpeg.mid(2);
}

double meanDifference(const QImage& a, const QImage& b) {
    // One common format makes the channels comparable and gives rows of 32-bit pixels, which the
    // casts to QRgb below rely on.
    const QImage x = a.convertToFormat(QImage::Format_RGB32);
    const QImage y = b.convertToFormat(QImage::Format_RGB32);
    // Null images are answered here as well, since the division at the end would be by zero.
    if (x.size() != y.size() || x.isNull())
        return 255;
    double sum = 0;
    for (int row = 0; row < x.height(); ++row) {
        const auto* p = reinterpret_cast<const QRgb*>(x.constScanLine(row));
        const auto* q = reinterpret_cast<const QRgb*>(y.constScanLine(row));
        for (int col = 0; col < x.width(); ++col)
            sum += std::abs(qRed(p[col]) - qRed(q[col])) + std::abs(qGreen(p[col]) - qGreen(q[col])) +
                   std::abs(qBlue(p[col]) - qBlue(q[col]));
    }
    // Three channels a pixel: single pixels (10, 0, 0) and (0, 0, 5) differ by 15 in sum, 5 in the
    // mean.
    return sum / (3.0 * x.width() * x.height());
}

quint32 pngCrc(const QByteArray& bytes) {
    quint32 crc = 0xFFFFFFFFu;
    for (char c : bytes) {
        // Without the cast a negative char would be extended with ones and disturb the upper bits
        // too.
        crc ^= quint8(c);
        // 0 - (crc & 1) is all ones when the lowest bit is set and 0 otherwise, so the polynomial
        // is applied only for a set bit.
        for (int k = 0; k < 8; ++k)
            crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

// The length counts the data alone, while the CRC covers type and data. The type must be 4 bytes;
// a chunk without data is 12 bytes long.
QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
    QByteArray chunk(4, '\0');
    qToBigEndian<quint32>(quint32(data.size()), chunk.data());
    chunk += type + data;
    QByteArray crc(4, '\0');
    qToBigEndian<quint32>(pngCrc(type + data), crc.data());
    return chunk + crc;
}

// interlaced only sets the flag: the caller must already have laid out rawRows in Adam7 passes.
// Header bytes 10 and 11 stay 0, the only compression and filter methods png defines.
QByteArray png(QSize size, int bits, int colourType, bool interlaced, const QByteArray& rawRows) {
    QByteArray header(13, '\0');
    qToBigEndian<quint32>(quint32(size.width()), header.data());
    qToBigEndian<quint32>(quint32(size.height()), header.data() + 4);
    header[8] = char(bits);
    header[9] = char(colourType);
    header[12] = interlaced ? 1 : 0; // Adam7
    // qCompress puts a 4-byte length before the zlib stream, which png does not have, so it is cut
    // off.
    return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) +
           pngChunk("IDAT", qCompress(rawRows).mid(4)) + pngChunk("IEND", {});
}

QByteArray gifOnAScreenWithoutHeight() {
    QByteArray bytes("GIF89a");
    auto put16 = [&](quint16 v) {
        char b[2];
        qToLittleEndian<quint16>(v, b);
        bytes.append(b, 2);
    };
    put16(63745);
    put16(0);
    // The lengths are given here and below because the literals contain zero bytes, at which a
    // plain append would stop.
    bytes.append("\x80\0\0", 3);         // a global palette of two colours
    bytes.append("\xff\0\0\0\0\xff", 6); // red, blue
    bytes.append(',');                   // the image: at (0, 3172), 1x1
    put16(0);
    put16(3172);
    put16(1);
    put16(1);
    // In order: no image flags, code size 2, a block of 2 bytes, the codes, the end of the blocks
    // and the closing ';'. 4C 01 read from the lowest bit gives 4, 1, 5, so the pixel is blue.
    bytes.append("\0\x02\x02\x4c\x01\0;", 7); // codes of 3 bits: clear, index 1, end
    return bytes;
}

QByteArray noisyPng(QSize size) {
    // Whole bytes for each row at 8 pixels a byte: 10 pixels take 2 bytes, 3 with the filter byte.
    const int rowBytes = (size.width() + 7) / 8;
    QByteArray raw(qsizetype(1 + rowBytes) * size.height(), Qt::Uninitialized);
    // A fixed start gives the same picture for a size on every run. It must not be 0, as the
    // shifts and XORs below would then yield only zeros.
    quint32 noise = 2463534242u;
    for (qsizetype i = 0; i < raw.size(); ++i) {
        noise ^= noise << 13;
        noise ^= noise >> 17;
        noise ^= noise << 5;
        // The first byte of a row names its filter, and noise there would mostly be an invalid
        // one.
        raw[i] = i % (1 + rowBytes) == 0 ? '\0' : char(noise); // each row: no filter, then its pixels
    }
    return png(size, 1, 0, false, raw);
}

} // namespace testsupport
