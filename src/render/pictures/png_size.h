#pragma once
// The PNG header reader, where the renderer's code looks for it.
#include "platform/system/png_size.h"

namespace render {

using plat::pngSize;

}  // namespace render
