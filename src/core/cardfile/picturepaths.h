#pragma once
// Where the pictures a card file names are found. A card folder travels: it is moved, copied to another
// machine, or opened from a file manager whose working folder is elsewhere. What a card file stores is kept
// as it is (a saved card writes back the text it read); only where the picture is read from is decided here.
#include <QString>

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

} // namespace kvr::picturepaths
