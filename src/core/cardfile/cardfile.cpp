/*
 * Composes a card's keys for saving and answers keys from a single parsed reading when a card is
 * opened. The writer turns each value into text and passes it to one profile writer; the reader
 * gets its document in the constructor and does not go back to the disk. A slot shared by the
 * whole file carries a finished reading to the next reader of the same path, so it is filled just
 * before that reader is made.
 */
#include "core/cardfile/cardfile.h"

#include "core/cardfile/linebreaks.h"
#include "core/platform/files/filename.h"
#include "core/platform/ini/numberform.h"

#include <QFile>

#include <cmath>
#include <cstring>
#include <utility>

namespace kvr {

CardFileWriter::CardFileWriter(CardKind kind) {
    m_writer.write(sections::Card, CardTypeKey, cardTypeName(kind));
}

void CardFileWriter::text(const QString& section, const QString& key, const QString& value) {
    m_writer.write(section, key, value);
}

void CardFileWriter::multiLineText(const QString& section, const QString& key, const QString& value) {
    m_writer.write(section, key, LineBreaksToBars(value));
}

void CardFileWriter::number(const QString& section, const QString& key, qint64 value) {
    m_writer.write(section, key, number::format(value));
}

void CardFileWriter::real(const QString& section, const QString& key, double value) {
    m_writer.write(section, key, number::formatReal(value));
}

void CardFileWriter::checkBox(const QString& section, const QString& key, bool checked) {
    number(section, key, checked ? 1 : 0);
}

void CardFileWriter::colour(const QString& section, const QString& key, Colour value) {
    number(section, key, value);
}

void CardFileWriter::checkMark(const QString& section, const QString& key, bool checked) {
    m_writer.write(section, key, checked ? QStringLiteral("True") : QStringLiteral("False"));
}

namespace {
// The reading OpenCardFile made to find a file's kind, handed to the editor's reader of the same path.
struct HandedOver {
    QString path;
    profile::Document document;
    bool set = false;
};
// There is one slot, so a new hand-over replaces the one before it.
HandedOver g_handedOver;
} // namespace

CardFileReader::CardFileReader(const QString& path, const QByteArray& bytes) : m_path(path.trimmed()) {
    if (bytes.size() <= MaxFileSize)
        m_document = profile::Document::fromBytes(bytes);
}

CardFileReader::CardFileReader(const QString& path) : m_path(path.trimmed()) {
    // Both paths have lost their outer blanks by now, but are otherwise compared letter for
    // letter; another spelling of the same file is read from the disk.
    if (g_handedOver.set && g_handedOver.path == m_path) {
        m_document = std::move(g_handedOver.document);
        // The document has been moved out, so the slot is emptied: a second reader of this path
        // loads the file itself.
        g_handedOver = HandedOver{};
        return;
    }
    if (const filename::Status info = filename::status(m_path); info.isFile && info.size <= MaxFileSize)
        m_document = profile::Document::load(m_path);
}

// The checks run from the most basic to the costliest, so the first reason that applies is the one
// given, and the file is opened only when all the others pass. The path is used as given, so
// callers trim it first.
QString CardFileReader::unreadableReason(const QString& path) {
    const filename::Status info = filename::status(path);
    if (!info.exists)
        return QStringLiteral("There is no such file.");
    if (info.isFolder)
        return QStringLiteral("It is a folder, not a card file.");
    if (!info.isFile)
        return QStringLiteral("It is not a card file.");
    if (info.size == 0)
        return QStringLiteral("The file is empty.");
    if (info.size > MaxFileSize)
        return QStringLiteral("The file is %1 bytes long; a card file is never larger than %2 bytes.")
            .arg(info.size)
            .arg(MaxFileSize);
    QFile file;
    if (int why = 0; !filename::openForReading(file, path, &why))
        return QStringLiteral("The file cannot be read: %1").arg(QString::fromLocal8Bit(std::strerror(why)));
    return {};
}

QString CardFileReader::text(const QString& section, const QString& key, int buffer) const {
    return m_document.read(section, key, QString(), buffer);
}

QString CardFileReader::multiLineText(const QString& section, const QString& key, int buffer) const {
    return BarsToLineBreaks(text(section, key, buffer));
}

// The text becomes a real number first and is then narrowed, so a value outside -32768 to 32767,
// such as "40000", gives nullopt rather than a wrapped number.
std::optional<int> readIndex(const QString& value) {
    if (auto v = number::toInt16(number::val(value)))
        return int(*v);
    return std::nullopt;
}

std::optional<Colour> readColour(const QString& value) {
    if (auto v = number::toInt32(number::val(value)))
        return Colour(*v);
    return std::nullopt;
}

double readReal(const QString& value) {
    const double v = number::val(value);
    // An infinity or NaN would spoil later arithmetic on positions, so it counts as 0.
    return std::isfinite(v) ? v : 0.0;
}

QString cardTypeText(const CardFileReader& file) {
    return file.text(sections::Card, CardTypeKey);
}

std::optional<CardKind> cardKindOf(const CardFileReader& file) {
    return cardKindFromType(cardTypeText(file));
}

std::optional<CardKind> cardKindByContent(const QString& path) {
    const QString trimmed = path.trimmed();
    QFile file;
    if (!CardFileReader::unreadableReason(trimmed).isEmpty() || !filename::openForReading(file, trimmed))
        return std::nullopt;
    QByteArray head = file.read(CardHeadSize);
    // Without any line break lastIndexOf gives -1, so the head becomes empty and no kind is found.
    // A file that ends within the head keeps its last line even if no break follows it.
    if (!file.atEnd())
        head.truncate(head.lastIndexOf('\n') + 1); // a line cut at the end of the head is not read
    const profile::Document document = profile::Document::fromBytes(head);
    if (!document.firstSectionIs(sections::Card))
        return std::nullopt;
    return cardKindFromType(
        document.read(sections::Card, QStringLiteral("CARDTYPE"), QString(), CardFileReader::Buffer));
}

ReadingHandOver::ReadingHandOver(const CardFileReader& reader) {
    // The document is copied, so the given reader stays usable after another has taken the
    // reading.
    g_handedOver = HandedOver{reader.path(), reader.m_document, true};
}

ReadingHandOver::~ReadingHandOver() {
    // A reading nobody took is dropped here, so a later opening of the same path sees the file as
    // it is then.
    g_handedOver = HandedOver{};
}

} // namespace kvr
