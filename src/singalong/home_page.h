#pragma once
// A genre home page: the farm with its animals and the genre's figures, clouds with the bouncing
// title sign, the genre's loop and the navigation bar. One class, five records.
#include "framework/page.h"
#include "singalong/home_record.h"

namespace singalong {

class HomePage : public framework::Page {
 public:
  HomePage(shell::SceneManager& scenes, const HomeRecord& record);

  void create() override;
  void show(plat::Phase phase) override;

  const HomeRecord& record;

 private:
  std::vector<framework::LayerSpec> farmLayers() const;
  void loadSounds();
  void beforeLeave() override;
  plat::TimerHandle cloudTimer_;
};

// The farm animals every home shows: "Horse", "Cow", "Lamb" and "Pig".
std::vector<framework::LayerSpec> homeAnimals(shell::SceneManager& scenes);

}  // namespace singalong
