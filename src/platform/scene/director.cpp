/*
 * Makes scenes on demand, swaps the one shown, with or without a moving effect, and destroys their
 * views on request. A go-to passes through startChange and beginChange, then either finishes at
 * once or is moved along by update until finishChange. Go-tos asked for during a change, or while
 * another waits to be created, queue up and are taken by runQueued. A scene's module outlives its
 * view, so a removed scene can be created again from the same module.
 */
#include "platform/scene/director.h"

#include "platform/core/log.h"
#include "platform/display/release_queue.h"

#include <algorithm>
#include <utility>

namespace plat {

const char* effectName(Effect e) {
  switch (e) {
    case Effect::None: return "none";
    case Effect::FromRight: return "FromRight";
    case Effect::FromLeft: return "FromLeft";
    case Effect::SlideLeft: return "SlideLeft";
    case Effect::SlideDown: return "SlideDown";
    case Effect::SlideUp: return "SlideUp";
  }
  return "none";
}

std::optional<Effect> effectFromName(const std::string& name) {
  // A new effect has to be added to this list too, or its name won't be recognised.
  for (Effect e : {Effect::None, Effect::FromRight, Effect::FromLeft, Effect::SlideLeft, Effect::SlideDown, Effect::SlideUp})
    if (name == effectName(e)) return e;
  if (name.empty()) return Effect::None;
  return std::nullopt;
}

Director::Director(const Clock& clock, Trace& trace, Group& stageLayer, double canvasW, double canvasH)
    : clock_(clock), trace_(trace), layer_(stageLayer), canvasW_(canvasW), canvasH_(canvasH) {}

// Every view goes before any module, so no page module is destroyed while a view it made is.
Director::~Director() {
  for (auto& [name, e] : scenes_) e.view.reset();
}

// Registering a name again replaces the factory but leaves a module already made in place.
void Director::registerScene(const std::string& name, Factory f) { scenes_[name].factory = std::move(f); }

// Only registerScene adds entries.
bool Director::isRegistered(const std::string& name) const { return entry(name) != nullptr; }

Director::SceneEntry* Director::entry(const std::string& name) {
  return const_cast<SceneEntry*>(std::as_const(*this).entry(name));
}

const Director::SceneEntry* Director::entry(const std::string& name) const {
  auto it = scenes_.find(name);
  return it == scenes_.end() ? nullptr : &it->second;
}

void Director::run(const std::string& what, const std::function<void()>& fn) {
  guarded(what, fn);
}

void Director::phase(Scene& s, const char* which, const std::function<void()>& fn) {
  // Traced before the callback runs, so events it causes follow it in the trace.
  trace_.emit("scene", {{"scene", s.sceneName()}, {"phase", which}});
  run(s.sceneName() + " " + which, fn);
}

Scene* Director::module(const std::string& name) const {
  const SceneEntry* e = entry(name);
  return e ? e->module.get() : nullptr;
}

GroupPtr Director::viewOf(const std::string& name) const {
  const SceneEntry* e = entry(name);
  return e ? e->view : nullptr;
}

// The factory runs on first need. A failed load stores nothing, so the next request tries again.
Scene* Director::ensureModule(const std::string& name) {
  if (Scene* s = module(name)) return s;
  SceneEntry* e = entry(name);
  if (!e) {
    log("scene \"" + name + "\" has no page module; nothing done");
    return nullptr;
  }
  std::unique_ptr<Scene> made;
  run(name + " load", [&] { made = e->factory(); });
  if (!made) {
    log("scene \"" + name + "\" could not be loaded");
    return nullptr;
  }
  made->name_ = name;
  e->module = std::move(made);
  return e->module.get();
}

bool Director::ensureCreated(const std::string& name) {
  Scene* s = ensureModule(name);
  if (!s) return false;
  SceneEntry& e = *entry(name);
  if (e.view) return true;
  auto view = std::make_shared<Group>();
  view->name = name;
  // Stored before create() runs, so the scene already exists for calls made from within it, and
  // asking for it again there doesn't create it twice.
  e.view = view;
  // Records the scene current at this moment; holdScenes uses it to decide how long a view made
  // ahead of time is held.
  e.made = {current_};
  s->view_ = view;
  phase(*s, "create", [&] { s->create(); });
  return true;
}

bool Director::exists(const std::string& name) const { return viewOf(name) != nullptr; }

std::vector<std::string> Director::sceneNames() const {
  std::vector<std::string> out;
  for (const auto& [n, e] : scenes_)
    if (e.view) out.push_back(n);
  return out;  // std::map keeps them sorted
}

// `turn` tells the hook whether a go-to (true) or a preload (false) is asking. A scene that exists
// never waits, and without a hook nothing does.
bool Director::waitsToCreate(const std::string& name, bool turn) const {
  return holdCreate && !exists(name) && holdCreate(name, turn);
}

void Director::loadScene(const std::string& name) {
  if (!waitsToCreate(name, false)) {
    ensureCreated(name);
    return;
  }
  const bool asked = std::any_of(preloads_.begin(), preloads_.end(), [&](const PutOff& p) { return p.name == name; });
  // A repeated request keeps the first entry, along with the scene it was asked under.
  if (!asked) preloads_.push_back({name, current_});
}

void Director::gotoScene(const std::string& name, Effect effect, double timeMs) {
  trace_.emit("goto", {{"scene", name}, {"effect", effectName(effect)}});
  // A waiting go-to counts as well as a running change, so a later request can't overtake it.
  if (changing() || !waiting_.name.empty()) {
    queue_.push_back({name, effect, timeMs});
    return;
  }
  if (!ensureModule(name)) return;
  if (name == current_ && exists(name)) {
    log("scene \"" + name + "\" is already shown");
    return;
  }
  startChange(name, effect, timeMs);
}

void Director::startChange(const std::string& name, Effect effect, double timeMs) {
  if (waitsToCreate(name, true)) {
    waiting_ = {name, effect, timeMs};
    return;
  }
  beginChange(name, effect, timeMs);
}

// A waiting go-to begins once its files are in; a put-off preload is made then, while the scene
// it was asked for under is still shown.
void Director::stepWaiting() {
  if (!waiting_.name.empty() && !waitsToCreate(waiting_.name, true)) {
    // Emptied before the change begins, because runQueued takes nothing while a go-to is waiting
    // and beginChange may finish within this call.
    const Pending p = std::exchange(waiting_, Pending{});
    beginChange(p.name, p.effect, p.timeMs);
  }
  for (std::size_t i = 0; i < preloads_.size();) {
    // A copy, as the entry is erased before create() runs, which may itself put off more preloads.
    // After an erase `i` stays put, since the next entry has moved into its place.
    const PutOff p = preloads_[i];
    if (p.during != current_ || exists(p.name)) {
      preloads_.erase(preloads_.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (!changing() && !waitsToCreate(p.name, false)) {
      preloads_.erase(preloads_.begin() + static_cast<std::ptrdiff_t>(i));
      ensureCreated(p.name);
    } else {
      ++i;
    }
  }
}

void Director::beginChange(const std::string& name, Effect effect, double timeMs) {
  // Set before any scene callback, so a go-to made from create() or show() is queued instead of
  // starting a change inside this one.
  inChange_ = true;
  entering_ = name;
  if (!ensureCreated(name)) {
    inChange_ = false;
    entering_.clear();
    runQueued();
    return;
  }
  SceneEntry& incoming = *entry(name);
  incoming.made.shown = true;
  // At this point both the scene going out and the one coming in are held.
  holdScenes();
  GroupPtr in = incoming.view;
  layer_.insert(in);
  in->x = in->y = 0;
  in->visible = true;
  effect_ = Running{};
  effect_.incoming = name;
  effect_.in = in;
  effect_.effect = effect;
  if (!current_.empty()) {
    effect_.outgoing = current_;
    effect_.out = viewOf(current_);
  }
  phase(*module(name), "show.will", [&] { module(name)->show(Phase::Will); });
  // Checked again because the incoming scene's show handler may have removed the outgoing one.
  if (Scene* out = module(effect_.outgoing); out && exists(effect_.outgoing))
    phase(*out, "hide.will", [&] { out->hide(Phase::Will); });
  // A negative time means the default length; zero finishes the change within this call, as
  // Effect::None does.
  const double dur = timeMs < 0 ? defaultEffectMs : timeMs;
  if (effect == Effect::None || dur <= 0) {
    finishChange();
    return;
  }
  effect_.active = true;
  effect_.start = clock_.now();
  effect_.duration = dur;
  effect_.held = static_cast<bool>(holdEffect);
  inChange_ = false;
  // Puts the incoming view at its starting place now, so it isn't drawn at rest before the first
  // update.
  placeEffect(0);
}

// Slides move both views by the same share and keep them edge to edge: with a canvas 1000 wide and
// e = 0.25, SlideLeft puts the incoming view at 750 and the outgoing one at -250. FromRight and
// FromLeft leave the outgoing view where it is. A view removed meanwhile is passed over.
void Director::placeEffect(double t) {
  const double e = easing::outQuad(std::clamp(t, 0.0, 1.0));
  auto in = effect_.in.lock();
  auto out = effect_.out.lock();
  auto place = [](const GroupPtr& g, double x, double y) {
    if (g) {
      g->x = x;
      g->y = y;
    }
  };
  switch (effect_.effect) {
    case Effect::FromRight: place(in, canvasW_ * (1 - e), 0); break;
    case Effect::FromLeft: place(in, -canvasW_ * (1 - e), 0); break;
    case Effect::SlideLeft:
      place(in, canvasW_ * (1 - e), 0);
      place(out, -canvasW_ * e, 0);
      break;
    case Effect::SlideDown:
      place(in, 0, -canvasH_ * (1 - e));
      place(out, 0, canvasH_ * e);
      break;
    case Effect::SlideUp:
      place(in, 0, canvasH_ * (1 - e));
      place(out, 0, -canvasH_ * e);
      break;
    case Effect::None: break;
  }
}

void Director::update() {
  if (!waiting_.name.empty() || !preloads_.empty()) stepWaiting();
  if (!effect_.active) return;
  if (effect_.held) {
    auto in = effect_.in.lock();
    // The hold ends when the view or the hook is gone, when the longest hold has passed, or when
    // the hook returns false. Until then the views stay at their starting places.
    effect_.held = in && holdEffect && clock_.now() - effect_.start < maxEffectHoldMs && holdEffect(*in);
    if (effect_.held) return;
    effect_.start = clock_.now();  // the effect's whole length from here
  }
  const double t = (clock_.now() - effect_.start) / effect_.duration;
  placeEffect(t);
  if (t >= 1) {
    effect_.active = false;
    // Marks the change as still running while the closing callbacks are called, so their go-tos
    // queue.
    inChange_ = true;
    finishChange();
  }
}

void Director::finishChange() {
  // Taken out first, so handlers called from here find no effect running.
  Running done = effect_;
  effect_ = Running{};
  if (auto out = done.out.lock()) {
    if (Scene* s = module(done.outgoing); s && exists(done.outgoing))
      phase(*s, "hide.did", [&] { s->hide(Phase::Did); });
    // The view leaves the layer but its entry keeps it, so the scene can be shown again without
    // create(). Its position is reset for that next time.
    if (out->parent() == &layer_) layer_.remove(out.get());
    out->x = out->y = 0;
  }
  if (!done.outgoing.empty()) previous_ = done.outgoing;
  auto in = done.in.lock();
  entering_.clear();
  // The view has to be the very one that came in, not merely one of the same name.
  if (in && exists(done.incoming) && viewOf(done.incoming) == in) {
    in->x = in->y = 0;
    // Set before show() runs, so the scene finds itself current there. A go-to it makes waits for
    // runQueued below.
    current_ = done.incoming;
    holdScenes();
    Scene* s = module(done.incoming);
    phase(*s, "show.did", [&] { s->show(Phase::Did); });
    if (onShown) onShown();
  } else {
    current_.clear();  // the incoming scene was removed while it came in
  }
  inChange_ = false;
  runQueued();
}

// Going from A to B, with C preloaded under A, all three are held during the change. Once B is
// current, A is let go because it has been shown, and C because the scene it was made under is no
// longer current. hold() is called only when the state differs from the last one recorded.
void Director::holdScenes() {
  for (auto& [name, e] : scenes_) {
    if (!e.view) continue;
    auto& m = e.made;
    const bool held = name == current_ || name == entering_ || (!m.shown && m.during == current_);
    if (held == m.held) continue;
    m.held = held;
    if (Scene* s = e.module.get()) run(name + " hold", [&] { s->hold(held); });
  }
}

void Director::runQueued() {
  // Stops as soon as an entry starts an effect or has to wait; the rest stay queued until that
  // change ends. Changes without an effect finish inside the loop.
  while (!changing() && waiting_.name.empty() && !queue_.empty()) {
    Pending p = queue_.front();
    queue_.pop_front();
    if (p.remove) {
      removeScene(p.name);
      continue;
    }
    if (!ensureModule(p.name)) continue;
    // Tested again here, since an earlier entry may have brought this scene up after the request
    // was queued.
    if (p.name == current_ && exists(p.name)) continue;
    startChange(p.name, p.effect, p.timeMs);
  }
}

void Director::removeScene(const std::string& name) {
  Scene* s = module(name);
  if (!s) {
    if (!isRegistered(name)) log("scene \"" + name + "\" has no page module; nothing removed");
    return;
  }
  SceneEntry& e = *entry(name);
  if (!e.view) return;
  if (changing() && name == entering_) {
    // A scene on its way in is removed after the change; the last value marks the entry as a
    // removal, and its effect and time go unused.
    queue_.push_back({name, Effect::None, -1, true});
    return;
  }
  const bool shownNow = name == current_;
  // The outgoing scene of a running effect has already had hide.will, so only hide.did is left to
  // send. A scene that is neither shown nor leaving gets no hide calls.
  const bool leaving = effect_.active && name == effect_.outgoing;
  if (shownNow && !leaving) {
    phase(*s, "hide.will", [&] { s->hide(Phase::Will); });
    phase(*s, "hide.did", [&] { s->hide(Phase::Did); });
    current_.clear();
    previous_ = name;
  } else if (leaving) {
    phase(*s, "hide.did", [&] { s->hide(Phase::Did); });
    // Forgotten here so that finishChange doesn't hide it a second time.
    effect_.out.reset();
    effect_.outgoing.clear();
    current_.clear();
    previous_ = name;
  }
  if (!e.view) return;  // a handler may have removed it meanwhile
  GroupPtr view = std::move(e.view);  // leaves the entry without a view: the scene no longer exists
  phase(*s, "remove", [&] { s->destroy(); });
  // A view off the stage has no parent to be taken from, so it goes straight to the release queue
  // and outlives the handler now running.
  if (view->parent()) view->removeSelf();
  else deferRelease(view);
}

}  // namespace plat
