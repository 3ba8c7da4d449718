#pragma once
// The face of a character card (300x254, lying): the name at the top, the alignment, the start, the special
// abilities' heading and the abilities in a column right of the picture frame, whose right edge the resize
// bar moves (the column follows it); the four statistics along the side edges; the front's art with the
// colours each built-in front gives its texts and frame; the back beside it unless it is "NONE".
#include "core/cardfile/cardschema.h"
#include "core/faces/face.h"
#include "core/faces/faceparts.h"

namespace kvr {

Face characterFace(const CardValues& values, const FaceResources& resources);

} // namespace kvr
