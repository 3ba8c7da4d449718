#pragma once
#include "controls/controls.h"
#include "core/cardfile/cardkind.h"
#include "shell/windowid.h"

#include <QGroupBox>
#include <QString>
#include <QWidget>

namespace kvr {

// The main menu: ten frames, each with a caption, a picture that is the command, and a description. The
// menu only names what was chosen; app/ opens it.
class frmMenu : public QWidget {
    Q_OBJECT
public:
    frmMenu();

    ImageControl* imgAdventure;
    ImageControl* imgCharacter;
    ImageControl* imgAlternateEnding;
    ImageControl* imgPlayingPiece;
    ImageControl* imgCounters;
    ImageControl* imgSmallCardBack;
    ImageControl* imgLargeCardBack;
    ImageControl* imgGame;
    ImageControl* imgOnlineHelp;
    ImageControl* imgOpen;
    Label* lblAdventure;

    // The maker's web page, opened with the desktop's default browser.
    static QString webAddress();

signals:
    // An editor's picture was clicked.
    void editorChosen(CardKind kind);
    // The picture of a window that is not an editor was clicked (the game).
    void windowChosen(WindowId id);
    // A card file was chosen with the open entry.
    void cardFileChosen(const QString& path);
    // The hidden bonus card trigger on the adventure description fired (card 2).
    void bonusCardTriggered(int number);

protected:
    void closeEvent(QCloseEvent* event) override;
    // The arrow keys move between the entries: up and down in a column, left and right between the columns.
    void keyPressEvent(QKeyEvent* event) override;

private slots:
    void imgOnlineHelp_Click();
    void imgOpen_Click();
    void lblAdventure_Click();

private:
    // The entries' pictures by column and row, for the arrow keys.
    ImageControl* m_entries[2][5] = {};
    ImageControl* addEntry(int column, int row, const QString& caption, const QString& description,
                           const char* pictureName, const QString& art, Label** descriptionLabel = nullptr);
};

} // namespace kvr
