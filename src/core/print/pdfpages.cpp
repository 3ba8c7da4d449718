/*
 * Edits the bytes of a PDF and keeps its cross-reference table true, since that table names
 * objects by byte offset and an inserted byte shifts what follows it. withPageBoxes() works on a
 * file held whole: it collects the insert points, then copies the file with the boxes spliced in
 * and the offsets raised. PrintReadyPdf edits a stream: writeData() cuts the bytes into lines,
 * line() rewrites some and logs each change in m_added, and moved() applies that log when the
 * table arrives. The table must therefore come after the changes that shift its objects.
 */
#include "core/print/pdfpages.h"

#include <QList>

#include <cstring>
#include <utility>

namespace kvr::pdfpages {

namespace {

// Numbers are in fixed notation because PDF has no exponent form. The corners go out as left, top,
// right, bottom, so with y counted upwards top() must be the lower edge: a rectangle at (10, 20)
// of 100 by 50 gives [10.0000 20.0000 110.0000 70.0000].
QByteArray box(const char* name, const QRectF& r) {
    auto n = [](double v) { return QByteArray::number(v, 'f', 4); };
    return QByteArray("/") + name + " [" + n(r.left()) + ' ' + n(r.top()) + ' ' + n(r.right()) + ' ' +
           n(r.bottom()) + "]\n";
}

} // namespace

QByteArray withPageBoxes(const QByteArray& pdf, const QRectF& trim, const QRectF& bleed) {
    const QByteArray boxes = box("TrimBox", trim) + box("BleedBox", bleed);
    // Where the boxes go: after each page's MediaBox.
    QList<qsizetype> at;
    for (qsizetype i = pdf.indexOf("/MediaBox ["); i >= 0; i = pdf.indexOf("/MediaBox [", i + 1)) {
        const qsizetype end = pdf.indexOf(']', i);
        if (end < 0)
            return {};
        // A newline after the bracket is stepped over, so that the boxes start on a line of their
        // own and the next key does too.
        at.append(end + 1 + (pdf.mid(end + 1, 1) == "\n" ? 1 : 0));
    }
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    // The copying below takes every insert point to lie before the table; a match further on would
    // break its order, so the file is refused.
    if (at.isEmpty() || xref < 0 || startxref < xref || at.constLast() > xref)
        return {};
    // Maps an offset in `pdf` to one in `out`. An insert point at the offset itself counts, as the
    // boxes go in front of that byte: with 100 bytes of boxes at 500 and 900, offset 700 becomes
    // 800 and 900 becomes 1100.
    auto moved = [&](qsizetype offset) {
        qsizetype by = 0;
        for (qsizetype a : at)
            if (a <= offset)
                by += boxes.size();
        return offset + by;
    };
    QByteArray out;
    out.reserve(pdf.size() + at.size() * boxes.size());
    qsizetype from = 0;
    for (qsizetype a : at) {
        out += pdf.mid(from, a - from) + boxes;
        from = a;
    }
    // The table: "xref", then sections of "first count" followed by entries of 20 bytes
    // ("oooooooooo ggggg n\r\n" or with " \n"), the offsets of objects in use moved with the bytes added.
    out += pdf.mid(from, xref + 6 - from);
    qsizetype i = xref + 6;
    while (i < startxref && !pdf.mid(i, 7).startsWith("trailer")) {
        const qsizetype lineEnd = pdf.indexOf('\n', i);
        if (lineEnd < 0)
            return {};
        // A section's header line, such as "0 12", is two numbers; only the second, the count of
        // entries, is needed. Object numbers do not change, so the line is copied as it is.
        const QList<QByteArray> header = pdf.mid(i, lineEnd - i).trimmed().split(' ');
        bool ok = header.size() == 2;
        const int count = ok ? header[1].toInt(&ok) : 0;
        if (!ok || count < 0)
            return {};
        out += pdf.mid(i, lineEnd + 1 - i);
        i = lineEnd + 1;
        for (int k = 0; k < count; ++k, i += 20) {
            QByteArray entry = pdf.mid(i, 20);
            if (entry.size() != 20)
                return {};
            // Ten digits, a space, five digits and a space put the kind of entry at index 17. Free
            // entries hold no byte offset and stay as they are; a new offset is padded to ten
            // digits because entries have a fixed width.
            if (entry[17] == 'n') {
                const qsizetype offset = entry.left(10).toLongLong(&ok);
                if (!ok)
                    return {};
                entry.replace(0, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
            }
            out += entry;
        }
    }
    // The trailer, and the table's own place.
    const qsizetype number = startxref + 10;
    const qsizetype numberEnd = pdf.indexOf('\n', number);
    if (numberEnd < 0)
        return {};
    out += pdf.mid(i, number - i);
    out += QByteArray::number(moved(xref + 1));
    out += pdf.mid(numberEnd);
    return out;
}

namespace {

const QByteArray FontName = "/FontName /";
const QByteArray BaseFont = "/BaseFont /";
const QByteArray Xref = "xref\n";
const QByteArray StartXref = "startxref\n";
const QByteArray Trailer = "trailer";
const QByteArray ImageType = "/Subtype /Image\n";
const QByteArray Interpolate = "/Interpolate";
const QByteArray DictionaryEnd = ">>";
const QByteArray HardEdged = "/Interpolate false\n";
// The longest line that is looked at whole; any longer passes as it is.
constexpr qsizetype LongestLine = 512;

// Whether the unfinished line `start` must still be held. The test runs both ways: the line may be
// shorter than the key it is growing into, or already past it and collecting the name behind it.
// In the table, and on the line after startxref, any line may need a change.
bool mayBecome(const QByteArray& start, bool inTable, bool startXref, bool inImage) {
    if (inTable || startXref)
        return true;
    if (inImage && (Interpolate.startsWith(start) || start.startsWith(Interpolate) ||
                    DictionaryEnd.startsWith(start) || start.startsWith(DictionaryEnd)))
        return true;
    for (const QByteArray& p : {FontName, BaseFont, Xref, StartXref, ImageType})
        if (p.startsWith(start) || start.startsWith(p))
            return true;
    return false;
}

} // namespace

// Opened here because QIODevice refuses writes to a device that is not open.
PrintReadyPdf::PrintReadyPdf(QIODevice* target) : m_target(target) {
    open(QIODevice::WriteOnly);
}

void PrintReadyPdf::pass(const QByteArray& bytes) {
    if (bytes.isEmpty() || m_failed)
        return;
    // A short write counts as a failure, and the flag is never reset: later bytes are dropped, and
    // both writeData() and finish() report it.
    if (m_target->write(bytes) != bytes.size())
        m_failed = true;
}

// Turns an offset in the bytes taken in into one in the bytes sent to the target. Entries of
// m_added may be negative, for a line left out, and their order does not matter since they are
// summed.
qsizetype PrintReadyPdf::moved(qsizetype offset) const {
    qsizetype by = 0;
    for (const auto& [at, added] : m_added)
        if (at < offset)
            by += added;
    return offset + by;
}

void PrintReadyPdf::line(QByteArray text) {
    // m_read already counts the whole line when this runs, so its length is taken off again.
    const qsizetype start = m_read - text.size(); // where the line begins in the PDF as written
    if (m_startXref) {
        m_startXref = false;
        bool ok = false;
        const qsizetype place = text.trimmed().toLongLong(&ok);
        if (ok)
            text = QByteArray::number(moved(place)) + text.mid(text.trimmed().size());
    } else if (m_inTable) {
        // Trimmed, an entry in use is 18 characters ending in " n"; section headers and free
        // entries fail that test and pass unchanged.
        const QByteArray entry = text.trimmed();
        if (entry.startsWith(Trailer)) {
            m_inTable = false;
        } else if (entry.size() == 18 && entry.endsWith(" n")) {
            bool ok = false;
            const qsizetype offset = entry.left(10).toLongLong(&ok);
            if (ok)
                text.replace(0, 10, QByteArray::number(moved(offset)).rightJustified(10, '0'));
        }
    } else if (m_inImage && text.startsWith(Interpolate)) {
        // Said once, below.
        m_added.append({start, -text.size()});
        return;
    } else if (m_inImage && text.startsWith(DictionaryEnd)) {
        m_inImage = false;
    } else if (text == ImageType) {
        // An image's pixels are drawn as blocks when the page enlarges them, as the card shows them.
        m_inImage = true;
        pass(text);
        pass(HardEdged);
        // Logged at the end of the line just read, where the new line goes in. m_read itself
        // counts input only and must not grow by it.
        m_added.append({m_read, HardEdged.size()});
        return;
    } else if (text == Xref) {
        m_inTable = true;
    } else if (text == StartXref) {
        m_startXref = true;
    } else if (text.startsWith(FontName)) {
        const QByteArray name = text.mid(FontName.size()).trimmed();
        const qsizetype plus = name.indexOf('+');
        // Only a plus sign after exactly six characters marks a subset's tag. The key is the bare
        // name, as the BaseFont line gives it.
        if (plus == 6)
            m_tags.insert(name.mid(plus + 1), name.left(plus + 1));
    } else if (text.startsWith(BaseFont)) {
        const QByteArray name = text.mid(BaseFont.size()).trimmed();
        if (const auto tag = m_tags.constFind(name); tag != m_tags.cend()) {
            text.insert(BaseFont.size(), *tag);
            // For a line starting at 1000 the tag goes in at 1011, behind the 11 bytes of the key;
            // its 7 bytes then move an object at 2000 to 2007.
            m_added.append({start + BaseFont.size(), tag->size()});
        }
    }
    pass(text);
}

qint64 PrintReadyPdf::writeData(const char* data, qint64 size) {
    for (qint64 i = 0; i < size;) {
        // The rest of a line that needs no change goes out in one piece, without a copy, up to and
        // including its newline; the next byte then starts a new line to test.
        if (m_passing) {
            // To the line's end, as it is.
            const char* end = static_cast<const char*>(memchr(data + i, '\n', size_t(size - i)));
            const qint64 n = end ? end - (data + i) + 1 : size - i;
            pass(QByteArray::fromRawData(data + i, n));
            m_read += n;
            i += n;
            if (end)
                m_passing = false;
            continue;
        }
        const char c = data[i++];
        m_held.append(c);
        ++m_read;
        if (c == '\n') {
            line(std::exchange(m_held, QByteArray()));
        } else if (m_held.size() > LongestLine || !mayBecome(m_held, m_inTable, m_startXref, m_inImage)) {
            // The line can no longer be one to rewrite, or is too long: what was held goes out
            // first, so the order of the bytes is kept.
            pass(std::exchange(m_held, QByteArray()));
            m_passing = true;
        }
    }
    return m_failed ? -1 : size;
}

// Needed after the last write, as a last line without a newline would otherwise stay in m_held.
bool PrintReadyPdf::finish() {
    if (!m_held.isEmpty())
        line(std::exchange(m_held, QByteArray()));
    return !m_failed;
}

} // namespace kvr::pdfpages
