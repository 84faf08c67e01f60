/*
 * Produces the spec list of the navigation bar and regroups chosen entries of such a list. It
 * works on specs alone, so layers are gathered before a page builds them. List order matters, as a
 * page inserts the first layer at the bottom.
 */
#include "framework/nav_bar.h"

#include "platform/core/log.h"

#include <algorithm>

namespace framework {

namespace {

// The buttons at the size of their plain files; a prefixed copy ("p1_") is drawn at that size too.
struct BarImage {
  const char* key;
  PictureRef picture;
  double x, y;
};

constexpr BarImage kButtons[] = {
    {"PLAY_label", "play_label.png", 1532, 1510},   {"SHOP_label", "shop_label.png", 1023, 1508},
    {"More_Apps", "more_apps.png", 1024, 1456},     {"HELP_label", "help_label.png", 789, 1510},
    {"ABOUT_label", "about_label.png", 537, 1508},  {"play_icon", "play_icon.png", 1533, 1451},
    {"MUSIClabel", "musiclabel.png", 1306, 1510},   {"music_icon", "music_icon.png", 1307, 1454},
    {"help_icon", "help_icon.png", 787, 1455},      {"about_icon", "about_icon.png", 544, 1456},
};

}  // namespace

std::vector<LayerSpec> navBarLayers(const NavBarStyle& style) {
  std::vector<LayerSpec> out;
  out.push_back(LayerSpec::image("Nav", "p1_nav.png", style.navW, style.navH, style.navX, style.navY));
  for (const auto& b : kButtons) {
    const Picture& p = *b.picture;
    out.push_back(LayerSpec::image(b.key, style.prefix + std::string(p.file), p.width, p.height, b.x, b.y));
  }
  return out;
}

void gatherIntoGroup(std::vector<LayerSpec>& layers, const std::string& groupKey,
                     const std::vector<std::string>& keys) {
  std::vector<LayerSpec> children;
  for (const auto& key : keys) {
    auto it = std::find_if(layers.begin(), layers.end(), [&](const LayerSpec& s) { return s.key == key; });
    // A key listed twice ends up here the second time, because its layer has already left the
    // list.
    if (it == layers.end()) {
      plat::log("group " + groupKey + ": no layer \"" + key + "\"");
      continue;
    }
    // The moved-from spec stays in its slot until the erase, so the iterator is still valid.
    children.push_back(std::move(*it));
    layers.erase(it);
  }
  // The group goes last, above the layers left in the list, and is added even when no key was
  // found.
  layers.push_back(LayerSpec::group(groupKey, std::move(children)));
}

}  // namespace framework
