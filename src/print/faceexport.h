#pragma once
// A card's export written from its face (core/faces), as its file's name asks.
#include "core/faces/face.h"

#include <QString>

namespace kvr::cardexport {

// What an export is written as: the bitmap (the default), a PNG at 300 dots to the inch, or a PDF of the
// card's true size.
enum class ExportType { Bitmap, Png, Pdf };
// The type a file name asks for: ".png" a PNG, ".pdf" a PDF (in any letter case), anything else the bitmap.
ExportType exportTypeOf(const QString& path);

// Why the face cannot be drawn as a PNG at `dpi` (too many dots to hold at once), naming the highest
// resolution it can be drawn at; empty when it can.
QString tooLargeToDraw(const Face& face, int dpi);

// Writes the face to `path` as its name asks: the bitmap as "[CREATE]" composes it, or the face drawn as a
// PNG at `dpi` or as a PDF whose pictures print at `dpi`, these two with `bleed` millimetres of the export's
// edge pixels continued outwards all round. False (with *error) when it cannot be written.
bool writeFaceExport(const Face& face, const QString& path, int dpi, QString* error = nullptr,
                     double bleed = 0);

} // namespace kvr::cardexport
