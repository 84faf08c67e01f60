#pragma once
// Input dispatch: touches and taps go to the topmost object under the point that listens, and on
// down until a listener reports the event handled. Open dialogs take input before the scenes.
// A touch that meets a scene change is held from then on: only objects that answer during
// changes hear it (those of the topmost scene under the point). An object that took part of a
// touch hears how it ends, wherever it ends: as cancelled when a change or a dialog took it.
#include "platform/display/object.h"
#include "platform/input/keys.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace plat {

class Director;
class Dialogs;

class Input {
 public:
  Input(Group& scenes, Dialogs& dialogs, Director& director) : scenes_(scenes), dialogs_(dialogs), director_(director) {}

  // A touch from the device or a script, in canvas units. Taps are made from a began and an
  // ended of the same touch that stayed within `tapSlop`.
  void touch(TouchPhase phase, double x, double y, int id = 0);
  // A hardware key going down or up. Returns true when a listener handled the event.
  bool key(Key key, KeyPhase phase);
  void shake();

  using KeyListener = std::function<bool(Key key, KeyPhase phase)>;
  int addKeyListener(KeyListener fn);
  void removeKeyListener(int id);
  int addShakeListener(std::function<void()> fn);
  void removeShakeListener(int id);

  // Sends every later event of this touch to `obj` (or clears the focus with nullptr).
  void setFocus(int id, const DisplayObject::Ptr& obj);

  // Objects under the point, topmost first; a group follows the descendants that were hit.
  static void hitList(const Group& root, double x, double y, std::vector<DisplayObject::Ptr>& out);
  // Returns the object that handled the event, or null.
  static DisplayObject::Ptr dispatchTo(const std::vector<DisplayObject::Ptr>& hits, const Event& e);

  double tapSlop = 24;

 private:
  Group& scenes_;
  Dialogs& dialogs_;
  Director& director_;
  struct Track {
    double startX = 0, startY = 0;
    bool held = false;  // met a scene change
    DisplayObject::Ref focus;
    bool focused = false;
    std::vector<DisplayObject::Ref> takers;  // objects that handled its began or moves
  };
  void deliverHeld(const Event& touch, bool tap);
  static void tellTakers(const Track& t, const Event& end, const DisplayObject::Ptr& heardIt);
  std::map<int, Track> touches_;
  std::map<int, KeyListener> keyListeners_;
  std::map<int, std::function<void()>> shakeListeners_;
  int nextId_ = 1;
};

// The swipe recogniser: a surface reports a swipe when a touch that began on it ends, with a
// direction when the touch moved at least the minimum length along its dominant axis.
class Gesture {
 public:
  explicit Gesture(Input& input) : input_(input) {}
  // The surface recognises swipes as long as the returned subscription is kept.
  Subscription activate(const DisplayObject::Ptr& surface, double minLength);
  static const char* swipeEvent() { return "swipe"; }

 private:
  Input& input_;
};

}  // namespace plat
