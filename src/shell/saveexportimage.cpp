#include "shell/saveexportimage.h"

#include "core/cardfile/cardexport.h"
#include "shell/shareddialogs.h"

#include <QCoreApplication>
#include <QDir>

namespace kvr::cardexport {

bool SaveExportImage(QWidget* owner, const QImage& image, const QString& createdText) {
    const QString path = SaveFileDialog(texts::BitmapFilter, texts::BitmapPattern, texts::CreateCardTitle,
                                        texts::BitmapExtension, owner);
    if (path.isEmpty())
        return false;
    QString error;
    if (!writeBmp24(image, path, &error)) {
        ShowErrorMessage(owner, QStringLiteral("The bitmap could not be written:\n%1\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), error));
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
