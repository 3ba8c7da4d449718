#include "app/opencardfile.h"

#include "app/windows.h"
#include "core/cardfile/cardfile.h"
#include "shell/editorwindow.h"

namespace kvr {

bool OpenCardFile(const QString& path) {
    const auto kind = cardKindOf(CardFileReader(path));
    if (!kind)
        return false;
    EditorWindow* e = editor(*kind);
    if (!e)
        return false;
    e->OpenSave(path);
    return true;
}

} // namespace kvr
