#pragma once
// The face of a playing piece: a stand-up piece of two identical sides of 150x254 pixels, each a title above
// the picture frame on a coloured background with a thin border round it; the front carries the "created
// with" line. Exported as the front alone or both sides, the back the same way round as the front.
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

namespace kvr {

Face playingPieceFace(const CardValues& values, const FaceResources& resources);

} // namespace kvr
