#pragma once
// The scene manager as the book uses it, and the shared fields every page reads.
#include "platform/engine.h"
#include "shell/page_chain.h"
#include "shell/stash.h"

#include <nlohmann/json.hpp>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

namespace shell {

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
  bool rightToLeft = false;  // swipes and auto-play turn the pages the other way
  int autoPlaySeconds = 0;   // 0: pages never turn by themselves
  int firstPage = 1;  // number of the page shown first
  PageChain chain;    // filled by the book before its pages are made
  double signRestY = 232;  // resting height of the title sign

  Stash<plat::TimerHandle> timerStash{true};
  Stash<plat::TransitionHandle> transitionStash;
  Stash<plat::TweenHandle> tweenStash;
  void cancelAllTimers();
  void cancelAllTransitions();
  void cancelAllTweens();

  plat::Gesture& gestures;
  plat::Tweens& tweens;

  using SwipeHandler = std::function<void(const plat::Event&)>;
  SwipeHandler pageSwap;
  nlohmann::json selectedGenre;  // the genre number last chosen; null until the chooser sets it

  // Starts a one-shot timer kept in `timerStash` under `name`.
  plat::TimerHandle stashTimer(const std::string& name, double ms, std::function<void()> fn);

  // Shared modules of this book: made from the scene manager on first use, kept for the run.
  template <class T>
  T& sharedModule() {
    auto& slot = modules_[std::type_index(typeid(T))];
    if (!slot) slot = std::make_shared<T>(*this);
    return *static_cast<T*>(slot.get());
  }
  // The module when it has been made, else null.
  template <class T>
  T* findSharedModule() const {
    auto it = modules_.find(std::type_index(typeid(T)));
    return it == modules_.end() ? nullptr : static_cast<T*>(it->second.get());
  }

 private:
  std::map<std::type_index, std::shared_ptr<void>> modules_;
};

}  // namespace shell
