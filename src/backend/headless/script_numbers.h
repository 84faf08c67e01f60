#pragma once
// Numbers in script lines: plain decimals within the range a command allows.
#include <optional>
#include <string>

namespace headless {

struct NumberRange {
  double lo, hi;
  bool whole = false;  // counts and ids
};

// Canvas coordinates reach ten canvases beyond each edge: far enough for any off-screen touch.
inline constexpr NumberRange kCoordinate{-20480, 20480};
// One `wait` is at most a day of virtual time (seconds of wall time), a drag at most an hour of
// frames (each one a touch event).
inline constexpr NumberRange kWaitMs{0, 86400000};
inline constexpr NumberRange kDragSteps{1, 216000, true};
inline constexpr NumberRange kSwipeLength{0, 20480};
inline constexpr NumberRange kTouchId{0, 1000, true};

// The value of `word` when it is a decimal number ([+-]digits[.digits][e[+-]digits]) that lies
// in `range`; nothing for hex, inf, nan, trailing letters, or a value outside the range.
std::optional<double> scriptNumber(const std::string& word, NumberRange range);

// "from LO to HI" (and "whole" for counts), for error messages.
std::string describe(NumberRange range);

}  // namespace headless
