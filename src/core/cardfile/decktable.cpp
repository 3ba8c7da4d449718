#include "core/cardfile/decktable.h"

#include "core/platform/profile.h"

#include <QStringDecoder>

namespace kvr::decktable {

QString decodeText(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF", 3);
    if (bytes.startsWith(bom))
        return QString::fromUtf8(bytes.mid(bom.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return profile::decode(bytes); // Windows-1252
}

Table parseCsv(const QString& text) {
    Table t;
    QStringList row;
    QString cell;
    bool quoted = false;   // inside a quoted cell
    bool anything = false; // the row has a cell or a character
    int line = 1, rowLine = 1, quoteLine = 1;
    auto endRow = [&] {
        if (anything || !cell.isEmpty()) {
            row.append(cell);
            t.rows.append(row);
            t.lines.append(rowLine);
        }
        row.clear();
        cell.clear();
        anything = false;
    };
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text[i];
        if (quoted) {
            if (c == u'"') {
                if (i + 1 < n && text[i + 1] == u'"') {
                    cell += u'"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                if (c == u'\n' || (c == u'\r' && !(i + 1 < n && text[i + 1] == u'\n')))
                    ++line;
                cell += c;
            }
            continue;
        }
        if (c == u'"' && cell.isEmpty()) {
            quoted = true;
            anything = true;
            quoteLine = line;
        } else if (c == u',') {
            row.append(cell);
            cell.clear();
            anything = true;
        } else if (c == u'\r' || c == u'\n') {
            if (c == u'\r' && i + 1 < n && text[i + 1] == u'\n')
                ++i;
            endRow();
            rowLine = ++line;
        } else {
            cell += c;
        }
    }
    if (quoted) {
        t.problem = QStringLiteral("line %1: a quoted cell is not closed").arg(quoteLine);
        row.clear();
        cell.clear();
        anything = false;
    }
    endRow();
    return t;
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
