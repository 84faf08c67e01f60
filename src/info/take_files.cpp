/*
 * Works out the name a take would have for each pair of verse page and language, then tests or
 * deletes those names one by one; other files in the folder are never touched.
 */
#include "info/take_files.h"

#include "plan/book_plan.h"
#include "plan/recordings.h"
#include "platform/system/language.h"

#include <functional>

namespace info {

namespace {

void eachTakeFile(const std::function<void(const std::string&)>& fn) {
  for (const auto& page : plan::kPages)
    if (page.kind == plan::PageKind::Verse)
      for (std::string_view language : plat::kLanguages) fn(plan::singTakeFile(page.number, language));
}

}  // namespace

bool anyTake(const plat::Documents& documents) {
  bool any = false;
  // After the first hit the walk goes on but asks the folder no more.
  eachTakeFile([&](const std::string& file) { any = any || documents.exists(file); });
  return any;
}

void deleteEveryTake(plat::Documents& documents) {
  eachTakeFile([&](const std::string& file) {
    if (documents.exists(file)) documents.remove(file);
  });
}

}  // namespace info
