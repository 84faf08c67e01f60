#pragma once
// Leaf display objects.
#include "platform/display/object.h"
#include "platform/display/sprite_sheet.h"

#include <cmath>
#include <string>

namespace plat {

class Clock;

// An image file shown as a rectangle of a given size, whatever its pixel size.
class Image : public DisplayObject {
 public:
  Image(std::string asset, std::string file, double width, double height)
      : DisplayObject(Kind::Image), assetPath(std::move(asset)), filePath(std::move(file)), w(width), h(height) {}
  std::string assetPath;  // as the page named it, relative to the assets folder
  std::string filePath;   // resolved file ("@2" variant where chosen); empty when missing
  double w, h;
  // Shown again page after page, added when a page shows (the cloud strip, the title sign): a
  // renderer keeps its picture once read, so the frame that adds it again reads no file.
  bool recurring = false;
  double width() const override { return w; }
  double height() const override { return h; }
};

class Rect : public DisplayObject {
 public:
  Rect(double width, double height) : DisplayObject(Kind::Rect), w(width), h(height) {}
  double w, h;
  Color fill{1, 1, 1};
  double width() const override { return w; }
  double height() const override { return h; }
};

// A straight line from (x, y) to (x + dx, y + dy) in the parent's coordinates.
class Line : public DisplayObject {
 public:
  Line(double x1, double y1, double x2, double y2) : DisplayObject(Kind::Line), dx(x2 - x1), dy(y2 - y1) {
    x = x1;
    y = y1;
  }
  double dx, dy;
  double strokeWidth = 1;
  Color stroke{0, 0, 0};
  double width() const override { return std::abs(dx) + strokeWidth; }
  double height() const override { return std::abs(dy) + strokeWidth; }
  Bounds boundsInParent() const override;
};

class Circle : public DisplayObject {
 public:
  explicit Circle(double r) : DisplayObject(Kind::Circle), radius(r) {}
  double radius;
  Color fill{1, 1, 1};
  double width() const override { return 2 * radius; }
  double height() const override { return 2 * radius; }
};

// Measures single-line text in the system font (supplied by the backend).
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual void measure(const std::string& text, double size, double& w, double& h) = 0;
};

// Single-line text in the system font; its size is measured when the text or size changes.
class Text : public DisplayObject {
 public:
  Text(FontMetrics& metrics, std::string text, double size);
  const std::string& text() const { return text_; }
  double fontSize() const { return size_; }
  void setText(std::string t);
  Color color{0, 0, 0};
  double width() const override { return w_; }
  double height() const override { return h_; }

 private:
  FontMetrics& metrics_;
  std::string text_;
  double size_;
  double w_ = 0, h_ = 0;
};

// A sprite plays one sequence of its sheet's frames; it keeps the untrimmed frame's size and centre.
class Sprite : public DisplayObject {
 public:
  Sprite(const Clock& clock, SheetRef sheet, Sequence seq);
  SheetRef sheet;
  Sequence sequence;
  void play();
  void pause();
  bool isPlaying() const { return playing_; }
  // Entry of the sequence shown now (0-based) and the frame number it names (1-based).
  std::size_t sequenceIndex() const;
  int frame() const;
  // The frame's record, or nullptr when the sheet lacks it (a placeholder is drawn then).
  const Frame* currentFrame() const;
  double width() const override;
  double height() const override;

 private:
  const Clock& clock_;
  bool playing_ = false;
  double startedAt_ = 0;     // clock time at which entry 0 of the current run began
  double pausedElapsed_ = 0;
};

}  // namespace plat
