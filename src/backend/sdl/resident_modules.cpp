/*
 * Remembers which shared objects were loaded at construction, then pins those that arrived later
 * so that dlclose no longer unmaps them.
 */
#include "backend/sdl/resident_modules.h"

#include <dlfcn.h>
#include <link.h>

namespace sdlb {

namespace {

std::set<std::string> loadedNow() {
  std::set<std::string> out;
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* names) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(names)->insert(info->dlpi_name);
        return 0;
      },
      &out);
  return out;
}

}  // namespace

ResidentModules::ResidentModules() : before_(loadedNow()) {}

void ResidentModules::keepNewOnes() const {
  // RTLD_NOLOAD loads nothing new: it only finds a module still present, to which RTLD_NODELETE
  // then applies.
  for (const auto& name : loadedNow())
    if (!before_.count(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
}

}  // namespace sdlb
