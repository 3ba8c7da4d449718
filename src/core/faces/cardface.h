#pragma once
// The face of a card of any kind whose face is drawn from its values.
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

#include <optional>

namespace kvr {

// The face of the card (see each kind's face function); none for a kind whose face is still drawn by its
// editor alone.
std::optional<Face> cardFace(const CardValues& values, const FaceResources& resources);

} // namespace kvr
