#pragma once
// The special ability library: a small tool window, kept above the other windows and not modal, that lists
// the characters of "Abilities.dat" and their numbered special abilities, and puts the chosen (and possibly
// edited) text into the abilities box of the character card editor in place of that box's selection.
//
// The window reads the library file once, when it is created; closing it destroys it, so the next opening
// reads the file afresh. It reaches the character card editor only through the abilities box handed to
// setAbilitiesBox(): "ADD TO CHARACTER" is enabled while such a box exists and an ability is shown.
#include "core/rules/abilitylibrary.h"

#include <QPlainTextEdit>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;

namespace kvr {

class MultiLineTextBox;

class frmSAL : public QWidget {
    Q_OBJECT
public:
    static inline const QString Caption = QStringLiteral(" [SPECIAL ABILITY LIBRARY]");

    // Loads the window: reads the library at `libraryPath` (by default the file beside the program, else
    // in the installed data folder) and lists its characters.
    explicit frmSAL(const QString& libraryPath = QString());

    // Fills the character list from the library and chooses its first entry.
    void GetCharacters();

    // The abilities box of the open character card editor, or nullptr when none is open. The window
    // follows the box's lifetime: once the box is destroyed, nothing is added until another is given.
    void setAbilitiesBox(QPlainTextEdit* box);
    QPlainTextEdit* abilitiesBox() const { return m_abilitiesBox; }

    // The path of the library file, remembered from the window's loading on.
    QString libraryPath() const { return m_library.path(); }

private slots:
    void cboCharacter_Click();
    void cboAbility_Click();
    void cmdAdd_Click();

private:
    void showNoAbilities(const QString& character);
    void updateAddButton();

    AbilityLibrary m_library;
    QPointer<QPlainTextEdit> m_abilitiesBox;
    bool m_abilityShown = false;

    QComboBox* cboCharacter = nullptr;
    QComboBox* cboAbility = nullptr;
    MultiLineTextBox* txtAbility = nullptr;
    QPushButton* cmdAdd = nullptr;
};

} // namespace kvr
