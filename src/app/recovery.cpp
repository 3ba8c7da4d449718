#include "app/recovery.h"

#include "app/windows.h"
#include "controls/dialogs.h"
#include "core/cardfile/cardschema.h"
#include "core/cardfile/deckfile.h"
#include "core/cardfile/picturepaths.h"
#include "core/platform/files/recoverycopies.h"
#include "core/platform/ini/profile.h"
#include "deck/frmdeck.h"
#include "shell/editorwindow.h"
#include "shell/shareddialogs.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTimer>
#include <QUndoStack>

#include <memory>
#include <optional>

namespace kvr::recovery {

namespace {

// How soon after a change of the design its copy is compared and written: within a second, and no more
// often than this while the changes go on.
constexpr int kWriteDelay = 300;

// Beside the values, a copy keeps in a section of its own what the design shows that no value says: the
// folder its pictures were looked for in (the card file's it was opened from), so that a picture named by a
// relative path is found again; a bonus card's built-in picture, which has no file until the card is saved
// (PNG, in base 64); and what the editor's layout keeps (its words, percent-encoded). The section's format
// marks the file as a copy the program wrote: no other file of the folder is offered or removed.
const QString kRecoverySection = QStringLiteral("RECOVERY");
const QString kFormatKey = QStringLiteral("FORMAT");
const QString kFolderKey = QStringLiteral("CARDFOLDER");
const QString kPictureKey = QStringLiteral("BUILTINPICTURE");
const QString kLayoutKey = QStringLiteral("LAYOUT");
constexpr int kFormat = 1;
constexpr int kFolderBuffer = 4097;
constexpr int kWholeBuffer = int(CardFileReader::MaxFileSize);

// A deck's copy is a deck file whose own section says so; no card's copy has that key, and a deck's copy is
// never read as a card's.
const QString kDeckFormatKey = QStringLiteral("DECKFORMAT");
const QString kDeckFileKey = QStringLiteral("DECKFILE");
const QString kDeckCopyName = QStringLiteral("DECK.") + QLatin1String(deckfile::Suffix);

std::unique_ptr<OwnCopies> g_copies;
bool g_toldNotKept = false;

QByteArray copyBytes(const DesignState& design, const QString& folder) {
    CardFileWriter writer(design.values.kind());
    writeCardValues(writer, design.values);
    writer.number(kRecoverySection, kFormatKey, kFormat);
    if (!folder.isEmpty())
        writer.text(kRecoverySection, kFolderKey, folder);
    if (!design.builtInPicture.isNull()) {
        QBuffer png;
        png.open(QIODevice::WriteOnly);
        design.builtInPicture.save(&png, "PNG");
        writer.text(kRecoverySection, kPictureKey, QString::fromLatin1(png.data().toBase64()));
    }
    if (!design.layout.isEmpty())
        writer.text(kRecoverySection, kLayoutKey,
                    QString::fromLatin1(design.layout.toUtf8().toPercentEncoding()));
    return writer.bytes();
}

// Gives a freshly made editor a design as it was held, its pictures looked for in `folder`.
void applyHeld(EditorWindow* editor, const DesignState& design, const QString& folder) {
    const picturepaths::CardFolderScope pictures(
        folder.isEmpty() ? QString() : QDir(folder).filePath(QStringLiteral(".")));
    editor->setDesign(design);
}

// Whether two states of an editor show the same design (the pictures read from files are those the values
// name).
bool sameDesign(const DesignState& a, const DesignState& b) {
    return a.values == b.values && a.builtInPicture.cacheKey() == b.builtInPicture.cacheKey() &&
           a.layout == b.layout;
}

// Says once, at the first design that cannot be kept, that none can be; editing goes on.
void tellNotKept(QWidget* owner, const QString& why) {
    if (g_toldNotKept)
        return;
    g_toldNotKept = true;
    dialogs().message(
        owner,
        QStringLiteral("Unsaved designs cannot be kept against a crash in the folder\n%1\n%2\n\n"
                       "You can go on editing; save your designs to keep them.")
            .arg(QDir::toNativeSeparators(g_copies->folder()), why),
        texts::ProgramTitle, MsgButtons::Ok, MsgIcon::Exclamation);
}

// A copy's timer: a change starts it unless it runs, so that the copy is compared and written kWriteDelay
// after the first change of a run and no more often while the changes go on.
class WriteSoon : public QTimer {
public:
    template <typename Keeper> WriteSoon(Keeper* keeper, void (Keeper::*write)()) {
        setSingleShot(true);
        setInterval(kWriteDelay);
        connect(this, &QTimer::timeout, keeper, write);
    }
    void changed() {
        if (!isActive())
            start();
    }
};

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
        // Nothing is compared or written while nothing changes.
        connect(editor, &EditorWindow::designChanged, this, [this] { m_timer.changed(); });
    }
    ~CopyKeeper() override { drop(); }

    // The editor holds a design not saved anywhere, its pictures from `folder`: its copy is written now.
    void heldUnsaved(const QString& folder) {
        m_folder = folder;
        m_file.reset();
        check();
    }

    void check() {
        if (!g_copies || !m_editor->isVisible())
            return;
        if (m_editor->loading()) { // compared once the card is applied
            m_timer.start();
            return;
        }
        const DesignState design = m_editor->designState();
        // A built-in picture is in no file until the card is saved.
        if (design.builtInPicture.isNull() && (design.values == m_defaults || design.values == m_file)) {
            drop();
            return;
        }
        if (m_tried && sameDesign(design, *m_tried) && m_folder == m_triedFolder)
            return; // written, or failed and tried again at the next change
        m_tried = design;
        m_triedFolder = m_folder;
        QString why;
        if (g_copies->write(m_name, copyBytes(design, m_folder), &why))
            m_kept = true;
        else
            tellNotKept(m_editor, why);
    }

private:
    void matchFile() {
        m_file = m_editor->values();
        drop();
    }
    void drop() {
        if (m_kept && g_copies)
            g_copies->remove(m_name);
        m_kept = false;
        m_tried.reset();
    }

    EditorWindow* m_editor;
    QString m_name;
    CardValues m_defaults;
    std::optional<CardValues> m_file;
    QString m_folder;
    bool m_kept = false; // the copy is in the folder
    std::optional<DesignState> m_tried;
    QString m_triedFolder;
    WriteSoon m_timer{this, &CopyKeeper::check};
};

// The copy of the deck window's deck.
class DeckKeeper : public QObject {
    Q_OBJECT
public:
    explicit DeckKeeper(frmDeck* deck) : QObject(deck), m_deck(deck) {
        connect(deck, &frmDeck::deckClosed, this, &DeckKeeper::drop);
        // Every edit of a deck is a step of its history: a copy is compared and written shortly after one.
        connect(deck->undoStack, &QUndoStack::indexChanged, this, [this] { m_timer.changed(); });
        connect(deck->undoStack, &QUndoStack::cleanChanged, this, [this] { m_timer.changed(); });
    }
    ~DeckKeeper() override { drop(); }

    void check() {
        if (!g_copies || !m_deck->isVisible())
            return;
        if (m_deck->isSaved()) {
            drop();
            return;
        }
        QString why;
        QByteArray bytes = deckfile::deckFileBytes(m_deck->asDeckFile(), g_copies->folder(), &why);
        if (bytes.isEmpty())
            return;
        profile::Writer marker;
        marker.write(kRecoverySection, kDeckFormatKey, QString::number(kFormat));
        if (!m_deck->deckFile().isEmpty())
            marker.write(kRecoverySection, kDeckFileKey, m_deck->deckFile());
        bytes += marker.bytes();
        if (bytes == m_tried)
            return; // written, or failed and tried again at the next change
        m_tried = bytes;
        if (g_copies->write(kDeckCopyName, bytes, &why))
            m_kept = true;
        else
            tellNotKept(m_deck, why);
    }

private:
    void drop() {
        if (m_kept && g_copies)
            g_copies->remove(kDeckCopyName);
        m_kept = false;
        m_tried.clear();
    }

    frmDeck* m_deck;
    bool m_kept = false;
    QByteArray m_tried;
    WriteSoon m_timer{this, &DeckKeeper::check};
};

struct HeldDeck {
    QString path;
    deckfile::Deck deck;
    QString deckFile; // the deck file it was opened from or saved to
};

// The deck of a deck's copy (one that has the copy's own key), or why it cannot be read.
std::optional<HeldDeck> readDeckCopy(const QString& path, QString* why) {
    const std::optional<deckfile::Deck> deck = deckfile::readDeck(path, why);
    if (!deck)
        return std::nullopt;
    const CardFileReader reader(path);
    if (reader.text(kRecoverySection, kDeckFormatKey).isEmpty()) {
        *why = QStringLiteral("It is no copy of a deck this program kept.");
        return std::nullopt;
    }
    return HeldDeck{path, *deck, reader.text(kRecoverySection, kDeckFileKey, kFolderBuffer)};
}

// Shows the deck window holding the deck, not saved.
void bringBackDeck(const HeldDeck& held) {
    frmDeck* d = deckWindow();
    hideMenu();
    d->show();
    d->raise();
    d->restoreDeck(held.deck, held.deckFile);
    if (auto* keeper = d->findChild<DeckKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->check();
}

struct HeldDesign {
    QString path;
    DesignState design;
    QString folder;
    bool ownCopy = false; // written by the program as a recovery copy
};

// Shows a fresh editor of the design's kind holding it, unsaved; false when there is no such editor.
bool bringBack(const HeldDesign& held) {
    EditorWindow* e = editor(held.design.values.kind());
    if (!e)
        return false;
    e->showEditor();
    applyHeld(e, held.design, held.folder);
    if (auto* keeper = e->findChild<CopyKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        keeper->heldUnsaved(held.folder);
    return true;
}

// The design of a copy, or why it cannot be read.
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
    HeldDesign held{path, DesignState(*kind), reader.text(kRecoverySection, kFolderKey, kFolderBuffer),
                    !reader.text(kRecoverySection, kFormatKey).isEmpty()};
    held.design.values = readCardValues(reader, *kind);
    const QString picture = reader.text(kRecoverySection, kPictureKey, kWholeBuffer);
    if (!picture.isEmpty())
        held.design.builtInPicture = QImage::fromData(QByteArray::fromBase64(picture.toLatin1()), "PNG");
    held.design.layout = QString::fromUtf8(
        QByteArray::fromPercentEncoding(reader.text(kRecoverySection, kLayoutKey, kWholeBuffer).toLatin1()));
    return held;
}

bool offerLeftCopies() {
    LeftCopies left;
    QList<HeldDesign> designs;
    QList<HeldDeck> decks;
    for (const QString& path : left.paths()) {
        if (!QFileInfo::exists(path))
            continue; // its program removed it as it ended
        QString why;
        if (path.endsWith(QLatin1Char('.') + QLatin1String(deckfile::Suffix))) {
            if (std::optional<HeldDeck> deck = readDeckCopy(path, &why)) {
                decks.append(*deck);
                continue;
            }
        } else if (std::optional<HeldDesign> design = readCopy(path, &why)) {
            if (design->ownCopy)
                designs.append(*design); // a card file of the user's under a copy's name stays as it is
            continue;
        }
        const QString aside = left.setAside(path);
        ShowErrorMessage(
            nullptr,
            QStringLiteral("A design kept when the program last ended could not be read%1:\n%2\n\n%3")
                .arg(aside.isEmpty() ? QString() : QStringLiteral(" and has been set aside"),
                     QDir::toNativeSeparators(aside.isEmpty() ? path : aside), why));
    }
    if (designs.isEmpty() && decks.isEmpty())
        return false;
    const MsgResult answer = dialogs().message(
        nullptr, QStringLiteral("Designs that were not saved when the program last ended can be restored."),
        texts::ProgramTitle, MsgButtons::RestoreDiscard, MsgIcon::Question);
    bool shown = false;
    for (const HeldDesign& design : designs) {
        if (answer == MsgResult::Restore) {
            // An editor that holds another design: brought back at a later start.
            if (windows().existing(design.design.values.kind()) || !bringBack(design))
                continue;
            shown = true;
        }
        left.remove(design.path);
    }
    // The newest deck's copy: the deck window holds one deck.
    for (int i = 0; i < decks.size(); ++i) {
        if (answer == MsgResult::Restore) {
            if (i > 0 || windows().existing(WindowId::Deck))
                continue; // brought back at a later start
            bringBackDeck(decks[i]);
            shown = true;
        }
        left.remove(decks[i].path);
    }
    return shown;
}

} // namespace

void keepCopies() {
    if (g_copies)
        return;
    g_copies = std::make_unique<OwnCopies>();
    g_toldNotKept = false;
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &stopKeepingCopies);
}

bool offerCopies() {
    return offerLeftCopies();
}

bool holdUnsaved(const QString& cardFile) {
    QString why;
    const std::optional<HeldDesign> design = readCopy(cardFile, &why);
    return design && bringBack({cardFile, design->design, QFileInfo(cardFile).absolutePath()});
}

bool holdUnsavedDeck(const QString& deckFile) {
    const std::optional<deckfile::Deck> deck = deckfile::readDeck(deckFile);
    if (!deck)
        return false;
    bringBackDeck({deckFile, *deck, QString()});
    return true;
}

void keepCopiesOf(frmDeck* deck) {
    if (g_copies && !deck->findChild<DeckKeeper*>(QString(), Qt::FindDirectChildrenOnly))
        new DeckKeeper(deck); // owned by the deck window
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
