#pragma once
// The steps of "[SAVE]" around the card file: the dialog that names it and the message that reports it.
#include "core/cardfile/cardschema.h"

#include <functional>

class QWidget;

namespace kvr {

// A step that runs once the path is known and before the values are composed (a picture the card names is
// written beside it). When the step fails (false, with *error) the card is not written and the "ERROR"
// message gives the step's reason.
using BeforeCardKeys = std::function<bool(const QString& path, QString* error)>;

// "[SAVE]": asks for the path (the card file dialog, owned by `owner`); cancelled, nothing happens. Else
// `before` runs, the values `values` composes are written by their kind's schema, the file is replaced whole
// and "Your card has been saved!" is shown; when the file cannot be written, an "ERROR" message names the
// path instead and the old file stays as it was. Returns true when a file was written.
// A design whose pictures are read from `pictureFolder` (that of the card file it was opened from), saved
// into another folder, names its pictures by relative paths from there (picturepaths::movedTo).
bool SaveCardFile(QWidget* owner, const std::function<CardValues()>& values,
                  const BeforeCardKeys& before = {}, const QString& pictureFolder = {});

} // namespace kvr
