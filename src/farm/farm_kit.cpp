/*
 * Loads the animal sounds when the kit is made and cancels the cloud respawn timers when it goes,
 * since their callbacks use the kit.
 */
#include "farm/farm_kit.h"

namespace farm {

FarmKit::FarmKit(shell::SceneManager& s) : scenes(s) {
  // The animal sounds stay loaded for the whole run; their auto-play seconds start from the book's.
  animalSounds.autoPlaySeconds = scenes.autoPlaySeconds;
  auto load = [this](const char* file) {
    const std::string path = scenes.audioDir + file;
    auto sound = scenes.engine.audio.loadStream(path, scenes.engine.assets.sound(path));
    // The running seconds pass through each of the three loads in turn, so they must hold the
    // book's value before the first.
    animalSounds.autoPlaySeconds = framework::raiseAutoPlay(animalSounds.autoPlaySeconds, plat::Mixer::duration(sound));
    return sound;
  };
  animalSounds.moo = load("animals/Cow.mp3");
  animalSounds.neigh = load("animals/Horse.mp3");
  animalSounds.oink = load("animals/Pig.mp3");
}

FarmKit::~FarmKit() {
  for (const auto& t : respawnTimers_) t.cancel();
}

plat::DisplayObject::Ptr FarmKit::layer(const std::string& key) const {
  auto it = layers.find(key);
  // Null for a key never built and for a sprite already destroyed.
  return it == layers.end() ? nullptr : it->second.lock();
}

void FarmKit::onCompleteAnimalSound() { scenes.engine.audio.setVolume(3, 1); }

}  // namespace farm
