#pragma once
// Recovery copies: while a design is not saved, a copy of it is kept in the user's state folder, so that a
// program that is killed or crashes leaves it for the next start to bring back.
//
// Every running program names its copies by a session of its own ("<session>.<name>.kvr", the session its
// process number and 16 hexadecimal digits, the name in capitals; a deck's copy is "<session>.DECK.kvrdeck")
// and holds the session's lock
// ("<session>.lock", a QLockFile) from its first copy until it ends. A copy whose session nobody holds - its
// program has died, its lock is stale or missing - is left over: the next program takes the session's lock
// before it reads the copy, so two programs at once never take each other's copies. A lock is never taken
// for stale by its age alone, only when its program is no longer running. Files of other names in the folder
// are no copies and are left alone.
//
// Nobody but the user reads the copies: the folder is 0700 (an existing one of the user's loses what others
// may do with it), and every copy, lock and temporary file is 0600, whatever the umask.
#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

namespace kvr::recovery {

// $XDG_STATE_HOME/kestovar-card-creator/recovery, or ~/.local/state/kestovar-card-creator/recovery when
// XDG_STATE_HOME is unset, empty or not an absolute path.
QString folder();

// The copies of this program, all under one lock.
class OwnCopies {
public:
    explicit OwnCopies(const QString& folder = recovery::folder());
    // Removes every copy left, then the lock.
    ~OwnCopies();
    OwnCopies(const OwnCopies&) = delete;
    OwnCopies& operator=(const OwnCopies&) = delete;

    // Replaces the copy `name` (a card's "NAME", or "NAME.kvrdeck" for a deck's) atomically (the folder and
    // the lock are made first). False, with the system's reason, when it could not be written; the copy then
    // stays as it was.
    bool write(const QString& name, const QByteArray& bytes, QString* error = nullptr);
    void remove(const QString& name);
    void removeAll();
    QString path(const QString& name) const;
    const QString& folder() const { return m_folder; }

private:
    QString m_folder;
    QString m_session;
    std::unique_ptr<QLockFile> m_lock;
    QStringList m_names;
};

// The copies of programs that ended without removing them, taken while this lives: their sessions' locks
// are held, so that no other program starting meanwhile takes them too. A session held by a running
// program is not taken. Given back (unlocked, their lock files removed) when this goes. The lock of a dead
// session that has no copy left is removed at once.
class LeftCopies {
public:
    explicit LeftCopies(const QString& folder = recovery::folder());
    ~LeftCopies();
    LeftCopies(const LeftCopies&) = delete;
    LeftCopies& operator=(const LeftCopies&) = delete;

    // The paths of the copies taken, the newest first.
    const QStringList& paths() const { return m_paths; }
    void remove(const QString& path);
    // Renames a copy aside in its folder ("<name>.unreadable", numbered when that is taken), so that it is
    // neither taken again nor lost; returns the new path, empty when it could not be renamed.
    QString setAside(const QString& path);

private:
    std::vector<std::unique_ptr<QLockFile>> m_locks;
    QStringList m_paths;
};

} // namespace kvr::recovery
