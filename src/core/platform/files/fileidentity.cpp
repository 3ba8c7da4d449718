/*
 * Both questions go to the system with the path's own bytes: realpath() resolves a name, and
 * stat(), which follows links, gives the numbers sameFile() compares.
 */
#include "core/platform/files/fileidentity.h"

#include "core/platform/files/filename.h"

#include <climits>
#include <cstdlib>
#include <memory>
#include <sys/stat.h>

namespace kvr::fileidentity {

QString canonical(const QString& path) {
    if (path.isEmpty())
        return {};
    // Given no buffer, realpath() allocates the result with malloc, so free() must release it.
    const std::unique_ptr<char, decltype(&std::free)> resolved(
        ::realpath(filename::toBytes(path).constData(), nullptr), &std::free);
    return resolved ? filename::fromBytes(resolved.get()) : QString();
}

std::optional<Identity> identity(const QString& path) {
    struct stat st {};
    if (path.isEmpty() || ::stat(filename::toBytes(path).constData(), &st) != 0)
        return std::nullopt;
    return Identity(quint64(st.st_dev), quint64(st.st_ino));
}

bool sameFile(const QString& a, const QString& b) {
    const std::optional<Identity> x = identity(a);
    // Two empty optionals compare equal, so without the first test two missing files would pass
    // for one.
    return x && x == identity(b);
}

} // namespace kvr::fileidentity
