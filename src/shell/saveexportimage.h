#pragma once
// The closing steps of "[CREATE]" around the export: the dialog that names it and chooses its type, and the
// message that reports it.
#include "print/faceexport.h"

#include <QString>

class QWidget;

namespace kvr::cardexport {

// The closing steps of "[CREATE]": asks for the file's name and type (owned by `owner`); when one came back
// writes the card's face to it (the bitmap the face painter draws, or the face drawn as a PNG or a PDF) and
// shows "Your card has been created!" (or `createdText`), or an "ERROR" message naming the path when it
// cannot be written. Returns true when a file was written.
bool SaveExportImage(QWidget* owner, const Face& face, const QString& createdText = QString());

} // namespace kvr::cardexport
