#include "bonus/bonuscardgenerator.h"

#include "core/platform/resources.h"
#include "editors/character/frmcharacter.h"
#include "editors/common/artlistchooser.h"
#include "editors/common/cardpictureframe.h"
#include "editors/face/frmadventure.h"
#include "editors/pieces/frmplayingpiece.h"
#include "platform/controls.h"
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

// The adventure face's resize bar lies this far below the bottom of the frame box (twips).
constexpr double AdventureBarGap = 10;

void fillAdventure(const bonus::BonusCard& card, frmAdventure& a) {
    putText(a.cboType, card.type);
    a.txtTitle->setText(card.title);
    choosePosition(a.cboBack, card.back);
    a.txtDescription->setText(card.details);
    CardPictureFrame* frame = a.frame();
    const QImage picture = resources::bitmap(card.picture);
    frame->setPictureImage(picture);
    frame->movePicture(card.pictureLeft, card.pictureTop);
    if (card.borderOff) {
        if (frame->borderChecked())
            frame->toggleBorder();
        a.txtTitle->setText(QString());
    }
    // The frame is made as tall as the picture, through the bar's own layout, so that the details have all
    // the room below it and end inside their box.
    frame->setBarPosition(frame->box()->top() + picture.height() * TwipsPerPixel + AdventureBarGap);
    frame->runBarLayout();
}

// Both sides take the title, the picture and its place.
void fillPlayingPiece(const bonus::BonusCard& card, frmPlayingPiece& piece) {
    piece.txtTitle->setText(card.title);
    CardPictureFrame* frame = piece.frame();
    frame->setPictureImage(resources::bitmap(card.picture));
    frame->movePicture(card.pictureLeft, card.pictureTop);
}

void fillCharacter(const bonus::BonusCard& card, frmCharacter& c) {
    c.txtName->setText(card.title);
    putText(c.cboAlignment, card.alignment);
    putText(c.cboStart, card.start);
    choosePosition(c.cboBack, card.back);
    c.cboStrength->setCurrentIndex(card.strength);
    c.cboCraft->setCurrentIndex(card.craft);
    CardPictureFrame* frame = c.frame();
    frame->setPictureImage(resources::bitmap(card.picture));
    frame->movePicture(card.pictureLeft, card.pictureTop);
    // The bar is put in its place and the front laid out for it (the bar anchor of an editor whose bar is
    // not being dragged is 0, so the bar stays there).
    frame->setBarPosition(card.barLeft);
    c.picResize_MouseMove(1, 0, 0, 0);
    c.txtAbility->setText(card.details);
}

} // namespace

void fillBonusCard(const bonus::BonusCard& card, EditorWindow& editor) {
    switch (card.editor) {
    case CardKind::Adventure:
        if (auto* a = qobject_cast<frmAdventure*>(&editor))
            fillAdventure(card, *a);
        break;
    case CardKind::PlayingPiece:
        if (auto* piece = qobject_cast<frmPlayingPiece*>(&editor))
            fillPlayingPiece(card, *piece);
        break;
    case CardKind::Character:
        if (auto* c = qobject_cast<frmCharacter*>(&editor))
            fillCharacter(card, *c);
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
    // An editor that is opening a card file (and lets pending events run meanwhile) is not interrupted.
    if (const auto* e = qobject_cast<const EditorWindow*>(trigger); e && e->loading())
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
