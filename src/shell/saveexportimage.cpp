#include "shell/saveexportimage.h"

#include "controls/dialogs.h"
#include "core/cardfile/cardexport.h"
#include "core/platform/pixelops.h"
#include "core/print/printlayout.h"
#include "print/cardrender.h"
#include "shell/layoutrender.h"
#include "shell/shareddialogs.h"

#include <QCoreApplication>
#include <QDir>

namespace kvr::cardexport {

bool writeExport(const ExportLayout& layout, const QImage& bitmap, const QString& path, int dpi,
                 QString* error, double bleed) {
    switch (exportTypeOf(path)) {
    case ExportType::Png:
        return cardrender::writePng(
            pixelops::extendEdges(cardrender::composeAtDpi(layout, dpi), printlayout::bleedDots(bleed, dpi)),
            dpi, path, error);
    case ExportType::Pdf:
        return cardrender::writePdf(layout, path, dpi, error, bleed);
    case ExportType::Bitmap:
        break;
    }
    return writeBmp24(bitmap, path, error);
}

bool SaveExportImage(QWidget* owner, const ExportLayout& layout, const QImage& bitmap,
                     const QString& createdText) {
    const QList<FileType> types = {{texts::BitmapFilter, texts::BitmapPattern, texts::BitmapExtension},
                                   {texts::PngFilter, texts::PngPattern, texts::PngExtension},
                                   {texts::PdfFilter, texts::PdfPattern, texts::PdfExtension}};
    const QString path = dialogs().saveFileOfTypes(owner, types, texts::CreateCardTitle);
    if (path.isEmpty())
        return false;
    QString error;
    if (!writeExport(layout, bitmap, path, printlayout::PrintDpi, &error)) {
        const QString what =
            exportTypeOf(path) == ExportType::Bitmap ? QStringLiteral("bitmap") : QStringLiteral("card");
        ShowErrorMessage(owner, QStringLiteral("The %1 could not be written:\n%2\n\n%3")
                                    .arg(what, QDir::toNativeSeparators(path), error));
        return false;
    }
    QCoreApplication::processEvents();
    if (createdText.isEmpty())
        ShowCreatedMessage(owner);
    else
        ShowInfoMessage(owner, createdText);
    return true;
}

} // namespace kvr::cardexport
