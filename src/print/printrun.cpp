/*
 * Turns card files into faces and export files for the print commands, and writes each problem as
 * one line on an error stream. A card passes through openCard for its values, printFace for its
 * face and writeExport for its file, and each step reports its own failure to the shared
 * PrintReport and returns nothing or false. PrintReport keeps the current card and cells, so
 * setCard and setCells must run before the messages that concern them. RunInputs and OutputNames
 * hold what a run reads and the names it has given out, to be asked before an output is written.
 */
#include "print/printrun.h"

#include "core/cardfile/cardexport.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardmessages.h"
#include "core/cardfile/picturepaths.h"
#include "core/faces/cardface.h"
#include "core/faces/faceparts.h"
#include "core/faces/pictureframe.h"
#include "core/platform/files/filename.h"
#include "core/platform/pictures/picturefile.h"
#include "core/print/printlayout.h"
#include "print/faceexport.h"

#include <QDir>
#include <QFileInfo>
#include <QTextStream>

#include <memory>
#include <utility>

namespace kvr {

namespace {

// "The card file could not be opened:\n<path>\n\n<why>" as "...: <path>: <why>".
QString oneLine(QString text) {
    // The double break must go first: "A:\nP\n\nW" becomes "A:\nP: W" here and "A: P: W" on the
    // next line. In the other order the blank line would turn into two spaces and the colon would
    // be lost.
    text.replace(QLatin1String("\n\n"), QLatin1String(": "));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

} // namespace

// The failure is counted before it is known whether its line is printed, so failures() can exceed
// the number of failure lines when only one is reported for each card.
void PrintReport::fail(const QString& text) {
    ++m_failures;
    reportFailure(text);
}

void PrintReport::message(const QString& text, bool error) {
    if (error)
        fail(oneLine(text));
    else
        report(oneLine(text));
}

void PrintReport::fileMessage(const QString& text, const QString& path, bool error) {
    // Both values go into one arg() call, so a "%1" or "%2" inside the message text is not taken
    // for a place to fill.
    QString line = QStringLiteral("%1 (%2)").arg(oneLine(text), QDir::toNativeSeparators(path));
    // Why the picture was refused: looked for where the card being opened has it, or (when the card is
    // drawn) beside the card file.
    QString folder = picturepaths::cardFolder();
    if (folder.isEmpty() && !m_card.isEmpty())
        folder = QFileInfo(m_card).absolutePath();
    if (const QString why = pictureFileFault(picturepaths::locate(path, folder)); !why.isEmpty())
        line += QStringLiteral(": ") + why;
    if (error)
        fail(line);
    else
        report(line);
}

void PrintReport::reportFailure(const QString& text) {
    // The exchange runs only in one-failure mode: the first failure finds false and is printed,
    // later ones find true and stop here until setCard clears the flag. Messages that are not
    // errors go straight to report() and are not held back.
    if (m_oneFailureEach && std::exchange(m_reportedCard, true))
        return;
    report(text);
}

void PrintReport::report(const QString& text) {
    QString where = QDir::toNativeSeparators(m_card);
    // The first cell in list order whose value occurs anywhere in the text is named. Blank values
    // are passed over because every text contains the empty string, and the native form is tried
    // too because paths are reported with native separators.
    for (const auto& [label, value] : std::as_const(m_cells)) {
        if (!value.trimmed().isEmpty() &&
            (text.contains(value.trimmed()) || text.contains(QDir::toNativeSeparators(value.trimmed())))) {
            where += QStringLiteral(", ") + label;
            break;
        }
    }
    if (where.isEmpty())
        m_errors << text << Qt::endl;
    else
        m_errors << where << ": " << text << Qt::endl;
}

namespace printrun {

// Only switches the lines on: with `on` false the card's own setting stays.
CardValues withCutLines(CardValues values, bool on) {
    if (on && values.has(keys::Lines))
        values.set(keys::Lines, true);
    return values;
}

std::optional<CardValues> openCard(const QString& path, PrintReport& report, bool cutLines) {
    const QString trimmed = path.trimmed();
    if (const QString why = CardFileReader::unreadableReason(trimmed); !why.isEmpty()) {
        report.message(cardmessages::refused(trimmed, why), true);
        return std::nullopt;
    }
    const CardFileReader file(trimmed);
    const std::optional<CardKind> kind = cardKindFromType(cardTypeText(file));
    if (!kind) {
        report.message(cardmessages::refused(trimmed, cardmessages::unknownKind(file)), true);
        return std::nullopt;
    }
    return withCutLines(readCardValues(file, *kind), cutLines);
}

std::optional<Face> printFace(const CardValues& values, const QString& folder, PrintReport& report) {
    // The pictures read for the face, and those that could not be.
    const FaceResources pictures = picturesOfCardIn(folder, true);
    // Shared pointers, because the readers below are copied into the face's resources and each
    // copy must note into the same two sets.
    const auto tried = std::make_shared<QSet<QString>>();
    const auto unread = std::make_shared<QSet<QString>>();
    // A reading of pictures (whole, or at most of a size) that notes what it read and what it could not.
    const auto watch = [tried, unread](auto read) {
        return [read, tried, unread](const QString& stored, auto size) {
            tried->insert(stored);
            QImage image = read(stored, size);
            if (image.isNull())
                unread->insert(stored);
            return image;
        };
    };
    FaceResources watched = pictures;
    watched.picture = watch(pictures.picture);
    watched.pictureAtMost = watch(pictures.pictureAtMost);
    // A reading by parts is noted only as tried. Its failure does not reach `unread`; writeExport
    // learns of it from the face's lackedAPart().
    watched.pictureByParts = [read = pictures.pictureByParts, tried](const QString& stored) {
        tried->insert(stored);
        return read(stored);
    };
    std::optional<Face> face = kvr::cardFace(values, watched);
    // Faults are reported in the order of this list, not in the order the pictures were read, so
    // reporting waits until the face has been made.
    for (const cardmessages::PictureMessage& picture : cardmessages::pictureMessages(values.kind())) {
        const QString stored = values.text(picture.key);
        if (stored.isEmpty())
            continue;
        // A frame's picture is read as the editor reads it, even where the card does not show it.
        if (picture.frame && !tried->contains(stored))
            pictureframe::storedPicture(values, watched);
        // The frame's reading just above goes through `watched` as well, so its failure is already
        // in the set when this looks.
        if (unread->contains(stored))
            report.fileMessage(picture.notFound, stored, true);
    }
    // Comes after the picture faults, so with one failure for each card an unreadable picture is
    // the one named.
    if (!face)
        report.fail(NoExport);
    return face;
}

bool writeExport(const Face& face, const CardValues& values, const QString& out, const PrintOptions& o,
                 PrintReport& report) {
    QString error;
    if (!cardexport::writeFaceExport(face, out, o.dpi.value_or(printlayout::PrintDpi), &error,
                                     o.bleed.value_or(0))) {
        report.fail(QStringLiteral("%1 could not be written: %2").arg(QDir::toNativeSeparators(out), error));
        return false;
    }
    // A frame's picture that could not be read when it was drawn is named as a picture not found.
    if (face.lackedAPart()) {
        // The export has been written by this point; false tells the caller that it lacks part of
        // its picture.
        report.fileMessage(texts::PictureNotFound, values.text(keys::Picture), true);
        return false;
    }
    return true;
}

// The first description of a file stays: a picture used by two cards is named as a picture of the
// card added first. A path that yields no identity is not recorded.
void RunInputs::add(const QString& path, const QString& what) {
    if (const std::optional<fileidentity::Identity> id = fileidentity::identity(path))
        if (!m_inputs.contains(*id))
            m_inputs.insert(*id, what);
}

QString RunInputs::replaced(const QString& output) const {
    const std::optional<fileidentity::Identity> id = fileidentity::identity(output);
    // An empty result means the output is no known input, which is also the answer when the path
    // has no identity.
    return id ? m_inputs.value(*id) : QString();
}

void RunInputs::addCard(const QString& card) {
    const QString path = card.trimmed();
    // The card itself is recorded before it is checked, so even an unreadable one is protected
    // from being overwritten.
    add(path, QStringLiteral("the card file %1").arg(QDir::toNativeSeparators(card)));
    if (!CardFileReader::unreadableReason(path).isEmpty())
        return; // nothing of it is read
    const CardFileReader reading(path);
    if (const std::optional<CardKind> kind = cardKindOf(reading))
        for (const QString& picture :
             picturepaths::pictureFiles(readCardValues(reading, *kind), QFileInfo(path).absolutePath()))
            add(picture, QStringLiteral("a picture of %1").arg(QDir::toNativeSeparators(card)));
}

bool RunInputs::mayWrite(const QString& output, PrintReport& report) const {
    const QString what = replaced(output);
    if (what.isEmpty())
        return true;
    report.fail(QStringLiteral("Its output %1 is %2: it is not written.")
                    .arg(QDir::toNativeSeparators(output), what));
    return false;
}

// Names are compared case-folded: after "Card.png", "card.PNG" is refused. A refused name leaves
// the set unchanged.
bool OutputNames::take(const QString& name, PrintReport& report) {
    if (m_taken.contains(name.toCaseFolded())) {
        report.fail(QStringLiteral("Its output %1 is that of an earlier card: it is not written.").arg(name));
        return false;
    }
    m_taken.insert(name.toCaseFolded());
    return true;
}

bool makeFolder(const QString& folder, PrintReport& report) {
    if (filename::status(folder).isFolder || filename::makeFolders(folder))
        return true;
    // Clearing the card keeps its path off this message, which concerns the whole run, and resets
    // the one-failure flag so that the message is not held back.
    report.setCard(QString());
    report.fail(QStringLiteral("The folder %1 could not be made.").arg(QDir::toNativeSeparators(folder)));
    return false;
}

} // namespace printrun
} // namespace kvr
