#pragma once
// --merge TEMPLATE.kvr DATA.csv (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER) [options]: one card a
// row of the table, each the template with the row's values written into it. Every cell is checked against
// the value its kind's schema takes for the column's key; the card is opened as its editor opens it, without
// any editor: the values the editor would hold (core/cardfile/openedcard) and their face, whose pictures are
// read to see them load (each that cannot be read reported with its editor's message, in its editor's
// order). A value the editor would hold otherwise than the cell gives it is reported. The cards are written
// as card files through the schema, or drawn from their faces as exports or onto a sheet. Each row that
// fails is reported once, by its first fault, naming its row and column, and the rest of the deck is made.
#include "core/cardfile/cardkind.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/decktable.h"
#include "core/commandline/printoptions.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <optional>

namespace kvr {

class PrintReport;

// Runs the merge the options ask for (o.mode is PrintMode::Merge), reporting to `report`.
void runMerge(const PrintOptions& o, PrintReport& report);

namespace merge {

// A cell of a row that the merge refuses, and why.
struct RefusedCell {
    int column = 0;
    QString label; // "column 3 (TITLE)"
    QString why;
    // The merge's message for it: "column 3 (TITLE): why".
    QString message() const { return label + QStringLiteral(": ") + why; }
};

// One row of the table as the merge reads it.
struct Row {
    int index = 0;      // in the table's rows (the header is 0)
    int number = 0;     // as the table numbers it (its line, or the sheet's row)
    QString name;       // the card's name: its FILENAME cell, else the template's name and the row's number
    bool named = false; // the name comes from a FILENAME cell
    int copies = 1;
    // The cells refused as they are read, in the order of their columns.
    QList<RefusedCell> refused;
    // Once the card is opened: the cells whose value the card keeps otherwise than the cell gives it.
    QList<RefusedCell> notKept;
    // The cells written into the template, each with its label.
    QList<QPair<QString, QString>> labelled;
    // Without a refused cell: the values the card's editor holds (what its face is drawn from), and the card
    // to write (the template's values with the row's laid over them).
    std::optional<CardValues> held;
    std::optional<CardValues> design;
    bool accepted() const { return refused.isEmpty() && notKept.isEmpty(); }
};

// A template and a table read for a merge.
struct Merge {
    // Why nothing is merged (the template or the table cannot be read), and the file it concerns.
    QString failure;
    QString failureFile;
    // A fault part-way through the table: the rows before it are read.
    QString problem;
    std::optional<CardKind> kind;
    QByteArray templateBytes;
    decktable::Table table;
    QStringList header;
    QList<const CardRow*> fields; // each column's row in the kind's card file, or nullptr
    QString nameLabel;            // the FILENAME column's label, when the table has one
    QList<Row> rows;
};

// Reads the template card file and the table (CSV text, a workbook's sheet) and checks each row's cells.
Merge readMerge(const QString& templatePath, const QString& dataPath, QChar separator = QChar(),
                const QString& sheet = QString());

} // namespace merge
} // namespace kvr
