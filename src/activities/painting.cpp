/*
 * Turns touch phases into strokes, each a display group of filled circles and line segments. A
 * touch that begins opens a group and lays a dot; every move to a new point adds a line and a
 * round joint, and the end closes the stroke. Groups are held weakly in the stroke list, so the
 * view is what keeps a drawn stroke alive.
 */
#include "activities/painting.h"

#include "platform/core/log.h"

namespace activities {

Painting::Painting(const plat::Display& display, const plat::GroupPtr& view, std::string outlineKey)
    : display_(display), view_(view), outlineKey_(std::move(outlineKey)) {}

bool Painting::onTouch(const plat::Event& e) {
  const Point p{e.x, e.y};
  switch (e.phase) {
    case plat::TouchPhase::Began:
      startStroke(p, true);
      break;
    case plat::TouchPhase::Moved:
      // With no points recorded there was no Began, so this move opens a stroke without a dot; a
      // move to the same point would only draw a line of no length.
      if (strokePoints.empty())
        startStroke(p, false);
      else if (!(p == strokePoints.back()))
        addSegment(p);
      break;
    case plat::TouchPhase::Ended:
    case plat::TouchPhase::Cancelled:
      strokePoints.clear();
      finishStroke();
      break;
  }
  return true;
}

void Painting::paint(plat::DisplayObject& shape) const {
  const auto c = plat::Color::rgb255(paintColor[0], paintColor[1], paintColor[2]);
  if (auto* circle = dynamic_cast<plat::Circle*>(&shape)) circle->fill = c;
  if (auto* line = dynamic_cast<plat::Line*>(&shape)) {
    line->stroke = c;
    line->strokeWidth = brushWidth;
  }
  shape.alpha = brushAlpha;
}

void Painting::startStroke(Point p, bool withDot) {
  // Closes the previous stroke even if its end never arrived.
  finishStroke();
  auto stroke = display_.newGroup();
  stroke->inert = true;  // paint takes no touches: they reach the canvas beneath
  strokeGroups.push_back(stroke);
  currentStroke = stroke;
  strokePoints = {p};
  if (!withDot) {
    pending_ = stroke;
    return;
  }
  // Half the brush width as radius makes dots as wide as the lines: a width of 15 gives 7.5.
  auto dot = display_.newCircle(p.x, p.y, brushWidth / 2);
  paint(*dot);
  stroke->insert(dot);
  raise(stroke);
}

// The current stroke while it is still part of the drawing; a shake may have cleared it.
plat::GroupPtr Painting::liveStroke() const {
  auto stroke = currentStroke.lock();
  if (!stroke || strokeGroups.empty() || strokeGroups.back().lock() != stroke) return nullptr;
  return stroke;
}

void Painting::addSegment(Point p) {
  const Point from = strokePoints.back();
  // Recorded before the stroke is checked, so after a clear in mid-touch the points still follow
  // the finger while nothing is drawn until a new stroke starts.
  strokePoints.push_back(p);
  auto stroke = liveStroke();
  auto line = display_.newLine(from.x, from.y, p.x, p.y);
  auto joint = display_.newCircle(p.x, p.y, brushWidth / 2);
  if (!stroke || !line || !joint) {
    plat::log("something wrong with drawing lines");
    return;
  }
  paint(*line);
  paint(*joint);
  stroke->insert(line);
  stroke->insert(joint);
  raise(stroke);
}

void Painting::raise(const plat::GroupPtr& stroke) {
  auto view = view_.lock();
  if (!view) return;
  // The view must hold the stroke before pending_ lets go of it, or its group would be destroyed.
  view->insert(stroke);
  if (pending_ == stroke) pending_.reset();
  if (auto outline = view->named(outlineKey_)) {
    view->remove(outline.get());
    view->insert(outline);
    view->setNamed(outlineKey_, outline);
  }
}

// A stroke that no finger adds to any more is drawn from a cached picture.
void Painting::finishStroke() {
  if (auto stroke = currentStroke.lock()) stroke->cacheContent = true;
}

void Painting::clear() {
  for (auto& ref : strokeGroups)
    if (auto stroke = ref.lock()) stroke->removeSelf();
  strokeGroups.clear();
  pending_.reset();
}

// A tap followed by three moves to new points counts 1 + 3 * 2 = 7 shapes.
std::size_t Painting::shapeCount() const {
  std::size_t n = 0;
  for (const auto& ref : strokeGroups)
    if (auto stroke = ref.lock()) n += stroke->numChildren();
  return n;
}

}  // namespace activities
