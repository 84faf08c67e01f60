#pragma once
// Navigation controls: a layer (or group) that on a tap plays the click on a fixed channel and,
// after a fixed delay, enters its target page afresh.
//
//   armNav(scenes, layer, {"page_2", plat::Effect::SlideLeft, 0, "newTimer_290", 2}, click);
//
// On a tap: the click channel's volume goes to 1, the click plays once on it, and a one-shot timer
// of `delayMs` is stored in `timerStash` under `timerName` (a second tap starts a second timer of
// that name; the stash still cancels both when the page hides). When the timer fires: the target
// scene is removed if it exists (so it is built afresh, even when it is the page shown), the
// control stops answering taps (they reach what is beneath it), and the scene manager goes to the
// target with `effect`. Until then the listener reports the tap handled, so it reaches nothing
// beneath the control. The control listens as long as the returned subscription is kept.
#include "shell/scene_manager.h"

#include <functional>
#include <string>
#include <vector>

namespace framework {

class Page;

struct NavSpec {
  std::string target;
  plat::Effect effect = plat::Effect::None;
  double delayMs = 0;
  std::string timerName;
  int clickChannel = 2;
};

// Arms `control` (an empty subscription when there is no control to arm). `onTap`, when given,
// runs at each tap after the timer is started and before the click plays.
plat::Subscription armNav(shell::SceneManager& scenes, const plat::DisplayObject::Ptr& control, const NavSpec& spec,
                          const plat::Sound& click, std::function<void()> onTap = {});

// One row of a page's control table: the layer key and its parameters.
struct NavControl {
  std::string layer;
  NavSpec spec;
};
using NavTable = std::vector<NavControl>;

// Arms every control of the table on the page's layers, with the page's sound `clickKey` as the
// click, kept by the page until it leaves. A layer the page does not have logs one line and is
// skipped.
void armNavTable(Page& page, const NavTable& table, const std::string& clickKey = "click");

}  // namespace framework
