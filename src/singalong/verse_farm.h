#pragma once
// What a verse page asks of the shared farm module: the animal animations and their registry,
// the shared animal sounds, the clouds, the lyric display with its run flag and pop-in
// transition, and the wait before a page turn.
#include "platform/engine.h"
#include "singalong/verse_texts.h"

#include <string>
#include <vector>

namespace book {

class VerseFarm {
 public:
  virtual ~VerseFarm() = default;

  // Adds the animal's looping sprite(s) on top of the view and records them in the registry.
  virtual void placeAnimal(Animal animal, const plat::GroupPtr& view) = 0;
  // The sprites the registry holds for the animal now (the pig has two).
  virtual std::vector<plat::DisplayObject::Ptr> animalLayers(Animal animal) const = 0;
  // The animal's sound as the farm module holds it for the whole run.
  virtual plat::Sound sharedSound(Animal animal) const = 0;
  // Starts the drifting clouds, keeping `front` (if any) before every new strip; returns the
  // respawn timer.
  virtual plat::TimerHandle startClouds(const plat::GroupPtr& view, const plat::DisplayObject::Ptr& front) = 0;
  // Starts a lyric display in the view; returns the first word's timer.
  virtual plat::TimerHandle startLyric(const std::string& text, const std::vector<int>& delays,
                                       const std::string& audioPath, const plat::GroupPtr& view) = 0;
  // The run flag of the lyric display and the pop-in of the newest word.
  virtual bool& animRn() = 0;
  virtual plat::TransitionHandle& trns() = 0;
  // Sets the verse channel back to full volume after an animal sound.
  virtual void onCompleteAnimalSound() = 0;
  // Milliseconds between the decision to turn a verse page and the scene change.
  virtual double aTime() const = 0;
};

}  // namespace book
