#pragma once
// Objects taken out of the tree are kept alive until the end of the current dispatch, so no
// callback ever runs on freed memory. The engine flushes the queue at its safe point each frame.
#include <memory>

namespace plat {

class DisplayObject;
void deferRelease(std::shared_ptr<DisplayObject> obj);
void flushReleased();

}  // namespace plat
