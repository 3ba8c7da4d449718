/*
 * Turns a deck file's text into a Deck and a Deck back into that text, refusing what falls outside
 * the accepted ranges in both directions. Reading checks the file's size, gathers the section
 * names, reads the options and then the cards in number order, and stops at the first bad value.
 * Writing goes through one composing step, shared by the function that returns the bytes and the
 * one that replaces the file, so both give the same text. Card paths are shortened against the
 * deck's folder on writing and resolved against it on reading. Nothing is kept between calls.
 */
#include "core/cardfile/deckfile.h"

#include "core/cardfile/decktable.h"
#include "core/cardfile/picturepaths.h"
#include "core/platform/files/fileidentity.h"
#include "core/platform/files/filename.h"
#include "core/platform/ini/profile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <cmath>
#include <cstring>

namespace kvr::deckfile {

namespace {

const QString DeckSection = QStringLiteral("DECK");
// Filled with the card's number from 1. The reader and the writer both build section names from
// it, so a change here changes the file format.
const QString CardSection = QStringLiteral("CARD%1");
// A path is read whole, however long the folders above the card are.
constexpr int PathBuffer = 32768;
constexpr int ValueBuffer = 256;

QString yesNo(bool value) {
    return value ? QStringLiteral("True") : QStringLiteral("False");
}

// Takes "TRUE" or "false" in any letter case but no other spelling: "1" or "yes" gives nullopt,
// which readDeck() turns into a refusal.
std::optional<bool> readYesNo(const QString& value) {
    if (value.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (value.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

QString paperName(printlayout::Paper paper) {
    // Whatever is not Letter is written as A4, so a further Paper value needs its own name here or
    // it would read back as A4.
    return paper == printlayout::Paper::Letter ? QStringLiteral("LETTER") : QStringLiteral("A4");
}

// The bleed as written: the shortest form that reads back as the same millimetres ("2.5", "3").
QString bleedText(double millimetres) {
    return QString::number(millimetres, 'g', QLocale::FloatingPointShortest);
}

std::optional<double> readBleed(const QString& value) {
    bool ok = false;
    const double mm = value.toDouble(&ok);
    if (!ok || !(mm >= 0 && mm <= printlayout::MaxBleedMillimetres))
        return std::nullopt;
    return mm;
}

std::optional<int> readDpi(const QString& value) {
    bool ok = false;
    // toInt() fails on a fraction or an overflowing number, so "300.5" is refused rather than cut
    // to 300.
    const int dpi = value.toInt(&ok);
    if (!ok || dpi < printlayout::MinDpi || dpi > printlayout::MaxDpi)
        return std::nullopt;
    return dpi;
}

// The names of the sections of a profile text, case-folded, as the profile reader finds them: what stands
// between the first "[" and the last "]" of a line that starts with "[".
QSet<QString> sectionsOf(const QString& text) {
    QSet<QString> names;
    qsizetype start = 0;
    while (start <= text.size()) {
        // CR and LF each end a line here, so a CR LF pair yields an extra empty line between them,
        // which names no section.
        qsizetype end = start;
        while (end < text.size() && text[end] != QLatin1Char('\r') && text[end] != QLatin1Char('\n'))
            ++end;
        const QString line = text.mid(start, end - start).trimmed();
        if (line.startsWith(QLatin1Char('['))) {
            // A line with no "]" names no section. With several, the last one counts: "[a]b]"
            // gives "a]b".
            if (const qsizetype close = line.lastIndexOf(QLatin1Char(']')); close > 0)
                names.insert(line.mid(1, close - 1).trimmed().toCaseFolded());
        }
        start = end + 1;
    }
    return names;
}

// Whether a card file can stand at `path` (an ordinary file).
bool isFile(const QString& path) {
    return filename::status(path).isFile;
}

// The card file a deck in `folder` means by `stored`: relative to the deck's folder, or absolute; one no
// longer there is looked for as a card's picture is (beside the deck, in its subfolders).
QString resolved(QString stored, const QString& folder) {
    // Drive paths ("C:\x") and network paths ("\\host\x") are recognised by their form on every
    // platform, since QDir on other systems would take them for relative and put the deck's folder
    // in front.
    const bool windowsAbsolute =
        (stored.size() >= 3 && stored[0].isLetter() && stored[1] == QLatin1Char(':')) ||
        stored.startsWith(QLatin1String("\\\\"));
    if (!windowsAbsolute) {
        // A deck written with backslashes must also resolve where only "/" separates folders:
        // "..\cards\a.ini" in /decks/run becomes /decks/cards/a.ini.
        stored.replace(QLatin1Char('\\'), QLatin1Char('/'));
        if (QDir::isRelativePath(stored))
            stored = QDir::cleanPath(QDir(folder).filePath(stored));
    }
    if (isFile(stored))
        return stored;
    const QString found = picturepaths::locate(stored, folder);
    // When the search finds no file either, the path the deck meant is kept, so that the caller
    // can name it and mark the card missing.
    return isFile(found) ? found : stored;
}

// A value as written so that it reads back as it is: in quotes when blanks stand at its ends (which the
// reader drops) or when it begins and ends with one quote (which the reader takes off).
QString quotedWhereNeeded(const QString& value) {
    const bool blankEnd = !value.isEmpty() && (value.front().isSpace() || value.back().isSpace());
    // The size test keeps a lone quote character from counting as a quoted pair. A value "a" with
    // its own quotes is written with a second pair around it, of which the reader takes off just
    // one.
    const bool quoted = value.size() >= 2 && value.front() == value.back() &&
                        (value.front() == QLatin1Char('"') || value.front() == QLatin1Char('\''));
    return blankEnd || quoted ? QLatin1Char('"') + value + QLatin1Char('"') : value;
}

} // namespace

QString storedPath(const QString& file, const QString& deckFolder) {
    // File and folder are both made canonical before they are compared; otherwise a link in one of
    // the two paths could make a card inside the folder look as if it lay outside. Where no
    // canonical path is given, the cleaned absolute path stands in.
    const QString canonicalFile = fileidentity::canonical(file);
    const QString absoluteFile =
        canonicalFile.isEmpty() ? QDir::cleanPath(QFileInfo(file).absoluteFilePath()) : canonicalFile;
    const QString canonicalFolder = fileidentity::canonical(deckFolder);
    const QString folder = canonicalFolder.isEmpty()
                               ? QDir::cleanPath(QFileInfo(deckFolder).absoluteFilePath())
                               : canonicalFolder;
    const QString relative = QDir(folder).relativeFilePath(absoluteFile);
    // Only ".." itself or a leading "../" leaves the folder, so a file named "..a.ini" stays
    // relative. Between Windows drives relativeFilePath() returns an absolute path, which the last
    // test catches.
    if (relative.isEmpty() || relative == QLatin1String("..") || relative.startsWith(QLatin1String("../")) ||
        !QDir::isRelativePath(relative))
        return absoluteFile;
    return relative;
}

std::optional<Deck> readDeck(const QString& path, QString* why) {
    // Returns nullopt itself, so each check can report and leave in a single return statement;
    // `why` may be null.
    auto refuse = [&](const QString& reason) -> std::optional<Deck> {
        if (why)
            *why = QStringLiteral("%1: %2").arg(path, reason);
        return std::nullopt;
    };
    const filename::Status status = filename::status(path);
    if (!status.exists)
        return refuse(QStringLiteral("there is no such file."));
    if (!status.isFile)
        return refuse(QStringLiteral("it is not a deck file."));
    if (status.size > MaxFileSize)
        return refuse(QStringLiteral("the file is %1 bytes long; a deck file is never larger than %2 bytes.")
                          .arg(status.size)
                          .arg(MaxFileSize));
    QFile file;
    if (int error = 0; !filename::openForReading(file, path, &error))
        return refuse(
            QStringLiteral("the file cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(error))));
    // Asks for one byte more than the limit, so a file that has grown since its size was taken is
    // noticed instead of being silently cut short.
    const QByteArray bytes = file.read(MaxFileSize + 1);
    if (bytes.size() > MaxFileSize)
        return refuse(
            QStringLiteral("the file is longer than a deck file can be (%1 bytes).").arg(MaxFileSize));
    const profile::Document document = profile::Document::fromBytes(bytes);
    // The section names are gathered separately because a value read from the document comes back
    // empty both for a missing key and for a missing section. The names are case-folded, so every
    // lookup must fold its name too.
    const QSet<QString> sections = sectionsOf(profile::decode(bytes));
    if (!sections.contains(DeckSection.toCaseFolded()))
        return refuse(QStringLiteral("it is not a deck file (it has no [DECK] section)."));

    // The default is an empty string: a key that is absent or has no value reads as empty, and the
    // checks below then leave the Deck's own default in place.
    auto value = [&](const QString& section, const QString& key, int buffer = ValueBuffer) {
        return document.read(section, key, QString(), buffer);
    };
    auto bad = [&](const QString& section, const QString& key, const QString& text, const QString& takes) {
        return refuse(QStringLiteral("[%1] %2 is \"%3\"; it takes %4.").arg(section, key, text, takes));
    };

    Deck deck;
    if (const QString text = value(DeckSection, QStringLiteral("PAPER")); !text.isEmpty()) {
        const auto paper = printlayout::paperFromName(text);
        if (!paper)
            return bad(DeckSection, QStringLiteral("PAPER"), text, QStringLiteral("A4 or LETTER"));
        deck.paper = *paper;
    }
    // Each key is paired with the field it sets, so both switches share one check and one message.
    for (const auto& [key, target] : {std::pair{QStringLiteral("DUPLEX"), &deck.duplex},
                                      std::pair{QStringLiteral("CUTMARKS"), &deck.cutMarks}}) {
        if (const QString text = value(DeckSection, key); !text.isEmpty()) {
            const auto yes = readYesNo(text);
            if (!yes)
                return bad(DeckSection, key, text, QStringLiteral("True or False"));
            *target = *yes;
        }
    }
    if (const QString text = value(DeckSection, QStringLiteral("BLEED")); !text.isEmpty()) {
        const auto bleed = readBleed(text);
        if (!bleed)
            return bad(DeckSection, QStringLiteral("BLEED"), text,
                       QStringLiteral("millimetres from 0 to %1").arg(printlayout::MaxBleedMillimetres));
        deck.bleed = *bleed;
    }
    if (const QString text = value(DeckSection, QStringLiteral("DPI")); !text.isEmpty()) {
        const auto dpi = readDpi(text);
        if (!dpi)
            return bad(DeckSection, QStringLiteral("DPI"), text,
                       QStringLiteral("a whole number from %1 to %2")
                           .arg(printlayout::MinDpi)
                           .arg(printlayout::MaxDpi));
        deck.dpi = *dpi;
    }

    const QString folder = QFileInfo(path).absolutePath();
    int number = 1;
    // Cards are looked up by number, so their order in the file does not matter. The loop ends at
    // the first number with no section, and `number` then holds that gap for the check below.
    for (; sections.contains(CardSection.arg(number).toCaseFolded()); ++number) {
        const QString section = CardSection.arg(number);
        DeckCard card;
        // FILE is the one key without a default: a card section lacking it refuses the whole deck,
        // whereas a path where no file stands only marks the card.
        const QString stored = value(section, QStringLiteral("FILE"), PathBuffer);
        if (stored.isEmpty())
            return refuse(QStringLiteral("[%1] FILE names no card file.").arg(section));
        card.file = resolved(stored, folder);
        card.missing = !isFile(card.file);
        if (const QString text = value(section, QStringLiteral("COUNT")); !text.isEmpty()) {
            // readCount() gives -1 for a bad count. It tests against decktable::MaxCount while the
            // message and compose() use this namespace's MaxCount, so the two must stay equal.
            card.count = decktable::readCount(text);
            if (card.count < 0)
                return bad(section, QStringLiteral("COUNT"), text,
                           QStringLiteral("a whole number from 0 to %1").arg(MaxCount));
        }
        deck.cards.append(card);
    }
    // A card section after a gap would be lost without a word.
    for (const QString& name : sections) {
        // The names are already case-folded, hence the lower-case prefix.
        if (!name.startsWith(QLatin1String("card")))
            continue;
        bool isNumber = false;
        const int later = name.mid(4).toInt(&isNumber);
        // With CARD1, CARD2 and CARD4 the loop stops at 3, and 4 > 3 refuses the deck. Comparing
        // the whole name leaves out spellings such as "card04", which the loop would never look
        // up. The set has no fixed order, so with several such sections any one of them may be
        // reported.
        if (isNumber && later > number && name == CardSection.arg(later).toCaseFolded())
            return refuse(QStringLiteral("[CARD%1] follows no [CARD%2].").arg(later).arg(number));
    }
    return deck;
}

namespace {

// The deck composed as a deck file of `folder` names its cards; false (with *why) when a value is not one a
// deck file holds.
bool compose(const Deck& deck, const QString& folder, profile::Writer& writer, QString* why) {
    // The reason carries no path here: writeDeck() puts its path in front, while deckFileBytes()
    // passes the reason on as it is.
    auto refuse = [&](const QString& reason) {
        if (why)
            *why = reason;
        return false;
    };
    // The same limits as in readDeck(), so that no deck is written that could not be read back;
    // the negated form refuses NaN here too.
    if (!(deck.bleed >= 0 && deck.bleed <= printlayout::MaxBleedMillimetres))
        return refuse(QStringLiteral("the bleed must be from 0 to %1 millimetres.")
                          .arg(printlayout::MaxBleedMillimetres));
    if (deck.dpi < printlayout::MinDpi || deck.dpi > printlayout::MaxDpi)
        return refuse(QStringLiteral("the resolution must be from %1 to %2 dots to the inch.")
                          .arg(printlayout::MinDpi)
                          .arg(printlayout::MaxDpi));
    // The options are written before the cards are checked, so after a false return the writer
    // holds part of a deck and must be dropped, as both callers do.
    writer.write(DeckSection, QStringLiteral("PAPER"), paperName(deck.paper));
    writer.write(DeckSection, QStringLiteral("DUPLEX"), yesNo(deck.duplex));
    writer.write(DeckSection, QStringLiteral("BLEED"), bleedText(deck.bleed));
    writer.write(DeckSection, QStringLiteral("CUTMARKS"), yesNo(deck.cutMarks));
    writer.write(DeckSection, QStringLiteral("DPI"), QString::number(deck.dpi));
    for (qsizetype i = 0; i < deck.cards.size(); ++i) {
        const DeckCard& card = deck.cards[i];
        // Numbering by position leaves no gaps, which readDeck() insists on: index 0 becomes
        // CARD1.
        const QString section = CardSection.arg(i + 1);
        if (card.file.isEmpty())
            return refuse(QStringLiteral("card %1 names no card file.").arg(i + 1));
        if (card.count < 0 || card.count > MaxCount)
            return refuse(QStringLiteral("card %1 has %2 copies; a card has from 0 to %3.")
                              .arg(i + 1)
                              .arg(card.count)
                              .arg(MaxCount));
        // Quoting comes last because it must suit the text actually written, which may be the
        // relative path. The `missing` flag is not stored; readDeck() works it out afresh.
        writer.write(section, QStringLiteral("FILE"), quotedWhereNeeded(storedPath(card.file, folder)));
        writer.write(section, QStringLiteral("COUNT"), QString::number(card.count));
    }
    return true;
}

} // namespace

QByteArray deckFileBytes(const Deck& deck, const QString& deckFolder, QString* why) {
    profile::Writer writer;
    return compose(deck, deckFolder, writer, why) ? writer.bytes() : QByteArray();
}

bool writeDeck(const Deck& deck, const QString& path, QString* why) {
    auto refuse = [&](const QString& reason) {
        if (why)
            *why = QStringLiteral("%1: %2").arg(path, reason);
        return false;
    };
    // Card files are named from the folder the deck file is written into (that of the file a link names).
    const QString target = fileidentity::canonical(path);
    // Where no canonical path is given for `path`, its own folder is used.
    const QString folder = QFileInfo(target.isEmpty() ? path : target).absolutePath();
    profile::Writer writer;
    QString reason;
    if (!compose(deck, folder, writer, &reason))
        return refuse(reason);
    QString error;
    // Reached only once the whole deck has been composed, so a refused value never leads to the
    // existing file being replaced.
    if (!writer.commit(path, &error))
        return refuse(error);
    return true;
}

} // namespace kvr::deckfile
