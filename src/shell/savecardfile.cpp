/*
 * Runs one save from start to finish: ask for a path, run the caller's optional step, compose and
 * write the values, then report the outcome. A chosen path ends in one message, of success or of
 * failure, while a cancelled dialog ends silently.
 */
#include "shell/savecardfile.h"

#include "core/cardfile/picturepaths.h"
#include "shell/shareddialogs.h"

#include <QDir>
#include <QFileInfo>

namespace kvr {

namespace {

bool saveCard(QWidget* owner, const std::function<CardValues()>& values, const BeforeCardKeys& before,
              const QString& pictureFolder) {
    const QString path = SaveFileDialog(texts::CardFilter, texts::CardPattern, texts::SaveCardTitle,
                                        texts::CardExtension, owner);
    if (path.isEmpty())
        return false;
    QString error;
    // An unset `before` counts as success. When a set one fails, `written` is false and `values()`
    // is not called.
    bool written = !before || before(path, &error);
    if (written)
        written = picturepaths::writeCardFile(values(), path, pictureFolder, &error);
    if (!written) {
        ShowErrorMessage(owner, QStringLiteral("The card file could not be saved:\n%1\n\n%2")
                                    .arg(QDir::toNativeSeparators(path), error));
        return false;
    }
    ShowSavedMessage(owner);
    return true;
}

} // namespace

bool SaveCardFile(QWidget* owner, const std::function<CardValues()>& values, const BeforeCardKeys& before,
                  const QString& pictureFolder) {
    return saveCard(owner, values, before, pictureFolder);
}

} // namespace kvr
