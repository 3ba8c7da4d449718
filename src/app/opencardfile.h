#pragma once
#include "core/cardfile/cardkind.h"

#include <QString>

#include <functional>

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
// Gives the editor a card file of that kind is opened in: one that has held another card (the file's values
// given to it make the card a fresh editor makes), or nullptr for a new one.
using EditorFor = std::function<EditorWindow*(CardKind)>;
// openCardFileEditor(), the file opened in the editor `editorFor` gives for its kind.
EditorWindow* openCardFileEditor(const QString& path, const EditorFor& editorFor);

} // namespace kvr
