#pragma once
// The closing steps of "[CREATE]" around the export: the dialog that names it and chooses its type, and the
// message that reports it.
#include "print/faceexport.h"
#include "shell/exportlayout.h"

#include <QImage>
#include <QString>

class QWidget;

namespace kvr::cardexport {

// Writes the export `layout` to `path` as its name asks: the bitmap `bitmap` (the export as composed), or the
// export drawn again as a PNG at `dpi` or as a PDF whose pictures print at `dpi`, these two with `bleed`
// millimetres of the export's edge pixels continued outwards all round (cardrender::writePdf). False (with
// *error) when it cannot be written.
bool writeExport(const ExportLayout& layout, const QImage& bitmap, const QString& path, int dpi,
                 QString* error = nullptr, double bleed = 0);

// The closing steps of "[CREATE]": asks for the file's name and type (owned by `owner`); when one came back
// writes the export to it and shows "Your card has been created!" (or `createdText`), or an "ERROR" message
// naming the path when it cannot be written. Returns true when a file was written.
bool SaveExportImage(QWidget* owner, const ExportLayout& layout, const QImage& bitmap,
                     const QString& createdText = QString());
// The same for a card's face: the bitmap the face painter draws, or the face drawn as a PNG or a PDF.
bool SaveExportImage(QWidget* owner, const Face& face, const QString& createdText = QString());

} // namespace kvr::cardexport
