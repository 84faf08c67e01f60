#pragma once
// Input events as display objects receive them.
namespace plat {

class DisplayObject;

enum class EventType { Tap, Touch, Swipe };
enum class TouchPhase { Began, Moved, Ended, Cancelled };
enum class SwipePhase { None, Began, Ended };
enum class SwipeDirection { None, Left, Right, Up, Down };

struct Event {
  EventType type = EventType::Tap;
  TouchPhase phase = TouchPhase::Began;  // touch events
  double x = 0, y = 0;                   // canvas units
  int id = 0;                            // touch id
  SwipePhase swipePhase = SwipePhase::None;           // swipe events
  SwipeDirection direction = SwipeDirection::None;    // swipe events: None for a short one
  DisplayObject* target = nullptr;
};

const char* phaseName(TouchPhase p);

}  // namespace plat
