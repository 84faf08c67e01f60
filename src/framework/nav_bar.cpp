#include "framework/nav_bar.h"

#include "platform/core/log.h"

#include <algorithm>

namespace book {

namespace {

struct BarImage {
  const char* key;
  const char* file;
  double w, h, x, y;
};

constexpr BarImage kButtons[] = {
    {"PLAY_label", "play_label.png", 77, 39, 1532, 1510},   {"SHOP_label", "shop_label.png", 157, 40, 1023, 1508},
    {"More_Apps", "more_apps.png", 89, 69, 1024, 1456},     {"HELP_label", "help_label.png", 73, 39, 789, 1510},
    {"ABOUT_label", "about_label.png", 96, 38, 537, 1508},  {"play_icon", "play_icon.png", 58, 70, 1533, 1451},
    {"MUSIClabel", "musiclabel.png", 192, 41, 1306, 1510},  {"music_icon", "music_icon.png", 72, 58, 1307, 1454},
    {"help_icon", "help_icon.png", 75, 75, 787, 1455},      {"about_icon", "about_icon.png", 74, 71, 544, 1456},
};

}  // namespace

std::vector<LayerSpec> navBarLayers(const NavBarStyle& style) {
  std::vector<LayerSpec> out;
  out.push_back(LayerSpec::image("Nav", "p1_nav.png", style.navW, style.navH, style.navX, style.navY));
  for (const auto& b : kButtons) out.push_back(LayerSpec::image(b.key, style.prefix + b.file, b.w, b.h, b.x, b.y));
  return out;
}

void gatherIntoGroup(std::vector<LayerSpec>& layers, const std::string& groupKey,
                     const std::vector<std::string>& keys) {
  std::vector<LayerSpec> children;
  for (const auto& key : keys) {
    auto it = std::find_if(layers.begin(), layers.end(), [&](const LayerSpec& s) { return s.key == key; });
    if (it == layers.end()) {
      plat::log("group " + groupKey + ": no layer \"" + key + "\"");
      continue;
    }
    children.push_back(std::move(*it));
    layers.erase(it);
  }
  layers.push_back(LayerSpec::group(groupKey, std::move(children)));
}

}  // namespace book
