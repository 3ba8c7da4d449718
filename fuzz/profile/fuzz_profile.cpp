// The profile reader and writer on any bytes.
// - Reading: every section and key named in the input is asked for with several buffer sizes; one reading
//   of the file (Document) answers exactly as reading the key from the file (readString) does.
// - Writing: the input's lines, "[name]" choosing the section and "key=value" writing a key, drive a Writer.
//   When every name is plain, its file reads back every value written (blanks round it dropped, one pair
//   of quotes dropped) and holds the same bytes as the same keys written one by one into a new file
//   (writeString).
#include "fuzzsupport.h"

#include "core/platform/ini/profile.h"

#include <QFile>
#include <QHash>
#include <QList>
#include <QRegularExpression>
#include <QStringList>

using namespace kvr;

namespace {

struct Written {
    QString section, key, value;
};

// A name the format can hold: letters, digits and a few marks, as card files use.
bool plainName(const QString& name) {
    if (name.isEmpty())
        return false;
    for (const QChar c : name)
        if (!(c.isLetterOrNumber() && c.unicode() < 0x80) && c != u'_' && c != u'-' && c != u' ')
            return false;
    return name.trimmed() == name;
}

bool isBlank(QChar c) {
    return c == u' ' || c == u'\t' || c == u'\r' || c == u'\n' || c == u'\v' || c == u'\f' ||
           c == QChar(0x1A);
}

// What reading gives back for a value written: CR and LF written as blanks, blanks round it dropped, one
// pair of enclosing quotes dropped.
QString readBack(QString v) {
    v.replace(u'\r', u' ').replace(u'\n', u' ');
    qsizetype b = 0, e = v.size();
    while (b < e && isBlank(v[b]))
        ++b;
    while (e > b && isBlank(v[e - 1]))
        --e;
    v = v.mid(b, e - b);
    if (v.size() >= 2 && (v.front() == u'"' || v.front() == u'\'') && v.back() == v.front())
        v = v.mid(1, v.size() - 2);
    return v;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    kvrfuzz::startApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray bytes = kvrfuzz::bytesOf(data, size);
    const profile::Document document = profile::Document::fromBytes(bytes);
    const QString text = profile::decode(bytes);
    const QStringList lines = text.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));

    // Reading: the names of the input, asked for in the file and in the one reading.
    const QString file = kvrfuzz::scratchFile(bytes, "ini");
    QString section;
    int asked = 0;
    for (const QString& line : lines) {
        const QString t = line.trimmed();
        if (t.startsWith(u'[')) {
            section = t.mid(1, t.lastIndexOf(u']') - 1);
            continue;
        }
        const qsizetype eq = t.indexOf(u'=');
        if (eq < 0 || asked >= 8)
            continue;
        const QString key = t.left(eq);
        for (const int buffer : {0, 1, 2, 255, 2000}) {
            const QString value = document.read(section, key, QStringLiteral("default"), buffer);
            kvrfuzz::require(value.size() <= qMax(0, buffer - 1), "a value is cut to the buffer size - 1");
        }
        if (asked++ < 2)
            kvrfuzz::require(profile::readString(file, section, key, QString(), 2000) ==
                                 document.read(section, key, QString(), 2000),
                             "one reading answers as reading the key from the file",
                             [&] { return section + "/" + key; });
    }

    // Writing: the same lines drive a writer.
    profile::Writer writer;
    QList<Written> written;
    section = QStringLiteral("CARDPROPERTIES");
    for (const QString& line : lines) {
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            section = line.mid(1, line.size() - 2);
            continue;
        }
        const qsizetype eq = line.indexOf(u'=');
        if (eq <= 0)
            continue;
        const Written w{section, line.left(eq), line.mid(eq + 1)};
        writer.write(w.section, w.key, w.value);
        written.append(w);
    }
    const QByteArray composed = writer.bytes();
    const profile::Document back = profile::Document::fromBytes(composed);
    QHash<QString, QString> last; // the last value written to each plain section and key
    bool allPlain = true;
    for (const Written& w : written) {
        if (plainName(w.section) && plainName(w.key))
            last.insert(w.section.toUpper() + u'\n' + w.key.toUpper(), w.value);
        else
            allPlain = false;
    }
    // A name that is not plain may read as something else (a key "[A]B" is a section line, ";K" a comment),
    // as it would with the desktop's own functions; the program writes plain names only.
    for (auto it = last.cbegin(); allPlain && it != last.cend(); ++it) {
        const QStringList names = it.key().split(u'\n');
        const QString read = back.read(names[0], names[1], QString(), 1 << 30);
        kvrfuzz::require(read == readBack(it.value()), "a written value reads back", [&] {
            return names.join(u'/') + QStringLiteral(": wrote \"%1\", read \"%2\"").arg(it.value(), read);
        });
    }
    // Key by key, a value that turned the file into UTF-8 keeps it so when a later write replaces it; a save
    // writes each key once, so that the two are compared for files whose keys are each written once.
    if (allPlain && !written.isEmpty() && written.size() <= 6 && last.size() == written.size()) {
        const QString target = kvrfuzz::scratchFile(QByteArray(), "kvr");
        QFile::remove(target);
        for (const Written& w : written)
            profile::writeString(target, w.section, w.key, w.value);
        QFile f(target);
        kvrfuzz::require(f.open(QIODevice::ReadOnly), "key-by-key writing makes a file");
        const QByteArray byKeys = f.readAll();
        kvrfuzz::require(
            byKeys == composed, "composing a file gives the bytes of writing it key by key", [&] {
                return QString::fromLatin1(byKeys.toHex()) + u'\n' + QString::fromLatin1(composed.toHex());
            });
    }
    return 0;
}
