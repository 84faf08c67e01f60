#pragma once
// Finger painting on a page's view: the paint state, the strokes drawn so far and the touch phases
// that add to them. Stroke groups go on top of the view, and the line picture above them.
#include "platform/display/display.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace activities {

class Painting {
 public:
  struct Point {
    double x, y;
    bool operator==(const Point&) const = default;
  };

  Painting(const plat::Display& display, const plat::GroupPtr& view, std::string outlineKey);

  // Paint state; every shape takes the values of the moment it is drawn.
  std::array<int, 3> paintColor{255, 255, 255};
  double brushWidth = 15;
  double brushAlpha = 1;

  // Drawing state.
  std::vector<std::weak_ptr<plat::Group>> strokeGroups;
  std::weak_ptr<plat::Group> currentStroke;
  std::vector<Point> strokePoints;

  // A touch on the canvas; always consumed.
  bool onTouch(const plat::Event& e);
  // Takes every stroke group out of the view and forgets it; paint state and points stay.
  void clear();

  std::size_t shapeCount() const;

 private:
  void startStroke(Point p, bool withDot);
  void addSegment(Point p);
  plat::GroupPtr liveStroke() const;
  void raise(const plat::GroupPtr& stroke);
  void finishStroke();
  void paint(plat::DisplayObject& shape) const;

  const plat::Display& display_;
  std::weak_ptr<plat::Group> view_;
  std::string outlineKey_;
  // A stroke begun by a move holds no shape yet and is not in the view: it is kept alive here.
  plat::GroupPtr pending_;
};

}  // namespace activities
