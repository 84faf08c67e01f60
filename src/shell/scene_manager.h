#pragma once
// The scene manager as the book uses it, and the shared fields every page reads.
#include "platform/engine.h"
#include "shell/stash.h"

#include <functional>
#include <optional>
#include <string>

namespace book {

class SceneManager {
 public:
  explicit SceneManager(plat::Engine& engine);
  SceneManager(const SceneManager&) = delete;
  SceneManager& operator=(const SceneManager&) = delete;

  plat::Engine& engine;

  // Scene operations.
  void gotoScene(const std::string& name, plat::Effect effect = plat::Effect::None) {
    engine.director.gotoScene(name, effect);
  }
  bool exists(const std::string& name) const { return engine.director.exists(name); }
  void removeScene(const std::string& name) { engine.director.removeScene(name); }
  void loadScene(const std::string& name) { engine.director.loadScene(name); }
  const std::string& getPrevious() const { return engine.director.previous(); }
  const std::string& getCurrent() const { return engine.director.current(); }

  // Shared fields with their start values.
  std::string imgDir = "images/";
  std::string audioDir = "audio/";
  std::string videoDir = "video/";
  std::string spriteDir = "sprites/";
  std::string thumbDir = "thumbnails/";
  std::string lang;
  bool kBidi = false;
  int kAutoPlay = 0;
  int goPage = 1;
  int plix_readMe = 0;
  std::optional<double> kBookmark;  // set by no page: the bookmark stays off
  double yy = 232;                   // resting height of the title sign

  Stash<plat::TimerHandle> timerStash{true};
  Stash<plat::TransitionHandle> trans;
  Stash<plat::TweenHandle> gt;
  void cancelAllTimers();
  void cancelAllTransitions();
  void cancelAllTweens();

  plat::Gesture& Gesture;
  plat::Tweens& tweens;

  using SwipeHandler = std::function<void(const plat::Event&)>;
  SwipeHandler pageSwap;
  SwipeHandler test;
  std::string selected_genre;

  // Starts a one-shot timer kept in `timerStash` under `name`.
  plat::TimerHandle stashTimer(const std::string& name, double ms, std::function<void()> fn);
};

}  // namespace book
