/*
 * Hands the values to the drawing function for their kind, along with the same resources.
 * Adventure and character cards are drawn without the optional third argument, so nothing that
 * only an editor knows can show here.
 */
#include "core/faces/cardface.h"

#include "core/faces/adventureface.h"
#include "core/faces/alternateface.h"
#include "core/faces/cardbackface.h"
#include "core/faces/characterface.h"
#include "core/faces/counterface.h"
#include "core/faces/playingpieceface.h"

namespace kvr {

std::optional<Face> cardFace(const CardValues& values, const FaceResources& resources) {
    switch (values.kind()) {
    case CardKind::SmallCardBack:
    case CardKind::LargeCardBack:
        return cardBackFace(values, resources);
    case CardKind::Character:
        return characterFace(values, resources);
    case CardKind::Counter:
        return counterFace(values, resources);
    case CardKind::Adventure:
        return adventureFace(values, resources);
    case CardKind::AlternateEnding:
        return alternateEndingFace(values, resources);
    case CardKind::PlayingPiece:
        return playingPieceFace(values, resources);
    }
    // Reached by a kind that has no case above; callers must test the result before they use it.
    return std::nullopt;
}

} // namespace kvr
