#include "shell/saveexportimage.h"

#include "controls/dialogs.h"
#include "core/cardfile/cardexport.h"
#include "core/print/printlayout.h"
#include "shell/shareddialogs.h"

#include <QCoreApplication>
#include <QDir>

#include <functional>

namespace kvr::cardexport {

namespace {

// Asks for the export's file name and type, writes it with `write` and says it was created (`createdText`,
// or "Your card has been created!"), or names the path that could not be written.
bool saveExport(QWidget* owner, const QString& createdText,
                const std::function<bool(const QString& path, QString* error)>& write) {
    const QList<FileType> types = {{texts::BitmapFilter, texts::BitmapPattern, texts::BitmapExtension},
                                   {texts::PngFilter, texts::PngPattern, texts::PngExtension},
                                   {texts::PdfFilter, texts::PdfPattern, texts::PdfExtension}};
    const QString path = dialogs().saveFileOfTypes(owner, types, texts::CreateCardTitle);
    if (path.isEmpty())
        return false;
    QString error;
    if (!write(path, &error)) {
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

} // namespace

bool SaveExportImage(QWidget* owner, const Face& face, const QString& createdText) {
    return saveExport(owner, createdText, [&](const QString& path, QString* error) {
        return writeFaceExport(face, path, printlayout::PrintDpi, error);
    });
}

} // namespace kvr::cardexport
