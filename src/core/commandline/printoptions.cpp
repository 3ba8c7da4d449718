/*
 * Turns an argument list into a PrintOptions value, and holds the usage texts that go with it.
 * parsePrintOptions first rewrites the deck forms, lets QCommandLineParser split options from
 * files, settles the mode, and then checks each option and the file list against that mode.
 * Failures are not thrown: the first one is kept as text in the result, which reportUsage prints.
 * The order matters, since the checks of options and files rely on the mode being known.
 * isPrintCommand is a cheaper scan of the same mode names, without a parser.
 */
#include "core/commandline/printoptions.h"

#include "core/cardfile/deckfile.h"
#include "core/cardfile/decktable.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace kvr {

namespace {

// These spellings serve the scan in isPrintCommand and the messages. The parser's options are
// declared without the dashes in parsePrintOptions, so a new or renamed mode has to be changed in
// both places.
const QString ExportMode = QStringLiteral("--export");
const QString SheetMode = QStringLiteral("--sheet");
const QString ExportAllMode = QStringLiteral("--export-all");
const QString MergeMode = QStringLiteral("--merge");
const QString DeckMode = QStringLiteral("--deck");
constexpr int MinDpi = printlayout::MinDpi;
constexpr int MaxDpi = printlayout::MaxDpi;

} // namespace

bool isLoneDeckFile(const QStringList& arguments) {
    // The name is trimmed only for the test, so "cards.KVRDECK " with a blank at its end still
    // counts, while callers keep the argument as it came. Two or more arguments are never a lone
    // deck, even if they are one path split at its blanks.
    return arguments.size() == 1 && !arguments[0].startsWith(QLatin1Char('-')) &&
           QFileInfo(arguments[0].trimmed())
                   .suffix()
                   .compare(QLatin1String(deckfile::Suffix), Qt::CaseInsensitive) == 0;
}

PrintOptions parsePrintOptions(const QStringList& given) {
    // Calls itself once at most: the new list has three entries, so isLoneDeckFile is false for
    // it. The file ends up as the one positional argument of the deck mode.
    if (isLoneDeckFile(given))
        return parsePrintOptions({DeckMode, QStringLiteral("--"), given[0]});
    // "--deck" takes its deck file as it may stand alone: "--deck=DECK" is "--deck" and the file.
    QStringList arguments;
    // The deck option is declared as a flag, and QCommandLineParser reports an error for a flag
    // written with a value, so the file is taken off first: "--deck=a.kvrdeck" leaves "--deck" for
    // the parser and "a.kvrdeck" in this list. "--deck=" leaves an empty name, which the Deck case
    // refuses.
    QStringList deckFiles;
    for (qsizetype i = 0; i < given.size(); ++i) {
        // From "--" on the arguments are copied unchanged, so a file whose own name begins with
        // "--deck=" is not split.
        if (given[i] == QLatin1String("--")) {
            arguments += given.mid(i);
            break;
        }
        if (given[i].startsWith(DeckMode + QLatin1Char('='))) {
            arguments.append(DeckMode);
            deckFiles.append(given[i].mid(DeckMode.size() + 1));
        } else {
            arguments.append(given[i]);
        }
    }
    QCommandLineParser parser;
    // A value name makes an option take the argument after it; options without one are flags. So
    // only the first path belongs to the mode and the others are positional: "--sheet OUT.pdf
    // a.kvr b.kvr" gives the sheet option OUT.pdf and leaves a.kvr and b.kvr. This is also why
    // "--export CARD.kvr --dpi 300 OUT.png" works with an option in between.
    const QCommandLineOption exportOption(QStringLiteral("export"), {}, QStringLiteral("CARD.kvr"));
    const QCommandLineOption sheetOption(QStringLiteral("sheet"), {}, QStringLiteral("OUT.pdf"));
    const QCommandLineOption exportAllOption(QStringLiteral("export-all"), {}, QStringLiteral("FOLDER"));
    const QCommandLineOption mergeOption(QStringLiteral("merge"), {}, QStringLiteral("TEMPLATE.kvr"));
    const QCommandLineOption outOption(QStringLiteral("out"), {}, QStringLiteral("FOLDER"));
    const QCommandLineOption dpiOption(QStringLiteral("dpi"), {}, QStringLiteral("N"));
    const QCommandLineOption cutLinesOption(QStringLiteral("cut-lines"));
    const QCommandLineOption formatOption(QStringLiteral("format"), {}, QStringLiteral("bmp|png|pdf"));
    const QCommandLineOption bleedOption(QStringLiteral("bleed"), {}, QStringLiteral("MM"));
    const QCommandLineOption paperOption(QStringLiteral("paper"), {}, QStringLiteral("a4|letter"));
    const QCommandLineOption duplexOption(QStringLiteral("duplex"));
    const QCommandLineOption separatorOption(QStringLiteral("separator"), {}, QStringLiteral("CHAR"));
    const QCommandLineOption tableOption(QStringLiteral("table"), {}, QStringLiteral("NAME"));
    const QCommandLineOption deckOption(QStringLiteral("deck"));
    const QCommandLineOption helpOption(QStringLiteral("help"));
    const QCommandLineOption versionOption(QStringLiteral("version"));
    parser.addOptions({exportOption, sheetOption, exportAllOption, mergeOption, outOption, dpiOption,
                       cutLinesOption, formatOption, bleedOption, paperOption, duplexOption, separatorOption,
                       tableOption, deckOption, helpOption, versionOption});
    PrintOptions o;
    // parse, unlike process, returns on an error and leaves the answer to the caller. It skips the
    // first entry as the program's name, so one has to be put in front.
    if (!parser.parse(QStringList{QStringLiteral("kestovar-card-creator")} + arguments)) {
        o.problem = parser.errorText();
        return o;
    }
    if (parser.isSet(versionOption))
        o.asked = Option::Version;
    else if (parser.isSet(helpOption))
        o.asked = Option::Help;
    // Leaves before the count of modes, since "--help" alone names no mode and would be refused
    // there.
    if (o.asked)
        return o;
    // Keeps the first problem only. Most checks below go on after a failure, so the result can
    // hold both a problem and filled fields; the fields count only when problem is empty.
    auto problem = [&](const QString& text) {
        if (o.problem.isEmpty())
            o.problem = text;
    };
    // values gives one entry for each time an option is written, so the sizes of these lists also
    // reveal a mode given twice.
    const QStringList exports = parser.values(exportOption);
    const QStringList sheets = parser.values(sheetOption);
    const QStringList exportAlls = parser.values(exportAllOption);
    const QStringList merges = parser.values(mergeOption);
    const QStringList outs = parser.values(outOption);
    // "--deck" once however written.
    const qsizetype decks =
        std::count(parser.optionNames().cbegin(), parser.optionNames().cend(), QStringLiteral("deck"));
    // What is asked: one mode; a merge with one of its outputs.
    const bool merging = !merges.isEmpty();
    const qsizetype modes =
        exports.size() + sheets.size() + exportAlls.size() + decks + (merging ? 0 : outs.size());
    if (merging ? merges.size() != 1 || decks > 0 ||
                      exports.size() + sheets.size() + exportAlls.size() + outs.size() != 1
                : modes != 1) {
        problem(
            merging ? QStringLiteral("--merge takes a template card file and a table (CSV, xlsx or ods), "
                                     "once, and one of --out, --sheet and --export-all, once.")
            : modes == 0
                ? QStringLiteral(
                      "Nothing to do: give --export, --export-all, --sheet, --merge or --deck, or a card "
                      "file ending in .kvr.")
                : QStringLiteral("Give one of --export, --export-all, --sheet, --merge and --deck, once."));
        // Returns at once, with mode still None, because the checks that follow depend on the
        // mode.
        return o;
    }
    if (merging) {
        o.mode = PrintMode::Merge;
        o.mergeOutput = !sheets.isEmpty()       ? MergeOutput::Sheet
                        : !exportAlls.isEmpty() ? MergeOutput::Exports
                                                : MergeOutput::CardFiles;
    } else {
        o.mode = !exports.isEmpty()      ? PrintMode::Export
                 : !sheets.isEmpty()     ? PrintMode::Sheet
                 : !exportAlls.isEmpty() ? PrintMode::ExportAll
                                         : PrintMode::Deck;
    }
    // The options each output takes.
    const bool toSheet = o.mode == PrintMode::Sheet || (merging && o.mergeOutput == MergeOutput::Sheet);
    // Narrower than toExport: a plain --export reads its format from the output file's ending, so
    // --format is accepted only where many files go into a folder.
    const bool toExports =
        o.mode == PrintMode::ExportAll || (merging && o.mergeOutput == MergeOutput::Exports);
    const bool toExport = o.mode == PrintMode::Export || toExports;
    // A merge is named as such whatever its output, so --dpi with "--merge ... --out FOLDER" is
    // reported as not going with --merge.
    const QString modeName = merging                          ? MergeMode
                             : o.mode == PrintMode::Export    ? ExportMode
                             : o.mode == PrintMode::Sheet     ? SheetMode
                             : o.mode == PrintMode::ExportAll ? ExportAllMode
                                                              : DeckMode;
    // Reports an option that the mode would otherwise ignore in silence: "--export a.kvr b.png
    // --paper a4" gives "--paper goes with --sheet, not with --export."
    auto refuse = [&](const QCommandLineOption& option, const QString& goesWith) {
        if (parser.isSet(option))
            problem(QStringLiteral("--%1 goes with %2, not with %3.")
                        .arg(option.names().constFirst(), goesWith, modeName));
    };
    if (!toExport && !toSheet)
        refuse(dpiOption, QStringLiteral("--export, --export-all and --sheet"));
    if (!toExport)
        refuse(cutLinesOption, QStringLiteral("--export and --export-all"));
    if (!toExports)
        refuse(formatOption, ExportAllMode);
    if (!toSheet) {
        refuse(paperOption, SheetMode);
        refuse(duplexOption, SheetMode);
    }
    if (!toSheet && !toExport)
        refuse(bleedOption, QStringLiteral("--export, --export-all and --sheet"));
    if (!merging) {
        refuse(separatorOption, MergeMode);
        refuse(tableOption, MergeMode);
    }
    // The parser's value returns the last one given, so "--dpi 300 --dpi 600" would quietly become
    // 600 without this check. The flags are left out, as repeating them changes nothing.
    for (const QCommandLineOption* once :
         {&dpiOption, &paperOption, &formatOption, &bleedOption, &separatorOption, &tableOption}) {
        if (parser.values(*once).size() > 1)
            problem(QStringLiteral("--%1 is given more than once.").arg(once->names().constFirst()));
    }
    if ((toExport || toSheet) && parser.isSet(dpiOption)) {
        bool ok = false;
        const int dpi = parser.value(dpiOption).toInt(&ok);
        // toInt gives 0 and clears ok for text such as "300.5". The number is stored below even
        // when it is refused.
        if (!ok || dpi < MinDpi || dpi > MaxDpi)
            problem(QStringLiteral("--dpi takes a whole number from %1 to %2.").arg(MinDpi).arg(MaxDpi));
        o.dpi = dpi;
    }
    o.cutLines = parser.isSet(cutLinesOption);
    if (toExports && parser.isSet(formatOption)) {
        // Lower case here lets "--format PNG" pass and lets the later comparison with "bmp" hold.
        o.format = parser.value(formatOption).toLower();
        if (!QStringList{"bmp", "png", "pdf"}.contains(o.format))
            problem(QStringLiteral("--format takes bmp, png or pdf."));
    }
    if (parser.isSet(bleedOption)) {
        bool ok = false;
        const double mm = parser.value(bleedOption).toDouble(&ok);
        if (!ok || !(mm >= 0 && mm <= printlayout::MaxBleedMillimetres))
            problem(QStringLiteral("--bleed takes millimetres from 0 to %1.")
                        .arg(printlayout::MaxBleedMillimetres));
        o.bleed = mm;
    }
    if (toSheet && parser.isSet(paperOption)) {
        o.paper = printlayout::paperFromName(parser.value(paperOption));
        if (!o.paper)
            problem(QStringLiteral("--paper takes a4 or letter."));
    }
    o.duplex = parser.isSet(duplexOption);
    if (merging && parser.isSet(separatorOption)) {
        // An unset separator stays the null character, which tells the reader of the table to go
        // by its first row.
        if (const auto separator = decktable::separatorNamed(parser.value(separatorOption)))
            o.separator = *separator;
        else
            problem(QStringLiteral("--separator takes one character, or tab, comma or semicolon."));
    }
    if (merging && parser.isSet(tableOption)) {
        o.sheet = parser.value(tableOption);
        // An empty name would look like no --table at all, which stands for the first sheet.
        // Whether the workbook has a sheet of this name is not checked here.
        if (o.sheet.isEmpty())
            problem(QStringLiteral("--table takes the name of a sheet of the workbook."));
    }
    // QFileInfo takes what follows the last dot, from the text alone: "hero.v2.PDF" gives "pdf".
    // The file need not exist.
    auto suffix = [](const QString& path) { return QFileInfo(path).suffix().toLower(); };
    const QStringList positional = parser.positionalArguments();
    const QString bitmapBleed =
        QStringLiteral("--bleed is for PNG and PDF output: the bitmap is the card as created.");
    switch (o.mode) {
    case PrintMode::Export:
        // The card file is the option's value and the output the single positional argument, so
        // "--export a.kvr b.png" gives files {a.kvr, b.png}. The size is tested first, which keeps
        // files[1] below within the list.
        o.files = QStringList{exports[0]} + positional;
        if (o.files.size() != 2 || o.files[0].isEmpty() || o.files[1].isEmpty())
            problem(QStringLiteral("--export takes one card file and one output file."));
        else if (!QStringList{"bmp", "png", "pdf"}.contains(suffix(o.files[1])))
            problem(QStringLiteral("The output file must end in .bmp, .png or .pdf: %1").arg(o.files[1]));
        else if (o.bleed.value_or(0) > 0 && suffix(o.files[1]) == QLatin1String("bmp"))
            problem(bitmapBleed);
        break;
    case PrintMode::Sheet:
        o.files = QStringList{sheets[0]} + positional;
        // An empty argument equals a null QString, so contains finds it. Giving a card first, as
        // in "--sheet a.kvr OUT.pdf", is caught by the ending in the next test, before the card
        // could be taken for the output.
        if (o.files.size() < 2 || o.files.contains(QString()))
            problem(QStringLiteral("--sheet takes the output file and at least one card file."));
        else if (suffix(o.files[0]) != QLatin1String("pdf"))
            problem(QStringLiteral("The sheet must be a PDF file ending in .pdf: %1").arg(o.files[0]));
        break;
    case PrintMode::ExportAll:
        o.files = QStringList{exportAlls[0]} + positional;
        if (o.files.size() < 2 || o.files.contains(QString()))
            problem(QStringLiteral("--export-all takes the output folder and at least one card file."));
        break;
    case PrintMode::Merge: {
        const QString target = !sheets.isEmpty()       ? sheets[0]
                               : !exportAlls.isEmpty() ? exportAlls[0]
                                                       : outs[0];
        // Fixes the order template, table, output, wherever the options stood on the command line.
        // Three entries mean exactly one positional argument, the table; a second table or a
        // forgotten one changes the size and is refused.
        o.files = QStringList{merges[0]} + positional + QStringList{target};
        if (o.files.size() != 3 || o.files.contains(QString()))
            problem(QStringLiteral(
                "--merge takes a template card file, a table (CSV, xlsx or ods) and one output."));
        else if (o.mergeOutput == MergeOutput::Sheet && suffix(target) != QLatin1String("pdf"))
            problem(QStringLiteral("The sheet must be a PDF file ending in .pdf: %1").arg(target));
        break;
    }
    case PrintMode::Deck:
        // The two lists hold the two spellings: the file of "--deck=DECK" and the one after a
        // plain "--deck". Joined, they show a file given both ways as two entries, which is
        // refused.
        o.files = deckFiles + positional;
        if (o.files.size() > 1 || o.files.contains(QString()))
            problem(QStringLiteral("--deck takes one deck file, or none."));
        break;
    case PrintMode::None:
        break;
    }
    // The counterpart of the check in the Export case, for outputs whose format comes from
    // --format and not from a file name. With no --format the default png passes, as does a bleed
    // of 0 with bmp.
    if (toExports && o.bleed.value_or(0) > 0 && o.format == QLatin1String("bmp"))
        problem(bitmapBleed);
    return o;
}

bool isPrintCommand(const QStringList& arguments) {
    for (const QString& a : arguments) {
        if (a == QLatin1String("--"))
            return false; // what follows are files
        // The mode must match whole or be followed by "=", so "--export-all" is not taken for
        // "--export", and "--exporting" is no mode at all.
        for (const QString& mode : {ExportMode, SheetMode, ExportAllMode, MergeMode, DeckMode}) {
            if (a == mode || a.startsWith(mode + QLatin1Char('=')))
                return true;
        }
    }
    return false;
}

std::optional<Option> optionOf(const QStringList& arguments) {
    // Needs the whole line to parse: "--help --bogus" gives none, since the unknown option ends
    // the reading before asked is set.
    return parsePrintOptions(arguments).asked;
}

QString printCommandsHelp() {
    // reportUsage carries its own shorter copy of these forms, so a change to the options in
    // parsePrintOptions has to be made in both texts.
    return QStringLiteral(
        "  --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] [--cut-lines] [--bleed MM]\n"
        "        Draws one card file without a window: the bitmap [CREATE] writes (.bmp), a PNG at 300 dots\n"
        "        to the inch or N (.png), or a PDF of the card's true size (.pdf), its pictures at no more\n"
        "        than 300 dots to the inch or N. --cut-lines adds the cut-out lines. --bleed (PNG and PDF)\n"
        "        runs the card's edges on by MM millimetres all round; the PDF names the card as its trim "
        "box.\n"
        "  --export-all FOLDER [--format bmp|png|pdf] [--dpi N] [--cut-lines] [--bleed MM] CARD.kvr...\n"
        "        The same for many card files in one run, each written into FOLDER under its card file's\n"
        "        name (PNG unless another format is asked for).\n"
        "  --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] [--dpi N] CARD.kvr...\n"
        "        Lays the card files on pages (A4 unless letter is asked for) at their true size, with cut\n"
        "        marks outside the cards: each page holds cards of one size in full rows and columns, so\n"
        "        that every cut runs across the page. --duplex puts the backs on the following page,\n"
        "        mirrored, so that they meet their fronts when the sheet is printed on both sides. --bleed\n"
        "        runs every card's edges on by MM millimetres, the cut marks at the trim line. Its pictures\n"
        "        keep no more than 300 dots to the inch, or N.\n"
        "        A deck file (.kvrdeck) stands for its cards, each as many times as its COUNT on a sheet,\n"
        "        with --export-all and --sheet; the first deck's paper, both sides, bleed, cut-out lines\n"
        "        (CUTMARKS) and resolution hold where the command line gives none.\n"
        "  --merge TEMPLATE.kvr DATA.csv|DATA.xlsx|DATA.ods (--out FOLDER | --sheet OUT.pdf |\n"
        "          --export-all FOLDER) [options]\n"
        "        One card a row of a CSV file or of a workbook's sheet (.xlsx, .ods: the first sheet, or\n"
        "        --table NAME) whose first row names card file keys of the template's kind:\n"
        "        each row's values written into the template, as card files in FOLDER, on a sheet or\n"
        "        exported (with the options of --sheet or --export-all). A COUNT column gives the copies\n"
        "        on a sheet, a FILENAME column the files' names (else the template's name and the row).\n"
        "        An empty cell keeps the template's value. Tabs or semicolons may separate the cells in\n"
        "        place of commas, as the first row shows; --separator CHAR (or tab, comma, semicolon)\n"
        "        names the separator when it does not.\n"
        "  --deck [DECK.kvrdeck]\n"
        "        Opens the deck window, with the deck file given.\n"
        "  Problems go to standard error, naming the file (and row and column of a table); the exit status\n"
        "  is 1 when anything failed (the rest is still drawn) and 2 when the arguments are not "
        "understood.\n");
}

int reportUsage(const PrintOptions& o, QTextStream& errors) {
    // A line that asked for the help or the version has no problem text, as reading stopped early,
    // so it needs a sentence of its own.
    errors << (o.asked ? QStringLiteral("--help and --version are not print commands.") : o.problem)
           << Qt::endl
           << Qt::endl
           << "Usage: kestovar-card-creator [CARD FILE]" << Qt::endl
           << "       kestovar-card-creator --export CARD.kvr OUT.bmp|OUT.png|OUT.pdf [--dpi N] "
              "[--cut-lines] [--bleed MM]"
           << Qt::endl
           << "       kestovar-card-creator --export-all FOLDER [--format bmp|png|pdf] [--dpi N] "
              "[--cut-lines] [--bleed MM] CARD.kvr|DECK.kvrdeck..."
           << Qt::endl
           << "       kestovar-card-creator --sheet OUT.pdf [--paper a4|letter] [--duplex] [--bleed MM] "
              "[--dpi N] CARD.kvr|DECK.kvrdeck..."
           << Qt::endl
           << "       kestovar-card-creator --merge TEMPLATE.kvr DATA.csv|DATA.xlsx|DATA.ods (--out FOLDER | "
              "--sheet OUT.pdf | --export-all FOLDER) [options]"
           << Qt::endl
           << "       kestovar-card-creator --deck [DECK.kvrdeck]" << Qt::endl
           << "       kestovar-card-creator --help | --version" << Qt::endl
           << Qt::flush;
    return 2;
}

} // namespace kvr
