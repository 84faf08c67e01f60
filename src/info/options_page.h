#pragma once
// "page_18": the options scene, turned by swipes, with the parents' controls. Its controls are a
// table: each row a layer, whether it shows now and what a tap on it does. The language signpost
// offers the book's languages, each named in itself.
#include "framework/page.h"
#include "shell/variables_store.h"

#include <functional>
#include <string>
#include <vector>

namespace info {

std::vector<framework::LayerSpec> optionsLayers();

class OptionsPage;
struct OptionsControl {
  std::string layer;
  std::function<bool(const OptionsPage&)> shown;  // empty: always shown
  std::function<void(OptionsPage&)> onTap;
};

class OptionsPage : public framework::Page {
 public:
  OptionsPage(shell::SceneManager& sceneManager, shell::VariablesStore& store, int number);

  void create() override;
  void show(plat::Phase phase) override;

  shell::VariablesStore& store;
  // Puts the signpost's glow behind the plank of the book's language.
  void markLanguage();
  // Shows the controls that have something to do now and hides the others.
  void refresh();

 private:
  void armControls();
  std::vector<OptionsControl> controls_;
};

}  // namespace info
