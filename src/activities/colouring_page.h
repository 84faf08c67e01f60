#pragma once
// "more_apps": finger painting under the farmer outline, five colours and two brush widths, shake
// to clear, a photo of the picture, the standard loop, and a reduced navigation bar.
#include "activities/painting.h"
#include "framework/page.h"
#include "plan/book_plan.h"

#include <memory>

namespace activities {

class ColouringPage : public framework::Page {
 public:
  // Beside the chain: it turns on as the page of its number.
  explicit ColouringPage(shell::SceneManager& sceneManager)
      : framework::Page(sceneManager, plan::pageOfKind(plan::PageKind::Colouring).number) {
    leaving.channels = {1, 2};
    leaving.animations = framework::LeaveSteps::Animations::Stashed;
  }

  void create() override;
  void show(plat::Phase phase) override;

  // The painting of the current view; null before the first create.
  const Painting* painting() const { return painting_.get(); }

  // Hides the paint and camera controls, saves the photo, restores them and tells the outcome.
  void takePhoto();

 private:
  void loadSounds();
  void armPaintControls();
  void armNavigation();
  void afterLeave() override;

  std::unique_ptr<Painting> painting_;
  int shakeListener_ = 0;
};

}  // namespace activities
