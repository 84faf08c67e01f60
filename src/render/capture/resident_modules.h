#pragma once
// Keeps the shared objects that some start-up loads (a GL driver) loaded for the life of the
// process. Unloading the offscreen GL driver loses the tables it never frees (about 7 KB per
// start); the leak checker of sanitized builds reports them then, from code it can no longer name.
#include <set>
#include <string>

namespace render {

class ResidentModules {
 public:
  ResidentModules();  // notes the objects loaded now
  // Makes every object loaded since construction stay loaded until the process ends.
  void keepNewOnes() const;

 private:
  std::set<std::string> before_;
};

}  // namespace render
