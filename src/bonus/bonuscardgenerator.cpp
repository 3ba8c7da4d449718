#include "bonus/bonuscardgenerator.h"

#include "controls/dialogs.h"
#include "shell/editorwindow.h"

#include <QApplication>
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

} // namespace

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
    // The editor fills itself, through its own controls.
    if (EditorWindow* editor = windows.showEditor(card->editor); editor && editor->cardKind() == card->editor)
        editor->fillBonusCard(*card);
}

} // namespace kvr
