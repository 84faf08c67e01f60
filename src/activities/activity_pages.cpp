#include "activities/activity_pages.h"

#include "activities/colouring_page.h"
#include "activities/recorder_page.h"
#include "shell/book.h"

namespace activities {

namespace {

template <class P>
const P* shownPage(const shell::SceneManager& sm, const char* scene) {
  if (sm.getCurrent() != scene) return nullptr;
  return dynamic_cast<const P*>(sm.engine.director.module(scene));
}

}  // namespace

void registerActivityPages(shell::Book& book) {
  shell::SceneManager& sm = book.sceneManager();
  auto& director = sm.engine.director;
  director.registerScene("more_apps", [&sm] { return std::make_unique<ColouringPage>(sm); });
  director.registerScene("page_19", [&sm] { return std::make_unique<RecorderPage>(sm); });
  sm.engine.documents.removeStaleTemporaries(RecorderPage::kFile);  // left by a run that was killed

  book.stateHooks.push_back([&sm](nlohmann::json& s) {
    const auto* page = shownPage<ColouringPage>(sm, "more_apps");
    if (!page || !page->painting()) return;
    const Painting& p = *page->painting();
    s["paint"] = {{"color", p.paintColor},
                  {"width", p.brushWidth},
                  {"alpha", p.brushAlpha},
                  {"groups", p.strokeGroups.size()},
                  {"shapes", p.shapeCount()}};
  });
  book.stateHooks.push_back([&sm](nlohmann::json& s) {
    if (const auto* page = shownPage<RecorderPage>(sm, "page_19")) s["recorder"] = {{"recording", page->recording()}};
  });
}

}  // namespace activities
