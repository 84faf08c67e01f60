#pragma once
// The picture header reader, where the renderer's code looks for it.
#include "platform/system/picture_size.h"

namespace render {

using plat::pictureSize;

}  // namespace render
