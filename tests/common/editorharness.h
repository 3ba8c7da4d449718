#pragma once
// The harness every editor's tests drive their editor with: the scripted dialogs, a folder of its own for
// the files a test writes, a fresh editor or one that opened a card file (as the program opens it), "[SAVE]"
// and "[CREATE]" through the editor's own buttons, "[CLEAR]" with its answer, and reading back the keys of a
// card file and the pixels of a bitmap.
#include "common/scripteddialogs.h"
#include "common/testsupport.h"

#include "core/cardfile/cardkind.h"
#include "shell/editorwindow.h"

#include <QImage>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

namespace testsupport {

// The keys of a card file for EditorDriver::cardFile: "SECTION/KEY" and the value, in the order written.
using CardFileKeys = QList<QPair<QString, QString>>;
// Gives `key` its value in place, or adds it at the end when it is not there yet.
void setCardFileKey(CardFileKeys& keys, const QString& key, const QString& value);

// The columns withBack, cut, size, front and back (where each side lies in the export; (-1,-1): no back) of a
// table of the export rule for sides of 150x254 pixels, and its four rows.
void addExportPlacementRows();

class EditorDriver {
public:
    explicit EditorDriver(kvr::CardKind kind);
    virtual ~EditorDriver();
    EditorDriver(const EditorDriver&) = delete;
    EditorDriver& operator=(const EditorDriver&) = delete;

    // Installed for as long as the harness lives: queue the answers, read what was asked and shown.
    ScriptedDialogs dialogs;

    kvr::CardKind kind() const { return m_kind; }
    // The harness's own folder (removed with the harness), and a file in it.
    QString folder() const { return m_dir.path(); }
    QString path(const QString& name) const;

    // Every window closed, the menu created hidden, then the editor created with its defaults and shown.
    kvr::EditorWindow* freshEditor();
    // Every window closed, the menu created hidden, then the card file opened as the menu's open entry does:
    // the editor of the file's kind, or nullptr when the file opened nothing.
    kvr::EditorWindow* openEditor(const QString& file);
    // Every window closed, the menu created hidden, then a fresh editor given the card file through its own
    // OpenSave, as OpenCardFile hands a file over (without first reading the file's kind).
    kvr::EditorWindow* openSaveEditor(const QString& file);
    kvr::EditorWindow* existingEditor() const;

    // Writes a card file of the harness's kind into its folder: CARDTYPE first, then the keys, each section's
    // keys together in the order given. Returns its path.
    QString cardFile(const QString& name, const CardFileKeys& keys) const;

    // "[SAVE]" (`cmdSave`) answered with the file `name` of the harness's folder; returns its path.
    QString save(QWidget* editor, const QString& name);
    // "[CREATE]" (`cmdCreate`) answered with the bitmap `name`; returns the bitmap written, read back as
    // RGB32 (null when none was written).
    QImage create(QWidget* editor, const QString& name);
    // "[CLEAR]" (`cmdClear`), its question answered.
    void clear(QWidget* editor, kvr::MsgResult answer);
    // The texts of the messages shown so far, in order.
    QStringList messageTexts() const;
    // The one message shown so far is the question of "[CLEAR]": Yes and No, the question icon, the
    // program's title.
    void verifyClearQuestion(
        const QString& question = QStringLiteral("Are you sure that you want to clear this card?")) const;
    // "[SAVE]" and "[CREATE]" cancelled say nothing; aimed into a folder that does not exist, each names
    // its file in an "ERROR" message owned by the editor and writes nothing. The `outlines` show again after
    // every export. A failure fails the running test.
    void checkSaveAndExportFailures(QWidget* editor, const QList<QWidget*>& outlines);
    // The menu's picture `menuImage` ("imgAlternateEnding") shows the editor and hides the menu; closing the
    // editor shows the menu again. A failure fails the running test.
    void checkMenuEntryOpensTheEditor(const char* menuImage);

    // The keys of a card file as "SECTION/KEY=value" lines in their order.
    static QStringList keyLines(const QString& file);
    // A bitmap file as RGB32 (null when it cannot be read).
    static QImage readBmp(const QString& file);

private:
    kvr::CardKind m_kind;
    QTemporaryDir m_dir;
};

// The harness for one editor class: the same, with the editor's own type.
template <typename Editor> class EditorHarness : public EditorDriver {
public:
    explicit EditorHarness(kvr::CardKind kind) : EditorDriver(kind) {}
    Editor* fresh() { return qobject_cast<Editor*>(freshEditor()); }
    Editor* open(const QString& file) { return qobject_cast<Editor*>(openEditor(file)); }
    Editor* openSave(const QString& file) { return qobject_cast<Editor*>(openSaveEditor(file)); }
    Editor* editor() const { return qobject_cast<Editor*>(existingEditor()); }
};

} // namespace testsupport
