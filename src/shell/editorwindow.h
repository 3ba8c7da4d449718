#pragma once
// What every editor window shares: a fixed inner size, its caption, the window grey, centred on the screen
// when created, destroyed when closed; OpenSave; and the signals by which app/ hides the menu while the
// editor is up and shows it again when the editor is closed.
#include "print/exportlayout.h"

#include <QWidget>

namespace kvr {

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    EditorWindow(const QString& caption, int clientWidth, int clientHeight);
    // Loads a card file into this freshly created editor and shows it; hides the menu first. (A file opened
    // from the menu always meets a fresh editor: an open one of the kind is replaced by a new one first.)
    virtual void OpenSave(const QString& FNAME) = 0;
    // What "[CREATE]" composes from the design as it stands (the command line draws the same); empty for an
    // editor that exports nothing.
    virtual ExportLayout exportLayout() { return {}; }
    // Shows the editor and hides the menu (the menu entries, OpenSave).
    void showEditor();
    bool loading() const { return m_loading; }

signals:
    // The editor was shown (the menu is to hide).
    void editorShown();
    // The user closed the editor (the menu is to show again).
    void editorClosed();
    // A hidden bonus card trigger of this editor fired, with the card's number (1 to 16).
    void bonusCardTriggered(int number);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Set while OpenSave applies a file; handlers that would ask the user do not ask meanwhile.
    bool m_loading = false;
};

// Centres a window on the screen by its outer size.
void centreOnScreen(QWidget* window);
// A window with a fixed single border and no maximise button: caption, inner size, the window grey.
void setUpFixedWindow(QWidget* window, const QString& caption, int clientWidth, int clientHeight);

} // namespace kvr
