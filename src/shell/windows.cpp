/*
 * Keeps one slot for each window and fills it when the window is asked for. A QPointer becomes
 * null when its widget is destroyed, so the next request creates a new window. The existing
 * functions and hideMenu() only read the slots and create nothing.
 */
#include "shell/windows.h"

#include "editors/cardback/frmsmallcardback.h"
#include "editors/face/frmadventure.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"
#include "shell/frmsplash.h"

#include <QPointer>

namespace {
QPointer<frmMenu> g_menu;
QPointer<frmSplash> g_splash;
QPointer<frmSmallCardBack> g_smallCardBack;
QPointer<frmAdventure> g_adventure;

template <typename T>
T* instance(QPointer<T>& slot) {
    // A window that is closed but not yet destroyed still fills its slot, so that same instance is
    // returned until its deletion is carried out.
    if (!slot)
        slot = new T();
    return slot;
}
}  // namespace

namespace Windows {

frmMenu* menu() { return instance(g_menu); }
frmSplash* splash() { return instance(g_splash); }
frmSmallCardBack* smallCardBack() { return instance(g_smallCardBack); }

frmAdventure* adventure() { return instance(g_adventure); }

frmMenu* existingMenu() { return g_menu; }
frmSplash* existingSplash() { return g_splash; }

QWidget* existing(kvr::CardKind kind) {
    switch (kind) {
    case kvr::CardKind::SmallCardBack: return g_smallCardBack;
    case kvr::CardKind::Adventure: return g_adventure;
    default: return nullptr;
    }
}

kvr::EditorWindow* editor(kvr::CardKind kind) {
    switch (kind) {
    case kvr::CardKind::SmallCardBack: return smallCardBack();
    case kvr::CardKind::Adventure: return adventure();
    default: return nullptr;
    }
}

void showMenu() {
    frmMenu* m = menu();
    m->show();
    m->raise();
    m->activateWindow();
}

void hideMenu() {
    if (g_menu)
        g_menu->hide();
}

}  // namespace Windows
