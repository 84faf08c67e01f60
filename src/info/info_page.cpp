#include "info/info_page.h"

#include "framework/nav_control.h"
#include "framework/nav_bar.h"

namespace info {

void InfoPage::loadClick() { loadSound("digital_next_bu", "digital_next_button.wav"); }

void InfoPage::create() {
  loadClick();
  addLayer(framework::LayerSpec::picture("background", "background.png", 1024, 768));
  addLayers(framework::navBarLayers());
  addLayers(record_.board);
}

void InfoPage::show(plat::Phase phase) {
  if (phase != plat::Phase::Did) return;
  if (sounds.empty()) loadClick();  // shown again without being rebuilt
  // Whatever page the reader came from is built afresh when it is entered again.
  const std::string previous = scenes.getPrevious();
  if (!previous.empty() && previous != sceneName() && scenes.exists(previous)) scenes.removeScene(previous);
  armNavigation();
  startAutoPlay();
}

// The music controls make no click; every other control clicks on channel 2.
void InfoPage::armNavigation() {
  struct Params {
    plat::Effect effect;
    const char* timer;
    bool click;
  };
  auto params = [](const std::string& target) -> Params {
    if (target == "page_2") return {plat::Effect::SlideLeft, "newTimer_290", true};
    if (target == "select") return {plat::Effect::SlideDown, "newTimer_283", false};
    return {plat::Effect::SlideDown, "newTimer_301", true};
  };
  const plat::Sound click = sounds["digital_next_bu"];
  for (const auto& [key, target] : record_.targets) {
    const Params p = params(target);
    keep(framework::armNav(scenes, layer(key), {target, p.effect, 0, p.timer, 2}, p.click ? click : nullptr));
  }
}

}  // namespace info
