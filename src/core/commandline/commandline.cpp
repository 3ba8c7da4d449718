/*
 * Sorts the program's arguments into one Command and builds the text of the help and the version.
 * The raw bytes become a list without the program's name, commandOf tries the possible readings in
 * a fixed order, and startUpOf decides whether the joined text opens a card file. What is left and
 * begins with a dash goes to parsePrintOptions; commandOf takes only the kind of command from the
 * result, so a caller that needs the options themselves parses again.
 */
#include "core/commandline/commandline.h"

#include "core/cardfile/cardfile.h"
#include "core/platform/files/filename.h"
#include "core/rules/abilitylibrary.h"

#include <QDir>
#include <QFileInfo>

namespace kvr {

namespace {

QString helpText() {
    QString text = QStringLiteral(
        "Usage: kestovar-card-creator [CARD FILE]\n"
        "\n"
        "Designs printable cards, card backs, playing pieces and counters for a fantasy adventure board "
        "game.\n"
        "\n"
        "Without an argument the program shows its splash screen, then its menu. Given the path of a card\n"
        "file, it opens that card in its editor: a path ending in .kvr (any case), or a card file under\n"
        "another name (a file whose first section is [CARDPROPERTIES]). The arguments are joined by single\n"
        "blanks, so a path with blanks needs no quotes. Any other argument ends the program at once; but\n"
        "when the first argument begins with \"-\" and the line does not end in kvr, the arguments are\n"
        "options: write ./-name for a file whose name begins so.\n"
        "\n"
        "  --help       show this help and end\n"
        "  --version    show the version and end\n"
        "\n"
        "In the windows: Ctrl+S [SAVE], Ctrl+E [CREATE] and Ctrl+W closes the editor (in every editor),\n"
        "Ctrl+O [OPEN CARD FILE] (in the menu), Ctrl+Q ends the program.\n"
        "In an editor Ctrl+Z undoes the last change, Ctrl+Shift+Z and Ctrl+Y redo it; Ctrl+Z in an editor\n"
        "opened again brings back the design it had when it was closed.\n"
        "\n"
        "Card files are also drawn without any window:\n");
    text += printCommandsHelp() + QStringLiteral("\n");
    const QString library = AbilityLibrary::locate();
    // isFile is false for a folder and for an empty path too; the help then lists the places
    // searched.
    if (QFileInfo(library).isFile()) {
        text += QStringLiteral("Special ability library: %1\n").arg(QDir::toNativeSeparators(library));
    } else {
        text += QStringLiteral("Special ability library: not found; looked for it here:\n");
        for (const QString& place : AbilityLibrary::locations())
            text += QStringLiteral("  %1\n").arg(QDir::toNativeSeparators(place));
    }
    return text;
}

} // namespace

QString optionText(Option option) {
    if (option == Option::Version)
        return QStringLiteral("kestovar-card-creator %1\n").arg(QStringLiteral(KVR_VERSION));
    return helpText();
}

QString commandLineFrom(const QStringList& arguments) {
    // Expects the program's name at index 0, as QCoreApplication::arguments() gives it. A list
    // from argumentsOf has no such entry, and its first real argument would be lost here.
    return arguments.mid(1).join(QLatin1Char(' '));
}

QString commandLineFrom(int argc, char** argv) {
    return argumentsOf(argc, argv).join(QLatin1Char(' '));
}

StartUp startUpOf(const QString& commandLine) {
    if (commandLine.isEmpty())
        return StartUp::Splash;
    // Only the last three characters count, with no look at the disk: "My Hero.KVR" gives "kvr"
    // and is a card file even if no such file exists.
    if (commandLine.right(3).toLower() == QLatin1String("kvr"))
        return StartUp::CardFile;
    if (!commandLine.startsWith(QLatin1Char('-')) && cardKindByContent(commandLine))
        return StartUp::CardFile;
    return StartUp::Nothing;
}

Command commandOf(const QStringList& arguments) {
    if (!isPrintCommand(arguments)) {
        // A deck's name ends in "eck", which startUpOf does not know as an ending; without this
        // test a lone deck file could fall through to End.
        if (isLoneDeckFile(arguments))
            return Command::Deck;
        const QString commandLine = arguments.join(QLatin1Char(' '));
        if (startUpOf(commandLine) != StartUp::Nothing)
            return Command::Window;
        if (!commandLine.startsWith(QLatin1Char('-')))
            return Command::End;
    }
    const PrintOptions options = parsePrintOptions(arguments);
    if (options.asked)
        return *options.asked == Option::Version ? Command::Version : Command::Help;
    return options.mode == PrintMode::Deck ? Command::Deck : Command::Print;
}

QStringList argumentsOf(int argc, char** argv) {
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(filename::fromBytes(argv[i]));
    return arguments;
}

} // namespace kvr
