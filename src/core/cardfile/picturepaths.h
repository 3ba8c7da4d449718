#pragma once
// Where the pictures a card file names are found. A card folder travels: it is moved, copied to another
// machine, or opened from a file manager whose working folder is elsewhere. What a card file stores is kept
// as it is (a saved card writes back the text it read); only where the picture is read from is decided here.
#include "core/cardfile/cardschema.h"

#include <QString>
#include <QStringList>

namespace kvr::picturepaths {

// While it lives, the pictures named are those of the card file `cardPath` (its folder is searched).
class CardFolderScope {
public:
    explicit CardFolderScope(const QString& cardPath);
    ~CardFolderScope();
    CardFolderScope(const CardFolderScope&) = delete;
    CardFolderScope& operator=(const CardFolderScope&) = delete;

private:
    QString m_outer;
};

// The folder of the card file being opened, empty outside a CardFolderScope.
QString cardFolder();

// The file to read for the picture path `stored` of a card file in `folder` (the current card folder when
// not given):
// - a relative path: beside the card file first, then from the working folder, as it always was;
// - an absolute path that exists: itself;
// - one that no longer exists (the card folder moved, or came from another machine, Windows paths
//   included): the same file name beside the card file, then in the card folder's subfolders one level
//   down (in the order of their names);
// - nothing found: `stored` itself, so that the message names what the card file says.
QString locate(const QString& stored);
QString locate(const QString& stored, const QString& folder);

// Whether a row of a card file names a picture file: a frame's picture, a face's own back or front (which
// may instead hold a position in its list, naming no file), a card back's or counter sheet's picture.
bool namesPicture(const CardRow& row);

// The picture path to write for `stored`, a picture of a design read from `fromFolder` (locate), into a card
// file of `toFolder`: a relative path that reads a file is written relative to `toFolder` (or absolute where
// no relative form reaches the file), so that the card finds its picture wherever it is opened from; any
// other path as it stands. In the folder the design came from, every path stays as it stands.
QString movedTo(const QString& stored, const QString& fromFolder, const QString& toFolder);
// The values of a design read from `fromFolder` as a card file of `toFolder` names its pictures (movedTo).
CardValues movedTo(const CardValues& values, const QString& fromFolder, const QString& toFolder);

// Writes `values`, a design whose pictures are read from `pictureFolder` (empty: where it is written), as the
// card file `path` (replaced whole), naming its pictures from the folder the file is written into (that of
// the file a link names); false with *error when it cannot be written.
bool writeCardFile(const CardValues& values, const QString& path, const QString& pictureFolder,
                   QString* error);

// The files the pictures of `values`, a design read from `folder`, are read from (those that exist).
QStringList pictureFiles(const CardValues& values, const QString& folder);

} // namespace kvr::picturepaths
