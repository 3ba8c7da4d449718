#pragma once
// File names as the system holds them: bytes, which are UTF-8 text almost always but need not be. A name is
// carried as text in which every byte that is not part of valid UTF-8 stands as the character U+DC80 + byte
// (a lone low surrogate, which valid text never holds), so that the name turns back into its own bytes.
// A name that is valid text is the same text, and the same bytes, as Qt's own file names.
// The same form keeps the bytes of card file texts that are not valid in their encoding (profile.h).
#include <QByteArray>
#include <QByteArrayView>
#include <QString>

class QFile;

namespace kvr::filename {

// The text of a name's bytes: UTF-8, each byte outside valid UTF-8 kept as U+DC80 + byte.
QString fromBytes(QByteArrayView bytes);
// The bytes of such a text: UTF-8, each kept byte written as itself.
QByteArray toBytes(const QString& text);
// The kept byte a character stands for, or -1 for any other character (a surrogate of a pair included).
int keptByte(const QString& text, qsizetype at);
// The character that keeps `byte` (0x80..0xFF).
constexpr QChar keepingCharacter(unsigned char byte) {
    return QChar(char16_t(0xDC00 + byte));
}

// What the system says of the file a path names (links followed).
struct Status {
    bool exists = false;
    bool isFolder = false;
    bool isFile = false; // a regular file
    qint64 size = 0;
};
Status status(const QString& path);

// Makes the folder `path` names, and the folders above it that are missing, under the name's own bytes;
// true when a folder stands there then.
bool makeFolders(const QString& path);

// Opens the regular file `path` names for reading. False for a missing file, a folder, a device or pipe
// and a file that cannot be read; *error (when given) then holds the system's error number.
bool openForReading(QFile& file, const QString& path, int* error = nullptr);

} // namespace kvr::filename
