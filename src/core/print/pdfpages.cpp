#include "core/print/pdfpages.h"

#include <QList>

namespace kvr::pdfpages {

namespace {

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
        at.append(end + 1 + (pdf.mid(end + 1, 1) == "\n" ? 1 : 0));
    }
    const qsizetype xref = pdf.lastIndexOf("\nxref\n");
    const qsizetype startxref = pdf.lastIndexOf("startxref\n");
    if (at.isEmpty() || xref < 0 || startxref < xref || at.constLast() > xref)
        return {};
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

} // namespace kvr::pdfpages
