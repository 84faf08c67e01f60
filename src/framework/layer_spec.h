#pragma once
// One layer of a page's picture, as page tables list it.
#include "platform/display/display.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace book {

struct LayerSpec {
  enum class Type { Image, Sprite, Group };
  Type type = Type::Image;
  std::string key;
  std::string name;  // the layer's name in the picture; the key when empty
  std::string file;  // image file under imgDir
  double w = 0, h = 0;
  double x = 0, y = 0;  // centre in canvas units
  // Scale applied after the record fields are set, so oriXs and oriYs stay 1.
  std::optional<double> xScale, yScale;

  // Sprite layers: the sheet, the sequence, and whether it starts playing at once.
  std::function<plat::SheetRef(const plat::Display&)> sheet;
  plat::Sequence sequence;
  bool play = true;

  // Group layers: children built with canvas positions; the group is re-centred on them.
  std::vector<LayerSpec> children;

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

}  // namespace book
