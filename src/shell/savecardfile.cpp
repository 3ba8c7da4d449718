#include "shell/savecardfile.h"

#include "shell/shareddialogs.h"

#include <QDir>

namespace kvr {

bool SaveCardFile(QWidget* owner, CardKind kind, const CardKeys& keys) {
    return SaveCardFile(owner, kind, [&keys](CardFileWriter& w) { writeCardKeys(w, keys); });
}

bool SaveCardFile(QWidget* owner, CardKind kind, const std::function<void(CardFileWriter&)>& writeKeys) {
    const QString path = SaveFileDialog(texts::CardFilter, texts::CardPattern, texts::SaveCardTitle,
                                        texts::CardExtension, owner);
    if (path.isEmpty())
        return false;
    CardFileWriter writer(kind);
    writeKeys(writer);
    QString error;
    if (!writer.commit(path, &error)) {
        ShowErrorMessage(owner, QStringLiteral("The card file could not be saved:\n%1\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    ShowSavedMessage(owner);
    return true;
}

} // namespace kvr
