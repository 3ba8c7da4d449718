#pragma once
// Whether two paths name one file, however each reaches it: through links, with "." and "..", in another
// letter case on a file system that ignores it, or by another hard link. Names are carried as filename.h
// carries them, so that a name that is not valid text is resolved by its own bytes.
#include <QPair>
#include <QString>

#include <optional>

namespace kvr::fileidentity {

// The path with every link followed and every "." and ".." resolved, as the system reaches the file; empty
// when it does not exist.
QString canonical(const QString& path);
// Whether `a` and `b` name one existing file.
bool sameFile(const QString& a, const QString& b);
// What tells an existing file from every other: its device and its number there; none when the path names
// no file.
using Identity = QPair<quint64, quint64>;
std::optional<Identity> identity(const QString& path);

} // namespace kvr::fileidentity
