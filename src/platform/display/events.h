#pragma once
// Input events as display objects receive them.
#include <string>

namespace plat {

class DisplayObject;

enum class EventType { Tap, Touch, Swipe };
enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct Event {
  EventType type = EventType::Tap;
  TouchPhase phase = TouchPhase::Began;  // touch events
  double x = 0, y = 0;                   // canvas units
  int id = 0;                            // touch id
  std::string swipePhase;                // swipe events: "began" or "ended"
  std::string direction;                 // swipe events: "left", "right", "up", "down" or empty
  DisplayObject* target = nullptr;
};

const char* phaseName(TouchPhase p);

}  // namespace plat
