#include "core/faces/cardface.h"

#include "core/faces/cardbackface.h"
#include "core/faces/counterface.h"

namespace kvr {

std::optional<Face> cardFace(const CardValues& values, const FaceResources& resources) {
    switch (values.kind()) {
    case CardKind::SmallCardBack:
    case CardKind::LargeCardBack:
        return cardBackFace(values, resources);
    case CardKind::Counter:
        return counterFace(values, resources);
    default:
        return std::nullopt;
    }
}

} // namespace kvr
