#pragma once
// The scene manager: named scenes built by page modules that live for the whole run.
#include "platform/anim/easing.h"
#include "platform/core/clock.h"
#include "platform/display/object.h"
#include "platform/system/trace.h"

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace plat {

enum class Effect { None, FromRight, FromLeft, SlideLeft, SlideDown, SlideUp };
const char* effectName(Effect e);
std::optional<Effect> effectFromName(const std::string& name);

enum class Phase { Will, Did };

// A page module: made once, on its first visit or preload; builds a fresh view at each create.
class Scene {
 public:
  virtual ~Scene() = default;
  virtual void create() {}
  virtual void show(Phase) {}
  virtual void hide(Phase) {}
  virtual void destroy() {}
  // Whether the scene may be shown next without a preload: the shown scene, the one coming in,
  // and those made while the shown one was shown and not shown since (its preloaded successor).
  // One that may not can let go of what it can make again; it is held again before it shows.
  virtual void hold(bool) {}

  const std::string& sceneName() const { return name_; }
  // The scene's view while it exists; null after removal.
  GroupPtr view() const { return view_.lock(); }

 private:
  friend class Director;
  std::string name_;
  std::weak_ptr<Group> view_;
};

class Director {
 public:
  // Scene handlers run under the engine's guard: an error raised by page code is logged.
  using Factory = std::function<std::unique_ptr<Scene>()>;

  Director(const Clock& clock, Trace& trace, Group& stageLayer, double canvasW, double canvasH);
  ~Director();

  void registerScene(const std::string& name, Factory f);
  bool isRegistered(const std::string& name) const;

  // Goes to a scene, creating it if it does not exist. A go-to asked for while a change is in
  // progress is carried out after it. An unknown scene name logs one line and does nothing.
  void gotoScene(const std::string& name, Effect effect = Effect::None, double timeMs = -1);
  bool exists(const std::string& name) const;
  // Destroys the scene's view and keeps its module; a shown scene runs its hide phases first.
  // The scene that is coming in is removed only after its effect, in turn with the go-tos asked
  // for meanwhile, so that every scene shown is also hidden.
  void removeScene(const std::string& name);
  // Runs create without showing the scene.
  void loadScene(const std::string& name);

  const std::string& current() const { return current_; }
  const std::string& previous() const { return previous_; }
  bool changing() const { return effect_.active || inChange_; }
  Scene* module(const std::string& name) const;
  GroupPtr viewOf(const std::string& name) const;
  std::vector<std::string> sceneNames() const;  // sorted names of the scenes that exist

  // Steps a running effect; call once per frame.
  void update();

  double defaultEffectMs = 400;
  // Asked each frame before an effect moves: while it answers true for the incoming view (a
  // renderer still reading its pictures), the effect waits at its start, at most maxEffectHoldMs.
  // Without it, effects start at once.
  std::function<bool(const Group& incoming)> holdEffect;
  double maxEffectHoldMs = 1000;
  // The incoming view of an effect waiting at its start; null otherwise.
  GroupPtr heldView() const { return effect_.active && effect_.held ? effect_.in.lock() : nullptr; }
  // An effect under way whose views have left where they stood: each frame shows them somewhere
  // new. Not while it waits at its start, nor in the frame it starts, which shows what was there.
  bool effectMoved() const { return effect_.active && !effect_.held && clock_.now() > effect_.start; }
  // Called after each scene's show "did" phase (the engine traces memory then).
  std::function<void()> onShown;
  // Asked before a scene that does not exist is made, for a go-to (`turn`) or a preload, and
  // again each frame while it answers true (the files the scene reads are still on their way to
  // the browser's book): a go-to waits before it begins, the shown scene going on and answering
  // as before, and go-tos asked for meanwhile queue behind it; a preload is put off until the
  // files are in, and dropped once another scene is shown. Without it, scenes are made at once.
  std::function<bool(const std::string& scene, bool turn)> holdCreate;
  // The scene of a go-to waiting for its files; empty otherwise.
  const std::string& waitingFor() const { return waiting_.name; }

 private:
  struct SceneEntry;
  SceneEntry* entry(const std::string& name);
  const SceneEntry* entry(const std::string& name) const;
  Scene* ensureModule(const std::string& name);
  bool ensureCreated(const std::string& name);
  void run(const std::string& what, const std::function<void()>& fn);
  void phase(Scene& s, const char* which, const std::function<void()>& fn);
  void beginChange(const std::string& name, Effect effect, double timeMs);
  void finishChange();
  void runQueued();
  bool waitsToCreate(const std::string& name, bool turn) const;
  void startChange(const std::string& name, Effect effect, double timeMs);
  void stepWaiting();
  void placeEffect(double t);
  void holdScenes();  // tells each scene whether it is held, where that changed

  const Clock& clock_;
  Trace& trace_;
  Group& layer_;
  double canvasW_, canvasH_;
  // One per registered scene name. Entries are never erased, so a reference to one stays good
  // across the handlers a call runs.
  struct SceneEntry {
    Factory factory;
    std::unique_ptr<Scene> module;  // from its first visit or preload on
    GroupPtr view;                  // while the scene exists
    struct Made {
      std::string during;  // the scene shown when it was made
      bool shown = false;  // since it was made
      bool held = true;
    } made;  // while the scene exists
  };
  std::map<std::string, SceneEntry> scenes_;
  std::string current_, previous_;
  std::string entering_;  // the scene of the change in progress, until its show "did"
  bool inChange_ = false;

  struct Pending {
    std::string name;
    Effect effect = Effect::None;
    double timeMs = -1;
    bool remove = false;
  };
  std::deque<Pending> queue_;
  Pending waiting_;  // a go-to waiting for its scene's files (holdCreate)
  struct PutOff {
    std::string name;
    std::string during;  // the scene shown when it was asked for
  };
  std::vector<PutOff> preloads_;  // preloads waiting for their scenes' files

  struct Running {
    bool active = false;
    Effect effect = Effect::None;
    double start = 0, duration = 0;
    bool held = false;  // waiting at its start (see holdEffect) since `start`
    std::string incoming, outgoing;
    std::weak_ptr<Group> in, out;
  } effect_;
};

}  // namespace plat
