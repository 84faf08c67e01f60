#pragma once
// The farm kit the pages share: the farm animations (cow, horse, pig, chicks, clouds and the
// title sign) and the animal sounds. One per book, made on first use: FarmKit::of(scenes).
#include "farm/frame_table.h"
#include "framework/layer_record.h"
#include "shell/scene_manager.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace farm {

// The three animal sounds, loaded once for the whole run, with their own auto-play seconds.
struct AnimalSounds {
  plat::Sound moo, neigh, oink;
  int autoPlaySeconds = 0;
};

class FarmKit {
 public:
  explicit FarmKit(shell::SceneManager& scenes);
  ~FarmKit();
  FarmKit(const FarmKit&) = delete;
  FarmKit& operator=(const FarmKit&) = delete;
  static FarmKit& of(shell::SceneManager& scenes) { return scenes.sharedModule<FarmKit>(); }

  shell::SceneManager& scenes;

  // The animal sprites built last, under "Cow", "Horse", "Pig" and "Pig_copy".
  std::map<std::string, plat::DisplayObject::Ref> layers;
  plat::DisplayObject::Ptr layer(const std::string& key) const;
  // What each layer the kit built last under a key was built with.
  framework::LayerRecords records;
  AnimalSounds animalSounds;

  // Each builds its sprite(s) as layer records on top of the view, keeps them in the view under
  // their keys and in `layers`, and starts them.
  void cowAnim(plat::Group& view);
  void horseAnim(plat::Group& view);
  void pigAnim(plat::Group& view);  // "Pig", then "Pig_copy"
  // The three pacing chicks "chick_1", "chick_2", "chick_3".
  void chickAnim(plat::Group& view);
  // The drifting cloud strips; `fronts` stay in front of every new strip, in their order (bottom
  // first); `sign` adds the bouncing title sign. Returns the repeating respawn timer, which the
  // page cancels when it leaves.
  plat::TimerHandle cloudsAnim(plat::Group& view, const std::vector<plat::DisplayObject::Ptr>& fronts = {},
                               bool sign = false);
  // The home pages' horse sprite, built but neither placed nor started.
  std::shared_ptr<plat::Sprite> createHorseAnim();
  // Completion of an animal sound: channel 3 back to full volume.
  void onCompleteAnimalSound();

 private:
  // Respawn timers call back into the kit; any still running when it goes are cancelled.
  std::vector<plat::TimerHandle> respawnTimers_;
};

}  // namespace farm
