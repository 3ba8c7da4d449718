#include "bonus/bonuscardgenerator.h"

#include "core/platform/resources.h"
#include "editors/common/artlistchooser.h"
#include "editors/common/cardpictureframe.h"
#include "editors/face/frmadventure.h"
#include "platform/dialogs.h"
#include "platform/textbox.h"
#include "shell/editorwindow.h"

#include <QApplication>
#include <QComboBox>
#include <QPointer>

namespace kvr {

namespace {

// Set while an offer is open or its card is being filled.
bool g_busy = false;

class BusyScope {
public:
    BusyScope() { g_busy = true; }
    ~BusyScope() { g_busy = false; }
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
};

// Puts a text into an editable list box as typing it would; the text it holds already is no change.
void putText(QComboBox* box, const QString& text) {
    if (box->currentText() != text)
        box->setEditText(text);
}

// Chooses a list position of an art list as the user's choice does, so that its rule runs.
void choosePosition(QComboBox* list, int position) {
    if (ArtListChooser* chooser = ArtListChooser::of(list))
        chooser->choose(position);
}

void fillAdventure(const bonus::BonusCard& card, frmAdventure& a) {
    putText(a.cboType, card.type);
    a.txtTitle->setText(card.title);
    choosePosition(a.cboBack, card.back);
    a.txtDescription->setText(card.details);
    CardPictureFrame* frame = a.frame();
    frame->setPictureImage(resources::bitmap(card.picture));
    frame->movePicture(card.pictureLeft, card.pictureTop);
    if (card.borderOff) {
        if (frame->borderChecked())
            frame->toggleBorder();
        a.txtTitle->setText(QString());
    }
}

} // namespace

void fillBonusCard(const bonus::BonusCard& card, EditorWindow& editor) {
    switch (card.editor) {
    case CardKind::Adventure:
        if (auto* a = qobject_cast<frmAdventure*>(&editor))
            fillAdventure(card, *a);
        break;
    default:
        break;
    }
}

void GenerateBonusCard(int number, BonusCardWindows& windows) {
    const bonus::BonusCard* card = bonus::card(number);
    if (!card || g_busy || !windows.hasEditor(card->editor))
        return;
    QWidget* trigger = windows.window(card->trigger);
    if (!trigger || !trigger->isVisible() || QApplication::activeModalWidget())
        return;
    const BusyScope busy;
    const QPointer<QWidget> triggerWindow(trigger);
    if (dialogs().message(trigger, bonus::prompt(number), bonus::PromptTitle, MsgButtons::YesNo,
                          MsgIcon::Exclamation) != MsgResult::Yes)
        return;
    if (card->closesTrigger && triggerWindow)
        windows.close(card->trigger);
    windows.hideMenu();
    if (EditorWindow* editor = windows.showEditor(card->editor))
        fillBonusCard(*card, *editor);
}

} // namespace kvr
