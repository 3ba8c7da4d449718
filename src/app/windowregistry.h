#pragma once
// The window registry: one table from a window's key (the card kind of an editor, or the id of another
// window) to the function that creates the window and its single instance. A window is created on first
// address, which applies its defaults; a closed window destroys itself (WA_DeleteOnClose) and the table
// forgets it, so that the next address starts again from the defaults.
#include "core/cardfile/cardkind.h"
#include "shell/windowid.h"

#include <QPointer>
#include <QWidget>
#include <functional>
#include <map>
#include <variant>

namespace kvr {

using WindowKey = std::variant<CardKind, WindowId>;

class WindowRegistry {
public:
    using Factory = std::function<QWidget*()>;

    // Enters the window of a key: `create` makes a new instance (and wires its signals).
    void add(WindowKey key, Factory create);
    // Whether a window is entered for the key (false for a window that is not built).
    bool has(WindowKey key) const;
    // The single instance, created when there is none; nullptr when no window is entered for the key.
    QWidget* window(WindowKey key);
    // The existing instance, or nullptr.
    QWidget* existing(WindowKey key) const;
    // The table forgets `window` (the caller owns it from now on); the next address of its key creates a new
    // instance.
    void release(QWidget* window);

    template <typename T> T* window(WindowKey key) { return qobject_cast<T*>(window(key)); }
    template <typename T> T* existing(WindowKey key) const { return qobject_cast<T*>(existing(key)); }

private:
    struct Entry {
        Factory create;
        QPointer<QWidget> instance;
    };
    std::map<WindowKey, Entry> m_entries;
};

} // namespace kvr
