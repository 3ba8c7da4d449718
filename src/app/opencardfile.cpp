/*
 * Turns a card file, or a reading already made, into an open editor. The path entry points first
 * refuse an unreadable file; all of them end in openReading(), which finds the kind, gets an
 * editor for it and calls OpenSave. A refusal shows a message and returns nullptr before OpenSave
 * is reached.
 */
#include "app/opencardfile.h"

#include "app/windows.h"
#include "core/cardfile/cardfile.h"
#include "core/cardfile/cardmessages.h"
#include "core/cardfile/picturepaths.h"
#include "shell/editorwindow.h"
#include "shell/shareddialogs.h"

#include <QDir>

namespace kvr {

namespace {

EditorWindow* openReading(const CardFileReader& file, const QString& openedAs, const EditorFor& editorFor);

void refuseCardFile(const QString& path, const QString& why) {
    ShowErrorMessage(nullptr, cardmessages::refused(path, why));
}

} // namespace

bool OpenCardFile(const QString& path) {
    return openCardFileEditor(path) != nullptr;
}

EditorWindow* openCardFileEditor(const QString& path) {
    return openCardFileEditor(path, {});
}

EditorWindow* openCardFileEditor(const QString& path, const EditorFor& editorFor) {
    const QString trimmed = path.trimmed();
    if (const QString why = CardFileReader::unreadableReason(trimmed); !why.isEmpty()) {
        refuseCardFile(trimmed, why);
        return nullptr;
    }
    // The reading uses the trimmed path, but the editor is given the path as the caller wrote it.
    return openReading(CardFileReader(trimmed), path, editorFor);
}

EditorWindow* openCardReading(const CardFileReader& file, const QString& openedAs) {
    return openReading(file, openedAs, {});
}

namespace {

EditorWindow* openReading(const CardFileReader& file, const QString& openedAs, const EditorFor& editorFor) {
    auto refuse = [&](const QString& why) {
        refuseCardFile(file.path(), why);
        return static_cast<EditorWindow*>(nullptr);
    };
    const QString type = cardTypeText(file);
    const auto kind = cardKindFromType(type);
    // Checked before editorFor is called, so an unknown kind never takes a spare editor from the
    // caller.
    if (!kind)
        return refuse(cardmessages::unknownKind(file));
    // An empty editorFor and one that returns nullptr both lead to a new editor.
    EditorWindow* e = editorFor ? editorFor(*kind) : nullptr;
    if (!e)
        e = newEditor(*kind);
    if (!e)
        return refuse(QStringLiteral("Cards of the kind \"%1\" cannot be opened yet.").arg(type));
    // This and the folder scope must outlive the OpenSave call, so both are named locals.
    const ReadingHandOver handOver(file); // the editor applies this reading; the file is read once
    const picturepaths::CardFolderScope pictures(file.path()); // its pictures are looked for beside it
    e->OpenSave(openedAs.isEmpty() ? file.path() : openedAs);
    return e;
}

} // namespace

} // namespace kvr
