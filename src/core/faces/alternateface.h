#pragma once
// The face of an alternate ending card (254x300): the front's picture (the plain front or the user's) under
// the picture frame, whose own thin border is its border, with the title and the "created with" line below
// it; the back (built-in art or the user's picture) beside it unless the back is "NONE".
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

namespace kvr {

Face alternateEndingFace(const CardValues& values, const FaceResources& resources);

} // namespace kvr
