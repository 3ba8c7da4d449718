/*
 * Compares the field's whole text with the word when focus leaves it; the connection ends with
 * either the field or the editor.
 */
#include "editors/common/hiddenword.h"

#include "controls/textbox.h"
#include "shell/editorwindow.h"

namespace kvr {

void triggerBonusCardOnHiddenWord(TextBox* field, EditorWindow* editor, int card) {
    QObject::connect(field, &TextBox::lostFocus, editor, [field, editor, card] {
        if (field->text() == HiddenBonusWord)
            emit editor->bonusCardTriggered(card);
    });
}

} // namespace kvr
