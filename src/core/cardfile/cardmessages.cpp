/*
 * Puts together the texts shown when a card file opens nothing and lists, for each kind, the
 * picture keys to try and what to say when one cannot be read. unknownKind answers with an empty
 * text for a known kind; otherwise its reason can be handed to refused as the second half of the
 * message. Nothing here shows a box or keeps state.
 */
#include "core/cardfile/cardmessages.h"

#include "core/cardfile/cardfile.h"

#include <QDir>

namespace kvr::cardmessages {

QString refused(const QString& path, const QString& why) {
    // Both texts go into one arg call, so a "%2" within the path is not taken for a place to fill.
    return QStringLiteral("The card file could not be opened:\n%1\n\n%2")
        .arg(QDir::toNativeSeparators(path), why);
}

QString unknownKind(const CardFileReader& file) {
    const QString type = cardTypeText(file);
    if (cardKindFromType(type))
        return {};
    if (type.isEmpty())
        return QStringLiteral("It names no kind of card (no CARDTYPE in [CARDPROPERTIES]).");
    return QStringLiteral("Its kind of card, \"%1\", is not one this program makes.").arg(type);
}

QList<PictureMessage> pictureMessages(CardKind kind) {
    switch (kind) {
    case CardKind::Adventure:
    case CardKind::Character:
        return {{keys::Back, texts::BackNotFound},
                {keys::Front, texts::FrontNotFound},
                {keys::Picture, texts::PictureNotFound, true}};
    case CardKind::AlternateEnding:
        return {{keys::Picture, texts::PictureNotFound, true},
                {keys::Front, texts::FrontNotFound},
                {keys::Back, texts::UserBackNotFound}};
    case CardKind::PlayingPiece:
        return {{keys::Picture, texts::PictureNotFound, true}};
    case CardKind::SmallCardBack:
    case CardKind::LargeCardBack:
        return {{keys::cardback::Picture, texts::PictureNotFound}};
    case CardKind::Counter:
        return {{keys::counter::Picture, texts::CountersNotFound}};
    }
    return {};
}

} // namespace kvr::cardmessages
