#pragma once
// The hidden word of the bonus cards: a name field that is left holding exactly "ORVIK" (capitals, no blanks
// round it) fires its editor's bonus card, each time it is left so.
#include <QString>

namespace kvr {

class EditorWindow;
class TextBox;

inline const QString HiddenBonusWord = QStringLiteral("ORVIK");

// Connects `field`'s lost focus to `editor`'s bonusCardTriggered(card) for the hidden word.
void triggerBonusCardOnHiddenWord(TextBox* field, EditorWindow* editor, int card);

} // namespace kvr
