#pragma once
// What the print commands share (printcommands.h, printmerge.h): the account of a run on standard error, card
// files opened for print by their values alone, their faces with the messages opening them gives, and the
// outputs a run may write.
#include "core/cardfile/cardschema.h"
#include "core/commandline/printoptions.h"
#include "core/faces/face.h"
#include "core/platform/files/fileidentity.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>

#include <optional>

class QTextStream;

namespace kvr {

class CardFileReader;

// The account of a run: every message goes to standard error on a line of its own, naming the card file
// being drawn (and the picture or cell it concerns); an error counts as a failure.
class PrintReport {
public:
    explicit PrintReport(QTextStream& errors) : m_errors(errors) {}

    void setCard(const QString& path) {
        m_card = path;
        m_reportedCard = false;
    }
    // Whether only the first failure of each card is reported (the rows of a deck: one line a row).
    void setOneFailureEach(bool on) { m_oneFailureEach = on; }
    // The cells of the row of a deck being made (label, value): a message that names a cell's value is
    // reported with that cell.
    void setCells(const QList<QPair<QString, QString>>& cells) { m_cells = cells; }
    bool failed() const { return m_failures > 0; }
    int failures() const { return m_failures; }
    // A failure in the run's own words.
    void fail(const QString& text);
    // A message as a box would show it ("...:\n<path>\n\n<why>" is reported as "...: <path>: <why>"); an
    // error is a failure.
    void message(const QString& text, bool error);
    // The same for a message about the picture at `path` (named beside the text, with why it was refused).
    void fileMessage(const QString& text, const QString& path, bool error);

private:
    void reportFailure(const QString& text);
    void report(const QString& text);

    QTextStream& m_errors;
    QString m_card;
    QList<QPair<QString, QString>> m_cells;
    int m_failures = 0;
    bool m_oneFailureEach = false;
    bool m_reportedCard = false;
};

namespace printrun {

// What a run reports for a card of a kind whose face cannot be drawn.
inline const QString NoExport =
    QStringLiteral("Cards of this kind cannot be drawn from the command line yet.");

// The values with the cut-out lines on when `on` (a kind that has them: the counter sheet has none).
CardValues withCutLines(CardValues values, bool on);
// The card file at `path` (blanks at its ends aside) read by its kind's rows, as opening it reads it; none
// when it opens nothing, the "ERROR" message that says why reported. With `cutLines`, the card's cut-out
// lines are on (a kind that has them).
std::optional<CardValues> openCard(const QString& path, PrintReport& report, bool cutLines = false);
// The face of a card file's values, its pictures read from `folder` (a frame's picture only as far as the
// card shows it); each picture it names that cannot be read is reported with the "ERROR" message its
// editor gives, in the order the editor gives them. None (reported) for a kind whose face is not drawn.
std::optional<Face> printFace(const CardValues& values, const QString& folder, PrintReport& report);
// Writes the card's export to `out` as its name asks; false (reported) when it fails. A frame's picture that
// could not be read when the face was drawn is reported as a picture not found.
bool writeExport(const Face& face, const CardValues& values, const QString& out, const PrintOptions& o,
                 PrintReport& report);

// The files a run reads, each with what it is to the run, so that no output of the run replaces one. A
// file is known however a path reaches it (links, "./", another letter case where the file system ignores
// it).
class RunInputs {
public:
    void add(const QString& path, const QString& what);
    // What the file at `output` is to the run, empty when it is none of its inputs.
    QString replaced(const QString& output) const;
    // A card file given to the run and the pictures it names.
    void addCard(const QString& card);
    // False (reported) when writing `output` would replace an input.
    bool mayWrite(const QString& output, PrintReport& report) const;

private:
    QHash<fileidentity::Identity, QString> m_inputs;
};

// The names already given to outputs of a folder (a name matched without regard to letter case, so that two
// cards never write one file on a desktop whose names ignore it).
class OutputNames {
public:
    // False (reported) when an earlier card has the name.
    bool take(const QString& name, PrintReport& report);

private:
    QSet<QString> m_taken;
};

// The output folder of --export-all or a merge, made when missing; false (reported) when it cannot be.
bool makeFolder(const QString& folder, PrintReport& report);

} // namespace printrun
} // namespace kvr
