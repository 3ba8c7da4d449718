#pragma once
#include <QString>

namespace kvr {

class CardFileReader;
class EditorWindow;

// Opens a card file in the editor of its kind (the menu's open entry, a command line): the editor's OpenSave
// shows it, hides the menu and applies the file, read once. Returns false when the file opens nothing
// (missing, a folder, unreadable, empty, too large, no CARDTYPE, another value, a kind without an editor); an
// "ERROR" message then names the file and says why, and nothing is opened.
bool OpenCardFile(const QString& path);
// The same, returning the editor the file was opened in (nullptr when it opens nothing).
EditorWindow* openCardFileEditor(const QString& path);
// The same for a reading already made (a card composed in memory stands for the file at its path): the file
// is opened as `openedAs` (the reading's path when empty).
EditorWindow* openCardReading(const CardFileReader& file, const QString& openedAs = QString());

} // namespace kvr
