#include "app/recovery.h"

#include "app/windows.h"
#include "controls/dialogs.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/picturepaths.h"
#include "core/platform/recoverycopies.h"
#include "shell/editorwindow.h"
#include "shell/shareddialogs.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>

#include <memory>
#include <optional>

namespace kvr::recovery {

namespace {

// How often an editor's values are compared with its copy: a change is written within a second.
constexpr int kCheckMilliseconds = 500;

// Beside the values, a copy names the folder its pictures were looked for in (the card file's it was
// opened from), so that a picture named by a relative path is found again when it is brought back.
const QString kRecoverySection = QStringLiteral("RECOVERY");
const QString kFolderKey = QStringLiteral("CARDFOLDER");
constexpr int kFolderBuffer = 4097;

std::unique_ptr<OwnCopies> g_copies;

QByteArray copyBytes(const CardValues& values, const QString& folder) {
    CardFileWriter writer(values.kind());
    writeCardValues(writer, values);
    if (!folder.isEmpty())
        writer.text(kRecoverySection, kFolderKey, folder);
    return writer.bytes();
}

// Applies values to a freshly made editor as they were held, their pictures looked for in `folder`.
void applyHeld(EditorWindow* editor, const CardValues& values, const QString& folder) {
    const picturepaths::CardFolderScope pictures(
        folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral(".")));
    editor->setValues(values);
}

// The copy of one editor.
class CopyKeeper : public QObject {
    Q_OBJECT
public:
    explicit CopyKeeper(EditorWindow* editor)
        : QObject(editor), m_editor(editor), m_name(cardTypeName(editor->cardKind())),
          m_defaults(editor->values()) {
        connect(editor, &EditorWindow::cardFileOpened, this, [this] {
            m_folder = picturepaths::cardFolder();
            matchFile();
        });
        connect(editor, &EditorWindow::cardFileSaved, this, &CopyKeeper::matchFile);
        connect(editor, &EditorWindow::editorClosed, this, &CopyKeeper::drop);
        connect(&m_timer, &QTimer::timeout, this, &CopyKeeper::check);
        m_timer.start(kCheckMilliseconds);
    }
    ~CopyKeeper() override { drop(); }

    // The editor holds a design not saved anywhere, its pictures from `folder`: its copy is written now.
    void heldUnsaved(const QString& folder) {
        m_folder = folder;
        m_file.reset();
        check();
    }

    void check() {
        if (!g_copies || !m_editor->isVisible() || m_editor->loading())
            return;
        const CardValues values = m_editor->values();
        if (values == m_defaults || values == m_file) {
            drop();
            return;
        }
        if (values == m_written && m_folder == m_writtenFolder)
            return;
        if (g_copies->write(m_name, copyBytes(values, m_folder))) {
            m_written = values;
            m_writtenFolder = m_folder;
        }
    }

private:
    void matchFile() {
        m_file = m_editor->values();
        drop();
    }
    void drop() {
        if (m_written && g_copies)
            g_copies->remove(m_name);
        m_written.reset();
    }

    EditorWindow* m_editor;
    QString m_name;
    CardValues m_defaults;
    std::optional<CardValues> m_file;
    QString m_folder;
    std::optional<CardValues> m_written;
    QString m_writtenFolder;
    QTimer m_timer;
};

// Shows a fresh editor of the values' kind holding them, unsaved; false when there is no such editor.
bool bringBack(const CardValues& values, const QString& folder) {
    EditorWindow* e = editor(values.kind());
    if (!e)
        return false;
    e->showEditor();
    applyHeld(e, values, folder);
    if (auto* keeper = e->findChild<CopyKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->heldUnsaved(folder);
    return true;
}

struct HeldDesign {
    QString path;
    CardValues values;
    QString folder;
};

// The values of a copy, or why it cannot be read.
std::optional<HeldDesign> readCopy(const QString& path, QString* why) {
    *why = CardFileReader::unreadableReason(path);
    if (!why->isEmpty())
        return std::nullopt;
    const CardFileReader reader(path);
    const std::optional<CardKind> kind = cardKindOf(reader);
    if (!kind) {
        *why = QStringLiteral("It names no kind of card this program makes.");
        return std::nullopt;
    }
    return HeldDesign{path, readCardValues(reader, *kind),
                      reader.text(kRecoverySection, kFolderKey, kFolderBuffer)};
}

bool offerLeftCopies() {
    LeftCopies left;
    QList<HeldDesign> designs;
    for (const QString& path : left.paths()) {
        if (!QFileInfo::exists(path))
            continue; // its program removed it as it ended
        QString why;
        if (std::optional<HeldDesign> design = readCopy(path, &why)) {
            designs.append(*design);
            continue;
        }
        const QString aside = left.setAside(path);
        ShowErrorMessage(
            nullptr,
            QStringLiteral("A design kept when the program last ended could not be read%1:\n%2\n\n%3")
                .arg(aside.isEmpty() ? QString() : QStringLiteral(" and has been set aside"),
                     QDir::toNativeSeparators(aside.isEmpty() ? path : aside), why));
    }
    if (designs.isEmpty())
        return false;
    const MsgResult answer = dialogs().message(
        nullptr, QStringLiteral("Designs that were not saved when the program last ended can be restored."),
        texts::ProgramTitle, MsgButtons::RestoreDiscard, MsgIcon::Question);
    bool shown = false;
    for (const HeldDesign& design : designs) {
        if (answer == MsgResult::Restore) {
            // An editor that holds another design: brought back at a later start.
            if (windows().existing(design.values.kind()) || !bringBack(design.values, design.folder))
                continue;
            shown = true;
        }
        left.remove(design.path);
    }
    return shown;
}

// For the program's tests: the card file named by KVR_TEST_UNSAVED_DESIGN is put into its editor as a
// design not saved, as a design brought back is.
bool holdTestDesign() {
    const QString path = qEnvironmentVariable("KVR_TEST_UNSAVED_DESIGN");
    QString why;
    const std::optional<HeldDesign> design = path.isEmpty() ? std::nullopt : readCopy(path, &why);
    return design && bringBack(design->values, QFileInfo(path).absolutePath());
}

} // namespace

void keepCopies() {
    if (g_copies)
        return;
    g_copies = std::make_unique<OwnCopies>();
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &stopKeepingCopies);
}

bool offerCopies() {
    const bool restored = offerLeftCopies();
    return holdTestDesign() || restored;
}

void keepCopiesOf(EditorWindow* editor) {
    if (g_copies && !editor->findChild<CopyKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        new CopyKeeper(editor); // owned by the editor
}

void stopKeepingCopies() {
    g_copies.reset();
}

} // namespace kvr::recovery

#include "recovery.moc"
