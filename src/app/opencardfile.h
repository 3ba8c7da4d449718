#pragma once
#include <QString>

namespace kvr {

// Opens a card file in the editor of its kind (the menu's open entry, a command line): the editor's OpenSave
// shows it, hides the menu and applies the file. Returns false when the file names no kind that has an
// editor (missing file, no CARDTYPE, another value); nothing is opened then.
bool OpenCardFile(const QString& path);

} // namespace kvr
