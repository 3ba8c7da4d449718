#pragma once
// The options of the command-line modes that draw card files without any window (print/printcommands runs
// them):
//   --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines] [--bleed MM]
//   --export-all FOLDER [--format bmp|png|pdf] [--dpi N] [--cut-lines] [--bleed MM] CARD.kvr...
//   --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] [--dpi N] CARD.kvr...
//   --merge TEMPLATE.kvr DATA.csv|DATA.xlsx|DATA.ods (--out FOLDER | --sheet OUT.pdf | --export-all FOLDER)
//           [--separator CHAR] [--table NAME] [options]
// and the one that opens the deck window rather than printing:
//   --deck [DECK.kvrdeck]
// read with QCommandLineParser: options in any order, among the files or after them, as "--dpi 300" or
// "--dpi=300"; "--" ends the options, so that a file whose name begins with "-" can follow it. Reading them
// needs no window, so that arguments that are not understood are answered before any is loaded.
#include "core/print/printlayout.h"

#include <QString>
#include <QStringList>

#include <optional>

class QTextStream;

namespace kvr {

// The program's two options that print and end: "--help" and "--version".
enum class Option { Version, Help };

// Deck is no print command: it opens the deck window (with the deck file given, if one is), in the
// program's windows (Command::Deck).
enum class PrintMode { None, Export, Sheet, ExportAll, Merge, Deck };

// What a merge makes of its rows: card files in a folder, a sheet, or an export of each card in a folder.
enum class MergeOutput { CardFiles, Sheet, Exports };

struct PrintOptions {
    PrintMode mode = PrintMode::None;
    MergeOutput mergeOutput = MergeOutput::CardFiles;
    std::optional<double> bleed;            // millimetres
    QString format = QStringLiteral("png"); // of --export-all
    QChar separator;                        // of a merge's table, null when its first row tells
    QString sheet;                          // of a merge's workbook (--table), empty for its first
    std::optional<Option> asked;            // --help or --version
    // The card file and the output (--export), the output and the cards or deck files (--sheet,
    // --export-all), the template, the table and the output (--merge), the deck file or nothing (--deck).
    QStringList files;
    std::optional<int> dpi;
    bool cutLines = false;
    std::optional<printlayout::Paper> paper;
    bool duplex = false;
    QString problem; // why the arguments are not understood
};

// Whether the arguments are a deck file alone (a name ending in ".kvrdeck", any case, not beginning with
// "-"), as a desktop opens one: read as "--deck" with that deck file.
bool isLoneDeckFile(const QStringList& arguments);

// The arguments (without the program itself) read as options. When --help or --version is among them and
// every argument is understood, `asked` says which (the version before the help) and nothing else is read.
PrintOptions parsePrintOptions(const QStringList& arguments);

// Whether the arguments name a mode: "--export", "--export-all", "--sheet", "--merge" or "--deck" anywhere
// before a "--", alone or as "--export=CARD.kvr", "--sheet=OUT.pdf", "--deck=DECK.kvrdeck" and so on. Such
// arguments are always read as options, never as a card file.
bool isPrintCommand(const QStringList& arguments);

// The arguments read as options: the option they ask for when every argument is understood (the version
// before the help), else none.
std::optional<Option> optionOf(const QStringList& arguments);

// The lines that describe the modes, for the program's help.
QString printCommandsHelp();

// Writes why the arguments are not understood (`options.problem`, or that --help and --version are not
// print commands) and the usage to `errors`. Returns 2, the exit status of arguments not understood.
int reportUsage(const PrintOptions& options, QTextStream& errors);

// The options of a print command whose arguments are understood: not --help or --version, no problem.
inline bool understood(const PrintOptions& options) {
    return options.problem.isEmpty() && !options.asked;
}

} // namespace kvr
