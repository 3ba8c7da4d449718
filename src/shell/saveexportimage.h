#pragma once
// The closing steps of "[CREATE]" around the export: the dialog that names it and chooses its type, and the
// message that reports it.
#include "core/faces/face.h"
#include "print/exportlayout.h"

#include <QImage>
#include <QString>

class QWidget;

namespace kvr::cardexport {

// What an export is written as: the bitmap (the default), a PNG at 300 dots to the inch, or a PDF of the
// card's true size.
enum class ExportType { Bitmap, Png, Pdf };
// The type a file name asks for: ".png" a PNG, ".pdf" a PDF (in any letter case), anything else the bitmap.
ExportType exportTypeOf(const QString& path);

// Writes the export `layout` to `path` as its name asks: the bitmap `bitmap` (the export as composed), or the
// export drawn again as a PNG at `dpi` or as a PDF whose pictures print at `dpi`, these two with `bleed`
// millimetres of the export's edge pixels continued outwards all round (cardrender::writePdf). False (with
// *error) when it cannot be written.
bool writeExport(const ExportLayout& layout, const QImage& bitmap, const QString& path, int dpi,
                 QString* error = nullptr, double bleed = 0);
// The same for a card's face (core/faces): the bitmap as "[CREATE]" composes it, or the face drawn as a PNG
// or a PDF.
bool writeFaceExport(const Face& face, const QString& path, int dpi, QString* error = nullptr,
                     double bleed = 0);

// The closing steps of "[CREATE]": asks for the file's name and type (owned by `owner`); when one came back
// writes the export to it and shows "Your card has been created!" (or `createdText`), or an "ERROR" message
// naming the path when it cannot be written. Returns true when a file was written.
bool SaveExportImage(QWidget* owner, const ExportLayout& layout, const QImage& bitmap,
                     const QString& createdText = QString());
// The same for a card's face: the bitmap the face painter draws, or the face drawn as a PNG or a PDF.
bool SaveExportImage(QWidget* owner, const Face& face, const QString& createdText = QString());

} // namespace kvr::cardexport
