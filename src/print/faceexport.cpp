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

namespace {

// A PNG's face is drawn whole before it is written (drawn in bands its texts, surfaces and pictures would
// not give the same dots): larger than this, with what the drawing holds besides, the export would pass
// 400 MB, so it is refused, naming the highest resolution at which the card can be drawn.
constexpr qint64 MaxFaceBytes = 320LL << 20;

qint64 faceBytes(const Face& face, int dpi) {
    const QSize dots = printlayout::toDots(face.size, dpi);
    return qint64(dots.width()) * dots.height() * 4;
}

} // namespace

QString tooLargeToDraw(const Face& face, int dpi) {
    if (faceBytes(face, dpi) <= MaxFaceBytes)
        return {};
    int most = dpi;
    while (most > printlayout::MinDpi && faceBytes(face, most) > MaxFaceBytes)
        --most;
    const QSize dots = printlayout::toDots(face.size, dpi);
    return QStringLiteral(
               "at %1 dpi the card is %2 x %3 dots, too large to draw; it can be drawn at up to %4 dpi.")
        .arg(dpi)
        .arg(dots.width())
        .arg(dots.height())
        .arg(most);
}

bool writeFaceExport(const Face& face, const QString& path, int dpi, QString* error, double bleed) {
    switch (exportTypeOf(path)) {
    case ExportType::Png:
        if (const QString why = tooLargeToDraw(face, dpi); !why.isEmpty()) {
            if (error)
                *error = why;
            return false;
        }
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
