#pragma once
// The two geometry routines pages use on their layers.
#include "framework/layer_record.h"
#include "platform/display/object.h"

namespace framework {

// Moves an object so that the anchor (ax, ay), as fractions of its own size, sits where its centre
// was; builtX and builtY of its record follow. At the centre (0.5, 0.5) nothing changes.
void repositionAnchor(plat::DisplayObject& obj, double ax, double ay, LayerRecord& record);

// Puts a group at the centre of its children's displayed bounding box, so that the children stay
// where their own coordinates put them and the group can be moved or scaled about that centre.
void recentre(plat::Group& group);

}  // namespace framework
