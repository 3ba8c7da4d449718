#pragma once
#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

namespace kvr {

// The command line as one text: the program's arguments (without the program itself) joined by single
// blanks, quotes as they came.
QString commandLineFrom(const QStringList& arguments);

// The same from the raw arguments, each decoded as the file system names files; `bytes` keeps the joined
// arguments' own bytes, which differ from the text when a name is not valid in the system's encoding.
struct CommandLine {
    QString text;
    QByteArray bytes;
};
CommandLine commandLineFrom(int argc, char** argv);

// The program's two options, each the whole command line: "--version" and "--help"; every other command
// line is none of them.
enum class Option { Version, Help };
std::optional<Option> optionOf(const QString& commandLine);
// What an option prints (it needs an application object, no window).
QString optionText(Option option);

// Start-up. Empty command line: the splash screen. Ending in "kvr" (any case): the card file is opened in its
// editor, and the menu, hidden meanwhile, is created when the editor closes and shows it; when the file opens
// nothing, a message says why and the menu is shown instead. Anything else: nothing. Returns true when a
// window is up and the program is to run. `bytes`, when given, are the command line's own bytes: a file whose
// name is not valid text is opened by those bytes.
bool Main(const QString& commandLine, const QByteArray& bytes = QByteArray());

} // namespace kvr
