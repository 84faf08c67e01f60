/*
 * Arms layers so that a tap plays a click and schedules a page change. armNavTable looks up the
 * layers and the click on the page and hands each row to armNav; the page keeps the subscription
 * that comes back. A listener and its timers share one flag, which the timer sets when the change
 * begins.
 */
#include "framework/nav_control.h"

#include "framework/page.h"
#include "platform/core/log.h"

namespace framework {

namespace {

// Shared between the control's listener and its timers: once fired, the control answers no more.
struct Armed {
  bool fired = false;
};

void fire(shell::SceneManager& scenes, Armed& armed, const NavSpec& spec) {
  if (scenes.exists(spec.target)) scenes.removeScene(spec.target);
  // Set before gotoScene, so taps that arrive while the change runs are already refused.
  armed.fired = true;
  scenes.gotoScene(spec.target, spec.effect);
}

}  // namespace

plat::Subscription armNav(shell::SceneManager& scenes, const plat::DisplayObject::Ptr& control, const NavSpec& spec,
                          const plat::Sound& click, std::function<void()> onTap) {
  if (!control) {
    plat::log("navigation control for \"" + spec.target + "\": no layer to arm");
    return {};
  }
  auto armed = std::make_shared<Armed>();
  // The scene manager is held by reference and has to outlive the subscription; spec, click and
  // onTap are copies.
  return control->subscribe(plat::EventType::Tap, [&scenes, armed, spec, click, onTap](const plat::Event&) {
    if (armed->fired) return false;
    scenes.stashTimer(spec.timerName, spec.delayMs, [&scenes, armed, spec] { fire(scenes, *armed, spec); });
    if (onTap) onTap();
    scenes.engine.audio.setVolume(spec.clickChannel, 1);
    plat::PlayOptions once;
    once.channel = spec.clickChannel;
    scenes.engine.audio.play(click, once);
    return true;
  });
}

void armNavTable(Page& page, const NavTable& table, const std::string& clickKey) {
  auto it = page.sounds.find(clickKey);
  const plat::Sound click = it == page.sounds.end() ? nullptr : it->second;
  // The controls are still armed without a click; they get a null sound.
  if (!click) plat::log("page " + page.sceneName() + ": no click sound \"" + clickKey + "\"");
  for (const auto& row : table) {
    auto control = page.layer(row.layer);
    if (!control) {
      plat::log("page " + page.sceneName() + ": no control layer \"" + row.layer + "\"");
      continue;
    }
    page.keep(armNav(page.scenes, control, row.spec, click));
  }
}

}  // namespace framework
