#pragma once
// What every editor window shares: a fixed inner size, its caption, the window grey, centred on the screen
// when created, destroyed when closed; OpenSave; the keyboard commands (Ctrl+S is "[SAVE]", Ctrl+E is
// "[CREATE]", Ctrl+W closes the editor as its close box does, Ctrl+Q ends the program); and the signals by
// which app/ hides the menu while the editor is up and shows it again when the editor is closed.
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "shell/controlplaces.h"
#include "shell/designstate.h"
#include "shell/historyeditor.h"
#include "shell/savecardfile.h"

#include <QWidget>
#include <optional>

namespace kvr {

namespace bonus {
struct BonusCard;
}
class DesignHistory;
class DesignModel;

class EditorWindow : public QWidget, public HistoryEditor {
    Q_OBJECT
public:
    EditorWindow(const QString& caption, int clientWidth, int clientHeight);
    ~EditorWindow() override;
    // Loads a card file into this freshly created editor and shows it; hides the menu first. (A file opened
    // from the menu always meets a fresh editor: an open one of the kind is replaced by a new one first.)
    // The editor is shown, the file read by the schema of the editor's kind, and the values applied by
    // apply() with the loading flag set. The design's pictures are those of the card folder being opened
    // (picturepaths::CardFolderScope): saved into another folder, it names them from there.
    void OpenSave(const QString& FNAME);
    // The kind of card the editor designs.
    virtual CardKind cardKind() const = 0;
    // The values of the design as it stands: what "[SAVE]" writes.
    virtual CardValues values() const = 0;
    // Gives the editor values of its kind, as opening a card file with them does: with the loading flag
    // set, the design goes back to the editor's defaults (resetDesign()) and apply() follows. An editor given
    // the values of another saves and exports what that one does, whatever design it held before. A bonus
    // card's built-in picture has no path until it is saved, so it is not among the values.
    void setValues(const CardValues& values);
    // Fills the editor with a bonus card of its kind through its own controls; an editor that no bonus card
    // fills does nothing.
    virtual void fillBonusCard(const bonus::BonusCard& card);
    // The card's face as the design stands (core/faces): what the preview shows and "[CREATE]" writes.
    virtual Face face() const = 0;
    // Shows the editor and hides the menu (the menu entries, OpenSave).
    void showEditor();
    bool loading() const override { return m_loading; }
    // Where the design's pictures are read from: the folder of the card file it was opened from, or empty.
    QString pictureFolder() const { return m_pictureFolder; }

    // Undo and redo. The design as it stands, with the pictures it shows as they were read.
    DesignState designState() override;
    // Gives the design back as setValues() does, the pictures taken from the state and no file read again.
    void restoreDesign(const DesignState& state) override;
    // Gives the design back as setValues() does, its pictures read from the files the values name, then
    // what the state holds beyond the values (the built-in picture, the layout): a design kept away from
    // the editor, as a recovery copy keeps it.
    void setDesign(const DesignState& state);
    // The history that records this editor's steps (kept by the kind, beyond the editor's life).
    void setHistory(DesignHistory* history) override { m_history = history; }
    DesignHistory* history() const { return m_history; }
    // The design model the editor keeps its values in (its steps are its model's).
    DesignModel* model() const override { return m_model; }
    // A picture read from a file for the design, kept with it for undo.
    void holdPicture(const QString& path, QSize part, const QImage& image);
    // While a design is given back: the picture it held for the path (null when it held none, for no
    // file is read then); nothing otherwise.
    std::optional<QImage> restoringPicture(const QString& path, QSize part) const;

signals:
    // The editor was shown (the menu is to hide).
    void editorShown();
    // The user closed the editor (the menu is to show again).
    void editorClosed();
    // A hidden bonus card trigger of this editor fired, with the card's number (1 to 16).
    void bonusCardTriggered(int number);
    // OpenSave has applied a card file / "[SAVE]" has written one: the design is what that file holds.
    void cardFileOpened();
    void cardFileSaved();
    // Ctrl+Q was pressed: the program is to end as closing the menu ends it.
    void programEndRequested();
    // The design may have changed (a value, a picture, what the layout keeps): its recovery copy follows.
    // Said at each change of the editor's model and at each step its history records.
    void designChanged();
    // Ctrl+P was pressed: the design as it stands is to be printed as a card of a deck.
    void printRequested();

protected:
    // What the history that records the editor asks of it.
    QObject* historyObject() override { return this; }
    void stepRecorded() override { emit designChanged(); }
    // Applies values of the editor's kind through its ordinary controls, in the editor's own order, so that
    // the handlers that serve the user update the preview.
    virtual void apply(const CardValues& values) = 0;
    // Puts the design back as the editor had it when it was made, through its own controls: every text,
    // list, check box, colour, picture and pop-up check mark. The places of the controls come back
    // afterwards, as remembered by rememberDefaults().
    virtual void resetDesign() {}
    // A bonus card's built-in picture the design shows (null when none), and the same shown again at the
    // picture's place, for undo.
    virtual QImage builtInPicture() const { return {}; }
    virtual void showBuiltInPicture(const QImage&) {}
    // What the layout keeps that no value says (empty: nothing), and the same given back after the values
    // (also when empty).
    virtual QString layoutState() const { return {}; }
    virtual void restoreLayoutState(const QString&) {}
    // Called at the end of each editor's constructor: the places of its controls as made.
    void rememberDefaults() { m_defaultPlaces.remember(this); }
    // "[SAVE]": the file dialog, then the values as they stand after beforeSave() written by the schema.
    void saveDesign();
    // A step that runs once the path is known and before the values are composed (a picture the card names
    // is written beside it); none by default.
    virtual BeforeCardKeys beforeSave() { return {}; }
    void closeEvent(QCloseEvent* event) override;
    // An editor closed or put aside: its last change is recorded while it still exists.
    void hideEvent(QHideEvent* event) override;
    // The editor keeps its design in a model of its kind, made once its controls are (owned by the editor).
    DesignModel* makeModel();
    // Set while OpenSave applies a file; handlers that would ask the user do not ask meanwhile.
    bool m_loading = false;

private:
    ControlPlaces m_defaultPlaces;
    QString m_pictureFolder; // where the design's pictures are read from, when it came from a card file
    DesignHistory* m_history = nullptr;
    DesignModel* m_model = nullptr;
    QList<HeldPicture> m_heldPictures;
    const QList<HeldPicture>* m_restoring = nullptr;
};

// Centres a window on the screen by its outer size.
void centreOnScreen(QWidget* window);
// A window with a fixed single border and no maximise button: caption, inner size, the window grey.
void setUpFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight);

} // namespace kvr
