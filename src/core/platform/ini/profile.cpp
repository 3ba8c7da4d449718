#include "core/platform/ini/profile.h"

#include "core/platform/files/atomicfile.h"
#include "core/platform/files/filename.h"

#include <QFile>
#include <QHash>
#include <QStringView>

namespace kvr::profile {

namespace {

// Windows-1252 characters of the bytes 0x80..0x9F; 0 marks the five bytes the code page leaves undefined,
// which are kept as themselves (filename.h), so that a file holding one is written back as it was.
constexpr char16_t kHighControls[32] = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

const QByteArray kUtf8Bom("\xEF\xBB\xBF", 3);
const QByteArray kLineEnd("\r\n", 2);

bool isBlank(QChar c) {
    switch (c.unicode()) {
    case u' ':
    case u'\t':
    case u'\r':
    case u'\n':
    case u'\v':
    case u'\f':
    case 0x1A:
        return true;
    default:
        return false;
    }
}

QStringView trimmed(QStringView s) {
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && isBlank(s[b]))
        ++b;
    while (e > b && isBlank(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// What one line of a profile file is.
struct Parsed {
    enum Kind { Other, Section, Key } kind = Other;
    QStringView name;  // section or key name, trimmed
    QStringView value; // key value, trimmed
};

Parsed parseLine(QStringView line) {
    Parsed p;
    const QStringView t = trimmed(line);
    if (t.isEmpty() || t.front() == u';')
        return p;
    if (t.front() == u'[') {
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            p.kind = Parsed::Section;
            p.name = trimmed(t.mid(1, close - 1));
            return p;
        }
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return p;
    p.kind = Parsed::Key;
    p.name = trimmed(t.left(eq));
    p.value = trimmed(t.mid(eq + 1));
    return p;
}

// One line of a file: [start, contentEnd) is its text, [contentEnd, next) its line end (CR LF, LF, CR or
// none).
struct LineSpan {
    qsizetype start;
    qsizetype contentEnd;
    qsizetype next;
};

template <typename Text, typename Fn> void forEachLine(const Text& text, qsizetype from, Fn&& fn) {
    const qsizetype n = text.size();
    qsizetype i = from;
    while (i < n) {
        qsizetype e = i;
        while (e < n && text[e] != u'\r' && text[e] != u'\n')
            ++e;
        qsizetype next = e;
        if (next < n && text[next] == u'\r')
            ++next;
        if (next < n && text[next] == u'\n' && (next == e || text[e] == u'\r'))
            ++next;
        if (!fn(LineSpan{i, e, next}))
            return;
        i = next;
    }
}

QString cut(const QString& s, int bufferSize) {
    if (bufferSize <= 1)
        return QString();
    if (s.size() < bufferSize)
        return s;
    QString r = s.left(bufferSize - 1);
    if (!r.isEmpty() && r.back().isHighSurrogate())
        r.chop(1); // never hand back half a character
    return r;
}

// A value must stay on its own line: a line break inside it would end the key early and turn the rest
// of the text into lines of their own (possibly keys of their own). Each CR and LF becomes a blank.
QString oneLine(const QString& value) {
    QString v = value;
    v.replace(QLatin1Char('\r'), QLatin1Char(' '));
    v.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return v;
}

QString keyLine(const QString& key, const QString& value) {
    return key + QLatin1Char('=') + value;
}

QString fromWindows1252(const char* bytes, qsizetype size) {
    QString out(size, Qt::Uninitialized);
    QChar* d = out.data();
    for (qsizetype i = 0; i < size; ++i) {
        const auto b = static_cast<unsigned char>(bytes[i]);
        char16_t c = b;
        if (b >= 0x80 && b <= 0x9F)
            c = kHighControls[b - 0x80] ? kHighControls[b - 0x80] : filename::keepingCharacter(b).unicode();
        d[i] = QChar(c);
    }
    return out;
}

// One reading of a file's lines, shared by the reader and the writer. The file's encoding is decided once,
// by its first bytes (a UTF-8 byte-order mark); a mark further on is text like any other. Line ends are the
// same bytes in both encodings, so the lines are found in the bytes and each is decoded on its own.
struct FileLine {
    LineSpan span; // in bytes
    Parsed::Kind kind = Parsed::Other;
    QString name;
    QString value;
};

struct FileLines {
    bool utf8 = false;
    qsizetype bodyStart = 0;
    QList<FileLine> lines;
};

FileLines readLines(const QByteArray& bytes) {
    FileLines f;
    f.utf8 = bytes.startsWith(kUtf8Bom);
    f.bodyStart = f.utf8 ? kUtf8Bom.size() : 0;
    forEachLine(bytes, f.bodyStart, [&](const LineSpan& span) {
        const qsizetype size = span.contentEnd - span.start;
        const QString text = f.utf8 ? filename::fromBytes(QByteArrayView(bytes).sliced(span.start, size))
                                    : fromWindows1252(bytes.constData() + span.start, size);
        const Parsed p = parseLine(text);
        f.lines.append(FileLine{span, p.kind, p.name.toString(), p.value.toString()});
        return true;
    });
    return f;
}

QString unquoted(const QString& value) {
    if (value.size() >= 2 && (value.front() == u'"' || value.front() == u'\'') &&
        value.back() == value.front())
        return value.mid(1, value.size() - 2);
    return value;
}

QString nameKey(QStringView name) {
    return name.toString().toCaseFolded();
}

} // namespace

QString decode(const QByteArray& bytes) {
    if (bytes.startsWith(kUtf8Bom))
        return filename::fromBytes(QByteArrayView(bytes).sliced(3));
    return fromWindows1252(bytes.constData(), bytes.size());
}

namespace {

// The byte of 0x80..0x9F that holds `c` in Windows-1252 (an undefined byte kept as itself too), 0 for none.
char highByte(char16_t c) {
    for (int k = 0; k < 32; ++k) {
        const char16_t held =
            kHighControls[k] ? kHighControls[k] : filename::keepingCharacter(0x80 + k).unicode();
        if (held == c)
            return char(0x80 + k);
    }
    return 0;
}

} // namespace

bool fitsWindows1252(const QString& text) {
    for (const QChar ch : text) {
        const char16_t c = ch.unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
            continue;
        if (!highByte(c))
            return false;
    }
    return true;
}

QByteArray encodeFile(const QString& text) {
    return fitsWindows1252(text) ? encode(text) : kUtf8Bom + filename::toBytes(text);
}

QByteArray encode(const QString& text) {
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) {
            out.append(char(c));
            continue;
        }
        char byte = highByte(c);
        if (!byte)
            byte = '?';
        if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            ++i; // one character, one '?'
        out.append(byte);
    }
    return out;
}

QList<QPair<QString, QString>> keysOf(const QByteArray& bytes) {
    QList<QPair<QString, QString>> keys;
    QString section;
    bool beforeAnySection = true;
    for (const FileLine& line : readLines(bytes).lines) {
        if (line.kind == Parsed::Section) {
            section = line.name;
            beforeAnySection = false;
        } else if (line.kind == Parsed::Key && !beforeAnySection) {
            keys.append({section, line.name});
        }
    }
    return keys;
}

Document Document::fromBytes(const QByteArray& bytes) {
    Document doc;
    const FileLines file = readLines(bytes);
    int current = -1;            // index of the section being read, -1 outside any
    bool currentIsFirst = false; // only the first section of a name is ever searched
    for (const FileLine& line : file.lines) {
        if (line.kind == Parsed::Section) {
            const QString key = nameKey(line.name);
            if (doc.m_sections.isEmpty())
                doc.m_firstSection = key;
            currentIsFirst = !doc.m_sectionIndex.contains(key);
            if (currentIsFirst) {
                current = int(doc.m_sections.size());
                doc.m_sectionIndex.insert(key, current);
                doc.m_sections.append(QHash<QString, QString>());
            }
        } else if (line.kind == Parsed::Key && current >= 0 && currentIsFirst) {
            auto& keys = doc.m_sections[current];
            const QString key = nameKey(line.name);
            if (!keys.contains(key))
                keys.insert(key, unquoted(line.value));
        }
    }
    return doc;
}

Document Document::load(const QString& path) {
    QFile file;
    if (!filename::openForReading(file, path))
        return {};
    ++s_loads;
    return fromBytes(file.readAll());
}

std::atomic<int> Document::s_loads = 0;

bool Document::firstSectionIs(const QString& section) const {
    return !m_sections.isEmpty() && m_firstSection == nameKey(trimmed(section));
}

QString Document::read(const QString& section, const QString& key, const QString& defaultValue,
                       int bufferSize) const {
    const int index = m_sectionIndex.value(nameKey(trimmed(section)), -1);
    if (index >= 0) {
        const auto& keys = m_sections[index];
        const auto it = keys.constFind(nameKey(trimmed(key)));
        if (it != keys.constEnd())
            return cut(*it, bufferSize);
    }
    return cut(defaultValue, bufferSize);
}

QString readString(const QString& path, const QString& section, const QString& key,
                   const QString& defaultValue, int bufferSize) {
    return Document::load(path).read(section, key, defaultValue, bufferSize);
}

bool writeString(const QString& path, const QString& section, const QString& key, const QString& value) {
    QByteArray bytes;
    if (const filename::Status status = filename::status(path); status.exists) {
        QFile file;
        if (!status.isFile || !filename::openForReading(file, path))
            return false;
        bytes = file.readAll();
    }
    return atomicfile::replace(path, withString(bytes, section, key, value));
}

QByteArray withString(QByteArray bytes, const QString& section, const QString& key, const QString& value) {
    const QString sectionName = trimmed(section).toString();
    const QString keyName = trimmed(key).toString();
    const QString line = keyLine(keyName, oneLine(value));

    FileLines file = readLines(bytes);
    // Lines other than the one written keep their bytes; new text takes the file's own encoding. Text that
    // Windows-1252 cannot hold turns the whole file into UTF-8 with a byte-order mark, so nothing is lost.
    if (!file.utf8 && !(fitsWindows1252(line) && fitsWindows1252(sectionName))) {
        bytes = kUtf8Bom + filename::toBytes(decode(bytes));
        file = readLines(bytes);
    }
    const bool utf8 = file.utf8;
    auto enc = [utf8](const QString& s) { return utf8 ? filename::toBytes(s) : encode(s); };

    bool inSection = false;
    bool sectionFound = false;
    LineSpan lastKeyOrHeader{0, 0, 0};
    bool keyFound = false;
    LineSpan keySpan{0, 0, 0};
    for (const FileLine& l : file.lines) {
        if (l.kind == Parsed::Section) {
            if (inSection)
                break;
            if (sameName(l.name, sectionName)) {
                inSection = sectionFound = true;
                lastKeyOrHeader = l.span;
            }
        } else if (l.kind == Parsed::Key && inSection) {
            lastKeyOrHeader = l.span;
            if (sameName(l.name, keyName)) {
                keyFound = true;
                keySpan = l.span;
                break;
            }
        }
    }

    if (keyFound) {
        bytes.replace(keySpan.start, keySpan.contentEnd - keySpan.start, enc(line));
    } else if (sectionFound) {
        QByteArray insert;
        if (lastKeyOrHeader.next == lastKeyOrHeader.contentEnd)
            insert += kLineEnd; // that line was the last one and had no line end
        insert += enc(line) + kLineEnd;
        bytes.insert(lastKeyOrHeader.next, insert);
    } else {
        if (bytes.size() > file.bodyStart && !bytes.endsWith('\n') && !bytes.endsWith('\r'))
            bytes += kLineEnd;
        bytes += enc(QLatin1Char('[') + sectionName + QLatin1Char(']')) + kLineEnd + enc(line) + kLineEnd;
    }
    return bytes;
}

void Writer::write(const QString& section, const QString& key, const QString& value) {
    const QString sectionName = trimmed(section).toString();
    const QString keyName = trimmed(key).toString();
    const QString v = oneLine(value);
    Section* target = nullptr;
    for (Section& s : m_sections) {
        if (sameName(s.name, sectionName)) {
            target = &s;
            break;
        }
    }
    if (!target) {
        m_sections.append(Section{sectionName, {}});
        target = &m_sections.last();
    }
    for (auto& pair : target->keys) {
        if (sameName(pair.first, keyName)) {
            pair = {keyName, v}; // replaced in place, spelt as this write spells it
            return;
        }
    }
    target->keys.append({keyName, v});
}

QByteArray Writer::bytes() const {
    QString text;
    for (const Section& s : m_sections) {
        text += QLatin1Char('[') + s.name + QLatin1String("]\r\n");
        for (const auto& pair : s.keys)
            text += keyLine(pair.first, pair.second) + QLatin1String("\r\n");
    }
    return encodeFile(text);
}

bool Writer::commit(const QString& path, QString* error) const {
    return atomicfile::replace(path, bytes(), error);
}

} // namespace kvr::profile
