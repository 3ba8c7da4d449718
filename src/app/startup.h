#pragma once
#include <QString>
#include <QStringList>

#include <optional>

namespace kvr {

// The command line as one text: the program's arguments (without the program itself) joined by single
// blanks, quotes as they came.
QString commandLineFrom(const QStringList& arguments);

// The same from the raw arguments, each read as a file name (filename.h), so that a name that is not valid
// text keeps its own bytes.
QString commandLineFrom(int argc, char** argv);

// The program's two options, each the whole command line: "--version" and "--help"; every other command
// line is none of them.
enum class Option { Version, Help };
std::optional<Option> optionOf(const QString& commandLine);
// What an option prints (it needs an application object, no window).
QString optionText(Option option);

// Start-up. Empty command line: the splash screen. Ending in "kvr" (any case): the card file is opened in its
// editor, and the menu, hidden meanwhile, is created when the editor closes and shows it; when the file opens
// nothing, a message says why and the menu is shown instead. Anything else: nothing. Returns true when a
// window is up and the program is to run.
bool Main(const QString& commandLine);

} // namespace kvr
