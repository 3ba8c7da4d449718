/*
 * Drives two dependent lists and a text box from a library read at construction. Choosing a
 * character refills the ability numbers, and choosing a number shows its text; an empty list at
 * either level ends in showNoAbilities(). The add button depends on two pieces of state, the
 * target and whether an ability is shown, so code that changes either one calls updateAddButton()
 * afterwards.
 */
#include "editors/character/frmsal.h"

#include "controls/controls.h"
#include "controls/textbox.h"
#include "shell/editorwindow.h"
#include "shell/panel.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QPlainTextEdit>
#include <QPushButton>

namespace kvr {

namespace {

QComboBox* fixedList(QWidget* parent, const QString& name, QRect geometry) {
    auto* box = new QComboBox(parent);
    box->setObjectName(name);
    box->setFont(panel::boxFont());
    box->setGeometry(geometry);
    box->setMaxVisibleItems(8);
    return box;
}

// A path given by the caller is used as it stands, with no search. Only the search for an empty
// path also hands the library the list of places looked in.
AbilityLibrary readLibrary(const QString& path) {
    if (!path.isEmpty())
        return AbilityLibrary(path);
    AbilityLibrary library(AbilityLibrary::locate());
    library.setSearchedLocations(AbilityLibrary::locations());
    return library;
}

} // namespace

frmSAL::frmSAL(const QString& libraryPath) : QWidget(nullptr), m_library(readLibrary(libraryPath)) {
    setObjectName(QStringLiteral("frmSAL"));
    setAttribute(Qt::WA_DeleteOnClose);
    setUpFixedWindow(this, Caption, 202, 169);
    // A tool window above all others: no minimise or maximise button, not in the task bar.
    setWindowFlags(Qt::Tool | Qt::WindowStaysOnTopHint | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint | Qt::MSWindowsFixedSizeDialogHint);

    panel::label(this, QStringLiteral("[CHARACTER]"), {4, 0});
    cboCharacter = fixedList(this, QStringLiteral("cboCharacter"), {4, 16, 145, 22});
    panel::label(this, QStringLiteral("[SA#]"), {152, 0});
    cboAbility = fixedList(this, QStringLiteral("cboAbility"), {152, 16, 45, 22});
    panel::label(this, QStringLiteral("[SPECIAL ABILITY]"), {4, 40});
    txtAbility = new MultiLineTextBox(this);
    txtAbility->setObjectName(QStringLiteral("txtAbility"));
    txtAbility->setFont(panel::boxFont());
    txtAbility->setGeometry(4, 56, 193, 81);
    cmdAdd =
        panel::button(this, QStringLiteral("cmdAdd"), QStringLiteral("ADD TO CHARACTER"), {4, 144, 193, 21});

    // QComboBox::activated comes from the user's choice and not from setCurrentIndex(), so code
    // that selects an entry must call the matching handler itself.
    connect(cboCharacter, &QComboBox::activated, this, &frmSAL::cboCharacter_Click);
    connect(cboAbility, &QComboBox::activated, this, &frmSAL::cboAbility_Click);
    connect(cmdAdd, &QPushButton::clicked, this, &frmSAL::cmdAdd_Click);

    // Window load.
    centreOnScreen(this);
    GetCharacters();
}

void frmSAL::GetCharacters() {
    cboCharacter->clear();
    cboCharacter->addItems(m_library.characters());
    // Pending events are handled here, before the count is read, so other handlers can run while
    // the list is filled but nothing has been shown for it yet.
    QCoreApplication::processEvents();
    if (cboCharacter->count() == 0) {
        cboAbility->clear();
        showNoAbilities(QString());
        return;
    }
    cboCharacter->setCurrentIndex(0);
    cboCharacter_Click();
}

void frmSAL::cboCharacter_Click() {
    const QString character = cboCharacter->currentText();
    cboAbility->clear();
    cboAbility->addItems(m_library.abilityNumbers(character));
    if (cboAbility->count() == 0) {
        showNoAbilities(character);
        return;
    }
    cboAbility->setCurrentIndex(0);
    cboAbility_Click();
}

void frmSAL::cboAbility_Click() {
    const QString text = m_library.abilityText(cboCharacter->currentText(), cboAbility->currentText());
    if (text.isEmpty())
        return; // the box keeps what it showed
    // Lifts the read-only state that showNoAbilities() may have left, so that the text can be
    // edited before it is added.
    txtAbility->setReadOnly(false);
    txtAbility->setText(text);
    m_abilityShown = true;
    updateAddButton();
}

void frmSAL::cmdAdd_Click() {
    // Repeats the button's own condition, so a direct call sends nothing either.
    if (!m_target || !m_abilityShown)
        return;
    emit abilityAdded(toLfLineBreaks(txtAbility->text()));
}

void frmSAL::setAddTarget(QObject* target) {
    if (m_target != target) {
        if (m_target) {
            // Both connections of the old target go: its destruction must no longer clear the new
            // target, and added texts must no longer reach it.
            disconnect(m_target, &QObject::destroyed, this, nullptr);
            disconnect(this, &frmSAL::abilityAdded, m_target, nullptr);
        }
        m_target = target;
        if (target)
            connect(target, &QObject::destroyed, this, [this] {
                m_target = nullptr;
                updateAddButton();
            });
    }
    updateAddButton();
}

void frmSAL::setAbilitiesBox(QPlainTextEdit* box) {
    // Must come before the connect below, as a change of target drops the old box's connection.
    // Giving the same box again keeps its connection, and UniqueConnection then stops each text
    // from being inserted twice.
    setAddTarget(box);
    // In place of the box's selection, or at its caret; the box's own change handling follows.
    if (box)
        connect(this, &frmSAL::abilityAdded, box, &QPlainTextEdit::insertPlainText, Qt::UniqueConnection);
}

// An empty name stands for a library that lists no characters at all.
void frmSAL::showNoAbilities(const QString& character) {
    // Said in the text box, which then cannot be edited: there is nothing to add.
    txtAbility->setText(m_library.noAbilitiesMessage(character));
    txtAbility->setReadOnly(true);
    m_abilityShown = false;
    updateAddButton();
}

void frmSAL::updateAddButton() {
    cmdAdd->setEnabled(m_target && m_abilityShown);
}

} // namespace kvr
