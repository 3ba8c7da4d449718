#include "app/windowregistry.h"

#include "controls/accessiblenames.h"
#include "controls/filedrops.h"
#include "shell/editorwindow.h"
#include "shell/frmmenu.h"

namespace kvr {

void WindowRegistry::add(WindowKey key, Factory create) {
    m_entries[key] = Entry{std::move(create), nullptr};
}

bool WindowRegistry::has(WindowKey key) const {
    return m_entries.count(key) != 0;
}

QWidget* WindowRegistry::window(WindowKey key) {
    const auto it = m_entries.find(key);
    if (it == m_entries.end())
        return nullptr;
    Entry& entry = it->second;
    if (!entry.instance) {
        entry.instance = entry.create();
        giveAccessibleNames(entry.instance);
        // A card file dropped on the menu or an editor opens as the menu's "[OPEN CARD FILE]" opens one; a
        // spreadsheet dropped on the menu is merged into a deck.
        if (qobject_cast<EditorWindow*>(entry.instance))
            drops::acceptDrops(entry.instance);
        else if (qobject_cast<frmMenu*>(entry.instance))
            drops::acceptDrops(entry.instance, {}, true);
    }
    return entry.instance;
}

void WindowRegistry::release(QWidget* window) {
    for (auto& [key, entry] : m_entries) {
        if (window && entry.instance == window)
            entry.instance = nullptr;
    }
}

QWidget* WindowRegistry::existing(WindowKey key) const {
    const auto it = m_entries.find(key);
    return it == m_entries.end() ? nullptr : it->second.instance.data();
}

} // namespace kvr
