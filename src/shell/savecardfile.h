#pragma once
// The steps of "[SAVE]" around the card file: the dialog that names it and the message that reports it.
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardkeys.h"

#include <functional>

class QWidget;

namespace kvr {

// "[SAVE]": asks for the path (the card file dialog, owned by `owner`); cancelled, nothing happens. Else the
// keys are written by `writeKeys`, the file is replaced whole and "Your card has been saved!" is shown; when
// the file cannot be written, an "ERROR" message names the path instead and the old file stays as it was.
// Returns true when a file was written.
bool SaveCardFile(QWidget* owner, CardKind kind, const std::function<void(CardFileWriter&)>& writeKeys);
// The same with the keys of an editor's table, in its order.
bool SaveCardFile(QWidget* owner, CardKind kind, const CardKeys& keys);
// The same, with a step that runs once the path is known and before the keys are written (a picture the
// card names is written beside it). When the step fails (false, with *error) the card is not written and
// the "ERROR" message gives the step's reason.
using BeforeCardKeys = std::function<bool(const QString& path, QString* error)>;
bool SaveCardFile(QWidget* owner, CardKind kind, const CardKeys& keys, const BeforeCardKeys& before);

} // namespace kvr
