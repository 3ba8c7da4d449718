/*
 * Loads a library of characters and their abilities once, in the constructor, and answers later
 * questions from the parsed copy in memory. The constructor settles the state, and the document is
 * filled only when the file was read whole and within its limits; in the other states the queries
 * run on an empty document and the message gives the cause. Characters and ability numbers are
 * found by counting up from 1 through one shared lookup until a value comes back empty. The static
 * search can supply the path, and its places can be handed over afterwards for the message about a
 * missing file.
 */
#include "core/rules/abilitylibrary.h"

#include "core/platform/ini/profile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>

#include <algorithm>

namespace kvr {

namespace {

const QString LineBreak = QStringLiteral("\r\n");

// The form of a name that alphabetical order compares: letters without their accents, in one letter case.
QString sortKey(const QString& name) {
    QString key;
    // Compatibility decomposition splits an accented letter into its base letter and a combining
    // mark. With the marks dropped and the case folded, "Élan" gives "elan".
    for (QChar c : name.normalized(QString::NormalizationForm_KD)) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toCaseFolded();
}

// The number of lines of a file: CR LF, LF alone and CR alone each end one.
qsizetype lineCount(const QByteArray& bytes) {
    qsizetype lines = 0;
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        // A CR counts only when no LF follows it, so a CR LF pair is counted once, at its LF. In
        // "a\r\nb\rc" the loop counts 2, and the last line, which has no ending, makes 3.
        if (bytes[i] == '\n' || (bytes[i] == '\r' && (i + 1 == bytes.size() || bytes[i + 1] != '\n')))
            ++lines;
    }
    return bytes.isEmpty() || bytes.endsWith('\n') || bytes.endsWith('\r') ? lines : lines + 1;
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
    // The rules above can yield the same path twice, and a repeated one would be tested again for
    // nothing.
    list.removeDuplicates();
    return list;
}

QString AbilityLibrary::locate() {
    const QStringList list = locations();
    for (const QString& candidate : list) {
        if (QFileInfo(candidate).isFile())
            return candidate;
    }
    // A path comes back even when no candidate is a file, so the result does not prove that the
    // library exists.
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
    // Checked before opening, so an oversized file is not loaded at all; the line limit has to
    // wait until the bytes are there.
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
    // A failed read can also return an empty array, so the error state is what tells it from an
    // empty file.
    if (file.error() != QFileDevice::NoError) {
        m_state = State::Unreadable;
        return;
    }
    if (bytes.size() > MaxFileSize || lineCount(bytes) > MaxLines) {
        m_state = State::TooLarge;
        return;
    }
    m_state = State::Read;
    m_document = profile::Document::fromBytes(bytes);
}

QString AbilityLibrary::value(const QString& section, const QString& key, int bufferSize) const {
    return m_document.read(section, key, QString(), bufferSize);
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
    // The keys decide first. On a tie the full names are compared without regard to case, which
    // puts "Elan" before "Élan"; names that still tie keep their order from the file, which is why
    // the sort must be stable.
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
    // In text order an entry's position is not its number: with 12 abilities, index 1 holds "10".
    // Look a text up by the entry itself, not by its index.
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
        // Both limits come from the constants, here 16 and "250,000"; the fixed locale keeps the
        // comma whatever the user's settings are.
        return none +
               QStringLiteral(": the library file is too large to be read (more than %1 MB or %2 lines):")
                   .arg(MaxFileSize / (1024 * 1024))
                   .arg(QLocale(QLocale::English, QLocale::UnitedStates).toString(qlonglong(MaxLines))) +
               LineBreak + native(m_path);
    case State::Read:
        break;
    }
    // The file was read, so either the chosen character has no abilities or, with no name given,
    // the character list was empty.
    if (!character.isEmpty())
        return none + QStringLiteral(" for %1 in the library file:").arg(character) + LineBreak +
               native(m_path);
    return none + QStringLiteral(": the library file lists no characters:") + LineBreak + native(m_path);
}

} // namespace kvr
