/*
 * Pins the shared objects that appear between construction and keepNewOnes, so the object must be
 * made before the driver loads and the call must follow it.
 */
#include "render/capture/resident_modules.h"

#if !defined(__EMSCRIPTEN__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace render {

namespace {

std::set<std::string> loadedNow() {
  std::set<std::string> out;
#if !defined(__EMSCRIPTEN__)  // a browser program loads no modules at run time
  dl_iterate_phdr(
      [](dl_phdr_info* info, std::size_t, void* names) {
        if (info->dlpi_name && *info->dlpi_name) static_cast<std::set<std::string>*>(names)->insert(info->dlpi_name);
        return 0;
      },
      &out);
#endif
  return out;
}

}  // namespace

ResidentModules::ResidentModules() : before_(loadedNow()) {}

void ResidentModules::keepNewOnes() const {
#if !defined(__EMSCRIPTEN__)
  // RTLD_NOLOAD loads nothing new: it finds the object already in memory, and RTLD_NODELETE marks
  // that one to stay.
  for (const auto& name : loadedNow())
    if (!before_.count(name)) dlopen(name.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
#endif
}

}  // namespace render
