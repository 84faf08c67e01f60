/*
 * Registers factories for the colouring and recorder scenes and adds a hook for each that writes
 * its part of the state JSON. Scene names come from the book plan by page kind, so factory and
 * hook agree on them. A hook writes nothing unless its scene is the current one.
 */
#include "activities/activity_pages.h"

#include "activities/colouring_page.h"
#include "activities/recorder_page.h"
#include "plan/book_plan.h"
#include "shell/book.h"

namespace activities {

namespace {

std::string sceneOf(plan::PageKind kind) { return std::string(plan::pageOfKind(kind).scene); }

// Null when another scene is current or the module is not a P, so callers must check before
// reading.
template <class P>
const P* shownPage(const shell::SceneManager& scenes, const std::string& scene) {
  if (scenes.getCurrent() != scene) return nullptr;
  return dynamic_cast<const P*>(scenes.engine.director.module(scene));
}

}  // namespace

void registerActivityPages(shell::Book& book) {
  shell::SceneManager& scenes = book.sceneManager();
  auto& director = scenes.engine.director;
  const std::string colouring = sceneOf(plan::PageKind::Colouring), recorder = sceneOf(plan::PageKind::Recorder);
  director.registerScene(colouring, [&scenes] { return std::make_unique<ColouringPage>(scenes); });
  director.registerScene(recorder, [&scenes] { return std::make_unique<RecorderPage>(scenes); });
  scenes.engine.documents.removeStaleTemporaries(RecorderPage::kFile);  // left by a run that was killed

  // The scene name is captured by value because the hook outlives this function's locals.
  book.stateHooks.push_back([&scenes, colouring](nlohmann::json& s) {
    const auto* page = shownPage<ColouringPage>(scenes, colouring);
    if (!page || !page->painting()) return;
    const Painting& p = *page->painting();
    s["paint"] = {{"color", p.paintColor},
                  {"width", p.brushWidth},
                  {"alpha", p.brushAlpha},
                  {"groups", p.strokeGroups.size()},
                  {"shapes", p.shapeCount()}};
  });
  book.stateHooks.push_back([&scenes, recorder](nlohmann::json& s) {
    if (const auto* page = shownPage<RecorderPage>(scenes, recorder)) s["recorder"] = {{"recording", page->recording()}};
  });
}

}  // namespace activities
