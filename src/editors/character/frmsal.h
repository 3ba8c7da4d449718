#pragma once
// The special ability library: a small tool window, kept above the other windows and not modal, that lists
// the characters of "Abilities.dat" and their numbered special abilities, and puts the chosen (and possibly
// edited) text into the abilities box of the character card editor in place of that box's selection.
//
// The window reads the library file once, when it is created; closing it destroys it, so the next opening
// reads the file afresh. It knows nothing of the character card editor: "ADD TO CHARACTER" sends the text
// by abilityAdded() to the target it was given (the application gives it the open editor), and is enabled
// while that target exists and an ability is shown.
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

    // What takes the added texts (connected to abilityAdded by whoever gives it), or nullptr when no
    // character card editor is open. The window follows the target's lifetime: once it is destroyed, nothing
    // is added until another is given. A new target ends the old one's connection to abilityAdded.
    void setAddTarget(QObject* target);
    QObject* addTarget() const { return m_target; }
    // A text box as the target: the added texts go into it in place of its selection.
    void setAbilitiesBox(QPlainTextEdit* box);
    QPlainTextEdit* abilitiesBox() const { return qobject_cast<QPlainTextEdit*>(m_target.data()); }

    // The path of the library file, remembered from the window's loading on.
    QString libraryPath() const { return m_library.path(); }

signals:
    // "ADD TO CHARACTER": the text shown (LF line breaks), to go into the target's abilities box.
    void abilityAdded(const QString& text);

private slots:
    void cboCharacter_Click();
    void cboAbility_Click();
    void cmdAdd_Click();

private:
    void showNoAbilities(const QString& character);
    void updateAddButton();

    AbilityLibrary m_library;
    QPointer<QObject> m_target;
    bool m_abilityShown = false;

    QComboBox* cboCharacter = nullptr;
    QComboBox* cboAbility = nullptr;
    MultiLineTextBox* txtAbility = nullptr;
    QPushButton* cmdAdd = nullptr;
};

} // namespace kvr
