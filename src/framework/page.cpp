/*
 * Takes a page through building, showing and leaving. Layers are built from specs into the view,
 * and loading a sound can raise the auto-play seconds, so sounds belong before startAutoPlay. The
 * show steps leave timers in the scene manager's stash and a swipe handler in its pageSwap slot; a
 * swipe passes through turnFor, swipeTarget and turnTo to reach gotoScene. Leaving undoes this in
 * a fixed order, and the kept listeners go last.
 */
#include "framework/page.h"

#include "framework/geometry.h"
#include "framework/layer_record.h"
#include "platform/core/log.h"

#include <cmath>
#include <stdexcept>

namespace framework {

SwipeDirection endedSwipe(const plat::Event& e) {
  return e.swipePhase == plat::SwipePhase::Ended ? e.direction : SwipeDirection::None;
}

Page::Page(shell::SceneManager& s, int n) : Page(s, n, s.chain.size()) {}

Page::Page(shell::SceneManager& s, int n, int t) : scenes(s), number(n), total(t), autoPlaySeconds(s.autoPlaySeconds) {}

// Throws std::logic_error when the page has no view, so addLayer fails before it builds anything.
plat::Group& Page::viewRef() const {
  auto v = view();
  if (!v) throw std::logic_error("page " + sceneName() + " has no view");
  return *v;
}

// Recurses through group children, entering each in the layer table on the way; the outermost
// object is entered by addLayer, which also re-centres it if it is a group.
plat::DisplayObject::Ptr Page::build(const LayerSpec& spec) {
  if (spec.type != LayerSpec::Type::Group) {
    auto built = buildLeafLayer(scenes, spec);
    records[spec.key] = built.record;
    return built.object;
  }
  auto g = scenes.engine.display.newGroup();
  for (const auto& c : spec.children) {
    auto child = build(c);
    g->insert(child);
    layers[c.key] = child;
  }
  records[spec.key] = setRecordFields(*g, spec);
  applyScale(*g, spec);
  return g;
}

plat::DisplayObject::Ptr Page::addLayer(const LayerSpec& spec) {
  auto& v = viewRef();
  auto obj = build(spec);
  v.insert(obj);
  layers[spec.key] = obj;
  v.setNamed(spec.key, obj);
  if (spec.type == LayerSpec::Type::Group) {
    for (const auto& c : spec.children) v.setNamed(c.key, layer(c.key));
    recentre(static_cast<plat::Group&>(*obj));
  }
  return obj;
}

void Page::addLayers(const std::vector<LayerSpec>& specs) {
  for (const auto& s : specs) addLayer(s);
}

plat::DisplayObject::Ptr Page::layer(const std::string& key) const {
  auto it = layers.find(key);
  // The table does not own its objects: an entry whose object is gone locks to null, just as an
  // unknown key gives null.
  return it == layers.end() ? nullptr : it->second.lock();
}

void Page::noteDuration(double d) { autoPlaySeconds = raiseAutoPlay(autoPlaySeconds, d); }

void Page::hold(bool held) {
  for (auto& [key, s] : sounds) scenes.engine.audio.hold(s, held);
}

plat::Sound Page::loadSound(const std::string& key, const std::string& file, bool stream) {
  const std::string path = scenes.audioDir + file;
  const std::string resolved = scenes.engine.assets.sound(path);
  auto s = stream ? scenes.engine.audio.loadStream(path, resolved) : scenes.engine.audio.loadSound(path, resolved);
  sounds[key] = s;
  // This can raise the seconds but not lower them: after a 9000 ms sound, a 3000 ms one changes
  // nothing.
  noteDuration(plat::Mixer::duration(s));
  return s;
}

void Page::playLoop(const std::string& key, int channel, double volume) {
  auto it = sounds.find(key);
  if (it == sounds.end()) {
    plat::log("page " + sceneName() + ": no sound \"" + key + "\" to loop");
    return;
  }
  scenes.engine.audio.setVolume(channel, volume);
  plat::PlayOptions loop;
  loop.channel = channel;
  loop.loops = -1;
  loop.fadeIn = 500;
  scenes.engine.audio.play(it->second, loop);
}

void Page::removeNeighbours() {
  for (int n : {number - 1, number + 1}) {
    if (!scenes.chain.contains(n)) continue;
    const std::string& name = scenes.chain.scene(n);
    if (scenes.exists(name)) scenes.removeScene(name);
  }
}

void Page::startAutoPlay(int forwardStep, int backStep) {
  if (scenes.autoPlaySeconds <= 0) return;
  // The longer wait wins: with 8 seconds for the page and 5 for the scene manager the timer runs
  // 8000 ms.
  const double secs = std::max(autoPlaySeconds, scenes.autoPlaySeconds);
  scenes.stashTimer("timer_AP", 1000 * secs, [this, forwardStep, backStep] {
    if (number >= total) return;
    // Steps are clamped to the ends: page 9 of 10 with a forward step of 2 goes to 10, where
    // turnFor would stay on 9.
    if (!scenes.rightToLeft) scenes.gotoScene(scenes.chain.scene(std::min(number + forwardStep, total)), plat::Effect::FromRight);
    else if (number > 1) scenes.gotoScene(scenes.chain.scene(std::max(number - backStep, 1)), plat::Effect::FromLeft);
  });
}

void Page::armSwipe(const plat::DisplayObject::Ptr& surface) {
  if (!surface) {
    plat::log("page " + sceneName() + ": no swipe surface");
    return;
  }
  // Drops an earlier gesture and subscription first, so arming twice does not answer a swipe
  // twice.
  stopSwipe();
  gesture_ = scenes.gestures.activate(surface, 120);
  scenes.pageSwap = [this](const plat::Event& e) { onSwipe(e); };
  swipe_ = surface->subscribe(plat::EventType::Swipe, [this](const plat::Event& e) {
    // The handler is looked up at each swipe, so one put into pageSwap later takes over.
    if (scenes.pageSwap) scenes.pageSwap(e);
    return true;
  });
}

void Page::startPreload() {
  if (number >= total) return;
  const std::string next = scenes.chain.scene(number + 1);
  // Leaving cancels the timer stash, so a page left within 5000 ms preloads nothing.
  scenes.stashTimer("timer_pl", 5000, [this, next] { scenes.loadScene(next); });
}

void Page::commonShowSteps(const plat::DisplayObject::Ptr& swipeSurface) {
  removeNeighbours();
  startAutoPlay();
  armSwipe(swipeSurface);
  startPreload();
}

std::pair<int, plat::Effect> Page::turnFor(SwipeDirection dir, int forwardStep, int backStep) const {
  using enum SwipeDirection;
  // Reading direction swaps the two sides: Left goes forward in a left-to-right book and backward
  // in a right-to-left one.
  const bool forward = (dir == Left && !scenes.rightToLeft) || (dir == Right && scenes.rightToLeft);
  const bool backward = (dir == Right && !scenes.rightToLeft) || (dir == Left && scenes.rightToLeft);
  // The limit is the chain's size, not the page's total, so page 3 with a total of 1 can still
  // turn on a swipe while auto-play and preload do nothing for it.
  if (forward) return {number + forwardStep > scenes.chain.size() ? number : number + forwardStep, plat::Effect::FromRight};
  if (backward) return {number - backStep < 1 ? 1 : number - backStep, plat::Effect::FromLeft};
  return {number, plat::Effect::None};
}

std::optional<std::pair<int, plat::Effect>> Page::swipeTarget(SwipeDirection dir) const {
  auto turn = turnFor(dir);
  // Getting its own number back means the page stays, as for a backward swipe on page 1.
  if (turn.first == number) return std::nullopt;
  return turn;
}

void Page::onSwipe(const plat::Event& e) {
  const SwipeDirection direction = endedSwipe(e);
  if (direction == SwipeDirection::None) return;
  if (auto t = swipeTarget(direction)) turnTo(t->first, t->second);
}

void Page::turnTo(int target, plat::Effect effect) { scenes.gotoScene(scenes.chain.scene(target), effect); }

void Page::stopSwipe() {
  swipe_.cancel();
  gesture_.cancel();
}

void Page::stopChannels(const std::vector<int>& channels) {
  for (int ch : channels)
    if (scenes.engine.audio.isActive(ch)) scenes.engine.audio.stop(ch);
}

void Page::listen(const plat::DisplayObject::Ptr& object, plat::EventType type, plat::Listener fn) {
  if (object) keep(object->subscribe(type, std::move(fn)));
}

void Page::listenTap(const plat::DisplayObject::Ptr& object, std::function<void()> press) {
  listen(object, plat::EventType::Tap, [press = std::move(press)](const plat::Event&) {
    press();
    return true;
  });
}

void Page::keep(plat::Subscription subscription) { listening_.push_back(std::move(subscription)); }

void Page::stopListening() { listening_.clear(); }

void Page::releaseSounds() {
  for (auto& [key, s] : sounds) scenes.engine.audio.release(s);
  // Clearing the table leaves a second call nothing to release, as when destroy follows hide.
  sounds.clear();
}

void Page::cancelOwnTransitions() {
  if (auto v = view()) scenes.engine.transitions.cancelWithin(*v);
}

void Page::hide(plat::Phase phase) {
  if (phase != plat::Phase::Will) return;
  beforeLeave();
  // Runs after beforeLeave, so timers stashed by that hook are cancelled too.
  scenes.cancelAllTimers();
  switch (leaving.animations) {
    case LeaveSteps::Animations::Keep: break;
    case LeaveSteps::Animations::OwnView: cancelOwnTransitions(); break;
    case LeaveSteps::Animations::Stashed:
      scenes.cancelAllTweens();
      scenes.cancelAllTransitions();
      break;
  }
  stopSwipe();
  // Channels stop before the sounds they may be playing are released.
  stopChannels(leaving.channels);
  if (leaving.releaseSounds) releaseSounds();
  afterLeave();
  // Once the hide has begun none of the page's controls start anything, and a page shown again
  // without being rebuilt arms them afresh.
  stopListening();
}

}  // namespace framework
