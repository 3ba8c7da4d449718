#pragma once
// Replacing a whole file in one step: the bytes go into a temporary file beside the target, every write is
// checked, the data is synced to the disk, and only then is the temporary file renamed over the target.
// On any failure the target keeps its old bytes, the temporary file is removed, and the reason is the
// system's own ("No space left on device"). Only the sync of the folder comes after the rename: when it
// fails, the target holds the new bytes but the replacement is reported failed, as they may not outlast a
// crash of the machine.
// A path that is a link (or a chain of links) replaces the file the link names, in that file's folder, and
// the link stays; a dangling link creates its file. The file replaced must be one the user may write to
// ("Permission denied" otherwise) and an ordinary file: a folder, device, pipe or socket is refused. The
// new file keeps the permissions of the file it replaces; a new file gets 0644 less the umask. Given a
// mode, the file gets that mode whatever the umask and whatever it replaces, and its temporary file is never
// readable by more than its owner meanwhile.
// The temporary file is hidden (".kvr-" and six letters), and the save holds a lock on it until the rename;
// such files of the user's that no process holds (left by a save that was killed) are removed by the first
// save of a run into the folder, which is looked through only then.
#include <QByteArray>
#include <QIODevice>
#include <QString>

#include <memory>
#include <optional>
#include <sys/types.h>

namespace kvr::atomicfile {

bool replace(const QString& path, const QByteArray& data, QString* error = nullptr,
             std::optional<mode_t> mode = std::nullopt);

// The same replacement written bit by bit, for a file made as it is written (a PDF page by page), so that
// it need not be held whole in memory: the checks of the target and the temporary file come first, every
// write goes to the temporary file, and commit() syncs it and renames it over the target. Until then the
// target keeps its old bytes; a replacement never committed (or whose writes failed) removes its temporary
// file and leaves the target as it was.
class Replacement {
public:
    explicit Replacement(const QString& path, std::optional<mode_t> mode = std::nullopt);
    ~Replacement();
    Replacement(const Replacement&) = delete;
    Replacement& operator=(const Replacement&) = delete;

    // False, with the reason, when the target cannot be replaced or a write has failed.
    bool ok() const;
    QString error() const;
    // Where the bytes go (open for writing while ok()); writes are buffered.
    QIODevice* device();
    // Writes what is buffered, syncs, renames; false (with *error) on any failure, the target unchanged.
    bool commit(QString* error = nullptr);

private:
    class Device;
    std::unique_ptr<Device> m_device;
};

// A folder of the run's own for files it keeps for a while (a merge saves each card there once), removed with
// all it holds when it goes. It lies in one folder of the user's in the temporary folder
// ("kestovar-card-creator-" and the user's number, which only the user may enter). A run holds a lock on its
// folder for as long as it lasts, and making one removes the folders there of runs that never ended.
class ScratchFolder {
public:
    ScratchFolder();
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    // False when no folder could be made.
    bool isValid() const;
    QString path() const;
    QString filePath(const QString& name) const;

private:
    QByteArray m_path;
    int m_lockFd = -1;
};

// The system calls replace() uses, so that a test can let one of them fail as a full or broken disk would:
// the writes and the sync of the temporary file, its close, and the sync and close of its folder after the
// rename.
struct Operations {
    ssize_t (*write)(int fd, const void* data, size_t size);
    int (*fsync)(int fd);
    int (*close)(int fd);
};
const Operations& systemOperations();
// Installs other operations (nullptr returns to the system's own).
void setOperations(const Operations* operations);

} // namespace kvr::atomicfile
