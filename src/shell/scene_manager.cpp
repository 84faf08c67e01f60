/*
 * Empties the page's stashes, giving each the call that stops its kind of handle: cancel for
 * timers and transitions, pause for tweens.
 */
#include "shell/scene_manager.h"

namespace shell {

SceneManager::SceneManager(plat::Engine& e) : engine(e), gestures(e.gesture), tweens(e.tweens) {}

void SceneManager::cancelAllTimers() {
  timerStash.cancelAll([](const plat::TimerHandle& h) { h.cancel(); });
}

void SceneManager::cancelAllTransitions() {
  transitionStash.cancelAll([](const plat::TransitionHandle& h) { h.cancel(); });
}

void SceneManager::cancelAllTweens() {
  tweenStash.cancelAll([](const plat::TweenHandle& h) { h.pause(); });
}

// Reusing a name does not stop the earlier timer here; `timerStash` keeps the replaced handle
// until cancelAllTimers.
plat::TimerHandle SceneManager::stashTimer(const std::string& name, double ms, std::function<void()> fn) {
  auto h = engine.timers.after(ms, std::move(fn));
  timerStash.set(name, h);
  return h;
}

}  // namespace shell
