#pragma once
// A verse page: the sung verse loops on channel 3 with its words shown in step, the animal
// answers taps with its call over the lowered verse, and a swipe turns the page after a short
// wait in which the verse sounds on. The child can sing the verse over its band (SingYourself).
#include "farm/farm_kit.h"
#include "framework/page.h"
#include "singalong/lyric_display.h"
#include "singalong/sing_yourself.h"
#include "singalong/verse_catalogue.h"

#include <utility>
#include <vector>

namespace singalong {

class VersePage : public framework::Page {
 public:
  static constexpr int kVerseChannel = 3;
  static constexpr int kAnimalChannel = 2;
  // Milliseconds between a swipe and the change of scene it leads to.
  static constexpr double kTurnDelayMs = 300;

  VersePage(shell::SceneManager& scenes, const VersePageRecord& record);

  void create() override;
  void show(plat::Phase phase) override;
  void onSwipe(const plat::Event& e) override;

  enum class State { Hidden, Playing, Turning };
  State state() const { return state_; }
  const VersePageRecord& record;
  const SingYourself& sing() const { return sing_; }

 private:
  void loadOwnSounds();
  void placeAnimal();
  std::vector<plat::DisplayObject::Ptr> animalLayers() const;
  plat::Sound animalSound();
  void startVerseLoop();
  void startWords();
  void stopSteps();
  void armAnimalTaps();
  void disarmAnimalTaps();
  bool onAnimalTap();
  void turn(int target, plat::Effect effect);
  plat::Sound ownSound(const std::string& key) const;
  void beforeLeave() override;

  farm::FarmKit& kit_;
  LyricDisplay& lyric_;
  State state_ = State::Hidden;
  plat::TimerHandle cloudTimer_, lyricTimer_;
  std::vector<plat::Subscription> tapListeners_;
  // The animal sprites this page built (the farm kit keeps only the newest page's).
  std::vector<plat::DisplayObject::Ref> animals_;
  SingYourself sing_;
};

}  // namespace singalong
