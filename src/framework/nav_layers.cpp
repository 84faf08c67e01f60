/*
 * Lists the bar's buttons as image layer specs from a fixed table, without the bar strip itself.
 */
#include "framework/nav_layers.h"

namespace book {

std::vector<LayerSpec> navControlLayers(const std::string& prefix) {
  struct Row {
    const char* key;
    const char* file;
    double w, h, x, y;
  };
  // Keys, files and positions match kButtons in nav_bar.cpp, but the sizes are written out here
  // instead of coming from the picture table. A button moved in one table must be moved in the
  // other to keep them alike.
  static const Row rows[] = {
      {"PLAY_label", "play_label.png", 77, 39, 1532, 1510},
      {"SHOP_label", "shop_label.png", 157, 40, 1023, 1508},
      {"More_Apps", "more_apps.png", 89, 69, 1024, 1456},
      {"HELP_label", "help_label.png", 73, 39, 789, 1510},
      {"ABOUT_label", "about_label.png", 96, 38, 537, 1508},
      {"play_icon", "play_icon.png", 58, 70, 1533, 1451},
      {"MUSIClabel", "musiclabel.png", 192, 41, 1306, 1510},
      {"music_icon", "music_icon.png", 72, 58, 1307, 1454},
      {"help_icon", "help_icon.png", 75, 75, 787, 1455},
      {"about_icon", "about_icon.png", 74, 71, 544, 1456},
  };
  std::vector<LayerSpec> out;
  for (const auto& r : rows) out.push_back(LayerSpec::image(r.key, prefix + r.file, r.w, r.h, r.x, r.y));
  return out;
}

}  // namespace book
