#pragma once
// A page made only with the template: its layers, the common show steps and the common hide.
// It stands in for pages whose own behaviour is not built yet.
#include "framework/page.h"

namespace framework {

class PlainPage : public Page {
 public:
  PlainPage(shell::SceneManager& sceneManager, int pageNumber, std::vector<LayerSpec> layerList)
      : Page(sceneManager, pageNumber), layerList_(std::move(layerList)) {}
  void create() override;
  void show(plat::Phase phase) override;

 private:
  std::vector<LayerSpec> layerList_;
};

}  // namespace framework
