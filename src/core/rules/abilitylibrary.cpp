#include "core/rules/abilitylibrary.h"

#include "core/platform/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>

namespace kvr {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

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
    while (!s.isEmpty() && isBlank(s.front()))
        s = s.mid(1);
    while (!s.isEmpty() && isBlank(s.back()))
        s.chop(1);
    return s;
}

bool sameName(QStringView a, QStringView b) {
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A hash that is equal for any two names sameName() takes as equal: each UTF-16 unit folded as the
// case-insensitive comparison folds it; surrogates and the replacement character (which the comparison
// may take as one another) all count alike.
size_t foldedHash(QStringView name) {
    size_t h = 14695981039346656037ull;
    for (QChar c : name) {
        char32_t u = c.unicode();
        if (u < 0x80)
            u = (u >= u'A' && u <= u'Z') ? u + 32 : u;
        else if (c.isSurrogate() || u == 0xFFFD)
            u = 0xFFFD;
        else
            u = QChar::toCaseFolded(u);
        h = (h ^ u) * 1099511628211ull;
    }
    return h;
}

// One line of the file, as the profile reading sees it.
struct Line {
    enum Kind { Other, Section, Key } kind = Other;
    QStringView name;
    QStringView value;
};

Line parseLine(QStringView line) {
    Line p;
    const QStringView t = trimmed(line);
    if (t.isEmpty() || t.front() == u';')
        return p;
    if (t.front() == u'[') {
        const qsizetype close = t.lastIndexOf(u']');
        if (close > 0) {
            p.kind = Line::Section;
            p.name = trimmed(t.mid(1, close - 1));
            return p;
        }
    }
    const qsizetype eq = t.indexOf(u'=');
    if (eq < 0)
        return p;
    p.kind = Line::Key;
    p.name = trimmed(t.left(eq));
    p.value = trimmed(t.mid(eq + 1));
    return p;
}

// The line that starts at `start` (up to the next CR or LF).
QStringView lineAt(QStringView text, qsizetype start) {
    const QChar* const first = text.data() + start;
    const QChar* const last = text.data() + text.size();
    const QChar* end = first;
    while (end != last && *end != u'\r' && *end != u'\n')
        ++end;
    return QStringView(first, end);
}

QString cut(QStringView s, int bufferSize) {
    if (bufferSize <= 1)
        return QString();
    if (s.size() < bufferSize)
        return s.toString();
    QStringView r = s.left(bufferSize - 1);
    if (!r.isEmpty() && r.back().isHighSurrogate())
        r.chop(1); // never half a character
    return r.toString();
}

QString unquoted(QStringView v, int bufferSize) {
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return cut(v, bufferSize);
}

// The form of a name that alphabetical order compares: letters without their accents, in one letter case.
QString sortKey(const QString& name) {
    QString key;
    for (QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toCaseFolded();
}

QString native(const QString& path) {
    return QDir::toNativeSeparators(path);
}

} // namespace

QStringList AbilityLibrary::locations() {
    QStringList list;
    const QString programFolder = QCoreApplication::applicationDirPath();
    const QString dataFolder = QStringLiteral("share/kestovar-card-creator");
    if (!programFolder.isEmpty()) {
        list << QDir(programFolder).filePath(FileName);
        list << QDir::cleanPath(programFolder + QStringLiteral("/../") + dataFolder + QLatin1Char('/') +
                                FileName);
    }
#ifdef KVR_INSTALL_DATA_DIR
    list << QDir::cleanPath(QStringLiteral(KVR_INSTALL_DATA_DIR) + QLatin1Char('/') + FileName);
#endif
    list.removeDuplicates();
    return list;
}

QString AbilityLibrary::locate() {
    const QStringList list = locations();
    for (const QString& candidate : list) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    return list.value(0, FileName);
}

AbilityLibrary::AbilityLibrary(const QString& path) : m_path(path), m_searched{path} {
    const QFileInfo info(path);
    if (!info.exists()) {
        m_state = State::Missing;
        return;
    }
    if (!info.isFile()) {
        m_state = State::Unreadable;
        return;
    }
    if (info.size() > MaxFileSize) {
        m_state = State::TooLarge;
        return;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        m_state = State::Unreadable;
        return;
    }
    // Never more than the limit, also when the file grew since its size was taken.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (file.error() != QFileDevice::NoError) {
        m_state = State::Unreadable;
        return;
    }
    if (bytes.size() > MaxFileSize) {
        m_state = State::TooLarge;
        return;
    }
    m_state = State::Read;
    m_text = profile::decode(bytes);
    parse();
}

void AbilityLibrary::parse() {
    const QStringView text(m_text);
    const qsizetype n = text.size();
    qsizetype start = 0;
    while (start < n) {
        const qsizetype end = lineAt(text, start).size() + start;
        const Line line = parseLine(text.mid(start, end - start));
        if (line.kind == Line::Section) {
            if (!m_sections.isEmpty())
                m_sections.last().endKey = m_keys.size();
            m_sections.append(Section{Entry{foldedHash(line.name), start}, m_keys.size(), m_keys.size()});
        } else if (line.kind == Line::Key && !m_sections.isEmpty()) {
            // A key before the first section belongs to none and cannot be read.
            m_keys.append(Entry{foldedHash(line.name), start});
        }
        start = end < n ? end + 1 : n;
    }
    if (!m_sections.isEmpty())
        m_sections.last().endKey = m_keys.size();

    // Sorted by hash, and within one hash in file order, so that the first of equal names is met first.
    const auto byHash = [](const Entry& a, const Entry& b) {
        return a.hash != b.hash ? a.hash < b.hash : a.line < b.line;
    };
    for (const Section& s : std::as_const(m_sections))
        std::sort(m_keys.begin() + s.firstKey, m_keys.begin() + s.endKey, byHash);
    m_bySection.resize(m_sections.size());
    for (qsizetype i = 0; i < m_sections.size(); ++i)
        m_bySection[i] = i;
    std::sort(m_bySection.begin(), m_bySection.end(), [this, byHash](qsizetype a, qsizetype b) {
        return byHash(m_sections[a].header, m_sections[b].header);
    });
}

const AbilityLibrary::Section* AbilityLibrary::findSection(QStringView name) const {
    const QStringView wanted = trimmed(name);
    const size_t hash = foldedHash(wanted);
    auto it = std::lower_bound(m_bySection.begin(), m_bySection.end(), hash,
                               [this](qsizetype i, size_t h) { return m_sections[i].header.hash < h; });
    for (; it != m_bySection.end() && m_sections[*it].header.hash == hash; ++it) {
        const Section& s = m_sections[*it];
        if (sameName(parseLine(lineAt(m_text, s.header.line)).name, wanted))
            return &s; // only the first section of a name is searched
    }
    return nullptr;
}

QString AbilityLibrary::value(QStringView section, QStringView key, int bufferSize) const {
    const Section* s = findSection(section);
    if (!s)
        return QString();
    const QStringView wanted = trimmed(key);
    const size_t hash = foldedHash(wanted);
    const auto first = m_keys.begin() + s->firstKey;
    const auto last = m_keys.begin() + s->endKey;
    auto it = std::lower_bound(first, last, hash, [](const Entry& e, size_t h) { return e.hash < h; });
    for (; it != last && it->hash == hash; ++it) {
        const Line line = parseLine(lineAt(m_text, it->line));
        if (sameName(line.name, wanted))
            return unquoted(line.value, bufferSize);
    }
    return QString();
}

QStringList AbilityLibrary::characters() const {
    QStringList names;
    for (int n = 1;; ++n) {
        const QString name = value(ListSection, QStringLiteral("C") + QString::number(n), NameBuffer);
        if (name.isEmpty())
            break;
        names.append(name);
    }
    // Alphabetical: accents and letter case count only between names that are otherwise equal.
    QList<QPair<QString, QString>> keyed;
    keyed.reserve(names.size());
    for (const QString& name : std::as_const(names))
        keyed.append({sortKey(name), name});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (a.first != b.first)
            return a.first < b.first;
        return QString::compare(a.second, b.second, Qt::CaseInsensitive) < 0;
    });
    for (qsizetype i = 0; i < keyed.size(); ++i)
        names[i] = keyed[i].second;
    return names;
}

QStringList AbilityLibrary::abilityNumbers(const QString& character) const {
    QStringList numbers;
    for (int n = 1;; ++n) {
        const QString number = QString::number(n);
        if (abilityText(character, number).isEmpty())
            break;
        numbers.append(number);
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

QString AbilityLibrary::abilityText(const QString& character, const QString& number) const {
    return value(character, QStringLiteral("SA") + number, TextBuffer);
}

QString AbilityLibrary::noAbilitiesMessage(const QString& character) const {
    const QString none = QStringLiteral("No special abilities were found");
    switch (m_state) {
    case State::Missing: {
        QString text =
            none + QStringLiteral(": there is no library file \"%1\". It was looked for here:").arg(FileName);
        for (const QString& place : m_searched)
            text += LineBreak + native(place);
        return text;
    }
    case State::Unreadable:
        return none + QStringLiteral(": the library file could not be read:") + LineBreak + native(m_path);
    case State::TooLarge:
        return none +
               QStringLiteral(": the library file is larger than %1 MB and was not read:")
                   .arg(MaxFileSize / (1024 * 1024)) +
               LineBreak + native(m_path);
    case State::Read:
        break;
    }
    if (!character.isEmpty())
        return none + QStringLiteral(" for %1 in the library file:").arg(character) + LineBreak +
               native(m_path);
    return none + QStringLiteral(": the library file lists no characters:") + LineBreak + native(m_path);
}

} // namespace kvr
