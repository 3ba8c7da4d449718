#include "editors/common/picturefilesteps.h"

#include "core/cardfile/picturepaths.h"
#include "core/faces/faceparts.h"
#include "core/platform/pictures/picturefile.h"
#include "shell/editorwindow.h"
#include "shell/shareddialogs.h"

#include <QWidget>

namespace kvr {

namespace {
// The editor a picture is read for (its dialogs' owner is the editor or lies in it).
EditorWindow* editorOf(QWidget* owner) {
    return owner ? qobject_cast<EditorWindow*>(owner->window()) : nullptr;
}
QImage loadNeeded(const QString& path, const PictureNeed& need) {
    return need.atMost > 0 ? loadPictureAtMost(path, need.atMost) : loadPictureFile(path, need.part);
}
} // namespace

ChosenPicture choosePictureFile(QWidget* owner, const QString& title, PathBlanks blanks, PictureNeed need) {
    ChosenPicture chosen;
    const QString answer = OpenFileDialog(texts::PictureFilter, texts::PicturePattern, title, owner);
    if (answer.isEmpty())
        return chosen;
    chosen.path = blanks == PathBlanks::Trimmed ? answer.trimmed() : answer;
    chosen.image = loadNeeded(chosen.path, need);
    if (chosen.image.isNull()) {
        chosen.result = ChosenPicture::Result::Unusable;
        ShowUnusablePictureMessage(owner, chosen.path);
    } else {
        chosen.result = ChosenPicture::Result::Loaded;
        if (EditorWindow* editor = editorOf(owner))
            editor->holdPicture(chosen.path, need.part, chosen.image);
    }
    return chosen;
}

QSize partShownIn(const QWidget* box) {
    constexpr int Margin = 2;
    return box->size() + QSize(Margin, Margin);
}

QImage loadStoredPicture(QWidget* owner, const QString& path, const QString& notFound, PictureNeed need) {
    if (path.isEmpty())
        return {};
    EditorWindow* editor = editorOf(owner);
    // A design given back by undo shows the picture as it was read then, whatever the file holds now.
    if (editor)
        if (const std::optional<QImage> held = editor->restoringPicture(path, need.part))
            return *held;
    // Read from where the card's folder has it; the message names what the card file says.
    QImage image = loadNeeded(picturepaths::locate(path), need);
    if (image.isNull())
        ShowPictureNotFound(owner, notFound, path);
    else if (editor)
        editor->holdPicture(path, need.part, image);
    return image;
}

} // namespace kvr
