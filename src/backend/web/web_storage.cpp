/*
 * Returns the same path whether or not IndexedDB works; farm_storage_dir()'s answer only decides
 * the console line.
 */
#include "backend/web/web_storage.h"

#include "platform/core/log.h"

extern "C" int farm_storage_dir();

namespace web {

std::string documentsDir() {
  if (!farm_storage_dir()) plat::log("storage: IndexedDB cannot be used here; the book's files last until the page closes");
  return kDocumentsDir;
}

}  // namespace web
