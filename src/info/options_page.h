#pragma once
// "page_18": the still options scene, turned by swipes, with the parents' controls on its sign.
#include "framework/layer_spec.h"
#include "framework/plain_page.h"

#include <functional>
#include <vector>

namespace info {

std::vector<framework::LayerSpec> optionsLayers();

// A control on the options sign: its layer, whether it shows now (a control with nothing to do
// stays hidden) and what a tap on it does; `refresh` shows or hides the controls again.
struct OptionsControl {
  framework::LayerSpec layer;
  std::function<bool(const shell::SceneManager&)> shown;
  std::function<void(shell::SceneManager&, std::function<void()> refresh)> press;
};
const std::vector<OptionsControl>& optionsControls();

class OptionsPage : public framework::PlainPage {
 public:
  explicit OptionsPage(shell::SceneManager& scenes);
  void show(plat::Phase phase) override;

 private:
  void refresh();
};

}  // namespace info
