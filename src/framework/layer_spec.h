#pragma once
// One layer of a page's picture, as page tables list it.
#include "framework/picture_table.h"
#include "platform/display/display.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace framework {

struct LayerSpec {
  enum class Type { Image, Sprite, Group };
  Type type = Type::Image;
  std::string key;
  std::string name;  // the layer's name in the picture; the key when empty
  std::string file;  // image file under imgDir
  double w = 0, h = 0;
  double x = 0, y = 0;  // centre in canvas units
  // Scale applied after the record fields are set, so builtScaleX and builtScaleY stay 1.
  std::optional<double> xScale, yScale;

  // Sprite layers: the sheet, the sequence, and whether it starts playing at once.
  std::function<plat::SheetRef(const plat::Display&)> sheet;
  plat::Sequence sequence;
  bool play = true;

  // Group layers: children built with canvas positions; the group is re-centred on them.
  std::vector<LayerSpec> children;

  // An image at a size of its own: a file the pages show at another size than the table's.
  static LayerSpec image(std::string key, std::string file, double w, double h, double x, double y,
                         std::string name = {}) {
    LayerSpec s;
    s.key = std::move(key);
    s.name = std::move(name);
    s.file = std::move(file);
    s.w = w;
    s.h = h;
    s.x = x;
    s.y = y;
    return s;
  }
  // An image at the size the picture table gives its file.
  static LayerSpec picture(std::string key, PictureRef picture, double x, double y, std::string name = {}) {
    return image(std::move(key), std::string(picture->file), picture->width, picture->height, x, y, std::move(name));
  }
  static LayerSpec sprite(std::string key, std::function<plat::SheetRef(const plat::Display&)> sheet,
                          plat::Sequence sequence, double x, double y, std::string name = {}) {
    LayerSpec s;
    s.type = Type::Sprite;
    s.key = std::move(key);
    s.name = std::move(name);
    s.sheet = std::move(sheet);
    s.sequence = std::move(sequence);
    s.x = x;
    s.y = y;
    return s;
  }
  // The same spec with a uniform scale (applied after the record fields).
  LayerSpec scaled(double scale) const {
    LayerSpec s = *this;
    s.xScale = s.yScale = scale;
    return s;
  }
  static LayerSpec group(std::string key, std::vector<LayerSpec> children, std::string name = {}) {
    LayerSpec s;
    s.type = Type::Group;
    s.key = std::move(key);
    s.name = std::move(name);
    s.children = std::move(children);
    return s;
  }
  const std::string& layerName() const { return name.empty() ? key : name; }
};

}  // namespace framework
