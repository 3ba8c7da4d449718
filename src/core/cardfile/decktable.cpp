#include "core/cardfile/decktable.h"

#include "core/cardfile/workbook.h"
#include "core/platform/files/filename.h"
#include "core/platform/ini/profile.h"

#include <QFile>

#include <QHash>
#include <QStringDecoder>

#include <algorithm>
#include <array>

namespace kvr::decktable {

namespace {

// Reads a CSV text given a part at a time: the cells, rows and lines it has read so far, whatever the parts.
class CsvReader {
public:
    explicit CsvReader(QChar separator) { m_table.separator = separator; }

    void read(QStringView text) {
        for (const QChar c : text)
            take(c);
    }
    Table finish() {
        if (m_quote == Quote::Open) {
            m_table.problem = QStringLiteral("line %1, column %2: a quoted cell is not closed")
                                  .arg(m_quoteLine)
                                  .arg(m_quoteColumn);
            // The row it is in is not read: neither are its long cells.
            while (!m_table.overlong.isEmpty() && m_table.overlong.constLast().first == m_table.rows.size())
                m_table.overlong.removeLast();
            m_row.clear();
            m_cell.clear();
            m_anything = false;
        }
        endRow();
        return std::move(m_table);
    }

private:
    enum class Quote {
        None,   // not in a quoted cell
        Open,   // in a quoted cell
        Closing // a quote in a quoted cell: closing it unless another quote follows
    };

    void take(QChar c) {
        const bool afterCr = std::exchange(m_afterCr, c == u'\r');
        if (c == u'\r' || (c == u'\n' && !afterCr))
            ++m_line; // CR LF is one line end
        if (m_quote == Quote::Closing) {
            m_quote = Quote::None;
            if (c == u'"') {
                m_quote = Quote::Open;
                add(c);
                return;
            }
        }
        if (m_quote == Quote::Open) {
            if (c == u'"')
                m_quote = Quote::Closing;
            else
                add(c, c == u'\n' && afterCr);
            return;
        }
        if (c == u'"' && m_length == 0) {
            m_quote = Quote::Open;
            m_anything = true;
            m_quoteLine = m_line;
            m_quoteColumn = m_row.size() + 1;
        } else if (c == m_table.separator) {
            endCell();
            m_anything = true;
        } else if (c == u'\r' || c == u'\n') {
            if (!(c == u'\n' && afterCr)) {
                endRow();
                m_rowLine = m_line;
            }
        } else {
            add(c);
        }
    }
    // A character of the cell; the LF of a CR LF adds nothing to the length of its value.
    void add(QChar c, bool secondOfLineEnd = false) {
        if (!secondOfLineEnd)
            ++m_length;
        if (m_length <= MaxCellLength)
            m_cell += c;
    }
    void endCell() {
        if (m_length > MaxCellLength)
            m_table.overlong.append({int(m_table.rows.size()), int(m_row.size())});
        m_row.append(m_cell);
        m_cell.clear();
        m_length = 0;
    }
    void endRow() {
        if (m_anything || !m_cell.isEmpty()) {
            endCell();
            m_table.rows.append(m_row);
            m_table.lines.append(m_rowLine);
        }
        m_row.clear();
        m_cell.clear();
        m_length = 0;
        m_anything = false;
    }

    Table m_table;
    QStringList m_row;
    QString m_cell;
    qsizetype m_length = 0;  // of the cell's value, however much of it is held
    bool m_anything = false; // the row has a cell or a character
    Quote m_quote = Quote::None;
    bool m_afterCr = false;
    int m_line = 1, m_rowLine = 1, m_quoteLine = 1, m_quoteColumn = 1;
};

// The tab, semicolon or comma between the cells of the first row of a text read a part at a time (outside
// quoted cells, a quote opening a cell only at its start, as the reader takes them).
class SeparatorFinder {
public:
    static constexpr std::array<char16_t, 3> Candidates = {u'\t', u';', u','};

    // False once the first row has ended.
    bool read(QStringView text) {
        for (const QChar c : text) {
            if (m_closing) {
                m_closing = false;
                if (c == u'"')
                    continue; // a quote written twice
                m_quoted = false;
            }
            if (m_quoted) {
                m_closing = c == u'"';
                continue;
            }
            const auto found = std::find(Candidates.begin(), Candidates.end(), c.unicode());
            if (c == u'"' && m_atCellStart) {
                m_quoted = true;
                m_anything = true;
            } else if (found != Candidates.end()) {
                m_seen[found - Candidates.begin()] = true;
                m_anything = true;
                m_atCellStart = true;
                continue;
            } else if (c == u'\r' || c == u'\n') {
                if (m_anything)
                    return false;
                m_atCellStart = true;
                continue;
            } else {
                m_anything = true;
            }
            m_atCellStart = false;
        }
        return true;
    }
    // The kinds found, in the order of Candidates.
    QList<QChar> found() const {
        QList<QChar> kinds;
        for (size_t k = 0; k < Candidates.size(); ++k)
            if (m_seen[k])
                kinds.append(QChar(Candidates[k]));
        return kinds;
    }

private:
    std::array<bool, 3> m_seen{};
    bool m_quoted = false, m_closing = false, m_anything = false, m_atCellStart = true;
};

QString separatorsName(QChar c) {
    switch (c.unicode()) {
    case u'\t':
        return QStringLiteral("tabs");
    case u';':
        return QStringLiteral("semicolons");
    default:
        return QStringLiteral("commas");
    }
}

const QByteArray Utf8Mark("\xEF\xBB\xBF", 3);
constexpr qsizetype TextPart = 1 << 20; // the bytes decoded at a time

enum class Encoding { Utf8, Windows1252 };

// The text of bytes in that encoding, handed to `take` a part at a time until it returns false. A part of
// UTF-8 ends before a character's first byte. Returns false when UTF-8 is not valid (given `strict`).
template <typename Take> bool decodeParts(QByteArrayView bytes, Encoding encoding, bool strict, Take take) {
    for (qsizetype at = 0; at < bytes.size();) {
        qsizetype end = std::min(bytes.size(), at + TextPart);
        if (encoding == Encoding::Utf8) {
            // Back to the first byte of a character (at most three bytes follow it).
            for (int back = 0; back < 3 && end < bytes.size() && end > at + 1 &&
                               (static_cast<unsigned char>(bytes[end]) & 0xC0) == 0x80;
                 ++back)
                --end;
            QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
            const QString text = utf8.decode(bytes.sliced(at, end - at));
            if (strict && utf8.hasError())
                return false;
            if (!take(QStringView(text)))
                return true;
        } else {
            // profile::decode reads a part starting with a UTF-8 mark as UTF-8: its first byte on its own.
            const qsizetype first = bytes.sliced(at).startsWith(Utf8Mark) ? 1 : end - at;
            const QString text = profile::decode(bytes.sliced(at, first).toByteArray());
            if (!take(QStringView(text)))
                return true;
            end = at + first;
        }
        at = end;
    }
    return true;
}

// Why bytes are no text table: UTF-16 (marked, or NUL bytes on one side of each pair, as in its Latin
// letters) or other bytes with NULs; empty when they can be text.
QString notText(QByteArrayView bytes) {
    static const QString utf16 = QStringLiteral("the file is UTF-16 text; save it as UTF-8.");
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF"))
        return utf16;
    std::array<qsizetype, 2> nuls{};
    for (qsizetype i = 0; i < bytes.size(); ++i)
        if (bytes[i] == '\0')
            ++nuls[i % 2];
    if (nuls[0] + nuls[1] == 0)
        return {};
    if (bytes.size() % 2 == 0 && (nuls[0] == 0 || nuls[1] == 0) && 4 * (nuls[0] + nuls[1]) >= bytes.size())
        return utf16;
    return QStringLiteral("the file is not a text table (it holds NUL bytes).");
}

// Why the columns and rows of a table cannot be made: no row naming the columns, a long name, a name given
// twice, no row after it; empty when they can.
QString refusal(const Table& t) {
    if (t.rows.isEmpty())
        return t.problem.isEmpty() ? QStringLiteral("The table has no row naming its columns.") : t.problem;
    const QStringList& header = t.rows.first();
    if (!t.overlong.isEmpty() && t.overlong.constFirst().first == 0)
        return QStringLiteral("column %1 of the row naming the columns is longer than %2 characters.")
            .arg(t.overlong.constFirst().second + 1)
            .arg(MaxCellLength);
    QHash<QString, int> named; // the column of each name, folded as keys are matched
    for (int c = 0; c < header.size(); ++c) {
        const QString name = header[c].trimmed();
        if (name.isEmpty())
            continue;
        const int first = named.value(name.toCaseFolded(), -1);
        if (first >= 0)
            return QStringLiteral("'%1' is named twice (columns %2 and %3).")
                .arg(header[first].trimmed())
                .arg(first + 1)
                .arg(c + 1);
        named.insert(name.toCaseFolded(), c);
    }
    if (t.rows.size() == 1)
        return t.problem.isEmpty() ? QStringLiteral("no rows below the row naming the columns.") : t.problem;
    return {};
}

} // namespace

QString Table::cellProblem(int row, int column) const {
    if (std::binary_search(overlong.begin(), overlong.end(), std::pair{row, column}))
        return QStringLiteral("the cell is longer than a card file value can be (%1 characters).")
            .arg(MaxCellLength);
    return {};
}

Table parseCsv(QStringView text, QChar separator) {
    CsvReader reader(separator);
    reader.read(text);
    return reader.finish();
}

Table readTable(const QByteArray& bytes, QChar separator) {
    Table t;
    if (const QString why = notText(bytes); !why.isEmpty()) {
        t.refused = why;
        return t;
    }
    QByteArrayView text(bytes);
    Encoding encoding = Encoding::Utf8;
    if (text.startsWith(Utf8Mark))
        text = text.sliced(Utf8Mark.size());
    else if (!decodeParts(text, Encoding::Utf8, true, [](QStringView) { return true; }))
        encoding = Encoding::Windows1252;
    if (separator.isNull()) {
        SeparatorFinder finder;
        decodeParts(text, encoding, false, [&](QStringView part) { return finder.read(part); });
        const QList<QChar> kinds = finder.found();
        if (kinds.size() > 1) {
            QStringList names;
            for (const QChar c : kinds)
                names.append(separatorsName(c));
            t.refused = QStringLiteral("the row naming the columns holds %1 between them; name the one that "
                                       "separates the cells with --separator.")
                            .arg(names.join(QLatin1String(" and ")));
            return t;
        }
        separator = kinds.value(0, u',');
    }
    CsvReader reader(separator);
    decodeParts(text, encoding, false, [&](QStringView part) {
        reader.read(part);
        return true;
    });
    t = reader.finish();
    t.refused = refusal(t);
    return t;
}

Table readTableFile(const QString& path, QChar separator, const QString& sheet) {
    Table t;
    const filename::Status status = filename::status(path);
    QFile file;
    if (!status.isFile || !filename::openForReading(file, path)) {
        t.refused = QStringLiteral("The table could not be read.");
        return t;
    }
    if (status.size > MaxFileSize) {
        t.refused = QStringLiteral("The table is larger than %1 MB.").arg(MaxFileSize >> 20);
        return t;
    }
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize) {
        t.refused = QStringLiteral("The table is larger than %1 MB.").arg(MaxFileSize >> 20);
        return t;
    }
    if (workbook::isZip(bytes)) {
        t = workbook::readWorkbook(bytes, sheet);
        if (t.refused.isEmpty())
            t.refused = refusal(t);
        return t;
    }
    if (bytes.startsWith("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")) {
        t.refused = QStringLiteral(
            "the file is an Excel 97-2003 workbook (.xls) or an encrypted one; save it as .xlsx or .ods.");
        return t;
    }
    if (!sheet.isEmpty()) {
        t.refused =
            QStringLiteral("the file is a text table, which has no sheets; --table is for .xlsx and .ods "
                           "workbooks.");
        return t;
    }
    return readTable(bytes, separator);
}

std::optional<QChar> separatorNamed(const QString& name) {
    const QString word = name.toLower();
    if (word == QLatin1String("tab"))
        return u'\t';
    if (word == QLatin1String("comma"))
        return u',';
    if (word == QLatin1String("semicolon"))
        return u';';
    if (name.size() != 1 || name[0] == u'"' || name[0] == u'\r' || name[0] == u'\n' || name[0].isSurrogate())
        return std::nullopt;
    return name[0];
}

TemplateKey templateKey(const QByteArray& templateBytes, const QString& column) {
    const QString name = column.trimmed();
    if (name.isEmpty() || name.compare(QLatin1String("CARDTYPE"), Qt::CaseInsensitive) == 0)
        return {};
    for (const auto& [section, key] : profile::keysOf(templateBytes))
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return {section, key};
    return {};
}

QString cellValue(const QString& cell) {
    QString v = cell;
    v.replace(QLatin1String("\r\n"), QLatin1String("|"));
    v.replace(QLatin1Char('\r'), QLatin1Char('|'));
    v.replace(QLatin1Char('\n'), QLatin1Char('|'));
    return v;
}

QByteArray composeCard(const QByteArray& templateBytes, const QList<QPair<TemplateKey, QString>>& values) {
    QByteArray bytes = templateBytes;
    for (const auto& [key, value] : values)
        bytes = profile::withString(bytes, key.section, key.key, value);
    return bytes;
}

int readCount(const QString& cell) {
    const QString t = cell.trimmed();
    if (t.isEmpty())
        return 1;
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return -1;
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok && n <= MaxCount ? n : -1;
}

bool isPlainFileName(const QString& name) {
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    for (const QChar c : name)
        if (c == u'/' || c == u'\\' || c.unicode() < 0x20 || c.unicode() == 0x7f)
            return false;
    return true;
}

} // namespace kvr::decktable
