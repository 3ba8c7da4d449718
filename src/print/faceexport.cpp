#include "print/faceexport.h"

#include "core/cardfile/cardexport.h"
#include "core/faces/facepainter.h"
#include "core/print/printlayout.h"
#include "print/cardrender.h"

#include <QFileInfo>

namespace kvr::cardexport {

ExportType exportTypeOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("png"))
        return ExportType::Png;
    if (suffix == QLatin1String("pdf"))
        return ExportType::Pdf;
    return ExportType::Bitmap;
}

bool writeFaceExport(const Face& face, const QString& path, int dpi, QString* error, double bleed) {
    switch (exportTypeOf(path)) {
    case ExportType::Png:
        return cardrender::writePngWithBleed(facepainter::faceAtDpi(face, dpi),
                                             printlayout::bleedDots(bleed, dpi), dpi, path, error);
    case ExportType::Pdf:
        return cardrender::writePdf(face, path, dpi, error, bleed);
    case ExportType::Bitmap:
        break;
    }
    return writeBmp24(facepainter::faceBitmap(face), path, error);
}

} // namespace kvr::cardexport
