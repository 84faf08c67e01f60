#pragma once
// The page template every page follows: layer records built from layer lists, sounds with the
// auto-play seconds rule, and the common show, swipe and hide steps.
#include "framework/layer_record.h"
#include "framework/layer_spec.h"
#include "shell/scene_manager.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace framework {

using plat::SwipeDirection;
// The direction of a swipe that has ended; None while it goes on and for one too short to count.
SwipeDirection endedSwipe(const plat::Event& e);

// What a page undoes when it starts to leave (hide "will"). The template runs the steps in this
// order: the page's beforeLeave(), the timer stash, the animations, the swipe, the channels, the
// page's sounds, the page's afterLeave(), and last the listeners the page keeps.
struct LeaveSteps {
  enum class Animations {
    Keep,     // running transitions and tweens go on
    OwnView,  // the transitions of this page's view (the incoming page has started its own)
    Stashed   // every tween and transition in the scene manager's stashes
  };
  Animations animations = Animations::Keep;
  std::vector<int> channels;  // stopped, each only when active
  bool releaseSounds = true;  // releases every sound in `sounds`
};

class Page : public plat::Scene {
 public:
  // A page of the book's chain, or one beside it that turns on as page `number` would.
  Page(shell::SceneManager& scenes, int number);
  // `total` is 1 for a page that stands alone.
  Page(shell::SceneManager& scenes, int number, int total);

  shell::SceneManager& scenes;
  const int number;
  const int total;

  // Page state: lives as long as the module, across removals of the scene.
  std::map<std::string, plat::DisplayObject::Ref> layers;
  // What each layer was built with, by key.
  LayerRecords records;
  std::map<std::string, plat::Sound> sounds;
  int autoPlaySeconds;  // the page's own auto-play seconds

  // --- create ---
  // Builds a layer record, inserts it on top of the view (the first one at the bottom) and keeps
  // it under its key in the layer table and as a named entry of the view.
  plat::DisplayObject::Ptr addLayer(const LayerSpec& spec);
  void addLayers(const std::vector<LayerSpec>& specs);
  plat::DisplayObject::Ptr layer(const std::string& key) const;
  template <class T>
  std::shared_ptr<T> layerAs(const std::string& key) const {
    return plat::as<T>(layer(key));
  }
  // Loads a sound from audioDir and raises the page's auto-play seconds for its length.
  plat::Sound loadSound(const std::string& key, const std::string& file, bool stream = false);
  void noteDuration(double ms);

  // Listeners the page keeps while it is shown: dropped when it starts to leave.
  void listen(const plat::DisplayObject::Ptr& object, plat::EventType type, plat::Listener fn);
  void keep(plat::Subscription subscription);
  // A button: `press` runs at each tap of the object, which takes the tap.
  void listenTap(const plat::DisplayObject::Ptr& object, std::function<void()> press);

  // Sets the channel's volume and plays the loaded sound `key` there for ever, fading in over 500 ms.
  void playLoop(const std::string& key, int channel, double volume = 1);

  // What hide "will" undoes; pages fill it in their constructor.
  LeaveSteps leaving;

  // --- show "did": the common steps, in the order pages call them ---
  void removeNeighbours();
  // Steps other than 1 are for pages that skip a page when they turn.
  void startAutoPlay(int forwardStep = 1, int backStep = 1);
  void armSwipe(const plat::DisplayObject::Ptr& surface);
  void startPreload();
  // All four, for pages that add nothing between them.
  void commonShowSteps(const plat::DisplayObject::Ptr& swipeSurface);

  // --- swipe turning ---
  // The turn table with the page's steps: the target number (the page's own when the direction
  // neither goes forward nor back, or the step leaves the book) and its effect.
  std::pair<int, plat::Effect> turnFor(SwipeDirection direction, int forwardStep = 1,
                                       int backStep = 1) const;
  // The target of a swipe by the turn table, or nothing when the page stays.
  std::optional<std::pair<int, plat::Effect>> swipeTarget(SwipeDirection direction) const;
  virtual void onSwipe(const plat::Event& e);
  // Pages without a lyric display go at once.
  virtual void turnTo(int target, plat::Effect effect);

  // --- hide "will" ---
  void stopSwipe();
  void stopChannels(const std::vector<int>& channels);
  void releaseSounds();
  // Drops every listener the page keeps, so that a page shown again without being rebuilt arms
  // its controls once.
  void stopListening();
  // Cancels the transitions of this page's view only: the page coming in has already started its own.
  void cancelOwnTransitions();

  // Hide "will" runs the steps of `leaving` with the two hooks. Pages that override hide call
  // this after their own steps.
  void hide(plat::Phase phase) override;
  // A scene removed without having been shown (a preloaded page the reader did not turn to) ran
  // no hide step: what its create loaded is released with its view.
  void destroy() override { releaseSounds(); }
  // A page that may not be shown next keeps its sounds loaded but not decoded.
  void hold(bool held) override;

 protected:
  // What is special about leaving a page: its own steps, run first, and its own listeners, run
  // after the sounds are released.
  virtual void beforeLeave() {}
  virtual void afterLeave() {}

  plat::Group& viewRef() const;
  plat::DisplayObject::Ptr build(const LayerSpec& spec);

 private:
  plat::Subscription swipe_, gesture_;
  std::vector<plat::Subscription> listening_;
};

}  // namespace framework
