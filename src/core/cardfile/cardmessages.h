#pragma once
// The messages opening a card file gives, the same whether the card is opened in its editor or drawn from
// the command line: why a file opens nothing, and which "ERROR" box names each picture the card names that
// cannot be read.
#include "core/cardfile/cardschema.h"

#include <QList>
#include <QString>

namespace kvr {

class CardFileReader;

namespace texts {
inline const QString ErrorTitle = QStringLiteral("ERROR");
inline const QString PictureNotFound = QStringLiteral("The picture file for this card was not found!");
inline const QString FrontNotFound =
    QStringLiteral("The picture file for the front of this card was not found!");
inline const QString BackNotFound = QStringLiteral("The picture file for the card back was not found!");
inline const QString UserBackNotFound =
    QStringLiteral("The user-defined cardback file for this card was not found!");
inline const QString CountersNotFound = QStringLiteral("The picture file for the counters was not found!");
} // namespace texts

namespace cardmessages {

// The "ERROR" message for a card file that opens nothing: "The card file could not be
// opened:\n<path>\n\n<why>".
QString refused(const QString& path, const QString& why);
// Why the reading opens nothing (it names no kind, or one this program does not make); empty when it names
// a kind.
QString unknownKind(const CardFileReader& file);

// A picture key of a kind and the message shown when the picture it names cannot be read.
struct PictureMessage {
    TextKey key;
    QString notFound;
    // A frame's picture: read whether the card shows the frame or not.
    bool frame = false;
};
// The picture keys of a kind in the order its card is opened (the order of the messages).
QList<PictureMessage> pictureMessages(CardKind kind);

} // namespace cardmessages
} // namespace kvr
