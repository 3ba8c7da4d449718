#include "shell/savecardfile.h"

#include "shell/shareddialogs.h"

#include <QDir>

namespace kvr {

namespace {

bool saveCard(QWidget* owner, CardKind kind, const std::function<void(CardFileWriter&)>& writeKeys,
              const BeforeCardKeys& before) {
    const QString path = SaveFileDialog(texts::CardFilter, texts::CardPattern, texts::SaveCardTitle,
                                        texts::CardExtension, owner);
    if (path.isEmpty())
        return false;
    QString error;
    bool written = !before || before(path, &error);
    if (written) {
        CardFileWriter writer(kind);
        writeKeys(writer);
        written = writer.commit(path, &error);
    }
    if (!written) {
        ShowErrorMessage(owner, QStringLiteral("The card file could not be saved:\n%1\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    ShowSavedMessage(owner);
    return true;
}

} // namespace

bool SaveCardFile(QWidget* owner, CardKind kind, const CardKeys& keys) {
    return SaveCardFile(owner, kind, keys, nullptr);
}

bool SaveCardFile(QWidget* owner, CardKind kind, const CardKeys& keys, const BeforeCardKeys& before) {
    return saveCard(
        owner, kind, [&keys](CardFileWriter& w) { writeCardKeys(w, keys); }, before);
}

bool SaveCardFile(QWidget* owner, CardKind kind, const std::function<void(CardFileWriter&)>& writeKeys) {
    return saveCard(owner, kind, writeKeys, nullptr);
}

} // namespace kvr
