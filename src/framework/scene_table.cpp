/*
 * Names the scene of a page number, 4 giving "page_4"; the number's range is not checked.
 */
#include "framework/scene_table.h"

namespace framework {

std::string sceneOfNumber(int n) { return n == 5 ? "select" : "page_" + std::to_string(n); }

}  // namespace framework
