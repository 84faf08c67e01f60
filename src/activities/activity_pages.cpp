#include "activities/activity_pages.h"

#include "activities/colouring_page.h"
#include "activities/recorder_page.h"
#include "plan/book_plan.h"
#include "shell/book.h"

namespace activities {

namespace {

std::string sceneOf(plan::PageKind kind) { return std::string(plan::pageOfKind(kind).scene); }

template <class P>
const P* shownPage(const shell::SceneManager& sm, const std::string& scene) {
  if (sm.getCurrent() != scene) return nullptr;
  return dynamic_cast<const P*>(sm.engine.director.module(scene));
}

}  // namespace

void registerActivityPages(shell::Book& book) {
  shell::SceneManager& sm = book.sceneManager();
  auto& director = sm.engine.director;
  const std::string colouring = sceneOf(plan::PageKind::Colouring), recorder = sceneOf(plan::PageKind::Recorder);
  director.registerScene(colouring, [&sm] { return std::make_unique<ColouringPage>(sm); });
  director.registerScene(recorder, [&sm] { return std::make_unique<RecorderPage>(sm); });
  sm.engine.documents.removeStaleTemporaries(RecorderPage::kFile);  // left by a run that was killed

  book.stateHooks.push_back([&sm, colouring](nlohmann::json& s) {
    const auto* page = shownPage<ColouringPage>(sm, colouring);
    if (!page || !page->painting()) return;
    const Painting& p = *page->painting();
    s["paint"] = {{"color", p.paintColor},
                  {"width", p.brushWidth},
                  {"alpha", p.brushAlpha},
                  {"groups", p.strokeGroups.size()},
                  {"shapes", p.shapeCount()}};
  });
  book.stateHooks.push_back([&sm, recorder](nlohmann::json& s) {
    if (const auto* page = shownPage<RecorderPage>(sm, recorder)) s["recorder"] = {{"recording", page->recording()}};
  });
}

}  // namespace activities
